#pragma once
// A QDialog that mirrors a dialog presenter: one widget per control, objectName the control
// id; user changes go to the presenter, the presenter's state comes back to the widgets.
#include <QDialog>
#include <map>
#include <vector>

#include "dialogs/model/dialog_model.h"

class QGridLayout;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

class ThinDialog : public QDialog {
  Q_OBJECT
 public:
  // `rows`: the controls of each grid row, left to right (ids 1 and 2 go to the button row
  // at the bottom by themselves). `wide`: edit and combo ids that take two columns.
  ThinDialog(DialogModel& model, const std::vector<std::vector<int>>& rows, QWidget* parent = nullptr);
  // Editable combos report focus loss while QDialog hides itself: cut them off first.
  ~ThinDialog() override;

  // Runs the presenter's opening, then shows the state; use before exec().
  void Open();
  QWidget* ControlWidget(int id) const;
  void PullFromWidgets();
  void PushToWidgets();
  void accept() override;
  // The widget that holds the controls (in rows of PageGrid), scrolled when the page is taller
  // than the screen leaves room for; the OK and Cancel row stays below it.
  QWidget* Page() const { return page_; }
  QGridLayout* PageGrid() const { return grid_; }
  // The window made the size of the page it shows when that page changed (a step, controls
  // shown or hidden), at most the room of the screen it is on, and moved wholly onto it.
  void FitToPage();
  // Refused (Rejected, nothing shown) when the calling thread holds the match mutex: the
  // nested event loop would run the timer, which waits for that mutex on this same thread.
  int exec() override;
  // The cursor in the first box of the page that takes typing, its text selected (else in the
  // first control that takes the focus), as a dialog opens and as it shows another page.
  void FocusFirstBox();
  // The cursor in the box, its text selected: what a refusal keeps is typed over at once.
  void FocusBox(int id);

 protected:
  virtual void OnButton(int id);
  // Placed over its owner and inside the screen as it shows (Window_PlaceOver); a window grown
  // by its own layout after it was fitted (a list laid out on showing) is fitted again once it
  // runs off its screen.
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  DialogModel& model_;

 private:
  void Build(const std::vector<std::vector<int>>& rows);
  // The scrolled page and its grid, put in the window's outer layout.
  void BuildPage(QVBoxLayout* outer);
  // The controls of each row in the page's grid, in the order they are drawn.
  void PlaceRows(const std::vector<std::vector<int>>& rows);
  // What the control reports to the dialog: a press, a choice, a change of selection.
  void ConnectControl(int id, ControlKind kind, QWidget* w);
  // OK and Cancel, below the page.
  QHBoxLayout* BuildButtonRow();
  void UserCommand(int id);
  // The button Return presses from a box or a list: OK, or a wizard's Next while OK is disabled.
  // On a button (Cancel, Load file, "+") Return presses that button, as its focus frame shows.
  void UpdateDefaultButton();
  // What the title bar needs to show the whole title, at most the screen's width.
  int TitleWidth() const;
  // Back in front after a message the dialog showed, so the director's keys reach it again.
  void TakeKeysBack();
  std::map<int, QWidget*> widgets_;
  // The controls in the order they are drawn, row by row, then OK and Cancel: the Tab order.
  std::vector<int> drawn_;
  bool pushing_ = false;
  QScrollArea* scroll_ = nullptr;
  QWidget* page_ = nullptr;
  QGridLayout* grid_ = nullptr;
  void RefitWhenOffScreen();
  // The room the frame round the window takes: its own once framed, else the other windows'.
  QSize FrameSize() const;
  bool refit_pending_ = false;
  // The controls shown when the window was last fitted to its page.
  std::vector<int> page_controls_;
};

// Runs the presenter modally in its window; true on OK.
bool ThinDialog_Exec(DialogModel& model, const std::vector<std::vector<int>>& rows, QWidget* parent = nullptr);
