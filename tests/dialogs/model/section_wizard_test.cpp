/*
 * Drives the dialogs that set up a section or a field, and the menu functions that run them on a
 * match, without a window. The first tests check the default entry number lists, which the wizard
 * shows in its second step. The wizard tests then fill controls, send commands and move through
 * steps 1 to 4, with a scripted prompt recording the messages and giving the answers; a choice
 * must be set before the step that needs it. The last tests pass callbacks that play the director,
 * and check in them that the match's mutex is free while a dialog is open.
 */
#include "dialogs/model/section_wizard.h"

#include <gtest/gtest.h>

#include "tests/dialogs/model/typed_box_peek.h"

#include <memory>
#include <mutex>

#include "core/match_types.h"
#include "core/random_seam.h"
#include "core/text_bilingual.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/field_dialog.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "movements/deal_modes.h"
#include "platform/prompt.h"

// The two sides are parted by ";". Ten pairs of type 15 give 1~5 and -1~-5, or 6~10 for the second
// side under a single ranking. With eleven, a 0 fills the first side up to six, and the single
// ranking goes on from 7, not 6. Type 17 with 15 gives sides of 8 and 7 with no 0.
TEST(EntryNumbersDefault, ByTypeAndCount) {
  const struct {
    int type, n;
    bool single;
    const char* text;
  } cases[] = {{15, 10, false, "1~5;-1~-5"}, {15, 10, true, "1~5;6~10"},  {15, 11, false, "1~5,0;-1~-6"},
               {15, 11, true, "1~5,0;7~12"}, {17, 15, false, "1~8;-1~-7"}, {21, 9, false, "1~9,0"},
               {31, 20, false, "1~20"},      {22, 14, false, "1~14"},      {99, 4, false, "不支持文件型移位表(或还集成此比赛的移位表功能)"}};
  for (const auto& c : cases)
    EXPECT_EQ(EntryNumbers_Default(c.type, c.n, c.single, Lang_Chinese), c.text) << c.type << " " << c.n;
  // For a type without a movement the result is a sentence and not a list, so the text returned
  // cannot be taken for numbers unchecked. The language changes this sentence; the list on the
  // next lines is the same in both.
  EXPECT_EQ(EntryNumbers_Default(99, 4, false, Lang_English),
            "Movement files are not supported, and this match type has no built-in movement.");
  EXPECT_EQ(EntryNumbers_Default(15, 10, true, Lang_English), "1~5;6~10");
}

// For a stored movement the count passed in can also be a code above 100: 105 gives the five
// numbers 1~5 and no 0, while a plain 5 adds the 0.
TEST(EntryNumbersDefault, StoredMovementsGiveTheirNumbers) {
  EXPECT_EQ(EntryNumbers_Default(53, 5, false, Lang_Chinese), "1~5,0");    // odd below 100: the largest is the bye
  EXPECT_EQ(EntryNumbers_Default(53, 6, false, Lang_Chinese), "1~6");
  EXPECT_EQ(EntryNumbers_Default(53, 105, false, Lang_Chinese), "1~5");
}

namespace {
// The type and the method are set before OnInit, which fills the list of counts from them. No
// prompt is attached here, so a test that expects messages sets its own on the returned wizard.
CDlgCreateMatchGroup Wizard(int type, int method = 2) {
  CDlgCreateMatchGroup w;
  w.Set_MatchType(type);
  w.Set_ScoringMethod(method);
  w.OnInit();
  return w;
}
// Picks an item by its data, not by its position, so a test does not depend on the order of the
// list. It changes the selection alone: where the dialog has to react, the test must send
// OnCommand for the control as well.
void Select(CDlgCreateMatchGroup& w, int id, int data) {
  ComboModel& c = w.Control(id).combo;
  c.selected = c.FindData(data);
}
// The data of the items in list order, so a comparison checks the order as well as the content.
std::vector<int> Datas(const ComboModel& c) {
  std::vector<int> v;
  for (const auto& i : c.items) v.push_back(i.data);
  return v;
}
}  // namespace

