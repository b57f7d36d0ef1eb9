// The section menu: greying, ticks and labels per match type and section state as tables of
// cases, the number settings as typed, round starts and their refusals, and the deletion of
// the last round. Every question, dialog and hook must find the match mutex free (except the
// one hook documented to run under it); a cancelled command leaves the match byte-identical.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/round_table/section_menu.h"
#include "core/match_types.h"
#include "movements/round_start/knockout_result_dialog.h"
#include "online/self_print.h"
#include "platform/prompt.h"
#include "tests/app/round_table/checking_prompt.h"
#include "tests/movements/round/table_dialog_fixture.h"

namespace {

using table_dialog_test::DialogMatch;
using table_dialog_test::CheckingPrompt;
using table_dialog_test::MutexIsFree;

struct Fixture {
  DialogMatch m;
  CheckingPrompt prompt{m.mutex};
  SectionMenu_Hooks hooks;
  int busy_hooks = 0;
  std::vector<std::string> calls;
  PrintLog log;
  int saves = 0;
  bool knockout_ok = false;

  explicit Fixture(int match_type, int scoring_method = ScoringMethod_MatchPoints) : m(match_type, scoring_method) {
    auto note = [this](const std::string& what) {
      busy_hooks += MutexIsFree(m.mutex) ? 0 : 1;
      calls.push_back(what);
    };
    hooks.recalc = [note](int id) { note("recalc " + std::to_string(id)); };
    hooks.start_round = [note](int id, const RoundStart_Switches& s) {
      note("start " + std::to_string(id) + (s.new_session ? " session" : "") + (s.all_win_u ? " allwin-u" : "") +
           (s.knockout_tables.empty() ? "" : " knockout"));
      return RoundStart_Outcome{};
    };
    hooks.start_all_rounds = [note](int id) { note("all rounds " + std::to_string(id)); };
    hooks.start_all_sections = [note](int id) { note("all sections " + std::to_string(id)); };
    hooks.rebuild_recorder_index = [note] { note("index"); };
    hooks.knockout_dialog = [this, note](CDlgRoundStart_Elimination& d) {
      note("knockout " + std::to_string(d.Get_NewRoundNum()));
      if (knockout_ok) d.result = {1, 2};
      return knockout_ok;
    };
    hooks.drop_session_logs = [this](int id, int key) {
      busy_hooks += MutexIsFree(m.mutex) ? 1 : 0;  // runs inside the command's hold
      calls.push_back("drop " + std::to_string(id) + " " + std::to_string(key));
    };
    hooks.print_log = &log;
    hooks.save_print_log = [this] { ++saves; };
    hooks.show_scores = [note](const std::string& field, const std::string& section, int round, bool matrix) {
      note("scores " + field + "/" + section + " " + std::to_string(round) + (matrix ? " matrix" : ""));
    };
    hooks.show_realtime_scores = [note](const std::string& field, const std::vector<int>& ids) {
      note("live " + field + " " + std::to_string(ids.size()));
    };
    hooks.open_movement_sheet = [note](const std::string& title, int, const std::string&, const std::string&, int) {
      note("sheet " + title);
    };
    hooks.online = [note](int id, int group) { note("online " + std::to_string(id) + " " + std::to_string(group)); };
    hooks.refresh = [note] { note("refresh"); };
  }

  SectionMenu_State Read(const std::string& name = "A") {
    SectionMenu_State state;
    EXPECT_TRUE(SectionMenu_Read(m.root, m.mutex, name, 1, state));
    return state;
  }
  bool Run(int id) { return SectionMenu_Run(id, Read(), m.root, m.mutex, 1, hooks); }
  void Done() {
    EXPECT_EQ(prompt.busy, 0);
    EXPECT_EQ(busy_hooks, 0);
  }
};

const PopupMenu_Row& RowOf(const PopupMenu_Model& menu, int id) {
  static const PopupMenu_Row none{};
  const PopupMenu_Row* row = menu.Find(id);
  EXPECT_NE(row, nullptr) << id;
  return row ? *row : none;
}
bool Enabled(const SectionMenu_State& s, int id) { return RowOf(SectionMenu_Build(s, 1), id).enabled; }

}  // namespace

