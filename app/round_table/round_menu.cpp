/*
 * Runs the menu of one round or session in three steps: RoundMenu_Read takes a snapshot of the
 * session under the match mutex, RoundMenu_Build turns the snapshot into rows, and RoundMenu_Run
 * rebuilds the rows to check the choice and then dispatches it through kRoundCommands. The
 * snapshot holds values and no model pointers, so commands look up the section and session again
 * whenever they take the mutex. A command with a dialog copies what the dialog shows, releases the
 * lock, runs the hook and locks again for what follows. Commands that only hand over to a view,
 * printing or online hook return false even when they succeed.
 */
#include "app/round_table/round_menu.h"

#include "app/round_table/menu_commands.h"
#include "core/match_types.h"
#include "core/menu_labels.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "movements/round_start/round_start_steps.h"
#include "movements/round_start/round_time_dialog.h"
#include "online/online_commands.h"
#include "online/wbf_export.h"
#include "platform/prompt.h"
#include "sheets/a4_cards.h"
#include "core/owner_mutex.h"

namespace {

// One chosen command with everything it works on.
struct RoundCmd {
  // Kept in the record because several ids share one function: Cmd_MatchSchedule compares it with
  // RoundMenuCmd_TableDirection, and Cmd_Online passes it on.
  int id;
  // The references are those given to RoundMenu_Run; the record is a temporary of that one call
  // and must not be kept after it.
  const RoundMenu_State& state;
  FieldList_kk& match;
  int language;
  const RoundMenu_Hooks& hooks;
};

// The order here is the order of the rows in the WBF submenu, and the same list decides in
// RoundMenu_Run which ids fall back to Cmd_Online. An id added here gets both its row and its
// dispatch without an entry in kRoundCommands.
constexpr int kWbfCommands[] = {WbfExport_EntryList, WbfExport_PlayData,       WbfExport_Deals,        WbfExport_Butler,
                                WbfExport_Datum,     WbfExport_TableDirection, WbfExport_MatchSchedule};

bool IsWbfCommand(int id) {
  for (int c : kWbfCommands)
    if (c == id) return true;
  return false;
}

// Open and closed room: player-name indexes of South, North, East, West.
constexpr int kCardSeats[2][4] = {{2, 0, 1, 3}, {6, 4, 5, 7}};

// The match is taken const, yet the section comes back writable, and ToggleExpand and Countdown
// change it. Callers hold a MatchLock for as long as they use the pointer, which is null once the
// section is gone.
GroupOne_kk* FindSection(const FieldList_kk& match, const RoundMenu_State& state) {
  return match.FindGroup_byId(state.section_id);
}

// Null both when the section is gone and when it no longer has the session, so callers need a
// single test for the two cases.
SessionOne_kk* FindSession(const FieldList_kk& match, const RoundMenu_State& state) {
  const GroupOne_kk* group = FindSection(match, state);
  return group ? group->FindSession(state.number) : nullptr;
}


// Called only after the block with the MatchLock has closed, so the hook can read the match for
// its repaint.
void Refresh(const RoundMenu_Hooks& hooks) {
  if (hooks.refresh) hooks.refresh();
}

bool ToggleExpand(FieldList_kk& match, const RoundMenu_State& state,
                  const RoundMenu_Hooks& hooks) {
  {
    const MatchLock lock(match);
    GroupOne_kk* group = FindSection(match, state);
    if (!group) return false;
    // Flips the flag as it stands in the model now, not the show_all tick read when the menu
    // opened.
    group->Set_AllRoundsStarted(lock, !group->Get_AllRoundsStarted());
  }
  Refresh(hooks);
  return true;
}

// Works in two locked steps around the dialog: the first copies the present name into it, the
// second writes the edited one. A cancelled dialog, a refused name or a vanished session leaves
// the match as it was.
bool Rename(FieldList_kk& match, const RoundMenu_State& state, int language,
            const RoundMenu_Hooks& hooks) {
  if (!hooks.rename_dialog) return false;
  CDlgModifyRoundName dialog;
  dialog.Set_Language(language);
  dialog.round = state.number.Get_Round();
  {
    const MatchLock lock(match);
    const SessionOne_kk* session = FindSession(match, state);
    if (!session) return false;
    dialog.round_name = session->RoundName();
  }
  // Taken before the dialog runs, because the dialog edits round_name in place and the old value
  // cannot be told from it afterwards. RoundName_Refusal needs to know whether there was a name
  // before the edit.
  const bool had_name = !dialog.round_name.empty();
  if (!OwnerMutex_RunDialog(hooks.rename_dialog, dialog)) return false;
  const TypedKeeps keeps = had_name ? TypedKeeps::OldValue : TypedKeeps::Nothing;
  // An empty text means the name is accepted. Otherwise the text is shown with the mutex free and
  // nothing is written.
  const std::string refusal = RoundName_Refusal(dialog.round_name, language, keeps);
  if (!refusal.empty()) {
    hooks.prompt.ShowMessage(refusal);
    return false;
  }
  {
    // Found again: the session may have gone while the dialog was open.
    const MatchLock lock(match);
    SessionOne_kk* session = FindSession(match, state);
    if (!session) return false;
    session->SetRoundName(lock, dialog.round_name);
  }
  Refresh(hooks);
  return true;
}

void CheckLineUp(FieldList_kk& match, const RoundMenu_State& state, int language,
                 const RoundMenu_Hooks& hooks) {
  std::string status;
  {
    const MatchLock lock(match);
    const SessionOne_kk* session = FindSession(match, state);
    if (!session) return;
    status = session->LineUp_StatusText(language);
  }
  // The box waits for the user, so the text was built under the lock and is shown after it. An
  // empty status means there is nothing to report and is replaced by the OK text.
  hooks.prompt.ShowMessage(status.empty() ? Text_SelectLanguage(kText_LineUpOk, language) : status);
}

void FindPlayer(FieldList_kk& match, const RoundMenu_State& state, int language,
                const RoundMenu_Hooks& hooks) {
  if (!hooks.find_player_dialog) return;
  CDlgFindPlayer dialog;
  dialog.Set_Language(language);
  {
    const MatchLock lock(match);
    const SessionOne_kk* session = FindSession(match, state);
    if (!session) return;
    session->Collect_SeatedPlayerNames(dialog.names);
  }
  if (!OwnerMutex_RunDialog(hooks.find_player_dialog, dialog)) return;
  std::string text;
  {
    // The seat is looked up in a second locked step, not together with the names, so a change made
    // while the dialog was open is reflected in the answer.
    const MatchLock lock(match);
    const SessionOne_kk* session = FindSession(match, state);
    if (!session) return;
    text = session->FindPlayer_Text(dialog.chosen, language);
  }
  if (hooks.show_notice) hooks.show_notice(text);
}

// Reading, dialog and writing are left to RoundMenu_ModifyRoundTime. No lock may be held here
// around the call, because it runs the dialog; the tree is refreshed only when it reports success.
bool RoundTime(FieldList_kk& match, const RoundMenu_State& state, int language,
               const RoundMenu_Hooks& hooks) {
  if (!hooks.round_time_dialog) return false;
  if (!RoundMenu_ModifyRoundTime(match, state.section_id, state.number, language,
                                 hooks.round_time_dialog))
    return false;
  Refresh(hooks);
  return true;
}

// Copies the session's times and texts with the section's title and screens, then lets the hook
// edit title and screens. On OK only these two are stored, on the section and not on the session.
bool Countdown(FieldList_kk& match, const RoundMenu_State& state, int language,
               const RoundMenu_Hooks& hooks) {
  if (!hooks.countdown) return false;
  std::string title, round_text, board_text;
  std::vector<std::string> ips;
  TimeValue start, end;
  {
    const MatchLock lock(match);
    GroupOne_kk* group = FindSection(match, state);
    const SessionOne_kk* session = group ? group->FindSession(state.number) : nullptr;
    if (!session) return false;
    // The first table's boards stand for the whole session; without a table the text stays empty.
    if (const TableOne_kk* first = session->FirstTable()) board_text = first->Board_List();
    round_text = session->RoundSessionText(language);
    session->Get_StartTime(start);
    session->Get_EndTime(end);
    title = group->CountdownTitle();
    ips = group->CountdownScreens();
  }
  // The hook works on local copies, so a cancel leaves the section's title and screens untouched.
  if (!hooks.countdown(title, round_text, start, end, board_text, ips)) return false;
  const MatchLock lock(match);
  // Only the section is needed now: title and screens belong to it, so a session removed during
  // the dialog does not stop the saving.
  GroupOne_kk* group = FindSection(match, state);
  if (!group) return false;
  group->Set_Countdown(lock, title, ips);
  return true;
}

// Serves both the versus sheet and the table-direction sheet, told apart by the id alone. With two
// or more sections in the field the user chooses among them, a single section is taken without
// asking, and with none nothing opens.
bool Cmd_MatchSchedule(const RoundCmd& c) {
  if (!c.hooks.open_match_schedule) return false;
  std::vector<std::pair<int, std::string>> sections;
  {
    const MatchLock lock(c.match);
    const GroupOne_kk* group = FindSection(c.match, c.state);
    const FieldOne_kk* field = group ? group->Find_Field() : nullptr;
    if (!field) return false;
    sections = field->GroupList();
  }
  std::vector<int> chosen;
  // Set only by the dialog; the path with a single section leaves it false.
  bool last_round = false;
  if (sections.size() >= 2) {
    if (!c.hooks.sections_dialog) return false;
    CDlgGroupNum_Selected dialog;
    dialog.Set_Language(c.language);
    dialog.rows = sections;
    // A preset the user can change: ticked when the clicked session was the last of its section as
    // the menu opened.
    dialog.last_round = c.state.last_session;
    if (!OwnerMutex_RunDialog(c.hooks.sections_dialog, dialog)) return false;
    chosen = dialog.result;
    last_round = dialog.last_round;
  } else if (sections.size() == 1) {
    chosen.push_back(sections.front().first);
  } else {
    return false;
  }
  const bool direction = c.id == RoundMenuCmd_TableDirection;
  // The clicked section's id goes along to identify the field, separately from the sections
  // chosen.
  c.hooks.open_match_schedule(c.state.section_id, chosen, c.state.number, last_round, direction);
  return false;
}

// Only the table range is read anew under the mutex; the titles and the match type are those of
// the snapshot.
bool Cmd_TableNumCards(const RoundCmd& c) {
  if (!c.hooks.open_table_cards) return false;
  std::string range;
  {
    const MatchLock lock(c.match);
    const SessionOne_kk* session = FindSession(c.match, c.state);
    if (!session) return false;
    range = session->TableNums_Signed();
  }
  c.hooks.open_table_cards(c.state.field_name, c.state.section_name, range, c.state.match_type);
  return false;
}

bool Cmd_LineUpCards(const RoundCmd& c) {
  if (!c.hooks.open_lineup_cards) return false;
  std::string title, refusal;
  std::vector<PageOne_TableLineUo> pages;
  // Fails in two ways: with a text, which is shown, or with an empty one when the session is gone,
  // which is passed over in silence.
  if (!RoundMenu_LineUpPages(c.match, c.state, c.language, title, pages, refusal)) {
    if (!refusal.empty()) c.hooks.prompt.ShowMessage(refusal);
    return false;
  }
  c.hooks.open_lineup_cards(title, c.state.field_name, pages);
  return false;
}

// The greying rule of the online submenu, which RoundMenu_Run also obeys because it tests the
// rebuilt rows. With match_id 0 all five commands are off. With match_id 57 and
// MatchType_TeamAmericanWhist the results upload is on and both sheet uploads are off.
bool OnlineEnabled(int id, const RoundMenu_State& s) {
  const bool has_id = s.match_id > 0;
  switch (id) {
    case RoundMenuCmd_OnlineLineUp:
    case RoundMenuCmd_ImportLineUp: return has_id && MatchType_IsTeamMatch(s.match_type);
    case RoundMenuCmd_UploadSchedule:
    case RoundMenuCmd_UploadDirection: return has_id && s.match_type != MatchType_TeamAmericanWhist;
    case RoundMenuCmd_UploadResults: return has_id;
    default: return false;
  }
}


bool Cmd_ExpandAll(const RoundCmd& c) { return ToggleExpand(c.match, c.state, c.hooks); }

bool Cmd_RenameRound(const RoundCmd& c) { return Rename(c.match, c.state, c.language, c.hooks); }

// This hook gets the section by its name, unlike the board contrast and the TD log, which get the
// id.
bool Cmd_InputContract(const RoundCmd& c) {
  if (c.hooks.open_contract_entry) c.hooks.open_contract_entry(c.state.section_name, c.state.number);
  return false;
}

bool Cmd_BoardContrast(const RoundCmd& c) {
  if (c.hooks.open_board_contrast) c.hooks.open_board_contrast(c.state.section_id, c.state.number);
  return false;
}

bool Cmd_CheckLineUp(const RoundCmd& c) {
  CheckLineUp(c.match, c.state, c.language, c.hooks);
  return false;
}

bool Cmd_TDLog(const RoundCmd& c) {
  if (c.hooks.open_td_log) c.hooks.open_td_log(c.state.section_id, c.state.number);
  return false;
}

bool Cmd_FindPlayer(const RoundCmd& c) {
  FindPlayer(c.match, c.state, c.language, c.hooks);
  return false;
}

bool Cmd_RoundTime(const RoundCmd& c) { return RoundTime(c.match, c.state, c.language, c.hooks); }

bool Cmd_Countdown(const RoundCmd& c) { return Countdown(c.match, c.state, c.language, c.hooks); }

// The online uploads and the WBF exports, run by the online commands.
bool Cmd_Online(const RoundCmd& c) {
  // The id must go along, because this one function stands for five online commands and the WBF
  // exports, and the hook can tell them apart only by it.
  if (c.hooks.online) c.hooks.online(c.id, c.state.section_id, c.state.number);
  return false;
}

using RoundCmd_Fn = MenuCommand_Fn<RoundCmd>;

// Holds every id that RoundMenu_Build gives a row, except the WBF exports, which RoundMenu_Run
// covers by its fallback. A new row needs an entry here as well, or choosing it does nothing.
constexpr std::pair<int, RoundCmd_Fn> kRoundCommands[] = {
    {RoundMenuCmd_ExpandAll, Cmd_ExpandAll},
    {RoundMenuCmd_RenameRound, Cmd_RenameRound},
    {RoundMenuCmd_InputContract, Cmd_InputContract},
    {RoundMenuCmd_BoardContrast, Cmd_BoardContrast},
    {RoundMenuCmd_CheckLineUp, Cmd_CheckLineUp},
    {RoundMenuCmd_TDLog, Cmd_TDLog},
    {RoundMenuCmd_FindPlayer, Cmd_FindPlayer},
    {RoundMenuCmd_RoundTime, Cmd_RoundTime},
    {RoundMenuCmd_Countdown, Cmd_Countdown},
    {RoundMenuCmd_MatchSchedule, Cmd_MatchSchedule},
    {RoundMenuCmd_TableDirection, Cmd_MatchSchedule},
    {RoundMenuCmd_TableNumCards, Cmd_TableNumCards},
    {RoundMenuCmd_LineUpCards, Cmd_LineUpCards},
    {RoundMenuCmd_OnlineLineUp, Cmd_Online},
    {RoundMenuCmd_ImportLineUp, Cmd_Online},
    {RoundMenuCmd_UploadSchedule, Cmd_Online},
    {RoundMenuCmd_UploadDirection, Cmd_Online},
    {RoundMenuCmd_UploadResults, Cmd_Online},
};

}  // namespace

