// The section menu: greying, ticks and labels per match type and section state as tables of
// cases, the number settings as typed, round starts and their refusals, and the deletion of
// the last round. Every question, dialog and hook must find the match mutex free (except the
// one hook documented to run under it); a cancelled command leaves the match byte-identical.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/round_table/section_menu.h"
#include "core/match_types.h"
#include "core/menu_labels.h"
#include "core/text_bilingual.h"
#include "dialogs/model/device_dialogs.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "movements/round_start/knockout_result_dialog.h"
#include "movements/round_start/round_start_texts.h"
#include "online/self_print.h"
#include "platform/prompt.h"
#include "tests/app/round_table/checking_prompt.h"
#include "tests/support/as_typed.h"
#include "tests/movements/round/table_dialog_fixture.h"
#include "recorded_violations.h"

namespace {

// The refusal of a one-line answer: shown before the question is asked again with it.
std::string RefusalShown(const ScriptedPrompt& prompt) {
  const auto& asked = prompt.asked();
  if (asked.size() < 2 || asked.back().kind != ScriptedPrompt::Asked::Text) return "(not asked again)";
  return asked[asked.size() - 2].text;
}


using table_dialog_test::DialogMatch;
using table_dialog_test::CheckingPrompt;
using table_dialog_test::MutexIsFree;

struct Fixture {
  DialogMatch m;
  CheckingPrompt prompt{m.mutex};
  SectionMenu_Hooks hooks{prompt};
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
    // The one recompute convention: called with the match mutex held.
    hooks.recalc = [this](const MatchLock&, int id) {
      EXPECT_TRUE(m.mutex.HeldByThisThread());
      calls.push_back("recalc " + std::to_string(id));
    };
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
    EXPECT_TRUE(SectionMenu_Read(m.root, name, 1, state));
    return state;
  }
  int language = Lang_English;
  bool Run(int id) { return SectionMenu_Run(id, Read(), m.root, language, hooks); }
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
      {MatchType_Mitchell, {SectionMenuCmd_StartAllRounds, SectionMenuCmd_ExportText, SectionMenuCmd_PrintStartRound}, {SectionMenuCmd_NewSession, SectionMenuCmd_StartRank, SectionMenuCmd_RematchRound, SectionMenuCmd_AllWinRound, SectionMenuCmd_RandomRound, SectionMenuCmd_TeamNums, SectionMenuCmd_Movement, SectionMenuCmd_LineUpRate, SectionMenuCmd_LiveScores, SectionMenuCmd_ScoreMatrix, SectionMenuCmd_Realtime}},
      {MatchType_MitchellSameBoards, {SectionMenuCmd_LiveScores, SectionMenuCmd_PrintStartRound, SectionMenuCmd_Realtime}, {SectionMenuCmd_StartAllRounds, SectionMenuCmd_ExportText, SectionMenuCmd_StartRank, SectionMenuCmd_LineUpRate, SectionMenuCmd_ScoreMatrix}},
      {MatchType_PairSwiss, {SectionMenuCmd_StartRank, SectionMenuCmd_RematchRound, SectionMenuCmd_RandomRound, SectionMenuCmd_UShapedRound, SectionMenuCmd_PrintStartRound, SectionMenuCmd_LiveScores, SectionMenuCmd_Realtime}, {SectionMenuCmd_AllWinRound, SectionMenuCmd_AllWinURound, SectionMenuCmd_StartAllRounds, SectionMenuCmd_LineUpRate, SectionMenuCmd_NewSession}},
      {MatchType_TeamSwiss, {SectionMenuCmd_StartRank, SectionMenuCmd_RematchRound, SectionMenuCmd_AllWinRound, SectionMenuCmd_AllWinURound, SectionMenuCmd_RandomRound, SectionMenuCmd_UShapedRound, SectionMenuCmd_LineUpRate, SectionMenuCmd_LiveScores}, {SectionMenuCmd_NewSession, SectionMenuCmd_StartAllRounds, SectionMenuCmd_PrintStartRound, SectionMenuCmd_TeamNums, SectionMenuCmd_ScoreMatrix}},
      {MatchType_TeamRoundRobin, {SectionMenuCmd_NewSession, SectionMenuCmd_StartRank, SectionMenuCmd_Movement, SectionMenuCmd_LineUpRate, SectionMenuCmd_LiveScores, SectionMenuCmd_ScoreMatrix}, {SectionMenuCmd_RematchRound, SectionMenuCmd_AllWinRound, SectionMenuCmd_RandomRound, SectionMenuCmd_StartAllRounds, SectionMenuCmd_TeamNums, SectionMenuCmd_PrintStartRound}},
      {MatchType_TeamKnockout, {SectionMenuCmd_NewSession, SectionMenuCmd_TeamNums, SectionMenuCmd_LineUpRate, SectionMenuCmd_LiveScores}, {SectionMenuCmd_StartRank, SectionMenuCmd_RematchRound, SectionMenuCmd_AllWinRound, SectionMenuCmd_StartAllRounds, SectionMenuCmd_Movement, SectionMenuCmd_PrintStartRound}},
      {MatchType_TeamAmericanWhist, {SectionMenuCmd_StartAllRounds}, {SectionMenuCmd_StartRank, SectionMenuCmd_RematchRound, SectionMenuCmd_LiveScores, SectionMenuCmd_LineUpRate, SectionMenuCmd_PrintStartRound, SectionMenuCmd_Realtime}},
      {MatchType_IndividualSwiss, {SectionMenuCmd_StartRank, SectionMenuCmd_RematchRound}, {SectionMenuCmd_RandomRound, SectionMenuCmd_StartAllRounds, SectionMenuCmd_PrintStartRound, SectionMenuCmd_LiveScores}},
      {MatchType_IndividualSheet, {SectionMenuCmd_StartAllRounds}, {SectionMenuCmd_StartRank, SectionMenuCmd_PrintStartRound, SectionMenuCmd_LiveScores}},
  };
  for (const Case& c : cases) {
    Fixture f(c.type);
    f.m.Table(1, 1, 1, 2);
    {
      const MatchLock held(f.m.root);
      f.m.group->Set_MovementText(held, "1-2");
      f.m.group->Set_OnlineId(held, 7);
    }
    const SectionMenu_State s = f.Read();
    for (int id : c.on) EXPECT_TRUE(Enabled(s, id)) << c.type << " " << id;
    for (int id : c.off) EXPECT_FALSE(Enabled(s, id)) << c.type << " " << id;
    for (int id : std::initializer_list<int>{SectionMenuCmd_InputMode0 + 3, SectionMenuCmd_InputMode0 + 4}) EXPECT_FALSE(Enabled(s, id)) << c.type;
    for (int id : std::initializer_list<int>{SectionMenuCmd_NewRound, SectionMenuCmd_StartTable, SectionMenuCmd_ReplaceSignup, SectionMenuCmd_BoardGroups, SectionMenuCmd_Rename, SectionMenuCmd_TeamList, SectionMenuCmd_RecorderMap, SectionMenuCmd_RecorderMap4, SectionMenuCmd_InputMode0, SectionMenuCmd_InputMode0 + 5, SectionMenuCmd_PauseRecorders, SectionMenuCmd_PauseSelfPrint, SectionMenuCmd_SetMatchId, SectionMenuCmd_UpSchedule})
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
      {"bare", false, false, false, false, {SectionMenuCmd_DeleteSection}, {SectionMenuCmd_NewSession, SectionMenuCmd_DeleteLastRound, SectionMenuCmd_MoveTop, SectionMenuCmd_AllSectionsRound, SectionMenuCmd_MovementSheet, SectionMenuCmd_UpMovement, SectionMenuCmd_UpSchedule, SectionMenuCmd_UpSignupList, SectionMenuCmd_Registration, SectionMenuCmd_Realtime}},
      {"session", true, false, true, true, {SectionMenuCmd_DeleteLastRound, SectionMenuCmd_NewSession, SectionMenuCmd_MovementSheet, SectionMenuCmd_UpMovement, SectionMenuCmd_UpSchedule, SectionMenuCmd_UpSignupList, SectionMenuCmd_Registration, SectionMenuCmd_Realtime}, {SectionMenuCmd_DeleteSection, SectionMenuCmd_MoveTop, SectionMenuCmd_AllSectionsRound}},
      {"two sections", false, true, true, false, {SectionMenuCmd_MoveTop, SectionMenuCmd_AllSectionsRound, SectionMenuCmd_DeleteSection}, {SectionMenuCmd_DeleteLastRound, SectionMenuCmd_UpSchedule}},
      {"no movement", true, true, false, true, {SectionMenuCmd_UpSchedule, SectionMenuCmd_UpSignupList, SectionMenuCmd_MoveTop}, {SectionMenuCmd_MovementSheet, SectionMenuCmd_AllSectionsRound, SectionMenuCmd_UpMovement}},
  };
  for (const Case& c : cases) {
    Fixture f(MatchType_TeamRoundRobin);
    if (c.session) f.m.Table(1, 1, 1, 2);
    if (c.second_section) f.m.field->AddGroup(MatchLock(*f.m.field), 2, "B", "", "", "");
    if (c.movement) {
      const MatchLock held(f.m.root);
      f.m.group->Set_MovementText(held, "1-2");
    }
    if (c.match_id) {
      const MatchLock held(f.m.root);
      f.m.group->Set_OnlineId(held, 1234);
    }
    const SectionMenu_State s = f.Read();
    for (int id : c.on) EXPECT_TRUE(Enabled(s, id)) << c.what << " " << id;
    for (int id : c.off) EXPECT_FALSE(Enabled(s, id)) << c.what << " " << id;
  }
}