// Which items each match type enables (the section has a session, a movement and a MatchID).
TEST(SectionMenu, EnabledPerMatchType) {
  struct Case {
    int type;
    std::vector<int> on, off;
  };
  const std::vector<Case> cases = {
      {MatchType_Mitchell, {2016, 2030, 2056}, {2003, 2005, 2008, 2012, 2009, 2006, 2023, 2064, 2902, 2908, 2110}},
      {MatchType_MitchellSameBoards, {2902, 2056, 2110}, {2016, 2030, 2005, 2064, 2908}},
      {MatchType_PairSwiss, {2005, 2008, 2009, 2010, 2056, 2902, 2110}, {2012, 2013, 2016, 2064, 2003}},
      {MatchType_TeamSwiss, {2005, 2008, 2012, 2013, 2009, 2010, 2064, 2902}, {2003, 2016, 2056, 2006, 2908}},
      {MatchType_TeamRoundRobin, {2003, 2005, 2023, 2064, 2902, 2908}, {2008, 2012, 2009, 2016, 2006, 2056}},
      {MatchType_TeamKnockout, {2003, 2006, 2064, 2902}, {2005, 2008, 2012, 2016, 2023, 2056}},
      {MatchType_TeamAmericanWhist, {2016}, {2005, 2008, 2902, 2064, 2056, 2110}},
      {MatchType_IndividualSwiss, {2005, 2008}, {2009, 2016, 2056, 2902}},
      {MatchType_IndividualSheet, {2016}, {2005, 2056, 2902}},
  };
  for (const Case& c : cases) {
    Fixture f(c.type);
    f.m.Table(1, 1, 1, 2);
    f.m.group->Set_MovementText("1-2");
    f.m.group->Set_OnlineId(7);
    const SectionMenu_State s = f.Read();
    for (int id : c.on) EXPECT_TRUE(Enabled(s, id)) << c.type << " " << id;
    for (int id : c.off) EXPECT_FALSE(Enabled(s, id)) << c.type << " " << id;
    for (int id : {2045, 2046}) EXPECT_FALSE(Enabled(s, id)) << c.type;
    for (int id : {2002, 2004, 2007, 2022, 2032, 2062, 2038, 2039, 2042, 2047, 2052, 2053, 2102, 2104})
      EXPECT_TRUE(Enabled(s, id)) << c.type << " " << id;
  }
}

// Greying from the section's state: sessions, sections, movement text, MatchID.
TEST(SectionMenu, GreyingFromState) {
  struct Case {
    const char* what;
    bool session, second_section, movement, match_id;
    std::vector<int> on, off;
  };
  const std::vector<Case> cases = {
      {"bare", false, false, false, false, {2034}, {2003, 2018, 2036, 2017, 2060, 2202, 2104, 2106, 2108, 2110}},
      {"session", true, false, true, true, {2018, 2003, 2060, 2202, 2104, 2106, 2108, 2110}, {2034, 2036, 2017}},
      {"two sections", false, true, true, false, {2036, 2017, 2034}, {2018, 2104}},
      {"no movement", true, true, false, true, {2104, 2106, 2036}, {2060, 2017, 2202}},
  };
  for (const Case& c : cases) {
    Fixture f(MatchType_TeamRoundRobin);
    if (c.session) f.m.Table(1, 1, 1, 2);
    if (c.second_section) f.m.field->AddGroup(2, "B", "", "", "");
    if (c.movement) f.m.group->Set_MovementText("1-2");
    if (c.match_id) f.m.group->Set_OnlineId(1234);
    const SectionMenu_State s = f.Read();
    for (int id : c.on) EXPECT_TRUE(Enabled(s, id)) << c.what << " " << id;
    for (int id : c.off) EXPECT_FALSE(Enabled(s, id)) << c.what << " " << id;
  }
}

