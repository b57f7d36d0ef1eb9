// The table menu: rows and greying per match type as a table of cases, the side words and
// value texts, and every command with its refusals. Every question, dialog and hook must find
// the match mutex free; a cancelled command leaves the match byte-identical.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/round_table/table_menu.h"
#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/menu_labels.h"
#include "core/score_hundredths.h"
#include "core/typed_number.h"
#include "dialogs/model/entry_dialogs.h"
#include "model/board_result.h"
#include "online/self_print.h"
#include "platform/prompt.h"
#include "tests/app/round_table/checking_prompt.h"
#include "tests/movements/round/table_dialog_fixture.h"

namespace {

// The refusal of a one-line answer: shown before the question is asked again with it.
std::string RefusalShown(const ScriptedPrompt& prompt) {
  // The script records questions and messages in one list. After a refused answer its last entry
  // is the repeated question, so the refusal stands just before it. When the last entry is
  // anything else, the bracketed words come back and the comparison fails with a readable text.
  const auto& asked = prompt.asked();
  if (asked.size() < 2 || asked.back().kind != ScriptedPrompt::Asked::Text) return "(not asked again)";
  return asked[asked.size() - 2].text;
}


using table_dialog_test::DialogMatch;
using table_dialog_test::CheckingPrompt;
using table_dialog_test::MutexIsFree;

// Members are initialised in the order they are declared, and each leans on the one before: the
// prompt takes the mutex of m, and the hooks take the prompt. Moving m or prompt further down
// would hand out a reference to something not yet built.
struct Fixture {
  DialogMatch m;
  CheckingPrompt prompt{m.mutex};
  TableMenu_Hooks hooks{prompt};
  // Counts the hook calls that found the match mutex held. A hook only adds to it, so a test that
  // wants the rule checked has to expect 0 at its end.
  int busy_hooks = 0;
  std::vector<std::string> calls;
  PrintLog log;
  int saves = 0;

  Fixture(int match_type, int scoring_method = ScoringMethod_MatchPoints) : m(match_type, scoring_method) {
    // The lambda holds the address of this fixture and is copied into the hooks below, so a
    // fixture must stay where it was built. A copied or moved one would still write to the calls
    // and busy_hooks of the first.
    auto note = [this](const std::string& what) {
      busy_hooks += MutexIsFree(m.mutex) ? 0 : 1;
      calls.push_back(what);
    };
    // Each hook leaves a text of its own kind with the number it was handed: the table number here
    // and for the team card, the entry number for the entry and pair cards. The tests compare
    // these texts to learn which window opened and for whom.
    hooks.open_contract_entry = [note](const TableDialog_Key& k) { note("entry " + std::to_string(k.table_num)); };
    hooks.show_entry_scorecard = [note](const TableDialog_Key&, int e) { note("entry card " + std::to_string(e)); };
    hooks.show_team_scorecard = [note](const TableDialog_Key& k) { note("team card " + std::to_string(k.table_num)); };
    hooks.show_pair_scorecard = [note](const TableDialog_Key&, int e) { note("pair card " + std::to_string(e)); };
    hooks.show_notice = [note](const std::string& text) { note("notice " + text); };
    hooks.refresh = [note] { note("refresh"); };
    hooks.print_log = &log;
    // Counts saves and nothing else; unlike the hooks above it does not look at the mutex.
    hooks.save_print_log = [this] { ++saves; };
  }

  // A failed read is reported here, yet the state is still returned, so the caller goes on with
  // what it has. Tests that expect a read to fail call TableMenu_Read themselves.
  TableMenu_State Read(int round, int table) {
    TableMenu_State state;
    EXPECT_TRUE(TableMenu_Read(m.root, "A", RSnum_kk(round, 0), table, state, Lang_English));
    return state;
  }
  // Goes to the command alone: Read asks for its state in English whatever is set here.
  int language = Lang_English;
  // Reads the state afresh just before the command, so the two agree on the table. A test that
  // needs an outdated state, or another language for a single call, uses TableMenu_Run directly.
  bool Run(int id, int round = 1, int table = 1) {
    return TableMenu_Run(id, Read(round, table), m.root, language, hooks);
  }
};

// Keeps the order of the menu, so comparing the result with a list checks the order of the rows as
// well as which of them are enabled.
std::vector<int> EnabledIds(const PopupMenu_Model& menu) {
  std::vector<int> ids;
  for (const auto& row : menu.Rows())
    if (!row.separator && row.enabled) ids.push_back(row.id);
  return ids;
}

}  // namespace

// Greyed rows count here too: the carry-over rows are expected although they are greyed for this
// match type. A separator is written as -1, which pins its place between the groups.
TEST(TableMenu, RowsInOrderWithSeparators) {
  Fixture f(MatchType_PairSwiss);
  f.m.Table(1, 1, 1, 2);
  std::vector<int> ids;
  const PopupMenu_Model menu = TableMenu_Build(f.Read(1, 1), 1);
  for (const auto& row : menu.Rows()) ids.push_back(row.separator ? -1 : row.id);
  EXPECT_EQ(ids, (std::vector<int>{TableMenuCmd_InputContract, TableMenuCmd_Verified, TableMenuCmd_MatchScore, TableMenuCmd_CarryA, TableMenuCmd_CarryB, TableMenuCmd_PenaltyA, TableMenuCmd_PenaltyB, -1, TableMenuCmd_RebuildBoards, -1, TableMenuCmd_SetSignupNum, TableMenuCmd_FillLineUp, -1, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable, -1,
                                   TableMenuCmd_Scorecard_NS, TableMenuCmd_Scorecard_EW, -1, TableMenuCmd_Scorecard}));
}