// For this type control 1066 lists movement codes instead of counts, and the label 1040 says so.
TEST(SectionWizard, StoredMovementCatalogue) {
  CDlgCreateMatchGroup w = Wizard(53, 33);
  EXPECT_EQ(w.Control(1040).text, "轮转表代码");
  // An empty catalogue ends the test here, before its first item is read.
  ASSERT_GT(w.Control(1066).combo.Count(), 0);
  EXPECT_EQ(w.Control(1066).combo.selected, 0);
  EXPECT_EQ(w.Control(1066).combo.items[0].text, "4队(标准2018版)");
}

// Walks the wizard from the first step to OK, and tries each step once without the choice it
// needs.
TEST(SectionWizard, CountsAndRounds) {
  CDlgCreateMatchGroup whist = Wizard(59, 33);
  // The odd counts come before the even ones, so the first item is 3 and position says nothing
  // about size.
  EXPECT_EQ(Datas(whist.Control(1066).combo), (std::vector<int>{3, 5, 7, 9, 11, 13, 15, 4, 6, 8, 10, 12, 14}));
  EXPECT_EQ(whist.Control(1066).combo.items[0].text, "3 队");
  EXPECT_FALSE(whist.Control(1099).visible);

  ScriptedPrompt prompt;
  CDlgCreateMatchGroup w = Wizard(15);
  w.SetPrompt(prompt);
  EXPECT_TRUE(w.Control(1099).visible);
  EXPECT_EQ(w.Control(1066).combo.items[0].text, "5 对");
  // Ten pairs make five a side, which is the list expected in step 2.
  Select(w, 1066, 10);
  ASSERT_TRUE(w.SectionWizard_GoToStep(2));
  EXPECT_EQ(w.Control(1062).text, "1~5;-1~-5");
  ASSERT_TRUE(w.SectionWizard_GoToStep(3));
  // The deal mode starts unselected, so the director has to choose one; the step forward is
  // refused until then.
  EXPECT_EQ(w.Control(1009).combo.selected, -1);
  EXPECT_EQ(ComboBox_SelectedCode(w.Control(1007).combo), 2);
  // Two to five rounds are offered while no deal mode is chosen. Mode 1 takes away 5, as the next
  // list shows.
  EXPECT_EQ(Datas(w.Control(1006).combo), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_FALSE(w.SectionWizard_GoToStep(4));  // no deal mode
  EXPECT_EQ(w.Focus(), 1009);
  Select(w, 1009, 1);
  // Selecting an item in the model sends nothing by itself. This command is what makes the wizard
  // rebuild the list of rounds for the chosen mode.
  w.OnCommand(1009);
  EXPECT_EQ(Datas(w.Control(1006).combo), (std::vector<int>{2, 3, 4}));
  EXPECT_TRUE(w.Control(1006).visible);
  // The rebuilt list has no round selected, so the step is refused again, now with the focus on
  // the rounds.
  EXPECT_FALSE(w.SectionWizard_GoToStep(4));  // no rounds
  EXPECT_EQ(w.Focus(), 1006);
  Select(w, 1006, 4);
  ASSERT_TRUE(w.SectionWizard_GoToStep(4));
  EXPECT_TRUE(w.Control(1061).visible);
  // In the last step control 1 can be used and 1080, the step forward, cannot.
  EXPECT_TRUE(w.Control(1).enabled);
  EXPECT_FALSE(w.Control(1080).enabled);
  EXPECT_FALSE(TypedBoxText_Peek::Text(w.Control(1061)).empty());
  // If OK is refused, the last message is printed with the failure and tells which rule the wizard
  // applied.
  EXPECT_EQ(w.OnOk(), 0) << (prompt.asked().empty() ? "" : prompt.asked().back().text);
  EXPECT_FALSE(w.Get_MovementText().empty());
  // The board groups must come out exactly as box 1010 holds them.
  EXPECT_EQ(w.Get_BoardGroupText(), TypedBoxText_Peek::Text(w.Control(1010)));
}

// The refusal of a one-line answer: shown before the question is asked again with it.
std::string RefusalShown(const ScriptedPrompt& prompt) {
  // After a refusal the question is put again, so the last entry is that question and the refusal
  // is the one before it. With fewer than two entries, or a last one that is no text question, the
  // marker returned matches no expected refusal and the caller's check fails.
  const auto& asked = prompt.asked();
  if (asked.size() < 2 || asked.back().kind != ScriptedPrompt::Asked::Text) return "(not asked again)";
  return asked[asked.size() - 2].text;
}

// Follows the entry number list through an accepted change, four refused ones, a cancel, a draw
// and the way back from step 3.
TEST(SectionWizard, BackToStepTwoResetsTheList) {
  ScriptedPrompt prompt;
  CDlgCreateMatchGroup w = Wizard(15);
  w.SetPrompt(prompt);
  Select(w, 1066, 10);
  w.OnCommand(1080);
  // Answers are queued before the command, because OnCommand(1079) asks its question and reads the
  // answer before it returns. The full-width ";" typed here is stored as a plain one.
  prompt.AnswerText(std::string("11~15；-11~-15"));
  w.OnCommand(1079);
  EXPECT_EQ(w.Control(1062).text, "11~15;-11~-15");
  // Four numbers on the first side where ten pairs need five; the next list is one short on the
  // second side instead. Both have to be refused, so each side is counted by itself.
  prompt.AnswerText(std::string("1~4;-1~-5"));
  prompt.AnswerText(std::nullopt);  // the question back with it, cancelled
  w.OnCommand(1079);
  // Another count is refused quoting the list as typed and saying the count it takes.
  EXPECT_EQ(RefusalShown(prompt),
            "请输入参赛号列表: \"1~4;-1~-5\" 不可用, 须为南北5个、东西5个参赛号的列表 (对数不能改变), 原值未改.");
  prompt.AnswerText(std::string("1~5;-1~-4"));
  prompt.AnswerText(std::nullopt);  // the question back with it, cancelled
  w.OnCommand(1079);
  EXPECT_EQ(RefusalShown(prompt),
            "请输入参赛号列表: \"1~5;-1~-4\" 不可用, 须为南北5个、东西5个参赛号的列表 (对数不能改变), 原值未改.");
  // A letter is refused for what it is, not as a changed count.
  prompt.AnswerText(std::string("11~15;a~e"));
  prompt.AnswerText(std::nullopt);  // the question back with it, cancelled
  w.OnCommand(1079);
  EXPECT_EQ(RefusalShown(prompt), "请输入参赛号列表: \"11~15;a~e\" 不是数字列表 (如 1~5,7), 原值未改.");
  prompt.AnswerText(std::string("11~14,ｘ；-11~-15"));
  prompt.AnswerText(std::nullopt);  // the question back with it, cancelled
  w.OnCommand(1079);
  EXPECT_EQ(RefusalShown(prompt), "请输入参赛号列表: \"11~14,ｘ；-11~-15\" 不是数字列表 (如 1~5,7), 原值未改.");
  // After four refused lists the box still holds the one accepted at the start.
  EXPECT_EQ(w.Control(1062).text, "11~15;-11~-15");
  // A cancel at the first question changes nothing either.
  prompt.AnswerText(std::nullopt);
  w.OnCommand(1079);
  EXPECT_EQ(w.Control(1062).text, "11~15;-11~-15");
  // The seed makes the draw behind 1084 the same on each run. The check asks just that the list
  // still has two sides, so it does not depend on the numbers drawn.
  Random_Seed(7);
  w.OnCommand(1084);
  EXPECT_NE(w.Control(1062).text.find(';'), std::string::npos);
  w.OnCommand(1080);
  EXPECT_EQ(w.Step(), 3);
  // Going back to step 2 builds the list again from the type and the count, so the typed and drawn
  // numbers give way to 1~5;-1~-5.
  w.OnCommand(1085);
  EXPECT_EQ(w.Step(), 2);
  EXPECT_EQ(w.Control(1062).text, "1~5;-1~-5");

  // A team list has one side, so the refusal names a single total of 6 and not two sides.
  CDlgCreateMatchGroup teams = Wizard(51, 33);
  teams.SetPrompt(prompt);
  Select(teams, 1066, 6);
  teams.OnCommand(1080);
  prompt.AnswerText(std::string("1~5"));
  prompt.AnswerText(std::nullopt);  // the question back with it, cancelled
  teams.OnCommand(1079);
  EXPECT_EQ(RefusalShown(prompt), "请输入参赛号列表: \"1~5\" 不可用, 须为6个参赛号的列表 (参赛数不能改变), 原值未改.");
  // The language is changed on the open wizard, and the next question and refusal follow it.
  teams.Set_Language(1);
  // 1~4 and 7 make five numbers, one short. The blank after the comma must appear in the quoted
  // text, as it was typed.
  prompt.AnswerText(std::string("1~4, 7"));
  prompt.AnswerText(std::nullopt);  // the question back with it, cancelled
  teams.OnCommand(1079);
  EXPECT_EQ(RefusalShown(prompt),
            "Please enter the Team number list: \"1~4, 7\" cannot be taken: it must be a list of 6 entry numbers (the "
            "number of entries cannot change); the old value is kept.");
  // Six entries if "A" were counted, so the count would fit; the letter is what is refused.
  prompt.AnswerText(std::string("1~5,A"));
  prompt.AnswerText(std::nullopt);  // the question back with it, cancelled
  teams.OnCommand(1079);
  EXPECT_EQ(RefusalShown(prompt),
            "Please enter the Team number list: \"1~5,A\" is not a number list (such as 1~5,7); the old value is kept.");
}

// The numbers 1 to 3 are in use by another section and also in the default list of each type here.
// Five types ask before going on; the other six pass to step 3 without a word.
TEST(SectionWizard, ReusedNumbersAskOnlyForSomeTypes) {
  for (int type : {11, 15, 16, 21, 71, 19, 22, 31, 51, 53, 59}) {
    ScriptedPrompt prompt;
    // Team types are opened with scoring method 33 and the others with 2.
    CDlgCreateMatchGroup w = Wizard(type, MatchType_IsTeam(type) ? 33 : 2);
    w.SetPrompt(prompt);
    w.used_numbers = {1, 2, 3};
    ASSERT_TRUE(w.SectionWizard_GoToStep(2)) << type;
    const bool asks = type == 11 || type == 15 || type == 16 || type == 21 || type == 71;
    // Nothing is queued in the prompt, so a question is answered with Cancel and the step fails. A
    // step that succeeds therefore also means that nothing was asked.
    EXPECT_EQ(w.SectionWizard_GoToStep(3), !asks) << type;  // the script answers Cancel
    EXPECT_EQ(prompt.asked().size(), asks ? 1u : 0u) << type;
    if (asks) {
      EXPECT_EQ(prompt.asked()[0].text, "参赛号和其它组重复, 会影响[全场计分]的在线发布.\n要继续么?");
    }
  }
}

TEST(SectionWizard, ReusedNumbersAndMissingChoicesSpeakTheDialogsLanguage) {
  struct Case {
    int language;
    const char* no_count;
    const char* reused;
  } cases[] = {
      {Lang_Chinese, "请选择轮转表代码或参赛数", "参赛号和其它组重复, 会影响[全场计分]的在线发布.\n要继续么?"},
      {Lang_English, "Please select the movement code or the number of entries",
       "The entry numbers repeat another section's; this affects the online publishing of [Scoring across the "
       "field].\nContinue?"},
  };
  for (const Case& c : cases) {
    ScriptedPrompt prompt;
    CDlgCreateMatchGroup w;
    w.SetPrompt(prompt);
    w.Set_Language(c.language);
    w.Set_MatchType(15);
    w.Set_ScoringMethod(2);
    w.OnInit();
    w.used_numbers = {1, 2, 3};
    // Clears the count after OnInit, so that step 2 has nothing to work from and the first message
    // appears.
    w.Control(1066).combo.selected = -1;
    EXPECT_FALSE(w.SectionWizard_GoToStep(2));
    // The count is checked before indexing, and shows that the refused step gave one message and
    // no more.
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, c.no_count);
    // Ten pairs give 1~5;-1~-5, which shares 1, 2 and 3 with the used numbers, so step 3 asks its
    // question.
    Select(w, 1066, 10);
    ASSERT_TRUE(w.SectionWizard_GoToStep(2));
    EXPECT_FALSE(w.SectionWizard_GoToStep(3));  // the script answers Cancel
    ASSERT_EQ(prompt.asked().size(), 2u);
    EXPECT_EQ(prompt.asked()[1].text, c.reused);
  }
}