TEST(SectionMenu, LabelsAndTicks) {
  Fixture f(MatchType_TeamSwiss);
  f.m.group->Set_StartTableNum(12);
  f.m.group->Set_OnlineId(1234);
  f.m.group->Set_RealtimePolicy(0);
  f.m.group->Set_InputMode(2);
  f.m.group->Set_PauseSelfPrint(true);
  PopupMenu_Model menu = SectionMenu_Build(f.Read(), 1);
  EXPECT_EQ(RowOf(menu, 2004).label, "Adjust the starting table number for next round(cn:调整下轮起始桌号)... 12");
  EXPECT_EQ(RowOf(menu, 2102).label, "[Online]Set MatchID(cn:设置MatchID)... = 1234");
  EXPECT_EQ(RowOf(menu, 2110).label, "[Online]Up Realtime Score(cn:上传实时成绩表)(全部打完)(300s)");
  EXPECT_TRUE(RowOf(menu, 2110).checked);
  for (int id = 2042; id <= 2047; ++id) EXPECT_EQ(RowOf(menu, id).checked, id == 2044) << id;
  EXPECT_TRUE(RowOf(menu, 2053).checked);
  EXPECT_FALSE(RowOf(menu, 2052).checked);
  f.m.group->Set_RealtimePolicy(-1);
  menu = SectionMenu_Build(f.Read(), 1);
  EXPECT_EQ(RowOf(menu, 2110).label, "[Online]Up Realtime Score(cn:上传实时成绩表)(300s)");
  EXPECT_FALSE(RowOf(menu, 2110).checked);
  EXPECT_EQ(RowOf(SectionMenu_Build(f.Read(), 0), 2060).label.find("轮转表"), 0u);
  // The live broadcast follows the online account; the print start round shows in brackets.
  SectionMenu_State s = f.Read();
  EXPECT_FALSE(RowOf(SectionMenu_Build(s, 1), 2802).enabled);
  s.online_account = true;
  s.print_start_round = 3;
  menu = SectionMenu_Build(s, 1);
  EXPECT_TRUE(RowOf(menu, 2802).enabled);
  EXPECT_EQ(RowOf(menu, 2056).label,
            "[Pair match，Start round num for printting.[cn:双人赛 自助打印 起始轮] (3)");
}

TEST(SectionMenu, KnockoutHasOneScoreItemPerRound) {
  Fixture f(MatchType_TeamKnockout);
  f.m.Table(1, 1, 1, 2);
  f.m.Table(3, 1, 1, 2);
  const PopupMenu_Model menu = SectionMenu_Build(f.Read(), 1);
  EXPECT_EQ(menu.Find(2908), nullptr);
  EXPECT_EQ(menu.Find(2910), nullptr);
  EXPECT_EQ(menu.Find(2912), nullptr);
  EXPECT_EQ(RowOf(menu, 2913).label, "Match Scores(cn:成绩表)  3Round");
  EXPECT_EQ(menu.Rows().back().id, 2913);
  EXPECT_FALSE(f.Run(2913));
  EXPECT_EQ(f.calls, (std::vector<std::string>{"scores Open/A 3"}));
  f.Done();
}

TEST(SectionMenu, AcrossFieldUsesFirstSectionsMatchId) {
  Fixture f(MatchType_Mitchell);
  GroupOne_kk* second = f.m.field->AddGroup(2, "B", "", "", "");
  f.m.field->Set_AcrossField(true);
  f.m.group->Set_OnlineId(55);
  second->Set_OnlineId(99);
  SectionMenu_State s;
  ASSERT_TRUE(SectionMenu_Read(f.m.root, f.m.mutex, "B", 1, s));
  EXPECT_EQ(s.match_id, 55);
  f.prompt.AnswerText("77");
  EXPECT_TRUE(SectionMenu_Run(2102, s, f.m.root, f.m.mutex, 1, f.hooks));
  EXPECT_EQ(f.m.group->Get_OnlineId(), 77);
  EXPECT_EQ(second->Get_OnlineId(), 99);
  f.Done();
}

// Numbers typed into the text input: leading digits, else 0, then each setting's range.
TEST(SectionMenu, NumberSettingsAsTyped) {
  struct Case {
    int id;
    std::optional<std::string> typed;
    int stored;
  };
  const std::vector<Case> cases = {
      {2004, "1", 0},  {2004, "300", 0}, {2004, "abc", 0}, {2004, "12", 12}, {2004, "12x", 12},
      {2005, "1", 0},  {2005, "300", 0}, {2005, "abc", 0}, {2005, "12", 12}, {2008, "1", 1},
      {2008, "17", 0}, {2008, "16", 16}, {2056, "3", 3},   {2102, "0", 0},   {2102, "1234", 1234},
      {2004, std::nullopt, 5}, {2102, std::nullopt, 5},
      // Full-width digits of a Chinese input method read as their ASCII forms.
      {2004, "１２", 12}, {2102, "１２３４", 1234},
  };
  for (const Case& c : cases) {
    Fixture f(MatchType_PairSwiss);
    f.m.group->Set_StartTableNum(5);
    f.m.group->Set_OnlineId(5);
    const std::string before = f.m.Text();
    f.prompt.AnswerText(c.typed);
    EXPECT_EQ(f.Run(c.id), c.typed.has_value()) << c.id;
    const GroupOne_kk& g = *f.m.group;
    const int value = c.id == 2004   ? g.Get_StartTableNum()
                      : c.id == 2005 ? g.Get_StartRank()
                      : c.id == 2008 ? g.Get_RepeatVSRound()
                      : c.id == 2056 ? g.Get_PrintStartRound()
                                     : g.Get_OnlineId();
    EXPECT_EQ(value, c.stored) << c.id << " " << c.typed.value_or("<cancel>");
    if (!c.typed) {
      EXPECT_EQ(f.m.Text(), before);
    }
    f.Done();
  }
  Fixture f(MatchType_PairSwiss);
  f.m.group->Set_OnlineId(5);
  f.m.group->Set_MovementText("1-2");
  f.prompt.AnswerText("0");
  EXPECT_TRUE(f.Run(2102));
  for (int id : {2104, 2202, 2106, 2108, 2110}) EXPECT_FALSE(Enabled(f.Read(), id)) << id;
}

