// A refusal of what a typed box holds is composed by the toolkit from the box's field, its text as
// typed and what the field takes: a dialog cannot refuse a typed box in words of its own (StayOpen
// does not take its id, a compile-fail test keeps that), nor with a box that names no field.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "dialogs/model/dialog_model.h"
#include "platform/prompt.h"
#include "tests/support/as_typed.h"
#include "tests/support/recorded_violations.h"

namespace {

// A dialog with a number box, a time typed in an hour and a minute box, and a combo.
class SpanDialog : public DialogModel {
 public:
  SpanDialog() {
    DeclareTyped(kIdTables, ControlKind::Edit, "桌数||Tables||<其它>", TypedRead_IntIn(1, 256));
    DeclareTypedTime(kIdHour, kIdMinute, ControlKind::EditableCombo, "结束时间||End time||<其它>");
    DeclareTyped(kIdUnnamed, ControlKind::Edit, "", TypedRead_Int());
    Declare(kIdChoice, ControlKind::Combo);
  }
  void OnInit() override {}
  OkAnswer OnOk() override { return 0; }
  static constexpr BoxId<Takes::Typed> kIdTables{1001};
  static constexpr BoxId<Takes::Typed> kIdHour{1002};
  static constexpr BoxId<Takes::Typed> kIdMinute{1003};
  static constexpr BoxId<Takes::Typed> kIdUnnamed{1004};
  static constexpr int kIdChoice = 1005;

