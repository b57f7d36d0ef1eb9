#pragma once
// The steps around the round-start dialogs, for the section, round and table menus: what a
// dialog needs is read under the match mutex, the dialog runs with the mutex free, and only
// after OK is the mutex taken again to find the section by its id and apply the result.
// Dialogs are run through the caller's runner (the Qt window on the desktop, a script in
// tests); a runner returns true on OK.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "model/round_number.h"
#include "movements/lineup_list.h"
#include "movements/round_start/all_win_dialog.h"
#include "movements/round_start/knockout_result_dialog.h"
#include "movements/round_start/round_start_dialog.h"
#include "movements/round_start/round_time_dialog.h"
#include "platform/prompt.h"

class FieldList_kk;
class GroupOne_kk;
class MatchLock;
class SessionOne_kk;
class TableOne_kk;

template <class Dialog>
using RoundDialogRunner = std::function<bool(Dialog&)>;

// One row per table of the session in table order: numbers and names of home and away
// (names from the section's entries, empty when not found), the winner and the score text
// of `TableOne_kk::Dump_Text` (scores as last computed).
TableInfoRows_AllWin GroupOne_TableInfoRows(const GroupOne_kk& group, const SessionOne_kk& session, int language);

// The all-win candidates: every entry of the field's sections bearing this section's name,
// in ranking order (given ranks first), with number, name and current rank.
std::vector<TeamInfo_one_forDlg_AllWinSwiss> GroupOne_AllWinTeamRows(const GroupOne_kk& group);

// The round-start dialog's inputs from the section: match type, starting table, the proposal
// (with the round's board group for the round-by-round types), the round/session after the
// last one, the entry-order text and the stored round time.
void CDlgRoundStart_FillFromSection(CDlgRoundStart& dialog, const GroupOne_kk& group, const VSList& proposed,
                                    bool new_session);

// Round menu: the round time of the session `number`; on OK both times are stored in the
// session. False when cancelled or when the section or session is gone by then.
bool RoundMenu_ModifyRoundTime(FieldList_kk& match, int section_id, const RSnum_kk& number,
                               int language, const RoundDialogRunner<CDlgRoundStart_SetRoundTime>& run);

// What a dialog that draws from the last session's winners gave on OK: the pairing, that
// session, and its tables whose winner the director swapped against their results.
struct RoundStart_WinnersTaken {
  std::vector<int> pairing;
  RSnum_kk session;
  std::vector<TableInfo_WinnerChange> changes;
};

// The all-win dialog on the section's last session (no tables without one) and candidates;
// the winners' area pairing on OK, nullopt when cancelled (the round start ends).
std::optional<RoundStart_WinnersTaken> SectionMenu_AllWinSwiss(FieldList_kk& match, int section_id, bool u_shaped,
                                                               int language,
                                                               const RoundDialogRunner<CDlgRoundStart_AllWinSwiss>& run);

// The knockout result dialog on the section's last session, for the round after it; the next
// round's pairing (the knockout winners list) on OK, nullopt when cancelled or without a session.
std::optional<RoundStart_WinnersTaken> SectionMenu_KnockoutResult(FieldList_kk& match, int section_id, int language,
                                                                  const RoundDialogRunner<CDlgRoundStart_Elimination>& run);

// Under the match mutex: a director's-log entry of a table's score, `literal` filled in both
// languages with `values` (each a bilingual literal or a plain text).
using RoundStart_LogScore = std::function<void(const MatchLock& held, const TableOne_kk& table, const char* literal,
                                               const std::vector<std::string>& values)>;
// Once the round they drew is made: each winner changed goes to `log` under its table of the
// session (kText_WinnerChangedLog, before and after). Tables gone meanwhile are left out.
void RoundStart_LogWinnerChanges(FieldList_kk& match, int section_id, const RoundStart_WinnersTaken& taken,
                                 const RoundStart_LogScore& log);

// What the section proposes, asked under the match mutex (typically GroupOne_NextRoundVS).
using RoundStart_Proposer = std::function<VSList(const GroupOne_kk& group)>;

enum class RoundStart_Outcome { Created, Cancelled, Refused };

// The round-start dialog on the proposal, then the session created from what it handed back.
// A refusal (the section gone, or its round/session taken while the dialog was open) is shown
// to the director in the menu's prompt and changes nothing.
RoundStart_Outcome RoundStart_ConfirmAndCreate(FieldList_kk& match, int section_id, bool new_session,
                                               int language,
                                               const RoundStart_Proposer& propose,
                                               const RoundDialogRunner<CDlgRoundStart>& run,
                                               const Prompt_Hooks& prompt);
