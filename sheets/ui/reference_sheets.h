#pragma once
// The IMP table, the VP table and the movement sheet as windows: each builds its rows with
// the Qt-free builders, keeps the copies and shows them.
#include <string>

#include "sheets/ui/sheet_window.h"

class WndGrid_WBF_IMP_Sheet : public Interface_BridgeWnd_Grid_base {
  Q_OBJECT
 public:
  WndGrid_WBF_IMP_Sheet();
  // Builds the IMP table in the current language and shows it.
  void Fill();
};

class WndGrid_WBF_VP_Sheet : public Interface_BridgeWnd_Grid_base {
  Q_OBJECT
 public:
  WndGrid_WBF_VP_Sheet();
  // Builds the VP table for the number of boards and shows it.
  void Fill(int boards);
  int FittedRowHeight() override;
  // The calculator (2002) and 1 to 20 boards (2007..2026).
  void ExtendGridMenu(PopupMenu_Model* menu, int id) override;
};

class WndGrid_MovementSheet : public Interface_BridgeWnd_Grid_base {
  Q_OBJECT
 public:
  WndGrid_MovementSheet();
  // The section menu passes the field-section title, the field's match type, the section's
  // movement and board-groups texts and its first table number.
  void Fill(const std::string& title, int match_type, const std::string& movement_text,
            const std::string& board_groups, int first_table);
  int FittedRowHeight() override;

  virtual std::string Get_SheetMovementText() const { return movement_text_; }
  virtual void Set_SheetMovementText(const std::string& text) { movement_text_ = text; }
  virtual std::string Get_BoardGroupsText() const { return board_groups_; }
  virtual void Set_BoardGroupsText(const std::string& text) { board_groups_ = text; }

 private:
  std::string movement_text_;
  std::string board_groups_;
};
