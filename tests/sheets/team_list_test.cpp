#include "core/typed_number.h"
#include "sheets/team_list.h"
#include "model/section_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "core/match_types.h"
#include "core/random_seam.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/entry_dialogs.h"
#include "platform/file_chooser.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "tests/model/model_helpers.h"
#include "tests/support/encoded_text.h"
#include "tests/support/test_root.h"

namespace {

// The entry list over a match with scripted answers; every seam checks that the match mutex
// is free (tried from another thread, as the UI thread's dialogs would find it).
class ScriptedTeamList : public TeamList_Logic {
 public:
  explicit ScriptedTeamList(OwnerMutex& mutex) : mutex_(mutex) {}

  int language = 0;
  std::vector<SheetGridContent> shown;
  std::deque<int> popup_answers;
  std::vector<PopupMenu_Model> popups;
  std::deque<std::optional<std::string>> answers;
  struct Asked {
    std::string caption, note, initial;
  };
  std::vector<Asked> asked;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::deque<bool> question_answers;
  std::function<bool(CDlgSignupInfo_Input&)> info;
  std::function<bool(CDlgSignupEliminate&)> eliminate;
  std::function<bool(CDlgSignupList_Selected&)> selected;
  std::function<bool(CDlgFindPlayer&)> find_player;
  std::function<bool(CDlgSignupList_Import&)> import;
  // Unscripted questions agreed to, texts kept as proposed ("1" for an empty one), dialogs
  // confirmed as filled.
  bool agree = false;

 protected:
  int Language() override { return language; }
  void ShowRows(const SheetGridContent& content) override {
    CheckFree();
    shown.push_back(content);
  }
  int RunPopup(const PopupMenu_Model& menu) override {
    CheckFree();
    popups.push_back(menu);
    if (popup_answers.empty()) return 0;
    const int id = popup_answers.front();
    popup_answers.pop_front();
    return id;
  }
  TypedAsk Questions() override {
    return {[this](const std::string& caption, const std::string& note, const std::string& initial) {
              return AskValue(caption, note, initial);
            },
            [this](const std::string& text) { MessageBox(text); }};
  }
  std::optional<std::string> AskValue(const std::string& caption, const std::string& note,
                                      const std::string& initial) {
    CheckFree();
    asked.push_back({caption, note, initial});
    if (answers.empty()) return agree ? std::optional<std::string>(initial.empty() ? "1" : initial) : std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void MessageBox(const std::string& text) override {
    CheckFree();
    messages.push_back(text);
  }
  bool AskOkCancel(const std::string& text) override {
    CheckFree();
    questions.push_back(text);
    if (question_answers.empty()) return agree;
    const bool ok = question_answers.front();
    question_answers.pop_front();
    return ok;
  }
  bool RunInfo(CDlgSignupInfo_Input& d) override { return Run(info, d); }
  bool RunEliminate(CDlgSignupEliminate& d) override { return Run(eliminate, d); }
  bool RunSelected(CDlgSignupList_Selected& d) override { return Run(selected, d); }
  bool RunFindPlayer(CDlgFindPlayer& d) override { return Run(find_player, d); }
  bool RunImport(CDlgSignupList_Import& d) override { return Run(import, d); }

 private:
  template <class D>
  bool Run(const std::function<bool(D&)>& script, D& dialog) {
    CheckFree();
    dialog.SetPrompt(Prompt_Current());  // this scripted window's prompt is the test's
    dialog.SetFiles(FileChooser_Current());  // and its file chooser
    return script ? script(dialog) : agree;
  }
  void CheckFree() {
    EXPECT_FALSE(Holding());
    const bool free = std::async(std::launch::async, [this] {
                        if (!mutex_.try_lock()) return false;
                        mutex_.unlock();
                        return true;
                      }).get();
    EXPECT_TRUE(free);
  }
  OwnerMutex& mutex_;
};

class TeamListTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(MatchType_TeamSwiss); }

  void Build(int match_type) {
    match = std::make_unique<FieldList_kk>();
    const MatchLock built = MatchLock::ForUnshared(*match);
    auto one = std::make_unique<FieldOne_kk>();
    one->Set_FieldName(built, "Open");
    one->Set_MatchType(built, match_type);
    field = match->AddField(built, std::move(one));
    group = field->AddGroup(built, 7, "A", "", "", "");
    view = std::make_unique<ScriptedTeamList>(match->Mutex());
    TeamList_Match access;
    access.match = match.get();
    access.recalc = [this](const MatchLock&, int id) { recalcs.push_back(id); };
    access.notice_with_version = [this](const std::string& text) { versioned.push_back(text); };
    access.log_score = [this](const MatchLock& held, const GroupOne_kk& section, const char* literal,
                              const std::vector<std::string>& values) {
      EXPECT_TRUE(held.Covers(section));
      EXPECT_EQ(&section, group);
      // Each language's half as the log fills it.
      std::string halves[2];
      for (const int language : {Lang_Chinese, Lang_English}) {
        std::string in_language[3];
        for (size_t i = 0; i < values.size() && i < 3; ++i) in_language[i] = Text_SelectLanguage(values[i], language);
        halves[language] = Text_Fill(literal, language, {in_language[0], in_language[1], in_language[2]});
      }
      logged.push_back(halves[Lang_English] + " | " + halves[Lang_Chinese]);
    };
    access.save_now = [this] {
      // Saved with the mutex free, as the window's seams are run.
      EXPECT_TRUE(std::async(std::launch::async, [this] {
                    if (!match->Mutex().try_lock()) return false;
                    match->Mutex().unlock();
                    return true;
                  }).get());
      logged.push_back("saved");
    };
    view->SetMatch(std::move(access));
  }

  SignupOne_kk* Add(int number, const std::string& name) {
    const MatchLock held(*match);
    SignupOne_kk* entry = group->SignupList(held).AddEntry(held, number);
    entry->Set_Name(held, name);
    return entry;
  }
  SignupOne_kk* Entry(int number) { return group->SignupList().FindEntry(number); }
  const SheetGridContent& Last() { return view->shown.back(); }
  std::vector<std::string> Column(int c) {
    std::vector<std::string> texts;
    for (const auto& row : Last().grid.Rows()) texts.push_back(row.Cells()[c].Get_Text());
    return texts;
  }
  void Open() { ASSERT_TRUE(view->OpenSection(7)); }
  // Opens the row menu of the entry and chooses the id.
  void RowCommand(int number, int id) {
    view->popup_answers.push_back(id);
    view->OnEntryClick(number);
  }

  std::unique_ptr<FieldList_kk> match;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* group = nullptr;
  std::unique_ptr<ScriptedTeamList> view;
  std::vector<int> recalcs;
  std::vector<std::string> versioned;
  // The director's-log entries in English and Chinese, and "saved" where the list saved.
  std::vector<std::string> logged;
};

TEST_F(TeamListTest, HeaderTitleAndEmptySection) {
  Open();
  const auto& cells = Last().grid.TemplateRow().Cells();
  const std::vector<float> weights{5, 30, 48, 7, 7, 5, 5, 7, 5, 6};
  ASSERT_EQ(cells.size(), weights.size());
  for (size_t i = 0; i < weights.size(); ++i) EXPECT_FLOAT_EQ(cells[i].Get_WidthWeight(), weights[i]);
  // The entry-number column is headed by the entry word, not the board word ("牌号").
  EXPECT_EQ(cells[0].Get_Text(), "参赛号");
  EXPECT_EQ(cells[5].Get_Text(), "带分");
  EXPECT_EQ(cells[5].Get_SecondText(), "");
  EXPECT_EQ(Last().title, u"Open A 参赛表");
  EXPECT_TRUE(Last().grid.Rows().empty());
  EXPECT_EQ(recalcs, std::vector<int>{7});

  view->language = 1;
  view->FillList();
  EXPECT_EQ(Last().grid.TemplateRow().Cells()[5].Get_Text(), "Carry");
  EXPECT_EQ(Last().grid.TemplateRow().Cells()[5].Get_SecondText(), "over");
  EXPECT_EQ(Last().title, u"Open A Signup sheet(cn:参赛表)");
}

TEST_F(TeamListTest, CellsOfAnEntry) {
  SignupOne_kk* a = Add(1, "Lions");
  SignupOne_kk* b = Add(2, "Tigers");
  {
    const MatchLock held(*match);
    a->Set_Members(held, {"Ann", "Bob", "张三(领队)"});
    a->Set_Leader(held, "Lee");
    a->Set_PhoneDigits(held, "13812345678");
    a->Set_CarryOver(held, 1250);
    a->Set_Penalty(held, 300);
    a->Set_EliminatedRound(held, 3);
    a->Set_Total(held, 2000);
    a->Set_PresetRank(held, 3);
    b->Set_PhoneDigits(held, "123");
    b->Set_Rank(held, -2);
  }
  Open();
  {
    const MatchLock held(*match);
    a->Set_Rank(held, 3);  // ranks come from the recompute, which is scripted here
  }
  view->FillList();
  ASSERT_EQ(Last().grid.Rows().size(), 2u);
  const auto& row = Last().grid.Rows()[0].Cells();
  EXPECT_EQ(row[0].Get_Text(), "1");
  EXPECT_EQ(row[2].Get_Text(), "Ann、Bob、张三+");  // members listed as each language lists
  EXPECT_EQ(row[3].Get_SecondText(), "5678");
  EXPECT_EQ(Last().grid.Rows()[1].Cells()[3].Get_SecondText(), "123");
  EXPECT_EQ(row[5].Get_Text(), "12.5");
  EXPECT_EQ(row[6].Get_Text(), "-3");
  EXPECT_EQ(row[7].Get_Text(), "29.5");
  EXPECT_EQ(row[8].Get_Text(), "汰3");
  EXPECT_EQ(row[9].Get_Text(), "(3)");
  EXPECT_EQ(Column(5)[1], "");  // zero shows empty
  EXPECT_EQ(Column(6)[1], "");
  EXPECT_EQ(Column(9)[1], "-2");
  for (size_t c = 0; c < row.size(); ++c) {
    const bool clickable = c == 1 || c == 2;
    EXPECT_EQ(row[c].Click().Get_ID(), clickable ? TeamList_ClickEntry : 0) << c;
    EXPECT_EQ(row[c].Click().Get_Second(), clickable ? 1 : 0) << c;
  }
  view->language = 1;
  view->FillList();
  EXPECT_EQ(Last().grid.Rows()[0].Cells()[8].Get_Text(), "Out 3");
  EXPECT_EQ(Last().grid.Rows()[0].Cells()[2].Get_Text(), "Ann, Bob, 张三+");
}

