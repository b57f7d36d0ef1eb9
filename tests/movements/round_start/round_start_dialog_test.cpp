// The round-start dialog: texts and control states by match type, the individual sheet's
// extra table, the OK checks, the VS operations, board change, adjustment and time.
#include "tests/dialogs/model/typed_box_peek.h"
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/match_types.h"
#include "core/random_seam.h"
#include "movements/round_start/adjust_sheet_dialog.h"
#include "movements/round_start/round_start_dialog.h"
#include "movements/round_start/round_time_dialog.h"
#include "platform/prompt.h"

namespace {

using Dlg = CDlgRoundStart;

// Seats left out are filled with 0, so {7, 8} becomes 7, 8, 0, 0. When there are fewer board texts
// than tables, the last one serves the rest: {"1~8"} gives all tables the same boards. At least
// one text is needed as soon as there is a table, because back() on an empty vector is undefined.
VSList Tables(const std::vector<std::vector<int>>& seats, const std::vector<std::string>& boards) {
  VSList list;
  for (size_t i = 0; i < seats.size(); ++i) {
    std::vector<int> s = seats[i];
    s.resize(4, 0);
    VSList_Append(list, s[0], s[1], s[2], s[3], i < boards.size() ? boards[i] : boards.back());
  }
  return list;
}

// Gives the rows as the list shows them, which also tells whether the list was written again after
// a change; d.tables holds the data behind it.
std::vector<std::string> Rows(const Dlg& d) {
  std::vector<std::string> rows;
  for (const ComboItem& item : d.Control(Dlg::kIdList).combo.items) rows.push_back(item.text);
  return rows;
}

// Records the proposed value of every text question.
class InitialRecordingPrompt : public ScriptedPrompt {
 public:
  // The proposed value is noted before the base class answers, so queued answers and asked() work
  // as in the plain prompt.
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override {
    initials.push_back(initial);
    return ScriptedPrompt::AskText(text, initial);
  }
  std::vector<std::string> initials;
};

}  // namespace

// The second number of round_session decides: 0 means a whole round, and 1 or 2 means a session,
// in either language.
TEST(RoundStartDialog, TitleEndsInRoundOrSession) {
  const struct { int session, language; const char* title; } cases[] = {
      {0, 0, "开始新一轮"}, {2, 0, "开始新一节"}, {0, 1, "Start new round"}, {1, 1, "Start new session"}};
  for (const auto& c : cases) {
    Dlg d;
    d.Set_Language(c.language);
    d.round_session = RSnum_kk(3, c.session);
    d.OnInit();
    EXPECT_EQ(d.Caption(), c.title);
  }
}

