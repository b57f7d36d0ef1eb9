/*
 * Turns the state of one section into its popup menu and carries out the entry chosen. A snapshot
 * of the section is read under the match mutex, the menu is built from that snapshot alone, and
 * running an id rebuilds the menu to check it before a table of ids leads to the command's
 * function. Commands hold no section pointer across a dialog: they read under a short lock,
 * release it to ask, then lock again and find the section anew by its id before storing. Where a
 * command refreshes the view or rebuilds the recorder index, it does so after releasing the lock.
 */
#include "app/round_table/section_menu.h"

#include "app/round_table/table_menu.h"  // the confirmation code's refusal
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>

#include "app/round_table/menu_commands.h"
#include "core/match_types.h"
#include "core/menu_labels.h"
#include "core/score_hundredths.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "dialogs/model/device_dialogs.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/small_dialogs.h"
#include "model/appearance_report.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/recorder_map.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "movements/board_group_text.h"
#include "movements/round/next_round.h"
#include "movements/round/section_round_helpers.h"
#include "movements/round_start/knockout_result_dialog.h"
#include "movements/round_start/round_start_steps.h"
#include "online/online_commands.h"
#include "online/online_texts.h"
#include "online/self_print.h"
#include "platform/prompt.h"
#include "core/owner_mutex.h"

namespace {

// One chosen command with everything it works on.
struct SectionCmd {
  // Kept beside the function choice because several functions serve more than one id and tell the
  // variants apart by it.
  int id;
  // The snapshot the menu was built from, held by reference like the other arguments, so a command
  // object must not outlive the call that made it. The model may have moved on since; what is to
  // be changed is looked up again through `s.group_id`.
  const SectionMenu_State& s;
  FieldList_kk& match;
  int language;
  const SectionMenu_Hooks& hooks;
  std::string L(const BilingualText& text) const { return Text_SelectLanguage(text, language); }
};

// Shown in the label of the realtime entry as "(300s)". The constant is used for that label alone,
// so changing it here alters the text and no timing.
constexpr int kRealtimeSeconds = 300;

bool OneOf(int t, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), t) != list.end(); }

std::string Lang(const BilingualText& text, int language) { return Text_SelectLanguage(text, language); }

// The hooks are optional, so an empty one is passed over silently. Call it with the match mutex
// released, as the commands below do.
void Refresh(const SectionMenu_Hooks& hooks) {
  if (hooks.refresh) hooks.refresh();
}
void RebuildIndex(const SectionMenu_Hooks& hooks) {
  if (hooks.rebuild_recorder_index) hooks.rebuild_recorder_index();
}

// Null when the section no longer exists, which can happen between two holds of the mutex. The
// pointer is good only under the lock it was found in; after a dialog, look the section up again
// instead of keeping it.
GroupOne_kk* FindGroup(const FieldList_kk& match, int group_id) { return match.FindGroup_byId(group_id); }

// A number setting: the typed number from 0 to `high` (any number not below 0 when `high` is
// 0), changed by `fit`, stored by `store`; a text that does not read or lies outside the range
// is refused naming the range, and the setting kept.
bool AskNumber(FieldList_kk& match, const SectionMenu_State& s,
               const SectionMenu_Hooks& hooks, int language, const std::string& caption, const std::string& prompt,
               int current, const TypedReader<int>& reader, const std::function<int(int)>& fit,
               const std::function<void(const MatchLock&, GroupOne_kk&, int)>& store) {
  // The question has been answered and closed before `Either` picks a branch, so the mutex is not
  // held while the user types. Refused or cancelled input takes the second branch and returns
  // false.
  return TypedValue_Ask(hooks.prompt.Asker(), reader, caption, prompt, std::to_string(current), language, TypedKeeps::OldValue)
      .Either(
          [&](int typed) {
            const MatchLock lock(match);
            GroupOne_kk* group = FindGroup(match, s.group_id);
            if (!group) return false;
            // `fit` runs after the range check, so it may change an accepted number: with
            // `FitStartNumber` a typed 1 passes the reader and is stored as 0. The lock is handed
            // to the setter to show that the mutex is held.
            store(lock, *group, fit(typed));
            return true;
          },
          [] { return false; });
}

// A number-list setting (a team-number list, board groups): stored in its plain form when every
// item of it reads, refused naming the field otherwise.
bool AskListSetting(FieldList_kk& match, const SectionMenu_State& s,
                    const SectionMenu_Hooks& hooks, int language, const std::string& caption,
                    const std::string& prompt, std::string (GroupOne_kk::*get)() const,
                    void (GroupOne_kk::*set)(const MatchLock&, std::string)) {
  // Copied out in a hold of its own, so that the question below can show the present text without
  // keeping the mutex.
  std::string current;
  {
    const MatchLock lock(match);
    const GroupOne_kk* group = FindGroup(match, s.group_id);
    if (!group) return false;
    current = (group->*get)();
  }
  return TypedValue_Ask(hooks.prompt.Asker(), TypedRead_PlainList(), caption, prompt, current, language, TypedKeeps::OldValue)
      .Either(
          [&](const std::string& answer) {
            // A second hold with a fresh lookup: the section may have been deleted while the
            // question was open, and then nothing is stored. The member pointers let one function
            // serve both the team numbers and the board groups.
            const MatchLock lock(match);
            GroupOne_kk* group = FindGroup(match, s.group_id);
            if (!group) return false;
            (group->*set)(lock, answer);
            return true;
          },
          [] { return false; });
}

