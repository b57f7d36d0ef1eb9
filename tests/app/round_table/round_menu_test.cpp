// The round menu: rows, greying and ticks per match type as a table of cases, the opening
// check, the line-up and table cards, and the commands through their hooks (right section and
// session, the match mutex free at every dialog, question and hook).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/round_table/round_menu.h"
#include "core/match_types.h"
#include "core/text_file.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "movements/round_start/round_time_dialog.h"
#include "online/wbf_export.h"
#include "platform/prompt.h"
#include "sheets/a4_cards.h"
#include "tests/app/round_table/checking_prompt.h"
#include "tests/model/model_helpers.h"
#include "tests/movements/round/table_dialog_fixture.h"

namespace {

using table_dialog_test::DialogMatch;
using table_dialog_test::CheckingPrompt;
using table_dialog_test::MutexIsFree;

// A match of one section "A" with a prompt and hooks that record instead of opening windows. A
// test seats tables, runs a command through Run and compares `calls`. The hooks that stand for
// dialogs, and the one for line-up cards, are not set here; the tests that need them set their
// own.
struct Fixture {
  // Declared first because members are initialised in order: `prompt` takes the mutex of `m`, and
  // `hooks` takes `prompt`.
  DialogMatch m;
  CheckingPrompt prompt{m.mutex};
  RoundMenu_Hooks hooks{prompt};
  // Hook calls made while the match mutex was held. It has to stay 0, as a window opened under the
  // mutex would block the other users of the match; `prompt.busy` counts the same for questions
  // and messages.
  int busy_hooks = 0;
  // One text per hook call, in order, with its arguments written out. "entry A 20" is the contract
  // entry of section A for session code 20, which is round 2 session 0.
  std::vector<std::string> calls;

  explicit Fixture(int match_type, int scoring_method = ScoringMethod_MatchPoints) : m(match_type, scoring_method) {
    // Sixteen entries T1 to T16, each with four players named after the number: entry 1 has p1,
    // q1, r1 and s1. Tests can then seat up to eight team tables without adding entries.
    for (int e = 1; e <= 16; ++e) m.Entry(e, "T" + std::to_string(e), {"p" + std::to_string(e), "q" + std::to_string(e), "r" + std::to_string(e), "s" + std::to_string(e)});
    // The hooks keep copies of this lambda, and it holds `this`, so a Fixture must stay where it
    // was built: a copied one would still record into the first.
    auto note = [this](const std::string& what) {
      busy_hooks += MutexIsFree(m.mutex) ? 0 : 1;
      calls.push_back(what);
    };
    hooks.open_contract_entry = [note](const std::string& s, const RSnum_kk& n) {
      note("entry " + s + " " + std::to_string(n.Code()));
    };
    hooks.open_board_contrast = [note](int id, const RSnum_kk& n) {
      note("contrast " + std::to_string(id) + " " + std::to_string(n.Code()));
    };
    hooks.open_td_log = [note](int id, const RSnum_kk& n) {
      note("log " + std::to_string(id) + " " + std::to_string(n.Code()));
    };
    hooks.online = [note](int cmd, int id, const RSnum_kk& n) {
      note("online " + std::to_string(cmd) + " " + std::to_string(id) + " " + std::to_string(n.Code()));
    };
    hooks.open_match_schedule = [note](int id, const std::vector<int>& s, const RSnum_kk& n, bool last, bool dir) {
      // Section id, count of the chosen sections, session code, last-session box and kind of
      // sheet. "sheet 1 2 20 last vs" is the versus sheet of two sections, opened from section 1
      // in round 2 with the box ticked.
      note("sheet " + std::to_string(id) + " " + std::to_string(s.size()) + " " + std::to_string(n.Code()) +
           (last ? " last" : " -") + (dir ? " dir" : " vs"));
    };
    hooks.open_table_cards = [note](const std::string& t, const std::string& s, const std::string& r, int type) {
      note("cards " + t + "|" + s + "|" + r + "|" + std::to_string(type));
    };
    hooks.show_notice = [note](const std::string& text) { note("notice " + text); };
    hooks.refresh = [note] { note("refresh"); };
  }