// A carry-over near the top of what one score holds, plus the match scores, is shown whole:
// 21,474,836.00 + 10 - 3 = 21,474,843; -21,474,836.00 - 10 = -21,474,846.
TEST_F(TeamListTest, AStandingTotalPastOneScoreIsShownWhole) {
  SignupOne_kk* a = Add(1, "Lions");
  SignupOne_kk* b = Add(2, "Bears");
  {
    const MatchLock held(*match);
    a->Set_CarryOver(held, 2147483600);
    a->Set_Penalty(held, 300);
    b->Set_CarryOver(held, -2147483600);
    a->Set_Total(held, 1000);
    b->Set_Total(held, -1000);
  }
  Open();
  EXPECT_EQ(Column(5), (std::vector<std::string>{"21474836", "-21474836"}));
  EXPECT_EQ(Column(6), (std::vector<std::string>{"-3", ""}));
  EXPECT_EQ(Column(7), (std::vector<std::string>{"21474843", "-21474846"}));
  EXPECT_EQ(a->StandingTotal(), 2147484300LL);
  std::string second;
  EXPECT_EQ(a->Total_Text(For::Peer, ScoringMethod_TeamIMP, second, 0), "21474843");
  EXPECT_EQ(b->Total_Text(For::Peer, ScoringMethod_TeamIMP, second, 0), "-21474846");
}

TEST_F(TeamListTest, KnockoutScoreAndEastWestNumbers) {
  Build(MatchType_TeamKnockout);
  {
    SignupOne_kk* lions = Add(1, "Lions");
    const MatchLock held(*match);
    lions->Set_Total(held, 500);
  }
  Open();
  EXPECT_EQ(Column(7), std::vector<std::string>{"-"});

  // A Mitchell's pairs by side, named in the page's language.
  Build(MatchType_Mitchell);
  Add(3, "N");
  Add(-3, "E");
  for (const auto& [language, ns, ew] : {std::tuple{Lang_Chinese, "南北3", "东西3"}, std::tuple{Lang_English, "NS3", "EW3"}}) {
    view->language = language;
    Open();
    const auto numbers = Column(0);
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), ns), numbers.end()) << language;
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), ew), numbers.end()) << language;
  }
}

TEST(AvoidGroups, MarkersAndGroups) {
  for (const std::string text : {"11,13;17,18,19", "11，13；17，18，19"}) {
    EXPECT_EQ(AvoidGroups_OfEntry(text, 17, Lang_English), "2");
    EXPECT_EQ(AvoidGroups_OfEntry(text, 11, Lang_English), "1");
    EXPECT_EQ(AvoidGroups_OfEntry(text, 20, Lang_English), "");
    EXPECT_EQ(AvoidGroups_Group(text, 2), "17,18,19");
  }
  // An entry in two groups carries both marks, as each language writes a list.
  EXPECT_EQ(AvoidGroups_OfEntry("11~13;12", 12, Lang_English), "1, 2");
  EXPECT_EQ(AvoidGroups_OfEntry("11~13;12", 12, Lang_Chinese), "1、2");
  EXPECT_EQ(AvoidGroups_OfEntry("1~2000000000", 5, Lang_English), "");
  EXPECT_EQ(AvoidGroups_Group("", 1), "None");
}

TEST_F(TeamListTest, AvoidanceMarkerSubmenuAndFilter) {
  for (int n : {11, 13, 17, 18, 19, 20}) Add(n, "T" + std::to_string(n));
  {
    const MatchLock held(*group);
    group->Set_AvoidanceText(held, "11,13;17,18,19");
  }
  Open();
  EXPECT_EQ(Last().grid.Rows()[2].Cells()[1].Get_CornerNote(), "2");
  EXPECT_EQ(Last().grid.Rows()[5].Cells()[1].Get_CornerNote(), "");

  PopupMenu_Model menu;
  view->GridMenu(&menu, 0);
  // The submenu's title row, then its rows one level deeper.
  std::vector<PopupMenu_Row> sub;
  for (const PopupMenu_Row& row : menu.Rows()) {
    if (row.submenu) {
      EXPECT_EQ(row.label, "显示回避");
    }
    if (row.level == 1) sub.push_back(row);
  }
  ASSERT_EQ(sub.size(), 3u);
  EXPECT_EQ(sub[0].id, 2103);
  EXPECT_EQ(sub[0].label, "显示全部");
  EXPECT_EQ(sub[1].id, 2104);
  EXPECT_EQ(sub[1].label, "11,13");
  EXPECT_EQ(sub[2].id, 2105);
  EXPECT_EQ(sub[2].label, "17,18,19");

  view->GridMenu(nullptr, 2105);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"17", "18", "19"}));
  view->GridMenu(nullptr, 2103);
  EXPECT_EQ(view->State().filter, "");
  EXPECT_EQ(Column(0).size(), 6u);

  // Typed, a range beyond the reader's bound and a group that does not read are refused and
  // the groups kept; full-width forms and the ideographic comma are stored plain.
  for (const char* typed : {"1~2000000000", "11,13;17,x"}) {
    view->messages.clear();
    view->answers.push_back(std::string(typed));
    view->GridMenu(nullptr, TeamListMenu_Avoidance);
    EXPECT_EQ(group->Get_AvoidanceText(), "11,13;17,18,19") << typed;
    EXPECT_EQ(view->messages,
              std::vector<std::string>{std::string("[瑞赛]对阵回避: \"") + typed + "\" 不是数字列表 (如 1~5,7), 原值未改."});
  }
  view->answers.push_back(std::string("１１、１３；１７～１９"));
  view->GridMenu(nullptr, TeamListMenu_Avoidance);
  EXPECT_EQ(group->Get_AvoidanceText(), "11,13;17~19");
  // Stored by an older program, the bounded reader makes a huge range match nothing.
  {
    const MatchLock held(*group);
    group->Set_AvoidanceText(held, "1~2000000000");
  }
  view->GridMenu(nullptr, 2104);
  EXPECT_TRUE(Last().grid.Rows().empty());

  {
    const MatchLock held(*group);
    group->Set_AvoidanceText(held, "");
  }
  PopupMenu_Model plain;
  view->GridMenu(&plain, 0);
  for (const PopupMenu_Row& row : plain.Rows()) EXPECT_FALSE(row.submenu);
}

TEST_F(TeamListTest, MenusGreyAndCheck) {
  struct Case {
    int type;
    bool penalty, carry, batch;
  };
  for (const Case& c : {Case{MatchType_TeamKnockout, false, false, false}, Case{MatchType_TeamSwiss, false, true, true},
                        Case{MatchType_Mitchell, true, true, true}}) {
    const PopupMenu_Model menu = TeamList_RowMenu(c.type, "1.Lions", 1);
    EXPECT_EQ(menu.Find(TeamListMenu_Penalty)->enabled, c.penalty) << c.type;
    EXPECT_EQ(menu.Find(TeamListMenu_CarryOver)->enabled, c.carry) << c.type;
    EXPECT_EQ(menu.Find(TeamListMenu_BatchCarry)->enabled, c.batch) << c.type;
    EXPECT_TRUE(menu.Find(TeamListMenu_Eliminate)->enabled);
  }
  EXPECT_EQ(TeamList_RowMenu(51, "1.Lions", 1).Rows()[0].label, "Team info...[1.Lions]");

  Open();
  PopupMenu_Model off;
  view->GridMenu(&off, 0);
  EXPECT_FALSE(off.Find(31)->checked);
  EXPECT_FALSE(off.Find(TeamListMenu_SortByRank)->checked);
  view->GridMenu(nullptr, 31);
  view->GridMenu(nullptr, TeamListMenu_SortByRank);
  PopupMenu_Model on;
  view->GridMenu(&on, 0);
  EXPECT_TRUE(on.Find(31)->checked);
  EXPECT_TRUE(on.Find(TeamListMenu_SortByRank)->checked);
}

TEST_F(TeamListTest, HideNegativeKeepsSelectionRows) {
  SignupOne_kk* a = Add(1, "A");
  {
    const MatchLock held(*match);
    a->Set_PresetRank(held, -1);
  }
  Add(2, "B");
  Open();
  {
    const MatchLock held(*match);
    Entry(1)->Set_Rank(held, -1);
  }
  view->GridMenu(nullptr, 31);
  EXPECT_EQ(Column(0), std::vector<std::string>{"2"});
  size_t rows = 0;
  view->selected = [&rows](CDlgSignupList_Selected& d) {
    rows = d.rows.size();
    return false;
  };
  RowCommand(2, TeamListMenu_BatchRank);
  EXPECT_EQ(rows, 2u);
}

TEST_F(TeamListTest, PenaltyAndCarryOver) {
  Add(1, "Lions");
  Open();
  for (const std::string typed : {"-3", "3"}) {
    recalcs.clear();
    view->answers.push_back(typed);
    RowCommand(1, TeamListMenu_Penalty);
    EXPECT_EQ(Entry(1)->Get_Penalty(), 300);
    EXPECT_EQ(Column(6)[0], "-3");
    EXPECT_EQ(recalcs, std::vector<int>{7});
  }
  EXPECT_EQ(view->asked.back().initial, "-3.00");
  EXPECT_EQ(view->asked.back().caption, "罚分");

  view->answers.push_back("7.5");
  RowCommand(1, TeamListMenu_CarryOver);
  EXPECT_EQ(Entry(1)->Get_CarryOver(), 750);
  view->answers.push_back(std::nullopt);
  const size_t fills = view->shown.size();
  RowCommand(1, TeamListMenu_CarryOver);
  EXPECT_EQ(view->asked.back().initial, "7.5");
  EXPECT_EQ(Entry(1)->Get_CarryOver(), 750);
  EXPECT_EQ(view->shown.size(), fills);  // cancel: no refill
}

