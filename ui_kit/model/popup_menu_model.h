#pragma once
// A popup menu as plain rows, built by Qt-free code (ids, labels, greying, checks) and shown
// by one runner; tests assert on the rows.
#include <string>
#include <vector>

struct PopupMenu_Row {
  int id = 0;
  std::string label;  // UTF-8, already in the window's language
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  // Rows inside a submenu, one level per submenu; a row with `submenu` set opens one and
  // holds its title, the rows after it one level deeper belong to it.
  int level = 0;
  bool submenu = false;
  bool operator==(const PopupMenu_Row&) const = default;
};

class PopupMenu_Model {
 public:
  void AddItem(int id, std::string label, bool enabled = true, bool checked = false);
  void AddSeparator();
  // Items added until EndSubmenu go into a submenu of this title.
  void BeginSubmenu(std::string title);
  void EndSubmenu();
  const std::vector<PopupMenu_Row>& Rows() const { return rows_; }
  // The item of the id (separators have none), or nullptr.
  const PopupMenu_Row* Find(int id) const;
  bool IsEmpty() const { return rows_.empty(); }

 private:
  std::vector<PopupMenu_Row> rows_;
  int level_ = 0;
};