// Serves the six ids that start a round or session. What the questions depend on is read in one
// hold, the questions are asked after it, and the id is then translated into switches for the
// `start_round` hook. The result is true once that hook has been called, whatever its outcome;
// false means the command stopped before it.
bool NewRound(int id, FieldList_kk& match, const SectionMenu_State& s, int language,
              const SectionMenu_Hooks& hooks) {
  RoundStart_Switches switches;
  bool lead_over = false, whist_full = false, knockout = false;
  {
    const MatchLock lock(match);
    const GroupOne_kk* group = FindGroup(match, s.group_id);
    if (!group) return false;
    // The lead warning, the whist limit and the knockout dialog belong to the plain new round. The
    // other five ids leave all three flags false and go straight to the switches.
    if (id == SectionMenuCmd_NewRound) {
      lead_over = s.match_type == MatchType_TeamSwiss && group->SignupList().LeadOver2000(s.scoring_method);
      // Each entry can meet the others once, so the limit is one less than the number of entries:
      // with 8 entries and 7 sessions, 7 >= 8 - 1 refuses another round. The size is cast to int
      // before 1 is taken off; with no entries the limit is then -1 instead of a huge unsigned
      // number, and the round is refused too.
      whist_full = s.match_type == MatchType_TeamAmericanWhist &&
                   static_cast<int>(group->Sessions().size()) >=
                       static_cast<int>(group->SignupList().Entries().size()) - 1;
      // Without a session there are no results to take winners from, so the first knockout round
      // skips the dialog and leaves `knockout_tables` empty.
      knockout = s.match_type == MatchType_TeamKnockout && group->LastSession() != nullptr;
    }
  }
  // Answering no ends the command with nothing changed; yes goes on to the normal start.
  if (lead_over && !hooks.prompt.AskYesNo(Lang(kText_LeadOver20VP, language))) return false;
  if (whist_full) {
    hooks.prompt.ShowMessage(Lang(kText_AmericanWhistMax, language));
    return false;
  }
  // Declared out here because it is needed twice: its pairing goes into the switches, and its
  // winner changes are logged after the round has been made.
  std::optional<RoundStart_WinnersTaken> knockout_result;
  if (knockout) {
    if (!hooks.knockout_dialog) return false;
    knockout_result = SectionMenu_KnockoutResult(match, s.group_id, language, hooks.knockout_dialog);
    // No result from the dialog ends the command here, before any round is started.
    if (!knockout_result) return false;
    switches.knockout_tables = knockout_result->pairing;
  }
  switches.new_session = id == SectionMenuCmd_NewSession;
  // Both all-win ids set this switch; the U variant also sets `all_win_u` below, so the U form
  // arrives as two switches set together.
  switches.all_win = id == SectionMenuCmd_AllWinRound || id == SectionMenuCmd_AllWinURound;
  switches.all_win_u = id == SectionMenuCmd_AllWinURound;
  switches.random = id == SectionMenuCmd_RandomRound;
  switches.u_shaped = id == SectionMenuCmd_UShapedRound;
  switches.swiss_with_penalty = hooks.swiss_with_penalty;
  if (!hooks.start_round) return false;
  // A winner swapped against the results is logged once the round it drew is made.
  if (hooks.start_round(s.group_id, switches) == RoundStart_Outcome::Created && knockout_result)
    RoundStart_LogWinnerChanges(match, s.group_id, *knockout_result, hooks.log_score);
  // Done for every outcome of the hook, so the index is also rebuilt when no round was created.
  RebuildIndex(hooks);
  return true;
}

// Two gates stand before the deletion: the typed code, then an OK/Cancel question. The result
// tells whether a session was really removed, which is false when the section had none left or was
// gone by then.
bool DeleteLastRound(FieldList_kk& match, const SectionMenu_State& s, int language,
                     const SectionMenu_Hooks& hooks) {
  // Cancelled: nothing said; a wrong code is told, quoted.
  const bool code_given =
      TypedValue_Ask(hooks.prompt.Asker(), TypedRead_Code(), Lang(kText_DeleteRoundCode, language), "", "", language, TypedKeeps::Nothing)
          .Either(
              [&](const std::string& typed) {
                // The whole text must equal the code. A mismatch gives the same false as a
                // cancelled question; the message is what sets the two apart for the user.
                if (typed == kRoundDelete_Code) return true;
                hooks.prompt.ShowMessage(Typed_CodeRefusal(Lang(kText_DeleteRoundCodeField, language), typed, language,
                                                            Text_Fill(kText_ConfirmCodeTakes, language, {kRoundDelete_Code})));
                return false;
              },
              [] { return false; });
  if (!code_given) return false;
  if (!hooks.prompt.AskOkCancel(Lang(kText_AskDeleteRound, language))) return false;
  // This call takes the mutex itself, and no lock is held here or during the two questions before
  // it. The index and the view are brought up to date afterwards even if nothing was deleted.
  const bool changed = SectionMenu_DeleteLastSession(match, s.group_id, hooks);
  RebuildIndex(hooks);
  Refresh(hooks);
  return changed;
}

// Fills the dialog with the section's entries in one hold, runs it without the mutex, then applies
// the chosen number pairs in a second hold. The renumbering answers with a refusal text, and an
// empty text means it was accepted.
bool ReplaceSignups(FieldList_kk& match, const SectionMenu_State& s, int language,
                    const SectionMenu_Hooks& hooks) {
  if (!hooks.replace_dialog) return false;
  CDlgSignupNumReplace dialog;
  dialog.Set_Language(language);
  dialog.caption_text = MenuLabel_ReplaceSignupNum(language);
  {
    const MatchLock lock(match);
    const GroupOne_kk* group = FindGroup(match, s.group_id);
    if (!group) return false;
    for (const auto& [number, entry] : group->SignupList().Entries())
      dialog.rows.emplace_back(number, entry->NumberedName(For::Page, s.match_type, language).Text());
    // Number 0 stands for the bye. It is offered only while some table is incomplete, so that an
    // entry can be exchanged with the empty place.
    if (GroupOne_HasIncompleteTable(*group)) dialog.rows.emplace_back(0, Lang(kText_ByeRow, language));
  }
  if (!OwnerMutex_RunDialog(hooks.replace_dialog, dialog)) return false;
  std::string refusal;
  {
    const MatchLock lock(match);
    GroupOne_kk* group = FindGroup(match, s.group_id);
    if (!group) return false;
    refusal = GroupOne_RenumberSignups(lock, *group, dialog.pairs, true);
  }
  // The refusal was kept in a string so that the message box opens after the lock is gone. The
  // text is still in its bilingual form and is reduced to one language here.
  if (!refusal.empty()) hooks.prompt.ShowMessage(Lang(refusal, language));
  Refresh(hooks);
  return refusal.empty();
}

