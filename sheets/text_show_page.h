#pragma once
// The free text page for the big screens: a title and a text in the screen colours. It reads
// nothing of the match.
#include <string>
#include <vector>

#include "ui_kit/model/canvas.h"
#include "ui_kit/model/popup_menu_model.h"

inline constexpr const char* TextShowPage_DefaultFace = "Microsoft Sans Serif";
// A fresh page's title, in the director's language; its text starts empty: a stand-in such as
// "Text..." would be published as if it were the notice.
inline constexpr const char* TextShowPage_DefaultTitle = "通知||Notice||<其它>";
// The screen colour ids the page uses: the background and the text colour of tables.
inline constexpr int TextShowPage_BackgroundColour = 11;
inline constexpr int TextShowPage_TextColour = 1;

enum TextShowPageMenu : int {
  TextShowPageMenu_Input = 2002,
  TextShowPageMenu_Font = 2004,
};

// The page's texts, UTF-16 as typed; drawing fills an empty face and title with their defaults.
struct TextShowPage_Texts {
  std::u16string face;
  std::u16string title;
  std::u16string text;
  void FillDefaults(int language);
};

struct TextShowPage_Layout {
  Gdi_Rect title;
  Gdi_Rect text;
  int title_font = 1440;
  int text_font = 1008;
};
TextShowPage_Layout TextShowPage_Compute(const Gdi_Rect& body);

// One line of the text as laid out on the page, and the byte of the text the next line starts at.
struct TextShowPage_Line {
  std::string text;
  size_t ends_at = 0;
};
// The text broken into lines no wider than `width` in the canvas's font: at its line breaks,
// between words and beside Chinese characters, and a word wider than the page where it reaches
// the edge.
std::vector<TextShowPage_Line> TextShowPage_WrapLines(Canvas& dc, const std::string& text, int width);

// Fills the defaults of `texts` and draws into the body rectangle. A text longer than the page
// ends with a line saying how many of its characters are not shown. Font and text colour are
// restored.
void TextShowPage_Draw(Canvas& dc, const Gdi_Rect& body, TextShowPage_Texts& texts, ColorRef background,
                       ColorRef text_colour, int language);

void TextShowPage_AppendMenu(PopupMenu_Model& menu, int language);