  // The dialog's own doors, open to the test.
  using DialogModel::DialogPrompt;
  using DialogModel::Refuse;
  using DialogModel::StayOpen;
  using DialogModel::StayRefused;
  using DialogModel::Tell;
  using DialogModel::TypedInt;
};

TEST(TypedBoxRefusal, NamesTheFieldQuotesTheTextAsTypedAndSaysWhatTheFieldTakes) {
  const struct {
    int language;
    BoxId<Takes::Typed> box;
    const char* hour;  // typed in the box (the hour box for a time)
    const char* minute;
    const char* part;  // quoted alone, when given
    const char* told;
  } cases[] = {
      {Lang_English, SpanDialog::kIdTables, "１３", "", nullptr,
       "Tables: \"１３\" cannot be taken: it must be a number other than 13; the old value is kept."},
      {Lang_Chinese, SpanDialog::kIdTables, " 13", "", nullptr, "桌数: \" 13\" 不可用, 须为非13的数, 原值未改."},
      // An hour and its minute are one field, quoted together from either box.
      {Lang_English, SpanDialog::kIdHour, "9", "05", nullptr,
       "End time: \"9:05\" cannot be taken: it must be a number other than 13; the old value is kept."},
      {Lang_Chinese, SpanDialog::kIdMinute, "9", "５", nullptr, "结束时间: \"9:５\" 不可用, 须为非13的数, 原值未改."},
      // A line of the text, as typed or in its plain form; a part the box does not hold is no
      // quote, the whole text is.
      {Lang_English, SpanDialog::kIdTables, "1\r\n１３", "", "１３",
       "Tables: \"１３\" cannot be taken: it must be a number other than 13; the old value is kept."},
      {Lang_English, SpanDialog::kIdTables, "1\r\n１３", "", "13",
       "Tables: \"13\" cannot be taken: it must be a number other than 13; the old value is kept."},
      {Lang_English, SpanDialog::kIdTables, "12", "", "13",
       "Tables: \"12\" cannot be taken: it must be a number other than 13; the old value is kept."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    ScriptedPrompt prompt;
    SpanDialog dialog;
    dialog.SetPrompt(prompt);
    dialog.Set_Language(c.language);
    const bool time = c.box != SpanDialog::kIdTables;
    dialog.Control(time ? SpanDialog::kIdHour : c.box).typed.Set(c.hour);
    if (time) dialog.Control(SpanDialog::kIdMinute).typed.Set(c.minute);
    const std::string takes = "非13的数||a number other than 13||<其它>";
    const OkAnswer focus = c.part ? dialog.Refuse(c.box, takes, c.part) : dialog.Refuse(c.box, takes);
    EXPECT_EQ(focus, c.box);
    EXPECT_EQ(dialog.Focus(), c.box);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, c.told);
  }
}

// Near the compile-time rule: a typed box's id passed to StayOpen as a plain number, and a typed box
// that names no field, are faults of the dialog, reported to the director (never a crash), and the
// refusal still names something; a control that is no typed box is refused in the dialog's words.
TEST(TypedBoxRefusal, ABoxRefusedInTheDialogsWordsOrNamingNoFieldIsReported) {
  RecordedViolations violations;
  ScriptedPrompt prompt;
  SpanDialog dialog;
  dialog.SetPrompt(prompt);
  dialog.Set_Language(Lang_English);
  EXPECT_EQ(dialog.StayOpen(int{SpanDialog::kIdTables}, "Not 13 tables."), SpanDialog::kIdTables);
  EXPECT_EQ(dialog.StayOpen(1003, "The end is the start."), 1003);
  EXPECT_EQ(violations.Taken(),
            (std::vector<std::string>{
                "refused: the dialog refused what its control 1001 holds with a message of its own, without the "
                "field and the text",
                "refused: the dialog refused what its control 1003 holds with a message of its own, without the "
                "field and the text"}));
  // The id laundered every way a plain number can carry it, with a message and without.
  const int local = SpanDialog::kIdHour;
  for (const OkAnswer& answer :
       {dialog.StayOpen(SpanDialog::kIdTables.id, "Not 13 tables."), dialog.StayOpen(int(SpanDialog::kIdMinute), "Not 13 tables."),
        dialog.StayOpen(local, "Not 13 tables."), dialog.StayOpen(SpanDialog::kIdTables.id), dialog.StayOpen(local)})
    EXPECT_FALSE(answer.Closes());
  EXPECT_EQ(violations.Taken().size(), 5u);
  dialog.Control(SpanDialog::kIdUnnamed).typed.Set("x");
  EXPECT_EQ(dialog.TypedInt(SpanDialog::kIdUnnamed), std::nullopt);
  EXPECT_EQ(violations.Taken(), std::vector<std::string>{
                                    "refused: the dialog has a control 1004 without a field name for what it refused"});
  EXPECT_EQ(dialog.StayOpen(SpanDialog::kIdChoice, "Choose one.||Choose one.||<其它>"), SpanDialog::kIdChoice);
  EXPECT_TRUE(violations.Taken().empty());
  EXPECT_EQ(prompt.asked().back().text, "Choose one.");
  // A command's own message shows the same way, the cursor on its control, and answers no OK; a
  // typed box's id laundered into it is reported as StayOpen's is.
  dialog.ClearFocus();
  dialog.Tell(SpanDialog::kIdChoice, "Pick a table.||Pick a table.||<其它>");
  EXPECT_EQ(dialog.Focus(), SpanDialog::kIdChoice);
  EXPECT_EQ(prompt.asked().back().text, "Pick a table.");
  EXPECT_TRUE(violations.Taken().empty());
  dialog.Tell(SpanDialog::kIdTables.id, "Not 13 tables.");
  EXPECT_EQ(violations.Taken().size(), 1u);
}

// What OK answers stays open on a refusal only when the toolkit has just shown one: a reader's, or
// Refuse's; after a message of the dialog's own, or none, the fault is reported and the dialog stays
// open with no focus set, never closed and never focused on a box its words did not name.
TEST(TypedBoxRefusal, StayingOpenOnARefusalNeverShownIsReported) {
  RecordedViolations violations;
  ScriptedPrompt prompt;
  SpanDialog dialog;
  dialog.SetPrompt(prompt);
  dialog.Set_Language(Lang_English);
  dialog.Control(SpanDialog::kIdTables).typed.Set("x");
  EXPECT_EQ(dialog.TypedInt(SpanDialog::kIdTables), std::nullopt);
  EXPECT_EQ(dialog.StayRefused(), SpanDialog::kIdTables);
  EXPECT_EQ(dialog.Focus(), SpanDialog::kIdTables);
  (void)dialog.Refuse(SpanDialog::kIdTables, "13||13||<其它>");
  EXPECT_EQ(dialog.StayRefused(SpanDialog::kIdChoice), SpanDialog::kIdChoice);
  EXPECT_TRUE(violations.Taken().empty());
  const std::string unshown = "refused: the dialog kept itself open, but the director was not told what to mend";
  // Answered once: a second answer has no refusal of its own.
  EXPECT_FALSE(dialog.StayRefused().Closes());
  EXPECT_EQ(violations.Taken(), std::vector<std::string>{unshown});
  // A refusal shown, then the dialog's own words: the words are what the director reads.
  dialog.ClearFocus();
  EXPECT_EQ(dialog.TypedInt(SpanDialog::kIdTables), std::nullopt);
  dialog.DialogPrompt().ShowMessage("Not 13 tables.");
  const OkAnswer answer = dialog.StayRefused();
  EXPECT_FALSE(answer.Closes());
  EXPECT_EQ(answer.Focus(), kNoValue);
  EXPECT_EQ(violations.Taken(), std::vector<std::string>{unshown});
  // A refusal shown, then the window's next turn: nothing is left to answer.
  EXPECT_EQ(dialog.TypedInt(SpanDialog::kIdTables), std::nullopt);
  dialog.ClearFocus();
  EXPECT_FALSE(dialog.StayRefused().Closes());
  EXPECT_EQ(violations.Taken(), std::vector<std::string>{unshown});
}

}  // namespace
