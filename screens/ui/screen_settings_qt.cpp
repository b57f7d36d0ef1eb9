/*
 * Builds and runs the windows for managing screens, adding or changing one screen and setting up
 * the countdown, and turns image files into packed 24-bit pictures. Each window stands on
 * ThinDialog: the presenter holds the values, and PullFromWidgets and PushToWidgets carry them
 * between it and the controls. The strip's settings menu hands the chosen id and its services to
 * ScreenSettings_Command, and the services defined here open these windows or reach the strip's
 * pool. The connection test does its work on a second thread and posts its result back.
 */
#include "screens/ui/screen_settings_qt.h"

#include <QCursor>
#include <QHeaderView>
#include <QBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "screens/ui/screen_dialogs_qt.h"
#include "screens/ui/thumbnail_strip_wnd.h"
#include "ui_kit/popup_menu_runner.h"

namespace {

const std::vector<std::vector<int>> kAddModifyRows{
    {CDlgScreen_AddModify::kIdIpLabel, CDlgScreen_AddModify::kIdIp},
    {CDlgScreen_AddModify::kIdDescriptionLabel, CDlgScreen_AddModify::kIdDescription},
    {CDlgScreen_AddModify::kIdSizeLabel, CDlgScreen_AddModify::kIdWidth, CDlgScreen_AddModify::kIdTimesLabel,
     CDlgScreen_AddModify::kIdHeight, CDlgScreen_AddModify::kIdPixelsLabel}};

using M = CDlgScreen_manage;
const std::vector<std::vector<int>> kManageRows{
    {M::kIdList}, {M::kIdAdd, M::kIdDelete, M::kIdModify}, {M::kIdDown, M::kIdUp, M::kIdTest}, {M::kIdResult}};

using C = CDlgScreen_CountDown;
// Used twice: the base constructor receives these rows, then LayOutInLines arranges the same rows
// again. A row with a single id fills the whole line, and a label that leads a longer row gets the
// shared label width.
const std::vector<std::vector<int>> kCountDownRows{
    {C::kIdTitleLabel, C::kIdTitle},
    {C::kIdStartLabel, C::kIdStartHour, C::kIdStartColon, C::kIdStartMinute},
    {C::kIdEndLabel, C::kIdEndHour, C::kIdEndColon, C::kIdEndMinute},
    {C::kIdLine1},
    {C::kIdRoundLabel, C::kIdRound},
    {C::kIdBoardLabel, C::kIdBoards, C::kIdShowAtTop},
    {C::kIdLine2},
    {C::kIdPlaceLabel, C::kIdXLabel, C::kIdX, C::kIdXPercent, C::kIdYLabel, C::kIdY, C::kIdYPercent, C::kIdHeightLabel,
     C::kIdHeight, C::kIdHeightPercent},
    {C::kIdTitleColour, C::kIdCountdownColour, C::kIdOvertimeColour, C::kIdSmallBackground},
    {C::kIdLine3},
    {C::kIdPictureLabel, C::kIdPicture, C::kIdPictureFile},
    {C::kIdLine4},
    {C::kIdListLabel},
    {C::kIdList}};

// One column over the whole list, less a scroll bar and a little margin.
void FitColumn(QTreeWidget* list) {
  // A list 380 wide with a scroll bar of 16 gives 380 - 16 - 6 = 358; the floor of 60 keeps a
  // usable column while the list is still very narrow.
  list->setColumnWidth(0, std::max(60, list->width() - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 6));
}

// Each row a line of its own, the leading labels one width, edit boxes taking the room left:
// rows of very different lengths do not share columns here.
void LayOutInLines(ThinDialog& dialog, const std::vector<std::vector<int>>& rows) {
  // The page's rows only: OK and Cancel keep their row below the page.
  delete dialog.Page()->layout();
  // A widget accepts a new layout only once its old one is gone, hence the delete first. The
  // controls survive it, because they belong to their parent widget and not to the layout.
  auto* outer = new QVBoxLayout(dialog.Page());
  outer->setContentsMargins(0, 0, 0, 0);
  int label_width = 0;
  // The first pass finds the widest leading label; it must finish before the second pass can give
  // every such label that width.
  for (const auto& row : rows)
    if (row.size() > 1)
      if (auto* label = qobject_cast<QLabel*>(dialog.ControlWidget(row.front())))
        label_width = std::max(label_width, label->sizeHint().width());
  for (const auto& row : rows) {
    auto* line = new QHBoxLayout;
    bool grows = false;
    for (int id : row) {
      QWidget* w = dialog.ControlWidget(id);
      if (w == nullptr) continue;
      if (row.size() > 1 && id == row.front() && qobject_cast<QLabel*>(w) != nullptr) w->setMinimumWidth(label_width);
      // The minimum width tells a long text box from a small number box: above 100 it stretches,
      // while a box set to 50 or 70 keeps its size.
      const bool edit = qobject_cast<QLineEdit*>(w) != nullptr && w->minimumWidth() > 100;
      grows = grows || edit || row.size() == 1;
      line->addWidget(w, edit || row.size() == 1 ? 1 : 0);
    }
    // With nothing in the row to take the spare room, a stretch at the end keeps the controls
    // together at the left.
    if (!grows) line->addStretch(1);
    outer->addLayout(line);
  }
}

}  // namespace

