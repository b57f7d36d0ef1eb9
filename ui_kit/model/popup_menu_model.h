#pragma once
// A popup menu as plain rows, built by Qt-free code (ids, labels, greying, checks) and shown
// by one runner; tests assert on the rows.
#include <map>
#include <string>
#include <vector>

struct PopupMenu_Row {
  int id = 0;
  std::string label;  // UTF-8, already in the window's language
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  bool operator==(const PopupMenu_Row&) const = default;
};

class PopupMenu_Model {
 public:
  void AddItem(int id, std::string label, bool enabled = true, bool checked = false);
  void AddSeparator();
  // A row (id 0) that opens a submenu of the items' rows.
  void AddSubmenu(std::string label, const PopupMenu_Model& items);
  // The submenu rows of row `index`, or nullptr for a plain row.
  const std::vector<PopupMenu_Row>* Submenu(size_t index) const;
  const std::vector<PopupMenu_Row>& Rows() const { return rows_; }
  // The item of the id (separators have none; submenus are searched too), or nullptr.
  const PopupMenu_Row* Find(int id) const;
  bool IsEmpty() const { return rows_.empty(); }

 private:
  std::vector<PopupMenu_Row> rows_;
  std::map<size_t, std::vector<PopupMenu_Row>> submenus_;
};