// Captions that had one language only: each now reads in the dialog's language.
TEST(SetupDialogs, CaptionsSpeakTheDialogsLanguage) {
  // In each dialog the language is set before OnInit, and the captions are read after it.
  for (int language : {Lang_Chinese, Lang_English}) {
    const bool en = language == Lang_English;
    CDlgCreateMatchGroup wizard;
    wizard.Set_Language(language);
    wizard.Set_MatchType(15);
    wizard.Set_ScoringMethod(2);
    wizard.OnInit();
    EXPECT_EQ(wizard.Control(CDlgCreateMatchGroup::kIdSingle).text, en ? "Single ranking" : "单排名");
    CDlgCreateMatchField field;
    field.Set_Language(language);
    field.OnInit();
    EXPECT_EQ(field.Control(CDlgCreateMatchField::kIdTieBreak).text,
              en ? "Break ties by IMP quotient, TP quotient, team number" : "用IMP率-TP率-队号破同分");
    CDlgGroupNum_Selected sections;
    sections.Set_Language(language);
    sections.rows = {{1, "A"}, {2, "B"}};
    sections.OnInit();
    EXPECT_EQ(sections.Control(CDlgGroupNum_Selected::kIdInvert).text, en ? "Invert" : "反 选");
    EXPECT_EQ(sections.Control(CDlgGroupNum_Selected::kIdLastRound).text, en ? "Last round/session" : "最后轮节");
  }
}

