/*
 * Joins the grid model to the page window: SetGridData fills the model and can show or print it,
 * and mouse events reach the model with the pointer position and scroll offset. The model works
 * with the screen size last given to it, so the layout and mouse handlers call SyncScreen before
 * using it.
 */
#include "ui_kit/bridge_wnd_grid.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "ui_kit/qt_canvas.h"

#include <map>

namespace {

// The two pictures, loaded once from the program's resources.
const QtCanvasPicture* GridPictureOf(int id) {
  // A failed load is stored as null too, so it is not tried again. Entries are never removed,
  // which keeps the returned pointers valid.
  static std::map<int, std::unique_ptr<QtCanvasPicture>> pictures;
  auto it = pictures.find(id);
  if (it == pictures.end()) {
    const char* path = id == GridPicture_Background ? ":/resources/grid_background_341.png"
                                                    : ":/resources/grid_closing_note_325.png";
    QImage image(path);
    std::unique_ptr<QtCanvasPicture> picture;
    if (!image.isNull()) picture = std::make_unique<QtCanvasPicture>(std::to_string(id), image);
    it = pictures.emplace(id, std::move(picture)).first;
  }
  return it->second.get();
}

}  // namespace

void BridgeWnd_Grid_base::SetGridData(const std::u16string& title, const Grid_RowInfo_kk& templ,
                                      const std::vector<Grid_RowInfo_kk>& rows, int mode,
                                      const std::string& subtitle) {
  SyncScreen();
  SetGridModel(title, templ, rows, subtitle);
  // Follows SetGridModel because the range comes from the new page count.
  UpdateScrollRange();
  update();
  if (mode == GridData_Show) {
    show();
  } else if (mode == GridData_PrintNow) {
    last_print_ = Print(1, PrintMode_Remembered);
  }
}

// A one-pixel picture whose painter measures texts in the fonts the pages are drawn in.
struct BridgeWnd_Grid_base::Measure {
  // Each member uses the one above it, and destruction runs in reverse, so the painter ends before
  // its image goes.
  QImage image{1, 1, QImage::Format_RGB888};
  QPainter painter{&image};
  QtCanvas canvas{painter};
};

Canvas* BridgeWnd_Grid_base::MeasureCanvas() {
  if (!measure_) measure_ = std::make_shared<Measure>();
  return &measure_->canvas;
}

void BridgeWnd_Grid_base::Relayout() {
  SyncScreen();
  RelayoutGrid();
}

const CanvasPicture* BridgeWnd_Grid_base::Picture(int id) {
  // GridPictureOf gives the closing note for any id but the background, so other ids are stopped
  // here.
  if (id != GridPicture_Background && id != GridPicture_ClosingNote) return nullptr;
  return GridPictureOf(id);
}

void BridgeWnd_Grid_base::mouseMoveEvent(QMouseEvent* event) {
  BridgeWnd_base::mouseMoveEvent(event);
  SyncScreen();
  const QPoint p = event->position().toPoint();
  if (MouseMove(p.x(), p.y(), Scroll().position)) update();
}

void BridgeWnd_Grid_base::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  SyncScreen();
  // The right button opens the window menu through the context-menu event of the base.
  if (event->button() == Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    LeftDown(p.x(), p.y(), Scroll().position);
  }
  event->accept();
}

void BridgeWnd_Grid_base::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  SyncScreen();
  const QPoint p = event->position().toPoint();
  LeftUp(p.x(), p.y(), Scroll().position);
  event->accept();
}
