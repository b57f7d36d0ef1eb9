/*
 * Starts rounds in three ways: the next round of one section after the director has confirmed the
 * proposed tables, the next round of every section of a field from its movement text, and all
 * rounds of one section at once. The first takes several short locks with dialogs and messages
 * between them and finds the section again by id each time. The other two create their sessions
 * under a single lock. The first two can end with a report of the tables that keep their pads from
 * the new round.
 */
#include "app/round_table/round_start_ops.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_list.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/match_texts.h"
#include "model/round_number.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model/signup_list.h"
#include "movements/movement_text.h"
#include "movements/pair_lists.h"
#include "movements/round/next_round.h"
#include "platform/prompt.h"

namespace {

struct FieldValues {
  int match_type = 0;
  int scoring_method = 0;
};

// A section without a field gives zeros for both values, so callers need no null test.
FieldValues ValuesOf(const GroupOne_kk& group) {
  const FieldOne_kk* field = group.Find_Field();
  return field ? FieldValues{field->Get_MatchType(), field->Get_ScoringMethod()} : FieldValues{};
}

// Counts distinct numbers, the keys of the map: entries numbered 1, 2, 2, 3 give 3.
int EntryCount(const GroupOne_kk& group) {
  std::map<int, int> counts;
  group.SignupList().Count_EntryNums(counts);
  return static_cast<int>(counts.size());
}

// What keeps the table's pad: the boards of its open room without a result, else the results
// the players have not confirmed.
std::string HeldPad_Reason(const TableOne_kk& table, int language) {
  std::vector<int> missing;
  for (const auto& [board, result] : table.Room(Room_Open))
    if (!result->Is_ValidResult()) missing.push_back(board);
  if (missing.empty()) return Text_SelectLanguage(kText_PadHeldUnconfirmed, language);
  return Text_Fill(kText_PadHeldBoards, language, {IntList_ToSortedRangeList(missing, language)});
}

// "Round 1 Table 2 (boards not entered: 6), " for every table of the section that keeps its pad
// from the new round.
std::string HeldPads_List(const GroupOne_kk& group, int language) {
  std::vector<std::string> tables;
  for (const TableOne_kk* table : group.Tables_HoldingPads(ValuesOf(group).match_type)) {
    const SessionOne_kk* session = table->Find_Session();
    std::string item;
    // A table without a session is still listed, by its table number alone.
    if (session != nullptr) item = RoundSession_DisplayName(language, session->Get_RSnum(), session->RoundName()) + " ";
    item += Text_Fill(kText_TableNumber, language, {std::to_string(table->Get_TableNum())});
    tables.push_back(item + HeldPad_Reason(*table, language));
  }
  return Text_JoinList(tables, language);
}

// Each number comes once and in ascending order, because the map sorts its keys.
std::vector<int> EntryNumbers(const GroupOne_kk& group) {
  std::map<int, int> counts;
  group.SignupList().Count_EntryNums(counts);
  std::vector<int> numbers;
  for (const auto& [number, count] : counts) numbers.push_back(number);
  return numbers;
}

}  // namespace

// Only computes the list and creates nothing. It reads a section already found, so the caller must
// hold the match mutex during the call.
VSList RoundStart_ProposedVS(const GroupOne_kk& group, const RoundStart_Switches& switches,
                             const std::vector<int>& all_win_selection) {
  const FieldValues values = ValuesOf(group);
  VSList list;
  GroupOne_NextRoundVS(group, list, switches.new_session, switches.random, all_win_selection,
                       switches.knockout_tables, switches.swiss_with_penalty);
  // Must come before the u_shaped step, which copies its boards from the first table of the list.
  GroupOne_SetRoundBoards(group, values.match_type, list);
  if (switches.u_shaped) {
    // With no table proposed the text stays empty, and the pairs below are added without boards.
    const std::string boards = list.empty() ? std::string() : list.front().Get_Boards();
    // The ranking is taken for the round about to start, with the same new_session and penalty
    // switches that the pairing above received.
    const RSnum_kk next = group.NextRSnum(switches.new_session);
    std::vector<int> pairs = EntryList_FoldPairs(
        group.SignupList().RankedActiveNums(next.Get_Round(), values.scoring_method, switches.swiss_with_penalty));
    VSList_AddPairs(list, pairs, boards, true);
  }
  return list;
}

