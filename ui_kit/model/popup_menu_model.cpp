#include "ui_kit/model/popup_menu_model.h"

void PopupMenu_Model::AddItem(int id, std::string label, bool enabled, bool checked) {
  rows_.push_back(PopupMenu_Row{id, std::move(label), enabled, checked, false});
}

void PopupMenu_Model::AddSeparator() {
  PopupMenu_Row row;
  row.separator = true;
  rows_.push_back(row);
}

const PopupMenu_Row* PopupMenu_Model::Find(int id) const {
  for (const PopupMenu_Row& row : rows_) {
    if (!row.separator && row.id == id) return &row;
  }
  return nullptr;
}
