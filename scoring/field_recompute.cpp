// The field recompute: board scores and table and match scores of a field, by match type.
#include <vector>

#include "core/match_types.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "scoring/board_scores.h"
#include "scoring/table_scores.h"

namespace {

void AppendOpenRoom(std::vector<HistoryOne_newkk*>& list, const SessionOne_kk& session) {
  for (const auto& [number, table] : session.Tables()) table->Histories_ofRoom(list, 0);
}

bool ScoredRoundByRound(int match_type) {
  return match_type == 18 || match_type == 26 || match_type == 31 || match_type == 73;
}

}  // namespace

void FieldOne_kk::Calculate(const BridgeScoreSetting_kk& settings, int round_limit, TableOne_kk* table,
                            int group_id) {
  const int match_type = Get_MatchType();
  const int method = Get_ScoringMethod();
  const int game_type = GameType();
  const std::string scale = Get_PointsScale();
  if (Get_AcrossField()) group_id = 0;
  auto wanted = [group_id](const GroupOne_kk& group) { return group_id <= 0 || group.Get_GroupId() == group_id; };

  if (MatchType_IsFixedMovement(match_type)) {
    std::vector<HistoryOne_newkk*> list;
    for (const auto& group : Groups()) {
      if (!Get_AcrossField()) {
        if (!wanted(*group)) continue;
        list.clear();
      }
      for (const auto& [code, session] : group->Sessions()) AppendOpenRoom(list, *session);
      if (!Get_AcrossField()) Calc_BoardsOfList(list, match_type, method, game_type, settings);
    }
    if (Get_AcrossField()) Calc_BoardsOfList(list, match_type, method, game_type, settings);
  } else if (ScoredRoundByRound(match_type)) {
    for (const auto& group : Groups()) {
      if (!wanted(*group)) continue;
      for (const auto& [code, session] : group->Sessions()) {
        std::vector<HistoryOne_newkk*> list;
        AppendOpenRoom(list, *session);
        Calc_BoardsOfList(list, match_type, method, game_type, settings);
        for (const auto& [number, t] : session->Tables()) Calc_PairTableScore(*t, method, *this);
      }
    }
  } else if (MatchType_IsTeamMatch(match_type)) {
    Calc_TeamMatches(*this, method, game_type, scale, table, group_id);
  } else if (match_type == 59) {
    Calc_Type59Matches(*this, method, game_type, scale);
  }
  (void)round_limit;  // bounds only the entry totals
}