// In the individual types a side is two players, the first and third seats against the second and
// fourth, so 1, 2, 3, 4 shows as "1 - 3" and "2 - 4". In the other types only the first two seats
// show. The three flags give which buttons and side operations each type allows.
TEST(RoundStartDialog, RowsHeadersAndButtonsByMatchType) {
  const struct {
    int type;
    const char* header;
    const char* first_row;
    bool adjust, boards, sides_menu;
  } cases[] = {
      {MatchType_PairCommunication, "桌号\t南北\t东西\t牌号", "1\t1\t2\t1~4", false, false, true},
      {MatchType_Mitchell, "桌号\t南北\t东西\t牌号", "1\t1\t2\t1~4", true, false, true},
      {MatchType_MitchellSameBoards, "桌号\t南北\t东西\t牌号", "1\t1\t2\t1~4", true, true, true},
      {MatchType_HowellSameBoards, "桌号\t南北\t东西\t牌号", "1\t1\t2\t1~4", true, true, true},
      {MatchType_PairSwiss, "桌号\t南北\t东西\t牌号", "1\t1\t2\t1~4", true, true, true},
      {MatchType_TeamSwiss, "桌号\t主队\t客队\t牌号", "1\t1\t2\t1~4", true, true, true},
      {MatchType_TeamRoundRobin, "桌号\t主队\t客队\t牌号", "1\t1\t2\t1~4", true, true, true},
      {MatchType_TeamKnockout, "桌号\t主队\t客队\t牌号", "1\t1\t2\t1~4", true, true, true},
      {MatchType_TeamAmericanWhist, "桌号\t主队\t客队\t牌号", "1\t1\t2\t1~4", false, false, true},
      {MatchType_IndividualSheet, "桌号\t南北\t东西\t牌号", "1\t1 - 3\t2 - 4\t1~4", true, false, false},
      {MatchType_IndividualSwiss, "桌号\t南北\t东西\t牌号", "1\t1 - 3\t2 - 4\t1~4", true, true, false},
  };
  for (const auto& c : cases) {
    Dlg d;
    d.match_type = c.type;
    d.start_table = 0;  // shows as table 1
    d.tables = Tables({{1, 2, 3, 4}}, {"1~4"});
    d.OnInit();
    EXPECT_EQ(d.Control(Dlg::kIdList).text, c.header) << c.type;
    ASSERT_EQ(Rows(d).size(), 1u);
    EXPECT_EQ(Rows(d)[0], c.first_row) << c.type;
    EXPECT_EQ(d.Control(Dlg::kIdAdjust).enabled, c.adjust) << c.type;
    EXPECT_EQ(d.Control(Dlg::kIdBoards).enabled, c.boards) << c.type;
    const PopupMenu_Model menu = d.VSOperationsMenu();
    ASSERT_EQ(menu.Rows().size(), 4u);
    // The three operations that exchange sides are greyed for individual types, while the random
    // table number stays open for every type listed.
    for (int id : {2001, 2002, 2003}) EXPECT_EQ(menu.Find(id)->enabled, c.sides_menu) << c.type << " " << id;
    EXPECT_TRUE(menu.Find(2009)->enabled);
  }
  Dlg english;
  english.Set_Language(1);
  english.match_type = MatchType_TeamSwiss;
  // Rows are numbered on from the start table, so the two tables show as 5 and 6.
  english.start_table = 5;
  english.tables = Tables({{7, 8}, {9, 0}}, {"1~8"});
  english.OnInit();
  EXPECT_EQ(english.Control(Dlg::kIdList).text, "Table\tHome\tAway\tBoards");
  // A seat of 0 is shown as a bye, in the words of the dialog's language.
  EXPECT_EQ(Rows(english), (std::vector<std::string>{"5\t7\t8\t1~8", "6\t9\t0 (bye)\t1~8"}));
  EXPECT_EQ(english.Control(Dlg::kIdVSMenu).text, "Pairing operations");
  EXPECT_EQ(english.VSOperationsMenu().Find(2009)->label, "Random table number[cn:随机桌号]");
}

TEST(RoundStartDialog, IndividualSheetSeatsUpToFourEntriesWithoutTable) {
  // Three without a table and one board text: one table (a, b, c, 0) is added.
  {
    ScriptedPrompt prompt;
    Dlg d;
    d.SetPrompt(prompt);
    d.match_type = MatchType_IndividualSheet;
    d.Set_SignupOrderText("1~7");
    d.tables = Tables({{1, 2, 3, 4}}, {"1~3"});
    d.OnInit();
    // OnInit itself changes the tables: entries 1 to 4 of "1~7" are seated, so 5, 6 and 7 get a
    // new table with the one board text in use.
    ASSERT_EQ(d.tables.size(), 2u);
    EXPECT_EQ(d.tables[1], TableDataOne_byVS(5, 6, 7, 0, "1~3"));
    EXPECT_EQ(Rows(d)[1], "2\t5 - 7\t6 - 0(轮空)\t1~3");  // the empty seat named as a bye
    EXPECT_EQ(d.OnOk(), 0);
  }
  // Five: the first four are seated; OK refuses until the fifth sits.
  {
    ScriptedPrompt prompt;
    Dlg d;
    d.SetPrompt(prompt);
    d.match_type = MatchType_IndividualSheet;
    // Entries are seated in the order of this text and not by number, so 9, 8, 7 and 6 take the
    // table and 5 is left over.
    d.Set_SignupOrderText("1~4,9,8,7,6,5");
    d.tables = Tables({{1, 2, 3, 4}}, {"1~3"});
    d.OnInit();
    ASSERT_EQ(d.tables.size(), 2u);
    EXPECT_EQ(d.tables[1], TableDataOne_byVS(9, 8, 7, 6, "1~3"));
    EXPECT_EQ(d.OnOk(), Dlg::kIdList);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, "有的队没分配桌号,请先添加轮空牌桌");
    // The table is put straight into d.tables and the list is not written again; OnOk still
    // passes, so it checks the data and not the rows shown.
    VSList_Append(d.tables, 5, 0, 0, 0, "1~3");
    EXPECT_EQ(d.OnOk(), 0);
  }
  // Differing board texts: nothing added, OK refuses.
  {
    ScriptedPrompt prompt;
    Dlg d;
    d.SetPrompt(prompt);
    d.Set_Language(1);
    d.match_type = MatchType_IndividualSheet;
    d.Set_SignupOrderText("1~10");
    // Entries 9 and 10 have no table, but the two tables play different boards, so there is no
    // single text a new table could take over.
    d.tables = Tables({{1, 2, 3, 4}, {5, 6, 7, 8}}, {"1~3", "4~6"});
    d.OnInit();
    EXPECT_EQ(d.tables.size(), 2u);
    EXPECT_EQ(d.OnOk(), Dlg::kIdList);
    EXPECT_EQ(prompt.asked().size(), 1u);
  }
  // An empty proposal adds nothing; OK refuses while the order text names entries.
  {
    ScriptedPrompt prompt;
    Dlg d;
    d.SetPrompt(prompt);
    d.match_type = MatchType_IndividualSheet;
    d.Set_SignupOrderText("1~4");
    d.OnInit();
    EXPECT_TRUE(d.tables.empty());
    EXPECT_EQ(d.OnOk(), Dlg::kIdList);
  }
}