// Writes `state` only after all checks have passed, so on failure the caller's value is unchanged.
// A false with an empty `refusal` means that the section or session was not found.
bool RoundMenu_Read(FieldList_kk& match, const std::string& section_name,
                    const RSnum_kk& number, int language, RoundMenu_State& state, std::string& refusal) {
  refusal.clear();
  if (section_name.empty()) return false;
  const MatchLock lock(match);
  // The name is resolved here, within the current field; afterwards the commands look up the
  // section by the id stored below.
  const FieldOne_kk* field = match.CurrentField();
  GroupOne_kk* group = field ? field->FindGroup_byName(section_name) : nullptr;
  const SessionOne_kk* session = group ? group->FindSession(number) : nullptr;
  if (!session) return false;
  // A seat whose entry is not listed would make every command below work on a hole.
  for (const auto& [table_num, table] : session->Tables()) {
    for (int entry : {table->Get_SignupA(), table->Get_SignupB(), table->Get_SignupC(), table->Get_SignupD()}) {
      // Zero marks a seat without an entry and passes. Seats 5, 8, 0, 0 are accepted when 5 and 8
      // are listed; the first unlisted number ends the reading.
      if (entry == 0 || group->SignupList().FindEntry(entry) != nullptr) continue;
      // Table first, entry second: the texts refer to them as %1 and %2, and the English one names
      // the entry before the table.
      refusal = Text_Fill(kText_EntryNotListed, language, {std::to_string(table_num), std::to_string(entry)});
      return false;
    }
  }
  // Every field is set below; the reset keeps a field added later from carrying over a value of an
  // earlier menu.
  state = RoundMenu_State{};
  state.section_id = group->Get_GroupId();
  state.number = number;
  state.section_name = group->Get_GroupName();
  state.field_name = field->Get_FieldName();
  state.match_type = field->Get_MatchType();
  state.scoring_method = field->Get_ScoringMethod();
  state.match_id = Online_RepresentativeSection(*group).Get_OnlineId();
  state.show_all = group->Get_AllRoundsStarted();
  const SessionOne_kk* last = group->LastSession();
  state.last_session = last != nullptr && last->Get_RSnum().Code() == number.Code();
  TimeValue start, end;
  session->Get_StartTime(start);
  session->Get_EndTime(end);
  state.time_range = TimeRange_Text(start, end, true);
  return true;
}

