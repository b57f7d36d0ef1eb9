/*
 * Proposes the tables of the next round and, once they are accepted, files them as a session. The
 * proposal is a line-up list that comes from the last session, the knockout bracket, the Swiss
 * draw or the movement text, whichever the field's match type and the new-session flag select.
 * Board groups can then be set on that list, and the last step turns each record into a numbered
 * table. The player-name code works on tables already filed: one function stores names in empty
 * seats, and the line-up check works out the same names without storing them.
 */
#include "movements/round/next_round.h"

#include <algorithm>
#include <memory>
#include <set>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/number_list.h"
#include "core/owner_mutex.h"
#include "core/score_hundredths.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "movements/board_group_text.h"
#include "movements/movement_text.h"
#include "movements/pair_lists.h"
#include "movements/round/section_round_helpers.h"
#include "movements/swiss_draw.h"

namespace {

// The board text of every drawn table until the round start gives it its group.
constexpr const char* kDrawnBoards = "1";

// An elimination round of 0 marks an entry that is still in.
std::set<int> EntriesInPlay(const GroupOne_kk& group) {
  std::set<int> playing;
  for (const auto& [number, entry] : group.SignupList().Entries())
    if (entry->Get_EliminatedRound() == 0) playing.insert(number);
  return playing;
}

void CopyLastSession(const GroupOne_kk& group, VSList& result) {
  const SessionOne_kk* last = group.LastSession();
  // Without an earlier session the proposal stays empty.
  if (!last) return;
  for (const auto& [number, table] : last->Tables())
    VSList_Append(result, table->Get_SignupA(), table->Get_SignupB(), table->Get_SignupC(), table->Get_SignupD(),
                  kDrawnBoards);
}

}  // namespace

void GroupOne_NextRoundVS(const GroupOne_kk& group, VSList& result, bool new_session, bool random,
                          const std::vector<int>& caller_entries, const std::vector<int>& knockout_winners,
                          bool ranking_switch) {
  MATCH_CHECK_HELD(group);
  const FieldOne_kk* field = group.Find_Field();
  const int match_type = field ? field->Get_MatchType() : MatchType_None;
  const int scoring_method = field ? field->Get_ScoringMethod() : ScoringMethod_None;
  result.clear();
  // This comes before the look at the match type, so a new session repeats the seats for every
  // type, knockout and Swiss included.
  if (new_session) {
    CopyLastSession(group, result);
    return;
  }

  const int round = group.NextRSnum(false).Get_Round();
  const std::string boards = group.Get_BoardGroupText();
  if (match_type == MatchType_TeamKnockout) {
    std::vector<int> pairs;
    // Only the first round is read from the entry order. An order text that does not parse leaves
    // no pairs, and so an empty proposal.
    if (group.Sessions().empty()) {
      std::vector<int> order;
      if (Text_ParseNumberList(order, group.Get_SignupNumText(), false))
        pairs = KnockoutFirstRound_Pairs(order, EntriesInPlay(group));
    } else {
      // Later rounds take the winners as they come: neighbours in the list meet, so its order
      // decides the matches.
      pairs = knockout_winners;
    }
    VSList_AddPairs(result, pairs, boards, true);
    return;
  }
  if (MatchType_IsSwissDraw(match_type) || match_type == MatchType_IndividualSwiss) {
    result = GroupOne_SwissDrawVS(group, round, match_type, scoring_method, random, caller_entries, ranking_switch);
    return;
  }
  // Takes the movement line with the number of the next round; past the last line the list is
  // empty.
  result = MovementText_RoundToVSList(group.Get_MovementText(), round, boards);
}

