// The all-win Swiss dialog's three steps and the knockout result dialog's pairing.
#include <gtest/gtest.h>

#include "tests/dialogs/model/typed_box_peek.h"

#include <string>
#include <vector>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/match_texts.h"
#include "movements/round_start/round_start_dialog.h"
#include "movements/round_start/all_win_dialog.h"
#include "movements/round_start/knockout_result_dialog.h"
#include "platform/prompt.h"

namespace {

using AllWin = CDlgRoundStart_AllWinSwiss;
using Knockout = CDlgRoundStart_Elimination;

// Tables 1.. with home 10+i, away 20+i and the given winners.
TableInfoRows_AllWin TableRows(const std::vector<int>& winners) {
  // TableRows({11, 22}) gives table 1 as 11 against 21 won by 11, and table 2 as 12 against 22 won
  // by 22. Winners are team numbers, not sides, and 0 stands for a tie. The caller must name a
  // team that sits at that table, as nothing here checks it.
  TableInfoRows_AllWin rows;
  for (size_t i = 0; i < winners.size(); ++i) {
    const int t = static_cast<int>(i) + 1;
    rows.emplace_back(t, 10 + t, 20 + t, "H" + std::to_string(t), "A" + std::to_string(t), winners[i],
                      "score " + std::to_string(t));
  }
  return rows;
}

// Row i, counted from 0, holds team 101+i with rank i+1, so a plan can be traced from the checked
// rows: row 2 is "103.T3" with rank 3.
std::vector<TeamInfo_one_forDlg_AllWinSwiss> Teams(int n) {
  std::vector<TeamInfo_one_forDlg_AllWinSwiss> teams;
  for (int i = 1; i <= n; ++i) teams.emplace_back(100 + i, "T" + std::to_string(i), i);
  return teams;
}

// Replaces all ticks instead of adding to them. The vector is sized by the rows now in the list,
// so the list must be filled first, and a row number past its end would index outside the vector.
void Check(DlgControl& list, const std::vector<int>& rows) {
  list.checks.assign(static_cast<size_t>(list.combo.Count()), false);
  for (int r : rows) list.checks[static_cast<size_t>(r)] = true;
}

// Setting the selection alone does not tell the dialog anything; the OnCommand call is what makes
// it show the score of the chosen table.
void Select(DialogModel& d, int list_id, int row) {
  d.Control(list_id).combo.selected = row;
  d.OnCommand(list_id);
}

}  // namespace