  // The state of session 0 of the round in section "A". A refusal fails the test and shows its
  // text, so tests that expect one call RoundMenu_Read themselves.
  RoundMenu_State Read(int round, int language = 1) {
    RoundMenu_State state;
    std::string refusal;
    EXPECT_TRUE(RoundMenu_Read(m.root, "A", RSnum_kk(round, 0), language, state, refusal)) << refusal;
    return state;
  }
  // Reads the state anew before each command, so a change a test has just made to the match
  // already counts for greying. The result tells whether the command changed the match: true after
  // an accepted rename, false after printing cards.
  bool Run(int id, int round = 1) { return RoundMenu_Run(id, Read(round), m.root, 1, hooks); }
};

TimeValue At(int y, int mo, int d, int h, int mi, int sec) {
  TimeValue t = 0;
  Time_FromFields(t, y, mo, d, h, mi, sec);
  return t;
}

// The ids of the greyed commands in menu order, so an expected list must keep that order too.
// Separators and submenu titles are passed over because they are no commands.
std::vector<int> DisabledIds(const PopupMenu_Model& menu) {
  std::vector<int> ids;
  for (const auto& row : menu.Rows())
    if (!row.separator && !row.submenu && !row.enabled) ids.push_back(row.id);
  return ids;
}

}  // namespace

