/*
 * Reads, builds and runs the menu of one table. TableMenu_Read copies what the menu shows into a
 * plain state under the match mutex, TableMenu_Build turns that state into rows with their
 * greying, and TableMenu_Run builds the rows again to check the chosen id before it looks up the
 * handler in kTableCommands. Between these steps only the key of section id, session number and
 * table number survives, so a handler that changes the match locks it and finds the table afresh.
 * Questions and dialogs run between two locks, and a table that has gone by the second one is left
 * alone. The refresh hook is called once the lock is released.
 */
#include "app/round_table/table_menu.h"

#include <algorithm>
#include <cstdlib>

#include "app/round_table/menu_commands.h"
#include "core/core_texts.h"
#include "core/match_types.h"
#include "core/menu_labels.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_list.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/model/small_dialogs.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/room_change.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "movements/ui/model/lineup_dialog.h"
#include "movements/ui/model/match_score_dialog.h"
#include "online/self_print.h"
#include "platform/prompt.h"
#include "core/owner_mutex.h"

namespace {

// Round-by-round types take a changed match score, except the knockout, whose menu offers
// carry-overs instead.
bool MatchScoreEnabled(int t) {
  return MatchType_IsRoundByRound(t) && t != MatchType_TeamKnockout;  // 18, 26, 31, 51, 53, 73
}
bool PenaltyEnabled(int t) { return MatchType_IsRoundByRound(t); }  // 18, 26, 31, 51, 53, 55, 73
// Decides both the greying of the scorecard row and, in TableScorecard, whether a pair card may be
// shown, so the two cannot disagree.
bool TableScorecardEnabled(int t) {
  return MatchType_IsTeam(t) || t == MatchType_MitchellSameBoards || t == MatchType_HowellSameBoards ||
         t == MatchType_PairSwiss;
}

// Entry 0 is an empty seat. It gives an empty name, and so does an entry number that is not in the
// list, so callers need no check of their own.
std::string NumberedName(const SignupList_kk& list, int entry, int match_type, int language) {
  const SignupOne_kk* one = entry != 0 ? list.FindEntry(entry) : nullptr;
  return one ? one->NumberedName(For::Page, match_type, language).Text() : std::string();
}

// "(淘汰赛)带分(主队): 3": label, side word in brackets, then the value after a colon (nothing for 0).
std::string SideEntry(const std::string& label, const BilingualText& side, int language, const std::string& value) {
  return label + "(" + Text_SelectLanguage(side, language) + ")" + (value.empty() ? "" : ": " + value);
}

// Called after the handler's lock has gone out of scope, because the hook may want to read the
// match itself.
void Refresh(const TableMenu_Hooks& hooks) {
  if (hooks.refresh) hooks.refresh();
}

// The pointer is good only while the caller holds the match mutex. It is null when the section or
// the session has gone, so each caller tests it before use.
SessionOne_kk* FindSession(const FieldList_kk& match, const TableDialog_Key& key) {
  const GroupOne_kk* group = match.FindGroup_byId(key.group_id);
  return group ? group->FindSession(key.number) : nullptr;
}

// An adjusted board counts even without a valid result, so the warning about lost boards names it
// too.
bool IsEntered(const HistoryOne_newkk& result) { return result.Is_ValidResult() || result.Has_Adjust(); }

// Boards with an entered result (either room) that the new board set leaves out.
std::vector<int> BoardsLosingResults(const TableOne_kk& table, const std::vector<int>& kept) {
  // A set, so that a board entered in both rooms is named once and the list comes out ascending.
  // With results on boards 1 to 4 and a new set of 3, 4, 5, it holds 1 and 2.
  std::set<int> lost;
  for (int room : {Room_Open, Room_Closed})
    for (const auto& [board, result] : table.Room(room))
      if (IsEntered(*result) && std::find(kept.begin(), kept.end(), board) == kept.end()) lost.insert(board);
  return {lost.begin(), lost.end()};
}

// Declared ahead because RebuildBoards hands the typed list on to it.
bool SetBoards(FieldList_kk& match, const TableDialog_Key& key, std::vector<int> boards, int language,
               const TableMenu_Hooks& hooks);

// Asks for the new board list with the present one filled in, then leaves the warning, the change
// and the refresh to SetBoards. A cancelled question changes nothing.
bool RebuildBoards(FieldList_kk& match, const TableDialog_Key& key, int language,
                   const TableMenu_Hooks& hooks) {
  // A copy of the text, since the lock is released before the question opens and the table may be
  // gone by the time it is answered.
  std::string current;
  {
    const MatchLock lock(match);
    const TableOne_kk* table = TableDialog_Find(match, key);
    if (!table) return false;
    current = table->Board_List();
  }
  // A list that does not read whole is refused naming what was typed; so is one that is empty or
  // holds a board number below 1, which would be left out.
  return TypedValue_Ask(hooks.prompt.Asker(),
                        TypedRead_With(TypedRead_List(false),
                                       [](const std::vector<int>& boards) {
                                         return !boards.empty() &&
                                                std::all_of(boards.begin(), boards.end(), [](int b) { return b > 0; });
                                       },
                                       kText_NoBoards),
                        MenuLabel_RebuildBoards(language), Text_SelectLanguage(kText_BoardListExample, language), current,
                        language, TypedKeeps::OldValue)
      .Either([&](const std::vector<int>& typed) { return SetBoards(match, key, typed, language, hooks); },
             [] { return false; });
}

// Works in two locked steps with the question between them: the first finds which results would
// go, the second, inside TableMenu_SetBoards, finds the table again and makes the change.
bool SetBoards(FieldList_kk& match, const TableDialog_Key& key, std::vector<int> boards, int language,
               const TableMenu_Hooks& hooks) {
  // Dropped here as well as in TableMenu_SetBoards, so that the check for lost results works on
  // the same boards that will be set. Repeated numbers make no difference to that check and are
  // removed later.
  boards.erase(std::remove_if(boards.begin(), boards.end(), [](int b) { return b <= 0; }), boards.end());
  // One mistyped range would wipe a whole table's results: say which go before they go.
  std::vector<int> lost;
  {
    const MatchLock lock(match);
    const TableOne_kk* table = TableDialog_Find(match, key);
    if (!table) return false;
    lost = BoardsLosingResults(*table, boards);
  }
  // Asked only when an entered result would go; a change that loses nothing passes without a
  // question. The mutex is free here, so the pads are not held up while the director decides.
  if (!lost.empty() &&
      !hooks.prompt.AskOkCancel(Text_Fill(kText_BoardsLoseResults, language, {IntList_ToRangeList(lost, language)})))
    return false;
  const bool changed = TableMenu_SetBoards(match, key, boards, hooks.log_change);
  Refresh(hooks);
  return changed;
}

// Serves four menu rows, the carry-over and the penalty of either side. The id picks the label,
// the side's name and the old value, and goes on to TableMenu_SetCarryPenalty, which picks the
// stored field by it.
bool CarryPenalty(FieldList_kk& match, const TableMenu_State& state, int id, int language,
                  const TableMenu_Hooks& hooks) {
  // The two flags together name one of the four values: the id for penalty B gives carry false and
  // side_a false, so penalty_b is shown under name_b.
  const bool carry = id == TableMenuCmd_CarryA || id == TableMenuCmd_CarryB;
  const bool side_a = id == TableMenuCmd_CarryA || id == TableMenuCmd_PenaltyA;
  const std::string shown = carry ? (side_a ? state.carry_a : state.carry_b) : (side_a ? state.penalty_a : state.penalty_b);
  // Stored as its size: a penalty is always taken off, a carry-over always added.
  const TypedReader<ScoreHundredths> reader =
      TypedRead_Done(TypedRead_Hundredths(true), carry ? "负号不计: 带分总是加上||a minus sign is dropped: a carry-over is always added||<其它>"
                                                       : "负号不计: 罚分总是扣除||a minus sign is dropped: a penalty is always taken off||<其它>");
  return TypedValue_Ask(hooks.prompt.Asker(), reader,
                        carry ? MenuLabel_CarryOver(language) : MenuLabel_Penalty(language),
                        side_a ? state.name_a : state.name_b, shown, language, TypedKeeps::OldValue)
      .Either(
          [&](ScoreHundredths value) {
            // The value may still carry its minus sign here; the called function takes the size of
            // it.
            const bool changed = TableMenu_SetCarryPenalty(match, state.key, id, value, hooks.log_score);
            Refresh(hooks);
            return changed;
          },
          [] { return false; });
}

// The part of the set-up shared by changing the seats of a table and adding a new one; the rows
// and the language are filled in by the caller.
CDlgSetSignupNum_forTable SignupDialog(const std::string& caption, int match_type) {
  CDlgSetSignupNum_forTable dialog;
  dialog.caption_text = caption;
  dialog.match_type = match_type;
  return dialog;
}

// Copies the seats into the dialog under one lock, runs the dialog without it, and writes them
// back under a second. An accepted dialog counts as a change even if the numbers stayed the same.
bool SetSignupNum(FieldList_kk& match, const TableMenu_State& state, int language,
                  const TableMenu_Hooks& hooks) {
  if (!hooks.signup_dialog) return false;
  CDlgSetSignupNum_forTable dialog = SignupDialog(MenuLabel_SetSignupNum(language), state.match_type);
  dialog.Set_Language(language);
  {
    const MatchLock lock(match);
    const TableOne_kk* table = TableDialog_Find(match, state.key);
    const GroupOne_kk* group = match.FindGroup_byId(state.key.group_id);
    if (!table || !group) return false;
    dialog.rows = group->SignupList().ByeText(state.match_type, true, language);
    dialog.home = table->Get_SignupA();
    dialog.away = table->Get_SignupB();
    dialog.south = table->Get_SignupC();
    dialog.west = table->Get_SignupD();
    dialog.waiver = table->Get_ForfeitSignup();
  }
  // No pointer into the match is kept across this call: the table and section found above belong
  // to the closed block.
  if (!OwnerMutex_RunDialog(hooks.signup_dialog, dialog)) return false;
  std::string doubled;
  {
    const MatchLock lock(match);
    TableOne_kk* table = TableDialog_Find(match, state.key);
    if (!table) return false;
    // The four seats and the forfeit are written together from the dialog, whether or not each was
    // edited, so a value set elsewhere while the dialog was open is overwritten.
    table->Set_SignupA(lock, dialog.home);
    table->Set_SignupB(lock, dialog.away);
    table->Set_SignupC(lock, dialog.south);
    table->Set_SignupD(lock, dialog.west);
    table->Set_ForfeitSignup(lock, dialog.waiver);
    // Checked after all seats are written, so it sees the new seating. A doubled team is only
    // reported; the seats stay as entered. The text is kept so that the notice can be shown with
    // the mutex free.
    if (const SessionOne_kk* session = FindSession(match, state.key)) doubled = session->Check_DuplicateTeams(language);
  }
  if (!doubled.empty() && hooks.show_notice) hooks.show_notice(doubled);
  Refresh(hooks);
  return true;
}

// Collects the seats of a new table in the same dialog as SetSignupNum and leaves all checks of
// them to TableMenu_AddTable.
bool AddTable(FieldList_kk& match, const TableMenu_State& state, int language,
              const TableMenu_Hooks& hooks) {
  if (!hooks.signup_dialog) return false;
  CDlgSetSignupNum_forTable dialog = SignupDialog(MenuLabel_AddTable(language), state.match_type);
  dialog.Set_Language(language);
  dialog.waiver_hidden = true;  // a new table has no forfeit yet
  {
    const MatchLock lock(match);
    // Only the section is needed to fill the rows; whether the clicked table still exists is
    // checked when the new one is added.
    const GroupOne_kk* group = match.FindGroup_byId(state.key.group_id);
    if (!group) return false;
    dialog.rows = group->SignupList().ByeText(state.match_type, true, language);
  }
  if (!OwnerMutex_RunDialog(hooks.signup_dialog, dialog)) return false;
  int added = 0;
  const std::string refusal =
      TableMenu_AddTable(match, state.key, dialog.home, dialog.away, dialog.south, dialog.west, added);
  // An empty text means the table was added. Otherwise it is the bilingual reason for the refusal,
  // and nothing has changed.
  if (!refusal.empty()) {
    hooks.prompt.ShowMessage(Text_SelectLanguage(refusal, language));
    return false;
  }
  Refresh(hooks);
  return true;
}

// Passes three gates in turn: the typed code, the question that names the table and its number of
// results, and a last search for the table, which may have gone while the questions were open.
bool DeleteTable(FieldList_kk& match, const TableDialog_Key& key, int language,
                 const TableMenu_Hooks& hooks) {
  const bool code_given =
      TypedValue_Ask(hooks.prompt.Asker(), TypedRead_Code(), Text_SelectLanguage(kText_DeleteTableCode, language),
                     "", "", language, TypedKeeps::Nothing)
          .Either(
              [&](const std::string& code) {
                // The whole code must match; a wrong one is answered with what was typed and what
                // is expected, and the command ends there.
                if (code == kTableDelete_Code) return true;
                hooks.prompt.ShowMessage(Typed_CodeRefusal(Text_SelectLanguage(kText_DeleteTableCodeField, language), code,
                                                            language, Text_Fill(kText_ConfirmCodeTakes, language, {kTableDelete_Code})));
                return false;
              },
              [&] {
                // A cancelled question ends here too, as a wrong code does.
                hooks.prompt.ShowMessage(Text_SelectLanguage(kText_PasswordError, language));
                return false;
              });
  if (!code_given) return false;
  // Counted over both rooms, so 8 boards with valid results in each room make 16 in the question.
  int results = 0;
  {
    const MatchLock lock(match);
    const TableOne_kk* table = TableDialog_Find(match, key);
    if (!table) return false;
    for (int room : {Room_Open, Room_Closed})
      for (const auto& [board, result] : table->Room(room))
        if (result->Is_ValidResult()) ++results;
  }
  if (!hooks.prompt.AskOkCancel(
          Text_Fill(kText_AskDeleteTable, language, {std::to_string(key.table_num), std::to_string(results)})))
    return false;
  bool deleted = false;
  {
    // The pads find their table again by number at each request, so the next request for
    // this table gets the ordinary no-table refusal.
    const MatchLock lock(match);
    // Found anew, since the session or the table may have been deleted during the questions; then
    // nothing is logged and the result stays false.
    SessionOne_kk* session = FindSession(match, key);
    if (const TableOne_kk* table = session ? session->GetTable(key.table_num) : nullptr) {
      // Its results go with it: the log names what each board held.
      if (hooks.log_change)
        for (int room : {Room_Open, Room_Closed}) {
          // Each room is logged on its own, and before the deletion, because both the change and
          // the log hook read the table that is about to go.
          RoomChange change(*table, room);
          change.Mark_TableRemoved();
          hooks.log_change(lock, *table, change);
        }
      session->DeleteTable_byNum(lock, key.table_num);
      deleted = true;
    }
  }
  // Also runs when the table had already gone, so that the window stops showing it.
  Refresh(hooks);
  return deleted;
}

// Picks the card by match type: teams get the card of the table, the permitted pair types the card
// of one entry. It only opens a view, so it returns false on every path.
bool TableScorecard(const TableMenu_State& state, int language, const TableMenu_Hooks& hooks) {
  if (MatchType_IsTeam(state.match_type)) {
    if (hooks.show_team_scorecard) hooks.show_team_scorecard(state.key);
    return false;
  }
  if (!TableScorecardEnabled(state.match_type)) return false;
  // Takes side A unless its seat is empty. With entry_a 0 and entry_b 12 the card is that of entry
  // 12; with both 0 there is only a message.
  const int entry = state.entry_a != 0 ? state.entry_a : state.entry_b;
  if (entry == 0) {
    hooks.prompt.ShowMessage(Text_SelectLanguage(kText_NoTeamForScorecard, language));
    return false;
  }
  if (hooks.show_pair_scorecard) hooks.show_pair_scorecard(state.key, entry);
  return false;
}

// For the two-room team matches a table counts as verified only when both rooms are.
bool Verified(const TableOne_kk& table, int match_type) {
  return table.RoomComplete(Room_Open) && (!MatchType_IsTeamMatch(match_type) || table.RoomComplete(Room_Closed));
}


// One chosen command with everything it works on.
struct TableCmd {
  int id;
  // The references point at the arguments of TableMenu_Run and are good only until it returns, so
  // no hook or dialog may keep them.
  const TableMenu_State& state;
  FieldList_kk& match;
  int language;
  const TableMenu_Hooks& hooks;
};

// Returns false because opening the entry window is not itself a change of the match.
bool Cmd_InputContract(const TableCmd& c) {
  if (c.hooks.open_contract_entry) c.hooks.open_contract_entry(c.state.key);
  return false;
}

bool Cmd_Verified(const TableCmd& c) { return TableMenu_ToggleVerified(c.match, c.state.key, c.hooks); }

bool Cmd_MatchScore(const TableCmd& c) {
  if (!c.hooks.match_score_dialog) return false;
  MatchScore_LogChange log;
  // Left empty when there is no log hook, rather than wrapping one that cannot be called.
  // Otherwise it adds the message text that the general log hook needs to the old and new score.
  // It may capture c by reference because it is used only during the call below.
  if (c.hooks.log_score)
    log = [&c](const MatchLock& held, const TableOne_kk& table, const std::string& before, const std::string& after) {
      c.hooks.log_score(held, table, kText_MatchScoreChangedLog, {before, after});
    };
  const bool changed = TableMenu_ModifyMatchScore(c.match, c.state.key, c.language,
                                                  MenuLabel_ModifyMatchScore(c.language), c.hooks.match_score_dialog,
                                                  c.hooks.prompt, log);
  Refresh(c.hooks);
  return changed;
}

// Shared by the four carry-over and penalty ids; c.id tells them apart.
bool Cmd_CarryPenalty(const TableCmd& c) {
  return CarryPenalty(c.match, c.state, c.id, c.language, c.hooks);
}

bool Cmd_RebuildBoards(const TableCmd& c) {
  return RebuildBoards(c.match, c.state.key, c.language, c.hooks);
}

bool Cmd_SetSignupNum(const TableCmd& c) { return SetSignupNum(c.match, c.state, c.language, c.hooks); }

bool Cmd_FillLineUp(const TableCmd& c) {
  if (!c.hooks.lineup_dialog) return false;
  const bool changed = TableMenu_FillLineUp(c.match, c.state.key, c.language, c.hooks.lineup_dialog,
                                              c.hooks.prompt);
  Refresh(c.hooks);
  return changed;
}

bool Cmd_AddTable(const TableCmd& c) { return AddTable(c.match, c.state, c.language, c.hooks); }

bool Cmd_DeleteTable(const TableCmd& c) { return DeleteTable(c.match, c.state.key, c.language, c.hooks); }

bool Cmd_EntryScorecard(const TableCmd& c) {
  // In a pair field side A sits north-south and side B east-west, so the two scorecard rows differ
  // only in which entry they pass on.
  if (c.hooks.show_entry_scorecard)
    c.hooks.show_entry_scorecard(c.state.key, c.id == TableMenuCmd_Scorecard_NS ? c.state.entry_a : c.state.entry_b);
  return false;
}

bool Cmd_TableScorecard(const TableCmd& c) { return TableScorecard(c.state, c.language, c.hooks); }

using TableCmd_Fn = MenuCommand_Fn<TableCmd>;

// Ties each command id to its handler. A new command needs both a row in TableMenu_Build and an
// entry here: without the first it is refused, without the second nothing runs.
constexpr std::pair<int, TableCmd_Fn> kTableCommands[] = {
    {TableMenuCmd_InputContract, Cmd_InputContract},
    {TableMenuCmd_Verified, Cmd_Verified},
    {TableMenuCmd_MatchScore, Cmd_MatchScore},
    {TableMenuCmd_CarryA, Cmd_CarryPenalty},
    {TableMenuCmd_CarryB, Cmd_CarryPenalty},
    {TableMenuCmd_PenaltyA, Cmd_CarryPenalty},
    {TableMenuCmd_PenaltyB, Cmd_CarryPenalty},
    {TableMenuCmd_RebuildBoards, Cmd_RebuildBoards},
    {TableMenuCmd_SetSignupNum, Cmd_SetSignupNum},
    {TableMenuCmd_FillLineUp, Cmd_FillLineUp},
    {TableMenuCmd_AddTable, Cmd_AddTable},
    {TableMenuCmd_DeleteTable, Cmd_DeleteTable},
    {TableMenuCmd_Scorecard_NS, Cmd_EntryScorecard},
    {TableMenuCmd_Scorecard_EW, Cmd_EntryScorecard},
    {TableMenuCmd_Scorecard, Cmd_TableScorecard},
};

}  // namespace

