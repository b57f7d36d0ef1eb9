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