// For the Swiss types OK needs one board text shared by all tables, and it must not be empty: both
// differing texts and a common "" are refused. Mitchell passes with either, which shows that the
// check goes by match type.
TEST(RoundStartDialog, SwissNeedsOneBoardTextForAllTables) {
  const std::vector<std::vector<std::string>> boards = {{"1~8", "9~16"}, {""}};
  for (int type : {MatchType_PairSwiss, MatchType_TeamSwiss, MatchType_IndividualSwiss, MatchType_Mitchell}) {
    for (const auto& b : boards) {
      ScriptedPrompt prompt;
      Dlg d;
      d.SetPrompt(prompt);
      d.Set_Language(1);
      d.match_type = type;
      d.tables = Tables({{1, 2, 3, 4}, {5, 6, 7, 8}}, b);
      d.OnInit();
      if (type == MatchType_Mitchell) {
        EXPECT_EQ(d.OnOk(), 0);
        continue;
      }
      EXPECT_EQ(d.OnOk(), Dlg::kIdList) << type;
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text, "Swiss, Must deal barometer.[cn:积分编排赛，需要打同轮同牌]");
    }
  }
  ScriptedPrompt prompt;
  Dlg empty;
  empty.SetPrompt(prompt);
  empty.match_type = MatchType_TeamSwiss;
  empty.OnInit();
  // A Swiss round without any table is refused too, as there is no board text at all, while an
  // empty round robin passes below.
  EXPECT_EQ(empty.OnOk(), Dlg::kIdList);
  EXPECT_EQ(prompt.asked()[0].text, "积分编排赛，需要打同轮同牌.");
  Dlg other;
  other.SetPrompt(prompt);
  other.match_type = MatchType_TeamRoundRobin;
  other.OnInit();
  EXPECT_EQ(other.OnOk(), 0);
}

// By rank, the team that comes first in the signup order is home: in "4,1,3,2" team 4 precedes 1
// and 3 precedes 2, so 1:4 turns into 4:1 and 2:3 into 3:2. The other two operations compare the
// numbers themselves. Each operation works on what the one before it left.
TEST(RoundStartDialog, VSOperationsChangeOnlyTheCopy) {
  Dlg d;
  d.match_type = MatchType_TeamSwiss;
  d.Set_SignupOrderText("4,1,3,2");
  d.tables = Tables({{1, 4}, {2, 3}, {5, 0}}, {"1~8"});
  d.OnInit();
  d.ApplyVSOperation(Dlg::kMenu_HomeByRank);
  EXPECT_EQ(Rows(d)[0], "1\t4\t1\t1~8");
  EXPECT_EQ(Rows(d)[1], "2\t3\t2\t1~8");
  d.ApplyVSOperation(Dlg::kMenu_SmallerHome);
  EXPECT_EQ(Rows(d)[0], "1\t1\t4\t1~8");
  d.ApplyVSOperation(Dlg::kMenu_LargerHome);
  EXPECT_EQ(Rows(d)[1], "2\t3\t2\t1~8");
  // After this operation the bye stands on the away side, as 5 is larger than 0.
  EXPECT_EQ(Rows(d)[2], "3\t5\t0(轮空)\t1~8");
  // Greyed items do nothing.
  Dlg individual;
  individual.match_type = MatchType_IndividualSwiss;
  individual.tables = Tables({{2, 1, 3, 4}}, {"1"});
  individual.OnInit();
  individual.ApplyVSOperation(Dlg::kMenu_SmallerHome);
  // The handler tests the type itself, so a command sent past the greyed menu leaves home at 2.
  EXPECT_EQ(individual.tables[0].Get_Home(), 2);
}

