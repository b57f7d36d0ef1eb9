// The field recompute: board scores and table and match scores of a field, by match type.
#include <utility>
#include <vector>

#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/stored_number.h"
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

namespace {

// The board's scores as the recompute left them: a pair or individual result holds its own, a
// team board's are on its open-room result, home and away (the closed room's North-South is away).
BoardSides_Score ReadBoardScores(const HistoryOne_newkk& result, int match_type) {
  BoardSides_Score out;
  const HistoryOne_newkk* holder = &result;
  const HistoryOne_newkk* other_room = nullptr;
  bool turned = false;
  const TableOne_kk* table = result.Find_Table();
  const bool team = MatchType_IsTeam(match_type);
  if (team && table != nullptr) {
    const HistoryOne_newkk* open = table->FindHistory_byBoard(result.Get_BoardNum(), Room_Open);
    if (open != nullptr) {
      turned = open != &result;
      holder = open;
    }
    other_room = turned ? open : table->FindHistory_byBoard(result.Get_BoardNum(), Room_Closed);
  }
  // A side's stored adjustment on a result of the board, in hundredths (none: 0).
  const auto adjust_of = [](const HistoryOne_newkk* r, int side) {
    const std::string text = r == nullptr ? std::string() : side == 0 ? r->Get_AdjustNS() : r->Get_AdjustEW();
    return std::pair(!text.empty(), Score_ToHundredths(Text_ToScore(text)));
  };
  for (int side = 0; side < 2; ++side) {
    const int held_side = turned ? 1 - side : side;
    out.score[side] = held_side == 0 ? holder->Get_Points0() : holder->Get_Points1();
    // A team board counts for both teams once played; a pair's side may have had nothing to meet.
    out.counts[side] = team ? result.Is_ValidResult() : Result_CountsForSide(result, side);
    // A team board is compared room with room; a pair's result with the board's other results.
    out.compared[side] = team ? other_room != nullptr && Result_EntersComparison(result) &&
                                    Result_EntersComparison(*other_room)
                              : Result_EntersComparison(result) && !result.Result_Uncompared();
    const auto [given, own] = adjust_of(&result, side);
    out.adjusted[side] = given;
    // The side's team sits the other way in the other room, where its adjustment is the other side's.
    out.adjust[side] = own + adjust_of(other_room, 1 - side).second;
  }
  return out;
}

}  // namespace

BoardSides_Score Board_ScoresWithAdjust(const MatchLock& held, FieldList_kk& match, HistoryOne_newkk& result, int side,
                                        const std::string& adjust) {
  const FieldOne_kk* field = result.Find_Field();
  const TableOne_kk* table = result.Find_Table();
  const GroupOne_kk* group = table != nullptr ? table->Find_Group() : nullptr;
  if (field == nullptr || group == nullptr) return {};
  const int section_id = group->Get_GroupId();
  const std::string had = side == 0 ? result.Get_AdjustNS() : result.Get_AdjustEW();
  result.Set_Adjust(held, side, adjust);
  RecalcFields(held, match, 0, -1, nullptr, section_id);
  const BoardSides_Score scores = ReadBoardScores(result, field->Get_MatchType());
  result.Set_Adjust(held, side, had);
  RecalcFields(held, match, 0, -1, nullptr, section_id);
  return scores;
}