// Walks the three steps in order: the first offers the choice by rank, the second shows the list
// to check and swap, and the third shows the plan built from the checked rows. Each step locks
// what the one before it decided, and OK opens only in the last.
TEST(AllWinDialog, StepsShowAndLockTheirControls) {
  AllWin d;
  d.Set_Language(1);
  d.Set_UShaped(true);
  d.table_rows = TableRows({11, 22});
  d.OnInit();
  EXPECT_EQ(d.Caption(), " Swiss teams with all-win: start a new round(cn:全胜制瑞队开始新一轮) (U)");
  EXPECT_EQ(d.Step(), 1);
  for (int id : std::initializer_list<int>{AllWin::kIdList, AllWin::kIdSwap, AllWin::kIdLineBottom, AllWin::kIdPlanLabel, AllWin::kIdPlan,
                 AllWin::kIdCountMenu})
    EXPECT_FALSE(d.Control(id).visible) << id;
  // There is no plan to accept yet, so OK stays disabled until step 3.
  EXPECT_FALSE(d.Control(kIdOk).enabled);
  d.OnCommand(AllWin::kIdNext);
  EXPECT_EQ(d.Step(), 2);
  // The list has now been filled for one of the two ways, so the choice between them is locked.
  EXPECT_FALSE(d.Control(AllWin::kIdByRank).enabled);
  EXPECT_TRUE(d.Control(AllWin::kIdList).visible);
  EXPECT_TRUE(d.Control(AllWin::kIdSwap).visible);
  EXPECT_TRUE(d.Control(AllWin::kIdCountMenu).visible);
  EXPECT_EQ(d.Control(AllWin::kIdList).text, "Table\tHome\tAway\tWin");
  EXPECT_EQ(d.Control(AllWin::kIdList).combo.items[0].text, "1\t11.H1\t21.A1\t11");
  // Entering step 2 selects the first row, which is why the score of table 1 shows without a
  // click.
  EXPECT_EQ(d.Control(AllWin::kIdList).combo.selected, 0);
  EXPECT_EQ(d.Control(AllWin::kIdScore).text, "score 1");
  Select(d, AllWin::kIdList, 1);
  EXPECT_EQ(d.Control(AllWin::kIdScore).text, "score 2");
  Check(d.Control(AllWin::kIdList), {0, 1});
  d.OnCommand(AllWin::kIdNext);
  EXPECT_EQ(d.Step(), 3);
  // The plan has been built from the ticks and winners in the list; with the list and the swap
  // button locked, the two cannot drift apart.
  EXPECT_FALSE(d.Control(AllWin::kIdList).enabled);
  EXPECT_FALSE(d.Control(AllWin::kIdSwap).enabled);
  EXPECT_FALSE(d.Control(AllWin::kIdCountMenu).visible);
  EXPECT_TRUE(d.Control(AllWin::kIdPlan).visible);
  EXPECT_FALSE(d.Control(AllWin::kIdNext).enabled);
  EXPECT_TRUE(d.Control(kIdOk).enabled);
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(AllWin::kIdPlan)), "11:22");
  d.OnCommand(AllWin::kIdNext);  // nothing in step 3
  EXPECT_EQ(d.Step(), 3);
  ASSERT_EQ(d.OnOk(), 0);
  // The result is flat, home and away in turn, so the line "11:22" becomes 11, 22.
  EXPECT_EQ(d.result, (std::vector<int>{11, 22}));
}

// By rank, the checked teams are folded, first against last. The count must be a power of two: six
// is even and still refused, eight passes.
TEST(AllWinDialog, ByRankNeedsAPowerOfTwo) {
  ScriptedPrompt prompt;
  AllWin d;
  d.SetPrompt(prompt);
  d.team_rows = Teams(10);
  d.OnInit();
  // The box is read when Next is pressed, so setting its state is enough here.
  d.Control(AllWin::kIdByRank).checked = true;
  d.OnCommand(AllWin::kIdNext);
  EXPECT_EQ(d.Control(AllWin::kIdList).text, "队名\t名次");
  EXPECT_EQ(d.Control(AllWin::kIdList).combo.items[2].text, "103.T3\t3");
  // Rows are teams here and not tables, so there is no winner to swap.
  EXPECT_FALSE(d.Control(AllWin::kIdSwap).visible);
  Check(d.Control(AllWin::kIdList), {0, 1, 2, 3, 4, 5});
  d.OnCommand(AllWin::kIdNext);
  // The refusal keeps the dialog in step 2, so the director can correct the ticks and press Next
  // again.
  EXPECT_EQ(d.Step(), 2);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "队数须为2、4、8、16等2的乘方.");  // no stand-in "N"
  // Rows 0, 1, 2, 3, 5, 6, 8 and 9 are teams 101, 102, 103, 104, 106, 107, 109 and 110. Folding
  // them gives 101:110, 102:109, 103:107 and 104:106; the unchecked rows leave no gap.
  Check(d.Control(AllWin::kIdList), {0, 1, 2, 3, 5, 6, 8, 9});
  d.OnCommand(AllWin::kIdNext);
  EXPECT_EQ(d.Step(), 3);
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(AllWin::kIdPlan)), "101:110\r\n102:109\r\n103:107\r\n104:106");
}