// One dialog for both recorder map entries; the id decides whether it works in single-pad or
// four-pad form. Map and handicap display are read in one hold and written back in another, and
// the recorder index is rebuilt after that because it depends on the map.
bool RecorderMap(int id, FieldList_kk& match, const SectionMenu_State& s, int language,
                 const SectionMenu_Hooks& hooks) {
  if (!hooks.recorder_map_dialog) return false;
  CDlg_RecoderNumMap dialog;
  dialog.Set_Language(language);
  {
    const MatchLock lock(match);
    const GroupOne_kk* group = FindGroup(match, s.group_id);
    if (!group) return false;
    const SessionOne_kk* last = group->LastSession();
    dialog.Set_FourPad(id == SectionMenuCmd_RecorderMap4);
    dialog.Set_MatchType(s.match_type);
    // The lowest table of the last session comes first, then the configured start table, then 1,
    // because a start table of 0 means not set. With no session yet, a setting of 21 gives 21 and
    // a setting of 0 gives 1.
    dialog.Set_StartTable(last && !last->Tables().empty() ? last->MinTableNum()
                                                           : (group->Get_StartTableNum() > 0 ? group->Get_StartTableNum() : 1));
    // Stays 0 until the section has a session, as there are no tables to count before that.
    dialog.Set_TableCount(last ? static_cast<int>(last->Tables().size()) : 0);
    dialog.Set_MapText(RecorderNumberMap_ToText(group->RecorderMap(), false));
    dialog.Set_ShowHCP(group->Get_ShowHCP());
  }
  if (!OwnerMutex_RunDialog(hooks.recorder_map_dialog, dialog)) return false;
  {
    const MatchLock lock(match);
    GroupOne_kk* group = FindGroup(match, s.group_id);
    if (!group) return false;
    // Starts empty and replaces the section's map as a whole, so lines the user removed from the
    // text do not survive from the old map.
    RecorderNumberMap map;
    RecorderNumberMap_FromText(map, dialog.Get_MapText());
    group->Set_RecorderMap(lock, std::move(map));
    group->Set_ShowHCP(lock, dialog.Get_ShowHCP());
  }
  RebuildIndex(hooks);
  return true;
}

// Reads the field's name and section list, lets the user pick sections, and hands both to the
// hook. Like the other commands that only show or open something, it returns false even when the
// page was shown.
bool Cmd_LiveScores(const SectionCmd& c) {
  std::string field_name;
  std::vector<std::pair<int, std::string>> sections;
  {
    const MatchLock lock(c.match);
    const GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    const FieldOne_kk* field = group ? group->Find_Field() : nullptr;
    if (!field) return false;
    field_name = field->Get_FieldName();
    sections = field->GroupList();
  }
  std::vector<int> chosen;
  // A field with a single section needs no choice, so the dialog is skipped and the section the
  // menu belongs to is used.
  if (sections.size() > 1) {
    if (!c.hooks.sections_dialog) return false;
    CDlgGroupNum_Selected dialog;
    dialog.Set_Language(c.language);
    dialog.rows = sections;
    dialog.check_all = false;
    dialog.last_round_enabled = false;
    if (!OwnerMutex_RunDialog(c.hooks.sections_dialog, dialog)) return false;
    chosen = dialog.result;
  } else {
    chosen.push_back(c.s.group_id);
  }
  if (c.hooks.show_realtime_scores) c.hooks.show_realtime_scores(field_name, chosen);
  return false;
}

// Offers the team sections of the whole match, not just those of this section's field. The report
// is worked out from the chosen ids in a second hold and shown after it.
bool Cmd_LineUpRate(const SectionCmd& c) {
  if (!c.hooks.sections_dialog) return false;
  CDlgGroupNum_Selected dialog;
  dialog.Set_Language(c.language);
  {
    const MatchLock lock(c.match);
    dialog.rows = c.match.TeamGroups();
    dialog.check_all = true;
  }
  dialog.last_round_enabled = false;
  if (!OwnerMutex_RunDialog(c.hooks.sections_dialog, dialog)) return false;
  std::string report;
  {
    const MatchLock lock(c.match);
    report = Match_LineUpRateReport(c.match, dialog.result, c.language);
  }
  if (c.hooks.show_notice) c.hooks.show_notice(report);
  return false;
}

// Serves the score matrix, the plain scores entry and the knockout entries for single rounds.
// Names are collected under the lock and the page is opened after it.
bool Cmd_Scores(const SectionCmd& c) {
  std::string field_name, section_name;
  {
    const MatchLock lock(c.match);
    const GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    const FieldOne_kk* field = group ? group->Find_Field() : nullptr;
    if (!field) return false;
    if (c.id == SectionMenuCmd_ScoreMatrix && GroupOne_HasRepeatedVS(*group)) {
      // The matrix has one cell for a pair of opponents, so repeated meetings are refused. The
      // emptied field name carries that refusal out of the locked block, and the message box then
      // opens without the mutex.
      section_name.clear();
      field_name.clear();
    } else {
      field_name = field->Get_FieldName();
      section_name = group->Get_GroupName();
    }
    // For a field scored across its sections the plain entry passes an empty section name. The
    // round entries of a knockout have other ids and keep the section's name.
    if (c.id == SectionMenuCmd_Scores && field->Get_AcrossField()) section_name.clear();
  }
  if (field_name.empty()) {
    c.hooks.prompt.ShowMessage(Lang(kText_RepeatedVS, c.language));
    return false;
  }
  // Round entries are numbered upwards from the plain scores id: with that at 2910, id 2913 gives
  // round 3. The plain entry itself gives 0, which stands for no particular round.
  const int round = c.id > SectionMenuCmd_Scores ? c.id - SectionMenuCmd_Scores : 0;
  if (c.hooks.show_scores) c.hooks.show_scores(field_name, section_name, round, c.id == SectionMenuCmd_ScoreMatrix);
  return false;
}


bool Cmd_NewRound(const SectionCmd& c) { return NewRound(c.id, c.match, c.s, c.language, c.hooks); }

// The section's id is enough for the hook, which finds the field through it. Once the question is
// confirmed the command returns true, with no word on how many rounds were made.
bool Cmd_AllSectionsRound(const SectionCmd& c) {
  if (!c.hooks.prompt.AskOkCancel(c.L(kText_AskAllSectionsRound))) return false;
  if (c.hooks.start_all_sections) c.hooks.start_all_sections(c.s.group_id);
  return true;
}

bool Cmd_StartAllRounds(const SectionCmd& c) {
  // Starting all rounds numbers them from 1, so a section that already has a session is turned
  // away before the question is even asked.
  if (c.s.session_count > 0) {
    c.hooks.prompt.ShowMessage(c.L(kText_AlreadyHasRound));
    return false;
  }
  if (!c.hooks.prompt.AskOkCancel(c.L(kText_AskAllRounds))) return false;
  if (c.hooks.start_all_rounds) c.hooks.start_all_rounds(c.s.group_id);
  return true;
}

// 1 means the same as not set.
int FitStartNumber(int v) { return v == 1 ? 0 : v; }
// A start table or rank from 0 to 256, 1 stored as 0, as its question says.
TypedReader<int> StartNumberReader() {
  // The reader itself lets 1 through; `FitStartNumber` folds it into 0 when the value is stored,
  // and the added sentence tells the user so beforehand.
  return TypedRead_Done(TypedRead_IntIn(0, 256), "1 与 0 相同: 未设||1 is taken as 0: not set||<其它>");
}

