/*
 * Moves data between the match and the line-up, match score and schedule dialogs, in separate read
 * and apply steps. Each step takes its own MatchLock and finds its table or list afresh, so no
 * pointer into the match outlives a step while a dialog is open. A score edit is stored, the
 * section is recomputed, and the score text from before is compared with the one after to decide
 * on a log entry. The schedule steps go through the view interface instead of a table key.
 */
#include "movements/round/table_dialog_steps.h"

#include "core/menu_labels.h"
#include "model/board_result.h"
#include "model/deal_groups.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "scoring/field_recompute.h"

// Takes no lock itself: the callers here hold a MatchLock for as long as they use the pointer. A
// const match still yields a table that can be changed, which is what lets the read and the apply
// steps share this lookup.
TableOne_kk* TableDialog_Find(const FieldList_kk& match, const TableDialog_Key& key) {
  const GroupOne_kk* group = match.FindGroup_byId(key.group_id);
  if (!group) return nullptr;
  const SessionOne_kk* session = group->FindSession(key.number);
  return session ? session->GetTable(key.table_num) : nullptr;
}

// --- Line-up ---

std::string LineUp_Read(const FieldList_kk& match, const TableDialog_Key& key, int language,
                        LineUpDialog_Inputs& inputs) {
  const MatchLock lock(match);
  const TableOne_kk* table = TableDialog_Find(match, key);
  if (!table) return Text_SelectLanguage(kText_TableGone, language);
  const GroupOne_kk* group = table->Find_Group();
  const FieldOne_kk* field = table->Find_Field();
  const SignupOne_kk* home = group ? group->SignupList().FindEntry(table->Get_SignupA()) : nullptr;
  const SignupOne_kk* away = group ? group->SignupList().FindEntry(table->Get_SignupB()) : nullptr;
  if (!field || !home || !away) return Text_SelectLanguage(kText_NoSignupOne, language);
  // Reset only after the last refusal, so a refused read leaves the caller's struct as it was.
  inputs = LineUpDialog_Inputs{};
  inputs.match_type = field->Get_MatchType();
  inputs.heading = MenuLabel_FillLineUp(language);
  inputs.table_title = table->Title_Text(nullptr, group, field, language);
  for (int i = 0; i < 8; ++i) inputs.names[i] = table->Get_PlayerName(i);
  home->Collect_PlayerNames(inputs.home_list, true);
  away->Collect_PlayerNames(inputs.away_list, true);
  return {};
}

bool LineUp_Apply(FieldList_kk& match, const TableDialog_Key& key,
                  const std::string (&names)[8]) {
  const MatchLock lock(match);
  TableOne_kk* table = TableDialog_Find(match, key);
  if (!table) return false;
  // The names are not compared with those in the table, so true means the table was found, not
  // that a seat changed.
  table->Set_LineUp(lock, names);
  return true;
}

// --- Manual match score ---

std::string MatchScore_Read(FieldList_kk& match, const TableDialog_Key& key, int language,
                            MatchScoreDialog_Inputs& inputs) {
  const MatchLock lock(match);
  TableOne_kk* table = TableDialog_Find(match, key);
  if (!table) return Text_SelectLanguage(kText_TableGone, language);
  const GroupOne_kk* group = table->Find_Group();
  const FieldOne_kk* field = table->Find_Field();
  if (!group || !field) return Text_SelectLanguage(kText_TableGone, language);
  // The whole section, not just this table: the records below read the earlier rounds' scores,
  // which nothing may have worked out yet (a match just opened).
  RecalcFields(lock, match, 0, 0, nullptr, key.group_id);
  const int match_type = field->Get_MatchType();
  // Filled after the recompute, since the score texts and the records below must come from the
  // fresh figures.
  inputs = MatchScoreDialog_Inputs{};
  inputs.scoring_method = field->Get_ScoringMethod();
  inputs.home_label = table->SignupName_Text(group->SignupList(), match_type, true, language);
  inputs.away_label = table->SignupName_Text(group->SignupList(), match_type, false, language);
  inputs.scores = {table->Score1_Text(), table->Score2_Text(), table->Score3_Text(), table->Score4_Text()};
  // Counts results, not board numbers: a board with a confirmed result in both rooms adds 2.
  // Results the director entered are left out.
  for (int room : {Room_Open, Room_Closed})
    for (const auto& [board, result] : table->Room(room))
      if (result->Is_ValidResult() && !result->Get_ByDirector()) ++inputs.pad_boards;
  // One stored score of the first pair is enough. The second pair is not looked at, just as
  // MatchScore_Text shows nothing without the first.
  inputs.typed = !table->Get_ModifiedScore(0).empty() || !table->Get_ModifiedScore(1).empty();
  const int round = key.number.Get_Round();
  inputs.info = Text_Fill(kText_MatchScoreRecords, language,
                          {std::to_string(round), group->RecordText(table->Get_SignupA(), round, language),
                           group->RecordText(table->Get_SignupB(), round, language)});
  return {};
}