TEST(RoundMenu, RowsInOrder) {
  Fixture f(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  // The arguments are round, table, home entry and away entry: here round 1, table 1, entry 1
  // against entry 2.
  f.m.Table(1, 1, 1, 2);
  std::vector<int> ids;
  // The model is flat: the rows of a submenu follow its title row in the same list. In the ids
  // below -1 stands for a separator and -2 for a submenu title.
  const PopupMenu_Model menu = RoundMenu_Build(f.Read(1), 1);
  for (const auto& row : menu.Rows())
    ids.push_back(row.separator ? -1 : row.submenu ? -2 : row.id);
  EXPECT_EQ(ids, (std::vector<int>{RoundMenuCmd_ExpandAll, RoundMenuCmd_RenameRound, -1, RoundMenuCmd_InputContract, RoundMenuCmd_BoardContrast, -1, RoundMenuCmd_CheckLineUp, RoundMenuCmd_TDLog, RoundMenuCmd_FindPlayer, -1, RoundMenuCmd_RoundTime, RoundMenuCmd_Countdown, RoundMenuCmd_MatchSchedule, RoundMenuCmd_TableDirection, RoundMenuCmd_TableNumCards,
                                   RoundMenuCmd_LineUpCards, -1, -2, RoundMenuCmd_OnlineLineUp, RoundMenuCmd_ImportLineUp, RoundMenuCmd_UploadSchedule, RoundMenuCmd_UploadDirection, RoundMenuCmd_UploadResults, -2, WbfExport_EntryList, WbfExport_PlayData, WbfExport_Deals, WbfExport_Butler, WbfExport_Datum, WbfExport_TableDirection,
                                   WbfExport_MatchSchedule}));
}

// Each case gives a match type, an online id and the whole list of greyed commands, so a command
// greyed too much fails as well as one greyed too little. An id of 0 or below greys the online
// commands and leaves the WBF exports alone; the knockout is the one type here whose rounds can be
// renamed.
TEST(RoundMenu, GreyingByMatchTypeAndMatchId) {
  struct Case {
    int match_type;
    int match_id;
    std::vector<int> disabled;
  } cases[] = {
      {MatchType_TeamSwiss, 5, {RoundMenuCmd_RenameRound}},
      {MatchType_TeamRoundRobin, 5, {RoundMenuCmd_RenameRound}},
      {MatchType_TeamKnockout, 5, {}},
      {MatchType_TeamAmericanWhist, 5, {RoundMenuCmd_RenameRound, RoundMenuCmd_TableDirection, RoundMenuCmd_LineUpCards, RoundMenuCmd_OnlineLineUp, RoundMenuCmd_ImportLineUp, RoundMenuCmd_UploadSchedule, RoundMenuCmd_UploadDirection, WbfExport_TableDirection, WbfExport_MatchSchedule}},
      {MatchType_Mitchell, 5, {RoundMenuCmd_RenameRound, RoundMenuCmd_LineUpCards, RoundMenuCmd_OnlineLineUp, RoundMenuCmd_ImportLineUp}},
      {MatchType_PairSwiss, 5, {RoundMenuCmd_RenameRound, RoundMenuCmd_LineUpCards, RoundMenuCmd_OnlineLineUp, RoundMenuCmd_ImportLineUp}},
      {MatchType_IndividualSheet, 5, {RoundMenuCmd_RenameRound, RoundMenuCmd_CheckLineUp, RoundMenuCmd_FindPlayer, RoundMenuCmd_LineUpCards, RoundMenuCmd_OnlineLineUp, RoundMenuCmd_ImportLineUp}},
      {MatchType_IndividualSwiss, 5, {RoundMenuCmd_RenameRound, RoundMenuCmd_CheckLineUp, RoundMenuCmd_FindPlayer, RoundMenuCmd_LineUpCards, RoundMenuCmd_OnlineLineUp, RoundMenuCmd_ImportLineUp}},
      {MatchType_TeamSwiss, 0, {RoundMenuCmd_RenameRound, RoundMenuCmd_OnlineLineUp, RoundMenuCmd_ImportLineUp, RoundMenuCmd_UploadSchedule, RoundMenuCmd_UploadDirection, RoundMenuCmd_UploadResults}},
      {MatchType_TeamKnockout, -3, {RoundMenuCmd_OnlineLineUp, RoundMenuCmd_ImportLineUp, RoundMenuCmd_UploadSchedule, RoundMenuCmd_UploadDirection, RoundMenuCmd_UploadResults}},
  };
  for (const Case& c : cases) {
    // A new match for each case, so neither type nor online id is left from the case before.
    Fixture f(c.match_type);
    {
      const MatchLock held(f.m.root);
      f.m.group->Set_OnlineId(held, c.match_id);
    }
    // An individual table seats four entries, 1 to 4; the others seat 1 and 2 and leave the last
    // two at 0. The temporary lock ends with this statement, before the menu is read.
    f.m.Session(1)->AddTable(MatchLock(f.m.root), 1, 1, 2, MatchType_IsIndividual(c.match_type) ? 3 : 0,
                             MatchType_IsIndividual(c.match_type) ? 4 : 0, "1~2", c.match_type);
    const PopupMenu_Model menu = RoundMenu_Build(f.Read(1), 1);
    EXPECT_EQ(DisabledIds(menu), c.disabled) << c.match_type << " id " << c.match_id;
    const std::string schedule = menu.Find(RoundMenuCmd_UploadSchedule)->label;
    // The label shows an id exactly when it is above 0: 5 appears, while 0 and -3 leave the label
    // without the bracket.
    EXPECT_EQ(schedule.find("(MatchID: ") != std::string::npos, c.match_id > 0) << schedule;
  }
}

TEST(RoundMenu, TicksLabelsAndMatchIdOfTheField) {
  Fixture f(MatchType_TeamSwiss);
  f.m.Table(1, 1, 1, 2);
  {
    const MatchLock held(f.m.root);
    f.m.Session(1)->Set_StartTime(held, At(2026, 1, 31, 18, 5, 0));
    f.m.Session(1)->Set_EndTime(held, At(2026, 1, 31, 20, 0, 0));
    f.m.group->Set_OnlineId(held, 77);
  }
  PopupMenu_Model menu = RoundMenu_Build(f.Read(1), 1);
  EXPECT_FALSE(menu.Find(RoundMenuCmd_ExpandAll)->checked);
  // The online id reads as the menu that sets it names it, in each language.
  EXPECT_EQ(menu.Find(RoundMenuCmd_UploadSchedule)->label, "[Online] Upload match schedule sheet[cn:上传对阵表]... (MatchID: 77)");
  EXPECT_EQ(RoundMenu_Build(f.Read(1), Lang_Chinese).Find(RoundMenuCmd_UploadSchedule)->label,
            "[在线发布]上传对阵表 (当前MatchID: 77)");
  // The expected text comes from the function for time ranges itself, so this checks that the
  // range stands in the label, not how a range is written.
  const std::string range = TimeRange_Text(At(2026, 1, 31, 18, 5, 0), At(2026, 1, 31, 20, 0, 0), true);
  EXPECT_EQ(menu.Find(RoundMenuCmd_RoundTime)->label, "Modify round time(cn:修改轮时间)... (" + range + ")");
  // A session without a time (start = end, as one read back without a time holds it) shows
  // none after the command, never a made-up "(2026-12-15 18:35-18:35)".
  {
    const MatchLock held(f.m.root);
    f.m.Session(1)->Set_EndTime(held, At(2026, 1, 31, 18, 5, 0));
  }
  EXPECT_EQ(RoundMenu_Build(f.Read(1), 1).Find(RoundMenuCmd_RoundTime)->label, "Modify round time(cn:修改轮时间)...");
  EXPECT_EQ(RoundMenu_Build(f.Read(1, 0), 0).Find(RoundMenuCmd_RoundTime)->label, "修改轮时间");
  EXPECT_EQ(RoundMenu_Build(f.Read(1, 0), 0).Find(RoundMenuCmd_InputContract)->label, "录入定约和结果");
  // The WBF submenu speaks the menu's language, its title too.
  const auto wbf_title = [](const PopupMenu_Model& m) {
    // Submenu titles are looked up by their text. Without a match the result is an empty string,
    // which fails the comparisons below.
    for (const PopupMenu_Row& row : m.Rows())
      if (row.submenu && row.label.find("WBF") != std::string::npos) return row.label;
    return std::string();
  };
  EXPECT_EQ(menu.Find(WbfExport_MatchSchedule)->label, "[WBF] Export match schedule...");
  EXPECT_EQ(menu.Find(WbfExport_EntryList)->label, "[WBF] Export entry list (with totals and ranks)...");
  EXPECT_EQ(wbf_title(menu), "Export to WBF");
  const PopupMenu_Model chinese = RoundMenu_Build(f.Read(1, 0), 0);
  EXPECT_EQ(chinese.Find(WbfExport_MatchSchedule)->label, "[WBF] 导出对阵表...");
  EXPECT_EQ(wbf_title(chinese), "导出到WBF");
  {
    const MatchLock held(f.m.root);
    f.m.group->Set_AllRoundsStarted(held, true);
  }
  // The tick follows the flag of the section, which the same command flips.
  EXPECT_TRUE(RoundMenu_Build(f.Read(1), 1).Find(RoundMenuCmd_ExpandAll)->checked);
  // A field ranked across its sections publishes under its first section's id.
  GroupOne_kk* b = nullptr;
  {
    const MatchLock held(f.m.root);
    b = f.m.field->AddGroup(held, 2, "B", "", "", "");
    // With 0 as its own id, section B cannot be the source of the 77 expected below; it has to
    // come from section A.
    b->Set_OnlineId(held, 0);
    f.m.field->Set_AcrossField(held, true);
  }
  // B needs a session of its own for round 1, since a read of a session that does not exist is
  // refused.
  FileNewSession(MatchLock(f.m.root), *b, RSnum_kk(1, 0));
  RoundMenu_State state;
  std::string refusal;
  ASSERT_TRUE(RoundMenu_Read(f.m.root, "B", RSnum_kk(1, 0), 1, state, refusal));
  EXPECT_EQ(state.match_id, 77);
}

TEST(RoundMenu, OpeningRefusedForAnUnlistedEntryOrAGoneSession) {
  Fixture f(MatchType_TeamSwiss);
  f.m.Table(1, 1, 1, 2);
  f.m.Table(1, 3, 9, 4);
  {
    const MatchLock held(f.m.root);
    // Renumbered after the seating, so table 3 still holds 9 while the list of entries now knows
    // only 99.
    ASSERT_TRUE(f.m.group->SignupList(held).RenumberEntry(held, 9, 99));
  }
  RoundMenu_State state;
  std::string refusal;
  EXPECT_FALSE(RoundMenu_Read(f.m.root, "A", RSnum_kk(1, 0), 1, state, refusal));
  EXPECT_EQ(refusal, "Team number 9 of Table 3 is not listed in the Teamlist(cn:3桌的队号9, 不在参赛表中).");
  EXPECT_FALSE(RoundMenu_Read(f.m.root, "A", RSnum_kk(1, 0), 0, state, refusal));
  EXPECT_EQ(refusal, "3桌的队号9, 不在参赛表中.");
  // Round 2 does not exist, which is refused without a text. The string still holds the message of
  // the call before, so this also checks that it is cleared.
  EXPECT_FALSE(RoundMenu_Read(f.m.root, "A", RSnum_kk(2, 0), 1, state, refusal));
  EXPECT_EQ(refusal, "");
  // An empty section name finds no section and is refused too.
  EXPECT_FALSE(RoundMenu_Read(f.m.root, "", RSnum_kk(1, 0), 1, state, refusal));
}

TEST(RoundMenu, LineUpCardsOpenThenClosedRooms) {
  Fixture f(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  for (int t = 1; t <= 8; ++t) {
    // Table t seats entries 2t-1 and 2t, so table 8 has 15 at home and 16 away.
    TableOne_kk* table = f.m.Table(1, t, 2 * t - 1, 2 * t);
    // Seats 0 to 3 are North, East, South and West of the open room, 4 to 7 the same in the closed
    // room. The spellings differ on purpose: the card drops the entry number in front and the
    // bracket behind, so "1.N(x)" is printed as "N", and a name without a number stays as it is.
    const char* names[8] = {"1.N(x)", "2.E", "3.S", "4.W", "5.n", "6.e", "7.s", "w"};
    const MatchLock held(*table);
    for (int i = 0; i < 8; ++i) table->Set_PlayerName(held, i, names[i]);
  }
  f.m.Table(1, 9, 0, 3);  // a bye table: no card
  f.m.field->Set_FieldName(MatchLock(f.m.root), "Open");
  RoundMenu_State state = f.Read(1, 1);
  std::string title, refusal;
  std::vector<PageOne_TableLineUo> pages;
  ASSERT_TRUE(RoundMenu_LineUpPages(f.m.root, state, 1, title, pages, refusal));
  // Eight tables with two rooms each; the bye at table 9 adds none.
  ASSERT_EQ(pages.size(), 16u);
  std::vector<int> tables;
  for (const auto& p : pages) tables.push_back(p.Get_Table());
  // All open rooms come first, then the closed rooms with the table number negated, so the cards
  // of one table lie eight pages apart.
  EXPECT_EQ(tables, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, -1, -2, -3, -4, -5, -6, -7, -8}));
  EXPECT_EQ(pages[0].Get_South(), "S");
  EXPECT_EQ(pages[0].Get_North(), "N");
  EXPECT_EQ(pages[0].Get_East(), "E");
  EXPECT_EQ(pages[0].Get_West(), "W");
  EXPECT_EQ(pages[8].Get_South(), "s");
  EXPECT_EQ(pages[8].Get_West(), "w");  // typed at a pad, without the entry number
  // The last page is the closed room of table 8. Home and away stay 15 and 16 there.
  EXPECT_EQ(pages[15].Get_HomeNumber(), 15);
  EXPECT_EQ(pages[15].Get_AwayName(), "T16");
  // One-character section name: left out of the title.
  EXPECT_EQ(title.find("A "), std::string::npos) << title;
  {
    const MatchLock held(f.m.root);
    f.m.group->Set_GroupName(held, "Senior");
  }
  // `state` was read while the section was still called "A", yet the title has the new name: it is
  // taken from the match when the pages are made. A longer name than one character is put in front
  // of the title.
  ASSERT_TRUE(RoundMenu_LineUpPages(f.m.root, state, 1, title, pages, refusal));
  EXPECT_EQ(title.rfind("Senior ", 0), 0u) << title;
  // The card's upper title line holds the section and round, the lower one the field.
  std::string upper, lower;
  f.hooks.open_lineup_cards = [&](const std::string& first, const std::string& second,
                                  const std::vector<PageOne_TableLineUo>&) {
    upper = first;
    lower = second;
  };
  // Printing cards changes nothing in the match.
  EXPECT_FALSE(RoundMenu_Run(RoundMenuCmd_LineUpCards, state, f.m.root, 1, f.hooks));
  EXPECT_EQ(upper, "Senior Round 1");
  EXPECT_EQ(lower, "Open");

  // A table whose team is missing: one message, nothing opens, mutex free.
  {
    const MatchLock held(f.m.root);
    // Back to "A", because Read looks the section up by that name.
    f.m.group->Set_GroupName(held, "A");
  }
  // Read before the renumbering below. Afterwards the opening check would refuse the menu, and the
  // check made by the card command itself would not be reached.
  state = f.Read(1, 1);
  {
    const MatchLock held(f.m.root);
    // Entry 6 is the away team of table 3 (2 x 3), hence the table named in the message.
    ASSERT_TRUE(f.m.group->SignupList(held).RenumberEntry(held, 6, 106));
  }
  int opened = 0;
  f.hooks.open_lineup_cards = [&](const std::string&, const std::string&, const std::vector<PageOne_TableLineUo>&) {
    ++opened;
  };
  EXPECT_FALSE(RoundMenu_Run(RoundMenuCmd_LineUpCards, state, f.m.root, 1, f.hooks));
  EXPECT_EQ(opened, 0);
  ASSERT_EQ(f.prompt.messages.size(), 1u);
  EXPECT_EQ(f.prompt.messages[0], "Table 3: the home or away team is not in the Teamlist[cn:3桌,主队或客队不在参赛表中!]");
  EXPECT_EQ(f.prompt.busy, 0);
}