// Every carry-over or penalty of an entry the director changes in the list (typed, in batch,
// imported or added on import) is logged with the entry and what it held before and after, in
// both languages, and saved at once; a command that changes no score logs and saves nothing.
TEST_F(TeamListTest, EveryScoreChangeOfAnEntryIsLoggedAndSaved) {
  Add(1, "Lions");
  Add(2, "狮子队");
  Add(3, "Bears");
  Open();
  view->selected = [](CDlgSignupList_Selected& d) {
    d.result = {1, 2};
    return true;
  };
  ScriptedPrompt prompt;
  std::string import_text;
  std::string increment;
  view->import = [&](CDlgSignupList_Import& d) {
    d.OnInit();
    d.Control(CDlgSignupList_Import::kIdText).text = import_text;
    d.Control(CDlgSignupList_Import::kIdSide).typed.Set(increment);
    prompt.Answer(true);
    return d.OnOk() == 0;
  };
  struct Step {
    int entry;
    int command;
    std::optional<std::string> typed;
    std::string import_text;
    std::vector<std::string> logged;
  };
  const Step steps[] = {
      {1, TeamListMenu_CarryOver, "７.５", "",
       {"Carry-over (1.Lions) changed: 0 to 7.5 | 修改带分(1.Lions): 0 改为 7.5", "saved"}},
      {1, TeamListMenu_CarryOver, "7.50", "", {}},  // the same value: no change
      {1, TeamListMenu_CarryOver, std::nullopt, "", {}},  // cancelled
      {2, TeamListMenu_Penalty, "3", "",
       {"Penalty (2.狮子队) changed: 0 to -3 | 修改罚分(2.狮子队): 0 改为 -3", "saved"}},
      {1, TeamListMenu_BatchCarry, "-2", "",
       {"Carry-over (1.Lions) changed: 7.5 to 5.5 | 修改带分(1.Lions): 7.5 改为 5.5",
        "Carry-over (2.狮子队) changed: 0 to -2 | 修改带分(2.狮子队): 0 改为 -2", "saved"}},
      {1, TeamListMenu_TeamInfo, std::nullopt, "", {}},  // no score in it
      // A replacing import that changes one carry-over and one penalty, the rest as they were.
      {0, TeamListMenu_Import, std::nullopt, "1,Lions;;5.5\r\n2,狮子队;;-2;1\r\n3,Bears;;4\r\n",
       {"Penalty (2.狮子队) changed: -3 to -1 | 修改罚分(2.狮子队): -3 改为 -1",
        "Carry-over (3.Bears) changed: 0 to 4 | 修改带分(3.Bears): 0 改为 4", "saved"}},
      // An append import adds the increment to the carry-over of what it names.
      {0, TeamListMenu_AppendImport, std::nullopt, "3,Bears;;1\r\n",
       {"Carry-over (3.Bears) changed: 4 to 10 | 修改带分(3.Bears): 4 改为 10", "saved"}},
  };
  view->agree = true;  // the team-info dialog confirmed as filled
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    logged.clear();
    if (step.entry != 0) {
      if (step.command != TeamListMenu_TeamInfo) view->answers.push_back(step.typed);
      RowCommand(step.entry, step.command);
    } else {
      import_text = step.import_text;
      increment = step.command == TeamListMenu_AppendImport ? "5" : "";
      view->GridMenu(nullptr, step.command);
    }
    EXPECT_EQ(logged, step.logged);
  }
  EXPECT_EQ(Entry(1)->Get_CarryOver(), 550);
  EXPECT_EQ(Entry(2)->Get_Penalty(), 100);
  EXPECT_EQ(Entry(3)->Get_CarryOver(), 1000);
}

// What a director types in the row menu's number boxes, in both languages: a number reads as
// typed (full-width digits, "．" and "。", "－"); anything else is refused with a message naming
// the field and the entry keeps its value, the list is not refilled and nothing is recomputed.
TEST_F(TeamListTest, RowMenuNumbersReadAsTypedOrAreRefused) {
  Add(1, "Lions");
  Add(2, "Bears");
  Open();
  view->selected = [](CDlgSignupList_Selected& d) {
    d.result = {1, 2};
    return true;
  };
  const struct {
    int command;
    const char* typed;
    std::optional<int> value;  // nullopt: refused
  } cases[] = {
      {TeamListMenu_CarryOver, "abc", std::nullopt},
      {TeamListMenu_CarryOver, "１２．５", 1250},
      {TeamListMenu_CarryOver, "7。5", 750},
      {TeamListMenu_CarryOver, "－５", -500},
      {TeamListMenu_CarryOver, " 7 ", 700},
      {TeamListMenu_CarryOver, "12abc", std::nullopt},
      {TeamListMenu_CarryOver, "", 0},  // the list shows 0 as an empty cell
      {TeamListMenu_CarryOver, "99999999999", std::nullopt},  // used to be stored capped as 21,474,836.47
      {TeamListMenu_CarryOver, "21474836.47", std::nullopt},
      {TeamListMenu_BatchCarry, "99999999999", std::nullopt},
      {TeamListMenu_Penalty, "abc", std::nullopt},
      {TeamListMenu_Penalty, "－３", 300},
      {TeamListMenu_Penalty, "１．５", 150},
      {TeamListMenu_BatchCarry, "abc", std::nullopt},
      {TeamListMenu_BatchCarry, "", std::nullopt},
      {TeamListMenu_BatchCarry, "２．５", 250},
      // More decimals than a score holds are refused, never rounded: "0.001" used to erase the
      // stored 7 to 0, "12.345" to be stored as 12.35.
      {TeamListMenu_CarryOver, "0.001", std::nullopt},
      {TeamListMenu_CarryOver, "12.345", std::nullopt},
      {TeamListMenu_Penalty, "0.001", std::nullopt},
      {TeamListMenu_Penalty, "１２．３４５", std::nullopt},
      {TeamListMenu_BatchCarry, "12.345", std::nullopt},
      {TeamListMenu_CarryOver, "12.340", 1234},
      {TeamListMenu_PresetRank, "abc", std::nullopt},
      {TeamListMenu_PresetRank, "３", 3},
      {TeamListMenu_PresetRank, "2.5", std::nullopt},
      {TeamListMenu_BatchRank, "x", std::nullopt},
      {TeamListMenu_BatchRank, " ４ ", 4},
  };
  const auto stored = [this](int command, int number) {
    const SignupOne_kk* entry = Entry(number);
    switch (command) {
      case TeamListMenu_CarryOver:
      case TeamListMenu_BatchCarry: return entry->Get_CarryOver();
      case TeamListMenu_Penalty: return entry->Get_Penalty();
      default: return entry->Get_PresetRank();
    }
  };
  for (int language : {0, 1}) {
    view->language = language;
    for (const auto& c : cases) {
      // Every entry starts from 7 (hundredths for the amounts), so a refusal that wrote 0 shows.
      for (int number : {1, 2}) {
        const MatchLock held(*match);
        Entry(number)->Set_CarryOver(held, 700);
        Entry(number)->Set_Penalty(held, 700);
        Entry(number)->Set_PresetRank(held, 7);
      }
      view->messages.clear();
      recalcs.clear();
      const size_t fills = view->shown.size();
      view->answers.push_back(std::string(c.typed));
      RowCommand(1, c.command);
      const std::string caption = view->asked.back().caption;
      const int batch = c.command == TeamListMenu_BatchCarry || c.command == TeamListMenu_BatchRank;
      const int start = c.command == TeamListMenu_PresetRank || c.command == TeamListMenu_BatchRank ? 7 : 700;
      if (!c.value) {
        ASSERT_EQ(view->messages.size(), 1u) << c.typed;
        const bool whole = c.command == TeamListMenu_PresetRank || c.command == TeamListMenu_BatchRank;
        // An amount to add in batch replaces nothing stored: its refusal claims no old value kept.
        const bool adds = c.command == TeamListMenu_BatchCarry;
        EXPECT_EQ(view->messages[0], Typed_Refusal(whole ? TypedKind::Number : TypedKind::Decimal, caption, c.typed, language,
                                                   "", adds ? TypedKeeps::Nothing : TypedKeeps::OldValue))
            << c.typed;
        const std::string kind = whole ? (language == 0 ? "不是 -2147483647 到 2147483647 之间的整数"
                                                        : "is not a whole number from -2147483647 to 2147483647")
                                       : (language == 0 ? "不是 -21474836.46 到 21474836.46 之间最多两位小数的数字" : "is not a number from -21474836.46 to 21474836.46 with at most two decimals");
        const std::string end = adds ? "." : language == 0 ? ", 原值未改." : "; the old value is kept.";
        EXPECT_EQ(view->messages[0], caption + ": \"" + c.typed + "\" " + kind + end);
        for (int number : {1, 2}) EXPECT_EQ(stored(c.command, number), start) << c.typed;
        EXPECT_TRUE(recalcs.empty()) << c.typed;
        EXPECT_EQ(view->shown.size(), fills) << c.typed;
        continue;
      }
      EXPECT_TRUE(view->messages.empty()) << c.typed << " " << (view->messages.empty() ? "" : view->messages[0]);
      const int expected = c.command == TeamListMenu_BatchCarry ? 700 + *c.value : *c.value;
      EXPECT_EQ(stored(c.command, 1), expected) << c.typed;
      // A command on row 1 alone leaves entry 2 as it was.
      EXPECT_EQ(stored(c.command, 2), batch ? expected : start) << c.typed;
      EXPECT_EQ(recalcs, std::vector<int>{7}) << c.typed;
    }
  }
  EXPECT_EQ(view->asked.front().caption, "带分");
  EXPECT_EQ(view->asked.back().caption, "Ranking_scheduled[cn:预设名次]");
}