// A stored 0 leaves the menu label bare, while 21 makes it end in " 21". Typing 1 therefore clears
// the number from the label, and the view is refreshed only when something was stored.
bool Cmd_StartTable(const SectionCmd& c) {
  const bool changed =
      AskNumber(c.match, c.s, c.hooks, c.language,
                c.L("调整起始桌号||Adjust the starting table number(cn:调整起始桌号)||<其它>"), "0~256",
                c.s.start_table, StartNumberReader(), FitStartNumber, [](const MatchLock& held, GroupOne_kk& g, int v) { g.Set_StartTableNum(held, v); });
  if (changed) Refresh(c.hooks);
  return changed;
}

// Works like the start table, including 1 being stored as 0, but without a refresh: the menu shows
// the new rank the next time its state is read.
bool Cmd_StartRank(const SectionCmd& c) {
  return AskNumber(c.match, c.s, c.hooks, c.language,
                   c.L("[开闭室队赛]设置起始名次...||Set the starting rank(cn:设置起始名次)...||<其它>"), "0~256",
                   c.s.start_rank, StartNumberReader(), FitStartNumber, [](const MatchLock& held, GroupOne_kk& g, int v) { g.Set_StartRank(held, v); });
}

bool Cmd_RematchRound(const SectionCmd& c) {
  // This setting is not part of the menu snapshot, so it is fetched from the model in a short hold
  // before the question. The other number settings take their present value from the snapshot.
  int current = 0;
  {
    const MatchLock lock(c.match);
    const GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    if (!group) return false;
    current = group->Get_RepeatVSRound();
  }
  const bool changed = AskNumber(c.match, c.s, c.hooks, c.language, MenuLabel_RematchStartRound(c.language),
                                 c.L("0~16||0~16||<其它>"), current, TypedRead_IntIn(0, 16), [](int v) { return v; },
                                 [](const MatchLock& held, GroupOne_kk& g, int v) { g.Set_RepeatVSRound(held, v); });
  if (changed) Refresh(c.hooks);
  return changed;
}

// There is no upper limit here, and 1 is stored as typed, unlike the start table and rank, where
// it becomes 0.
bool Cmd_PrintStartRound(const SectionCmd& c) {
  return AskNumber(c.match, c.s, c.hooks, c.language,
                   c.L("双人赛打印起始轮...||[Pair match] First round to print...[cn:双人赛打印起始轮]||<其它>"), "",
                   c.s.print_start_round, TypedRead_IntAtLeast(0), [](int v) { return v; },
                   [](const MatchLock& held, GroupOne_kk& g, int v) { g.Set_PrintStartRound(held, v); });
}

bool Cmd_SetMatchId(const SectionCmd& c) {
  return TypedValue_Ask(c.hooks.prompt.Asker(), TypedRead_Done(TypedRead_IntAtLeast(0), "0 表示无||0 means none||<其它>"),
                        MenuLabel_SetMatchID(c.language), "", std::to_string(c.s.match_id), c.language, TypedKeeps::OldValue)
      .Either(
          [&](int id) {
            // The lambda's `id` is the typed match id, not the menu command in `c.id`. Entering 0
            // means none, and the upload entries of the menu stay greyed without an id above 0.
            const MatchLock lock(c.match);
            GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
            if (!group) return false;
            Node_CurrentSessionCall(lock, group, id);
            return true;
          },
          [] { return false; });
}

bool Cmd_TeamNums(const SectionCmd& c) {
  const bool changed =
      AskListSetting(c.match, c.s, c.hooks, c.language, MenuLabel_TeamNums(c.language),
                     c.L("请输入队号列表||Please enter the team number list[cn:请输入队号列表]||<其它>"),
                     &GroupOne_kk::Get_SignupNumText, &GroupOne_kk::Set_SignupNumText);
  if (changed) Refresh(c.hooks);
  return changed;
}

bool Cmd_BoardGroups(const SectionCmd& c) {
  // The sample in the prompt shows the form expected: ranges joined by "~", groups parted by ";".
  const bool changed = AskListSetting(c.match, c.s, c.hooks, c.language,
                                      c.L("牌组信息||Boards Info[cn:牌组信息]||<其它>"), "1~8;9~16;17~24;25~32...",
                                      &GroupOne_kk::Get_BoardGroupText, &GroupOne_kk::Set_BoardGroupText);
  if (changed) Refresh(c.hooks);
  return changed;
}

bool Cmd_Movement(const SectionCmd& c) {
  if (!c.hooks.movement_dialog) return false;
  CDlgModifyMovement dialog;
  dialog.Set_Language(c.language);
  {
    const MatchLock lock(c.match);
    const GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    if (!group) return false;
    dialog.movement_text = group->Get_MovementText();
    dialog.match_type = c.s.match_type;
    // The dialog receives the number of board groups, not their text, so it can be run without
    // access to the section.
    dialog.group_count = BoardGroupText_Count(group->Get_BoardGroupText());
  }
  if (!OwnerMutex_RunDialog(c.hooks.movement_dialog, dialog)) return false;
  {
    const MatchLock lock(c.match);
    GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    if (!group) return false;
    // The dialog's text replaces the whole movement text, including any change made to it
    // elsewhere while the dialog was open.
    group->Set_MovementText(lock, dialog.movement_text);
  }
  Refresh(c.hooks);
  return true;
}

bool Cmd_Rename(const SectionCmd& c) {
  if (!c.hooks.name_dialog) return false;
  if (!SectionMenu_Rename(c.match, c.s.group_id, c.language, c.hooks.name_dialog, c.hooks.prompt))
    return false;
  Refresh(c.hooks);
  return true;
}

bool Cmd_MoveTop(const SectionCmd& c) {
  if (!c.hooks.prompt.AskOkCancel(c.L(kText_AskMove))) return false;
  bool moved = false;
  {
    const MatchLock lock(c.match);
    GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    FieldOne_kk* field = group ? group->Find_Field() : nullptr;
    // Short-circuits to false when the section or its field has gone since the menu opened. The
    // view is refreshed in either case, which then also removes a stale section from sight.
    moved = field && field->MoveGroup_toFront(lock, group);
  }
  Refresh(c.hooks);
  return moved;
}