// Two sections reach step 4: one where the board groups and the movement must agree, and one whose
// movement box is disabled and may stay empty.
TEST(SectionWizard, OkChecksBoardGroupsAndEmptyMovement) {
  ScriptedPrompt prompt;
  CDlgCreateMatchGroup w = Wizard(15);
  w.SetPrompt(prompt);
  Select(w, 1066, 10);
  w.OnCommand(1080);
  w.OnCommand(1080);
  Select(w, 1009, 0);
  w.OnCommand(1009);
  Select(w, 1006, 3);
  w.OnCommand(1080);
  ASSERT_EQ(w.Step(), 4);
  w.Control(1010).typed.Set("1~2;3~4;5~6");
  // Three board groups are given, but both matches of this movement use group 4, so OK stays on
  // box 1061 and the message names the 3 groups filled in.
  w.Control(1061).typed.Set("1:-1>4;2:-2>4\r\n");
  EXPECT_EQ(w.OnOk(), 1061);
  EXPECT_EQ(prompt.asked().back().text,
            "轮转表: \"1:-1>4;2:-2>4\r\n\" 不可用, 须为只用到所填 3 个牌组的轮转表.");
  // With one board group left, the focus goes to 1010 although the movement has not been mended:
  // the groups are judged before the movement that uses them.
  w.Control(1010).typed.Set("1");
  EXPECT_EQ(w.OnOk(), 1010);

  CDlgCreateMatchGroup swiss = Wizard(31);
  swiss.SetPrompt(prompt);
  Select(swiss, 1066, 20);
  swiss.OnCommand(1080);
  swiss.OnCommand(1080);
  // Takes the first mode that the movements offer for this type and count, so the test does not
  // fix a mode number.
  Select(swiss, 1009, DealModes_forMatchType(31, 20).front());
  // No rounds are chosen for this type; the deal mode is enough to reach step 4.
  swiss.OnCommand(1080);
  ASSERT_EQ(swiss.Step(), 4);
  EXPECT_FALSE(swiss.Control(1061).enabled);
  // An empty movement is accepted here because the box is disabled, and the getter returns it
  // empty.
  swiss.Control(1061).typed.Set("");
  EXPECT_EQ(swiss.OnOk(), 0);
  EXPECT_EQ(swiss.Get_EntryNumberText(), "1~20");
  EXPECT_EQ(swiss.Get_MovementText(), "");
}

