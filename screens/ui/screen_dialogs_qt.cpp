/*
 * Puts Qt windows and popup menus around models that hold the state and the decisions. The
 * selection window writes each change of the chosen row into its model at once, so the caller
 * reads the result there after the modal run. The menu functions build a menu from the window's
 * present state, run it and hand the chosen id to the command function.
 */
#include "screens/ui/screen_dialogs_qt.h"

#include <QCheckBox>
#include <QCursor>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include "screens/ui/thumbnail_strip_wnd.h"
#include "ui_kit/popup_menu_runner.h"

namespace {
const std::vector<std::vector<int>> kSelectedRows{
    {CDlgScreen_Selected::kIdList}, {CDlgScreen_Selected::kIdClear}, {CDlgScreen_Selected::kIdOnePage}};
}

ScreenSelected_Window::ScreenSelected_Window(CDlgScreen_Selected& model, QWidget* parent)
    : ThinDialog(model, kSelectedRows, parent) {
  // `clicked` comes from the user's click and not from setChecked, so setting the box from code
  // does not call OnButton.
  if (auto* one_page = qobject_cast<QCheckBox*>(ControlWidget(CDlgScreen_Selected::kIdOnePage)))
    connect(one_page, &QCheckBox::clicked, this, [this] { OnButton(CDlgScreen_Selected::kIdOnePage); });
  if (auto* list = qobject_cast<QTreeWidget*>(ControlWidget(CDlgScreen_Selected::kIdList))) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection, not the current row: Qt makes the first row current on focus, and that
    // must not publish to a screen the director never picked.
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this, list] {
      const QList<QTreeWidgetItem*> chosen = list->selectedItems();
      // The model holds the row's index, and -1 when the selection was emptied, so no earlier
      // choice lingers.
      model_.Control(CDlgScreen_Selected::kIdList).combo.selected =
          chosen.isEmpty() ? -1 : list->indexOfTopLevelItem(chosen.front());
    });
  }
}

// Shows the model's choice in the list after the base class has opened the dialog. An index
// outside the list, such as -1, leaves the rows as they are. Setting the current item also selects
// it, which runs the handler from the constructor and writes the same index back.
void ScreenSelected_Window::Open() {
  ThinDialog::Open();
  auto* list = qobject_cast<QTreeWidget*>(ControlWidget(CDlgScreen_Selected::kIdList));
  if (list == nullptr) return;
  const int selected = model_.Control(CDlgScreen_Selected::kIdList).combo.selected;
  if (selected >= 0 && selected < list->topLevelItemCount()) list->setCurrentItem(list->topLevelItem(selected));
  // One column over the whole list, less a scroll bar and a little margin.
  list->setColumnWidth(0, std::max(60, list->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 6));
}

// The window lives only for this call; the choice outlives it in `model`.
bool ScreenSelected_Run(CDlgScreen_Selected& model, QWidget* parent) {
  ScreenSelected_Window window(model, parent);
  window.Open();
  return window.exec() == QDialog::Accepted;
}

bool ScreenShowText_Run(CDlgScreen_ShowText_Input& model, QWidget* parent) {
  return ThinDialog_Exec(model, kScreenShowText_Rows, parent);
}

BigScreen_vx::PoolList_screen& ScreenPublish_QtServices::Pool() { return strip().Pool(); }

void ScreenPublish_QtServices::RepaintStrip() { strip().update(); }

ScreenPicture_Ptr ScreenPublish_QtServices::RenderPicture(int width, int height,
                                                          const std::function<void(Canvas&, int, int)>& draw) {
  return ScreenPicture_Render(width, height, draw);
}

namespace {
// For source 0 the menu opens level with the lower edge of the options button but keeps the
// cursor's x. For other sources, or without a button, it opens at the cursor.
QPoint MenuPoint(int source, QPushButton* options_button) {
  QPoint at = QCursor::pos();
  if (source == 0 && options_button != nullptr)
    at.setY(options_button->mapToGlobal(QPoint(0, options_button->height())).y());
  return at;
}
}  // namespace

// The menu runs while the arguments are evaluated, so the command starts only after it has closed.
void WindowMenu_RunGrid(ScreenPublish_GridWindow& window, ScreenPublish_Services& services, QWidget* widget,
                        int source, QPushButton* options_button) {
  const PopupMenu_Model menu = WindowMenu_GridModel(window, services.Language());
  WindowMenu_GridCommand(window, services, PopupMenu_Run(menu, widget, MenuPoint(source, options_button)));
}

// Works as WindowMenu_RunGrid does, with the A4 window's own menu and commands; ids from one menu
// must go to its own command function.
void WindowMenu_RunA4(ScreenPublish_A4Window& window, ScreenPublish_Services& services, QWidget* widget, int source,
                      QPushButton* options_button) {
  const PopupMenu_Model menu = WindowMenu_A4Model(window, services.Language());
  WindowMenu_A4Command(window, services, PopupMenu_Run(menu, widget, MenuPoint(source, options_button)));
}