// The U-shaped setting picks the order that is folded. Without it the winners stand in table order
// 11, 12, 23, 24 and give 11:24 and 12:23. With it they are first sorted by team_rows into 24, 11,
// 23, 12 and give 24:12 and 11:23.
TEST(AllWinDialog, ByTablesFoldsWinnersInListOrRankingOrder) {
  // Ranking: 24 first, then 11, 23, 12.
  std::vector<TeamInfo_one_forDlg_AllWinSwiss> ranking = {{24, "", 1}, {11, "", 2}, {23, "", 3}, {12, "", 4}};
  for (bool u : {false, true}) {
    AllWin d;
    d.Set_UShaped(u);
    d.team_rows = ranking;
    d.table_rows = TableRows({11, 12, 23, 24});
    d.OnInit();
    d.OnCommand(AllWin::kIdNext);
    Check(d.Control(AllWin::kIdList), {0, 1, 2, 3});
    d.OnCommand(AllWin::kIdNext);
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(AllWin::kIdPlan)), u ? "24:12\r\n11:23" : "11:24\r\n12:23");
  }
}

TEST(AllWinDialog, RefusalsInStepTwo) {
  {
    ScriptedPrompt prompt;
    AllWin d;
    d.SetPrompt(prompt);
    d.table_rows = TableRows({11, 12, 13});
    d.OnInit();
    d.OnCommand(AllWin::kIdNext);
    // Three winners cannot be paired off, so an odd count is refused when the winners come from
    // tables.
    Check(d.Control(AllWin::kIdList), {0, 1, 2});
    d.OnCommand(AllWin::kIdNext);
    EXPECT_EQ(d.Step(), 2);
    EXPECT_EQ(prompt.asked().at(0).text, "请选择偶数个队.");
  }
  {
    // A tie is refused until swapped: first to home, then to away.
    ScriptedPrompt prompt;
    AllWin d;
    d.SetPrompt(prompt);
    d.Set_Language(1);
    d.table_rows = TableRows({11, 0});
    d.OnInit();
    d.OnCommand(AllWin::kIdNext);
    // Two rows pass the check on the count, so the refusal that follows comes from the winner 0 in
    // the second one.
    Check(d.Control(AllWin::kIdList), {0, 1});
    d.OnCommand(AllWin::kIdNext);
    EXPECT_EQ(d.Step(), 2);
    EXPECT_EQ(prompt.asked().at(0).text, "The winning team number cannot be 0(cn:赢的队号不能为0).");
    Select(d, AllWin::kIdList, 1);
    // The swap works on the selected row, not on the checked ones. Table 2 is 12 against 22: the
    // first press turns 0 into 12, the second turns 12 into 22.
    d.OnCommand(AllWin::kIdSwap);
    EXPECT_EQ(d.Control(AllWin::kIdList).combo.items[1].text, "2\t12.H2\t22.A2\t12");
    d.OnCommand(AllWin::kIdSwap);
    EXPECT_EQ(d.Control(AllWin::kIdList).combo.items[1].text, "2\t12.H2\t22.A2\t22");
    EXPECT_EQ(d.table_rows[1].winner, 0);  // only the list changes
    // Rewriting the row text must not drop the ticks, or Next would see fewer teams than the
    // director chose.
    EXPECT_EQ(d.Control(AllWin::kIdList).checks, (std::vector<bool>{true, true}));
    d.OnCommand(AllWin::kIdNext);
    EXPECT_EQ(d.Step(), 3);
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(AllWin::kIdPlan)), "11:22");
    d.Control(AllWin::kIdPlan).typed.Set("0:0\r\n");
    EXPECT_EQ(d.OnOk(), AllWin::kIdPlan);
    EXPECT_EQ(prompt.asked().back().text,
              "Against plan of new round(cn:新一轮胜区对阵表): \"0:0\r\n\" cannot be taken: it must be at least one line "
              "home:away.");
  }
  {
    // No session: nothing to choose.
    ScriptedPrompt prompt;
    AllWin d;
    d.SetPrompt(prompt);
    d.OnInit();
    // Step 2 is reached even without tables; the refusals come only from the actions taken there.
    d.OnCommand(AllWin::kIdNext);
    d.OnCommand(AllWin::kIdSwap);
    d.OnCommand(AllWin::kIdNext);
    EXPECT_EQ(d.Step(), 2);
    ASSERT_EQ(prompt.asked().size(), 2u);
    EXPECT_EQ(prompt.asked()[0].text, "请选择一桌.");
    // Zero checked rows get the same message as an odd number, although zero is even.
    EXPECT_EQ(prompt.asked()[1].text, "请选择偶数个队.");
  }
}