namespace {
// A match with one field and one section, whose ids, name and numbers decide what the menu
// functions propose next. `match` is declared before `mutex`, since members are initialized in
// that order and the reference is taken from it.
struct MatchFixture {
  FieldList_kk match;
  OwnerMutex& mutex = match.Mutex();
  FieldOne_kk* field = nullptr;
  MatchFixture() {
    // The setters and AddField ask for a held lock as an argument. It ends with the constructor,
    // so the tests start with the mutex free.
    const MatchLock held = MatchLock::ForUnshared(match);
    auto f = std::make_unique<FieldOne_kk>();
    f->Set_FieldId(held, 4);
    f->Set_FieldName(held, "Open");
    f->Set_MatchType(held, 31);
    f->Set_ScoringMethod(held, 2);
    // The match takes over the field; the raw pointer is the way to reach it afterwards and is
    // valid as long as the match keeps the field.
    field = match.AddField(held, std::move(f));
    // Section 9, "A", with numbers 1 to 4: the next section is expected to get id 10, the proposed
    // name "B", and 1 to 4 as used numbers.
    field->AddGroup(held, 9, "A", "1~4", "1~2", "");
  }
  // Tries the lock and gives it back at once, so asking leaves the mutex as it was found.
  bool MutexFree() {
    if (!mutex.try_lock()) return false;
    mutex.unlock();
    return true;
  }
};
}  // namespace