TEST(RoundMenu, CommandsReachTheirHooksWithTheClickedSession) {
  Fixture f(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  {
    const MatchLock held(f.m.root);
    // An id above 0 enables the upload commands run below.
    f.m.group->Set_OnlineId(held, 7);
  }
  f.m.Table(1, 1, 1, 2);
  f.m.Table(2, 1, 1, 3);
  f.m.Table(2, 2, 2, 4);
  f.Run(RoundMenuCmd_InputContract, 2);
  f.Run(RoundMenuCmd_BoardContrast, 2);
  f.Run(RoundMenuCmd_TDLog, 1);
  f.Run(RoundMenuCmd_TableNumCards, 2);
  f.Run(RoundMenuCmd_UploadSchedule, 2);
  f.Run(RoundMenuCmd_UploadResults, 1);
  f.Run(WbfExport_EntryList, 2);
  f.Run(WbfExport_MatchSchedule, 2);
  // One section: no dialog, the last-session box counts as unticked.
  f.Run(RoundMenuCmd_MatchSchedule, 2);
  f.Run(RoundMenuCmd_TableDirection, 2);
  // Every call has the session it was run for: code 20 for round 2, 10 for round 1. The table
  // cards get both rooms as ranges, "1~2,-1~-2" for two tables, and the online calls carry the
  // command id first, then the section id.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"entry A 20", "contrast 1 20", "log 1 10", "cards Open|A|1~2,-1~-2|51",
                                               "online 2074 1 20", "online 2082 1 10", "online 2091 1 20",
                                               "online 99 1 20", "sheet 1 1 20 - vs", "sheet 1 1 20 - dir"}));
  EXPECT_EQ(f.busy_hooks, 0);
  // A greyed command does nothing.
  f.calls.clear();
  {
    const MatchLock held(f.m.root);
    f.m.group->Set_OnlineId(held, 0);
  }
  // Run builds its state anew and so sees the id of 0. The command is refused even though it is
  // called directly and not through a greyed row.
  EXPECT_FALSE(f.Run(RoundMenuCmd_UploadSchedule, 2));
  EXPECT_TRUE(f.calls.empty());
}