// Follows the names on the screen down from the current field to the section, session and table.
// If a step finds nothing it returns false and leaves the caller's state as it was. The section's
// name is used only here; later steps go by its id in the key, so a rename does not mislead them.
bool TableMenu_Read(FieldList_kk& match, const std::string& section_name,
                    const RSnum_kk& number, int table_num, TableMenu_State& state, int language) {
  // Table number 0 stands for no table and is turned away before the mutex is taken.
  if (table_num == 0) return false;
  const MatchLock lock(match);
  const FieldOne_kk* field = match.CurrentField();
  const GroupOne_kk* group = field ? field->FindGroup_byName(section_name) : nullptr;
  const SessionOne_kk* session = group ? group->FindSession(number) : nullptr;
  const TableOne_kk* table = session ? session->GetTable(table_num) : nullptr;
  if (!table) return false;
  // Starts from the defaults, so nothing of a table read earlier into the same state remains.
  state = TableMenu_State{};
  state.key = TableDialog_Key{group->Get_GroupId(), number, table_num};
  state.match_type = field->Get_MatchType();
  state.scoring_method = field->Get_ScoringMethod();
  // A table with entry 0 on one of its seats counts as a bye, which greys contract entry, the
  // verified mark and the line-up.
  state.bye = table->Has_Signup(0, state.match_type);
  state.verified = Verified(*table, state.match_type);
  state.modified_score = table->ModifiedScore_Text();
  state.entry_a = table->Get_SignupA();
  state.entry_b = table->Get_SignupB();
  state.name_a = NumberedName(group->SignupList(), state.entry_a, state.match_type, language);
  state.name_b = NumberedName(group->SignupList(), state.entry_b, state.match_type, language);
  state.carry_a = Hundredths_ToText(table->Get_CarryA(), true, false);
  state.carry_b = Hundredths_ToText(table->Get_CarryB(), true, false);
  // Penalties are stored as positive sizes and turned negative for display: a stored 200 is shown
  // as 2 points taken off. Carry-overs keep their sign.
  state.penalty_a = Hundredths_ToText(-table->Get_PenaltyA(), true, false);
  state.penalty_b = Hundredths_ToText(-table->Get_PenaltyB(), true, false);
  return true;
}