VSList GroupOne_SwissDrawVS(const GroupOne_kk& group, int round, int match_type, int scoring_method,
                            bool random, const std::vector<int>& caller_entries, bool ranking_switch) {
  std::vector<int> ranked = group.SignupList().RankedActiveNums(round, scoring_method, ranking_switch);
  // The caller's entries must leave the ranking before the draw, or they would be seated a second
  // time among the drawn tables.
  IntList_RemoveValues(ranked, caller_entries);

  // Two sources fill one set of pairs to avoid: the section's avoidance text and the tables
  // already played. Both must be in before the draw, which gets no other record of earlier
  // meetings.
  MetPairs met;
  std::set<int> entries;
  for (const auto& entry : group.SignupList().Entries()) entries.insert(entry.first);
  MetPairs_AddAvoidGroups(met, group.Get_AvoidanceText(), entries);
  GroupOne_CollectMetPairs(group, met, match_type);

  // The draw works on `ranked` itself; from here on the list is in seating order and no longer a
  // ranking.
  SwissDraw(ranked, met, match_type, round, random);

  VSList list;
  std::vector<int> seated = caller_entries;
  if (MatchType_IsIndividual(match_type)) {
    // The caller's players fill whole tables of their own before the drawn ones.
    while (seated.size() % 4 != 0) seated.push_back(0);
    // Five caller players are padded with three zeros to two tables, so the first drawn player
    // opens the third. Without the padding drawn players would slide into the caller's tables and
    // every later four would shift.
    seated.insert(seated.end(), ranked.begin(), ranked.end());
    VSList_AddFours(list, seated, kDrawnBoards);
    return list;
  }
  VSList_AddPairs(list, seated, kDrawnBoards, true);
  VSList_AddPairs(list, ranked, kDrawnBoards, false);
  return list;
}

void GroupOne_SetRoundBoards(const GroupOne_kk& group, int match_type, VSList& list) {
  MATCH_CHECK_HELD(group);
  if (!MatchType_IsRoundByRound(match_type)) return;
  const std::string boards = group.Get_BoardGroupText();
  // At least 1, as the count is the divisor below and a section may have no board groups.
  const int groups = std::max(1, BoardGroupText_Count(boards));
  const int sessions = static_cast<int>(group.Sessions().size());
  // With three groups and four sessions filed this is 4 % 3 + 1 = 2. The count is of sessions
  // already filed, so the boards have to be set before the new session is added, or they come out
  // one group further on.
  VSList_SetBoardsText(list, BoardGroupText_Nth(boards, sessions % groups + 1));
}

std::string GroupOne_AddSession_fromVS(const MatchLock& held, GroupOne_kk& group, int match_type, const VSList& list,
                                       const RSnum_kk& number, TimeValue start, TimeValue end) {
  MATCH_CHECK_OR(held, group, kText_MatchChangeRefused);
  // Tested before anything is created, so a refusal leaves the section as it was.
  if (group.FindSession(number)) return kText_SessionExists;
  auto owned = std::make_unique<SessionOne_kk>();
  owned->Set_RSnum(held, number);
  owned->Set_StartTime(held, start);
  owned->Set_EndTime(held, end);
  // The section takes ownership here; the pointer returned is used only to add the tables to the
  // filed session.
  SessionOne_kk* session = group.FileSession(held, std::move(owned));
  const int first = std::max(1, group.Get_StartTableNum());
  for (size_t i = 0; i < list.size(); ++i) {
    // Tables are numbered in list order without gaps: a start table of 11 gives 11, 12, 13. A
    // start of 0 counts as 1.
    TableDataOne_byVS record;
    record.TableDataOne_byVS_copy(list[i]);
    session->AddTable(held, first + static_cast<int>(i), record, match_type);
  }
  // The cast holds only when the topmost node is the match root, so a section outside a whole
  // match tree is not checked.
  if (group.Top().Is_Root()) MatchTree_CheckLinks(static_cast<const FieldList_kk&>(group.Top()), "开始新一轮||a round start||<其它>");
  return "";
}

namespace {

bool MayFillNames(int match_type) {
  return MatchType_IsPairMovement(match_type) || match_type == MatchType_TeamAmericanWhist;
}

// Fills the two seats from the pair of names where they are empty.
void FillEmpty(const MatchLock& held, TableOne_kk& table, int first_seat, int second_seat,
               const std::pair<std::string, std::string>& names) {
  if (table.Get_PlayerName(first_seat).empty()) table.Set_PlayerName(held, first_seat, names.first);
  if (table.Get_PlayerName(second_seat).empty()) table.Set_PlayerName(held, second_seat, names.second);
}

// The filling below reaches the table's session: the type fills names, it is not the first
// session, the open room lacks a name and the table is filed in the section.
bool FillReaches(const GroupOne_kk& group, int match_type, const TableOne_kk& table) {
  // With fewer than two sessions there is no earlier one to take names from.
  if (!MayFillNames(match_type) || group.Sessions().size() < 2) return false;
  bool complete = true;
  for (int seat : {Seat_North, Seat_East, Seat_South, Seat_West})
    if (table.Get_PlayerName(seat).empty()) complete = false;
  if (complete) return false;
  // The pointer comparison makes sure the table is filed in this very section, not in another one
  // or in none.
  const SessionOne_kk* session = table.Find_Session();
  return session && session->Find_Group() == &group;
}

}  // namespace