// The full list of enabled rows is given per case, so a row wrongly enabled fails as surely as one
// wrongly greyed. Compare PairSwiss with seats 1,2 and with 1,0: the bye takes away contract
// entry, verifying and filling the line-up, while scores, penalties and the table commands stay.
TEST(TableMenu, GreyingByMatchTypeAndBye) {
  struct Case {
    int match_type;
    int seats[4];  // a, b, c, d; 0 a bye
    std::vector<int> enabled;
  } cases[] = {
      {MatchType_Mitchell, {1, 2, 0, 0}, {TableMenuCmd_InputContract, TableMenuCmd_Verified, TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_FillLineUp, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable, TableMenuCmd_Scorecard_NS, TableMenuCmd_Scorecard_EW}},
      {MatchType_MitchellSameBoards, {1, 2, 0, 0},
       {TableMenuCmd_InputContract, TableMenuCmd_Verified, TableMenuCmd_MatchScore, TableMenuCmd_PenaltyA, TableMenuCmd_PenaltyB, TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_FillLineUp, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable, TableMenuCmd_Scorecard_NS, TableMenuCmd_Scorecard_EW, TableMenuCmd_Scorecard}},
      {MatchType_PairSwiss, {1, 0, 0, 0}, {TableMenuCmd_MatchScore, TableMenuCmd_PenaltyA, TableMenuCmd_PenaltyB, TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable, TableMenuCmd_Scorecard_NS, TableMenuCmd_Scorecard_EW, TableMenuCmd_Scorecard}},
      {MatchType_TeamSwiss, {1, 2, 0, 0}, {TableMenuCmd_InputContract, TableMenuCmd_Verified, TableMenuCmd_MatchScore, TableMenuCmd_PenaltyA, TableMenuCmd_PenaltyB, TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_FillLineUp, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable, TableMenuCmd_Scorecard}},
      {MatchType_TeamSwiss, {0, 2, 0, 0}, {TableMenuCmd_MatchScore, TableMenuCmd_PenaltyA, TableMenuCmd_PenaltyB, TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable, TableMenuCmd_Scorecard}},
      {MatchType_TeamRoundRobin, {1, 2, 0, 0}, {TableMenuCmd_InputContract, TableMenuCmd_Verified, TableMenuCmd_MatchScore, TableMenuCmd_PenaltyA, TableMenuCmd_PenaltyB, TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_FillLineUp, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable, TableMenuCmd_Scorecard}},
      {MatchType_TeamKnockout, {1, 2, 0, 0}, {TableMenuCmd_InputContract, TableMenuCmd_Verified, TableMenuCmd_CarryA, TableMenuCmd_CarryB, TableMenuCmd_PenaltyA, TableMenuCmd_PenaltyB, TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_FillLineUp, TableMenuCmd_Scorecard}},
      {MatchType_TeamAmericanWhist, {1, 2, 0, 0}, {TableMenuCmd_InputContract, TableMenuCmd_Verified, TableMenuCmd_RebuildBoards, TableMenuCmd_FillLineUp, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable, TableMenuCmd_Scorecard}},
      {MatchType_IndividualSheet, {1, 2, 0, 4}, {TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable}},
      {MatchType_IndividualSheet, {1, 2, 3, 4}, {TableMenuCmd_InputContract, TableMenuCmd_Verified, TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable}},
      {MatchType_IndividualSwiss, {1, 2, 3, 4}, {TableMenuCmd_InputContract, TableMenuCmd_Verified, TableMenuCmd_MatchScore, TableMenuCmd_PenaltyA, TableMenuCmd_PenaltyB, TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable}},
      {MatchType_IndividualSwiss, {1, 2, 3, 0}, {TableMenuCmd_MatchScore, TableMenuCmd_PenaltyA, TableMenuCmd_PenaltyB, TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable}},
      // A bye at c or d counts only for the individual types.
      {MatchType_PairSwiss, {1, 2, 0, 0}, {TableMenuCmd_InputContract, TableMenuCmd_Verified, TableMenuCmd_MatchScore, TableMenuCmd_PenaltyA, TableMenuCmd_PenaltyB, TableMenuCmd_RebuildBoards, TableMenuCmd_SetSignupNum, TableMenuCmd_FillLineUp, TableMenuCmd_AddTable, TableMenuCmd_DeleteTable, TableMenuCmd_Scorecard_NS, TableMenuCmd_Scorecard_EW, TableMenuCmd_Scorecard}},
  };
  for (const Case& c : cases) {
    Fixture f(c.match_type);
    // Adds the table through the session because all four seats are needed here. The lock is a
    // temporary that ends with this statement, so the mutex is free again when the menu state is
    // read.
    f.m.Session(1)->AddTable(MatchLock(f.m.root), 1, c.seats[0], c.seats[1], c.seats[2], c.seats[3], "1~2",
                             c.match_type);
    EXPECT_EQ(EnabledIds(TableMenu_Build(f.Read(1, 1), 1)), c.enabled)
        << c.match_type << " " << c.seats[0] << c.seats[1] << c.seats[2] << c.seats[3];
  }
}