// Scores "12", "", "5", "" give "12 : 0 (5 : 0)" where the method has a second score, and "12 : 0"
// where it has none.
std::string MatchScore_Text(const MatchScore_Texts& scores, int scoring_method) {
  // A side left empty beside a set one counts 0, as the scores read it.
  const auto side = [](const std::string& score) { return score.empty() ? std::string("0") : score; };
  if (scores[0].empty() && scores[1].empty()) return {};
  std::string text = side(scores[0]) + " : " + side(scores[1]);
  if (ManualScore_HasSecondScore(scoring_method) && (!scores[2].empty() || !scores[3].empty()))
    text += " (" + side(scores[2]) + " : " + side(scores[3]) + ")";
  return text;
}

// The result is never empty, so MatchScore_Apply can compare two of them directly. Without a
// field, the scoring method counts as 0.
std::string MatchScore_TableText(const TableOne_kk& table) {
  const FieldOne_kk* field = table.Find_Field();
  const std::string text = MatchScore_Text(
      {table.Score1_Text(), table.Score2_Text(), table.Score3_Text(), table.Score4_Text()},
      field ? field->Get_ScoringMethod() : 0);
  return text.empty() ? "0 : 0" : text;  // the score texts leave a 0 empty
}

bool MatchScore_Apply(FieldList_kk& match, const TableDialog_Key& key,
                      const MatchScore_Texts& shown, const MatchScore_Texts& typed, const MatchScore_LogChange& log) {
  // Tested before the lock, so pressing OK on unchanged texts neither recomputes nor turns a
  // computed score into a typed one.
  if (!ManualScore_Changed(shown, typed)) return false;
  const MatchLock lock(match);
  TableOne_kk* table = TableDialog_Find(match, key);
  if (!table) return false;
  // Must be read before the scores are stored; the same lock spans both readings, so the
  // difference comes from this edit.
  const std::string before = MatchScore_TableText(*table);
  const MatchScore_Texts stored = ManualScore_ToStore(typed);
  for (int i = 0; i < 4; ++i) table->Set_ModifiedScore(lock, i, stored[static_cast<size_t>(i)]);
  // The whole field, not just the table: entry totals and ranks follow the new score.
  RecalcFields(lock, match, 0, 0, nullptr, key.group_id);
  const std::string after = MatchScore_TableText(*table);
  // The log gets an entry only when the score as read differs, so true can be returned without
  // one. The callback runs with the mutex still held.
  if (log && after != before) log(lock, *table, before, after);
  return true;
}

// --- Schedule entry ---

int ScheduleView_ProposedRound(ScheduleView_Target& view) {
  // The match is fetched before the mutex is taken, because the lock is built from it.
  const FieldList_kk* match = view.ViewMatch();
  if (match == nullptr) return 1;
  const MatchLock lock(*match);
  const RoundStartEnd_list* list = view.RoundTimes(lock);
  return list ? list->NextRound() : 1;
}

bool ScheduleView_AddRecord(ScheduleView_Target& view, const ScheduleEntry_Record& record) {
  const FieldList_kk* match = view.ViewMatch();
  if (match == nullptr) return false;
  {
    // The inner braces end this lock before Fill, which must run with the mutex free; moving Fill
    // inside would break that rule.
    const MatchLock lock(*match);
    const RoundStartEnd_list* shown = view.RoundTimes(lock);
    if (!shown) return false;
    // The shown list is const, so the record goes into a copy, and Set_RoundTimes puts the copy in
    // its place.
    RoundStartEnd_list list = *shown;
    list.Add(RSnum_kk(record.round, record.session), record.name, record.start, record.minutes);
    if (!view.Set_RoundTimes(lock, list)) return false;
  }
  view.Fill();
  return true;
}
