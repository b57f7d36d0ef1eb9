/*
 * Moves data between a section and the round-start dialogs, which work on copies. The row builders
 * and CDlgRoundStart_FillFromSection turn sessions and entries into plain numbers, names and
 * texts, so a dialog holds no pointer into the match while it is open. Each menu step copies
 * inside a braced lock scope that closes before the runner is called. The two winner dialogs
 * change nothing in the match and only return what was chosen; RoundStart_ConfirmAndCreate makes
 * the session.
 */
#include "movements/round_start/round_start_steps.h"

#include "core/text_bilingual.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "movements/round/next_round.h"
#include "movements/round_start/round_start_texts.h"
#include "platform/prompt.h"
#include "core/owner_mutex.h"

namespace {

// Bilingual like the refusals of GroupOne_AddSession_fromVS, so both take the same path to the
// prompt.
constexpr const char* kText_SectionGone = "比赛组已不存在||The section no longer exists||<其它>";

std::string EntryName(const GroupOne_kk& group, int number) {
  const SignupOne_kk* entry = group.SignupList().FindEntry(number);
  return entry ? entry->Get_Name() : std::string();
}

int MatchTypeOf(const GroupOne_kk& group) {
  // A section without a field has match type 0.
  const FieldOne_kk* field = group.Find_Field();
  return field ? field->Get_MatchType() : 0;
}

}  // namespace

TableInfoRows_AllWin GroupOne_TableInfoRows(const GroupOne_kk& group, const SessionOne_kk& session, int language) {
  TableInfoRows_AllWin rows;
  for (const auto& [number, table] : session.Tables()) {
    std::string score;
    // One call yields both values: the winner is returned and the score text is written into
    // `score`, so it must come before the row is built.
    const int winner = table->Dump_Text(score, language);
    const int home = table->Get_SignupA();
    const int away = table->Get_SignupB();
    rows.emplace_back(table->Get_TableNum(), home, away, EntryName(group, home), EntryName(group, away), winner, score);
  }
  return rows;
}

std::vector<TeamInfo_one_forDlg_AllWinSwiss> GroupOne_AllWinTeamRows(const GroupOne_kk& group) {
  // These pointers are borrowed from the sections, so the caller must hold the match lock until
  // the rows have copied number, name and rank.
  std::vector<SignupOne_kk*> entries;
  const FieldOne_kk* field = group.Find_Field();
  // Without a field there are no other sections to search, and the section's own entries are the
  // whole list.
  if (field) {
    for (const auto& other : field->Groups())
      if (other->Get_GroupName() == group.Get_GroupName()) other->SignupList().Entries_toVector(entries, false);
  } else {
    group.SignupList().Entries_toVector(entries, false);
  }
  // Sorted after all sections are gathered, since the rows below simply follow this order; sorting
  // each section alone would give separate rankings one after another.
  SignupVector_SortRanking(entries, 7, field ? field->Get_ScoringMethod() : 0);
  std::vector<TeamInfo_one_forDlg_AllWinSwiss> rows;
  for (const SignupOne_kk* entry : entries) rows.emplace_back(entry->Get_EntryNum(), entry->Get_Name(), entry->Get_Rank());
  return rows;
}

