/*
 * Collects menu rows in order and keeps each submenu's rows in a map keyed by the index of the row
 * that opens it.
 */
#include "ui_kit/model/popup_menu_model.h"

void PopupMenu_Model::AddItem(int id, std::string label, bool enabled, bool checked) {
  rows_.push_back(PopupMenu_Row{id, std::move(label), enabled, checked, false});
}

void PopupMenu_Model::AddSeparator() {
  PopupMenu_Row row;
  row.separator = true;
  rows_.push_back(row);
}

void PopupMenu_Model::AddSubmenu(std::string label, const PopupMenu_Model& items) {
  // Must run before the push: with 3 rows present, key 3 is the index the new row gets. Only the
  // item rows are copied, so submenus within them are not carried over.
  submenus_[rows_.size()] = items.Rows();
  rows_.push_back(PopupMenu_Row{0, std::move(label), true, false, false});
}

const std::vector<PopupMenu_Row>* PopupMenu_Model::Submenu(size_t index) const {
  const auto found = submenus_.find(index);
  return found == submenus_.end() ? nullptr : &found->second;
}

// Submenu items win over top-level ones with the same id, and rows that open a submenu are never
// returned.
const PopupMenu_Row* PopupMenu_Model::Find(int id) const {
  for (const auto& [index, rows] : submenus_) {
    for (const PopupMenu_Row& row : rows)
      if (!row.separator && row.id == id) return &row;
  }
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i].separator && rows_[i].id == id && Submenu(i) == nullptr) return &rows_[i];
  }
  return nullptr;
}
