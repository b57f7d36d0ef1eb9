#include "sheets/text_show_page.h"

#include <algorithm>
#include <vector>

#include "core/text_bilingual.h"
#include "ui_kit/model/a4_page.h"
#include "ui_kit/model/gdi_draw.h"

namespace {

constexpr int kTitleBand = 1600;
constexpr int kTextGap = 1700;
constexpr int kFlags_CentredLine = 0x125;
constexpr int kFlags_TextBody = 0x810;
// One line of the text: left-aligned, no prefix, no clip beyond its own band.
constexpr int kFlags_TextLine = 0x820;

// %1 how many characters of the text the page does not show, %2 how many it holds in all.
constexpr const char* kText_TextGoesOn =
    "…… 以下还有 %1 个字符未显示 (共 %2 个字符)||… %1 more characters not shown (%2 in all)||<其它>";

// A break may come before and after a Chinese, Japanese or Korean character, as between words.
bool BreaksAround(char32_t c) { return c >= 0x2E80 && c <= 0xFFEF; }

// The code points of a UTF-8 text with the byte each begins at.
struct CodePoint {
  char32_t value;
  size_t at;
};
std::vector<CodePoint> CodePoints(const std::string& text) {
  std::vector<CodePoint> points;
  for (size_t at = 0; at < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length && at + i < text.size(); ++i)
      value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    points.push_back({value, at});
    at += length;
  }
  return points;
}

// The characters as the director typed them: the box keeps each line end as "\r\n", one key.
int TypedCharCount(const std::string& text) {
  int line_ends = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++line_ends;
  return Utf8_CharCount(text) - line_ends;
}

}  // namespace

std::vector<TextShowPage_Line> TextShowPage_WrapLines(Canvas& dc, const std::string& text, int width) {
  std::vector<TextShowPage_Line> lines;
  const std::vector<CodePoint> points = CodePoints(text);
  const auto byte_at = [&](size_t i) { return i < points.size() ? points[i].at : text.size(); };
  const auto piece = [&](size_t from, size_t to) { return text.substr(byte_at(from), byte_at(to) - byte_at(from)); };
  size_t start = 0;  // the first code point of the line being laid out
  while (start < points.size()) {
    // The line runs to the break last seen that still fits, else as far as fits.
    size_t end = start;
    size_t last_break = start;
    size_t next = start;  // where the following line starts
    bool hard = false;
    while (end < points.size()) {
      const char32_t c = points[end].value;
      if (c == U'\n') {
        hard = true;
        break;
      }
      if (end > start && dc.TextExtent(piece(start, end + 1)).cx > width) break;
      ++end;
      if (c == U' ' || BreaksAround(c) || (end < points.size() && BreaksAround(points[end].value))) last_break = end;
    }
    if (hard || end == points.size()) {
      next = hard ? end + 1 : end;
    } else if (last_break > start) {
      end = last_break;
      next = last_break;
    } else {
      next = end;  // one word wider than the page: cut where it reaches the edge
    }
    size_t shown_end = end;
    while (shown_end > start && (points[shown_end - 1].value == U' ' || points[shown_end - 1].value == U'\r')) --shown_end;
    lines.push_back({piece(start, shown_end), byte_at(next)});
    // Blanks the break fell on start no line.
    while (!hard && next < points.size() && points[next].value == U' ') ++next;
    if (!hard && lines.back().ends_at < byte_at(next)) lines.back().ends_at = byte_at(next);
    start = next;
  }
  return lines;
}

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
  if (!texts.text.empty()) {
    // A text longer than the page is never cut without a word: the lines that fit are drawn one
    // by one and the last says how much is not shown.
    const std::string typed = Wide_ToUtf8(texts.text);
    const std::vector<TextShowPage_Line> lines = TextShowPage_WrapLines(dc, typed, l.text.Width());
    const int line_height = std::max(1, dc.TextExtent("Ag").cy);
    const size_t room = static_cast<size_t>(std::max(1, l.text.Height() / line_height));
    // Drawn whole when it fits with room to spare: the system's line spacing may be a little
    // more than the font's height this count is made with.
    const int spaced = line_height + line_height / 5;
    if (static_cast<long long>(lines.size()) * spaced <= l.text.Height()) {
      dc.DrawText(typed, l.text, kFlags_TextBody);
    } else {
      const size_t shown = room - 1;
      for (size_t i = 0; i < shown; ++i) {
        const int top = l.text.top + static_cast<int>(i) * line_height;
        dc.DrawText(lines[i].text, {l.text.left, top, l.text.right, top + line_height}, kFlags_TextLine);
      }
      const size_t drawn = shown == 0 ? 0 : lines[shown - 1].ends_at;
      const std::string note = Text_Fill(kText_TextGoesOn, language,
                                         {std::to_string(TypedCharCount(typed.substr(drawn))), std::to_string(TypedCharCount(typed))});
      const int top = l.text.top + static_cast<int>(shown) * line_height;
      dc.DrawText(note, {l.text.left, top, l.text.right, top + line_height}, kFlags_TextLine);
    }
  }
  dc.SelectFont(old_font);
  dc.SetTextColor(old_colour);
}

void TextShowPage_AppendMenu(PopupMenu_Model& menu, int language) {
  menu.AddSeparator();
  menu.AddItem(TextShowPageMenu_Input, Text_SelectLanguage("文本录入...||Text input...||<其它>", language));
  menu.AddSeparator();
  menu.AddItem(TextShowPageMenu_Font, Text_SelectLanguage("标题字体名称...||Font name of title...||<其它>", language));
}