void CDlgRoundStart_FillFromSection(CDlgRoundStart& dialog, const GroupOne_kk& group, const VSList& proposed,
                                    bool new_session) {
  // The order of these steps matters: the match type is used by the boards and names below, and
  // the round number by the time lookup. The dialog's language must already be set, because the
  // names are built in it.
  dialog.match_type = MatchTypeOf(group);
  dialog.start_table = std::max(1, group.Get_StartTableNum());
  dialog.tables = proposed;
  // Works on the dialog's copy, so the caller's proposal stays unchanged.
  GroupOne_SetRoundBoards(group, dialog.match_type, dialog.tables);
  dialog.round_session = group.NextRSnum(new_session);
  dialog.Set_SignupOrderText(group.Get_SignupNumText());
  // Named as every page names them, in the dialog's language: "EW4", never "-4".
  dialog.ew_numbers = group.SignupList().HasEWPairs(dialog.match_type);
  dialog.entry_names.clear();
  std::vector<SignupOne_kk*> entries;
  group.SignupList().Entries_toVector(entries, false);
  for (const SignupOne_kk* entry : entries) {
    // An entry with an empty display name is shown by its number alone, which avoids a number
    // followed by nothing.
    const bool named = !entry->DisplayName(For::Page, dialog.match_type).Text().empty();
    // The key is the raw entry number, as the tables hold it, and only the text carries the side:
    // an East-West entry is found under -4 and shown as "EW4".
    dialog.entry_names[entry->Get_EntryNum()] =
        (named ? entry->NumberedName(For::Page, dialog.match_type, dialog.Get_Language())
               : entry->NumberText(For::Page, dialog.match_type, dialog.Get_Language()))
            .Text();
  }
  // The time is asked for the round just computed above. If none is set, the dialog's OnInit
  // proposes one.
  const auto [start, end] = group.RoundTime_Get(dialog.round_session);
  dialog.Set_StartTime(start);
  dialog.Set_EndTime(end);
}

bool RoundMenu_ModifyRoundTime(FieldList_kk& match, int section_id, const RSnum_kk& number,
                               int language, const RoundDialogRunner<CDlgRoundStart_SetRoundTime>& run) {
  CDlgRoundStart_SetRoundTime dialog;
  dialog.Set_Language(language);
  {
    const MatchLock lock(match);
    const GroupOne_kk* group = match.FindGroup_byId(section_id);
    const SessionOne_kk* session = group ? group->FindSession(number) : nullptr;
    // A missing section and a missing session both end here, before a dialog is opened.
    if (!session) return false;
    TimeValue start = 0, end = 0;
    session->Get_StartTime(start);
    session->Get_EndTime(end);
    dialog.Set_StartTime(start);
    dialog.Set_EndTime(end);
  }
  if (!OwnerMutex_RunDialog(run, dialog)) return false;
  const MatchLock lock(match);
  const GroupOne_kk* group = match.FindGroup_byId(section_id);
  // Looked up again because the section or session may have been removed while the dialog ran; the
  // pointers from the first scope must not be reused.
  SessionOne_kk* session = group ? group->FindSession(number) : nullptr;
  if (!session) return false;
  // Both times are written under one lock, so code that takes the lock cannot see the new start
  // with the old end.
  session->Set_StartTime(lock, dialog.Get_StartTime());
  session->Set_EndTime(lock, dialog.Get_EndTime());
  return true;
}

std::optional<RoundStart_WinnersTaken> SectionMenu_AllWinSwiss(FieldList_kk& match, int section_id, bool u_shaped,
                                                               int language,
                                                               const RoundDialogRunner<CDlgRoundStart_AllWinSwiss>& run) {
  CDlgRoundStart_AllWinSwiss dialog;
  dialog.Set_Language(language);
  dialog.Set_UShaped(u_shaped);
  RoundStart_WinnersTaken taken;
  {
    const MatchLock lock(match);
    const GroupOne_kk* group = match.FindGroup_byId(section_id);
    if (!group) return std::nullopt;
    dialog.team_rows = GroupOne_AllWinTeamRows(*group);
    // A section without a session still gets the dialog, with candidates but no tables, and
    // taken.session keeps its default value.
    if (const SessionOne_kk* last = group->LastSession()) {
      dialog.table_rows = GroupOne_TableInfoRows(*group, *last, language);
      taken.session = last->Get_RSnum();
    }
  }
  if (!OwnerMutex_RunDialog(run, dialog)) return std::nullopt;
  taken.pairing = dialog.result;
  taken.changes = dialog.WinnerChanges();
  return taken;
}