TEST_F(TeamListTest, BatchCarryAndBatchRank) {
  Add(1, "A");
  Add(2, "B");
  Add(3, "C");
  Open();
  view->selected = [](CDlgSignupList_Selected& d) {
    d.result = {1, 3};
    return true;
  };
  for (int run = 0; run < 2; ++run) {
    view->answers.push_back("12.5");
    RowCommand(1, TeamListMenu_BatchCarry);
  }
  // The entries chosen, listed as Chinese lists, and what the question takes.
  EXPECT_EQ(view->asked.back().note, "1、3\n须为 -21474836.46 到 21474836.46 之间最多两位小数的数字");
  EXPECT_EQ(view->asked.back().initial, "12.5");
  EXPECT_EQ(Entry(1)->Get_CarryOver(), 2500);
  EXPECT_EQ(Entry(2)->Get_CarryOver(), 0);
  EXPECT_EQ(Entry(3)->Get_CarryOver(), 2500);

  recalcs.clear();
  const size_t fills = view->shown.size();
  for (const int language : {Lang_English, Lang_Chinese}) {
    view->language = language;
    view->answers.push_back("0");
    RowCommand(1, TeamListMenu_BatchCarry);
  }
  EXPECT_EQ(view->messages,
            (std::vector<std::string>{"Add carry over in batch: \"0\" cannot be taken: it must be a carry-over "
                                      "other than 0.",
                                      "批量增加带分...: \"0\" 不可用, 须为非0的带分."}));
  EXPECT_EQ(Entry(1)->Get_CarryOver(), 2500);
  EXPECT_TRUE(recalcs.empty());
  EXPECT_EQ(view->shown.size(), fills);

  view->answers.push_back("4");
  RowCommand(2, TeamListMenu_BatchRank);
  EXPECT_EQ(Entry(1)->Get_PresetRank(), 4);
  EXPECT_EQ(Entry(2)->Get_PresetRank(), 0);
  EXPECT_EQ(Entry(3)->Get_PresetRank(), 4);
}

// Adding by batch to a carry-over that cannot hold the sum is refused before anything is
// written: it used to wrap 21,474,836.47 + 1 to -21,474,835.49 and drop the entry to last.
TEST_F(TeamListTest, BatchCarryRefusesASumOutOfRange) {
  SignupOne_kk* lions = Add(1, "Lions");
  SignupOne_kk* bears = Add(2, "Bears");
  {
    const MatchLock held(*match);
    lions->Set_CarryOver(held, 2147483647);
    bears->Set_CarryOver(held, 500);
  }
  Open();
  view->selected = [](CDlgSignupList_Selected& d) {
    d.result = {2, 1};
    return true;
  };
  recalcs.clear();
  const size_t fills = view->shown.size();
  for (const int language : {Lang_English, Lang_Chinese}) {
    view->language = language;
    view->answers.push_back("1");
    RowCommand(2, TeamListMenu_BatchCarry);
  }
  EXPECT_EQ(view->messages, (std::vector<std::string>{
                                "1.Lions: the carry-over would go out of range; nothing was changed.",
                                "1.Lions: 带分超出范围, 未改."}));
  EXPECT_EQ(Entry(1)->Get_CarryOver(), 2147483647);
  EXPECT_EQ(Entry(2)->Get_CarryOver(), 500);
  EXPECT_TRUE(recalcs.empty());
  EXPECT_EQ(view->shown.size(), fills);
}

TEST_F(TeamListTest, TeamInfoAndElimination) {
  SignupOne_kk* lions = Add(1, "Lions");
  {
    const MatchLock held(*match);
    lions->Set_Members(held, {"Ann", "Bob"});
  }
  FileNewSession(MatchLock(*match), *group, RSnum_kk(4, 1));
  Open();
  recalcs.clear();
  view->info = [](CDlgSignupInfo_Input& d) {
    EXPECT_EQ(d.members, "Ann,Bob");
    d.name = "Bears";
    d.members = "Cy,Di\r\nEd";
    return true;
  };
  RowCommand(1, TeamListMenu_TeamInfo);
  EXPECT_EQ(Entry(1)->Get_Name(), "Bears");
  EXPECT_EQ(Entry(1)->Members(), (std::vector<std::string>{"Cy", "Di", "Ed"}));
  EXPECT_TRUE(recalcs.empty());

  int last_round = 0;
  view->eliminate = [&last_round](CDlgSignupEliminate& d) {
    last_round = d.last_round;
    d.eliminate_round = 2;
    return true;
  };
  RowCommand(1, TeamListMenu_Eliminate);
  EXPECT_EQ(last_round, 4);
  EXPECT_EQ(Entry(1)->Get_EliminatedRound(), 2);
  EXPECT_EQ(recalcs, std::vector<int>{7});
}

TEST_F(TeamListTest, VanishedEntryAndSection) {
  Add(1, "Lions");
  Open();
  view->OnEntryClick(5);
  EXPECT_TRUE(view->popups.empty());

  // The entry goes while its question is open: nothing is written, nothing breaks.
  view->popup_answers.push_back(TeamListMenu_CarryOver);
  view->answers.push_back("9");
  view->OnEntryClick(1);
  EXPECT_EQ(Entry(1)->Get_CarryOver(), 900);
  view->info = [this](CDlgSignupInfo_Input& d) {
    const MatchLock held(*match);
    group->SignupList(held).Clear(held);
    d.name = "X";
    return true;
  };
  RowCommand(1, TeamListMenu_TeamInfo);
  EXPECT_EQ(group->SignupList().Entries().size(), 0u);

  {
    const MatchLock held(*field);
    (void)field->RemoveGroup(held, field->FindGroup_byName("A"));
  }
  view->FillList();
  EXPECT_TRUE(Last().grid.Rows().empty());
  EXPECT_EQ(Last().grid.TemplateRow().Cells().size(), 10u);
}

TEST_F(TeamListTest, DrawByLot) {
  for (int n = 1; n <= 6; ++n) Add(n, "T" + std::to_string(n));
  Open();
  recalcs.clear();
  Random_Seed(7);
  view->selected = [](CDlgSignupList_Selected& d) {
    EXPECT_EQ(d.rows.size(), 6u);
    d.result = {2, 5};
    return true;
  };
  view->GridMenu(nullptr, TeamListMenu_Draw);
  EXPECT_EQ(Entry(2)->Get_Name(), "T2");
  EXPECT_EQ(Entry(5)->Get_Name(), "T5");
  EXPECT_EQ(group->SignupList().Entries().size(), 6u);
  EXPECT_TRUE(recalcs.empty());

  view->selected = [](CDlgSignupList_Selected& d) {
    d.result = {1, 2, 3, 4, 5, 6};
    return true;
  };
  std::vector<std::string> before;
  for (const auto& e : group->SignupList().Entries()) before.push_back(e.second->Get_Name());
  view->GridMenu(nullptr, TeamListMenu_Draw);
  std::vector<std::string> after;
  for (const auto& e : group->SignupList().Entries()) after.push_back(e.second->Get_Name());
  EXPECT_EQ(before, after);

  // Two taking part keep or swap their numbers.
  view->selected = [](CDlgSignupList_Selected& d) {
    d.result = {1, 2, 3, 4};
    return true;
  };
  const std::string five = Entry(5)->Get_Name(), six = Entry(6)->Get_Name();
  view->GridMenu(nullptr, TeamListMenu_Draw);
  const bool kept = Entry(5)->Get_Name() == five && Entry(6)->Get_Name() == six;
  const bool swapped = Entry(5)->Get_Name() == six && Entry(6)->Get_Name() == five;
  EXPECT_TRUE(kept || swapped);

  FileNewSession(MatchLock(*match), *group, RSnum_kk(1, 1));
  view->GridMenu(nullptr, TeamListMenu_Draw);
  EXPECT_EQ(view->messages.back(), "轮已经开始,不能抽签.");
  view->language = 1;
  view->GridMenu(nullptr, TeamListMenu_Draw);
  EXPECT_EQ(view->messages.back(), "The round has begun. No draw can be made(cn:轮已经开始,不能抽签).");
}

// The import dialog as the director uses it to read a file: Load, then OK, agreeing to it.
bool LoadFileAndConfirm(CDlgSignupList_Import& d) {
  d.OnInit();
  d.OnCommand(CDlgSignupList_Import::kIdLoad);
  return d.OnOk() == 0;
}

// Entry lists as Linux editors (UTF-8), older programs (GBK) and Windows editors (UTF-16 in
// either byte order, with its mark) write them, loaded with the import dialog's Load button
// under an English and a Chinese locale, full-width separators of a Chinese input method
// included. Each reads as written in either language. Lines the format reads are imported;
// what it leaves out is listed in the notice.
TEST_F(TeamListTest, ImportLoadsUtf8AndGbkFilesUnderEitherLocale) {
  const std::string dir = TestFolder("team_list_load");
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream out(dir + name, std::ios::binary);
    out << bytes;
    return dir + name;
  };
  const std::string utf8 = write("utf8.txt",
                                 "参赛表\n"
                                 "1，张三队，李四，王五，1234；赵六，钱七；１２。５；３\n"
                                 "2,Café,Lee,Wang,5678,extra;Ann;1;2;more\n");
  const std::string fixtures = std::string(BRIDGE_TEST_FIXTURES) + "entry_lists/";
  const std::string gbk = fixtures + "gbk.txt";
  // One entry each, whatever the language the program speaks.
  const std::map<std::string, std::pair<int, std::string>> one_entry = {
      {gbk, {3, "李四队"}},
      {fixtures + "utf16be_bom.txt", {4, "张三队"}},
      {fixtures + "utf16le_bom.txt", {5, "Ñandú"}},
  };
  const char* const saved = std::getenv("LC_ALL");
  const std::string saved_text = saved ? saved : "";
  for (const char* locale : {"en_US.UTF-8", "zh_CN.UTF-8"}) {
    setenv("LC_ALL", locale, 1);
    for (int language : {0, 1}) {
      // The program sets the legacy code page from its language at start-up.
      LegacyCodePage_SetChinese(language == 0 ? 1 : 0);
      view->language = language;
      ScriptedPrompt prompt;
      ScriptedFileChooser files;
      Open();
      for (const std::string& path :
           {utf8, gbk, fixtures + "utf16be_bom.txt", fixtures + "utf16le_bom.txt"}) {
        files.AnswerPath(path);
        prompt.Answer(true);  // "Do you want to do this?"
        view->import = LoadFileAndConfirm;
        view->messages.clear();
        view->question_answers = {true};  // entries not in the file are removed
        view->GridMenu(nullptr, TeamListMenu_Import);
        if (one_entry.count(path)) {
          const auto& [number, name] = one_entry.at(path);
          ASSERT_EQ(group->SignupList().Entries().size(), 1u) << locale << path;
          ASSERT_NE(Entry(number), nullptr) << locale << language << path;
          EXPECT_EQ(Entry(number)->Get_Name(), name) << locale << language;
          EXPECT_TRUE(view->messages.empty());
          continue;
        }
        ASSERT_EQ(group->SignupList().Entries().size(), 2u) << locale;
        const SignupOne_kk* one = Entry(1);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->Get_Name(), "张三队") << locale;
        EXPECT_EQ(one->Get_Leader(), "李四");
        EXPECT_EQ(one->Get_Coach(), "王五");
        EXPECT_EQ(one->Get_PhoneDigits(), "1234");
        EXPECT_EQ(one->Members(), (std::vector<std::string>{"赵六", "钱七"}));
        EXPECT_EQ(one->Get_CarryOver(), 1250);
        EXPECT_EQ(one->Get_Penalty(), 300);
        const SignupOne_kk* two = Entry(2);
        ASSERT_NE(two, nullptr);
        EXPECT_EQ(two->Get_Name(), "Café");
        EXPECT_EQ(two->Get_PhoneDigits(), "5678");
        EXPECT_EQ(two->Get_Penalty(), 200);
        EXPECT_EQ(view->messages, std::vector<std::string>{
                               language == 0
                                   ? "导入不能照原样读入的行:\r\n第3行(已导入, 第四部分以后的内容被忽略: more): 2,Café,Lee,Wang,5678,extra;Ann;1;2;more\r\n"
                                     "第3行(已导入, 第五个以后的字段被忽略: extra): 2,Café,Lee,Wang,5678,extra;Ann;1;2;more"
                                   : "Lines of the file the import cannot take as written:\r\n"
                                     "Line 3 (Imported; the parts after the fourth were ignored: more): "
                                     "2,Café,Lee,Wang,5678,extra;Ann;1;2;more\r\n"
                                     "Line 3 (Imported; the fields after the fifth were ignored: extra): "
                                     "2,Café,Lee,Wang,5678,extra;Ann;1;2;more"});
      }
    }
  }
  LegacyCodePage_SetChinese(-1);
  if (saved) setenv("LC_ALL", saved_text.c_str(), 1);
  else unsetenv("LC_ALL");
}