// Creates a section, is refused the same name for a second, then renames the first. The callbacks
// take the place of the open dialogs and return true for OK.
TEST(FieldMenu, NewSectionRunsDialogsWithTheMutexFree) {
  ScriptedPrompt prompt;
  MatchFixture m;
  GroupOne_kk* group = FieldMenu_NewSection(
      m.match, *m.field, 0,
      [&](CDlgCreateGroup_InputGroupNum& d) {
        // A dialog stays open as long as the director likes. Holding the mutex meanwhile would
        // keep other users of the match waiting.
        EXPECT_TRUE(m.MutexFree());
        d.OnInit();
        EXPECT_EQ(d.Control(1116).combo.edit_text, "B");
        return d.OnOk() == 0;
      },
      [&](CDlgCreateMatchGroup& w) {
        EXPECT_TRUE(m.MutexFree());
        EXPECT_EQ(w.used_numbers, (std::set<int>{1, 2, 3, 4}));
        w.OnInit();
        // Eight entries are chosen, so the new section ends with the list 1~8. That it shares 1 to
        // 4 with section "A" does not stop this match type.
        w.Control(1066).combo.selected = w.Control(1066).combo.FindData(8);
        w.OnCommand(1080);
        w.OnCommand(1080);
        w.Control(1009).combo.selected = 0;
        w.OnCommand(1080);
        return w.OnOk() == 0;
      }, Prompt_Hooks(prompt));
  ASSERT_NE(group, nullptr);
  // The highest id in the match was 9, and the new section has the one after it.
  EXPECT_EQ(group->Get_GroupId(), 10);
  EXPECT_EQ(group->Get_GroupName(), "B");
  EXPECT_EQ(group->Get_SignupNumText(), "1~8");

  // The same name again is refused by the dialog, which stays open (then cancelled here).
  EXPECT_EQ(FieldMenu_NewSection(
                m.match, *m.field, 0,
                [&](CDlgCreateGroup_InputGroupNum& d) {
                  EXPECT_TRUE(m.MutexFree());
                  d.SetPrompt(prompt);
                  d.OnInit();
                  // "a" is refused although the existing section is "A", so names are compared
                  // without regard to case.
                  d.Control(1116).combo.edit_text = "a";
                  return d.OnOk() == 0;
                },
                [&](CDlgCreateMatchGroup&) { return true; }, Prompt_Hooks(prompt)),
            nullptr);
  EXPECT_EQ(prompt.asked().back().text, "组号: \"a\" 不可用, 须为本赛段其它组未用的组号.");

  // The rename dialog opens with the present name, and the new one reaches the section when the
  // callback returns true.
  EXPECT_TRUE(SectionMenu_Rename(m.match, group->Get_GroupId(), 0, [&](CDlgCreateGroup_InputGroupNum& d) {
    EXPECT_TRUE(m.MutexFree());
    d.OnInit();
    EXPECT_EQ(d.Control(1116).combo.edit_text, "B");
    d.Control(1116).combo.edit_text = "Z";
    return d.OnOk() == 0;
  }, Prompt_Hooks(prompt)));
  EXPECT_EQ(group->Get_GroupName(), "Z");
}