// Scores are stored in hundredths and shown without trailing zeros: a penalty of 300 reads -3, a
// carry-over of 1250 reads 12.5. A side holding 0 shows its label alone. The side words follow the
// match type, NS and EW for pairs, home and away for teams.
TEST(TableMenu, SideWordsAndValues) {
  {
    Fixture f(MatchType_PairSwiss);
    TableOne_kk* t = f.m.Table(1, 1, 1, 2);
    {
      // The inner block ends the lock before the menu is read. Only side A gets a penalty, so the
      // label of side B shows what a zero looks like.
      const MatchLock held(*t);
      t->Set_Penalty(held, 300, 0);
      t->Set_ModifiedScore(held, 0, "12");
      t->Set_ModifiedScore(held, 1, "8");
    }
    const PopupMenu_Model en = TableMenu_Build(f.Read(1, 1), 1);
    EXPECT_EQ(en.Find(TableMenuCmd_PenaltyA)->label, "Penalty[cn:罚分](NS): -3");
    EXPECT_EQ(en.Find(TableMenuCmd_PenaltyB)->label, "Penalty[cn:罚分](EW)");
    // The two modified scores are stored as texts, one per side, and the row joins them as 12:8.
    EXPECT_EQ(en.Find(TableMenuCmd_MatchScore)->label, "Modify match score (Swiss/round robin)[cn:修改比赛分(瑞士/循环)](12:8)");
    EXPECT_EQ(TableMenu_Build(f.Read(1, 1), 0).Find(TableMenuCmd_PenaltyA)->label, "罚分(南北): -3");
  }
  {
    Fixture f(MatchType_TeamKnockout, ScoringMethod_TeamIMP);
    TableOne_kk* t = f.m.Table(1, 1, 1, 2);
    {
      const MatchLock held(*t);
      t->Set_Carry(held, 0, 1250);
    }
    const PopupMenu_Model zh = TableMenu_Build(f.Read(1, 1), 0);
    EXPECT_EQ(zh.Find(TableMenuCmd_CarryA)->label, "(淘汰赛)带分(主队)");
    EXPECT_EQ(zh.Find(TableMenuCmd_CarryB)->label, "(淘汰赛)带分(客队): 12.5");
    EXPECT_EQ(zh.Find(TableMenuCmd_PenaltyA)->label, "罚分(主队)");
    // This row is greyed for a knockout, but it is still in the menu and can be found with its
    // label.
    EXPECT_EQ(zh.Find(TableMenuCmd_MatchScore)->label, "修改比赛分(积分编排/循环)");
  }
}

// Each of the four reads misses by one thing: the table number, the round, the section, and a
// table number of 0. The second half covers a menu left open: its state still names table 1, so
// the command has to look the table up again when it runs.
TEST(TableMenu, GoneTableOpensNothing) {
  Fixture f(MatchType_TeamSwiss);
  f.m.Table(1, 1, 1, 2);
  TableMenu_State state;
  EXPECT_FALSE(TableMenu_Read(f.m.root, "A", RSnum_kk(1, 0), 7, state, Lang_English));
  EXPECT_FALSE(TableMenu_Read(f.m.root, "A", RSnum_kk(2, 0), 1, state, Lang_English));
  EXPECT_FALSE(TableMenu_Read(f.m.root, "B", RSnum_kk(1, 0), 1, state, Lang_English));
  EXPECT_FALSE(TableMenu_Read(f.m.root, "A", RSnum_kk(1, 0), 0, state, Lang_English));
  // Read, then deleted before the command runs: nothing happens.
  state = f.Read(1, 1);
  {
    const MatchLock held(*f.m.Session(1));
    f.m.Session(1)->DeleteTable_byNum(held, 1);
  }
  const std::string before = f.m.Text();
  // A valid answer waits in the script, so a command that wrongly went on to ask would get a
  // usable number rather than stop at a cancelled question.
  f.prompt.AnswerText("3");
  EXPECT_FALSE(TableMenu_Run(TableMenuCmd_PenaltyA, state, f.m.root, 1, f.hooks));
  EXPECT_FALSE(TableMenu_Run(TableMenuCmd_Verified, state, f.m.root, 1, f.hooks));
  EXPECT_EQ(f.m.Text(), before);
}