TEST(SectionMenu, NewRoundRefusals) {
  {  // American whist: at most entries - 1 rounds
    Fixture f(MatchType_TeamAmericanWhist);
    for (int e = 1; e <= 3; ++e) f.m.Entry(e, "T" + std::to_string(e), {});
    f.m.Table(1, 1, 1, 2);
    f.m.Table(2, 1, 1, 3);
    EXPECT_FALSE(f.Run(2002));
    ASSERT_EQ(f.prompt.asked().size(), 1u);
    EXPECT_EQ(f.prompt.asked()[0].text, "仙鹤下蛋最多只能N-1轮.[cn:仙鹤下蛋最多只能N-1轮.]");
    EXPECT_EQ(f.calls, (std::vector<std::string>{"recalc 1"}));
    f.Done();
  }
  {  // knockout with a session: the dialog first, Cancel ends
    Fixture f(MatchType_TeamKnockout);
    f.m.Table(1, 1, 1, 2);
    EXPECT_FALSE(f.Run(2002));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"recalc 1", "knockout 2"}));
    f.calls.clear();
    f.knockout_ok = true;
    EXPECT_TRUE(f.Run(2002));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"recalc 1", "knockout 2", "start 1 knockout", "index"}));
    f.Done();
  }
  {  // all rounds with a session already
    Fixture f(MatchType_Mitchell);
    f.m.Table(1, 1, 1, 2);
    EXPECT_FALSE(f.Run(2016));
    ASSERT_EQ(f.prompt.asked().size(), 1u);
    EXPECT_EQ(f.prompt.asked()[0].text, "There's already a round, Cannot start all rounds!(cn:已经有轮了, 不能开始所有轮)");
    EXPECT_TRUE(f.calls.empty());
    f.Done();
  }
  {  // round robin: a new session, then the index
    Fixture f(MatchType_TeamRoundRobin);
    f.m.Table(1, 1, 1, 2);
    EXPECT_TRUE(f.Run(2003));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"start 1 session", "index"}));
    f.Done();
  }
  {  // all-win U: recomputed first
    Fixture f(MatchType_TeamSwiss);
    EXPECT_TRUE(f.Run(2013));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"recalc 1", "start 1 allwin-u", "index"}));
    f.Done();
  }
}

TEST(SectionMenu, DeleteLastRoundNeedsTheExactCode) {
  for (const std::optional<std::string>& typed : {std::optional<std::string>("46913 "), std::optional<std::string>()}) {
    Fixture f(MatchType_TeamSwiss);
    f.m.Table(1, 1, 1, 2);
    const std::string before = f.m.Text();
    f.prompt.AnswerText(typed);
    EXPECT_FALSE(f.Run(2018));
    EXPECT_EQ(f.m.Text(), before);
    if (typed) {
      ASSERT_EQ(f.prompt.asked().size(), 2u);
      EXPECT_EQ(f.prompt.asked()[1].text, "Password error.");
    }
    f.Done();
  }
  Fixture f(MatchType_TeamSwiss);  // right code, then No
  f.m.Table(1, 1, 1, 2);
  const std::string before = f.m.Text();
  f.prompt.AnswerText("46913");
  f.prompt.Answer(false);
  EXPECT_FALSE(f.Run(2018));
  EXPECT_EQ(f.m.Text(), before);
  f.Done();
}

