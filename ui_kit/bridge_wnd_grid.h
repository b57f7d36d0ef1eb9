#pragma once
// The window of every table view: a grid model cut into A4 pages, painted, printed and
// clicked. Builders hand it the whole table at once with SetGridData. UI thread only.
#include <memory>

#include "ui_kit/a4_page_view.h"
#include "ui_kit/model/grid_view_model.h"
#include "ui_kit/qt_canvas.h"

class BridgeWnd_Grid_base : public WndA4pageView_kkbase, public GridView_kkmodel {
  Q_OBJECT

 public:
  // Replaces title, subtitle, template and rows and repaginates; mode GridData_Show shows
  // the window, GridData_PrintNow prints all pages at once (one copy, remembered printer).
  void SetGridData(const std::u16string& title, const Grid_RowInfo_kk& templ,
                   const std::vector<Grid_RowInfo_kk>& rows, int mode,
                   const std::string& subtitle);
  // The result of the last print started by SetGridData.
  PrintResult LastPrintResult() const { return last_print_; }

  void Relayout() override;
  int ViewWindowId() override { return WindowId(); }
  Prompt& ViewPrompt() override { return WindowPrompt(); }
  std::string ViewCaption() override { return OptionsCaption(); }
  const CanvasPicture* Picture(int id) override;
  Canvas* MeasureCanvas() override;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PrintResult last_print_ = Print_Done;
  struct Measure;
  std::shared_ptr<Measure> measure_;
};