// What is typed loses its sign and is stored times 100: "-3" and "3" both become 300, "-7.5"
// becomes 750. Whether the number is added or taken off depends on the field, not on the sign
// typed.
TEST(TableMenu, CarryOverAndPenaltyAreStoredAbsolute) {
  Fixture f(MatchType_TeamKnockout, ScoringMethod_TeamIMP);
  f.m.Entry(1, "Dragons", {"Ann", "Bob"});
  f.m.Entry(2, "Eagles", {"Eve", "Fay"});
  TableOne_kk* t = f.m.Table(1, 1, 1, 2);
  f.prompt.AnswerText("-3");
  EXPECT_TRUE(f.Run(TableMenuCmd_PenaltyA));
  f.prompt.AnswerText("3");
  EXPECT_TRUE(f.Run(TableMenuCmd_PenaltyB));
  f.prompt.AnswerText("-7.5");
  EXPECT_TRUE(f.Run(TableMenuCmd_CarryB));
  EXPECT_EQ(t->Get_PenaltyA(), 300);
  EXPECT_EQ(t->Get_PenaltyB(), 300);
  EXPECT_EQ(t->Get_CarryB(), 750);
  // Full-width digits and the ideographic full stop of a Chinese input method read as their ASCII forms.
  f.prompt.AnswerText("４。５");
  EXPECT_TRUE(f.Run(2009));
  // "４。５" reads as 4.5 and is stored as 450, replacing the 300 from before.
  EXPECT_EQ(t->Get_PenaltyB(), 450);
  // The prompt names the side's entry; the default is the value the menu shows.
  ASSERT_GE(f.prompt.asked().size(), 2u);
  // The second question was the penalty of side B, whose seat holds entry 2, the Eagles.
  EXPECT_NE(f.prompt.asked()[1].text.find("Eagles"), std::string::npos);
  f.prompt.AnswerText(std::nullopt);
  const std::string before = f.m.Text();
  EXPECT_FALSE(f.Run(TableMenuCmd_PenaltyA));
  // The question offers the stored 300 as "-3", with the minus sign of the menu. Accepting it
  // unchanged stores 300 again because the sign is dropped, so a penalty does not flip when the
  // director just presses OK.
  EXPECT_EQ(f.prompt.initials.back(), "-3");
  EXPECT_EQ(f.m.Text(), before);
  EXPECT_EQ(TableMenu_Build(f.Read(1, 1), 1).Find(TableMenuCmd_PenaltyA)->label, "Penalty[cn:罚分](Home): -3");
  EXPECT_EQ(f.prompt.busy, 0);
  EXPECT_EQ(f.busy_hooks, 0);
}

// What the director types for a carry-over or penalty, in both languages: numbers read as
// typed, anything else is refused with a message naming the field and the old value stays.
TEST(TableMenu, CarryOverAndPenaltyReadAsTypedOrAreRefused) {
  Fixture f(MatchType_TeamKnockout, ScoringMethod_TeamIMP);
  f.m.Entry(1, "Dragons", {"Ann", "Bob"});
  f.m.Entry(2, "Eagles", {"Eve", "Fay"});
  TableOne_kk* t = f.m.Table(1, 1, 1, 2);
  // An empty value means the typed text is refused. An empty text is not: it reads as 0 and clears
  // the carry-over. The upper limit follows from storing hundredths in an int: 21474836.46 becomes
  // 2147483646, one below the largest 32-bit value, and 21474836.47 is already refused, with or
  // without a minus sign.
  const struct {
    int command;
    const char* typed;
    std::optional<int> value;
  } cases[] = {
      {TableMenuCmd_CarryA, "abc", std::nullopt}, {TableMenuCmd_CarryA, "１２．５", 1250},
      {TableMenuCmd_CarryA, "－５", 500},         {TableMenuCmd_CarryA, " 7 ", 700},
      {TableMenuCmd_CarryA, "7。5", 750},         {TableMenuCmd_CarryA, "", 0},
      {TableMenuCmd_PenaltyB, "3x", std::nullopt}, {TableMenuCmd_PenaltyB, "＋２", 200},
      // More decimals than a score holds are refused, never rounded: penalty "0.001" used to
      // erase the stored 9 to 0 without a word, "12.345" to be stored as 12.35.
      {TableMenuCmd_PenaltyB, "0.001", std::nullopt}, {TableMenuCmd_PenaltyB, "12.345", std::nullopt},
      {TableMenuCmd_CarryA, "0.001", std::nullopt},   {TableMenuCmd_CarryA, "１２．３４５", std::nullopt},
      // The sign is dropped, as the question says; the top of a score is taken, beyond it refused
      // as beyond the range the question states.
      {TableMenuCmd_PenaltyB, "-3", 300}, {TableMenuCmd_PenaltyB, "21474836.46", 2147483646},
      {TableMenuCmd_PenaltyB, "21474836.47", std::nullopt}, {TableMenuCmd_PenaltyB, "-21474836.47", std::nullopt},
  };
  for (int language : {0, 1}) {
    for (const auto& c : cases) {
      {
        const MatchLock held(f.m.root);
        // Both fields go back to 900 before each case, so no case depends on the one before. No
        // accepted value in the table is 900, so a kept old value cannot be mistaken for a stored
        // new one.
        t->Set_Carry(held, 900, 900);
        t->Set_Penalty(held, 900, 900);
      }
      // Remembers where the entries of this case begin. The question is then read at that index,
      // since a refusal adds further entries behind it and the last one would not always be the
      // first question.
      const size_t asked = f.prompt.asked().size();
      f.prompt.AnswerText(std::string(c.typed));
      const bool changed = TableMenu_Run(c.command, f.Read(1, 1), f.m.root, language, f.hooks);
      const int stored = c.command == TableMenuCmd_CarryA ? t->Get_CarryA() : t->Get_PenaltyB();
      // The command reports a change exactly when the text was accepted; a refusal followed by a
      // cancel counts as no change.
      EXPECT_EQ(changed, c.value.has_value()) << c.typed;
      EXPECT_EQ(stored, c.value.value_or(900)) << c.typed;
      const std::string said = f.prompt.asked()[asked].text;
      const bool penalty = c.command == TableMenuCmd_PenaltyB;
      // The question itself has to state the range, the two decimals and the dropped sign before
      // anything is typed, so this is checked for accepted and refused texts alike.
      EXPECT_NE(said.find(language == 0 ? "须为 -21474836.46 到 21474836.46 之间最多两位小数的数字;\n负号不计: "
                                        : "Takes a number from -21474836.46 to 21474836.46 with at most two decimals;\na "
                                          "minus sign is dropped: "),
                std::string::npos)
          << said;
      EXPECT_NE(said.find(language == 0 ? (penalty ? "罚分总是扣除" : "带分总是加上")
                                        : (penalty ? "a penalty is always taken off" : "a carry-over is always added")),
                std::string::npos)
          << said;
      if (c.value) continue;
      // The question, the refusal, then the question again with it (cancelled).
      ASSERT_EQ(f.prompt.asked().size(), asked + 3) << c.typed;
      const std::string field =
          c.command == TableMenuCmd_CarryA ? MenuLabel_CarryOver(language) : MenuLabel_Penalty(language);
      // The expected refusal comes from the shared typed-number helper, given the field's menu
      // label and the text exactly as typed, full-width characters included.
      EXPECT_EQ(RefusalShown(f.prompt), Typed_Refusal(TypedKind::Decimal, field, c.typed, language, "", TypedKeeps::OldValue));
    }
  }
  EXPECT_EQ(f.prompt.busy, 0);
}