TEST(SectionMenu, DeleteLastRoundDropsLogsAndPrintMarks) {
  Fixture f(MatchType_TeamSwiss);
  f.m.Entry(1, "T1", {});
  f.m.Entry(2, "T2", {});
  f.m.Table(1, 1, 1, 2);
  f.m.Table(2, 1, 2, 1);
  PrintLog_MarkPrinted(f.log, 1, 1, 20);
  PrintLog_MarkPrinted(f.log, 1, 2, 10);
  f.prompt.AnswerText("46913");
  f.prompt.Answer(true);
  EXPECT_TRUE(f.Run(2018));
  EXPECT_EQ(f.m.group->FindSession(RSnum_kk(2, 0)), nullptr);
  EXPECT_NE(f.m.group->FindSession(RSnum_kk(1, 0)), nullptr);
  EXPECT_FALSE(PrintLog_IsPrinted(f.log, 1, 1, 20));
  EXPECT_TRUE(PrintLog_IsPrinted(f.log, 1, 2, 10));
  EXPECT_EQ(f.saves, 1);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"drop 1 20", "index", "refresh"}));
  f.Done();
  // The only session gone: 2003 and 2018 grey at the next opening, 2034 comes back.
  f.prompt.AnswerText("46913");
  f.prompt.Answer(true);
  EXPECT_TRUE(f.Run(2018));
  EXPECT_EQ(f.saves, 2);  // saved also when nothing was marked
  const SectionMenu_State s = f.Read();
  EXPECT_FALSE(Enabled(s, 2018));
  EXPECT_TRUE(Enabled(s, 2034));
  f.Done();
}

TEST(SectionMenu, ViewsAndUploadsReachTheirHooks) {
  Fixture f(MatchType_TeamRoundRobin);
  f.m.Table(1, 1, 1, 2);
  f.m.Table(1, 2, 2, 1);  // 1 and 2 meet twice
  f.m.group->Set_MovementText("1-2");
  f.m.group->Set_OnlineId(3);
  EXPECT_FALSE(f.Run(2908));
  EXPECT_EQ(f.prompt.asked().back().text, "有重复的对阵,请使用常规成绩表!");
  EXPECT_FALSE(f.Run(2910));
  EXPECT_FALSE(f.Run(2902));  // one section: no dialog
  EXPECT_FALSE(f.Run(2060));
  EXPECT_FALSE(f.Run(2106));
  EXPECT_FALSE(f.Run(2202));
  EXPECT_EQ(f.calls, (std::vector<std::string>{"scores Open/A 0", "live Open 1", "sheet Open-A", "recalc 1",
                                               "online 2106 1", "online 2202 1"}));
  f.m.field->Set_AcrossField(true);
  f.calls.clear();
  EXPECT_FALSE(f.Run(2910));
  EXPECT_EQ(f.calls, (std::vector<std::string>{"scores Open/ 0"}));
  f.Done();
}

TEST(SectionMenu, SettingsAndGoneSection) {
  Fixture f(MatchType_Mitchell);
  f.m.field->AddGroup(2, "B", "", "", "");
  EXPECT_TRUE(f.Run(2047));
  EXPECT_EQ(f.m.group->Get_InputMode(), 5);
  EXPECT_FALSE(f.Run(2045));  // greyed: refused even when scripted
  EXPECT_TRUE(f.Run(2052));
  EXPECT_TRUE(f.m.group->Get_PauseRecorders());
  EXPECT_EQ(f.calls, (std::vector<std::string>{"index", "refresh", "index"}));
  SectionMenu_State b;
  ASSERT_TRUE(SectionMenu_Read(f.m.root, f.m.mutex, "B", 1, b));
  f.prompt.Answer(true);
  EXPECT_TRUE(SectionMenu_Run(2036, b, f.m.root, f.m.mutex, 1, f.hooks));
  EXPECT_EQ(f.m.field->Groups().front()->Get_GroupName(), "B");
  f.prompt.Answer(true);
  EXPECT_TRUE(SectionMenu_Run(2034, b, f.m.root, f.m.mutex, 1, f.hooks));
  EXPECT_EQ(f.m.field->GroupCount(), 1);
  // The section gone meanwhile: nothing opens.
  f.calls.clear();
  EXPECT_FALSE(SectionMenu_Run(2052, b, f.m.root, f.m.mutex, 1, f.hooks));
  EXPECT_TRUE(f.calls.empty());
  SectionMenu_State none;
  EXPECT_FALSE(SectionMenu_Read(f.m.root, f.m.mutex, "", 1, none));
  f.Done();
}