TEST(RoundStartDialog, RandomTableNumbersKeepIncompleteTablesLast) {
  for (int type : {MatchType_TeamSwiss, MatchType_IndividualSwiss}) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      // A fixed seed for each run makes a failing shuffle repeatable, and the message names the
      // seed.
      Random_Seed(seed);
      Dlg d;
      d.match_type = type;
      // Which tables are incomplete depends on the type. For individuals 1, 0, 3, 4 and 9, 10, 11,
      // 0 both lack a player; for teams only the first two seats count, so 9 against 10 is
      // complete. The first table has its gap in both cases and starts at the front, so it has to
      // move.
      d.tables = Tables({{1, 0, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 0}, {13, 14, 15, 16}, {17, 18, 19, 20}}, {"1"});
      d.OnInit();
      d.ApplyVSOperation(Dlg::kMenu_RandomTables);
      ASSERT_EQ(d.tables.size(), 5u);
      bool incomplete_seen = false;
      for (const auto& t : d.tables) {
        const bool complete = TableDataOne_IsComplete(t, type);
        // Once an incomplete table has been seen, a complete one after it breaks the rule,
        // wherever in the list that happens.
        EXPECT_FALSE(complete && incomplete_seen) << "seed " << seed;
        incomplete_seen = incomplete_seen || !complete;
      }
      // The incomplete ones keep their order.
      const size_t n = d.tables.size();
      if (type == MatchType_IndividualSwiss) {
        EXPECT_EQ(d.tables[n - 2].Get_Home(), 1);
        EXPECT_EQ(d.tables[n - 1].Get_Home(), 9);
      } else {
        EXPECT_EQ(d.tables[n - 1].Get_Home(), 1);
      }
    }
  }
}

// The question proposes the boards of the first table, even though the second plays others, and
// one answer is written to every table.
TEST(RoundStartDialog, BoardChangeAsksWithTheFirstTablesBoards) {
  Dlg d;
  d.match_type = MatchType_TeamSwiss;
  d.tables = Tables({{1, 2}, {3, 4}}, {"1~8", "9~16"});
  d.OnInit();
  {
    InitialRecordingPrompt prompt;
    d.SetPrompt(prompt);
    // An empty optional stands for Cancel, which is not the same as the empty string answered
    // further down.
    prompt.AnswerText(std::nullopt);
    d.OnCommand(Dlg::kIdBoards);
    ASSERT_EQ(prompt.initials, std::vector<std::string>{"1~8"});
    EXPECT_EQ(prompt.asked()[0].text, "牌号\r\n如 [1~8];[2,4,6,7];[1~5,7~11]...等\n须为数字列表 (如 1~5,7)");
    EXPECT_EQ(d.tables[1].Get_Boards(), "9~16");  // Cancel changes nothing
  }
  {
    // The previous prompt ended with its block, so the dialog must be given the new one before it
    // asks again.
    InitialRecordingPrompt prompt;
    d.SetPrompt(prompt);
    prompt.AnswerText("17~24");
    d.OnCommand(Dlg::kIdBoards);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"1\t1\t2\t17~24", "2\t3\t4\t17~24"}));
  }
  {
    InitialRecordingPrompt prompt;
    d.SetPrompt(prompt);
    // An empty answer is a real answer: it clears the boards of both tables, where Cancel kept
    // them.
    prompt.AnswerText("");
    d.OnCommand(Dlg::kIdBoards);
    EXPECT_EQ(d.tables[0].Get_Boards(), "");
    EXPECT_EQ(d.tables[1].Get_Boards(), "");
  }
  Dlg empty;
  empty.match_type = MatchType_TeamSwiss;
  empty.OnInit();
  InitialRecordingPrompt prompt;
  empty.SetPrompt(prompt);
  empty.OnCommand(Dlg::kIdBoards);
  // Without a table there is no first one to read, so the proposal is empty; the question is asked
  // all the same.
  EXPECT_EQ(prompt.initials, std::vector<std::string>{""});
}