TEST(TableMenu, RebuildBoardsKeepsListedResultsAfterAsking) {
  using namespace scoring_test;
  Fixture f(MatchType_PairSwiss);
  TableOne_kk* t = f.m.Table(1, 1, 1, 2, "1~8");
  {
    const MatchLock held(f.m.root);
    // All eight boards get a result in the open room, so any smaller set has something to lose and
    // an unwanted rebuild shows in the match text.
    for (int board = 1; board <= 8; ++board) Play(held, t, 0, board, Bid(4, kS), kNorth, 0);
  }
  const std::string before = f.m.Text();

  // An empty set is refused; so is a set holding a number below 1, which would be left out
  // ("0,1~4" rebuilt the table with 1 to 4 and said nothing of the 0).
  for (const char* empty : {"", "0", "-3", "0,1~4", "1~4,-2"}) {
    f.prompt.AnswerText(empty);
    EXPECT_FALSE(f.Run(TableMenuCmd_RebuildBoards));
    EXPECT_EQ(RefusalShown(f.prompt), "Rebuild board numbers(cn:重新生成用牌集合)...: \"" + std::string(empty) +
                                                "\" cannot be taken: it must be a list of board numbers, each above "
                                                "0; the old value is kept.");
    EXPECT_EQ(f.m.Text(), before);
  }
  // A list that does not read whole is refused naming it, in either language; nothing changes
  // ("1~x" used to rebuild the table with board 1 alone and drop the results of 2 to 8).
  const struct {
    int language;
    const char* message;
  } refusals[] = {
      {Lang_English,
       "Rebuild board numbers(cn:重新生成用牌集合)...: \"1~x\" is not a number list (such as 1~5,7); the old value is "
       "kept."},
      {Lang_Chinese, "重新生成用牌集合: \"1~x\" 不是数字列表 (如 1~5,7), 原值未改."},
  };
  // Calls the command directly because each row brings its own language.
  for (const auto& r : refusals) {
    f.prompt.AnswerText("1~x");
    EXPECT_FALSE(TableMenu_Run(TableMenuCmd_RebuildBoards, f.Read(1, 1), f.m.root, r.language, f.hooks));
    EXPECT_EQ(RefusalShown(f.prompt), std::string(r.message));
    EXPECT_EQ(f.m.Text(), before);
  }
  // Boards with results that would go are named first; Cancel keeps everything.
  f.prompt.AnswerText("1~4");
  // The list itself is fine, but going from 1~8 to 1~4 would drop the results of 5 to 8, so a
  // second question comes up and is answered with Cancel here.
  f.prompt.Answer(false);
  EXPECT_FALSE(f.Run(TableMenuCmd_RebuildBoards));
  EXPECT_NE(f.prompt.asked().back().text.find("5~8"), std::string::npos);
  EXPECT_EQ(f.m.Text(), before);

  f.prompt.AnswerText("1~4");
  f.prompt.Answer(true);
  EXPECT_TRUE(f.Run(TableMenuCmd_RebuildBoards));
  EXPECT_EQ(t->Board_List(), "1~4");
  // The rebuild must keep the results of boards that stay in the set, not just their numbers.
  for (int board = 1; board <= 4; ++board) EXPECT_TRUE(t->FindHistory_byBoard(board, 0)->Is_ValidResult());
  // The question offered the list as it stood when it was asked, 1~8, and not the new one.
  EXPECT_EQ(f.prompt.initials.back(), "1~8");

  // Growing the set asks nothing; new boards come empty; a repeat counts once; full-width
  // digits and punctuation read as typed.
  f.prompt.AnswerText("１～４，９、9");
  // The typed list comes down to 1~4, 9 and 9 again, giving "1~4,9". Boards 1 to 4 are all still
  // in it, so no result would go; no yes or no is put in the script because none should be asked
  // for.
  EXPECT_TRUE(f.Run(TableMenuCmd_RebuildBoards));
  EXPECT_EQ(t->Board_List(), "1~4,9");
  EXPECT_FALSE(t->FindHistory_byBoard(9, 0)->Is_ValidResult());
  EXPECT_EQ(f.prompt.busy, 0);
}