// A Windows-1252 list reads in both programs: no other reading of its bytes is likely (the
// Chinese program once refused Western text outright).
TEST_F(TeamListTest, ImportReadsAWesternListInBothPrograms) {
  const std::string path = std::string(BRIDGE_TEST_FIXTURES) + "entry_lists/cp1252.txt";
  Add(1, "Lions");
  for (int language : {1, 0}) {
    LegacyCodePage_SetChinese(language == 0 ? 1 : 0);
    view->language = language;
    ScriptedPrompt prompt;
    ScriptedFileChooser files;
    Open();
    files.AnswerPath(path);
    prompt.Answer(true);
    view->import = LoadFileAndConfirm;
    view->questions.clear();
    view->question_answers = {true};  // Lions, not in the file, is removed
    view->GridMenu(nullptr, TeamListMenu_Import);
    EXPECT_EQ(view->questions.size(), 1u);
    ASSERT_NE(Entry(6), nullptr) << language;
    EXPECT_EQ(Entry(6)->Get_Name(), "Café €");
    EXPECT_EQ(Entry(1), nullptr);
    {
      const MatchLock held(*match);
      group->SignupList(held).Clear(held);
    }
    Add(1, "Lions");
  }
  LegacyCodePage_SetChinese(-1);
}

// Chinese entry lists written by other programs, generated here from UTF-8 with iconv, imported
// through the import dialog's Load in the English and the Chinese program: GBK whose names hold
// characters beyond GB2312 (玥 旻 琇 珺 瑄 昇 镕 赟 祎; they read as "1,Íõ«h;Àî•F" in the English
// program and were refused in the Chinese one), Big5 (it read as "1,朝□;□地"), Shift-JIS,
// EUC-KR, EUC-JP and the Russian code pages are read as written, or offered so in the choice
// beside the box where the program reads them otherwise (the director picks it); a file mixing
// GBK and Big5 lines, or whose every reading is improbable, loads never told for sure.
TEST_F(TeamListTest, ImportReadsGbkAndBig5ListsAsWrittenAndDoubtsMixedOnes) {
  const std::string dir = TestFolder("team_list_chinese");
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream out(dir + name, std::ios::binary);
    out << bytes;
    return dir + name;
  };
  struct File {
    std::string path;
    std::map<int, std::pair<std::string, std::vector<std::string>>> entries;  // empty: never told for sure
    std::string encoding = "";  // the file's own, picked where the program reads it otherwise
  };
  const File files[] = {
      {write("gbk.txt", Encoded("GBK", "1,王玥;李旻\r\n2,张琇;赵珺,钱瑄\r\n3,孙昇;周镕,吴赟,郑祎\r\n")),
       {{1, {"王玥", {"李旻"}}}, {2, {"张琇", {"赵珺", "钱瑄"}}}, {3, {"孙昇", {"周镕", "吴赟", "郑祎"}}}}, "GBK"},
      {write("gbk_only_beyond.txt", Encoded("GBK", "4,玥旻琇;珺瑄昇,镕赟祎")), {{4, {"玥旻琇", {"珺瑄昇", "镕赟祎"}}}}, "GBK"},
      {write("big5.txt", Encoded("BIG5", "1,陳明;王華")), {{1, {"陳明", {"王華"}}}}, "Big5"},
      {write("mixed.txt", Encoded("GBK", "1,王玥;李旻\r\n") + Encoded("BIG5", "2,陳明;王華\r\n")), {}},
      // Lists of other programs, which GBK reads as other characters: Shift-JIS ("1,嶳揷懢榊;楅栘壴巕"),
      // Korean names in EUC-KR (common Chinese characters in GBK), a one-line Big5 list of
      // common names ("4,綡玜花;毒瓣揩" in GBK).
      {write("shift_jis.txt", Encoded("SHIFT_JIS", "1,山田太郎;鈴木花子\r\n")), {{1, {"山田太郎", {"鈴木花子"}}}}, "Shift-JIS"},
      {write("euc_kr.txt", Encoded("EUC-KR", "1,김민준;이서연\r\n2,박지훈;최수빈\r\n")),
       {{1, {"김민준", {"이서연"}}}, {2, {"박지훈", {"최수빈"}}}}, "EUC-KR"},
      {write("big5_line.txt", Encoded("BIG5", "4,鄧冠豪;馮國翰")), {{4, {"鄧冠豪", {"馮國翰"}}}}, "Big5"},
      // Every reading improbable (in GBK only characters in neither GB2312 nor Big5).
      {write("improbable.txt", Encoded("GB18030", "1,丂丄;丅丆\r\n")), {}},
      // Japanese in EUC-JP, Russian in Windows-1251 and KOI8-R: GBK read them as Chinese characters.
      {write("euc_jp.txt", Encoded("EUC-JP", "1,山田太郎;鈴木花子\r\n2,やまだ;すずき\r\n")),
       {{1, {"山田太郎", {"鈴木花子"}}}, {2, {"やまだ", {"すずき"}}}}, "EUC-JP"},
      {write("cp1251.txt", Encoded("WINDOWS-1251", "1,Иванов;Петров\r\n2,Сидорова;Кузнецова\r\n")),
       {{1, {"Иванов", {"Петров"}}}, {2, {"Сидорова", {"Кузнецова"}}}}, "Windows-1251"},
      {write("koi8r.txt", Encoded("KOI8-R", "3,ИВАНОВ;Смирнов\r\n")), {{3, {"ИВАНОВ", {"Смирнов"}}}}, "KOI8-R"},
  };
  for (const int language : {Lang_English, Lang_Chinese}) {
    // The program sets the legacy code page from its language at start-up.
    LegacyCodePage_SetChinese(language == Lang_Chinese ? 1 : 0);
    view->language = language;
    for (const File& file : files) {
      // A file in no one encoding, or whose every reading is improbable, is never told for sure
      // (the line beside the box, tests/dialogs/model).
      if (file.entries.empty()) {
        std::string bytes;
        EXPECT_FALSE(TextFile_Read(file.path, bytes).sure) << file.path;
        continue;
      }
      {
        const MatchLock held(*match);
        group->SignupList(held).Clear(held);
      }
      Add(9, "Lions");
      ScriptedPrompt prompt;
      ScriptedFileChooser chooser;
      Open();
      chooser.AnswerPath(file.path);
      prompt.Answer(true);  // "Do you want to do this?"
      // Loaded, and where the box does not hold the file's own reading, picked in the choice.
      view->import = [&](CDlgSignupList_Import& d) {
        d.OnInit();
        d.OnCommand(CDlgSignupList_Import::kIdLoad);
        ComboModel& combo = d.Control(CDlgSignupList_Import::kIdEncoding).combo;
        for (int i = 0; i < combo.Count(); ++i)
          if (combo.items[static_cast<size_t>(i)].text.starts_with(file.encoding)) combo.selected = i;
        d.OnCommand(CDlgSignupList_Import::kIdEncoding);
        return d.OnOk() == 0;
      };
      view->questions.clear();
      view->question_answers = {true};  // Lions, not in the file, is removed
      view->GridMenu(nullptr, TeamListMenu_Import);
      ASSERT_EQ(group->SignupList().Entries().size(), file.entries.size()) << file.path << " " << language;
      for (const auto& [number, entry] : file.entries) {
        ASSERT_NE(Entry(number), nullptr) << file.path << " " << language;
        EXPECT_EQ(Entry(number)->Get_Name(), entry.first) << file.path << " " << language;
        EXPECT_EQ(Entry(number)->Members(), entry.second) << file.path << " " << language;
      }
    }
  }
  LegacyCodePage_SetChinese(-1);
}