// The menu offers this only for a section without sessions, but that was judged from the snapshot.
// The same condition is tested again on the model under the lock, after the question.
bool Cmd_DeleteSection(const SectionCmd& c) {
  if (!c.hooks.prompt.AskOkCancel(c.L(kText_AskDeleteSection))) return false;
  {
    const MatchLock lock(c.match);
    GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    FieldOne_kk* field = group ? group->Find_Field() : nullptr;
    // Sessions started meanwhile keep the section.
    if (!field || !group->Sessions().empty()) return false;
    // Runs before the removal and in the same hold, while the section can still be found by its
    // id. `group` must not be used once `RemoveGroup` has been called.
    if (c.hooks.drop_section_logs) c.hooks.drop_section_logs(c.s.group_id);
    (void)field->RemoveGroup(lock, group);
  }
  RebuildIndex(c.hooks);
  Refresh(c.hooks);
  return true;
}

bool Cmd_DeleteLastRound(const SectionCmd& c) { return DeleteLastRound(c.match, c.s, c.language, c.hooks); }

bool Cmd_ReplaceSignup(const SectionCmd& c) { return ReplaceSignups(c.match, c.s, c.language, c.hooks); }

bool Cmd_ExportText(const SectionCmd& c) {
  if (c.hooks.export_results) c.hooks.export_results(c.s.group_id);
  return false;
}

bool Cmd_RecorderMap(const SectionCmd& c) { return RecorderMap(c.id, c.match, c.s, c.language, c.hooks); }

bool Cmd_InputMode(const SectionCmd& c) {
  {
    const MatchLock lock(c.match);
    GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    if (!group) return false;
    // The mode is the distance from the first input mode id, so `SectionMenuCmd_InputMode0 + 2`
    // stores 2. This works only while the mode ids stay consecutive.
    group->Set_InputMode(lock, c.id - SectionMenuCmd_InputMode0);
  }
  RebuildIndex(c.hooks);
  return true;
}

// Flips the value found in the model, not the one in the snapshot, so a change made while the menu
// was open is what gets reversed. Pausing affects the recorders, hence the index rebuild that
// `Cmd_PauseSelfPrint` does without.
bool Cmd_PauseRecorders(const SectionCmd& c) {
  {
    const MatchLock lock(c.match);
    GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    if (!group) return false;
    group->Set_PauseRecorders(lock, !group->Get_PauseRecorders());
  }
  Refresh(c.hooks);
  RebuildIndex(c.hooks);
  return true;
}

bool Cmd_PauseSelfPrint(const SectionCmd& c) {
  {
    const MatchLock lock(c.match);
    GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    if (!group) return false;
    group->Set_PauseSelfPrint(lock, !group->Get_PauseSelfPrint());
  }
  Refresh(c.hooks);
  return true;
}

// Copies every text the sheet needs in one hold, so movement, board groups and start table belong
// together, and opens the sheet after the lock is released.
bool Cmd_MovementSheet(const SectionCmd& c) {
  std::string title, movement, boards;
  int first = 0;
  {
    const MatchLock lock(c.match);
    const GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    if (!group) return false;
    // Titled as every sheet is: event, section, then the sheet.
    const FieldOne_kk* field = group->Find_Field();
    // A section without a field still gets a title: the event part is then an empty string.
    title = SheetTitle_Compose(field ? field->Get_FieldName() : std::string(), group->Get_GroupName(), "",
                               c.L(kText_MovementSheet));
    movement = group->Get_MovementText();
    boards = group->Get_BoardGroupText();
    first = group->Get_StartTableNum();
  }
  if (c.hooks.open_movement_sheet) c.hooks.open_movement_sheet(title, c.s.match_type, movement, boards, first);
  return false;
}

bool Cmd_TeamList(const SectionCmd& c) {
  if (c.hooks.show_team_list) c.hooks.show_team_list(c.s.group_id);
  return false;
}

// The schedule and deals pages of the section (68, 2072) or of the whole field (69, 2073).
bool Cmd_SchedulesAndDeals(const SectionCmd& c) {
  std::string field_name;
  {
    const MatchLock lock(c.match);
    const GroupOne_kk* group = FindGroup(c.match, c.s.group_id);
    const FieldOne_kk* field = group ? group->Find_Field() : nullptr;
    if (!field) return false;
    field_name = field->Get_FieldName();
  }
  // Two independent choices are packed into four ids: whole field or one section, and schedule or
  // deals.
  const bool whole = c.id == SectionMenuCmd_FieldSchedule || c.id == SectionMenuCmd_FieldDeals;
  // Section id 0 tells the hook that the whole field is meant.
  const int section_id = whole ? 0 : c.s.group_id;
  if (c.id == SectionMenuCmd_SectionSchedule || c.id == SectionMenuCmd_FieldSchedule) {
    // The two hooks want different names for a whole field: the schedule gets the field's name as
    // its heading, the deals page an empty one. For a single section both get the section's name.
    if (c.hooks.open_schedule) c.hooks.open_schedule(field_name, section_id, whole ? field_name : c.s.name);
  } else if (c.hooks.open_deals) {
    c.hooks.open_deals(field_name, section_id, whole ? std::string() : c.s.name);
  }
  return false;
}

bool Cmd_Online(const SectionCmd& c) {
  if (c.hooks.online) c.hooks.online(c.id, c.s.group_id);
  // Of the online commands, only the realtime switch reports true; the rest return false whatever
  // the hook did.
  return c.id == SectionMenuCmd_Realtime;
}

using SectionCmd_Fn = MenuCommand_Fn<SectionCmd>;