// The tables are numbered 3, 7 and 12, with gaps on purpose. A new table takes the highest number
// plus one, first 13 and then 14, rather than filling a gap, and it copies the boards of the table
// that was clicked.
TEST(TableMenu, AddTableRulesAndNumber) {
  Fixture f(MatchType_PairSwiss);
  for (int n = 1; n <= 30; ++n) f.m.Entry(n, "P" + std::to_string(n), {});
  f.m.Table(1, 3, 1, 2, "5~8");
  f.m.Table(1, 12, 3, 4, "1~2");
  TableOne_kk* empty_boards = f.m.Session(1)->AddTable(MatchLock(f.m.root), 7, 5, 6, 0, 0, "", MatchType_PairSwiss);
  // Makes sure the table really has no boards, since the later fallback to board 1 would prove
  // nothing otherwise.
  ASSERT_TRUE(empty_boards->Room(0).empty());
  // Puts a dialog in place that fills in the two entries and accepts, then tells whether the
  // outcome matched ok. A call with ok false therefore returns true when the command refused,
  // which is why each call is wrapped in EXPECT_TRUE.
  auto add = [&f](int clicked, int a, int b, bool ok) {
    f.hooks.signup_dialog = [&f, a, b](CDlgSetSignupNum_forTable& d) {
      EXPECT_TRUE(MutexIsFree(f.m.mutex));
      EXPECT_EQ(d.rows.front().first, 0);  // the bye is offered
      d.home = a, d.away = b;
      return true;
    };
    return f.Run(TableMenuCmd_AddTable, 1, clicked) == ok;
  };
  EXPECT_TRUE(add(3, 20, 21, true));
  const TableOne_kk* t13 = f.m.Session(1)->GetTable(13);
  ASSERT_NE(t13, nullptr);
  // 5~8 comes from the clicked table 3, not from table 12, which has the highest number and holds
  // 1~2.
  EXPECT_EQ(t13->Board_List(), "5~8");
  EXPECT_EQ(t13->Get_SignupA(), 20);
  // One bye is allowed. The clicked table 7 has no boards to copy, so the new table gets board 1.
  EXPECT_TRUE(add(7, 22, 0, true));
  EXPECT_EQ(f.m.Session(1)->GetTable(14)->Board_List(), "1");

  const std::string before = f.m.Text();
  // Entry 1 already sits at table 3, and further down entry 4 sits at table 12. An entry is
  // refused on either side and at whichever table of the round it is found, not just at the
  // clicked one.
  EXPECT_TRUE(add(3, 1, 25, false));
  EXPECT_EQ(f.prompt.asked().back().text, "There is already a card table and cannot be added[cn:参赛号已经有牌桌了,不能添加]");
  EXPECT_TRUE(add(3, 0, 0, false));
  EXPECT_EQ(f.prompt.asked().back().text, "Entry numbers cannot all be 0[cn:参赛号不能都为0]");
  EXPECT_TRUE(add(3, 25, 4, false));
  EXPECT_EQ(f.prompt.asked().back().text, "There is already a card table and cannot be added[cn:参赛号已经有牌桌了,不能添加]");
  f.hooks.signup_dialog = [](CDlgSetSignupNum_forTable&) { return false; };
  EXPECT_FALSE(f.Run(TableMenuCmd_AddTable, 1, 3));
  // The text was taken after the two tables were added, so this covers the three refusals and the
  // cancelled dialog together.
  EXPECT_EQ(f.m.Text(), before);
  EXPECT_EQ(f.prompt.busy, 0);
}

// Two steps guard the deletion: the code, compared exactly, so even a trailing blank is refused,
// and then a question that tells how many complete results would go. A wrong code ends the command
// with its message; unlike the carry-over, the question is not asked again.
TEST(TableMenu, DeleteTableNeedsTheExactCodeAndOk) {
  Fixture f(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  TableOne_kk* doomed = f.m.Table(1, 1, 1, 2);
  f.m.Table(1, 5, 3, 4);
  {
    // Three complete results go with the table: boards 1 and 2 of the open room, 1 of the closed.
    const MatchLock held(f.m.root);
    for (const auto& [board, room] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{1, 1}})
      ASSERT_TRUE(doomed->FindHistory_byBoard(board, room)->Set_Result(held, Call_Pass, 0, -1, 7));
  }
  const std::string before = f.m.Text();
  struct Case {
    std::optional<std::string> code;
    bool ok;
    std::string last_asked;
    int language;
  } refused[] = {{"71940 ", true,
                  "Password to delete the table: \"71940 \" is not it: it must be the password 71940; nothing is "
                  "deleted.",
                  Lang_English},
                 // A cancelled question is told as before, there being nothing typed to quote.
                 {std::nullopt, true, "Wrong password.", Lang_English},
                 {"", true,
                  "Password to delete the table: \"\" is not it: it must be the password 71940; nothing is deleted.",
                  Lang_English},
                 {"71941", true, "删除牌桌的密码: \"71941\" 不对, 须为密码 71940, 未删除任何内容.", Lang_Chinese},
                 {"71940", false, "Careful! Delete table 1? Its 3 complete results are deleted with it.", Lang_English},
                 {"71940", false, "谨慎! 要删除1桌么? 它的3个已完成的成绩将一起删除.", Lang_Chinese}};
  for (const Case& c : refused) {
    f.language = c.language;
    f.prompt.AnswerText(c.code);
    // An answer queued for a question that is not asked would stay in the script and be taken by a
    // later case. A cancelled code is an empty optional, which compares unequal to the code, so it
    // queues nothing either.
    if (c.code == kTableDelete_Code) f.prompt.Answer(c.ok);  // only then is it asked
    EXPECT_FALSE(f.Run(TableMenuCmd_DeleteTable, 1, 1));
    EXPECT_EQ(f.prompt.asked().back().text, c.last_asked);
    EXPECT_EQ(f.m.Text(), before);
  }
  f.language = Lang_English;
  f.prompt.AnswerText("71940");
  f.prompt.Answer(true);
  EXPECT_TRUE(f.Run(TableMenuCmd_DeleteTable, 1, 1));
  // Only the clicked table goes, and the other one keeps its number 5.
  EXPECT_EQ(f.m.Session(1)->GetTable(1), nullptr);
  EXPECT_NE(f.m.Session(1)->GetTable(5), nullptr);
  EXPECT_EQ(f.prompt.busy, 0);
}