// What the director exports and what a spreadsheet saves come back through the import as they
// were meant, in either program: the list the import dialog shows (the export), saved with its
// Save and read back with its Load, gives back every name, leader, coach, phone, member,
// carry-over and penalty ("Smith, Jones & Co" came back as the name "Smith" led by "Jones & Co");
// a sheet saved as CSV (a mark, quoting) keeps no quotes in its names, and one saved as
// tab-separated text keeps a pair's two names apart ("Sue" and "Tom" became "SueTom").
TEST_F(TeamListTest, WhatIsExportedOrSavedBySpreadsheetsReadsBackThroughTheImport) {
  const std::string dir = TestFolder("team_list_round_trip");
  struct Want {
    int number;
    std::string name, leader, coach, phone;
    std::vector<std::string> members;
    int carry, penalty;
  };
  const std::vector<Want> exported = {
      {1, "Smith, Jones & Co", "Lee; Wong", "Cox: senior", "124", {"Ann:B", "Bob: C"}, 1250, 300},
      {2, "北京，上海；天津：队", "李四", "", "", {"赵六；钱七", "孙八"}, -50, 0},
      {3, "\"Ace\" Club", "Tom \"Ace\" Li", "", "", {"Sue", "Tom"}, 0, 25},
  };
  const auto expect = [this](const std::vector<Want>& want, const std::string& what) {
    ASSERT_EQ(group->SignupList().Entries().size(), want.size()) << what;
    for (const Want& w : want) {
      const SignupOne_kk* e = Entry(w.number);
      ASSERT_NE(e, nullptr) << what << " " << w.number;
      EXPECT_EQ(e->Get_Name(), w.name) << what;
      EXPECT_EQ(e->Get_Leader(), w.leader) << what;
      EXPECT_EQ(e->Get_Coach(), w.coach) << what;
      EXPECT_EQ(e->Get_PhoneDigits(), w.phone) << what;
      EXPECT_EQ(e->Members(), w.members) << what;
      EXPECT_EQ(e->Get_CarryOver(), w.carry) << what;
      EXPECT_EQ(e->Get_Penalty(), w.penalty) << what;
    }
  };
  const auto import = [this](const std::vector<std::optional<std::string>>& paths, bool save_first) {
    ScriptedPrompt prompt;
    ScriptedFileChooser chooser;
    for (const auto& path : paths) chooser.AnswerPath(path);
    prompt.Answer(true);  // "Do you want to do this?"
    view->import = [save_first](CDlgSignupList_Import& d) {
      d.OnInit();
      if (save_first) d.OnCommand(CDlgSignupList_Import::kIdSave);
      d.OnCommand(CDlgSignupList_Import::kIdLoad);
      return d.OnOk() == 0;
    };
    view->questions.clear();
    view->question_answers = {true};  // whoever is not in the file is removed
    view->GridMenu(nullptr, TeamListMenu_Import);
  };
  for (const int language : {Lang_English, Lang_Chinese}) {
    LegacyCodePage_SetChinese(language == Lang_Chinese ? 1 : 0);
    view->language = language;
    {
      const MatchLock held(*match);
      group->SignupList(held).Clear(held);
      for (const Want& w : exported) {
        SignupOne_kk* e = group->SignupList(held).AddEntry(held, w.number);
        e->Set_Name(held, w.name);
        e->Set_Leader(held, w.leader);
        e->Set_Coach(held, w.coach);
        e->Set_PhoneDigits(held, w.phone);
        e->Set_Members(held, w.members);
        e->Set_CarryOver(held, w.carry);
        e->Set_Penalty(held, w.penalty);
      }
    }
    Open();
    const std::string saved = dir + "exported" + std::to_string(language) + ".txt";
    import({saved, saved}, true);
    expect(exported, "exported");
    view->messages.clear();

    // A sheet of number, team, leader, ";" and two members, saved as CSV UTF-8 and as text
    // (tab-separated).
    const std::string csv = dir + "sheet.csv", tsv = dir + "pairs.txt";
    {
      std::ofstream(csv, std::ios::binary) << "\xEF\xBB\xBF" "No,Team,Leader,;,Members,\r\n"
                                           << "1,\"Bears & \"\"Co\"\"\",\"Smith, Jones\",;,\"Tom \"\"Ace\"\" Li\",Ann\r\n"
                                           << "2,Red,,;,Bob,\r\n,,,,,\r\n";
      std::ofstream(tsv, std::ios::binary) << "1\t;\tSue\tTom\r\n2\tKings\t;\tAnn\tBob\t\t\r\n";
    }
    import({csv}, false);
    expect({{1, "Bears & \"Co\"", "Smith, Jones", "", "", {"Tom \"Ace\" Li", "Ann"}, 0, 0},
            {2, "Red", "", "", "", {"Bob"}, 0, 0}},
           "csv");
    import({tsv}, false);
    expect({{1, "", "", "", "", {"Sue", "Tom"}, 0, 0}, {2, "Kings", "", "", "", {"Ann", "Bob"}, 0, 0}}, "tsv");
    EXPECT_TRUE(view->messages.empty()) << view->messages.front();
  }
  LegacyCodePage_SetChinese(-1);
}

// A file is read as what its bytes are: UTF-16 without a mark by its zero bytes, in either
// byte order; a picture chosen by mistake or a file with a zero byte inside is refused in the
// director's language, and a replacing import then removes nobody.
TEST_F(TeamListTest, ImportReadsUnmarkedUtf16AndRefusesWhatIsNoText) {
  const std::string dir = TestFolder("team_list_bytes");
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream out(dir + name, std::ios::binary);
    out << bytes;
    return dir + name;
  };
  auto utf16 = [](const std::u16string& text, bool big_endian) {
    std::string bytes;
    for (const char16_t unit : text) {
      const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
      bytes += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
  };
  const std::u16string list = u"6,张三队;李四\r\n7,Café\r\n";
  const std::string le = write("le.txt", utf16(list, false));
  const std::string be = write("be.txt", utf16(list, true));
  const std::string png = write("photo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20));
  const std::string nul = write("nul.txt", std::string("6,Lions\r\n\0\x01garbage\r\n", 20));
  for (const int language : {Lang_English, Lang_Chinese}) {
    LegacyCodePage_SetChinese(language == Lang_Chinese ? 1 : 0);
    view->language = language;
    // A replacing import of the file through the dialog's Load; any question about removing
    // Lions, who is not in the file, is answered yes.
    const auto import_file = [&](const std::string& path, ScriptedPrompt& prompt, ScriptedFileChooser& files) {
      {
        const MatchLock held(*match);
        group->SignupList(held).Clear(held);
      }
      Add(1, "Lions");
      Open();
      files.AnswerPath(path);
      prompt.Answer(true);
      view->import = LoadFileAndConfirm;
      view->questions.clear();
      view->question_answers = {true};
      view->GridMenu(nullptr, TeamListMenu_Import);
    };
    for (const std::string& path : {le, be}) {
      ScriptedPrompt prompt;
      ScriptedFileChooser files;
      import_file(path, prompt, files);
      ASSERT_EQ(group->SignupList().Entries().size(), 2u) << path;
      ASSERT_NE(Entry(6), nullptr);
      EXPECT_EQ(Entry(6)->Get_Name(), "张三队");
      EXPECT_EQ(Entry(6)->Members(), std::vector<std::string>{"李四"});
      ASSERT_NE(Entry(7), nullptr);
      EXPECT_EQ(Entry(7)->Get_Name(), "Café");
    }
    for (const std::string& path : {png, nul}) {
      ScriptedPrompt prompt;
      ScriptedFileChooser files;
      import_file(path, prompt, files);
      ASSERT_GE(prompt.asked().size(), 1u) << path;
      EXPECT_EQ(prompt.asked()[0].text,
                language == Lang_English
                    ? "The file " + path +
                          " holds bytes no text file holds (zero bytes or control characters): it is not a text "
                          "file, so nothing was read."
                    : "文件" + path + "含有文本文件不会有的字节(零字节或控制字符), 不是文本文件, 未读入.")
          << path;
      EXPECT_TRUE(view->questions.empty()) << path;  // nobody to remove
      ASSERT_EQ(group->SignupList().Entries().size(), 1u) << path;
      ASSERT_NE(Entry(1), nullptr);
      EXPECT_EQ(Entry(1)->Get_Name(), "Lions");
    }
  }
  LegacyCodePage_SetChinese(-1);
}

TEST_F(TeamListTest, ImportAppendAndFindPlayer) {
  // Eleven entries: the list offered for editing has its blank line before the eleventh.
  SignupOne_kk* lions = Add(1, "Lions");
  {
    const MatchLock held(*match);
    lions->Set_Members(held, {"Ann", "Bob"});
  }
  for (int n = 2; n <= 11; ++n) Add(n, "T" + std::to_string(n));
  Open();
  std::string offered;
  ScriptedPrompt prompt;
  auto type = [&prompt](CDlgSignupList_Import& d, const std::string& list, const std::string& side) {
    d.OnInit();
    EXPECT_TRUE(d.Control(kIdOk).enabled);
    d.Control(CDlgSignupList_Import::kIdText).text = list;
    d.Control(CDlgSignupList_Import::kIdSide).typed.Set(side);
    prompt.Answer(true);
    return d.OnOk() == 0;
  };
  view->import = [&](CDlgSignupList_Import& d) {
    EXPECT_FALSE(d.Get_Append());
    offered = d.Get_ListText();
    // Replacing ignores the increment box; a line the import cannot use is reported.
    return type(d, "5,Bears;Ed;12.5;3\r\n8,Bad;;abc\r\n", "5");
  };
  recalcs.clear();
  view->question_answers = {true};
  view->GridMenu(nullptr, TeamListMenu_Import);
  EXPECT_EQ(view->questions,
            std::vector<std::string>{"导入不能照原样读入的行:\r\n第2行(已导入, 带分不是数字, 按0计): 8,Bad;;abc\r\n\r\n"
                                     "导入将删除不在文件中的参赛者: 9个 (1、2、3、4、6、7、9、10、11), 都还没有成绩. "
                                     "继续导入吗?"});
  EXPECT_EQ(offered,
            "1,Lions;Ann,Bob\r\n2,T2\r\n3,T3\r\n4,T4\r\n5,T5\r\n6,T6\r\n7,T7\r\n8,T8\r\n9,T9\r\n10,T10\r\n"
            "\r\n11,T11");
  // A carry-over that is not a number counts as 0; the entry is imported and the notice says so.
  ASSERT_EQ(group->SignupList().Entries().size(), 2u);
  EXPECT_EQ(Entry(5)->Get_Name(), "Bears");
  EXPECT_EQ(Entry(5)->Get_CarryOver(), 1250);
  EXPECT_EQ(Entry(5)->Get_Penalty(), 300);
  ASSERT_NE(Entry(8), nullptr);
  EXPECT_EQ(Entry(8)->Get_CarryOver(), 0);
  EXPECT_EQ(recalcs, std::vector<int>{7});
  EXPECT_EQ(view->messages,
            std::vector<std::string>{"导入不能照原样读入的行:\r\n第2行(已导入, 带分不是数字, 按0计): 8,Bad;;abc"});

  // Append: the increment goes to every imported carry-over (12.50 + 2 + 5 points).
  view->import = [&](CDlgSignupList_Import& d) {
    EXPECT_TRUE(d.Get_Append());
    EXPECT_EQ(d.Get_ListText(), "");
    return type(d, "5,Bears;;2\r\n", "5");
  };
  view->GridMenu(nullptr, TeamListMenu_AppendImport);
  EXPECT_EQ(Entry(5)->Get_CarryOver(), 1950);
  // A cancelled dialog applies nothing.
  view->import = [](CDlgSignupList_Import&) { return false; };
  view->GridMenu(nullptr, TeamListMenu_AppendImport);
  EXPECT_EQ(Entry(5)->Get_CarryOver(), 1950);

  view->find_player = [](CDlgFindPlayer& d) {
    EXPECT_EQ(d.names, std::vector<std::string>{"Ed"});
    d.chosen = "Ed";
    return true;
  };
  view->GridMenu(nullptr, TeamListMenu_FindPlayer);
  ASSERT_EQ(versioned.size(), 1u);
  EXPECT_EQ(versioned[0], group->SignupList().FindPlayerText("Ed", Lang_English));
  // A name no entry's member holds is said to be found nowhere, never an empty notice.
  view->find_player = [](CDlgFindPlayer& d) {
    d.chosen = "Zhou";
    return true;
  };
  view->GridMenu(nullptr, TeamListMenu_FindPlayer);
  ASSERT_EQ(versioned.size(), 2u);
  EXPECT_EQ(versioned[1], "没有找到名称中含有 \"Zhou\" 的牌手.");
}

}  // namespace