// A menu id is 2000 plus the count it checks, so 2002 checks two rows and 2064 checks 64.
// ApplyCheckCount takes that id, not the bare count.
TEST(AllWinDialog, CheckCountMenuChecksTheFirstRows) {
  AllWin d;
  d.team_rows = Teams(20);
  d.OnInit();
  d.Control(AllWin::kIdByRank).checked = true;
  d.OnCommand(AllWin::kIdNext);
  const PopupMenu_Model menu = d.CheckCountMenu();
  ASSERT_EQ(menu.Rows().size(), 6u);
  EXPECT_EQ(menu.Rows()[0].id, 2002);
  // In the dialog's language (Chinese here), never an English word glued to the count.
  EXPECT_EQ(menu.Rows()[5].label, "勾选前64个...");
  // The menu is built anew on each call, so a language changed after OnInit shows at once in its
  // labels.
  d.Set_Language(1);
  EXPECT_EQ(d.CheckCountMenu().Rows()[0].label, "Check the first 2...");
  // The count is cut to the rows there are: asking for 64 of 20 checks all 20 and does not run
  // past the end.
  d.ApplyCheckCount(2064);
  EXPECT_EQ(d.Control(AllWin::kIdList).checks, std::vector<bool>(20, true));
  // All rows were checked just before, so ending with four shows that the command also clears the
  // rows beyond its count.
  d.ApplyCheckCount(2004);
  const std::vector<bool>& checks = d.Control(AllWin::kIdList).checks;
  EXPECT_EQ(std::count(checks.begin(), checks.end(), true), 4);
  EXPECT_TRUE(checks[3]);
  EXPECT_FALSE(checks[4]);
}

// Winners are paired with their neighbours in table order, not folded. Winners 11, 22, 13, 24
// leave the losers 21, 12, 23, 14. In round 2 the losers' pairs follow all the winners' pairs; in
// round 3 each losers' pair comes right after the winners' pair from the same two tables. An odd
// number of tables gives the last winner a bye and turns the losers off.
TEST(KnockoutDialog, ProposesWinnersAndOnRequestLosers) {
  const struct {
    std::vector<int> winners;
    int round;
    const char* plain;
    bool losers_enabled;
    const char* with_losers;
  } cases[] = {
      {{11, 22, 13, 24}, 2, "11:22\r\n13:24", true, "11:22\r\n13:24\r\n21:12\r\n23:14"},
      {{11, 22, 13, 24}, 3, "11:22\r\n13:24", true, "11:22\r\n21:12\r\n13:24\r\n23:14"},
      {{11, 22, 13}, 2, "11:22\r\n13:0", false, "11:22\r\n13:0"},
      {{11, 22}, 4, "11:22", true, "11:22\r\n21:12"},
  };
  for (const auto& c : cases) {
    Knockout d;
    d.Set_NewRoundNum(c.round);
    d.table_rows = TableRows(c.winners);
    d.OnInit();
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Knockout::kIdPlan)), c.plain);
    EXPECT_EQ(d.Control(Knockout::kIdAddLosers).enabled, c.losers_enabled);
    // The command is sent even where the button is disabled, so the handler itself must leave the
    // plan alone in that case.
    d.OnCommand(Knockout::kIdAddLosers);
    EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Knockout::kIdPlan)), c.with_losers) << c.round;
  }
}