// Goes from the entry check through the choice of winners and the proposal to the confirming
// dialog. A section that is gone or a dismissed choice gives Cancelled, too few entries give
// Refused, and otherwise the outcome is that of RoundStart_ConfirmAndCreate.
RoundStart_Outcome WndField_StartRound(FieldList_kk& match, int section_id,
                                       const RoundStart_Switches& switches, int language,
                                       const RoundStart_Dialogs& dialogs, const Prompt_Hooks& prompt, bool pads_on) {
  bool too_few = false;
  {
    const MatchLock lock(match);
    const GroupOne_kk* group = match.FindGroup_byId(section_id);
    if (!group) return RoundStart_Outcome::Cancelled;
    // Only the verdict leaves the lock; the message is shown after it. A count equal to the
    // minimum is enough, only a smaller one is refused.
    too_few = ValuesOf(*group).match_type == MatchType_IndividualSwiss &&
              EntryCount(*group) < kIndividualSwiss_MinEntries;
  }
  if (too_few) {
    prompt.ShowMessage(Text_SelectLanguage(kText_IndividualSwissTooFew, language));
    return RoundStart_Outcome::Refused;
  }

  std::vector<int> selection;
  // Kept whole until the end, because its winner changes are logged only once the round exists;
  // the pairing alone is needed before that.
  std::optional<RoundStart_WinnersTaken> chosen;
  if (switches.all_win) {
    chosen = SectionMenu_AllWinSwiss(match, section_id, switches.all_win_u, language, dialogs.all_win);
    if (!chosen) return RoundStart_Outcome::Cancelled;
    selection = chosen->pairing;
  }

  VSList proposed;
  {
    const MatchLock lock(match);
    const GroupOne_kk* group = match.FindGroup_byId(section_id);
    if (!group) return RoundStart_Outcome::Cancelled;
    proposed = RoundStart_ProposedVS(*group, switches, selection);
  }
  // The director may still add the tables by hand in the dialog.
  if (proposed.empty()) prompt.ShowMessage(Text_SelectLanguage(kText_NoRoundTable, language));

  // The callback ignores the section it is given and returns a copy of the list computed above, so
  // the dialog gets the same tables on which the message about an empty list was based.
  const RoundStart_Outcome outcome = RoundStart_ConfirmAndCreate(
      match, section_id, switches.new_session, language,
      [&proposed](const GroupOne_kk&) { return proposed; }, dialogs.round_start, prompt);
  // Both follow-ups wait for Created, so a round that was not started causes neither log calls nor
  // a pad report.
  if (outcome == RoundStart_Outcome::Created && chosen) RoundStart_LogWinnerChanges(match, section_id, *chosen, dialogs.log_score);
  if (outcome == RoundStart_Outcome::Created && pads_on)
    (void)RoundStart_ReportHeldPads(match, section_id, false, language, prompt);
  return outcome;
}

// Returns the text it has shown, or an empty one when no pad is held or the section or its field
// is gone. The list is built under the lock and the message shown after it.
std::string RoundStart_ReportHeldPads(FieldList_kk& match, int section_id, bool whole_field,
                                      int language, const Prompt_Hooks& prompt) {
  std::string list;
  {
    const MatchLock lock(match);
    const GroupOne_kk* clicked = match.FindGroup_byId(section_id);
    const FieldOne_kk* field = clicked ? clicked->Find_Field() : nullptr;
    if (!field) return "";
    for (const auto& group : field->Groups()) {
      if (!whole_field && group.get() != clicked) continue;
      const std::string tables = HeldPads_List(*group, language);
      if (tables.empty()) continue;
      // Sections are joined as "A: ...; B: ...", and one without held pads leaves no trace.
      if (!list.empty()) list += "; ";
      list += group->Get_GroupName() + ": " + tables;
    }
  }
  if (list.empty()) return "";
  const std::string text = Text_Fill(kText_PadsHeldBack, language, {list});
  prompt.ShowMessage(text);
  return text;
}