bool ScreenAddModify_Run(CDlgScreen_AddModify& model, QWidget* parent) {
  return ThinDialog_Exec(model, kAddModifyRows, parent);
}

ScreenManage_Window::ScreenManage_Window(CDlgScreen_manage& model, QWidget* parent)
    : ThinDialog(model, kManageRows, parent), manage_(model) {
  // A hook the model already carries is kept; otherwise the add and modify dialog opens over this
  // window.
  if (!manage_.run_add_modify)
    manage_.run_add_modify = [this](CDlgScreen_AddModify& dialog) { return ScreenAddModify_Run(dialog, this); };
  if (auto* list = qobject_cast<QTreeWidget*>(ControlWidget(M::kIdList))) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(380, 180);
  }
  if (auto* result = qobject_cast<QPlainTextEdit*>(ControlWidget(M::kIdResult))) result->setMinimumSize(380, 60);
}

ScreenManage_Window::~ScreenManage_Window() {
  // Destroying a std::thread that is still joinable ends the program. Joining in the destructor's
  // body also means the thread is done before the members it was started with go.
  if (test_.joinable()) test_.join();
}

void ScreenManage_Window::Open() {
  ThinDialog::Open();
  // Fitted after the base class has opened the window, since the column is computed from the
  // list's width at that moment.
  if (auto* list = qobject_cast<QTreeWidget*>(ControlWidget(M::kIdList))) FitColumn(list);
}

void ScreenManage_Window::reject() {
  // Busy holds from StartTest until the posted result has been taken in, so the window cannot be
  // dismissed in between.
  if (manage_.Busy()) return;
  ThinDialog::reject();
}

void ScreenManage_Window::OnButton(int id) {
  // The test is taken out of the base class's handling because it must not block the window's
  // thread.
  if (id == M::kIdTest)
    StartTest();
  else
    ThinDialog::OnButton(id);
}

void ScreenManage_Window::StartTest() {
  if (manage_.Busy()) return;
  // The presenter must hold what the boxes show now before BeginTest reads it, and a focus left
  // from an earlier refusal must not steer this one.
  PullFromWidgets();
  manage_.ClearFocus();
  // No address means the presenter refused the test: its state is shown, the box it names gets the
  // focus, and no thread starts.
  const std::optional<std::string> ip = manage_.BeginTest();
  if (!ip) {
    PushToWidgets();
    if (manage_.Focus() != 0) FocusBox(manage_.Focus());
    return;
  }
  // Busy is set before the push, so that the widgets are redrawn from the busy state.
  manage_.SetBusy(true);
  PushToWidgets();
  // Assigning to a joinable std::thread ends the program too. Busy was false on entry, so an
  // earlier thread has already posted its result and the wait is short.
  if (test_.joinable()) test_.join();
  // The address and the link options go in as copies, so the thread reads nothing from the
  // presenter; `this` is used only inside the posted call.
  test_ = std::thread([this, calls = test_result_.Poster(), address = *ip, options = manage_.link_options] {
    int width = 0;
    int height = 0;
    const CommMsg_kk msg(kScreenMsg_Test);
    const std::string error = Screen_TestConnection(msg, address, width, height, options);
    // Back on the window's thread; dropped when the window has gone.
    calls.Post([this, address, error, width, height] {
      // Busy is lifted before the result is filled in and pushed, so one push shows both;
      // TestFinished comes last, when the widgets are up to date.
      manage_.SetBusy(false);
      manage_.FinishTest(address, error, width, height);
      PushToWidgets();
      emit TestFinished();
    });
  });
}

bool ScreenManage_Run(CDlgScreen_manage& model, QWidget* parent) {
  // The window lives on the stack, so its destructor has joined any test thread by the time the
  // caller gets the answer.
  ScreenManage_Window window(model, parent);
  window.Open();
  return window.exec() == QDialog::Accepted;
}

ScreenCountDown_Window::ScreenCountDown_Window(CDlgScreen_CountDown& model, QWidget* parent)
    : ThinDialog(model, kCountDownRows, parent) {
  if (auto* list = qobject_cast<QTreeWidget*>(ControlWidget(C::kIdList))) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderHidden(true);
    list->setMinimumSize(380, 120);
  }
  for (int id : {C::kIdStartHour, C::kIdStartMinute, C::kIdEndHour, C::kIdEndMinute})
    if (QWidget* w = ControlWidget(id)) w->setMinimumWidth(70);
  for (int id : {C::kIdX, C::kIdY, C::kIdHeight})
    if (QWidget* w = ControlWidget(id)) {
      w->setMinimumWidth(50);
      w->setMaximumWidth(60);
    }
  // Must follow the width settings above, because LayOutInLines reads each box's minimum width to
  // decide whether it stretches.
  LayOutInLines(*this, kCountDownRows);
}