// The winners are 3, 5, 2, 8 and the losers 4, 6, 1, 7. As this is round 3, tables 1 and 2 give
// 3:5 and then 4:6 before tables 3 and 4 give 2:8 and 1:7.
TEST(KnockoutDialog, WinnersOfTheIssueExample) {
  TableInfoRows_AllWin rows = {{1, 3, 4, "", "", 3, ""}, {2, 6, 5, "", "", 5, ""}, {3, 2, 1, "", "", 2, ""},
                               {4, 7, 8, "", "", 8, ""}};
  Knockout d;
  d.Set_NewRoundNum(3);
  d.table_rows = rows;
  d.OnInit();
  EXPECT_EQ(d.Caption(), " 淘汰赛-计算输赢, 第3轮");
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Knockout::kIdPlan)), "3:5\r\n2:8");
  d.OnCommand(Knockout::kIdAddLosers);
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Knockout::kIdPlan)), "3:5\r\n4:6\r\n2:8\r\n1:7");
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.result, (std::vector<int>{3, 5, 4, 6, 2, 8, 1, 7}));
}

TEST(KnockoutDialog, TieBlocksOkUntilSwappedAndEditsStandUntilTheNextSwap) {
  ScriptedPrompt prompt;
  Knockout d;
  d.SetPrompt(prompt);
  d.Set_NewRoundNum(2);
  d.table_rows = TableRows({11, 0});
  d.OnInit();
  EXPECT_EQ(d.Control(Knockout::kIdScore).text, "score 1");
  // In the plan a tie looks just like a bye, "11:0", so OnOk has to look at the winners in the
  // list and not only at the text.
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Knockout::kIdPlan)), "11:0");
  // The list is returned and not the plan, as the winner has to be settled there first.
  EXPECT_EQ(d.OnOk(), Knockout::kIdList);
  EXPECT_EQ(prompt.asked().at(0).text, "赢的队号不能为0.");
  Select(d, Knockout::kIdList, 1);
  EXPECT_EQ(d.Control(Knockout::kIdScore).text, "score 2");
  d.OnCommand(Knockout::kIdSwap);
  EXPECT_EQ(d.Winners(), (std::vector<int>{11, 12}));
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Knockout::kIdPlan)), "11:12");
  // The edited plan wins over the proposed one, and its 0:0 line is dropped, which leaves the
  // single pair 12:11.
  d.Control(Knockout::kIdPlan).typed.Set("12:11\r\n0:0");
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.result, (std::vector<int>{12, 11}));
  // Table 2 goes from its home team 12 to its away team 22, and the plan is written again from the
  // winners, so the typed 12:11 is gone.
  d.OnCommand(Knockout::kIdSwap);  // rebuilds the text
  EXPECT_EQ(d.Winners(), (std::vector<int>{11, 22}));
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Knockout::kIdPlan)), "11:22");
  // With each 0:0 line dropped nothing is left, so OnOk refuses where it accepted one such line
  // beside a real pair.
  d.Control(Knockout::kIdPlan).typed.Set("0:0\r\n0:0");
  EXPECT_EQ(d.OnOk(), Knockout::kIdPlan);
  EXPECT_EQ(prompt.asked().back().text, "新一轮对阵表: \"0:0\r\n0:0\" 不可用, 须为至少一行“主队:客队”.");
  // Without a selected row there is no table to swap, so the dialog asks for one and does not
  // index with -1.
  d.Control(Knockout::kIdList).combo.selected = -1;
  d.OnCommand(Knockout::kIdSwap);
  EXPECT_EQ(prompt.asked().back().text, "请选择一桌.");
}