// Works from the state alone, without the match or its mutex. TableMenu_Run relies on the greying
// set here to refuse commands, so loosening a condition also allows the command itself.
PopupMenu_Model TableMenu_Build(const TableMenu_State& s, int language) {
  const int t = s.match_type;
  const bool pair = MatchType_IsPair(t);
  // The side in the menu's words: a Chinese menu names north-south "南北", never "NS".
  const BilingualText penalty_a = pair ? kText_SideNS : kText_HomeTeam;
  const BilingualText penalty_b = pair ? kText_SideEW : kText_AwayTeam;
  PopupMenu_Model menu;
  menu.AddItem(TableMenuCmd_InputContract, MenuLabel_InputContract(language), !s.bye);
  // Checked while verified: choosing it again takes the mark away, and the director sees so.
  menu.AddItem(TableMenuCmd_Verified, Text_SelectLanguage(kText_TableVerified, language), !s.bye, s.verified);
  menu.AddItem(TableMenuCmd_MatchScore, MenuLabel_ModifyMatchScore(language) + s.modified_score, MatchScoreEnabled(t));
  const bool knockout = t == MatchType_TeamKnockout;
  // Carry-overs exist only in the knockout, where the sides are home and away; penalties below
  // also occur in pair fields and so use the words chosen above.
  menu.AddItem(TableMenuCmd_CarryA, SideEntry(MenuLabel_CarryOver(language), kText_HomeTeam, language, s.carry_a), knockout);
  menu.AddItem(TableMenuCmd_CarryB, SideEntry(MenuLabel_CarryOver(language), kText_AwayTeam, language, s.carry_b), knockout);
  menu.AddItem(TableMenuCmd_PenaltyA, SideEntry(MenuLabel_Penalty(language), penalty_a, language, s.penalty_a),
               PenaltyEnabled(t));
  menu.AddItem(TableMenuCmd_PenaltyB, SideEntry(MenuLabel_Penalty(language), penalty_b, language, s.penalty_b),
               PenaltyEnabled(t));
  menu.AddSeparator();
  menu.AddItem(TableMenuCmd_RebuildBoards, MenuLabel_RebuildBoards(language));
  menu.AddSeparator();
  menu.AddItem(TableMenuCmd_SetSignupNum, MenuLabel_SetSignupNum(language), t != MatchType_TeamAmericanWhist);
  menu.AddItem(TableMenuCmd_FillLineUp, MenuLabel_FillLineUp(language), !s.bye && !MatchType_IsIndividual(t));
  menu.AddSeparator();
  // A knockout can neither gain nor lose single tables from this menu.
  menu.AddItem(TableMenuCmd_AddTable, MenuLabel_AddTable(language), !knockout);
  menu.AddItem(TableMenuCmd_DeleteTable, Text_SelectLanguage(kText_DeleteTableMenu, language), !knockout);
  menu.AddSeparator();
  menu.AddItem(TableMenuCmd_Scorecard_NS, Text_SelectLanguage(kText_ScorecardNS, language), pair);
  menu.AddItem(TableMenuCmd_Scorecard_EW, Text_SelectLanguage(kText_ScorecardEW, language), pair);
  menu.AddSeparator();
  menu.AddItem(TableMenuCmd_Scorecard, Text_SelectLanguage(kText_Scorecard, language), TableScorecardEnabled(t));
  return menu;
}