// Works from the snapshot alone, without match or lock, so RoundMenu_Run can call it again and
// test the choice against the same rows the user saw.
PopupMenu_Model RoundMenu_Build(const RoundMenu_State& s, int language) {
  const int t = s.match_type;
  const auto L = [language](const BilingualText& text) { return Text_SelectLanguage(text, language); };
  const bool individual = MatchType_IsIndividual(t);
  const bool whist = t == MatchType_TeamAmericanWhist;
  PopupMenu_Model menu;
  menu.AddItem(RoundMenuCmd_ExpandAll, L(kText_RoundExpandAll), true, s.show_all);
  // This greying is the only place that limits renaming to the team knockout; Rename itself does
  // not test the match type.
  menu.AddItem(RoundMenuCmd_RenameRound, L(kText_RoundRename), t == MatchType_TeamKnockout);
  menu.AddSeparator();
  menu.AddItem(RoundMenuCmd_InputContract, MenuLabel_InputContract(language));
  menu.AddItem(RoundMenuCmd_BoardContrast, L(kText_RoundBoardContrast));
  menu.AddSeparator();
  menu.AddItem(RoundMenuCmd_CheckLineUp, L(kText_RoundCheckLineUp), !individual);
  menu.AddItem(RoundMenuCmd_TDLog, L(kText_RoundTDLog));
  menu.AddItem(RoundMenuCmd_FindPlayer, L(kText_RoundFindPlayer), !individual);
  menu.AddSeparator();
  // A session without a time shows none after the command.
  menu.AddItem(RoundMenuCmd_RoundTime, L(kText_RoundTime) + (s.time_range.empty() ? "" : " (" + s.time_range + ")"));
  menu.AddItem(RoundMenuCmd_Countdown, L(kText_RoundCountdown));
  menu.AddItem(RoundMenuCmd_MatchSchedule, MenuLabel_MatchSchedule(language));
  // The upload of the same sheet is greyed for this match type in OnlineEnabled, so a change of
  // the rule concerns both places.
  menu.AddItem(RoundMenuCmd_TableDirection, MenuLabel_TableDirection(language), !whist);
  menu.AddItem(RoundMenuCmd_TableNumCards, L(kText_RoundTableNumCards));
  menu.AddItem(RoundMenuCmd_LineUpCards, L(kText_RoundLineUpCards), MatchType_IsTeamMatch(t));
  menu.AddSeparator();
  menu.BeginSubmenu(L(kText_OnlinePublish));
  menu.AddItem(RoundMenuCmd_OnlineLineUp, L(kText_RoundOnlineLineUp), OnlineEnabled(RoundMenuCmd_OnlineLineUp, s));
  menu.AddItem(RoundMenuCmd_ImportLineUp, L(kText_RoundImportLineUp), OnlineEnabled(RoundMenuCmd_ImportLineUp, s));
  std::string schedule = L(kText_RoundUploadSchedule);
  // The label, already in one language, becomes %1 of a second text and the id %2: with id 57 the
  // English row ends in "(MatchID: 57)". Without an id the plain label stands, on a greyed row.
  if (s.match_id > 0)
    schedule = Text_Fill(kText_RoundUploadScheduleOfMatch, language, {schedule, std::to_string(s.match_id)});
  menu.AddItem(RoundMenuCmd_UploadSchedule, schedule, OnlineEnabled(RoundMenuCmd_UploadSchedule, s));
  menu.AddItem(RoundMenuCmd_UploadDirection, L(kText_RoundUploadDirection),
               OnlineEnabled(RoundMenuCmd_UploadDirection, s));
  menu.AddItem(RoundMenuCmd_UploadResults, L(kText_RoundUploadResults), OnlineEnabled(RoundMenuCmd_UploadResults, s));
  menu.EndSubmenu();
  menu.BeginSubmenu(L(kText_RoundWbfMenu));
  for (int c : kWbfCommands) menu.AddItem(c, L(WbfExport_Label(c)), WbfExport_Enabled(c, t));
  menu.EndSubmenu();
  return menu;
}

