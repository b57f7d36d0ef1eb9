// The field recompute: board scores and table and match scores of a field, by match type.
#include <vector>

#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "scoring/board_scores.h"
#include "scoring/butler.h"
#include "scoring/entry_totals.h"
#include "scoring/field_recompute.h"
#include "scoring/table_scores.h"

namespace {

void AppendOpenRoom(std::vector<HistoryOne_newkk*>& list, const SessionOne_kk& session) {
  for (const auto& [number, table] : session.Tables()) table->Histories_ofRoom(list, 0);
}

}  // namespace

void FieldOne_Calculate(const MatchLock& held, FieldOne_kk& field, const BridgeScoreSetting_kk& settings,
                        int round_limit, TableOne_kk* table, int group_id) {
  const int match_type = field.Get_MatchType();
  const int method = field.Get_ScoringMethod();
  const int game_type = field.GameType();
  const std::string scale = field.Get_PointsScale();
  const bool across = field.Get_AcrossField();
  if (across) group_id = 0;
  auto wanted = [group_id](const GroupOne_kk& group) { return group_id <= 0 || group.Get_GroupId() == group_id; };

  if (MatchType_IsFixedMovement(match_type)) {
    std::vector<HistoryOne_newkk*> list;
    for (const auto& group : field.Groups()) {
      if (!across) {
        if (!wanted(*group)) continue;
        list.clear();
      }
      for (const auto& [code, session] : group->Sessions()) AppendOpenRoom(list, *session);
      if (!across) Calc_BoardsOfList(held, list, match_type, method, game_type, settings);
    }
    if (across) Calc_BoardsOfList(held, list, match_type, method, game_type, settings);
  } else if (MatchType_IsTeamMatch(match_type)) {
    Calc_TeamMatches(held, field, method, game_type, scale, table, group_id);
  } else if (match_type == MatchType_TeamAmericanWhist) {
    Calc_Type59Matches(held, field, method, game_type, scale);
  } else if (MatchType_IsRoundByRound(match_type)) {  // pairs and individuals: 18, 26, 31, 73
    for (const auto& group : field.Groups()) {
      if (!wanted(*group)) continue;
      for (const auto& [code, session] : group->Sessions()) {
        std::vector<HistoryOne_newkk*> list;
        AppendOpenRoom(list, *session);
        Calc_BoardsOfList(held, list, match_type, method, game_type, settings);
        for (const auto& [number, t] : session->Tables()) Calc_PairTableScore(held, *t, method, field);
      }
    }
  }

  // A single table recomputes only its own scores; totals wait for a full recompute.
  if (!table) {
    for (const auto& group : field.Groups())
      GroupOne_Calc_Totals(held, *group, field.Get_ByeScore(), field.Get_ByeImpScore(), round_limit);
  }
  FieldOne_Calc_Ranking(held, field, field.Get_TieBreakByQuotients());
}

TableOne_kk* FieldOne_FindTable(const FieldOne_kk& field, const std::string& group_name, const RSnum_kk& number,
                                int a, int b) {
  const GroupOne_kk* group = field.FindGroup_byName(group_name);
  if (!group) return nullptr;
  if (field.Get_MatchType() == MatchType_TeamAmericanWhist) {
    for (const auto& [code, session] : group->Sessions()) {
      for (const auto& [table_number, table] : session->Tables()) {
        const int home = table->Get_SignupA();
        const int away = table->Get_SignupB();
        if ((home == a && away == b) || (home == b && away == a)) return table.get();
      }
    }
    return nullptr;
  }
  const SessionOne_kk* session = group->FindSession(number);
  if (!session) return nullptr;
  return session->FindTable_byEntry(a != 0 ? a : b, field.Get_MatchType());
}

void RecalcFields(const MatchLock& held, FieldList_kk& match, int butler_flag, int round_limit, TableOne_kk* table,
                  int group_id) {
  MATCH_CHECK(held, match);
  for (const auto& field : match.Fields()) {
    if (group_id > 0 && !field->FindGroup_byId(group_id)) continue;
    FieldOne_Calculate(held, *field, match.Settings(), round_limit, table, group_id);
    if ((butler_flag & 0xFF) == 0 || !Butler_Applies(field->Get_MatchType(), field->Get_ScoringMethod())) continue;
    for (const auto& group : field->Groups()) GroupOne_CalcButlerDatum(held, *group, field->Get_MatchType());
  }
}