// Turns the mark over according to the table as it is now, not as the menu showed it. In a
// two-room team match with one room complete the table counts as not verified, so the command
// completes both.
bool TableMenu_ToggleVerified(FieldList_kk& match, const TableDialog_Key& key,
                              const TableMenu_Hooks& hooks) {
  {
    const MatchLock lock(match);
    TableOne_kk* table = TableDialog_Find(match, key);
    const FieldOne_kk* field = table ? table->Find_Field() : nullptr;
    if (!table || !field) return false;
    const int t = field->Get_MatchType();
    const bool two_rooms = MatchType_IsTeamMatch(t);
    const bool verified = Verified(*table, t);
    // The print marks of the table's entries for this round are erased whichever way the mark is
    // turned.
    if (hooks.print_log) {
      std::set<int> entries = table->Signup_Set();
      // Entry 0 is an empty seat and has no print mark to erase.
      entries.erase(0);
      PrintLog_EraseEntries(*hooks.print_log, key.group_id, PrintLog_TableRoundKey(t, key.number.Code()),
                            entries);
      // Kept on disk at once, or the erased marks come back with the next opening.
      if (hooks.save_print_log) hooks.save_print_log();
    }
    if (verified) {
      // Taking the mark away reopens the rooms to the pads, the boards entered at the program too.
      table->Room_OpenToPads(lock, Room_Open);
      if (two_rooms) table->Room_OpenToPads(lock, Room_Closed);
    } else {
      // A room that was already complete is simply set again, so both rooms end up in the same
      // state.
      table->Set_RoomComplete(lock, Room_Open, 1);
      if (two_rooms) table->Set_RoomComplete(lock, Room_Closed, 1);
    }
  }
  Refresh(hooks);
  return true;
}