// Ids that differ only in a variant share a function, which reads the variant from `c.id`. Input
// modes 3 and 4 have no row, matching their greyed menu items. The knockout round scores are
// missing too, because their ids depend on the rounds; `SectionMenu_Run` supplies `Cmd_Scores` for
// them. A new command needs both a row here and an item in `SectionMenu_Build`, or it is refused.
constexpr std::pair<int, SectionCmd_Fn> kSectionCommands[] = {
    {SectionMenuCmd_NewRound, Cmd_NewRound},
    {SectionMenuCmd_NewSession, Cmd_NewRound},
    {SectionMenuCmd_AllWinRound, Cmd_NewRound},
    {SectionMenuCmd_AllWinURound, Cmd_NewRound},
    {SectionMenuCmd_RandomRound, Cmd_NewRound},
    {SectionMenuCmd_UShapedRound, Cmd_NewRound},
    {SectionMenuCmd_AllSectionsRound, Cmd_AllSectionsRound},
    {SectionMenuCmd_StartAllRounds, Cmd_StartAllRounds},
    {SectionMenuCmd_StartTable, Cmd_StartTable},
    {SectionMenuCmd_StartRank, Cmd_StartRank},
    {SectionMenuCmd_RematchRound, Cmd_RematchRound},
    {SectionMenuCmd_PrintStartRound, Cmd_PrintStartRound},
    {SectionMenuCmd_SetMatchId, Cmd_SetMatchId},
    {SectionMenuCmd_TeamNums, Cmd_TeamNums},
    {SectionMenuCmd_BoardGroups, Cmd_BoardGroups},
    {SectionMenuCmd_Movement, Cmd_Movement},
    {SectionMenuCmd_Rename, Cmd_Rename},
    {SectionMenuCmd_MoveTop, Cmd_MoveTop},
    {SectionMenuCmd_DeleteSection, Cmd_DeleteSection},
    {SectionMenuCmd_DeleteLastRound, Cmd_DeleteLastRound},
    {SectionMenuCmd_ReplaceSignup, Cmd_ReplaceSignup},
    {SectionMenuCmd_ExportText, Cmd_ExportText},
    {SectionMenuCmd_RecorderMap, Cmd_RecorderMap},
    {SectionMenuCmd_RecorderMap4, Cmd_RecorderMap},
    {SectionMenuCmd_InputMode0, Cmd_InputMode},
    {SectionMenuCmd_InputMode0 + 1, Cmd_InputMode},
    {SectionMenuCmd_InputMode0 + 2, Cmd_InputMode},
    {SectionMenuCmd_InputMode0 + 5, Cmd_InputMode},
    {SectionMenuCmd_PauseRecorders, Cmd_PauseRecorders},
    {SectionMenuCmd_PauseSelfPrint, Cmd_PauseSelfPrint},
    {SectionMenuCmd_MovementSheet, Cmd_MovementSheet},
    {SectionMenuCmd_TeamList, Cmd_TeamList},
    {SectionMenuCmd_SectionSchedule, Cmd_SchedulesAndDeals},
    {SectionMenuCmd_FieldSchedule, Cmd_SchedulesAndDeals},
    {SectionMenuCmd_SectionDeals, Cmd_SchedulesAndDeals},
    {SectionMenuCmd_FieldDeals, Cmd_SchedulesAndDeals},
    {SectionMenuCmd_LineUpRate, Cmd_LineUpRate},
    {SectionMenuCmd_LiveScores, Cmd_LiveScores},
    {SectionMenuCmd_UpSchedule, Cmd_Online},
    {SectionMenuCmd_UpMovement, Cmd_Online},
    {SectionMenuCmd_UpSignupList, Cmd_Online},
    {SectionMenuCmd_Registration, Cmd_Online},
    {SectionMenuCmd_Realtime, Cmd_Online},
    {SectionMenuCmd_StartLive, Cmd_Online},
    {SectionMenuCmd_ScoreMatrix, Cmd_Scores},
    {SectionMenuCmd_Scores, Cmd_Scores},
};

}  // namespace

// Takes the whole snapshot in one hold, so its values fit together. On an empty or unknown name it
// returns false and leaves `state` as it was.
bool SectionMenu_Read(FieldList_kk& match, const std::string& section_name, int language,
                      SectionMenu_State& state) {
  if (section_name.empty()) return false;
  const MatchLock lock(match);
  // Only the current field is searched, so a section of the same name in another field is not
  // found.
  const FieldOne_kk* field = match.CurrentField();
  const GroupOne_kk* group = field ? field->FindGroup_byName(section_name) : nullptr;
  if (!group) return false;
  // Clears whatever an earlier section left behind. `online_account` is not filled in below, so a
  // caller that wants it set must do that after this call.
  state = SectionMenu_State{};
  state.group_id = group->Get_GroupId();
  state.name = group->Get_GroupName();
  state.match_type = field->Get_MatchType();
  state.scoring_method = field->Get_ScoringMethod();
  state.across_field = field->Get_AcrossField();
  state.section_count = field->GroupCount();
  state.session_count = static_cast<int>(group->Sessions().size());
  state.start_table = group->Get_StartTableNum();
  state.start_rank = group->Get_StartRank();
  state.print_start_round = group->Get_PrintStartRound();
  state.input_mode = group->Get_InputMode();
  state.recorders_paused = group->Get_PauseRecorders();
  state.self_print_paused = group->Get_PauseSelfPrint();
  state.movement_empty = group->Get_MovementText().empty();
  state.match_id = Online_IdOf(*group);
  state.realtime_policy = group->Get_RealtimePolicy();
  // Sessions are keyed by round and session together, so one round may appear several times. The
  // set reduces them to one entry per round in ascending order: round 1 with two sessions and
  // round 2 with one give 1, 2.
  std::set<int> rounds;
  for (const auto& [key, session] : group->Sessions()) rounds.insert(RSnum_kk::FromCode(key).Get_Round());
  for (int round : rounds) state.rounds.emplace_back(round, group->SessionNameText(round, language));
  return true;
}

