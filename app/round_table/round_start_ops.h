#pragma once
// Starting rounds of a section from the section menu: the next round or session (with the
// Swiss, all-win and knockout variants), the next round in every section of a field at once
// from the movement texts, and all rounds of a section at once. Each takes the match mutex
// itself and never holds it while a dialog or message box is open; messages go to the prompt
// the caller hands down.
#include <mutex>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/round_number.h"
#include "movements/lineup_list.h"
#include "movements/round_start/round_start_steps.h"
#include "platform/prompt.h"

class FieldList_kk;
class GroupOne_kk;

inline constexpr const char* kText_IndividualSwissTooFew =
    "个人瑞士赛至少需要8人。||An individual Swiss needs at least 8 players.||<其它>";
inline constexpr const char* kText_NoRoundTable = "无法获取轮对阵表||Unable to get round table(cn:无法获取轮对阵表)||<其它>";
inline constexpr const char* kText_ByeTableReport =
    " 有轮空，需单独开始新一轮|| a table has a bye; start its new round separately[cn:有轮空，需单独开始新一轮]||<其它>";
inline constexpr const char* kText_PadsHeldBack =
    "以下牌桌的录分器仍停留在原来的轮次: %1. 在牌桌菜单中选择\"核对已完成\"(未录入的牌记为未打), "
    "或在录分器上录入并确认其全部成绩后, 录分器才进入新一轮.||"
    "The pads of these tables stay in an earlier round: %1. Choose \"Verification completed\" in the table's "
    "menu (boards not entered count as not played), or enter and confirm all its results on the pad, to send "
    "the pad on to the new round.||"
    "<其它>";
// Why a table keeps its pad: boards without a result, or results the players have not confirmed.
inline constexpr const char* kText_PadHeldBoards = " (牌 %1 未录入)|| (boards not entered: %1)||<其它>";
inline constexpr const char* kText_PadHeldUnconfirmed = " (成绩未确认)|| (results not confirmed)||<其它>";
// Individual Swiss needs two tables of four.
inline constexpr int kIndividualSwiss_MinEntries = 8;

// How the section menu asked for the round.
struct RoundStart_Switches {
  bool new_session = false;
  bool all_win = false;
  bool all_win_u = false;
  bool random = false;
  bool u_shaped = false;
  // The knockout dialog's pairing for a knockout section that has a session; empty otherwise.
  std::vector<int> knockout_tables;
  bool swiss_with_penalty = false;
};

struct RoundStart_Dialogs {
  RoundDialogRunner<CDlgRoundStart_AllWinSwiss> all_win;
  RoundDialogRunner<CDlgRoundStart> round_start;
  // An all-win winner swapped against the results, logged once the round is made.
  RoundStart_LogScore log_score;
};

// The tables proposed for the section's next round or session (the caller holds the mutex):
// the pairing service's list, the round's board group for the round-by-round types and, with
// the U-shaped switch, the ranked entries folded first against last (an odd middle one
// against the bye) on the first table's boards.
VSList RoundStart_ProposedVS(const GroupOne_kk& group, const RoundStart_Switches& switches,
                             const std::vector<int>& all_win_selection);

// The next round (or session) of the section: refusals and the empty-list notice shown, the
// round-start dialog run on the proposal, the session created on OK.
RoundStart_Outcome WndField_StartRound(FieldList_kk& match, int section_id,
                                       const RoundStart_Switches& switches, int language,
                                       const RoundStart_Dialogs& dialogs, const Prompt_Hooks& prompt,
                                       bool pads_on = false);
// With the pads on, after a round start: the tables of the section (or of every section of its
// field) whose pads stay in an earlier round (`GroupOne_kk::Tables_HoldingPads`) are named to
// the director once the mutex is free. Returns the text shown, empty when none is held.
std::string RoundStart_ReportHeldPads(FieldList_kk& match, int section_id, bool whole_field,
                                      int language, const Prompt_Hooks& prompt);

// The next round of every section of the field holding the section, from each movement text,
// under one hold of the mutex; start and end are `now`. For individual movement sections the
// entries left without a table get one more table when all tables share their boards; the
// others are named in the returned report ("[A],[C],"), which the function also shows after
// releasing the mutex. Sections without such a movement line get nothing.
std::string WndField_StartNextRound_AllSections(FieldList_kk& match, int section_id,
                                                int language, TimeValue now, const Prompt_Hooks& prompt,
                                                bool pads_on = false);

// Every movement line of the section's movement text as rounds 1, 2, ... (session 0, start
// and end `now`), comments and other lines skipped; the section then shows all its sessions.
// The caller has made sure the section has no session. Returns the number of rounds made.
int WndField_StartAllRounds(FieldList_kk& match, int section_id, TimeValue now);