// Changes one of four values and logs it if it differs. It returns true whenever the table was
// found and the id is known, even if the value was the same.
bool TableMenu_SetCarryPenalty(FieldList_kk& match, const TableDialog_Key& key, int id,
                               int hundredths, const TableMenu_LogScore& log_score) {
  // Stored without a sign, so -150 (a typed -1.5) becomes 150; the meaning of the field, not the
  // sign, decides whether it is added or taken off.
  const int value = std::abs(hundredths);
  const MatchLock lock(match);
  TableOne_kk* table = TableDialog_Find(match, key);
  const FieldOne_kk* field = table ? table->Find_Field() : nullptr;
  if (!table || !field) return false;
  int before = 0;
  // Each setter takes both sides at once, so the side that is not being changed is read and handed
  // back as it is.
  switch (id) {
    case TableMenuCmd_CarryA: before = table->Get_CarryA(); table->Set_Carry(lock, value, table->Get_CarryB()); break;
    case TableMenuCmd_CarryB: before = table->Get_CarryB(); table->Set_Carry(lock, table->Get_CarryA(), value); break;
    case TableMenuCmd_PenaltyA: before = table->Get_PenaltyA(); table->Set_Penalty(lock, value, table->Get_PenaltyB()); break;
    case TableMenuCmd_PenaltyB: before = table->Get_PenaltyB(); table->Set_Penalty(lock, table->Get_PenaltyA(), value); break;
    // An id that is none of the four leaves before anything is stored or logged.
    default: return false;
  }
  if (log_score && before != value) {
    const bool carry = id == TableMenuCmd_CarryA || id == TableMenuCmd_CarryB;
    const bool side_a = id == TableMenuCmd_CarryA || id == TableMenuCmd_PenaltyA;
    // The side in the menu's words.
    const bool pair = MatchType_IsPair(field->Get_MatchType()) && !carry;
    // North-south and east-west are used only for penalties in pair fields; a carry-over is named
    // by home or away. Penalty B in a pair field thus logs as east-west.
    const char* side = side_a ? (pair ? kText_SideNS : kText_HomeTeam) : (pair ? kText_SideEW : kText_AwayTeam);
    // For a penalty raised from 100 to 250 the log gets -100 and -250, that is, from 1 to 2.5
    // points taken off.
    const int sign = carry ? 1 : -1;  // a penalty reads as what it takes away, as the menu shows it
    log_score(lock, *table, carry ? kText_CarryChangedLog : kText_PenaltyChangedLog,
              {Hundredths_ToText(sign * before, true, true), Hundredths_ToText(sign * value, true, true), side});
  }
  return true;
}

