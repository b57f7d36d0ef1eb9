// The match-sheet adjustment dialog carries the text once it reads.
#include <gtest/gtest.h>

#include "tests/dialogs/model/typed_box_peek.h"

#include "movements/movement_text.h"
#include "movements/round_start/adjust_sheet_dialog.h"
#include "core/text_bilingual.h"
#include "platform/prompt.h"

using Sheet = CDlgRoundStart_AdjustTheMatchSheet;

// Line ends are changed on the way into the box, and OnOk gives back the box's form rather than
// the text first set. A sheet given with a bare LF therefore comes back with CR LF, and comparing
// the two strings would report a change although nobody typed anything.
TEST(AdjustSheetDialog, LineEndsBecomeCrLfAndOkGivesTheTextBack) {
  const struct { const char* given; const char* shown; } cases[] = {
      {"1:2>1~8\n3:4>1~8", "1:2>1~8\r\n3:4>1~8"},
      {"1:2>1~8\r3:4>1~8\r\n5:6", "1:2>1~8\r\n3:4>1~8\r\n5:6"},
      {"", ""},
  };
  for (const auto& c : cases) {
    Sheet d;
    // The text goes in before OnInit, because the box is filled there and is read straight
    // afterwards.
    d.Set_SheetText(c.given);
    d.OnInit();
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Sheet::kIdText)), c.shown);
    // OnOk returns 0 on success and the id of the control at fault on a refusal, which the next
    // test relies on.
    ASSERT_EQ(d.OnOk(), 0);
    EXPECT_EQ(d.Get_SheetText(), c.shown);
  }
}

// The draw reads line by line as typed or is refused naming the text: a part that does not
// read used to become 0 ("4:x" a bye, "abc" a table of 0:0). Full-width forms are given back
// plain.
TEST(AdjustSheetDialog, SheetReadsAsTypedOrIsRefused) {
  const struct {
    int language;
    const char* typed;
    const char* sheet;    // nullptr: refused
    const char* message;  // the refusal
  } cases[] = {
      {Lang_English, "１：２＞１～８\r\n3:0>9、10", "1:2>1~8\r\n3:0>9,10", nullptr},
      {Lang_English, "1:2:3:4>1~8", "1:2:3:4>1~8", nullptr},
      // The line that does not read is named as typed, with the form a line takes.
      {Lang_English, "1:2>1~8\r\n4:x>1~8", nullptr,
       "VS table: \"4:x>1~8\" is not a line of the form 1:2>1~4; the old value is kept."},
      {Lang_English, "1:2>1~8\r\n４：ｘ＞１～８", nullptr,
       "VS table: \"４：ｘ＞１～８\" is not a line of the form 1:2>1~4; the old value is kept."},
      {Lang_Chinese, "abc\r\nno colon", nullptr, "对阵表: \"abc\" 不是 1:2>1~4 形式的行, 原值未改."},
      {Lang_Chinese, "1:2>1~x", nullptr, "对阵表: \"1:2>1~x\" 不是 1:2>1~4 形式的行, 原值未改."},
      {Lang_Chinese, "1:2:3:4:5", nullptr, "对阵表: \"1:2:3:4:5\" 不是 1:2>1~4 形式的行, 原值未改."},
  };
  for (const auto& c : cases) {
    // The dialog asks through this very object, since asked() later shows its questions, so the
    // prompt is declared first and outlives the dialog.
    ScriptedPrompt prompt;
    Sheet d;
    d.SetPrompt(prompt);
    d.Set_Language(c.language);
    // This is the old value: an accepted sheet replaces it, and a refused one must leave it as it
    // is.
    d.Set_SheetText("1:2>1~8");
    d.OnInit();
    // Typing changes the box alone; the stored text follows only when OnOk accepts the whole
    // sheet.
    d.Control(Sheet::kIdText).typed.Set(c.typed);
    if (c.sheet != nullptr) {
      ASSERT_EQ(d.OnOk(), 0) << c.typed;
      EXPECT_EQ(d.Get_SheetText(), c.sheet);
      EXPECT_TRUE(prompt.asked().empty());
      continue;
    }
    EXPECT_EQ(d.OnOk(), Sheet::kIdText) << c.typed;
    EXPECT_EQ(d.Get_SheetText(), "1:2>1~8");
    // One question comes up even when several lines are bad: for "abc" followed by "no colon" only
    // "abc" is named.
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, c.message);
  }
}

// The tables go to text, through the box and back, so the CR LF put in by the box must still read
// as line ends. Table 3:0 checks that a bye survives the trip.
TEST(AdjustSheetDialog, UnchangedOkKeepsTheTablesAndAnEmptyBoxEmptiesThem) {
  VSList tables;
  VSList_Append(tables, 1, 2, 0, 0, "1~8");
  VSList_Append(tables, 3, 0, 0, 0, "9~16");
  Sheet d;
  d.Set_SheetText(VSList_ToText(tables));
  d.OnInit();
  ASSERT_EQ(d.OnOk(), 0);
  VSList back;
  VSList_FromText(back, d.Get_SheetText());
  EXPECT_EQ(back, tables);
  // An empty box is a valid sheet without tables, not a refusal.
  d.Control(Sheet::kIdText).typed.Set("");
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Get_SheetText(), "");
  // The list still holds the two tables read above, so it ends empty only because VSList_FromText
  // replaces its contents instead of appending.
  VSList_FromText(back, d.Get_SheetText());
  EXPECT_TRUE(back.empty());
}

// The help texts speak the dialog's language.
TEST(AdjustSheetDialog, CaptionAndHelpInTheLanguage) {
  Sheet d;
  // The language is set before OnInit, which writes the caption and the help texts.
  d.Set_Language(1);
  d.OnInit();
  EXPECT_EQ(d.Caption(), " VS table");
  EXPECT_EQ(d.Control(Sheet::kIdHelp).text,
            "One line for each table;\n[>] parts the draw (before it) from the boards (after it).\n"
            "In the draw a colon [:] parts home or NS from away or EW; boards are parted by commas, or a range is "
            "given with [~]");
  EXPECT_EQ(d.Control(Sheet::kIdExample).text, "Example:\n1:2>1~8\n3:4>1,2,3\n7:9>2~8\n11:0>1~12");
  EXPECT_EQ(d.Control(Sheet::kIdNote).text,
            "Note: the program does not check the draw or the board numbers; check them yourself.");
  EXPECT_EQ(d.Control(kIdOk).text, "OK");
  Sheet chinese;
  chinese.Set_Language(0);
  chinese.OnInit();
  EXPECT_EQ(chinese.Control(Sheet::kIdHelp).text,
            "每行是一桌;\n分隔符为[>],前面为对阵表,后面为牌号\n"
            "对阵表以冒号[:]分隔,前面为主队或南北,后面为客队或东西号以逗号分隔, 或以范围号[~]指定范围");
  EXPECT_EQ(chinese.Control(Sheet::kIdExample).text, "示例:\n1:2>1~8\n3:4>1,2,3\n7:9>2~8\n11:0>1~12");
  EXPECT_EQ(chinese.Control(Sheet::kIdNote).text, "注:程序不检查对阵/牌号的合法性, 请自己掌握");
}