// The label without its "(cn:...)"/"[cn:...]" hints holds no Chinese (UTF-8 lead bytes 0xE3..0xE9
// begin the CJK blocks).
static bool HasChineseOutsideHints(const std::string& label) {
  std::string plain;
  for (size_t i = 0; i < label.size();) {
    if (label.compare(i, 4, "(cn:") == 0 || label.compare(i, 4, "[cn:") == 0) {
      // A hint may hold brackets of its own ("[cn:[积分编排]…]"): skip to the one that closes it.
      const char open = label[i], close = open == '(' ? ')' : ']';
      int depth = 0;
      for (; i < label.size(); ++i) {
        if (label[i] == open) ++depth;
        else if (label[i] == close && --depth == 0) break;
      }
      ++i;
      continue;
    }
    plain += label[i++];
  }
  return std::any_of(plain.begin(), plain.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xE3 && b <= 0xE9;
  });
}

// Different commands never share a label, so a director can tell them apart in either language;
// the English menu shows no Chinese-only label.
TEST(SectionMenu, EachCommandHasItsOwnLabel) {
  Fixture f(MatchType_TeamSwiss);
  {
    const MatchLock held(f.m.root);
    f.m.group->Set_RealtimePolicy(held, 0);
  }
  for (int language : {Lang_Chinese, Lang_English}) {
    std::map<std::string, int> seen;
    const PopupMenu_Model menu = SectionMenu_Build(f.Read(), language);
    for (const PopupMenu_Row& r : menu.Rows()) {
      if (r.separator) continue;
      if (language == Lang_English) {
        EXPECT_FALSE(HasChineseOutsideHints(r.label)) << r.id << ": " << r.label;
      }
      if (r.submenu) continue;
      const auto [at, fresh] = seen.emplace(r.label, r.id);
      EXPECT_TRUE(fresh) << r.id << " and " << at->second << ": " << r.label;
    }
  }
}