TEST(RoundMenu, SectionChoiceTicksLastSession) {
  Fixture f(MatchType_TeamSwiss);
  f.m.Table(1, 1, 1, 2);
  f.m.Table(2, 1, 1, 3);
  // With a second section in the field the sheet commands ask which sections to show.
  f.m.field->AddGroup(MatchLock(*f.m.field), 2, "B", "", "", "");
  std::vector<bool> shown_last;
  f.hooks.sections_dialog = [&](CDlgGroupNum_Selected& d) {
    f.busy_hooks += MutexIsFree(f.m.mutex) ? 0 : 1;
    EXPECT_EQ(d.rows.size(), 2u);
    // Keeps how the last-session box stood when the dialog opened, before the test answers.
    shown_last.push_back(d.last_round);
    // Both sections chosen, which gives the count of 2 in the calls below.
    d.result = {1, 2};
    return true;
  };
  f.Run(RoundMenuCmd_MatchSchedule, 2);
  f.Run(RoundMenuCmd_TableDirection, 1);
  // Ticked when opened from round 2, the last session here, and not from round 1. The box is left
  // as it was, so it goes on to the sheet: "last" in the first call, "-" in the second.
  EXPECT_EQ(shown_last, (std::vector<bool>{true, false}));
  EXPECT_EQ(f.calls, (std::vector<std::string>{"sheet 1 2 20 last vs", "sheet 1 2 10 - dir"}));
  // A cancelled dialog opens no sheet.
  f.hooks.sections_dialog = [](CDlgGroupNum_Selected&) { return false; };
  f.calls.clear();
  f.Run(RoundMenuCmd_MatchSchedule, 2);
  EXPECT_TRUE(f.calls.empty());
  EXPECT_EQ(f.busy_hooks, 0);
}

