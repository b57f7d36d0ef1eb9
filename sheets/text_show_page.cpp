#include "sheets/text_show_page.h"

#include "core/text_bilingual.h"
#include "ui_kit/model/a4_page.h"
#include "ui_kit/model/gdi_draw.h"

namespace {

constexpr int kTitleBand = 1600;
constexpr int kTextGap = 1700;
constexpr int kFlags_CentredLine = 0x125;
constexpr int kFlags_TextBody = 0x810;

}  // namespace

void TextShowPage_Texts::FillDefaults(int language) {
  if (face.empty()) face = Utf8_ToWide(TextShowPage_DefaultFace);
  if (title.empty()) title = Utf8_ToWide(Text_SelectLanguage(TextShowPage_DefaultTitle, language));
}

TextShowPage_Layout TextShowPage_Compute(const Gdi_Rect& body) {
  TextShowPage_Layout l;
  l.title = {body.left, body.top, body.right, body.top + kTitleBand};
  const int w = 2 * body.Width() / 100;
  l.text = {body.left + w, body.top + kTextGap, body.right - w, body.bottom};
  l.title_font = 90 * kTitleBand / 100;
  l.text_font = 70 * l.title_font / 100;
  return l;
}

void TextShowPage_Draw(Canvas& dc, const Gdi_Rect& body, TextShowPage_Texts& texts, ColorRef background,
                       ColorRef text_colour, int language) {
  dc.SetOpaqueBackground(false);
  texts.FillDefaults(language);
  const TextShowPage_Layout l = TextShowPage_Compute(body);
  Gdi_FillRoundRect(dc, background, Color_None, 0, 3, body);
  const ColorRef old_colour = dc.SetTextColor(text_colour);
  const std::string face = Wide_ToUtf8(texts.face);
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(l.title_font, face));
  // A title too wide for the page is drawn smaller in the page face.
  Gdi_DrawTextRect(kFlags_CentredLine, dc, Wide_ToUtf8(texts.title), A4_Face, l.title_font, false, Color_None,
                   l.title);
  dc.SelectFont(Gdi_FontSpec(l.text_font, face));
  if (!texts.text.empty()) dc.DrawText(Wide_ToUtf8(texts.text), l.text, kFlags_TextBody);
  dc.SelectFont(old_font);
  dc.SetTextColor(old_colour);
}

void TextShowPage_AppendMenu(PopupMenu_Model& menu, int language) {
  menu.AddSeparator();
  menu.AddItem(TextShowPageMenu_Input, Text_SelectLanguage("文本录入...||Text input...||<其它>", language));
  menu.AddSeparator();
  menu.AddItem(TextShowPageMenu_Font, Text_SelectLanguage("标题字体名称...||Font name of title...||<其它>", language));
}