TEST(SectionMenu, LabelsAndTicks) {
  Fixture f(MatchType_TeamSwiss);
  {
    const MatchLock held(f.m.root);
    f.m.group->Set_StartTableNum(held, 12);
    f.m.group->Set_OnlineId(held, 1234);
    f.m.group->Set_RealtimePolicy(held, 0);
    f.m.group->Set_InputMode(held, 2);
    f.m.group->Set_PauseSelfPrint(held, true);
  }
  PopupMenu_Model menu = SectionMenu_Build(f.Read(), 1);
  EXPECT_EQ(RowOf(menu, SectionMenuCmd_StartTable).label, "Adjust the starting table number for next round(cn:调整下轮起始桌号)... 12");
  EXPECT_EQ(RowOf(menu, SectionMenuCmd_SetMatchId).label, "[Online] Set MatchID(cn:设置MatchID)... = 1234");
  EXPECT_EQ(RowOf(menu, SectionMenuCmd_Realtime).label, "[Online] Start realtime scores(cn:上传实时成绩表) (All boards played) (300s)");
  EXPECT_TRUE(RowOf(menu, SectionMenuCmd_Realtime).checked);
  for (int id = SectionMenuCmd_InputMode0; id <= SectionMenuCmd_InputMode0 + 5; ++id) EXPECT_EQ(RowOf(menu, id).checked, id == SectionMenuCmd_InputMode0 + 2) << id;
  EXPECT_TRUE(RowOf(menu, SectionMenuCmd_PauseSelfPrint).checked);
  EXPECT_FALSE(RowOf(menu, SectionMenuCmd_PauseRecorders).checked);
  {
    const MatchLock held(f.m.root);
    f.m.group->Set_RealtimePolicy(held, -1);
  }
  menu = SectionMenu_Build(f.Read(), 1);
  EXPECT_EQ(RowOf(menu, SectionMenuCmd_Realtime).label, "[Online] Start realtime scores(cn:上传实时成绩表) (300s)");
  EXPECT_FALSE(RowOf(menu, SectionMenuCmd_Realtime).checked);
  EXPECT_EQ(RowOf(SectionMenu_Build(f.Read(), 0), SectionMenuCmd_MovementSheet).label.find("轮转表"), 0u);
  // The live broadcast follows the online account; the print start round shows in brackets.
  SectionMenu_State s = f.Read();
  EXPECT_FALSE(RowOf(SectionMenu_Build(s, 1), SectionMenuCmd_StartLive).enabled);
  s.online_account = true;
  s.print_start_round = 3;
  menu = SectionMenu_Build(s, 1);
  EXPECT_TRUE(RowOf(menu, SectionMenuCmd_StartLive).enabled);
  EXPECT_EQ(RowOf(menu, SectionMenuCmd_PrintStartRound).label,
            "[Pair match] First round to print by the players...[cn:双人赛自助打印起始轮] (3)");
}

TEST(SectionMenu, KnockoutHasOneScoreItemPerRound) {
  Fixture f(MatchType_TeamKnockout);
  f.m.Table(1, 1, 1, 2);
  f.m.Table(3, 1, 1, 2);
  const PopupMenu_Model menu = SectionMenu_Build(f.Read(), 1);
  EXPECT_EQ(menu.Find(SectionMenuCmd_ScoreMatrix), nullptr);
  EXPECT_EQ(menu.Find(SectionMenuCmd_Scores), nullptr);
  EXPECT_EQ(menu.Find(SectionMenuCmd_Scores + 2), nullptr);
  EXPECT_EQ(RowOf(menu, SectionMenuCmd_Scores + 3).label, "Match Scores(cn:成绩表) Round 3");
  EXPECT_EQ(menu.Rows().back().id, SectionMenuCmd_Scores + 3);
  EXPECT_FALSE(f.Run(SectionMenuCmd_Scores + 3));
  EXPECT_EQ(f.calls, (std::vector<std::string>{"scores Open/A 3"}));
  f.Done();
}

TEST(SectionMenu, AcrossFieldUsesFirstSectionsMatchId) {
  Fixture f(MatchType_Mitchell);
  GroupOne_kk* second = nullptr;
  {
    const MatchLock held(f.m.root);
    second = f.m.field->AddGroup(held, 2, "B", "", "", "");
    f.m.field->Set_AcrossField(held, true);
    f.m.group->Set_OnlineId(held, 55);
    second->Set_OnlineId(held, 99);
  }
  SectionMenu_State s;
  ASSERT_TRUE(SectionMenu_Read(f.m.root, "B", 1, s));
  EXPECT_EQ(s.match_id, 55);
  f.prompt.AnswerText("77");
  EXPECT_TRUE(SectionMenu_Run(SectionMenuCmd_SetMatchId, s, f.m.root, 1, f.hooks));
  EXPECT_EQ(f.m.group->Get_OnlineId(), 77);
  EXPECT_EQ(second->Get_OnlineId(), 99);
  f.Done();
}

// The start table typed out of range is refused in the director's language with the whole
// text, and the stored 12 stays (it used to become 0 without a word).
TEST(SectionMenu, StartTableOutOfRangeIsRefusedNotErased) {
  const struct {
    int language;
    const char* message;
  } cases[] = {
      {Lang_English, "Adjust the starting table number(cn:调整起始桌号): \"999\" is not a whole number from 0 to 256; the old "
                     "value is kept."},
      {Lang_Chinese, "调整起始桌号: \"999\" 不是 0 到 256 之间的整数, 原值未改."},
  };
  for (const auto& c : cases) {
    Fixture f(MatchType_PairSwiss);
    {
      const MatchLock held(f.m.root);
      f.m.group->Set_StartTableNum(held, 12);
    }
    f.language = c.language;
    f.prompt.AnswerText(std::string("999"));  // then the question asked again is cancelled
    EXPECT_FALSE(f.Run(SectionMenuCmd_StartTable));
    EXPECT_EQ(f.m.group->Get_StartTableNum(), 12);
    ASSERT_EQ(f.prompt.asked().size(), 3u);
    EXPECT_EQ(f.prompt.asked()[1].text, c.message);
    EXPECT_EQ(f.prompt.asked()[2].kind, ScriptedPrompt::Asked::Text);
    f.Done();
  }
}

