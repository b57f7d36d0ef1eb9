#pragma once
// The table model behind every table view: a template row whose cells define the columns
// (and which is drawn as the header), the data rows, and the cutting of a row into cell
// rectangles by the template's column weights. Plain value records: nothing derives from
// them, so their accessors are not virtual. Knows nothing of windows or pages.
#include <algorithm>
#include <string>
#include <vector>

#include "ui_kit/model/gdi_types.h"

// Colour kinds of a cell's texts; any other value is black.
enum CellColourKind : int {
  CellColour_Ink = 1,
  CellColour_FadedInk = 2,
  CellColour_Blue = 3,
  CellColour_RedAccent = 8,
  CellColour_BlueAccent = 9,
};

// Edges a cell draws: thin solid, dotted and thick solid, each left, top, right, bottom.
enum CellBorder : int {
  CellBorder_Left = 1,
  CellBorder_Top = 2,
  CellBorder_Right = 4,
  CellBorder_Bottom = 8,
  CellBorder_DottedLeft = 16,
  CellBorder_DottedTop = 32,
  CellBorder_DottedRight = 64,
  CellBorder_DottedBottom = 128,
  CellBorder_ThickLeft = 256,
  CellBorder_ThickTop = 512,
  CellBorder_ThickRight = 1024,
  CellBorder_ThickBottom = 2048,
  CellBorder_Default = CellBorder_Right | CellBorder_Bottom,
};

// Row tags: 0 ordinary (zebra-striped), 1 shaded like the header; other values unshaded.
enum RowTag : int { RowTag_Ordinary = 0, RowTag_Shaded = 1 };

class GridInfo_kk {
 public:
  class Info_OnClick {
   public:
    int Get_ID() const { return id_; }
    void Set_ID(int value) { id_ = value; }
    const std::string& Get_Text() const { return text_; }
    void Set_Text(std::string value) { text_ = std::move(value); }
    int Get_First() const { return first_; }
    void Set_First(int value) { first_ = value; }
    int Get_Second() const { return second_; }
    void Set_Second(int value) { second_ = value; }
    int Get_Third() const { return third_; }
    void Set_Third(int value) { third_ = value; }
    bool operator==(const Info_OnClick&) const = default;

   private:
    int id_ = 0;  // above 0: the cell is clickable
    std::string text_;
    int first_ = 0;
    int second_ = 0;
    int third_ = 0;
  };

  class Grid_CellInfo_kk {
   public:
    const std::string& Get_Text() const { return text_; }
    void Set_Text(std::string value) { text_ = std::move(value); }
    int Get_ColourKind() const { return colour_kind_; }
    void Set_ColourKind(int value) { colour_kind_ = value; }
    // A DrawText flag: DrawText_Left, DrawText_Center or DrawText_Right.
    int Get_Alignment() const { return alignment_; }
    void Set_Alignment(int value) { alignment_ = value; }
    const std::string& Get_SecondText() const { return second_text_; }
    void Set_SecondText(std::string value) { second_text_ = std::move(value); }
    // The second text is a note under a figure (a total's "scaled"): the figure keeps the size
    // of its column's figures and the upper part of the cell, the note the room left under it.
    bool Get_NoteUnder() const { return note_under_; }
    void Set_NoteUnder(bool value) { note_under_ = value; }
    const std::string& Get_CornerNote() const { return corner_note_; }
    void Set_CornerNote(std::string value) { corner_note_ = std::move(value); }
    // In the template row: the kind of texts the column holds. Columns of one kind (a versus
    // sheet's home and away) stand as wide and draw their texts at one size; none: the heading
    // names the kind.
    const std::string& Get_Kind() const { return kind_; }
    void Set_Kind(std::string value) { kind_ = std::move(value); }
    // Carried for the view's own use; never drawn.
    const std::string& Get_ExtraText() const { return extra_text_; }
    void Set_ExtraText(std::string value) { extra_text_ = std::move(value); }
    const std::string& Get_Label() const { return label_; }
    void Set_Label(std::string value) { label_ = std::move(value); }
    const std::string& Get_Badge() const { return badge_; }
    void Set_Badge(std::string value) { badge_ = std::move(value); }
    int Get_BorderFlags() const { return border_flags_; }
    void Set_BorderFlags(int value) { border_flags_ = value; }
    // The column's share of the table width; read from the template row only.
    float Get_WidthWeight() const { return width_weight_; }
    void Set_WidthWeight(float value) { width_weight_ = value; }
    // 0 or 1 one column; n > 1 this and n - 1 columns to the right; negative hidden.
    int Get_ColumnSpan() const { return column_span_; }
    void Set_ColumnSpan(int value) { column_span_ = value; }
    // 0 or 1 one row; n > 1 down over n rows in all; negative hidden.
    int Get_RowSpan() const { return row_span_; }
    void Set_RowSpan(int value) { row_span_ = value; }

