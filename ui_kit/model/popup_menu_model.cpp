#include "ui_kit/model/popup_menu_model.h"

void PopupMenu_Model::AddItem(int id, std::string label, bool enabled, bool checked) {
  rows_.push_back(PopupMenu_Row{id, std::move(label), enabled, checked, false, level_, false});
}

void PopupMenu_Model::BeginSubmenu(std::string title) {
  PopupMenu_Row row;
  row.label = std::move(title);
  row.level = level_;
  row.submenu = true;
  rows_.push_back(row);
  ++level_;
}

void PopupMenu_Model::EndSubmenu() {
  if (level_ > 0) --level_;
}

void PopupMenu_Model::AddSeparator() {
  PopupMenu_Row row;
  row.separator = true;
  row.level = level_;
  rows_.push_back(row);
}

const PopupMenu_Row* PopupMenu_Model::Find(int id) const {
  for (const PopupMenu_Row& row : rows_) {
    if (!row.separator && !row.submenu && row.id == id) return &row;
  }
  return nullptr;
}
