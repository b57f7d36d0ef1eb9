/*
 * Lets the user pick the players for the seats of one table and writes the choice back to the
 * match. TableMenu_FillLineUp drives it: it reads the inputs, loads the dialog through its setters
 * and name lists, runs it and applies the names. Inside the dialog, OnInit preselects the boxes
 * from names_, OnCommand completes pairs, and OnOk checks the selection and stores it in names_
 * for the caller. The setters must run before OnInit, which derives caption, lists and visibility
 * from their values.
 */
#include "movements/ui/model/lineup_dialog.h"

#include "core/text_util.h"
#include "dialogs/model/dialog_controls.h"
#include "model/match_texts.h"
#include "movements/table_dialog_rules.h"
#include "platform/prompt.h"
#include "core/owner_mutex.h"

namespace {

// Seat boxes by name index (open North, East, South, West, then the closed room).
constexpr int kSeatBoxes[8] = {
    CDlgFill_Line_Up_byRoundSession::kIdNorth,       CDlgFill_Line_Up_byRoundSession::kIdEast,
    CDlgFill_Line_Up_byRoundSession::kIdSouth,       CDlgFill_Line_Up_byRoundSession::kIdWest,
    CDlgFill_Line_Up_byRoundSession::kIdNorthClosed, CDlgFill_Line_Up_byRoundSession::kIdEastClosed,
    CDlgFill_Line_Up_byRoundSession::kIdSouthClosed, CDlgFill_Line_Up_byRoundSession::kIdWestClosed,
};

// Open North/South and, with the sides changed over, closed East/West are the home seats.
bool IsHomeSeat(int index) { return index == 0 || index == 2 || index == 5 || index == 7; }

}  // namespace

CDlgFill_Line_Up_byRoundSession::CDlgFill_Line_Up_byRoundSession() {
  Declare(kIdCorner, ControlKind::Label);
  Declare(kIdOpenHead, ControlKind::Label);
  Declare(kIdLabelClosed, ControlKind::Label);
  for (int label : {kIdLabelNorth, kIdLabelSouth, kIdLabelWest, kIdLabelEast}) Declare(label, ControlKind::Label);
  for (int box : kSeatBoxes) {
    Declare(box, ControlKind::Combo);
    Control(box).min_width = 200;
  }
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

// An index outside 0..7 gives 0 in place of a control id.
int CDlgFill_Line_Up_byRoundSession::SeatBox(int index) { return index >= 0 && index < 8 ? kSeatBoxes[index] : 0; }

std::string CDlgFill_Line_Up_byRoundSession::Get_SeatName(int index) const {
  return index >= 0 && index < 8 ? names_[index] : std::string();
}

// An index outside 0..7 is ignored; Get_SeatName answers one with an empty string.
void CDlgFill_Line_Up_byRoundSession::Set_SeatName(int index, const std::string& name) {
  if (index >= 0 && index < 8) names_[index] = name;
}

void CDlgFill_Line_Up_byRoundSession::OnInit() {
  caption_ = " " + heading_ + " (" + table_title_ + ")";
  SetText(kIdLabelNorth, kText_SeatNameNorth);
  SetText(kIdLabelSouth, kText_SeatNameSouth);
  SetText(kIdLabelEast, kText_SeatNameEast);
  SetText(kIdLabelWest, kText_SeatNameWest);
  SetText(kIdLabelClosed, "闭室||Closed room||<其它>");
  // The open room's column is named too: a column without a heading read as a stray one.
  SetText(kIdOpenHead, "开室||Open room||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  const bool closed = LineUp_HasClosedRoom(match_type_);
  // Without the closed room its heading row goes, blanks included.
  for (int id : {kIdLabelClosed, kIdCorner, kIdOpenHead}) Control(id).visible = closed;
  for (int i = 0; i < 8; ++i) {
    ComboModel& combo = Control(kSeatBoxes[i]).combo;
    // Cleared before filling, so that running OnInit again does not add the names twice.
    combo.Clear();
    const bool shown = i < 4 || closed;
    Control(kSeatBoxes[i]).visible = shown;
    // A hidden box stays empty, which is why OnOk does not read it.
    if (!shown) continue;
    // Indices 0, 2, 5 and 7 draw on home_list, the other four on away_list.
    for (const std::string& name : IsHomeSeat(i) ? home_list : away_list) {
      // The selected < 0 test below keeps the first match when several names differ only in letter
      // case.
      const int at = combo.Add(name, 0);
      // A name stored in another letter case is still the player's.
      if (combo.selected < 0 && Text_EqualsNoCase(name, names_[i])) combo.selected = at;
    }
  }
}

// Filling works one way, from North to South and from West to East in the open room. A change in
// South, East or a closed-room box alters no other box.
void CDlgFill_Line_Up_byRoundSession::OnCommand(int id) {
  if (!LineUp_FillsPartner(match_type_)) return;
  if (id == kIdNorth)
    ComboBox_SelectText(Control(kIdSouth).combo,
                        NameList_Partner(home_list, ComboBox_SelectedText(Control(kIdNorth).combo)));
  else if (id == kIdWest)
    ComboBox_SelectText(Control(kIdEast).combo,
                        NameList_Partner(away_list, ComboBox_SelectedText(Control(kIdWest).combo)));
}

OkAnswer CDlgFill_Line_Up_byRoundSession::OnOk() {
  std::string names[8];
  // Without a closed room, seats 4 to 7 take their stored names, so the hidden boxes cannot blank
  // them.
  const bool closed = LineUp_HasClosedRoom(match_type_);
  for (int i = 0; i < 8; ++i)
    names[i] = i < 4 || closed ? ComboBox_SelectedText(Control(kSeatBoxes[i]).combo) : names_[i];
  const LineUp_Fault fault = LineUp_CheckNames(names, language_);
  // The check runs on the local array and returns before names_ is written, so a refused line-up
  // leaves the stored names as they were.
  if (!fault.Empty()) {
    return StayOpen(kSeatBoxes[fault.seat_index], fault.message);
  }
  for (int i = 0; i < 8; ++i) names_[i] = names[i];
  return 0;
}

// Returns false if the line-up cannot be read or the dialog run reports false, in both cases
// before LineUp_Apply is reached; otherwise the result of LineUp_Apply is passed on.
bool TableMenu_FillLineUp(FieldList_kk& match, const TableDialog_Key& key, int language,
                          const DialogRunner<CDlgFill_Line_Up_byRoundSession>& run, const Prompt_Hooks& prompt) {
  LineUpDialog_Inputs inputs;
  const std::string refusal = LineUp_Read(match, key, language, inputs);
  if (!refusal.empty()) {
    prompt.ShowMessage(refusal);
    return false;
  }
  CDlgFill_Line_Up_byRoundSession dialog;
  dialog.Set_Language(language);
  dialog.Set_Heading(inputs.heading);
  dialog.Set_MatchType(inputs.match_type);
  dialog.Set_TableTitle(inputs.table_title);
  for (int i = 0; i < 8; ++i) dialog.Set_SeatName(i, inputs.names[i]);
  dialog.home_list = inputs.home_list;
  dialog.away_list = inputs.away_list;
  if (!OwnerMutex_RunDialog(run, dialog)) return false;
  std::string names[8];
  for (int i = 0; i < 8; ++i) names[i] = dialog.Get_SeatName(i);
  return LineUp_Apply(match, key, names);
}