// A team-number list or board groups that do not read whole are refused and the stored text
// kept ("1~x" used to be stored and read as 1, 0); one that reads is stored plain, so the
// readers of the stored text read what was typed.
TEST(SectionMenu, ListSettingsReadWholeOrAreRefused) {
  const struct {
    int id;
    const char* typed;
    const char* stored;  // nullptr: refused, the old text kept
  } cases[] = {
      {SectionMenuCmd_TeamNums, "1~x", nullptr},
      {SectionMenuCmd_TeamNums, "4,x,6", nullptr},
      {SectionMenuCmd_TeamNums, "１～４、７", "1~4,7"},
      {SectionMenuCmd_TeamNums, "3,1~2", "3,1~2"},
      {SectionMenuCmd_BoardGroups, "1~8;9~x", nullptr},
      {SectionMenuCmd_BoardGroups, "１～８；９～１６", "1~8;9~16"},
  };
  for (const auto& c : cases) {
    Fixture f(MatchType_TeamKnockout);
    {
      const MatchLock held(f.m.root);
      f.m.group->Set_SignupNumText(held, "1~8");
      f.m.group->Set_BoardGroupText(held, "1~4;5~8");
    }
    f.prompt.AnswerText(std::string(c.typed));
    EXPECT_EQ(f.Run(c.id), c.stored != nullptr) << c.typed;
    const std::string stored =
        c.id == SectionMenuCmd_TeamNums ? f.m.group->Get_SignupNumText() : f.m.group->Get_BoardGroupText();
    const char* old = c.id == SectionMenuCmd_TeamNums ? "1~8" : "1~4;5~8";
    EXPECT_EQ(stored, c.stored != nullptr ? c.stored : old) << c.typed;
    if (c.stored == nullptr) {
      ASSERT_FALSE(f.prompt.asked().empty());
      const std::string tail =
          std::string(": \"") + c.typed + "\" is not a number list (such as 1~5,7); the old value is kept.";
      EXPECT_TRUE(RefusalShown(f.prompt).ends_with(tail)) << RefusalShown(f.prompt);
    }
    f.Done();
  }
}

// Numbers typed into the text input read as typed; a text that is no number, or a number
// outside the setting's range, is refused naming the range, and the setting kept.
TEST(SectionMenu, NumberSettingsAsTyped) {
  struct Case {
    int id;
    std::optional<std::string> typed;
    int stored;
    const char* refused = nullptr;  // the range the refusal names; the setting kept
  };
  const std::vector<Case> cases = {
      {SectionMenuCmd_StartTable, "1", 0},  {SectionMenuCmd_StartTable, "256", 256}, {SectionMenuCmd_StartTable, "abc", 5, "0~256"}, {SectionMenuCmd_StartTable, "12", 12}, {SectionMenuCmd_StartTable, "12x", 5, "0~256"},
      // Out of range: refused, never turned into 0 (the stored 5 would be erased).
      {SectionMenuCmd_StartTable, "999", 5, "0~256"}, {SectionMenuCmd_StartTable, "300", 5, "0~256"}, {SectionMenuCmd_StartRank, "300", 0, "0~256"},
      {SectionMenuCmd_StartRank, "1", 0},  {SectionMenuCmd_StartRank, "abc", 0, "0~256"}, {SectionMenuCmd_StartRank, "12", 12}, {SectionMenuCmd_RematchRound, "1", 1},
      {SectionMenuCmd_RematchRound, "17", 0, "0~16"}, {SectionMenuCmd_RematchRound, "16", 16}, {SectionMenuCmd_PrintStartRound, "3", 3},   {SectionMenuCmd_SetMatchId, "0", 0},   {SectionMenuCmd_SetMatchId, "1234", 1234},
      {SectionMenuCmd_StartTable, std::nullopt, 5}, {SectionMenuCmd_SetMatchId, std::nullopt, 5},
      // What a Chinese input method types reads as typed; a negative number is refused.
      {SectionMenuCmd_StartTable, "１２", 12}, {SectionMenuCmd_SetMatchId, "１２３４", 1234},
      {SectionMenuCmd_StartTable, " 7 ", 7}, {SectionMenuCmd_StartTable, "-5", 5, "0~256"},
      {SectionMenuCmd_SetMatchId, "-3", 5, "0~"}, {SectionMenuCmd_PrintStartRound, "-1", 0, "0~"},
      {SectionMenuCmd_StartTable, "7.5", 5, "0~256"}, {SectionMenuCmd_SetMatchId, "abc", 5, "0~"},
      {SectionMenuCmd_PrintStartRound, "", 0, "0~"}, {SectionMenuCmd_RematchRound, "x", 0, "0~16"},
      // At the top of an int: taken up to it, refused beyond it as the Takes line says.
      {SectionMenuCmd_SetMatchId, "2147483646", 2147483646}, {SectionMenuCmd_SetMatchId, "2147483647", 2147483647},
      {SectionMenuCmd_SetMatchId, "2147483648", 5, "0~"}, {SectionMenuCmd_PrintStartRound, "2147483647", 2147483647},
      {SectionMenuCmd_PrintStartRound, "2147483648", 0, "0~"},
  };
  for (const Case& c : cases) {
    Fixture f(MatchType_PairSwiss);
    {
      const MatchLock held(f.m.root);
      f.m.group->Set_StartTableNum(held, 5);
      f.m.group->Set_OnlineId(held, 5);
    }
    const std::string before = f.m.Text();
    f.prompt.AnswerText(c.typed);
    EXPECT_EQ(f.Run(c.id), c.typed.has_value() && c.refused == nullptr) << c.id;
    const GroupOne_kk& g = *f.m.group;
    const int value = c.id == SectionMenuCmd_StartTable   ? g.Get_StartTableNum()
                      : c.id == SectionMenuCmd_StartRank ? g.Get_StartRank()
                      : c.id == SectionMenuCmd_RematchRound ? g.Get_RepeatVSRound()
                      : c.id == SectionMenuCmd_PrintStartRound ? g.Get_PrintStartRound()
                                     : g.Get_OnlineId();
    EXPECT_EQ(value, c.stored) << c.id << " " << c.typed.value_or("<cancel>");
    if (!c.typed || c.refused) {
      EXPECT_EQ(f.m.Text(), before);
    }
    if (c.refused != nullptr) {
      ASSERT_FALSE(f.prompt.asked().empty());
      const std::string shown = RefusalShown(f.prompt);
      // "0~" is a range open above: up to the most an int holds, as the question's Takes line says.
      const std::string range = c.refused;
      const std::string high = range.ends_with("~") ? "2147483647" : range.substr(range.find('~') + 1);
      const std::string what = "a whole number from " + range.substr(0, range.find('~')) + " to " + high;
      const std::string tail = ": \"" + *c.typed + "\" is not " + what + "; the old value is kept.";
      EXPECT_TRUE(shown.size() > tail.size() && shown.ends_with(tail)) << shown;
    }
    f.Done();
  }
  Fixture f(MatchType_PairSwiss);
  {
    const MatchLock held(f.m.root);
    f.m.group->Set_OnlineId(held, 5);
    f.m.group->Set_MovementText(held, "1-2");
  }
  f.prompt.AnswerText("0");
  EXPECT_TRUE(f.Run(SectionMenuCmd_SetMatchId));
  for (int id : std::initializer_list<int>{SectionMenuCmd_UpSchedule, SectionMenuCmd_UpMovement, SectionMenuCmd_UpSignupList, SectionMenuCmd_Registration, SectionMenuCmd_Realtime}) EXPECT_FALSE(Enabled(f.Read(), id)) << id;
}

