#pragma once
// The scorecard openers of the desktop: recompute under the match mutex, build the card under
// it again, and fill the scorecard view after the mutex is free. Refusals are message boxes
// asked of the opening window's prompt, also shown with the mutex free. UI thread only.
#include <functional>
#include <string>

#include "sheets/score_tables.h"

class BridgeWnd_base;
class Prompt;
class WndGridBase_Scorecard_team;
class WndGridBase_Scorecard_PairIndi;

inline constexpr const char* kText_ScorecardNoGroup = "没有这个组.||There is no such section.||<其它>";
inline constexpr const char* kText_ScorecardNoTable =
    "该轮节没有这个参赛者的牌桌.||The entry has no table in that round or session.||<其它>";
inline constexpr const char* kText_ScorecardNoTableObject = "找不到这一桌.||The table was not found.||<其它>";

// Where the openers show the card. The views are made by the desktop; `hide_main_views`
// switches the main match window and the strip off.
struct Scorecard_OpenTargets {
  // The refusals are shown in the prompt of the window that opens the card.
  explicit Scorecard_OpenTargets(Prompt& window_prompt) : prompt(&window_prompt) {}
  Prompt* prompt;
  std::function<void()> hide_main_views;
  std::function<WndGridBase_Scorecard_team*()> team_view;
  std::function<WndGridBase_Scorecard_PairIndi*()> pair_view;
  int language = 1;
  // The device setting that prints the deals with the card.
  bool attach_deals = false;
};

// A pair or individual card: the field by name (the current one when empty), the section by
// name, the session when round or session is not 0; the Swiss and same-board types show the
// entry's table of that session, the others the whole section. `calling_window` (the score
// table clicked, or none) is shown again when the card closes.
void WndField_OpenScorecard_pairIndi(ScoreTables_Match& match, const Scorecard_OpenTargets& targets,
                                     const std::string& field_name, const std::string& section_name, int round,
                                     int session, int entry, BridgeWnd_base* calling_window);
// One entry's card over every board it played in the current field's section, its number in
// the title.
void WndField_OpenScorecard_entrySection(ScoreTables_Match& match, const Scorecard_OpenTargets& targets,
                                         const std::string& section_name, int entry);
// The team card of the table of the current field's section at round × 10 + session where
// entry `a` sits (`b` when `a` is 0; for American whist where `a` and `b` meet).
void WndField_OpenScorecard_team_byKey(ScoreTables_Match& match, const Scorecard_OpenTargets& targets,
                                       const std::string& section_name, int key, int a, int b,
                                       BridgeWnd_base* calling_window);
// The team card of a table named by field, section, session code and table number (the table
// menu copies these under the mutex); `calling_window` is shown again when the card closes.
void WndField_OpenScorecard_team(ScoreTables_Match& match, const Scorecard_OpenTargets& targets,
                                 const std::string& field_name, const std::string& section_name, int session_code,
                                 int table_num, BridgeWnd_base* calling_window);
