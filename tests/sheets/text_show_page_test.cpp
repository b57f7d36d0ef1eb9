// The screen text page: defaults, its title and text places in the screen colours, kept line
// breaks, and its menu rows.
#include "sheets/text_show_page.h"

#include <gtest/gtest.h>

#include "core/text_bilingual.h"
#include "ui_kit/model/a4_page.h"
#include "ui_kit/model/canvas_recording.h"

namespace {

const Gdi_Rect kBody{1000, 1000, 28700, 19800};

// A fresh page shows a title in the director's language and no stand-in text ("Title",
// "Text..."), which a publish would have put on the screens.
TEST(TextShowPage, FreshPageDrawsTheDefaultsInTheScreenColours) {
  TextShowPage_Texts chinese;
  RecordingCanvas zh;
  TextShowPage_Draw(zh, kBody, chinese, Color_White, Color_Black, Lang_Chinese);
  EXPECT_EQ(Wide_ToUtf8(chinese.title), "通知");
  ASSERT_EQ(zh.OpsOf(CanvasOp::Text).size(), 1u);
  TextShowPage_Texts texts;
  RecordingCanvas dc;
  TextShowPage_Draw(dc, kBody, texts, Color_White, Color_Black, Lang_English);
  EXPECT_EQ(Wide_ToUtf8(texts.face), "Microsoft Sans Serif");
  EXPECT_EQ(Wide_ToUtf8(texts.title), "Notice");
  EXPECT_EQ(Wide_ToUtf8(texts.text), "");
  const std::vector<CanvasOp> fills = dc.OpsOf(CanvasOp::FillRoundRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect, kBody);
  EXPECT_EQ(fills[0].color, Color_White);
  EXPECT_TRUE(dc.OpsOf(CanvasOp::FrameRoundRect).empty());
  const std::vector<CanvasOp> ops = dc.OpsOf(CanvasOp::Text);
  ASSERT_EQ(ops.size(), 1u);  // the title alone
  EXPECT_EQ(ops[0].text, "Notice");
  EXPECT_EQ(ops[0].rect, (Gdi_Rect{1000, 1000, 28700, 2600}));
  EXPECT_EQ(ops[0].state.font.height, 1440);
  EXPECT_EQ(ops[0].state.font.face, "Microsoft Sans Serif");
  EXPECT_FALSE(ops[0].state.font.bold);
  EXPECT_EQ(ops[0].flags, 0x125);
  EXPECT_EQ(ops[0].state.text_color, Color_Black);
  texts.text = u"Round 2 at 14:00";
  RecordingCanvas typed;
  TextShowPage_Draw(typed, kBody, texts, Color_White, Color_Black, Lang_English);
  ASSERT_EQ(typed.OpsOf(CanvasOp::Text).size(), 2u);
  const CanvasOp body = typed.OpsOf(CanvasOp::Text)[1];
  EXPECT_EQ(body.rect, (Gdi_Rect{1554, 2700, 28146, 19800}));
  EXPECT_EQ(body.state.font.height, 1008);
  EXPECT_EQ(body.flags, 0x810);
}

TEST(TextShowPage, TheTvSchemeLineBreaksAndAWideTitle) {
  TextShowPage_Texts texts;
  texts.face = u"Noto Sans";
  texts.title = std::u16string(60, u'W');  // 60 x 720 is wider than the page
  texts.text = u"第一行\r\nsecond line";
  RecordingCanvas dc;
  TextShowPage_Draw(dc, kBody, texts, 0x800000, 0xD4D4D4, Lang_English);
  EXPECT_EQ(dc.OpsOf(CanvasOp::FillRoundRect)[0].color, 0x800000u);
  const std::vector<CanvasOp> ops = dc.OpsOf(CanvasOp::Text);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].state.text_color, 0xD4D4D4u);
  EXPECT_LT(ops[0].state.font.height, 1440);
  EXPECT_EQ(ops[0].state.font.face, A4_Face);
  EXPECT_EQ(ops[1].text, "第一行\r\nsecond line");
  EXPECT_EQ(ops[1].state.font.face, "Noto Sans");
  EXPECT_EQ(dc.TextColor(), Color_Black);
}