// Asks nothing and relies on each section's movement text. The result names the sections where
// entries stayed without a table, and it lacks the explanation added for the message.
std::string WndField_StartNextRound_AllSections(FieldList_kk& match, int section_id,
                                                int language, TimeValue now, const Prompt_Hooks& prompt,
                                                bool pads_on) {
  std::string report;
  {
    const MatchLock lock(match);
    const GroupOne_kk* clicked = match.FindGroup_byId(section_id);
    FieldOne_kk* field = clicked ? clicked->Find_Field() : nullptr;
    if (!field) return "";
    const int match_type = field->Get_MatchType();
    for (const auto& group : field->Groups()) {
      const SessionOne_kk* last = group->LastSession();
      // A section without a session starts at 0 + 1 = 1; one whose last round is 3 goes on with 4.
      const int round = (last ? group->LastRSnum().Get_Round() : 0) + 1;
      VSList list = MovementText_RoundToVSList(group->Get_MovementText(), round, group->Get_BoardGroupText());
      // The movement text gives no tables for this round, so the section is passed over without a
      // report.
      if (list.empty()) continue;
      if (match_type == MatchType_IndividualSheet) {
        const std::vector<int> left = VSList_EntriesWithoutTable(list, EntryNumbers(*group));
        if (!left.empty()) {
          const std::string boards = VSList_CommonBoardsText(list);
          if (!boards.empty()) {
            // Seats beyond the entries left over are filled with 0: entries 9 and 13 give the
            // extra table 9, 13, 0, 0.
            auto seat = [&left](size_t i) { return i < left.size() ? left[i] : 0; };
            VSList_Append(list, seat(0), seat(1), seat(2), seat(3), boards);
          } else {
            // Without a common boards text there is nothing to give an extra table to play, so the
            // section is only reported.
            report += "[" + group->Get_GroupName() + "],";
          }
        }
      }
      // The round after the last cannot exist yet, so this is never refused.
      (void)GroupOne_AddSession_fromVS(lock, *group, match_type, list, RSnum_kk(round, 0), now, now);
    }
  }
  if (!report.empty()) prompt.ShowMessage(report + Text_SelectLanguage(kText_ByeTableReport, language));
  // Stands outside the locked block because it takes the mutex itself.
  if (pads_on) (void)RoundStart_ReportHeldPads(match, section_id, true, language, prompt);
  return report;
}

// Keeps the lock throughout, as no dialog or message intervenes. The number returned is that of
// the movement lines met, whatever GroupOne_AddSession_fromVS answers for each.
int WndField_StartAllRounds(FieldList_kk& match, int section_id, TimeValue now) {
  const MatchLock lock(match);
  GroupOne_kk* group = match.FindGroup_byId(section_id);
  if (!group) return 0;
  const int match_type = ValuesOf(*group).match_type;
  const std::string boards = group->Get_BoardGroupText();
  int round = 0;
  for (const std::string& line : MovementText_Lines(MovementText_Normalize(group->Get_MovementText()))) {
    // Skipped before the counter moves, so other lines do not shift the numbering: the first
    // movement line is round 1 even when text stands above it.
    if (!MovementText_IsMovementLine(line)) continue;
    ++round;
    (void)GroupOne_AddSession_fromVS(lock, *group, match_type, MovementLine_ToVSList(line, boards),
                                     RSnum_kk(round, 0), now, now);
  }
  // The flag that the round menu's expand command toggles. It is set even when no movement line
  // was found and 0 is returned.
  group->Set_AllRoundsStarted(lock, true);
  return round;
}