// Works from the snapshot and language alone and takes no lock. Entries that do not apply are
// mostly greyed instead of left out, and `SectionMenu_Run` relies on that enabled flag, so the
// conditions here are also the rules for what may run.
PopupMenu_Model SectionMenu_Build(const SectionMenu_State& s, int language) {
  const int t = s.match_type;
  const bool has_session = s.session_count > 0;
  const bool has_id = s.match_id > 0;
  auto L = [language](const BilingualText& text) { return Text_SelectLanguage(text, language); };
  PopupMenu_Model menu;
  menu.AddItem(SectionMenuCmd_NewRound, L("开始新一轮...||New round(cn:开始新一轮)...||<其它>"));
  menu.BeginSubmenu(L("其它操作||Other operations[cn:其它操作]||<其它>"));
  // A new session adds to a round already begun, so besides the match type it needs at least one
  // existing session.
  menu.AddItem(SectionMenuCmd_NewSession, L("开始新一节...||New session(cn:开始新一节)...||<其它>"),
               OneOf(t, {MatchType_TeamRoundRobin, MatchType_TeamKnockout}) && has_session);
  menu.AddSeparator();
  std::string start_table =
      L("调整下轮起始桌号...||Adjust the starting table number for next round(cn:调整下轮起始桌号)...||<其它>");
  // The number is added only when set; 0 means not set and leaves the label as it is.
  if (s.start_table > 0) start_table += " " + std::to_string(s.start_table);
  menu.AddItem(SectionMenuCmd_StartTable, start_table);
  std::string start_rank = L("设置起始名次...||Set the starting rank(cn:设置起始名次)...||<其它>");
  if (s.start_rank > 0) start_rank += " " + std::to_string(s.start_rank);
  menu.AddItem(SectionMenuCmd_StartRank, start_rank,
               OneOf(t, {MatchType_PairSwiss, MatchType_TeamSwiss, MatchType_TeamRoundRobin, MatchType_IndividualSwiss}));
  menu.AddItem(SectionMenuCmd_ReplaceSignup, MenuLabel_ReplaceSignupNum(language));
  menu.AddItem(SectionMenuCmd_RematchRound, MenuLabel_RematchStartRound(language),
               OneOf(t, {MatchType_PairSwiss, MatchType_TeamSwiss, MatchType_IndividualSwiss}));
  menu.AddItem(SectionMenuCmd_AllWinRound,
               L("[积分编排]附加全胜(标准淘汰赛)开始新一轮...||Swiss teams with an all-win knockout: start a new round...[cn:[积分编排]附加全胜淘汰赛开始新一轮]||<其它>"),
               t == MatchType_TeamSwiss);
  menu.AddItem(SectionMenuCmd_AllWinURound,
               L("[积分编排]附加全胜(U型淘汰赛)开始新一轮...||Swiss teams with an all-win U knockout: start a new round...[cn:[积分编排]附加全胜U排开始新一轮]||<其它>"),
               t == MatchType_TeamSwiss);
  const bool swiss = OneOf(t, {MatchType_PairSwiss, MatchType_TeamSwiss});
  menu.AddItem(SectionMenuCmd_RandomRound,
               L("[积分编排]随机对阵(忽略回避和重复对阵)...||[Swiss] Random pairing for a new round...[cn:[积分编排]随机对阵(忽略回避和重复对阵)]||<其它>"),
               swiss);
  menu.AddItem(SectionMenuCmd_UShapedRound, L("[积分编排]U型对阵...||[Swiss] U-shaped pairing...[cn:[积分编排]U型对阵]||<其它>"),
               swiss);
  // Needs this section to have a movement text, since the rounds are made from the movement texts,
  // and a field that does not consist of this section alone.
  menu.AddItem(SectionMenuCmd_AllSectionsRound,
               L("(米切尔/豪威尔)开始本赛段所有组的新一轮||All sections start a new round...[cn:(米切尔/豪威尔)开始本赛段所有组的新一轮]||<其它>"),
               s.section_count != 1 && !s.movement_empty);
  menu.AddItem(SectionMenuCmd_StartAllRounds, L("开始所有轮...||Start all rounds...[cn:开始所有轮]||<其它>"),
               OneOf(t, {MatchType_PairCommunication, MatchType_Mitchell, MatchType_ByeStandMitchell,
                         MatchType_MitchellRover, MatchType_ScrambledMitchell, MatchType_CompleteHowell,
                         MatchType_ShortHowell, MatchType_ThreeQuarterHowell, MatchType_TeamAmericanWhist,
                         MatchType_IndividualSheet}));
  menu.AddSeparator();
  menu.AddItem(SectionMenuCmd_TeamNums, MenuLabel_TeamNums(language), t == MatchType_TeamKnockout);
  menu.AddItem(SectionMenuCmd_BoardGroups, L("修改牌组信息||Modify Boards info[cn:修改牌组信息]||<其它>"));
  menu.AddItem(SectionMenuCmd_Movement, L("修改轮转表(队赛单循环)||Modify movement sheet[cn:修改轮转表]||<其它>"),
               t == MatchType_TeamRoundRobin);
  menu.AddSeparator();
  menu.AddItem(SectionMenuCmd_ExportText, L("导出为通讯赛格式数据||Export results as text data||<其它>"),
               t == MatchType_Mitchell);
  menu.AddSeparator();
  menu.AddItem(SectionMenuCmd_Rename, L("修改组名||Modify section name[cn:修改组名]||<其它>"));
  menu.AddItem(SectionMenuCmd_MoveTop, L("移动到顶端||Move to top.[cn:移动到顶端]||<其它>"), s.section_count > 1);
  // This entry and the next exclude each other: a section can be deleted only once it has no
  // sessions. One with three sessions needs its last round deleted three times first.
  menu.AddItem(SectionMenuCmd_DeleteLastRound, L("删除最后轮(节)||Delete last round (session)[cn:删除最后轮(节)]||<其它>"),
               has_session);
  menu.AddItem(SectionMenuCmd_DeleteSection, L("删除本组||Delete this section[cn:删除本组]||<其它>"), !has_session);
  menu.EndSubmenu();
  menu.AddSeparator();
  menu.BeginSubmenu(L("无线录入和自助打印||Wifi input and Printing[cn:无线录入和自助打印]||<其它>"));
  menu.AddItem(SectionMenuCmd_RecorderMap, L("单平板录分器映射表...||Recorder map, single pad...||<其它>"));
  menu.AddItem(SectionMenuCmd_RecorderMap4, L("4平板录分器映射表...||Recorder map, four pads...||<其它>"));
  menu.AddSeparator();
  // All six modes are listed, with 3 and 4 greyed. The tick follows the stored mode independently
  // of that, so a section already in mode 3 would show it ticked but not selectable.
  for (int mode = 0; mode <= 5; ++mode)
    menu.AddItem(SectionMenuCmd_InputMode0 + mode, InputMode_Name(mode, language), mode != 3 && mode != 4,
                 s.input_mode == mode);
  menu.AddSeparator();
  menu.AddItem(SectionMenuCmd_PauseRecorders, L(kText_PauseRecorder), true,
               s.recorders_paused);
  menu.AddItem(SectionMenuCmd_PauseSelfPrint, L(kText_PauseSelfPrint), true,
               s.self_print_paused);
  std::string print_round =
      L("双人赛自助打印起始轮...||[Pair match] First round to print by the players...[cn:双人赛自助打印起始轮]||<其它>");
  if (s.print_start_round > 0) print_round += " (" + std::to_string(s.print_start_round) + ")";
  menu.AddItem(SectionMenuCmd_PrintStartRound, print_round, MatchType_IsPair(t));
  menu.EndSubmenu();
  menu.AddSeparator();
  menu.AddItem(SectionMenuCmd_MovementSheet, MenuLabel_MovementSheet(language) + "...", !s.movement_empty);
  menu.AddSeparator();
  menu.AddItem(SectionMenuCmd_TeamList, MenuLabel_SignupSheet(language));
  menu.AddItem(SectionMenuCmd_LineUpRate, L("统计总出场率...||[Section] Line-up rates...[cn:统计总出场率]||<其它>"),
               OneOf(t, {MatchType_TeamSwiss, MatchType_TeamRoundRobin, MatchType_TeamKnockout}));
  menu.AddSeparator();
  menu.BeginSubmenu(L("牌型表/日程表||Deals / Schedule[cn:牌型表/日程表]||<其它>"));
  menu.AddItem(SectionMenuCmd_SectionDeals, L("[本组]牌型表...||[Section] Manage deals...[cn:牌型表管理]||<其它>"));
  menu.AddItem(SectionMenuCmd_FieldDeals, L("[赛段]牌型表...||[Field] Manage deals...[cn:牌型表管理]||<其它>"));
  menu.AddSeparator();
  menu.AddItem(SectionMenuCmd_SectionSchedule, L("[本组]日程表...||[Section] Schedule...[cn:日程表]||<其它>"));
  menu.AddItem(SectionMenuCmd_FieldSchedule, L("[赛段]日程表...||[Field] Schedule...[cn:日程表]||<其它>"));
  menu.EndSubmenu();
  menu.BeginSubmenu(L(kText_OnlinePublish));
  // The upload and import entries below need this id. Until one above 0 is set they are greyed,
  // while the entry for setting it stays open.
  std::string match_id = MenuLabel_SetMatchID(language);
  if (has_id) match_id += " = " + std::to_string(s.match_id);
  menu.AddItem(SectionMenuCmd_SetMatchId, match_id);
  menu.AddItem(SectionMenuCmd_UpSchedule, L("[在线发布]上传日程表||[Online] Upload schedule(cn:上传日程表)||<其它>"), has_id);
  menu.AddItem(SectionMenuCmd_UpMovement, L("[在线发布]上传轮转表||[Online] Upload movement sheet(cn:上传轮转表)||<其它>"),
               has_id && !s.movement_empty);
  menu.AddItem(SectionMenuCmd_UpSignupList, L("[在线发布]上传参赛表||[Online] Upload signup list(cn:上传参赛表)||<其它>"), has_id);
  menu.AddItem(SectionMenuCmd_Registration, L("[在线发布]导入在线报名表||[Online] Import online registrations(cn:导入在线报名表)||<其它>"),
               has_id);
  menu.AddSeparator();
  std::string realtime = L("[在线发布]开启在线实时成绩||[Online] Start realtime scores(cn:上传实时成绩表)||<其它>");
  // A negative policy means realtime scores are off: no policy name in the label and no tick. From
  // 0 upwards the label names the policy and the row is ticked, followed in both cases by the
  // interval.
  if (s.realtime_policy >= 0) realtime += " (" + UploadPolicy_Text(s.realtime_policy, language) + ")";
  realtime += " (" + std::to_string(kRealtimeSeconds) + "s)";
  menu.AddItem(SectionMenuCmd_Realtime, realtime, has_id && MatchType_IsLiveScored(t), s.realtime_policy >= 0);
  // Depends on the online account alone; a match id is not required here.
  menu.AddItem(SectionMenuCmd_StartLive, L("开启当前轮直播||Start bridge live(cn:开启当前轮直播)||<其它>"),
               s.online_account);
  menu.EndSubmenu();
  menu.AddSeparator();
  menu.AddItem(SectionMenuCmd_LiveScores, MenuLabel_RealtimeScore(language), MatchType_IsLiveScored(t));
  // A knockout gets one score item per round, its id being the plain scores id plus the round, so
  // before the first round it has none. Other types get the matrix, greyed except for the team
  // round robin, and a single scores item.
  if (t == MatchType_TeamKnockout) {
    for (const auto& [round, name] : s.rounds)
      menu.AddItem(SectionMenuCmd_Scores + round, MenuLabel_MatchScores(language) + " " + name);
  } else {
    menu.AddItem(SectionMenuCmd_ScoreMatrix, L("单循环成绩表(单节)||Round Robin Score Matrix||<其它>"),
                 t == MatchType_TeamRoundRobin);
    menu.AddItem(SectionMenuCmd_Scores, MenuLabel_MatchScores(language));
  }
  return menu;
}