    Info_OnClick& Click() { return click_; }
    const Info_OnClick& Click() const { return click_; }
    // 0.01 mm relative to the table area, set by Layout; all 0 for a hidden cell.
    const Gdi_Rect& Rect() const { return rect_; }
    void SetRect(const Gdi_Rect& rect) { rect_ = rect; }

    bool operator==(const Grid_CellInfo_kk&) const = default;

   private:
    std::string text_;
    int colour_kind_ = CellColour_Ink;
    int alignment_ = DrawText_Center;
    std::string second_text_;
    bool note_under_ = false;
    std::string corner_note_;
    std::string kind_;
    std::string extra_text_;
    std::string label_;
    std::string badge_;
    int border_flags_ = CellBorder_Default;
    float width_weight_ = 0;
    int column_span_ = 0;
    int row_span_ = 0;
    Info_OnClick click_;
    Gdi_Rect rect_;
  };

  class Grid_RowInfo_kk {
   public:
    int Get_Tag() const { return tag_; }
    void Set_Tag(int value) { tag_ = value; }
    int Get_Page() const { return page_; }
    void Set_Page(int value) { page_ = value; }
    int Get_Sequence() const { return sequence_; }
    void Set_Sequence(int value) { sequence_ = value; }
    // Line on its page, 0 the first.
    int Get_Line() const { return line_; }
    void Set_Line(int value) { line_ = value; }
    // The row's height in hundredths of the view's row height: 100, or more for a long name that
    // needs the room to be read (the view sets it as it lays its rows out, measured to what the
    // name's lines take, not rounded up to whole rows).
    int Get_Height() const { return height_; }
    void Set_Height(int hundredths) { height_ = std::max(hundredths, 100); }

    const Gdi_Rect& Rect() const { return rect_; }
    void SetRect(const Gdi_Rect& rect) { rect_ = rect; }
    std::vector<Grid_CellInfo_kk>& Cells() { return cells_; }
    const std::vector<Grid_CellInfo_kk>& Cells() const { return cells_; }

    bool operator==(const Grid_RowInfo_kk&) const = default;

   private:
    int tag_ = RowTag_Ordinary;
    int page_ = 1;
    int sequence_ = 1;
    int line_ = 1;
    int height_ = 100;
    Gdi_Rect rect_;
    std::vector<Grid_CellInfo_kk> cells_;
  };

  struct RowSpanInfo {
    int largest = 1;          // at least 1
    bool has_hidden = false;  // a cell covered from a row above
  };

  Grid_RowInfo_kk& TemplateRow() { return template_row_; }
  const Grid_RowInfo_kk& TemplateRow() const { return template_row_; }
  std::vector<Grid_RowInfo_kk>& Rows() { return rows_; }
  const std::vector<Grid_RowInfo_kk>& Rows() const { return rows_; }

  // A cell with the text and weight, every other field at its default.
  static Grid_CellInfo_kk Grid_CellInfo_kk_byText(const std::string& text, float width_weight);
  static void AddCell(Grid_RowInfo_kk& row, const Grid_CellInfo_kk& cell);
  // A copy of the cell at the index; a default cell past the end.
  static Grid_CellInfo_kk CellAt(const Grid_RowInfo_kk& row, int index);
  // Page, sequence and line to 0, no cells; the tag stays.
  static void Reset(Grid_RowInfo_kk& row);
  // Sets the row's rectangle and cuts it into its cells' rectangles by the template's
  // weights. A zero weight total counts every column alike; spans past the last template
  // column are cut at it.
  static void Layout(Grid_RowInfo_kk& row, const Gdi_Rect& rect, const Grid_RowInfo_kk& templ);
  static RowSpanInfo MaxRowSpan(const Grid_RowInfo_kk& row);
  static bool HasRowSpan(const std::vector<Grid_RowInfo_kk>& rows);
  // "ID_onClick=" and the ID in decimal.
  static std::string ClickText(const Info_OnClick& click);
  // Frees every row and the template row's cells.
  void Clear();

 private:
  Grid_RowInfo_kk template_row_;
  std::vector<Grid_RowInfo_kk> rows_;
};
