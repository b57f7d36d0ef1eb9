#pragma once
// Who sits where at one table: the open room, and the closed room for the team types. The
// dialog only edits its own copy of the eight names; the opener stores them after OK.
#include <mutex>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "dialogs/model/dialog_model.h"
#include "dialogs/model/section_wizard.h"
#include "platform/prompt.h"
#include "movements/round/table_dialog_steps.h"

class FieldList_kk;

class CDlgFill_Line_Up_byRoundSession : public DialogModel {
 public:
  enum {
    kIdNorth = 1050, kIdSouth = 1048, kIdWest = 1052, kIdEast = 1051,
    kIdNorthClosed = 1053, kIdSouthClosed = 1049, kIdWestClosed = 1054, kIdEastClosed = 1055,
    kIdLabelNorth = 1026, kIdLabelSouth = 1027, kIdLabelWest = 1028, kIdLabelEast = 1029,
    kIdLabelClosed = 1030,
    kIdCorner = -1,     // empty cells above the seat labels and the open-room boxes
    kIdOpenHead = -2,
  };
  CDlgFill_Line_Up_byRoundSession();

  virtual std::string Get_Heading() const { return heading_; }
  virtual void Set_Heading(const std::string& text) { heading_ = text; }
  virtual int Get_MatchType() const { return match_type_; }
  virtual void Set_MatchType(int match_type) { match_type_ = match_type; }
  virtual std::string Get_TableTitle() const { return table_title_; }
  virtual void Set_TableTitle(const std::string& text) { table_title_ = text; }
  // Seat names by index: North, East, South, West of the open room, then of the closed room.
  virtual std::string Get_SeatName(int index) const;
  virtual void Set_SeatName(int index, const std::string& name);

  // Home: open North/South and closed East/West; away: the other four. "3.Ann" items.
  std::vector<std::string> home_list;
  std::vector<std::string> away_list;

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

  // The box of a seat index.
  static int SeatBox(int index);

 private:
  std::string heading_;
  int match_type_ = 0;
  std::string table_title_;
  std::string names_[8];
};

// The table menu's "填写出场表": reads the table and its entries under the mutex (a missing
// entry is refused with a message and no dialog), runs the dialog with the mutex free and
// writes the eight names back under the mutex after OK. True when they were written. The
// refusal is shown in the menu's prompt.
bool TableMenu_FillLineUp(FieldList_kk& match, const TableDialog_Key& key, int language,
                          const DialogRunner<CDlgFill_Line_Up_byRoundSession>& run, const Prompt_Hooks& prompt);