// Makes two pages for each table, one per room, and gathers the closed rooms apart so that they
// can follow all the open ones: tables 1 and 2 give pages 1, 2, -1, -2. The outputs are cleared
// first, so nothing of an earlier call remains.
bool RoundMenu_LineUpPages(FieldList_kk& match, const RoundMenu_State& state, int language,
                           std::string& title, std::vector<PageOne_TableLineUo>& pages, std::string& refusal) {
  title.clear();
  pages.clear();
  refusal.clear();
  const MatchLock lock(match);
  const GroupOne_kk* group = FindSection(match, state);
  const SessionOne_kk* session = group ? group->FindSession(state.number) : nullptr;
  if (!session) return false;
  const std::string section = group->Get_GroupName();
  // The section's name is put before the round only when it adds something: it must differ from
  // the field's name and be longer than one character. The length is taken on the wide text
  // because one Chinese character fills three bytes in UTF-8. Section "A" is therefore left out,
  // while "Open" is kept in a field of another name.
  const bool named = section != state.field_name && Utf8_ToWide(section).size() > 1;
  title = (named ? section + " " : std::string()) + session->RoundSessionText(language);
  std::vector<PageOne_TableLineUo> closed;
  for (const auto& [table_num, table] : session->Tables()) {
    // Tested before the teams are looked up, since a bye table may lack an opponent and would be
    // refused below.
    if (table->Is_Bye(state.match_type)) continue;
    const SignupOne_kk* home = group->SignupList().FindEntry(table->Get_SignupA());
    const SignupOne_kk* away = group->SignupList().FindEntry(table->Get_SignupB());
    if (!home || !away) {
      refusal = Text_Fill(kText_LineUpCardTeamMissing, language, {std::to_string(table_num)});
      // Drops the pages of the tables already done, so a refusal does not come with half a set of
      // cards.
      pages.clear();
      return false;
    }
    for (int room : {Room_Open, Room_Closed}) {
      PageOne_TableLineUo page;
      // The sign carries the room: table 3 is 3 for the open room and -3 for the closed one.
      page.Set_Table(room == Room_Open ? table_num : -table_num);
      page.Set_HomeNumber(table->Get_SignupA());
      page.Set_AwayNumber(table->Get_SignupB());
      page.Set_HomeName(home->Get_Name());
      page.Set_AwayName(away->Get_Name());
      // The row lists name indexes in the order of the four calls below. In the open room South
      // takes name 2 and North name 0; in the closed room they take 6 and 4.
      const int* seats = kCardSeats[room == Room_Open ? 0 : 1];
      page.Set_South(SeatName_Player(table->Get_PlayerName(seats[0])));
      page.Set_North(SeatName_Player(table->Get_PlayerName(seats[1])));
      page.Set_East(SeatName_Player(table->Get_PlayerName(seats[2])));
      page.Set_West(SeatName_Player(table->Get_PlayerName(seats[3])));
      (room == Room_Open ? pages : closed).push_back(page);
    }
  }
  pages.insert(pages.end(), closed.begin(), closed.end());
  return true;
}

bool RoundMenu_Run(int id, const RoundMenu_State& state, FieldList_kk& match, int language,
                   const RoundMenu_Hooks& hooks) {
  // Greyed entries cannot be chosen; the check keeps a scripted choice just as safe.
  const PopupMenu_Model menu = RoundMenu_Build(state, language);
  const PopupMenu_Row* row = menu.Find(id);
  // The table is searched first and the fallback counts only for the WBF exports; another unknown
  // id gives null and is stopped by the next test.
  const RoundCmd_Fn run = MenuCommand_Find(kRoundCommands, id, IsWbfCommand(id) ? Cmd_Online : nullptr);
  if (!row || !row->enabled || row->submenu || !run) return false;
  {
    // A session deleted since the menu opened opens nothing.
    const MatchLock lock(match);
    if (!FindSession(match, state)) return false;
  }
  // The check's lock is already released, since the commands lock for themselves and open dialogs.
  // The session can still go in between, so they repeat the lookup.
  return run(RoundCmd{id, state, match, language, hooks});
}