// The next round's draw the director edits reads line by line or not at all: "4:x" used to
// pair team 4 with a bye. The refusal names the field and the line as typed, in the dialog's
// language, and the dialog stays open on the draw.
TEST(KnockoutAndAllWinDialogs, DrawReadsWholeOrIsRefused) {
  const struct {
    int language;
    const char* knockout, *all_win;
  } refusals[] = {
      // A draw proposed here was never stored: the refusal keeps no old value.
      {Lang_English, "Next round's draw[cn:新一轮对阵表]: \"4:x\" is not a line of the form 1:2.",
       "Against plan of new round(cn:新一轮胜区对阵表): \"4:x\" is not a line of the form 1:2."},
      {Lang_Chinese, "新一轮对阵表: \"4:x\" 不是 1:2 形式的行.",
       "新一轮胜区对阵表: \"4:x\" 不是 1:2 形式的行."},
  };
  for (const auto& r : refusals) {
    ScriptedPrompt prompt;
    Knockout k;
    k.SetPrompt(prompt);
    k.Set_Language(r.language);
    k.Set_NewRoundNum(2);
    k.table_rows = TableRows({11, 22});
    k.OnInit();
    k.Control(Knockout::kIdPlan).typed.Set("11:22\r\n4:x");
    EXPECT_EQ(k.OnOk(), Knockout::kIdPlan);
    // The first line, 11:22, reads well but is not handed out by itself: a single bad line leaves
    // the whole result empty.
    EXPECT_TRUE(k.result.empty());
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, r.knockout);
    // Full-width digits and colon read as typed.
    k.Control(Knockout::kIdPlan).typed.Set("１１：２２\r\n４：０");
    // The same dialog accepts a corrected plan after a refusal, and 4:0 is a valid pair, a bye
    // written on purpose.
    EXPECT_EQ(k.OnOk(), 0);
    EXPECT_EQ(k.result, (std::vector<int>{11, 22, 4, 0}));

    AllWin a;
    a.SetPrompt(prompt);
    a.Set_Language(r.language);
    a.table_rows = TableRows({11, 22});
    a.OnInit();
    // OnOk is called straight from step 1 here; it reads the plan box whatever the step, so the
    // reading can be tested without going through the list.
    a.Control(AllWin::kIdPlan).typed.Set("11:22\r\n4:x");
    EXPECT_EQ(a.OnOk(), AllWin::kIdPlan);
    EXPECT_TRUE(a.result.empty());
    // Both dialogs share one prompt, which already holds the knockout refusal, so the last
    // question is the one to compare.
    EXPECT_EQ(prompt.asked().back().text, r.all_win);
  }
}

// Home and away read alike in each round-start list of a team match: their columns are of one
// width (neither name cut sooner than the other), named home and away in the language.
TEST(RoundStartLists, HomeAndAwayAreColumnsOfOneWidth) {
  for (const int language : {Lang_Chinese, Lang_English}) {
    SCOPED_TRACE(language);
    const std::string home = Text_SelectLanguage(kText_HomeTeam, language);
    const std::string away = Text_SelectLanguage(kText_AwayTeam, language);
    AllWin all_win;
    all_win.Set_Language(language);
    all_win.table_rows = TableRows({11, 22});
    all_win.OnInit();
    // Next brings the all-win dialog to step 2, where its list shows; the other two dialogs are
    // ready after OnInit.
    all_win.OnCommand(AllWin::kIdNext);
    Knockout knockout;
    knockout.Set_Language(language);
    knockout.table_rows = TableRows({11, 22});
    knockout.OnInit();
    CDlgRoundStart start;
    start.Set_Language(language);
    start.match_type = MatchType_TeamSwiss;
    VSList_Append(start.tables, 7, 8, 0, 0, "1~8");
    start.OnInit();
    const struct {
      const char* name;
      // The entries refer to the controls and do not copy them, so the three dialogs must live as
      // long as this array.
      const DlgControl& list;
    } lists[] = {{"all-win", all_win.Control(AllWin::kIdList)},
                 {"knockout", knockout.Control(Knockout::kIdList)},
                 {"round start", start.Control(CDlgRoundStart::kIdList)}};
    for (const auto& l : lists) {
      SCOPED_TRACE(l.name);
      std::vector<std::string> headings;
      StringList_Split(headings, l.list.text, "\t", false);
      // Asserted before columns 1 and 2 are read: too few headings would make the next lines index
      // outside the vector.
      ASSERT_GE(headings.size(), 3u);
      EXPECT_EQ(headings[1], home);
      EXPECT_EQ(headings[2], away);
      // There must be one weight for each heading, or the two weights compared below could belong
      // to other columns.
      ASSERT_EQ(l.list.column_weights.size(), headings.size());
      EXPECT_EQ(l.list.column_weights[1], l.list.column_weights[2]);
    }
  }
}