// A text longer than the page is drawn as far as it fits, and its last line says how many
// characters are not shown, in the director's language; the text itself is kept whole.
TEST(TextShowPage, ALongTextSaysHowMuchIsNotShown) {
  for (int language : {Lang_English, Lang_Chinese}) {
    TextShowPage_Texts texts;
    std::u16string words;
    for (int i = 0; i < 4500; ++i) words += u"word ";
    texts.text = words;
    RecordingCanvas dc;
    TextShowPage_Draw(dc, kBody, texts, Color_White, Color_Black, language);
    EXPECT_EQ(texts.text, words);
    const std::vector<CanvasOp> ops = dc.OpsOf(CanvasOp::Text);
    ASSERT_GT(ops.size(), 3u);
    // Every line drawn lies within the body, one below the other.
    int shown = 0;
    for (size_t i = 1; i + 1 < ops.size(); ++i) {
      EXPECT_LE(ops[i].rect.bottom, kBody.bottom);
      EXPECT_EQ(ops[i].flags, 0x820);
      shown += Utf8_CharCount(ops[i].text);
      if (i > 1) {
        EXPECT_EQ(ops[i].rect.top, ops[i - 1].rect.bottom);
      }
    }
    const CanvasOp& last = ops.back();
    EXPECT_LE(last.rect.bottom, kBody.bottom);
    const int total = 4500 * 5;
    const std::string before = language == Lang_English ? "… " : "以下还有 ";
    const std::string after = language == Lang_English ? " more characters not shown" : " 个字符未显示";
    const size_t from = last.text.find(before);
    const size_t to = last.text.find(after);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << last.text;
    const int not_shown = std::stoi(last.text.substr(from + before.size(), to - from - before.size()));
    EXPECT_GT(not_shown, 0);
    // What is shown and what is counted make the whole, but for the blanks the lines broke at.
    EXPECT_GE(total - not_shown - shown, 0);
    EXPECT_LE(total - not_shown - shown, static_cast<int>(ops.size()));
    EXPECT_NE(last.text.find(std::to_string(total)), std::string::npos) << last.text;
  }
  // A text that fits is drawn whole, as typed.
  TextShowPage_Texts fits;
  fits.text = u"Round 2 at 14:00";
  RecordingCanvas dc;
  TextShowPage_Draw(dc, kBody, fits, Color_White, Color_Black, Lang_English);
  ASSERT_EQ(dc.OpsOf(CanvasOp::Text).size(), 2u);
  EXPECT_EQ(dc.OpsOf(CanvasOp::Text)[1].text, "Round 2 at 14:00");
}

// A pasted text of 40,000 characters over 370 lines is counted as typed: the box keeps each line
// end as "\r\n", which the director typed as one key and the page counts once.
TEST(TextShowPage, ALineEndCountsAsOneCharacter) {
  for (int language : {Lang_English, Lang_Chinese}) {
    std::u16string pasted;
    int typed = 0;
    for (int line = 0; line < 370; ++line) {
      const int letters = line + 1 < 370 ? 107 : 40000 - 369 * 108 - 1;  // each line and its end: 108
      pasted += std::u16string(static_cast<size_t>(letters), u'x') + (line + 1 < 370 ? u"\r\n" : u"");
      typed += letters + (line + 1 < 370 ? 1 : 0);
    }
    ASSERT_EQ(typed, 40000 - 1);
    pasted += u"y";
    ++typed;
    TextShowPage_Texts texts;
    texts.text = pasted;
    RecordingCanvas dc;
    TextShowPage_Draw(dc, kBody, texts, Color_White, Color_Black, language);
    const std::vector<CanvasOp> ops = dc.OpsOf(CanvasOp::Text);
    ASSERT_GT(ops.size(), 3u);
    const std::string& note = ops.back().text;
    EXPECT_NE(note.find(std::to_string(typed)), std::string::npos) << note;
    EXPECT_EQ(note.find("40369"), std::string::npos) << note;
    // What is not shown is counted alike: no more than the typed characters the drawn lines leave.
    int shown = 0;
    for (size_t i = 1; i + 1 < ops.size(); ++i) shown += Utf8_CharCount(ops[i].text);
    const std::string before = language == Lang_English ? "… " : "以下还有 ";
    const size_t from = note.find(before) + before.size();
    EXPECT_LE(std::stoi(note.substr(from)), typed - shown) << note;
    EXPECT_GT(std::stoi(note.substr(from)), 0) << note;
  }
}

// Lines break between words and beside Chinese characters, at the text's own line breaks, and a
// word wider than the page where it reaches the edge; nothing is lost between them.
TEST(TextShowPage, LinesBreakBetweenWords) {
  RecordingCanvas dc;
  dc.SelectFont(Gdi_FontSpec(100, "Noto Sans"));
  const int char_width = dc.TextExtent("x").cx;
  const std::vector<TextShowPage_Line> lines =
      TextShowPage_WrapLines(dc, "one two three\r\n第一行第二行 " + std::string(25, 'z'), 10 * char_width);
  std::vector<std::string> texts;
  for (const TextShowPage_Line& line : lines) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"one two", "three", "第一行第二行", std::string(10, 'z'), std::string(10, 'z'),
                                             std::string(5, 'z')}));
}

TEST(TextShowPage, MenuRows) {
  PopupMenu_Model menu;
  TextShowPage_AppendMenu(menu, Lang_Chinese);
  ASSERT_EQ(menu.Rows().size(), 4u);
  EXPECT_TRUE(menu.Rows()[0].separator);
  EXPECT_EQ(menu.Find(2002)->label, "文本录入...");
  EXPECT_TRUE(menu.Rows()[2].separator);
  EXPECT_EQ(menu.Find(2004)->label, "标题字体名称...");
  PopupMenu_Model english;
  TextShowPage_AppendMenu(english, Lang_English);
  EXPECT_EQ(english.Find(2004)->label, "Font name of title...");
}

}  // namespace