TEST(FieldMenu, NewFieldLimitsNamesAndIds) {
  ScriptedPrompt prompt;
  MatchFixture m;
  // The same answers serve three calls. The first makes the field "Teams"; the second gives the
  // same name and is refused for it.
  auto run = [&](CDlgCreateMatchField& d) {
    EXPECT_TRUE(m.MutexFree());
    d.SetPrompt(prompt);  // a name another field has is refused by the dialog itself
    d.OnInit();
    d.Control(1010).text = "Teams";
    // The order matters: the type is chosen and announced first, then the choice in 1119, and 1117
    // last, because each command lets the dialog bring the lists that depend on it up to date.
    d.Control(1118).combo.selected = d.Control(1118).combo.FindData(51);
    d.OnCommand(1118);
    d.Control(1119).combo.selected = 0;
    d.OnCommand(1119);
    d.Control(1117).combo.selected = 0;
    return d.OnOk() == 0;
  };
  FieldOne_kk* made = FieldMenu_NewField(m.match, 0, run, Prompt_Hooks(prompt));
  ASSERT_NE(made, nullptr);
  // The fixture's field has id 4, so the new one gets 5. It also becomes the current field, at
  // index 1.
  EXPECT_EQ(made->Get_FieldId(), 5);
  EXPECT_EQ(made->Get_MatchType(), 51);
  EXPECT_EQ(m.match.Get_CurFieldIndex(), 1);
  EXPECT_EQ(FieldMenu_NewField(m.match, 0, run, Prompt_Hooks(prompt)), nullptr);  // same name
  EXPECT_EQ(prompt.asked().back().text, "赛段名称: \"Teams\" 不可用, 须为其它赛段未用的名称.");

  while (m.match.Fields().size() < 6) m.match.AddField(MatchLock(m.match), std::make_unique<FieldOne_kk>());
  // With six fields present, one more needs a confirmation. Nothing is queued, so the answer is
  // Cancel and no field is made.
  EXPECT_EQ(FieldMenu_NewField(m.match, 0, run, Prompt_Hooks(prompt)), nullptr);  // asked, Cancel
  EXPECT_EQ(prompt.asked().back().kind, ScriptedPrompt::Asked::OkCancel);
  EXPECT_EQ(prompt.asked().back().text, "创建超过6个赛段,性能会下降,或可能文件损坏. 要创建么?");  // one blank
  while (m.match.Fields().size() < 15) m.match.AddField(MatchLock(m.match), std::make_unique<FieldOne_kk>());
  // Shows whether the dialog was opened at all: at 15 fields the refusal has to come before it, so
  // the flag stays false.
  bool ran = false;
  EXPECT_EQ(FieldMenu_NewField(
                m.match, 1, [&](CDlgCreateMatchField&) { return ran = true; }, Prompt_Hooks(prompt)),
            nullptr);
  EXPECT_FALSE(ran);
  EXPECT_EQ(prompt.asked().back().text, "At most 15 fields can be created(cn:最多可以创建15个赛段).");

  // An existing field keeps its match type.
  EXPECT_TRUE(FieldMenu_EditField(m.match, *m.field, 0, [&](CDlgCreateMatchField& d) {
    // The type box is disabled for an existing field, so the edit can change the name while the
    // type stays 31.
    d.OnInit();
    EXPECT_FALSE(d.Control(1118).enabled);
    d.Control(1010).text = "Open pairs";
    return d.OnOk() == 0;
  }, Prompt_Hooks(prompt)));
  EXPECT_EQ(m.field->Get_FieldName(), "Open pairs");
  EXPECT_EQ(m.field->Get_MatchType(), 31);
}