// Cleans the list itself, so it can be called without the question in SetBoards. No result is
// asked about here.
bool TableMenu_SetBoards(FieldList_kk& match, const TableDialog_Key& key,
                         const std::vector<int>& boards, const TableMenu_LogChange& log_change) {
  // Keeps the first of each positive number in the order given: 3, 0, 3, 1 becomes 3, 1.
  std::vector<int> kept;
  for (int board : boards)
    if (board > 0 && std::find(kept.begin(), kept.end(), board) == kept.end()) kept.push_back(board);
  // A list with no usable number is refused, so the table is not left without boards.
  if (kept.empty()) return false;
  const MatchLock lock(match);
  TableOne_kk* table = TableDialog_Find(match, key);
  if (!table) return false;
  // Both must be made before Add_Boards, while the table still holds its old boards; they are
  // logged after it, when there is a new state to compare with.
  const RoomChange changes[2] = {RoomChange(*table, Room_Open), RoomChange(*table, Room_Closed)};
  table->Add_Boards(lock, kept);
  if (log_change)
    for (const RoomChange& change : changes) log_change(lock, *table, change);
  return true;
}

// Returns the reason for a refusal, or an empty text on success. All checks come before the first
// change, so a refused call leaves the session as it was and added at 0.
std::string TableMenu_AddTable(FieldList_kk& match, const TableDialog_Key& key, int a,
                               int b, int c, int d, int& added) {
  added = 0;
  const MatchLock lock(match);
  // The clicked table supplies the field and the boards for the new one, so the call is refused if
  // it has gone.
  const TableOne_kk* clicked = TableDialog_Find(match, key);
  SessionOne_kk* session = FindSession(match, key);
  const FieldOne_kk* field = clicked ? clicked->Find_Field() : nullptr;
  if (!clicked || !session || !field) return kText_TableGone;
  const int t = field->Get_MatchType();
  // Entry 0 does not count as seated, so several tables may have an empty seat.
  auto seated = [&](int entry) { return entry != 0 && session->FindTable_byEntry(entry, t) != nullptr; };
  if (seated(a)) return kText_EntryHasTable;
  // One empty side is allowed: a = 0 with b = 5 passes if entry 5 has no table yet. With both at 0
  // the table is refused, whatever c and d hold.
  if (a == 0 && b == 0) return kText_EntriesAllZero;
  if (seated(b) || seated(c) || seated(d)) return kText_EntryHasTable;
  // The new table plays the same boards as the clicked one, or board 1 if that has none.
  std::string boards = clicked->Board_List();
  if (boards.empty()) boards = "1";
  // One above the highest number, so gaps are not filled: after tables 1, 2 and 5 comes 6.
  added = session->MaxTableNum() + 1;
  session->AddTable(lock, added, a, b, c, d, boards, t);
  return "";
}

// Returns what the handler returns: false for a refused id, a cancelled question or a command that
// only opens a view.
bool TableMenu_Run(int id, const TableMenu_State& state, FieldList_kk& match, int language,
                   const TableMenu_Hooks& hooks) {
  // Greyed entries cannot be chosen; the checks here keep a scripted choice just as safe.
  const PopupMenu_Model menu = TableMenu_Build(state, language);
  // The rows come from the state read when the menu opened; the handlers check for themselves
  // whether the table still exists.
  const PopupMenu_Row* row = menu.Find(id);
  if (!row || !row->enabled) return false;
  // Null for an id that has a row in the menu but no handler; the choice then does nothing.
  const TableCmd_Fn run = MenuCommand_Find(kTableCommands, id);
  return run != nullptr && run(TableCmd{id, state, match, language, hooks});
}