TEST_F(TeamListTest, ReplacingImportSaysWhatItRemovesAndWhetherTheyHaveResults) {
  // Entries 1 to 6; 1 to 4 played a board at tables 1 and 2, 5 and 6 sit at table 3 without a result.
  for (int n = 1; n <= 6; ++n) Add(n, "T" + std::to_string(n));
  {
    const MatchLock held(*match);
    SessionOne_kk* session = FileNewSession(held, *group, RSnum_kk(1, 0));
    session->AddTable(held, 1, 1, 2, 0, 0, "1~2", MatchType_TeamSwiss);
    session->AddTable(held, 2, 3, 4, 0, 0, "1~2", MatchType_TeamSwiss);
    session->AddTable(held, 3, 5, 6, 0, 0, "1~2", MatchType_TeamSwiss);
    for (const int table : {1, 2})
      ASSERT_TRUE(session->GetTable(table)->FindHistory_byBoard(1, 0)->Set_Result(held, 50, 0, 0, 0));
  }
  Open();
  const std::string file = "1,T1\r\n3,T3\r\n5,T5\r\n";
  struct Case {
    int language;
    std::string text;  // the file
    bool ok;
    std::string question;  // "" none asked
    std::vector<int> entries;  // afterwards
  };
  const Case cases[] = {
      // 2, 4 and 6 go; 2 and 4 have played, listed as each language writes a list.
      {1, file, false,
       "Entries not in the file that the import removes: 3 (2, 4, 6); those that already have results: 2, 4. Go on "
       "with the import?",
       {1, 2, 3, 4, 5, 6}},
      {0, file, true, "导入将删除不在文件中的参赛者: 3个 (2、4、6), 其中已有成绩的参赛号: 2、4. 继续导入吗?", {1, 3, 5}},
      // Only 5 goes, without results.
      {1, "1,T1\r\n3,T3\r\n", true,
       "Entries not in the file that the import removes: 1 (5); none of them has results yet. Go on with the import?",
       {1, 3}},
      // Nothing goes: nothing is asked.
      {1, "1,T1\r\n3,T3\r\n9,T9\r\n", true, "", {1, 3, 9}},
      // A line that is not imported keeps its entry (3, with results); the question says so and
      // names the line and what goes (9) first.
      {1, "1,T1\r\n3,T3;Ann##Bo\r\n5,T5\r\n", false,
       "Lines of the file the import cannot take as written:\r\nLine 2 (A member's name would be cut; write member "
       "names without \"##\" and without \"#\" at the end (the pads would cut a name at \"##\"; a single \"#\", as in "
       "Team #1, can stay); not imported): 3,T3;Ann##Bo\r\n\r\nEntries whose lines are not imported stay as they are, with "
       "their results, and are not removed: 3\r\nEntries not in the file that the import removes: 1 (9); none of "
       "them has results yet. Go on with the import?",
       {1, 3, 9}},
      {0, "1,T1\r\n3,T3;Ann##Bo\r\n5,T5\r\n", true,
       "导入不能照原样读入的行:\r\n第2行(队员名字会被拆开, 须为不含\"##\"、不以\"#\"结尾的队员名字 (平板在\"##\"处拆开名字; "
       "单个\"#\"可以, 如 Team #1); 未导入): 3,T3;Ann##Bo\r\n\r\n以下参赛者的行未导入, 保持原样(连同成绩), 不删除: "
       "3\r\n导入将删除不在文件中的参赛者: 1个 (9), 都还没有成绩. 继续导入吗?",
       {1, 3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    view->language = c.language;
    view->questions.clear();
    view->question_answers = {c.ok};
    view->import = [&](CDlgSignupList_Import& d) {
      d.Set_ListText(c.text);
      return true;
    };
    view->GridMenu(nullptr, TeamListMenu_Import);
    EXPECT_EQ(view->questions, c.question.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.question});
    std::vector<int> numbers;
    for (const auto& [number, entry] : group->SignupList().Entries()) numbers.push_back(number);
    EXPECT_EQ(numbers, c.entries);
  }
  // Append asks nothing and removes nothing.
  view->questions.clear();
  view->import = [&](CDlgSignupList_Import& d) {
    d.Set_ListText("7,T7\r\n");
    return true;
  };
  view->GridMenu(nullptr, TeamListMenu_AppendImport);
  EXPECT_TRUE(view->questions.empty());
  EXPECT_EQ(group->SignupList().Entries().size(), 4u);
}

// A replacing import never removes an entry whose line it refuses: entries 1, 2, 3 and 5, whose
// lines hold a member the centre would cut, stay as they were with their results; the question
// names those lines, the entries they keep and the one entry that really goes (6), and the
// notice after names the lines again. Typed in the import dialog, in both languages.
TEST_F(TeamListTest, ReplacingImportKeepsTheEntriesOfRefusedLines) {
  const std::string text =
      "1,New1;\"Ann, Jr.\",Bob\r\n2,New2;\"Cy, Sr.\"\r\n3,New3;\"Di, Jr.\"\r\n4,New4;Eve\r\n5,New5;\"Fay, Jr.\"\r\n"
      "7,T7;Gus\r\n";
  const std::string why[] = {
      "(队员名字会被拆开, 须为不含\",\"的队员名字, 可改用空格, 附注写在名字后的括号里, 如张三(队长) (网站在\",\"处拆开名字); "
      "未导入): ",
      " (A member's name would be cut; write member names without \",\": write a space instead, or a note in \"( )\" "
      "after the name (the online center would cut a name at \",\"); not imported): "};
  const auto refused = [&](int language) {
    const std::string line[] = {"第%1行", "Line %1"};
    std::string lines;
    for (const auto& [n, written] : std::vector<std::pair<int, std::string>>{
             {1, "1,New1;\"Ann, Jr.\",Bob"}, {2, "2,New2;\"Cy, Sr.\""}, {3, "3,New3;\"Di, Jr.\""}, {5, "5,New5;\"Fay, Jr.\""}})
      lines += Text_ReplaceAll(line[language], "%1", std::to_string(n)) + why[language] + written + "\r\n";
    return lines;
  };
  const struct {
    int language;
    std::string question;
  } cases[] = {
      {1, "Lines of the file the import cannot take as written:\r\n" + refused(1) +
              "\r\nEntries whose lines are not imported stay as they are, with their results, and are not removed: 1, "
              "2, 3, 5\r\nEntries not in the file that the import removes: 1 (6); none of them has results yet. Go on "
              "with the import?"},
      {0, "导入不能照原样读入的行:\r\n" + refused(0) +
              "\r\n以下参赛者的行未导入, 保持原样(连同成绩), 不删除: 1、2、3、5\r\n导入将删除不在文件中的参赛者: 1个 (6), "
              "都还没有成绩. 继续导入吗?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Build(MatchType_TeamSwiss);
    for (int n = 1; n <= 6; ++n) Add(n, "T" + std::to_string(n));
    {
      const MatchLock held(*match);
      SessionOne_kk* session = FileNewSession(held, *group, RSnum_kk(1, 0));
      session->AddTable(held, 1, 1, 2, 0, 0, "1~2", MatchType_TeamSwiss);
      session->AddTable(held, 2, 3, 4, 0, 0, "1~2", MatchType_TeamSwiss);
      for (const int table : {1, 2})
        ASSERT_TRUE(session->GetTable(table)->FindHistory_byBoard(1, 0)->Set_Result(held, 50, 0, 0, 0));
    }
    view->language = c.language;
    Open();
    ScriptedPrompt prompt;
    prompt.Answer(true);  // "Do you want to do this?"
    view->import = [&](CDlgSignupList_Import& d) {
      d.OnInit();
      d.Control(CDlgSignupList_Import::kIdText).text = text;
      return d.OnOk() == 0;
    };
    view->questions.clear();
    view->question_answers = {true};
    view->messages.clear();
    view->GridMenu(nullptr, TeamListMenu_Import);
    EXPECT_EQ(view->questions, std::vector<std::string>{c.question});
    std::vector<int> numbers;
    for (const auto& [number, entry] : group->SignupList().Entries()) numbers.push_back(number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 7}));
    for (const int n : {1, 2, 3, 5}) EXPECT_EQ(Entry(n)->Get_Name(), "T" + std::to_string(n));
    EXPECT_EQ(Entry(4)->Get_Name(), "New4");
    EXPECT_EQ(group->Entries_withResults(), (std::set<int>{1, 2, 3, 4}));
    ASSERT_EQ(view->messages.size(), 1u);
    EXPECT_EQ(std::count(view->messages[0].begin(), view->messages[0].end(), '\n'), 4) << view->messages[0];
  }
}