TEST(SectionMenu, NewRoundRefusals) {
  {  // American whist: at most entries - 1 rounds
    Fixture f(MatchType_TeamAmericanWhist);
    for (int e = 1; e <= 3; ++e) f.m.Entry(e, "T" + std::to_string(e), {});
    f.m.Table(1, 1, 1, 2);
    f.m.Table(2, 1, 1, 3);
    EXPECT_FALSE(f.Run(SectionMenuCmd_NewRound));
    ASSERT_EQ(f.prompt.asked().size(), 1u);
    EXPECT_EQ(f.prompt.asked()[0].text, "American Whist movement: N-1 rounds at most.[cn:仙鹤下蛋最多只能N-1轮.]");
    EXPECT_EQ(f.calls, (std::vector<std::string>{"recalc 1"}));
    f.Done();
  }
  {  // knockout with a session: the dialog first, Cancel ends
    Fixture f(MatchType_TeamKnockout);
    f.m.Table(1, 1, 1, 2);
    EXPECT_FALSE(f.Run(SectionMenuCmd_NewRound));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"recalc 1", "knockout 2"}));
    f.calls.clear();
    f.knockout_ok = true;
    EXPECT_TRUE(f.Run(SectionMenuCmd_NewRound));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"recalc 1", "knockout 2", "start 1 knockout", "index"}));
    f.Done();
  }
  {  // all rounds with a session already
    Fixture f(MatchType_Mitchell);
    f.m.Table(1, 1, 1, 2);
    EXPECT_FALSE(f.Run(SectionMenuCmd_StartAllRounds));
    ASSERT_EQ(f.prompt.asked().size(), 1u);
    EXPECT_EQ(f.prompt.asked()[0].text, "There's already a round, Cannot start all rounds!(cn:已经有轮了, 不能开始所有轮)");
    EXPECT_TRUE(f.calls.empty());
    f.Done();
  }
  {  // round robin: a new session, then the index
    Fixture f(MatchType_TeamRoundRobin);
    f.m.Table(1, 1, 1, 2);
    EXPECT_TRUE(f.Run(SectionMenuCmd_NewSession));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"start 1 session", "index"}));
    f.Done();
  }
  {  // all-win U: recomputed first
    Fixture f(MatchType_TeamSwiss);
    EXPECT_TRUE(f.Run(SectionMenuCmd_AllWinURound));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"recalc 1", "start 1 allwin-u", "index"}));
    f.Done();
  }
}

TEST(SectionMenu, DeleteLastRoundNeedsTheExactCode) {
  struct Case {
    std::optional<std::string> typed;
    int language;
    const char* refusal;
  };
  for (const Case& c : {Case{"46913 ", Lang_English,
                             "Password to delete a round or session: \"46913 \" is not it: it must be the password "
                             "46913; nothing is deleted."},
                        Case{"46912", Lang_Chinese, "删除轮节的密码: \"46912\" 不对, 须为密码 46913, 未删除任何内容."},
                        Case{std::nullopt, Lang_English, nullptr}}) {
    Fixture f(MatchType_TeamSwiss);
    f.language = c.language;
    f.m.Table(1, 1, 1, 2);
    const std::string before = f.m.Text();
    f.prompt.AnswerText(c.typed);
    EXPECT_FALSE(f.Run(SectionMenuCmd_DeleteLastRound));
    EXPECT_EQ(f.m.Text(), before);
    if (c.refusal) {
      ASSERT_EQ(f.prompt.asked().size(), 2u);
      EXPECT_EQ(f.prompt.asked()[1].text, c.refusal);
    }
    f.Done();
  }
  Fixture f(MatchType_TeamSwiss);  // right code, then No
  f.m.Table(1, 1, 1, 2);
  const std::string before = f.m.Text();
  f.prompt.AnswerText("46913");
  f.prompt.Answer(false);
  EXPECT_FALSE(f.Run(SectionMenuCmd_DeleteLastRound));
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
  EXPECT_TRUE(f.Run(SectionMenuCmd_DeleteLastRound));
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
  EXPECT_TRUE(f.Run(SectionMenuCmd_DeleteLastRound));
  EXPECT_EQ(f.saves, 2);  // saved also when nothing was marked
  const SectionMenu_State s = f.Read();
  EXPECT_FALSE(Enabled(s, SectionMenuCmd_DeleteLastRound));
  EXPECT_TRUE(Enabled(s, SectionMenuCmd_DeleteSection));
  f.Done();
}

TEST(SectionMenu, ViewsAndUploadsReachTheirHooks) {
  Fixture f(MatchType_TeamRoundRobin);
  f.m.Table(1, 1, 1, 2);
  f.m.Table(1, 2, 2, 1);  // 1 and 2 meet twice
  {
    const MatchLock held(f.m.root);
    f.m.group->Set_MovementText(held, "1-2");
    f.m.group->Set_OnlineId(held, 3);
  }
  EXPECT_FALSE(f.Run(SectionMenuCmd_ScoreMatrix));
  EXPECT_EQ(f.prompt.asked().back().text, "Some teams meet more than once; use the regular score table.");
  f.language = Lang_Chinese;
  EXPECT_FALSE(f.Run(SectionMenuCmd_ScoreMatrix));
  EXPECT_EQ(f.prompt.asked().back().text, "有重复的对阵,请使用常规成绩表!");
  f.language = Lang_English;
  EXPECT_FALSE(f.Run(SectionMenuCmd_Scores));
  EXPECT_FALSE(f.Run(SectionMenuCmd_LiveScores));  // one section: no dialog
  EXPECT_FALSE(f.Run(SectionMenuCmd_MovementSheet));
  EXPECT_FALSE(f.Run(SectionMenuCmd_UpSignupList));
  EXPECT_FALSE(f.Run(SectionMenuCmd_UpMovement));
  EXPECT_EQ(f.calls, (std::vector<std::string>{"scores Open/A 0", "live Open 1", "sheet Open A Movement sheet(cn:轮转表)", "recalc 1",
                                               "online 2106 1", "online 2202 1"}));
  f.m.field->Set_AcrossField(MatchLock(f.m.root), true);
  f.calls.clear();
  EXPECT_FALSE(f.Run(SectionMenuCmd_Scores));
  EXPECT_EQ(f.calls, (std::vector<std::string>{"scores Open/ 0"}));
  f.Done();
}

