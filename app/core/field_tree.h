#pragma once
// The field tree of the main match window without its widget: sizes from the screen height,
// the layout of the current field's sections, sessions and table cells, the hit test, the
// click's table information and the painting onto a canvas. The caller holds the match mutex
// for every function that takes the match. The layout keeps pointers into the match: it is
// built, used and dropped under one hold of the mutex, so no node can vanish under it.
#include <array>
#include <string>
#include <vector>

#include "model/round_number.h"
#include "model/unsaved_result.h"
#include "ui_kit/model/gdi_types.h"

class Canvas;
class FieldList_kk;
class FieldOne_kk;
class GroupOne_kk;
class Log_TD_list;
class SessionOne_kk;
class TableOne_kk;

// The strip's line on the chosen table; %1 the table, %2 its boards, %3 who plays whom.
inline constexpr const char* kText_FieldTree_TableInfo = "%1桌, 牌号 %2, 对阵 %3||Table %1, boards %2, match %3||<其它>";
inline constexpr const char* kText_FieldTree_TableNumber = "%1桌||Tbl %1||<其它>";

// Every size of the tree, from the screen height in pixels, integer maths in this order.
struct FieldTree_Units {
  int U = 0, V = 0, margin = 0, pad = 0, header = 0, section_gap = 0, row_gap = 0;
  int number_column = 0, board_unit = 0, round_box = 0, name_button = 0;
  int title_band = 0, field_band = 0;
  static FieldTree_Units FromScreen(int screen_height);
};

// The node under the mouse: a section header (hit -1), a round header (hit -3), a table
// (table number, hit 0) or nothing (empty name).
class FieldTree_Cursor {
 public:
  enum { Hit_None = 0, Hit_SectionHeader = -1, Hit_RoundHeader = -3 };
  FieldTree_Cursor() = default;
  FieldTree_Cursor(std::string name, int table, RSnum_kk rs, int hit)
      : name_(std::move(name)), table_(table), rs_(rs), hit_(hit) {}
  virtual ~FieldTree_Cursor() = default;
  FieldTree_Cursor(const FieldTree_Cursor&) = default;
  FieldTree_Cursor& operator=(const FieldTree_Cursor&) = default;
  FieldTree_Cursor(FieldTree_Cursor&& other) noexcept { *this = std::move(other); }
  FieldTree_Cursor& operator=(FieldTree_Cursor&& other) noexcept;

  const std::string& Name() const { return name_; }
  int Table() const { return table_; }
  const RSnum_kk& RS() const { return rs_; }
  int Hit() const { return hit_; }
  bool Empty() const { return name_.empty(); }

  friend bool operator==(const FieldTree_Cursor& a, const FieldTree_Cursor& b) {
    return a.name_ == b.name_ && a.table_ == b.table_ && a.rs_.Get_Round() == b.rs_.Get_Round() &&
           a.rs_.Get_Session() == b.rs_.Get_Session() && a.hit_ == b.hit_;
  }
  bool IsSectionHeader(const std::string& section) const;
  bool IsRoundHeader(const std::string& section, const RSnum_kk& rs) const;
  bool IsTable(const std::string& section, const RSnum_kk& rs, int table) const;

 private:
  std::string name_;
  int table_ = 0;
  RSnum_kk rs_;
  int hit_ = Hit_None;
};

struct FieldTree_Layout {
  struct Cell {
    TableOne_kk* table = nullptr;
    Gdi_Rect rect;
  };
  struct Session {
    SessionOne_kk* session = nullptr;
    Gdi_Rect rect;
    Gdi_Rect round_box;
    std::vector<Cell> cells;
  };
  struct Section {
    GroupOne_kk* group = nullptr;
    Gdi_Rect block, title, name_button;
    int columns = 0;
    int cell_width = 0;
    std::vector<Session> sessions;
  };
  FieldTree_Units units;
  Gdi_Rect client;
  const FieldOne_kk* field = nullptr;  // null: no current field, an empty tree
  std::vector<Section> sections;
};

// The layout in content coordinates (y from the top of the scrolled content).
FieldTree_Layout FieldTree_Build(FieldList_kk& match, int screen_height, const Gdi_Rect& client);
// Content height: last block bottom + 2 pad + U; 0 without sections.
int FieldTree_Height(const FieldTree_Layout& layout);
// Point in content coordinates.
FieldTree_Cursor FieldTree_HitTest(const FieldTree_Layout& layout, int x, int y);

// The nine texts a table click sends to the thumbnail strip: the information line, then
// room 0 North, South, East, West, then room 1's (team types 51, 53, 55 only).
using FieldTree_TableTexts = std::array<std::string, 9>;
// False when the cursor's section, session or table no longer exists.
bool FieldTree_TableInfo(FieldList_kk& match, const FieldTree_Cursor& cursor, int language,
                         FieldTree_TableTexts& texts);

// What the painting reads besides the match.
struct FieldTree_PaintState {
  std::string display_name;
  bool device_server = false;  // the title turns yellow while the server exists
  // The status line as one line: its text, how many characters after it were dropped, and
  // the version text that ends it.
  std::string status_text;
  std::size_t status_left_out = 0;
  std::string status_suffix;
  int language = 0;
  int scroll_y = 0;
  const Log_TD_list* td_log = nullptr;
  // Results the match file does not hold yet: shown as not entered.
  std::vector<UnsavedResult> unsaved;
  FieldTree_Cursor hover, pressed, selected;
};
// Draws the whole client area (the layout's client) onto the canvas.
void FieldTree_Paint(Canvas& dc, const FieldTree_Layout& layout, const FieldTree_PaintState& state);
