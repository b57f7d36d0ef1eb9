#pragma once
// The printed cards set up on the tables: a table-number card per table (and per room for
// team events) and a line-up card per table and room. Geometry, drawing and the windows' own
// menu rows without a window; the cards read only their own copies, never the match.
#include <string>
#include <vector>

#include "ui_kit/model/canvas.h"
#include "ui_kit/model/popup_menu_model.h"

inline constexpr const char* A4Card_DefaultFace = "黑体";
inline constexpr ColorRef A4Card_GreyFrame = 0x808080;
inline constexpr ColorRef A4Card_LightFrame = 0xC0C0C0;
inline constexpr ColorRef LineUpCard_Red = 0x140CA0;
inline constexpr ColorRef LineUpCard_Green = 0x306C14;

// The text in the rectangle in the selected font, or in the same face and weight made smaller
// (to at most 95 % of the width ratio) when it is too wide.
void A4Card_DrawFitted(Canvas& dc, const std::string& text, const Gdi_Rect& rect, int flags);

// ---------------------------------------------------------------- table-number cards

enum TableNumCardMenu : int {
  TableNumCardMenu_Frame = 2002,
  TableNumCardMenu_Title = 2006,
  TableNumCardMenu_Subtitle = 2007,
  TableNumCardMenu_Font = 2009,
};

struct TableNumCard_Layout {
  Gdi_Rect frame;
  Gdi_Rect title;     // title band, font title_font
  Gdi_Rect subtitle;  // subtitle band, font subtitle_font
  Gdi_Rect room;      // room band, font its height
  Gdi_Rect number;    // number rectangle, font its height
  int title_font = 0;
  int subtitle_font = 0;
};

// From the body rectangle of the page (without the wide right reserve).
TableNumCard_Layout TableNumCard_Compute(const Gdi_Rect& body);

// One page per entry: the numbers of the range text in text order, repeats kept, closed rooms
// negative. A text that would expand beyond the number-list bound gives no tables.
std::vector<int> TableNumCard_Tables(const std::string& range_text);

struct TableNumCard_Look {
  std::string face = A4Card_DefaultFace;  // UTF-8
  bool bold = true;
  bool frame = true;
  ColorRef text_colour = 0;
};

// Draws the card of table `table` (negative: closed room) in the body rectangle; the room
// label only for team matches. Font and text colour are restored.
void TableNumCard_Draw(Canvas& dc, const Gdi_Rect& body, const TableNumCard_Look& look, const std::string& title,
                       const std::string& subtitle, int match_type, int table, int language);

void TableNumCard_AppendMenu(PopupMenu_Model& menu, int language, bool frame_on);

// ---------------------------------------------------------------- line-up cards

enum LineUpCardMenu : int {
  LineUpCardMenu_Colour = 2002,
  LineUpCardMenu_Font = 2004,
};

// One line-up card: a table and room with the two teams and the four players seated there.
class PageOne_TableLineUo {
 public:
  virtual ~PageOne_TableLineUo() = default;
  PageOne_TableLineUo() = default;
  PageOne_TableLineUo(const PageOne_TableLineUo&) = default;
  PageOne_TableLineUo& operator=(const PageOne_TableLineUo&) = default;

  // Positive for the open room, the negated number for the closed room.
  virtual int Get_Table() const { return table_; }
  virtual void Set_Table(int table) { table_ = table; }
  // Entry numbers; 0 for none.
  virtual int Get_HomeNumber() const { return home_number_; }
  virtual void Set_HomeNumber(int number) { home_number_ = number; }
  virtual int Get_AwayNumber() const { return away_number_; }
  virtual void Set_AwayNumber(int number) { away_number_ = number; }
  virtual std::string Get_HomeName() const { return home_name_; }
  virtual void Set_HomeName(const std::string& name) { home_name_ = name; }
  virtual std::string Get_AwayName() const { return away_name_; }
  virtual void Set_AwayName(const std::string& name) { away_name_ = name; }
  virtual std::string Get_South() const { return south_; }
  virtual void Set_South(const std::string& name) { south_ = name; }
  virtual std::string Get_North() const { return north_; }
  virtual void Set_North(const std::string& name) { north_ = name; }
  virtual std::string Get_East() const { return east_; }
  virtual void Set_East(const std::string& name) { east_ = name; }
  virtual std::string Get_West() const { return west_; }
  virtual void Set_West(const std::string& name) { west_ = name; }

 private:
  int table_ = 0;
  int home_number_ = 0;
  int away_number_ = 0;
  std::string home_name_;
  std::string away_name_;
  std::string south_;
  std::string north_;
  std::string east_;
  std::string west_;
};

// One side box of a line-up card: its frame, the inner rows and the player places.
struct LineUpCard_Box {
  Gdi_Rect frame;
  Gdi_Rect inner;
  Gdi_Rect heading;  // first row
  Gdi_Rect middle;   // team name row
  Gdi_Rect players;  // last row
  Gdi_Rect seat1;
  Gdi_Rect seat2;
  Gdi_Rect player1;  // right-aligned, left of seat1 with a gap
  Gdi_Rect player2;  // left-aligned, right of seat2 with a gap
  int heading_font = 0;
  int middle_font = 0;
  int players_font = 0;
};

struct LineUpCard_Layout {
  Gdi_Rect frame;
  Gdi_Rect upper;      // the upper box's full width; the room box is (upper.left .. split)
  int split = 0;
  Gdi_Rect number;     // table number, font number_font
  Gdi_Rect room;       // room letter, font room_font
  Gdi_Rect title1;
  Gdi_Rect title2;
  int number_font = 0;
  int room_font = 0;
  int title_font = 0;
  LineUpCard_Box left;
  LineUpCard_Box right;
};

LineUpCard_Layout LineUpCard_Compute(const Gdi_Rect& body);

// What one side box shows.
struct LineUpCard_Side {
  std::string heading;  // with " <number>." when the team has one
  std::string team;
  std::string first_player;
  std::string second_player;
  std::string seat1;
  std::string seat2;
  ColorRef colour = 0;
};

// The left and right boxes of a record, in the language and colours given.
LineUpCard_Side LineUpCard_SideOf(const PageOne_TableLineUo& page, bool left, int language, bool colour_print);

struct LineUpCard_Look {
  std::string face = A4Card_DefaultFace;  // UTF-8
  bool bold = true;
  bool colour_print = false;
};

// Draws one record's card in the body rectangle. Font and text colour are restored.
void LineUpCard_Draw(Canvas& dc, const Gdi_Rect& body, const LineUpCard_Look& look, const std::string& title1,
                     const std::string& title2, const PageOne_TableLineUo& page, int language);

void LineUpCard_AppendMenu(PopupMenu_Model& menu, int language, bool colour_on);