// Rename: the dialog opens on the current name; another section's name (any letter case) is
// refused with the mutex free and changes nothing; the section's own name and a new one are kept.
TEST(SectionMenu, RenameRefusesANameTheFieldHas) {
  struct Case {
    std::string typed;
    bool stored;
    std::string name_after;
  };
  const Case cases[] = {{"b", false, "A"}, {"B", false, "A"}, {"", false, "A"}, {"a", true, "a"}, {"东区", true, "东区"}};
  for (const Case& c : cases) {
    Fixture f(MatchType_TeamSwiss);
    f.m.field->AddGroup(MatchLock(*f.m.field), 2, "B", "", "", "");
    std::string opened_on;
    f.hooks.name_dialog = [&](CDlgCreateGroup_InputGroupNum& d) {
      f.busy_hooks += MutexIsFree(f.m.mutex) ? 0 : 1;
      opened_on = d.Get_GroupName();
      d.Set_GroupName(c.typed);
      return true;
    };
    EXPECT_EQ(f.Run(SectionMenuCmd_Rename), c.stored) << c.typed;
    EXPECT_EQ(opened_on, "A");
    EXPECT_EQ(f.m.group->Get_GroupName(), c.name_after) << c.typed;
    if (c.stored || c.typed.empty()) {
      EXPECT_TRUE(f.prompt.messages.empty()) << c.typed;
    } else {
      EXPECT_EQ(f.prompt.messages,
                std::vector<std::string>{"Section name: \"" + c.typed +
                                         "\" cannot be taken: it must be a name no other section of the field has; the "
                                         "old value is kept."});
    }
    EXPECT_EQ(f.calls.empty(), !c.stored) << c.typed;  // the tree is repainted after a rename only
    f.Done();
  }
}

TEST(SectionMenu, SettingsAndGoneSection) {
  Fixture f(MatchType_Mitchell);
  f.m.field->AddGroup(MatchLock(*f.m.field), 2, "B", "", "", "");
  EXPECT_TRUE(f.Run(SectionMenuCmd_InputMode0 + 5));
  EXPECT_EQ(f.m.group->Get_InputMode(), 5);
  EXPECT_FALSE(f.Run(SectionMenuCmd_InputMode0 + 3));  // greyed: refused even when scripted
  EXPECT_TRUE(f.Run(SectionMenuCmd_PauseRecorders));
  EXPECT_TRUE(f.m.group->Get_PauseRecorders());
  EXPECT_EQ(f.calls, (std::vector<std::string>{"index", "refresh", "index"}));
  SectionMenu_State b;
  ASSERT_TRUE(SectionMenu_Read(f.m.root, "B", 1, b));
  f.prompt.Answer(true);
  EXPECT_TRUE(SectionMenu_Run(SectionMenuCmd_MoveTop, b, f.m.root, 1, f.hooks));
  EXPECT_EQ(f.m.field->Groups().front()->Get_GroupName(), "B");
  f.prompt.Answer(true);
  EXPECT_TRUE(SectionMenu_Run(SectionMenuCmd_DeleteSection, b, f.m.root, 1, f.hooks));
  EXPECT_EQ(f.m.field->GroupCount(), 1);
  // The section gone meanwhile: nothing opens.
  f.calls.clear();
  EXPECT_FALSE(SectionMenu_Run(SectionMenuCmd_PauseRecorders, b, f.m.root, 1, f.hooks));
  EXPECT_TRUE(f.calls.empty());
  SectionMenu_State none;
  EXPECT_FALSE(SectionMenu_Read(f.m.root, "", 1, none));
  f.Done();
}

// The menu asks the prompt its caller hands it, never the installed one, and every question
// passes the ask check (under the match mutex it is refused, unasked).
TEST(SectionMenu, QuestionsGoToThePromptTheCallerHandsDown) {
  struct HandedPrompt : Prompt {
    explicit HandedPrompt(OwnerMutex& m) : mutex(m) {}
    OwnerMutex& mutex;
    bool answer = false;
    std::vector<std::string> asked;
    bool Ask(const std::string& text) {
      EXPECT_TRUE(MutexIsFree(mutex));
      asked.push_back(text);
      return answer;
    }
    bool AskOkCancel(const std::string& text) override { return Ask(text); }
    bool AskYesNo(const std::string& text) override { return Ask(text); }
    void ShowMessage(const std::string& text) override { (void)Ask(text); }
    std::optional<ColorRef> ChooseColour(ColorRef) override { return std::nullopt; }
    std::optional<Prompt_Font> ChooseFont(const Prompt_Font&) override { return std::nullopt; }
    std::optional<std::string> AskText(const std::string& text, const std::string&) override {
      (void)Ask(text);
      return std::nullopt;
    }
  };
  Fixture f(MatchType_Mitchell);
  f.m.field->AddGroup(MatchLock(*f.m.field), 2, "B", "", "", "");
  HandedPrompt handed(f.m.mutex);
  SectionMenu_Hooks hooks = f.hooks;
  hooks.prompt = Prompt_Hooks(handed);
  SectionMenu_State b;
  ASSERT_TRUE(SectionMenu_Read(f.m.root, "B", 1, b));
  EXPECT_FALSE(SectionMenu_Run(SectionMenuCmd_MoveTop, b, f.m.root, 1, hooks));
  EXPECT_EQ(f.m.field->Groups().front()->Get_GroupName(), "A");
  handed.answer = true;
  EXPECT_TRUE(SectionMenu_Run(SectionMenuCmd_MoveTop, b, f.m.root, 1, hooks));
  EXPECT_EQ(f.m.field->Groups().front()->Get_GroupName(), "B");
  // The text question too, without a text hook: the MatchID asked of the handed prompt.
  EXPECT_FALSE(SectionMenu_Run(SectionMenuCmd_SetMatchId, b, f.m.root, 1, hooks));
  EXPECT_EQ(handed.asked, (std::vector<std::string>{"Do you want to move?(cn:要移动么)", "Do you want to move?(cn:要移动么)",
                                                    MenuLabel_SetMatchID(1) + "\nTakes a whole number from 0 to 2147483647;\n0 means none"}));
  EXPECT_TRUE(f.prompt.asked().empty());  // the installed prompt was never reached
  {
    RecordedViolations violations;
    const std::lock_guard held(f.m.mutex);
    EXPECT_FALSE(hooks.prompt.AskOkCancel("moved under the lock?"));
    EXPECT_EQ(TypedValue_Ask(hooks.prompt.Asker(), TypedRead_Int(), "typed under the lock?", "", "1", 1, TypedKeeps::OldValue), std::nullopt);
    EXPECT_EQ(violations.Taken().size(), 2u);
  }
  EXPECT_EQ(handed.asked.size(), 3u);
  f.Done();
}