// Removes the section's last session together with its traces in the logs, all in one hold.
// Returns false, with no hook called, when the section is gone or has no session.
bool SectionMenu_DeleteLastSession(FieldList_kk& match, int group_id,
                                   const SectionMenu_Hooks& hooks) {
  const MatchLock lock(match);
  GroupOne_kk* group = FindGroup(match, group_id);
  if (!group || group->Sessions().empty()) return false;
  // Copied before the deletion: afterwards `LastRSnum` would name a different session, while the
  // print log still has to be cleared under the deleted one's code.
  const RSnum_kk last = group->LastRSnum();
  // The device map and the logs go in the same hold, so no pad is ever matched to a gone table.
  if (hooks.drop_session_logs) hooks.drop_session_logs(group_id, last.Code());
  group->DeleteSession(lock, last);
  if (hooks.print_log) {
    std::set<int> entries;
    // The print log is cleared by entry number, so the numbers of the whole signup list are
    // collected, not just those seated in the deleted session.
    for (const auto& [number, entry] : group->SignupList().Entries()) entries.insert(number);
    PrintLog_EraseEntries(*hooks.print_log, group_id, last.Code(), entries);
    if (hooks.save_print_log) hooks.save_print_log();
  }
  return true;
}

// Decides whether an id may run, then runs it. The id needs an enabled row in the freshly built
// menu and a function, and the section must still exist; otherwise the result is false and nothing
// is done.
bool SectionMenu_Run(int id, const SectionMenu_State& s, FieldList_kk& match, int language,
                     const SectionMenu_Hooks& hooks) {
  // Greyed entries cannot be chosen; the check keeps a scripted choice just as safe.
  const PopupMenu_Model menu = SectionMenu_Build(s, language);
  // Null when the id is not in the menu for this match type. The row belongs to `menu`, which
  // therefore has to stay alive while it is used.
  const PopupMenu_Row* row = menu.Find(id);
  // A knockout round's score item is 2910 + round.
  const SectionCmd_Fn run = MenuCommand_Find(kSectionCommands, id, id > SectionMenuCmd_Scores ? Cmd_Scores : nullptr);
  if (!row || !row->enabled || !run) return false;
  {
    const MatchLock lock(match);
    if (!FindGroup(match, s.group_id)) return false;  // a section gone meanwhile opens nothing
    // For these four commands the hook runs first, under this lock, so that what the command reads
    // afterwards, such as the lead in `NewRound`, reflects its work. The block ends before the
    // command starts, since commands take the mutex themselves and may open dialogs.
    if (OneOf(id, {SectionMenuCmd_NewRound, SectionMenuCmd_AllWinRound, SectionMenuCmd_AllWinURound,
                   SectionMenuCmd_UpSignupList}) &&
        hooks.recalc)
      hooks.recalc(lock, s.group_id);
  }
  return run(SectionCmd{id, s, match, language, hooks});
}