std::optional<RoundStart_WinnersTaken> SectionMenu_KnockoutResult(FieldList_kk& match, int section_id, int language,
                                                                  const RoundDialogRunner<CDlgRoundStart_Elimination>& run) {
  CDlgRoundStart_Elimination dialog;
  dialog.Set_Language(language);
  RoundStart_WinnersTaken taken;
  {
    const MatchLock lock(match);
    const GroupOne_kk* group = match.FindGroup_byId(section_id);
    const SessionOne_kk* last = group ? group->LastSession() : nullptr;
    // Unlike the all-win step, this one needs a played session: without tables there are no
    // winners to draw from.
    if (!last) return std::nullopt;
    // Set before the dialog runs because its caption and its draw use it. After round 2 it is 3,
    // the round in which eight teams with losers are interleaved.
    dialog.Set_NewRoundNum(group->LastRoundNum() + 1);
    dialog.table_rows = GroupOne_TableInfoRows(*group, *last, language);
    // The session is kept by number and not by pointer, so RoundStart_LogWinnerChanges can look it
    // up again under a later lock.
    taken.session = last->Get_RSnum();
  }
  if (!OwnerMutex_RunDialog(run, dialog)) return std::nullopt;
  taken.pairing = dialog.result;
  taken.changes = dialog.WinnerChanges();
  return taken;
}

void RoundStart_LogWinnerChanges(FieldList_kk& match, int section_id, const RoundStart_WinnersTaken& taken,
                                 const RoundStart_LogScore& log) {
  // Returns before locking when there is nothing to log or no one to log it.
  if (!log || taken.changes.empty()) return;
  const MatchLock lock(match);
  const GroupOne_kk* group = match.FindGroup_byId(section_id);
  const SessionOne_kk* session = group ? group->FindSession(taken.session) : nullptr;
  if (!session) return;
  // The lock is held for the whole loop and handed to `log`, so the table reference stays valid
  // during each call.
  for (const TableInfo_WinnerChange& change : taken.changes)
    if (const TableOne_kk* table = session->GetTable(change.table))
      log(lock, *table, kText_WinnerChangedLog, {change.before, change.after});
}

RoundStart_Outcome RoundStart_ConfirmAndCreate(FieldList_kk& match, int section_id, bool new_session, int language,
                                               const RoundStart_Proposer& propose,
                                               const RoundDialogRunner<CDlgRoundStart>& run,
                                               const Prompt_Hooks& prompt) {
  CDlgRoundStart dialog;
  dialog.Set_Language(language);
  {
    const MatchLock lock(match);
    const GroupOne_kk* group = match.FindGroup_byId(section_id);
    if (!group) return RoundStart_Outcome::Cancelled;
    // `propose` is called with the lock held, and its list is copied into the dialog before the
    // scope ends.
    CDlgRoundStart_FillFromSection(dialog, *group, propose(*group), new_session);
  }
  if (!OwnerMutex_RunDialog(run, dialog)) return RoundStart_Outcome::Cancelled;
  // Declared outside the lock scope so that the text outlives it and can be shown once the lock is
  // released.
  std::string refusal;
  {
    const MatchLock lock(match);
    GroupOne_kk* group = match.FindGroup_byId(section_id);
    // The tables and times come from the dialog, so the director's edits are what is created. The
    // round number is the one fixed when the dialog was filled, not computed again.
    refusal = group ? GroupOne_AddSession_fromVS(lock, *group, dialog.match_type, dialog.tables,
                                                 dialog.round_session, dialog.Get_StartTime(), dialog.Get_EndTime())
                    : kText_SectionGone;
  }
  // An empty text means the session was added; anything else is the reason it was not.
  if (refusal.empty()) return RoundStart_Outcome::Created;
  // Shown with the mutex free, like every message.
  prompt.ShowMessage(Text_SelectLanguage(refusal, language));
  return RoundStart_Outcome::Refused;
}