// The recorder map is read as typed, full-width digits too, before anything is stored: a line
// that does not read ("1=1O1" with the letter O, "1=x") is refused naming it, the map kept.
// The dialog runs as its window does: OK refused keeps it open, then Cancel.
// A recorder typed for two tables on two lines, or for both rooms on one, is refused through
// the section menu naming the field and both lines, and the section keeps its map.
TEST(SectionMenu, RecorderMapRefusesOneRecorderForTwoPlaces) {
  const struct {
    const char* typed;
    const char* told;
  } cases[] = {
      {"1=101\r\n2=101",
       "Recorder Number Mapping Table[cn:录分器编号映射表]: \"2=101\" cannot be taken: it must be a line without recorder 101 "
       "(\"1=101\" already has it): one recorder serves one table, room or seat; the old value is kept."},
      {"1=101;-1=101",
       "Recorder Number Mapping Table[cn:录分器编号映射表]: \"1=101;-1=101\" cannot be taken: it must be a line with recorder 101 "
       "only once: one recorder serves one table, room or seat; the old value is kept."},
  };
  for (const auto& c : cases) {
    Fixture f(MatchType_Mitchell);
    {
      const MatchLock held(f.m.root);
      RecorderNumberMap map;
      RecorderNumberMap_Set(map, 9, 4, -1);
      f.m.group->Set_RecorderMap(held, std::move(map));
    }
    f.hooks.recorder_map_dialog = [&](CDlg_RecoderNumMap& d) {
      d.SetPrompt(f.prompt);
      d.OnInit();
      d.Control(CDlg_RecoderNumMap::kIdMap).typed.Set(c.typed);
      return d.OnOk() == 0;
    };
    EXPECT_FALSE(f.Run(SectionMenuCmd_RecorderMap)) << c.typed;
    EXPECT_EQ(f.m.group->RecorderMap(), (RecorderNumberMap{{9, {4, -1}}})) << c.typed;
    EXPECT_EQ(f.prompt.messages, std::vector<std::string>{c.told}) << c.typed;
  }
}

TEST(SectionMenu, RecorderMapReadsAsTypedOrIsRefusedNamingTheLine) {
  const struct {
    const char* typed;
    std::map<int, RecorderPlace> map;  // empty: refused, the old map kept
    const char* refused_line;
  } cases[] = {
      {"1=１０１", {{101, {1, -1}}}, nullptr},
      {"1 = 101 ;\t-1=２０１\r\n2=3,4,5,6", {{101, {1, -1}}, {201, {-1, -1}}, {3, {2, 0}}, {4, {2, 1}}, {5, {2, 2}}, {6, {2, 3}}},
       nullptr},
      {"1=1O1", {}, "1=1O1"},
      {"1=x", {}, "1=x"},
      {"2=7\r\n３=８ｘ", {}, "３=８ｘ"},
  };
  for (const auto& c : cases) {
    Fixture f(MatchType_Mitchell);
    {
      const MatchLock held(f.m.root);
      RecorderNumberMap map;
      RecorderNumberMap_Set(map, 9, 4, -1);
      f.m.group->Set_RecorderMap(held, std::move(map));
    }
    f.hooks.recorder_map_dialog = [&](CDlg_RecoderNumMap& d) {
      f.busy_hooks += MutexIsFree(f.m.mutex) ? 0 : 1;
      d.SetPrompt(f.prompt);
      d.OnInit();
      d.Control(CDlg_RecoderNumMap::kIdMap).typed.Set(c.typed);
      return d.OnOk() == 0;
    };
    EXPECT_EQ(f.Run(SectionMenuCmd_RecorderMap), c.refused_line == nullptr) << c.typed;
    const RecorderNumberMap expected = c.refused_line ? RecorderNumberMap{{9, {4, -1}}} : RecorderNumberMap(c.map.begin(), c.map.end());
    EXPECT_EQ(f.m.group->RecorderMap(), expected) << c.typed;
    if (c.refused_line) {
      EXPECT_EQ(f.prompt.messages,
                std::vector<std::string>{"Recorder Number Mapping Table[cn:录分器编号映射表]: \"" + std::string(c.refused_line) +
                                         "\" is not a line of the form 1=101;-1=201; the old value is kept."});
    }
    f.Done();
  }
}