// What LibreOffice saved with ";" of our export, opened cutting at "," or at ";" and quoting
// where needed or every text cell, loaded with the import dialog's Load button in either
// language: every entry and field of the club's list comes back, no line named.
TEST_F(TeamListTest, ImportLoadsSpreadsheetSavesWithSemicolons) {
  const std::string fixtures = std::string(BRIDGE_TEST_FIXTURES) + "entry_lists/";
  for (const int language : {0, 1}) {
    for (const char* file : {"club_export.csv", "club_comma_to_semicolon.csv", "club_comma_to_semicolon_quoted.csv",
                             "club_semicolon.csv", "club_semicolon_quoted.csv"}) {
      SCOPED_TRACE(std::string(file) + " " + std::to_string(language));
      Build(MatchType_TeamSwiss);
      view->language = language;
      Open();
      ScriptedPrompt prompt;
      ScriptedFileChooser files;
      files.AnswerPath(fixtures + file);
      prompt.Answer(true);  // "Do you want to do this?"
      view->import = LoadFileAndConfirm;
      view->messages.clear();
      view->GridMenu(nullptr, TeamListMenu_Import);
      EXPECT_TRUE(view->messages.empty()) << view->messages.front();
      ASSERT_EQ(group->SignupList().Entries().size(), 14u);
      EXPECT_EQ(Entry(1)->Members(), (std::vector<std::string>{"É. Dupont", "È. Martin"}));
      EXPECT_EQ(Entry(1)->Get_Leader(), "Dupont");
      EXPECT_EQ(Entry(1)->Get_CarryOver(), 1250);
      EXPECT_EQ(Entry(3)->Members(), (std::vector<std::string>{"张三", "Lǐ Míng", "Mǎ Xiǎo", "Lǚ Nǘ"}));
      EXPECT_EQ(Entry(3)->Get_PhoneDigits(), "1234");
      EXPECT_EQ(Entry(3)->Get_Penalty(), 200);
      EXPECT_EQ(Entry(5)->Get_Name(), "Smith, Jones & Co");
      EXPECT_EQ(Entry(5)->Get_Leader(), "Lee");
      EXPECT_EQ(Entry(6)->Get_Penalty(), 100);
      EXPECT_EQ(Entry(7)->Get_Name(), "");
      EXPECT_EQ(Entry(7)->Members(), (std::vector<std::string>{"Ann #1", "Bob"}));
      EXPECT_EQ(Entry(11)->Members(), (std::vector<std::string>{"สมชาย ใจดี", "สมหญิง"}));
      EXPECT_EQ(Entry(14)->Get_CarryOver(), 75);
    }
  }
}

// Every row of the entry's row menu and every item the entry list adds to its window's menu
// runs once on an entry list where it is enabled, every question agreed to, every dialog
// confirmed and every file question cancelled. The rows come from the menus themselves, so a
// new row is run too, and a row no match type below enables fails the test; every seam checks
// that the match mutex is free, and a question asked of the prompt under it fails as well.
TEST_F(TeamListTest, EveryMenuCommandRunsWithTheMutexFree) {
  ScriptedFileChooser files;
  const int types[] = {MatchType_TeamSwiss, MatchType_TeamKnockout, MatchType_Mitchell, MatchType_IndividualSwiss};
  auto prepare = [this](int type) {
    Build(type);
    for (int n = 1; n <= 4; ++n) {
      SignupOne_kk* entry = Add(n, "T" + std::to_string(n));
      const MatchLock held(*match);
      entry->Set_CarryOver(held, 100 * n);
    }
    Open();
    view->agree = true;
  };
  auto items = [](const PopupMenu_Model& rows, bool enabled_only) {
    std::vector<int> ids;
    for (const PopupMenu_Row& row : rows.Rows())
      if (!row.separator && !row.submenu && row.id != 0 && (row.enabled || !enabled_only)) ids.push_back(row.id);
    return ids;
  };
  std::map<std::string, std::set<int>> listed, ran;
  for (int type : types) {
    SCOPED_TRACE("match type " + std::to_string(type));
    prepare(type);
    view->OnEntryClick(2);  // nothing chosen
    ASSERT_FALSE(view->popups.empty());
    const PopupMenu_Model row_menu = view->popups.back();
    for (int id : items(row_menu, false)) listed["row"].insert(id);
    for (int id : items(row_menu, true)) {
      if (!ran["row"].insert(id).second) continue;
      SCOPED_TRACE("row command " + std::to_string(id));
      prepare(type);
      RowCommand(2, id);
    }
    prepare(type);
    PopupMenu_Model grid_menu;
    view->GridMenu(&grid_menu, 0);
    for (int id : items(grid_menu, false)) listed["grid"].insert(id);
    for (int id : items(grid_menu, true)) {
      if (!ran["grid"].insert(id).second) continue;
      SCOPED_TRACE("grid command " + std::to_string(id));
      prepare(type);
      view->GridMenu(nullptr, id);
    }
  }
  for (const auto& [menu, ids] : listed) {
    std::string never;
    for (int id : ids)
      if (!ran[menu].count(id)) never += " " + std::to_string(id);
    EXPECT_EQ(never, "") << "the " << menu << " menu never enables these here: add a match type";
  }
  EXPECT_EQ(listed.size(), 2u);
}

// Import and add over entries the list has takes their carry-over only (the Part's append): the
// director is told which entries kept their names, members and penalty and that Import replaces
// them, with the lines, through the window's prompt after the import and in the window's
// language; a line that gives nothing but what the entry holds, and a new entry, are not named.
// Typed in the dialog opened from the list's menu.
TEST_F(TeamListTest, ImportAndAddSaysWhatItLeavesOfListedEntries) {
  const std::string text =
      "3,Ann & Bob;Ann,Bob\r\n"  // a name other than the entry's
      "5;Cy,Di;2\r\n"            // members the entry does not have
      "7,Tigers;;1\r\n"          // the entry's own name: nothing left
      "8,Owls;;;4\r\n"           // a penalty other than the entry's
      "9,New;Ed\r\n";            // a new entry, taken whole
  const std::string lines[2][4] = {
      {"第1行(参赛者已在表中, 只加上了带分; 这一行的名字、队员和罚分未导入): 3,Ann & Bob;Ann,Bob",
       "第2行(参赛者已在表中, 只加上了带分; 这一行的名字、队员和罚分未导入): 5;Cy,Di;2",
       "第4行(参赛者已在表中, 只加上了带分; 这一行的名字、队员和罚分未导入): 8,Owls;;;4"},
      {"Line 1 (The entry is in the list already: only its carry-over is added; the names, members and penalty of "
       "this line are not taken): 3,Ann & Bob;Ann,Bob",
       "Line 2 (The entry is in the list already: only its carry-over is added; the names, members and penalty of "
       "this line are not taken): 5;Cy,Di;2",
       "Line 4 (The entry is in the list already: only its carry-over is added; the names, members and penalty of "
       "this line are not taken): 8,Owls;;;4"}};
  const std::string want[] = {
      "参赛者3、5、8: 已加上带分; 名字、队员和罚分保持原样, 文件中的未导入 (\"导入...\"会替换它们)\r\n\r\n"
      "导入不能照原样读入的行:\r\n" + lines[0][0] + "\r\n" + lines[0][1] + "\r\n" + lines[0][2],
      "Entries 3, 5, 8: their carry-over is added; their names, members and penalty stay as they were, those of the "
      "file are not taken (Import... replaces them)\r\n\r\nLines of the file the import cannot take as written:\r\n" +
          lines[1][0] + "\r\n" + lines[1][1] + "\r\n" + lines[1][2]};
  for (const int language : {Lang_Chinese, Lang_English}) {
    SCOPED_TRACE(language);
    Build(MatchType_TeamSwiss);
    for (const auto& [n, name] : std::vector<std::pair<int, std::string>>{{3, "Bears"}, {5, "Lions"}, {7, "Tigers"}, {8, "Owls"}})
      Add(n, name);
    view->language = language;
    Open();
    ScriptedPrompt prompt;
    prompt.Answer(true);  // "Do you want to do this?"
    view->import = [&](CDlgSignupList_Import& d) {
      EXPECT_TRUE(d.Get_Append());
      d.OnInit();
      d.Control(CDlgSignupList_Import::kIdText).text = text;
      d.Control(CDlgSignupList_Import::kIdSide).typed.Set("1");
      return d.OnOk() == 0;
    };
    view->messages.clear();
    view->GridMenu(nullptr, TeamListMenu_AppendImport);
    EXPECT_EQ(view->messages, std::vector<std::string>{want[language]});
    // What the Part's append does stays: the carry-over (with the increment) added, all else kept.
    EXPECT_EQ(Entry(3)->Get_Name(), "Bears");
    EXPECT_TRUE(Entry(3)->Members().empty());
    EXPECT_EQ(Entry(3)->Get_CarryOver(), 100);
    EXPECT_EQ(Entry(5)->Get_CarryOver(), 300);
    EXPECT_EQ(Entry(7)->Get_CarryOver(), 200);
    EXPECT_EQ(Entry(8)->Get_Penalty(), 0);
    ASSERT_NE(Entry(9), nullptr);
    EXPECT_EQ(Entry(9)->Members(), std::vector<std::string>{"Ed"});
    EXPECT_TRUE(view->questions.empty());
  }
  // One entry is named as one. A line that gives no carry-over adds nothing, and is never said
  // to add its carry-over.
  for (const int language : {Lang_Chinese, Lang_English}) {
    view->language = language;
    view->import = [&](CDlgSignupList_Import& d) {
      d.Set_ListText("9;Fay\r\n");
      return true;
    };
    view->messages.clear();
    view->GridMenu(nullptr, TeamListMenu_AppendImport);
    ASSERT_EQ(view->messages.size(), 1u);
    EXPECT_EQ(view->messages[0],
              language == Lang_Chinese
                  ? "参赛者9: 文件没有给带分, 什么也没加上; 名字、队员和罚分保持原样, 文件中的未导入 (\"导入...\"会替换)\r\n\r\n"
                    "导入不能照原样读入的行:\r\n第1行(参赛者已在表中, 这一行没有带分, 所以什么也没加上; 这一行的名字、队员和罚分未导入): 9;Fay"
                  : "Entry 9: the file gives no carry-over, so nothing is added; its name, members and penalty stay as "
                    "they were, those of the file are not taken (Import... replaces them)\r\n\r\nLines of the file "
                    "the import cannot take as written:\r\nLine 1 (The entry is in the list already and this line "
                    "gives no carry-over, so nothing is added; the names, members and penalty of this line are not "
                    "taken): 9;Fay");
    EXPECT_EQ(view->messages[0].find("carry-over is added"), std::string::npos);
  }
}