// The command looks at both rooms together: 0,0 becomes 1,1, then 1,1 becomes 0,0, and a mixed 0,1
// becomes 1,1. The print marks test both parts of the match: entries 3 and 4 sit at the table and
// lose theirs under key 10, while entry 5 and the mark under key 20 stay.
TEST(TableMenu, VerifiedFlipsBothRoomsAndErasesPrintMarks) {
  Fixture f(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  TableOne_kk* t = f.m.Table(1, 1, 3, 4);
  PrintLog_MarkPrinted(f.log, 1, 3, 10);
  PrintLog_MarkPrinted(f.log, 1, 4, 10);
  PrintLog_MarkPrinted(f.log, 1, 5, 10);
  PrintLog_MarkPrinted(f.log, 1, 3, 20);
  EXPECT_TRUE(f.Run(TableMenuCmd_Verified));
  EXPECT_EQ(t->RoomComplete(0), 1);
  EXPECT_EQ(t->RoomComplete(1), 1);
  EXPECT_FALSE(PrintLog_IsPrinted(f.log, 1, 3, 10));
  EXPECT_FALSE(PrintLog_IsPrinted(f.log, 1, 4, 10));
  EXPECT_TRUE(PrintLog_IsPrinted(f.log, 1, 5, 10));
  EXPECT_TRUE(PrintLog_IsPrinted(f.log, 1, 3, 20));
  // Two marks were erased, but the log is saved once for the whole command.
  EXPECT_EQ(f.saves, 1);
  EXPECT_TRUE(f.Run(TableMenuCmd_Verified));
  EXPECT_EQ(t->RoomComplete(0), 0);
  EXPECT_EQ(t->RoomComplete(1), 0);
  // One room marked counts as not verified: both get set.
  t->Set_RoomComplete(MatchLock(f.m.root), 1, 1);
  EXPECT_TRUE(f.Run(TableMenuCmd_Verified));
  EXPECT_EQ(t->RoomComplete(0), 1);
  EXPECT_EQ(t->RoomComplete(1), 1);
}

TEST(TableMenu, UnverifyingOpensBothRoomsToThePadsWithTheDirectorsBoards) {
  Fixture f(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  TableOne_kk* t = f.m.Table(1, 1, 3, 4);
  // Gives two digits for a room, first whether the director marked the board, then whether it is
  // closed to the pads. Both rooms joined read "1111" when everything is marked and closed, "0000"
  // when everything is open. The lock covers both reads, so they belong to the same moment.
  auto marked = [&](int room) {
    std::lock_guard<OwnerMutex> lock(f.m.mutex);
    HistoryOne_newkk* r = t->FindHistory_byBoard(1, room);
    return std::to_string(r->Get_ByDirector()) + std::to_string(t->Board_ClosedToPads(*r, room));
  };
  {
    // The block ends the lock before the command runs, as the command's questions and hooks must
    // find the mutex free.
    const MatchLock held(f.m.root);
    for (int room : {Room_Open, Room_Closed}) t->FindHistory_byBoard(1, room)->Set_ByDirector(held, true);
  }
  EXPECT_EQ(marked(Room_Open) + marked(Room_Closed), "1111");
  // Verified: the marks stay; unverified: the rooms and the boards are the pads' again.
  EXPECT_TRUE(f.Run(TableMenuCmd_Verified));
  EXPECT_EQ(marked(Room_Open) + marked(Room_Closed), "1111");
  EXPECT_TRUE(f.Run(TableMenuCmd_Verified));
  EXPECT_EQ(marked(Room_Open) + marked(Room_Closed), "0000");
}

// The reverse of the team case: here the mark under key 0 is erased and the one under key 10
// stays. Only the open room is set, and room 1 keeps its 0.
TEST(TableMenu, VerifiedOfAMovementTypeUsesTheEventKey) {
  Fixture f(MatchType_Mitchell);
  TableOne_kk* t = f.m.Table(1, 1, 3, -4);
  PrintLog_MarkPrinted(f.log, 1, 3, 0);
  PrintLog_MarkPrinted(f.log, 1, 3, 10);
  EXPECT_TRUE(f.Run(TableMenuCmd_Verified));
  EXPECT_FALSE(PrintLog_IsPrinted(f.log, 1, 3, 0));
  EXPECT_TRUE(PrintLog_IsPrinted(f.log, 1, 3, 10));
  EXPECT_EQ(t->RoomComplete(0), 1);
  EXPECT_EQ(t->RoomComplete(1), 0);
}

// Putting an entry at a second table is stored and then warned about, whereas adding a table with
// such an entry is refused. The dialog must open with the entries now at the table, and its waiver
// is stored as the table's forfeit.
TEST(TableMenu, SetSignupNumStoresAndWarnsOfDoubles) {
  Fixture f(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  for (int n = 1; n <= 4; ++n) f.m.Entry(n, "T" + std::to_string(n), {});
  TableOne_kk* t1 = f.m.Table(1, 1, 1, 2);
  f.m.Table(1, 2, 3, 4);
  f.hooks.signup_dialog = [&f](CDlgSetSignupNum_forTable& d) {
    EXPECT_TRUE(MutexIsFree(f.m.mutex));
    EXPECT_EQ(d.home, 1);
    EXPECT_EQ(d.away, 2);
    d.away = 3;  // already at table 2
    d.waiver = 1;
    return true;
  };
  EXPECT_TRUE(f.Run(TableMenuCmd_SetSignupNum));
  EXPECT_EQ(t1->Get_SignupB(), 3);
  EXPECT_EQ(t1->Get_ForfeitSignup(), 1);
  ASSERT_FALSE(f.calls.empty());
  // A search limited to position 0 tests how the text begins. It is the first recorded call, so
  // the warning comes before any refresh.
  EXPECT_EQ(f.calls.front().rfind("notice ", 0), 0u);
  EXPECT_EQ(f.busy_hooks, 0);
}

// Opening a window changes nothing in the match by itself, so every case expects false. The pair
// card is that of side A, or of side B when A is a bye: 5,2 opens 5 and 0,2 opens 2. With 0,0
// there is nobody to show, and a message appears instead.
TEST(TableMenu, WindowsOfOtherPartsOpenThroughTheirHooks) {
  struct Case {
    int match_type;
    int a, b;
    int id;
    std::string call;  // empty: none
    std::string message;
  } cases[] = {
      {MatchType_TeamSwiss, 1, 2, TableMenuCmd_InputContract, "entry 1", ""},
      {MatchType_TeamSwiss, 1, 2, TableMenuCmd_Scorecard, "team card 1", ""},
      {MatchType_TeamAmericanWhist, 1, 2, TableMenuCmd_Scorecard, "team card 1", ""},
      {MatchType_PairSwiss, 0, 2, TableMenuCmd_Scorecard, "pair card 2", ""},
      {MatchType_PairSwiss, 5, 2, TableMenuCmd_Scorecard, "pair card 5", ""},
      {MatchType_PairSwiss, 0, 0, TableMenuCmd_Scorecard, "",
       "There is no team number in the table, so the scoresheet cannot be viewed(cn:牌桌中没有队号,不能查看记分表)"},
      {MatchType_PairSwiss, 5, 2, TableMenuCmd_Scorecard_NS, "entry card 5", ""},
      {MatchType_PairSwiss, 5, 2, TableMenuCmd_Scorecard_EW, "entry card 2", ""},
      // Greyed: nothing opens.
      {MatchType_TeamSwiss, 1, 2, TableMenuCmd_Scorecard_NS, "", ""},
      {MatchType_PairSwiss, 0, 2, TableMenuCmd_InputContract, "", ""},
      {MatchType_Mitchell, 1, 2, TableMenuCmd_Scorecard, "", ""},
  };
  for (const Case& c : cases) {
    Fixture f(c.match_type);
    f.m.Table(1, 1, c.a, c.b);
    // The command checks the greying itself: calling it by its id for a greyed row opens nothing
    // and shows no message.
    EXPECT_FALSE(f.Run(c.id));
    EXPECT_EQ(f.calls.empty() ? "" : f.calls.front(), c.call) << c.match_type << " " << c.id;
    EXPECT_EQ(f.prompt.asked().empty() ? "" : f.prompt.asked().back().text, c.message);
    EXPECT_EQ(f.busy_hooks, 0);
  }
}

// Both dialogs are cancelled, so the commands return false and the match text stays the same. A
// greyed row would return false as well; the two counters show that each dialog really opened, and
// just once.
TEST(TableMenu, MatchScoreAndLineUpRunTheirDialogs) {
  Fixture f(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  table_dialog_test::FillTeamSwiss(f.m);
  int score_runs = 0, lineup_runs = 0;
  f.hooks.match_score_dialog = [&](CDlgInputMatchScore&) {
    EXPECT_TRUE(MutexIsFree(f.m.mutex));
    ++score_runs;
    return false;
  };
  f.hooks.lineup_dialog = [&](CDlgFill_Line_Up_byRoundSession&) {
    EXPECT_TRUE(MutexIsFree(f.m.mutex));
    ++lineup_runs;
    return false;
  };
  const std::string before = f.m.Text();
  EXPECT_FALSE(f.Run(TableMenuCmd_MatchScore));
  EXPECT_FALSE(f.Run(TableMenuCmd_FillLineUp));
  EXPECT_EQ(score_runs, 1);
  EXPECT_EQ(lineup_runs, 1);
  EXPECT_EQ(f.m.Text(), before);
}