// The movement text is stored as typed once every table entry reads ("１:２>１" as 1:2>1) and every
// line is a round of the section, as the new-section wizard takes it; anything else is refused
// naming its line, the old movement kept: a text that is no movement (a comment line, a pasted
// page of letters) would show as an invented table on the movement sheet. A long line is quoted
// once, shortened with its length.
TEST(SectionMenu, MovementTextReadsAsTypedOrIsRefusedNamingTheLine) {
  const std::string letters(40000, 'x');
  const std::string lines_take = "\" cannot be taken: it must be a movement whose every line does (Line ";
  const struct {
    std::string typed;
    std::string refusal;  // empty: stored as typed
  } cases[] = {
      {"１:２>１;3:4>2\r\n1:4>2;3:2>1", ""},
      {"", ""},
      {"1x:2>1;3:4>2", "\"1x:2>1;3:4>2\" is not a line of the form 1:2>1;3:4>2; the old value is kept."},
      {"1:2>1;3:4>2\r\n1:4>x;3:2>1", "\"1:4>x;3:2>1\" is not a line of the form 1:2>1;3:4>2; the old value is kept."},
      {"1:2:3>1;4:5>2", "\"1:2:3>1;4:5>2\" is not a line of the form 1:2>1;3:4>2; the old value is kept."},
      {"//Round1\r\n1:2>1;3:4>2", "\"//Round1" + lines_take + "1: This is not a movement line.); the old value is kept."},
      {"1:2>1;3:1>2", "\"1:2>1;3:1>2" + lines_take + "1: An entry number is written twice.); the old value is kept."},
      {"1:2>1;3:4>3", "\"1:2>1;3:4>3\" cannot be taken: it must be a movement with only the 2 board groups given; the old "
                      "value is kept."},
      {letters, "\"" + std::string(160, 'x') + " … (40000 characters in all)" + lines_take +
                    "1: This is not a movement line.); the old value is kept."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.substr(0, 40));
    Fixture f(MatchType_TeamRoundRobin);
    {
      const MatchLock held(f.m.root);
      f.m.group->Set_MovementText(held, "1:2>1;3:4>2");
      f.m.group->Set_BoardGroupText(held, "1~8;9~16");
    }
    f.hooks.movement_dialog = [&](CDlgModifyMovement& d) {
      f.busy_hooks += MutexIsFree(f.m.mutex) ? 0 : 1;
      d.SetPrompt(f.prompt);
      d.OnInit();
      d.Control(CDlgModifyMovement::kIdText).typed.Set(c.typed);
      return d.OnOk() == 0;
    };
    EXPECT_EQ(f.Run(SectionMenuCmd_Movement), c.refusal.empty());
    EXPECT_EQ(f.m.group->Get_MovementText(), c.refusal.empty() ? c.typed : "1:2>1;3:4>2");
    if (!c.refusal.empty()) {
      EXPECT_EQ(f.prompt.messages, std::vector<std::string>{"Movement sheet(cn:轮转表): " + c.refusal});
    }
    f.Done();
  }
}

// The knockout result dialog's win/lose swap through the section menu's new round: a swap that
// takes the win from the side the table's results give it is asked each time, with the mutex
// free and naming both sides; Cancel swaps nothing; a swap back to the results' side is not
// asked. Once the round is made each table whose winner differs is logged with before and after,
// in both languages; a round start cancelled logs nothing.
TEST(SectionMenu, AKnockoutWinnerSwappedAgainstTheResultsIsAskedEachTimeAndLogged) {
  for (const int language : {Lang_Chinese, Lang_English}) {
    SCOPED_TRACE(language);
    Fixture f(MatchType_TeamKnockout);
    f.language = language;
    f.m.Entry(1, "Dragons", {});
    f.m.Entry(2, "Eagles", {});
    f.m.Entry(3, "Lions", {});
    f.m.Entry(4, "Tigers", {});
    TableOne_kk* t1 = f.m.Table(1, 1, 1, 2);
    TableOne_kk* t2 = f.m.Table(1, 2, 3, 4);
    {
      const MatchLock held(f.m.root);
      t1->Set_ScoreA(held, 2000);  // Dragons win table 1
      t1->Set_ScoreB(held, 1000);
      t2->Set_ScoreA(held, 500);  // Tigers win table 2
      t2->Set_ScoreB(held, 1500);
    }
    std::vector<std::string> logged;
    f.hooks.log_score = [&](const MatchLock&, const TableOne_kk& table, const char* literal,
                            const std::vector<std::string>& values) {
      EXPECT_TRUE(f.m.mutex.HeldByThisThread());
      std::string both;
      for (const int shown : {Lang_Chinese, Lang_English})
        both += Text_Fill(literal, shown, {Text_SelectLanguage(values[0], shown), Text_SelectLanguage(values[1], shown)}) + "|";
      logged.push_back(std::to_string(table.Get_TableNum()) + " " + both);
    };
    RoundStart_Outcome outcome = RoundStart_Outcome::Created;
    f.hooks.start_round = [&](int, const RoundStart_Switches&) { return outcome; };
    std::vector<int> winners;
    std::string score;
    f.hooks.knockout_dialog = [&](CDlgRoundStart_Elimination& d) {
      d.SetPrompt(f.prompt);
      d.Set_Language(language);
      d.OnInit();
      score = d.table_rows[0].score_text;
      f.prompt.Answer(false);
      d.OnCommand(CDlgRoundStart_Elimination::kIdSwap);  // table 1, selected first: declined
      EXPECT_EQ(d.Winners()[0], 1);
      f.prompt.Answer(true);
      f.prompt.Answer(true);
      d.OnCommand(CDlgRoundStart_Elimination::kIdSwap);  // asked again, taken
      d.OnCommand(CDlgRoundStart_Elimination::kIdSwap);  // back to the results' winner: not asked
      d.OnCommand(CDlgRoundStart_Elimination::kIdSwap);  // away from it once more: asked
      winners = d.Winners();
      return d.OnOk() == 0;
    };
    EXPECT_TRUE(f.Run(SectionMenuCmd_NewRound));
    EXPECT_EQ(winners, (std::vector<int>{2, 4}));
    const std::string question = Text_Fill(kText_SwapOverResultsAsk, language, {"1", "1.Dragons", score, "2.Eagles"});
    ASSERT_EQ(f.prompt.asked().size(), 3u);
    for (const auto& asked : f.prompt.asked()) EXPECT_EQ(asked.text, question);
    EXPECT_EQ(logged, std::vector<std::string>{"1 修改胜队: 1.Dragons 改为 2.Eagles|Winner changed: 1.Dragons to 2.Eagles|"});
    // The round start cancelled: the swap decided nothing, nothing is logged.
    outcome = RoundStart_Outcome::Cancelled;
    logged.clear();
    EXPECT_TRUE(f.Run(SectionMenuCmd_NewRound));
    EXPECT_TRUE(logged.empty());
    f.Done();
  }
}
