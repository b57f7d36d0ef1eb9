#pragma once
// A table view without a window, for the page, pagination, click and painting tests.
#include <string>
#include <vector>

#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "ui_kit/model/canvas_recording.h"
#include "ui_kit/model/grid_view_model.h"

// A recording canvas that counts the texts it is asked to measure.
class CountingCanvas : public RecordingCanvas {
 public:
  long measured = 0;
  Gdi_Size TextExtent(const std::string& text) override {
    ++measured;
    return RecordingCanvas::TextExtent(text);
  }
};

class TestGridView : public GridView_kkmodel {
 public:
  DesktopServices_Double services;
  int window_id = 15700;
  bool landscape = true;
  bool repeat_header = true;
  struct Click {
    int row, column, id;
  };
  std::vector<Click> clicks;
  const CanvasPicture* background = nullptr;
  const CanvasPicture* note = nullptr;

  bool IsLandscape() override { return landscape; }
  bool RepeatHeader() override { return repeat_header; }
  Wnd_Desktop_base_kk* PageServices() override { return &services; }
  int ViewWindowId() override { return window_id; }
  Prompt& ViewPrompt() override { return Prompt_Current(); }  // the test's script
  std::string ViewCaption() override { return "-操作-"; }
  const CanvasPicture* Picture(int id) override {
    return id == GridPicture_Background ? background : id == GridPicture_ClosingNote ? note : nullptr;
  }
  void OnCellClick(int row, int column, const Info_OnClick& click) override {
    clicks.push_back({row, column, click.Get_ID()});
  }
};

// A template of `columns` equal columns and `count` rows of texts "r<i>c<j>".
inline GridInfo_kk::Grid_RowInfo_kk Grid_TestTemplate(int columns) {
  GridInfo_kk::Grid_RowInfo_kk row;
  for (int c = 0; c < columns; ++c) {
    GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText("H" + std::to_string(c), 1));
  }
  return row;
}

inline std::vector<GridInfo_kk::Grid_RowInfo_kk> Grid_TestRows(int count, int columns) {
  std::vector<GridInfo_kk::Grid_RowInfo_kk> rows(count);
  for (int r = 0; r < count; ++r) {
    for (int c = 0; c < columns; ++c) {
      GridInfo_kk::AddCell(rows[r], GridInfo_kk::Grid_CellInfo_kk_byText(
                                        "r" + std::to_string(r) + "c" + std::to_string(c), 1));
    }
  }
  return rows;
}