void GroupOne_FillTableNames_fromSignups(const MatchLock& held, GroupOne_kk& group, int match_type,
                                         const TableOne_kk& table) {
  MATCH_CHECK(held, group);
  // The table passed in only decides whether to fill; the loop below then covers its whole
  // session. A true answer also guarantees that the table has a session, so the pointer below
  // needs no test.
  if (!FillReaches(group, match_type, table)) return;
  const SessionOne_kk* session = table.Find_Session();
  for (const auto& [number, other] : session->Tables()) {
    const int home = other->Get_SignupA();
    const int away = other->Get_SignupB();
    // A table with a bye is left alone on both sides.
    if (home == 0 || away == 0) continue;
    // The names are looked up only when a seat of the side is empty, and names already entered are
    // kept.
    if (other->Get_PlayerName(Seat_North).empty() || other->Get_PlayerName(Seat_South).empty())
      FillEmpty(held, *other, Seat_North, Seat_South, group.FirstTableTexts_ofEntry(home, true));
    if (other->Get_PlayerName(Seat_East).empty() || other->Get_PlayerName(Seat_West).empty())
      FillEmpty(held, *other, Seat_East, Seat_West, group.FirstTableTexts_ofEntry(away, false));
  }
}

bool TableOne_LineUpNeeded(const GroupOne_kk& group, int match_type, const TableOne_kk& table, int room) {
  if (table.Get_SignupA() == 0 || table.Get_SignupB() == 0 || MatchType_IsIndividual(match_type)) return false;
  const bool teams = MatchType_IsTeam(match_type);
  // Types that are neither team nor pair need a line-up at each table without a bye, whatever
  // names it holds.
  if (!teams && !MatchType_IsPair(match_type)) return true;
  // The closed room's four names follow the open room's, so its North is name 4.
  const int base = room == Room_Open ? 0 : 4;  // North, East, South, West
  std::string seated[4];
  for (int seat = 0; seat < 4; ++seat) seated[seat] = table.Get_PlayerName(base + seat);
  // The names the filling from the entries gives the open room, as if it had run.
  if (room == Room_Open && FillReaches(group, match_type, table)) {
    // The home entry sits North-South in the open room and the away entry East-West, as in the
    // filling that stores names. The two must change together, or this answer would differ from
    // what the filling leaves.
    const std::pair<std::string, std::string> filled[2] = {group.FirstTableTexts_ofEntry(table.Get_SignupA(), true),
                                                           group.FirstTableTexts_ofEntry(table.Get_SignupB(), false)};
    for (int side = 0; side < 2; ++side) {
      std::string& first = seated[side == 0 ? Seat_North : Seat_East];
      std::string& second = seated[side == 0 ? Seat_South : Seat_West];
      if (!first.empty() && !second.empty()) continue;
      if (first.empty()) first = filled[side].first;
      if (second.empty()) second = filled[side].second;
    }
  }
  const bool ns_missing = seated[Seat_North].empty() || seated[Seat_South].empty();
  const bool ew_missing = seated[Seat_East].empty() || seated[Seat_West].empty();
  // The sides change over between the rooms: home is North-South in the open room and East-West in
  // the other.
  const int ns_entry = room == Room_Open ? table.Get_SignupA() : table.Get_SignupB();
  const int ew_entry = room == Room_Open ? table.Get_SignupB() : table.Get_SignupA();
  std::vector<int> missing;
  if (ns_missing) missing.push_back(ns_entry);
  if (ew_missing) missing.push_back(ew_entry);
  if (missing.empty()) return false;
  const std::size_t needed = teams ? 4 : 2;
  for (int entry : missing) {
    const SignupOne_kk* signup = group.SignupList().FindEntry(entry);
    if (signup == nullptr) continue;
    std::vector<std::string> names;
    signup->Collect_PlayerNames(names, false);
    // One side short of names settles it for the whole table: if both teams lack names and one has
    // only three members, the answer is false even when the other has four. An entry not found in
    // the list has no say.
    if (names.size() < needed) return false;
  }
  return true;
}