void ScreenCountDown_Window::Open() {
  ThinDialog::Open();
  if (auto* list = qobject_cast<QTreeWidget*>(ControlWidget(C::kIdList))) FitColumn(list);
}

bool ScreenCountDown_Run(CDlgScreen_CountDown& model, QWidget* parent) {
  ScreenCountDown_Window window(model, parent);
  window.Open();
  return window.exec() == QDialog::Accepted;
}

std::optional<Gdi_Size> ScreenImage_Size(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  // The content decides, not the name: a text file called .jpg is no picture.
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) return std::nullopt;
  // Many formats tell their size from the header alone, which avoids decoding the pixels; for the
  // others the whole picture is decoded to measure it.
  QSize size = reader.size();
  if (!size.isValid()) {
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    size = image.size();
  }
  return Gdi_Size{size.width(), size.height()};
}

ScreenPicture_Ptr BigScreen_RenderPicture(const QImage& image, int width, int height) {
  // Callers rely on this for failed input: a picture that did not decode arrives as a null image
  // and leaves as nullptr.
  if (image.isNull() || width <= 0 || height <= 0) return nullptr;
  const QImage stretched =
      image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888);
  auto picture = std::make_shared<ScreenPicture>();
  picture->width = stretched.width();
  picture->height = stretched.height();
  const std::size_t row = static_cast<std::size_t>(picture->width) * kScreenPicture_BytesPerPixel;
  picture->rgb.resize(row * static_cast<std::size_t>(picture->height));
  // Copied line by line because QImage pads its lines to four bytes: at 101 pixels a line uses 303
  // of 304 bytes, while the picture's rows follow each other without a gap.
  for (int y = 0; y < stretched.height(); ++y) {
    const uchar* line = stretched.constScanLine(y);
    std::copy(line, line + row, picture->rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  }
  return picture;
}

ScreenPicture_Ptr BigScreen_RenderPictureFile(const std::string& path, int width, int height) {
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  // Decoding straight to the screen's size keeps very wide pictures within memory limits.
  if (reader.size().isValid()) reader.setScaledSize(QSize(width, height));
  const QImage image = reader.read();
  return BigScreen_RenderPicture(image, width, height);
}

ScreenPicture_Ptr ScreenCountdown_DefaultBackground() {
  const QImage image(":/resources/grid_background_341.png");
  // Passing the image's own width and height leaves it unscaled; a resource that fails to load has
  // width 0 and gives nullptr.
  return BigScreen_RenderPicture(image, image.width(), image.height());
}

// The strip hook has no fallback, unlike the language, so it must be set before the pool or a
// repaint is asked for.
BigScreen_vx::PoolList_screen& ScreenSettings_QtServices::Pool() { return strip().Pool(); }

void ScreenSettings_QtServices::RepaintStrip(bool /*erase*/) { strip().update(); }

bool ScreenSettings_QtServices::RunManage(CDlgScreen_manage& dialog) { return ScreenManage_Run(dialog, dialog_parent); }

bool ScreenSettings_QtServices::RunCountdown(CDlgScreen_CountDown& dialog) {
  return ScreenCountDown_Run(dialog, dialog_parent);
}

bool ScreenSettings_QtServices::RunSelection(CDlgScreen_Selected& dialog) {
  return ScreenSelected_Run(dialog, dialog_parent);
}

int Wnd_Screen_Thumbnail::SettingsMenu() {
  // Without services there is nothing to act on, so no menu opens and the answer is 0, the same as
  // for no choice.
  if (settings == nullptr) return 0;
  const PopupMenu_Model menu = ScreenSettings_MenuModel(settings->Language());
  const int chosen = PopupMenu_Run(menu, this, QCursor::pos());
  ScreenSettings_Command(chosen, countdown_memory, *settings);
  return chosen;
}

ScreenJob_one Wnd_Screen_Thumbnail::ShowCountdownDialog(std::string& title, const std::string& round_text,
                                                        TimeValue start, TimeValue end, const std::string& board_text,
                                                        std::vector<std::string>& ips, bool* accepted) {
  // Without services the call counts as not accepted: the caller's title and addresses stay as
  // they were and the remembered job is returned.
  if (settings == nullptr) {
    if (accepted != nullptr) *accepted = false;
    return countdown_memory.job;
  }
  return ScreenCountdown_Show(countdown_memory, *settings, title, round_text, start, end, board_text, ips, accepted);
}

void Wnd_Screen_Thumbnail::AddPoolLocked(const BigScreen_vx::PoolOne_screen& entry, ScreenContent_Source* source) {
  {
    // The inner block holds the mutex for the insertion alone; it is free again before the repaint
    // is requested.
    std::lock_guard lock(Pool().mu);
    Pool().AddPool(entry, source);
  }
  update();
}