// run_adjust stands in for showing the dialog: it receives the prepared sheet dialog, plays the
// user's part and returns true for OK. Only then does the round-start dialog read the text back
// into its tables.
TEST(RoundStartDialog, AdjustReplacesTheListOnlyOnOk) {
  Dlg d;
  d.Set_Language(1);
  d.match_type = MatchType_TeamSwiss;
  d.tables = Tables({{1, 2}, {3, 4}}, {"1~8"});
  d.OnInit();
  std::string seen;
  d.run_adjust = [&seen](CDlgRoundStart_AdjustTheMatchSheet& adjust) {
    adjust.OnInit();
    seen = TypedBoxText_Peek::Text(adjust.Control(CDlgRoundStart_AdjustTheMatchSheet::kIdText));
    EXPECT_EQ(adjust.Get_Language(), 1);
    adjust.Control(CDlgRoundStart_AdjustTheMatchSheet::kIdText).typed.Set("4:1>1~8\r\n2:3>1~8\r\n5:0>1~8");
    // The text typed above would read well, so the unchanged tables come from this return value
    // and not from a refusal.
    return false;  // Cancel
  };
  d.OnCommand(Dlg::kIdAdjust);
  EXPECT_EQ(seen, "1:2>1~8\r\n3:4>1~8");
  EXPECT_EQ(d.tables.size(), 2u);
  d.run_adjust = [](CDlgRoundStart_AdjustTheMatchSheet& adjust) {
    adjust.OnInit();
    adjust.Control(CDlgRoundStart_AdjustTheMatchSheet::kIdText).typed.Set("4:1>1~8\r\n2:3>1~8\r\n5:0>1~8");
    // Returning the outcome of OnOk makes a refused sheet count as Cancel.
    return adjust.OnOk() == 0;
  };
  d.OnCommand(Dlg::kIdAdjust);
  // The sheet replaces the whole list and carries no table numbers: three lines take the place of
  // two tables and are numbered from 1 in the order typed.
  EXPECT_EQ(Rows(d), (std::vector<std::string>{"1\t4\t1\t1~8", "2\t2\t3\t1~8", "3\t5\t0 (bye)\t1~8"}));
  d.run_adjust = [](CDlgRoundStart_AdjustTheMatchSheet& adjust) {
    adjust.OnInit();
    // An empty sheet accepted with OK removes all tables, unlike Cancel.
    adjust.Control(CDlgRoundStart_AdjustTheMatchSheet::kIdText).typed.Set("");
    return adjust.OnOk() == 0;
  };
  d.OnCommand(Dlg::kIdAdjust);
  EXPECT_TRUE(d.tables.empty());
}

// A round without a time is proposed a real span (the next ten-minute mark and an hour), never
// "2000-01-01 00:00-00:00" nor a zero-length span.
TEST(RoundStartDialog, TimeButtonShowsAndEditsTheRange) {
  // The clock must be fixed before OnInit works out the proposal. From 18:35 the next ten-minute
  // mark is 18:40, and an hour later is 19:40.
  Time_SetNowFunction([] {
    TimeValue t = 0;
    Time_FromFields(t, 2026, 12, 15, 18, 35, 0);
    return t;
  });
  Dlg d;
  d.OnInit();
  // The clock is given back as soon as the proposal exists, so later tests in the same program do
  // not run on the fixed time.
  Time_SetNowFunction(nullptr);
  EXPECT_EQ(d.Control(Dlg::kIdTime).text, "2026-12-15 18:40-19:40");
  // As with run_adjust, the function plays the user and returns whether OK was accepted. OnInit
  // comes first, so that the typed values are not overwritten by the proposal.
  d.run_time = [](CDlgRoundStart_SetRoundTime& time) {
    time.OnInit();
    time.Control(CDlgRoundStart_SetRoundTime::kIdDate).text = "2026-12-12";
    time.Control(CDlgRoundStart_SetRoundTime::kIdStartHour).typed.Set("13");
    time.Control(CDlgRoundStart_SetRoundTime::kIdStartMinute).typed.Set("00");
    time.Control(CDlgRoundStart_SetRoundTime::kIdEndHour).typed.Set("16");
    time.Control(CDlgRoundStart_SetRoundTime::kIdEndMinute).typed.Set("30");
    return time.OnOk() == 0;
  };
  d.OnCommand(Dlg::kIdTime);
  EXPECT_EQ(d.Control(Dlg::kIdTime).text, "2026-12-12 13:00-16:30");
  // The button text alone could be right while the stored times are stale, so the range is also
  // built from the stored values.
  EXPECT_EQ(TimeRange_Text(d.Get_StartTime(), d.Get_EndTime(), false), "13:00-16:30");
  const TimeValue start = d.Get_StartTime();
  d.run_time = [](CDlgRoundStart_SetRoundTime& time) {
    time.OnInit();
    // A new start hour is typed but the dialog is cancelled, so the start stored before must come
    // back unchanged.
    time.Control(CDlgRoundStart_SetRoundTime::kIdStartHour).typed.Set("08");
    return false;
  };
  d.OnCommand(Dlg::kIdTime);
  EXPECT_EQ(d.Get_StartTime(), start);
}