// The steps build on each other: the line-up filled in early is what the player search finds, and
// the start time stored midway is what the countdown gets. Keep their order.
TEST(RoundMenu, SessionEditsStoreUnderTheMutex) {
  Fixture f(MatchType_TeamKnockout);
  f.m.Table(1, 1, 1, 2);
  // 2002 flips the expand flag.
  EXPECT_TRUE(f.Run(RoundMenuCmd_ExpandAll));
  EXPECT_TRUE(f.m.group->Get_AllRoundsStarted());
  // 2022: the first line-up problem, or the all-clear once every seat is named.
  f.Run(RoundMenuCmd_CheckLineUp);
  ASSERT_EQ(f.prompt.messages.size(), 1u);
  // South of the open room is checked first.
  EXPECT_EQ(f.prompt.messages.back(), "Table 1, South: the line-up is empty.");
  // In seat order, with the entry number in front. Team 1 sits North-South in the open room and
  // East-West in the closed one, team 2 the other way round, so each seat agrees with its entry
  // and all eight players are listed in the team.
  const char* names[8] = {"1.p1", "2.p2", "1.q1", "2.q2", "2.r2", "1.r1", "2.s2", "1.s1"};
  {
    const MatchLock held(f.m.root);
    for (int i = 0; i < 8; ++i) f.m.Session(1)->GetTable(1)->Set_PlayerName(held, i, names[i]);
  }
  f.Run(RoundMenuCmd_CheckLineUp);
  ASSERT_EQ(f.prompt.messages.size(), 2u);
  EXPECT_EQ(f.prompt.messages.back(), "Line-up OK.[cn:出场表ok]");
  // 2024: the seated names offered, where the chosen one sits as a notice.
  f.hooks.find_player_dialog = [&](CDlgFindPlayer& d) {
    f.busy_hooks += MutexIsFree(f.m.mutex) ? 0 : 1;
    // All eight seats are offered, from both rooms of the one table.
    EXPECT_EQ(d.names.size(), 8u);
    d.chosen = "q1";
    return true;
  };
  f.calls.clear();
  f.Run(RoundMenuCmd_FindPlayer);
  // The answer is a single notice; the search does not ask for a refresh.
  ASSERT_EQ(f.calls.size(), 1u);
  EXPECT_EQ(f.calls[0].rfind("notice ", 0), 0u);
  EXPECT_NE(f.calls[0].find("q1"), std::string::npos) << f.calls[0];
  // 2029: both times stored on OK only.
  const TimeValue start = At(2026, 2, 1, 9, 0, 0), end = At(2026, 2, 1, 12, 30, 0);
  f.hooks.round_time_dialog = [&](CDlgRoundStart_SetRoundTime& d) {
    f.busy_hooks += MutexIsFree(f.m.mutex) ? 0 : 1;
    d.Set_StartTime(start);
    d.Set_EndTime(end);
    return true;
  };
  EXPECT_TRUE(f.Run(RoundMenuCmd_RoundTime));
  TimeValue got;
  f.m.Session(1)->Get_StartTime(got);
  EXPECT_EQ(got, start);
  f.m.Session(1)->Get_EndTime(got);
  EXPECT_EQ(got, end);
  // 2004: twelve ASCII bytes fit, thirteen are refused.
  std::string typed;
  // `typed` is captured by reference, so each run below enters what was assigned last.
  f.hooks.rename_dialog = [&](CDlgModifyRoundName& d) {
    f.busy_hooks += MutexIsFree(f.m.mutex) ? 0 : 1;
    EXPECT_EQ(d.round, 1);
    d.round_name = typed;
    return true;
  };
  typed = "ABCDEFGHIJKL";
  EXPECT_TRUE(f.Run(RoundMenuCmd_RenameRound));
  EXPECT_EQ(f.m.Session(1)->RoundName(), "ABCDEFGHIJKL");
  typed = "ABCDEFGHIJKLM";
  EXPECT_FALSE(f.Run(RoundMenuCmd_RenameRound));
  // A refused name leaves the stored one untouched.
  EXPECT_EQ(f.m.Session(1)->RoundName(), "ABCDEFGHIJKL");
  EXPECT_EQ(f.prompt.messages.back(),
            "Round name: \"ABCDEFGHIJKLM\" cannot be taken: it must be a name of at most 12 letters (a Chinese character "
            "counts as two); the old value is kept.");
  // On a Chinese system six CJK characters are twelve legacy bytes.
  const bool was_chinese = LegacyCodePage_IsChinese();
  LegacyCodePage_SetChinese(1);
  typed = "决赛第一阶段";
  EXPECT_TRUE(f.Run(RoundMenuCmd_RenameRound));
  EXPECT_EQ(f.m.Session(1)->RoundName(), "决赛第一阶段");
  // Seven characters make fourteen bytes, over the twelve allowed.
  typed = "决赛第一阶段甲";
  EXPECT_FALSE(f.Run(RoundMenuCmd_RenameRound));
  LegacyCodePage_SetChinese(was_chinese ? 1 : 0);
  EXPECT_EQ(f.m.Session(1)->RoundName(), "决赛第一阶段");
  // 2030: the section's title and screens go back only when accepted.
  bool accept = false;
  // The hook fills in title and screens on both runs and differs only in its result, so the first
  // run shows that values typed into a cancelled dialog are dropped.
  f.hooks.countdown = [&](std::string& title, const std::string& round_text, TimeValue s, TimeValue, const std::string& boards,
                          std::vector<std::string>& ips) {
    f.busy_hooks += MutexIsFree(f.m.mutex) ? 0 : 1;
    // The start time stored by the round time command above.
    EXPECT_EQ(s, start);
    EXPECT_EQ(boards, "1~2");
    EXPECT_FALSE(round_text.empty());
    title = "Final";
    ips = {"10.0.0.5"};
    return accept;
  };
  EXPECT_FALSE(f.Run(RoundMenuCmd_Countdown));
  EXPECT_EQ(f.m.group->CountdownTitle(), "");
  accept = true;
  EXPECT_TRUE(f.Run(RoundMenuCmd_Countdown));
  EXPECT_EQ(f.m.group->CountdownTitle(), "Final");
  EXPECT_EQ(f.m.group->CountdownScreens(), (std::vector<std::string>{"10.0.0.5"}));
  // Checked once at the end, for all the dialogs and messages of this test together.
  EXPECT_EQ(f.busy_hooks, 0);
  EXPECT_EQ(f.prompt.busy, 0);
}

TEST(RoundMenu, GoneSessionOpensNothing) {
  Fixture f(MatchType_TeamSwiss);
  f.m.Table(1, 1, 1, 2);
  // Read while the session exists, as for a menu that is still open when the session is deleted.
  // Fixture::Run would not do here, since it reads the state again and would already fail there.
  const RoundMenu_State state = f.Read(1);
  {
    const MatchLock held(f.m.root);
    f.m.group->DeleteSession(held, RSnum_kk(1, 0));
  }
  for (int id : std::initializer_list<int>{RoundMenuCmd_ExpandAll, RoundMenuCmd_InputContract, RoundMenuCmd_CheckLineUp, RoundMenuCmd_TableNumCards, RoundMenuCmd_UploadSchedule})
    EXPECT_FALSE(RoundMenu_Run(id, state, f.m.root, 1, f.hooks)) << id;
  // Each command ends quietly: no hook is called and no message is shown.
  EXPECT_TRUE(f.calls.empty());
  EXPECT_TRUE(f.prompt.messages.empty());
}
