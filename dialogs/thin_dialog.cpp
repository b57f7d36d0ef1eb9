#include "dialogs/thin_dialog.h"

#include <algorithm>
#include <limits>

#include <QApplication>
#include <QLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLocale>
#include <QFrame>
#include <QFontMetrics>
#include <QHeaderView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QPushButton>
#include <QStyle>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/owner_mutex.h"
#include "core/text_util.h"
#include "platform/qt/window_place.h"
#include "platform/qt/window_title.h"
#include "ui_kit/bridge_wnd_base.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// The presenters keep Windows line breaks; the Qt boxes use "\n".
QString ToBox(const std::string& text) { return Q(Text_ReplaceAll(text, "\r\n", "\n")); }
std::string FromBox(const QString& text) { return Text_ReplaceAll(S(text), "\n", "\r\n"); }
// The text a box holds: its plain text would turn the no-break blanks that tie a number to its
// word into blanks, and the number would part from its word at the next wrap.
std::string FromBox(const QPlainTextEdit& box) {
  return FromBox(box.document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

// A list row or header: its columns are the pieces between tabs.
QStringList Columns(const std::string& text) { return Q(text).split(QLatin1Char('\t')); }

// Widths in proportion to the weights over the list's width, else each column as wide as its
// rows; none narrower than its heading, which Qt would cut. The last column takes the rest.
void SetColumnWidths(QTreeWidget* t, const DlgControl& c) {
  const bool weighted = c.column_weights.size() == static_cast<size_t>(t->columnCount());
  int total = 0;
  for (int weight : c.column_weights) total += weight;
  // As the list control counts: its width less a scroll bar and the frame.
  const int usable = t->minimumWidth() - t->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 8;
  for (int i = 0; i + 1 < t->columnCount(); ++i) {
    if (!weighted) {
      // Kept as wide as its rows and heading when the rows are laid out on showing.
      t->header()->setSectionResizeMode(i, QHeaderView::ResizeToContents);
      continue;
    }
    const int share = usable * c.column_weights[static_cast<size_t>(i)] / std::max(1, total);
    t->setColumnWidth(i, std::max(share, t->header()->sectionSizeHint(i)));
  }
}

// The chosen row: the first selected one, -1 when none. A row that is only current (Qt makes
// one current when the list takes the focus) is no choice of the director's.
int SelectedRow(const QTreeWidget* t) {
  const QList<QTreeWidgetItem*> chosen = t->selectedItems();
  return chosen.isEmpty() ? -1 : t->indexOfTopLevelItem(chosen.front());
}

void FillCombo(QComboBox* box, const ComboModel& model) {
  box->clear();
  for (const ComboItem& item : model.items) box->addItem(Q(item.text), item.data);
  // A filled combo selects its first item by itself: put back the presenter's choice.
  box->setCurrentIndex(model.selected);
}

// A date picker that Tab leaves for the next control, as it leaves every other box; the arrow
// keys move between its day, month and year.
class DateBox : public QDateEdit {
 public:
  using QDateEdit::QDateEdit;

 protected:
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// A scrolled area that asks for the whole page: the window is as big as its page wherever the
// screen has room, and scrolls only the part that does not fit.
class PageScroll : public QScrollArea {
 public:
  explicit PageScroll(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    SetScrolled(false);
  }
  QSize sizeHint() const override {
    return widget() == nullptr ? QScrollArea::sizeHint()
                               : widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
  }
  // Unscrolled, the page at its smallest, as a window without the scrolled area would be;
  // scrolled, as wide as that with room for the scroll bar, and as low as a few rows.
  QSize minimumSizeHint() const override {
    if (widget() == nullptr) return QScrollArea::minimumSizeHint();
    const QSize page = widget()->minimumSizeHint();
    if (!scrolled_) return page;
    return {page.width() + verticalScrollBar()->sizeHint().width(), std::min(page.height(), 120)};
  }
  // Scrolled only when the page is taller than the screen's room.
  void SetScrolled(bool on) {
    if (on == scrolled_) return;
    scrolled_ = on;
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    updateGeometry();
  }

 private:
  bool scrolled_ = true;
};

}  // namespace

ThinDialog::ThinDialog(DialogModel& model, const std::vector<std::vector<int>>& rows, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QString::fromStdString(OwnerMutex_DialogName(typeid(model))));
  // The dialog asks in the prompt and file chooser of the window it opens over (through any
  // dialog between).
  for (QWidget* w = parent; w != nullptr; w = w->parentWidget()) {
    if (auto* wnd = qobject_cast<BridgeWnd_base*>(w)) {
      model_.SetPrompt(wnd->WindowPrompt());
      model_.SetFiles(wnd->WindowFiles());
      break;
    }
    if (auto* host = qobject_cast<ThinDialog*>(w)) {
      if (host->model_.GivenPrompt() != nullptr) model_.SetPrompt(*host->model_.GivenPrompt());
      if (host->model_.GivenFiles() != nullptr) model_.SetFiles(*host->model_.GivenFiles());
      if (host->model_.GivenPrompt() != nullptr || host->model_.GivenFiles() != nullptr) break;
    }
  }
  Build(rows);
}

ThinDialog::~ThinDialog() {
  for (auto& [id, w] : widgets_) w->disconnect(this);
}

namespace {

// Selects the whole text of the box it watches whenever the box takes the focus: by Tab as Qt
// does, and by a click too, once the click has placed the cursor.
class SelectAllOnFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit != nullptr && event->type() == QEvent::FocusIn)
      QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    return false;
  }
};

// The widget of each kind of control, shown as the dialog's model says; a button, a combo, a
// check, a radio or a list reports to the dialog through ThinDialog::ConnectControl.
QWidget* NewLineEdit(const DlgControl& c, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  if (c.typed_whole) e->installEventFilter(new SelectAllOnFocus(e));
  e->setReadOnly(c.kind == ControlKind::ReadOnlyEdit);
  // Nothing pasted is cut: a text longer than the box takes is refused on OK, naming it.
  e->setMaxLength(std::numeric_limits<int>::max());
  e->setMinimumWidth(160);
  return e;
}

QWidget* NewMultiEdit(const DlgControl& c, QWidget* parent) {
  auto* e = new QPlainTextEdit(parent);
  e->setMinimumSize(360, 160);
  if (c.wrap == MultiEditWrap::Columns) {
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
  } else {
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    e->setWordWrapMode(c.wrap == MultiEditWrap::Data ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
  }
  e->setReadOnly(c.read_only);
  // Tab goes on to the next control, as in every other box.
  e->setTabChangesFocus(true);
  return e;
}

QWidget* NewCombo(const DlgControl& c, QWidget* parent) {
  auto* b = new QComboBox(parent);
  b->setEditable(c.kind == ControlKind::EditableCombo);
  if (b->isEditable()) {
    // What is typed stays as typed: no completion to the first item it begins (hour "0" is no
    // "06"), no item added on Enter.
    b->setCompleter(nullptr);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
  }
  b->setMinimumWidth(160);
  b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return b;
}

QWidget* NewDateBox(int language, QWidget* parent) {
  auto* d = new DateBox(parent);
  d->setCalendarPopup(true);
  const QLocale locale =
      language == 0 ? QLocale(QLocale::Chinese, QLocale::China) : QLocale(QLocale::English, QLocale::UnitedStates);
  d->setLocale(locale);
  d->setDisplayFormat(locale.dateFormat(QLocale::LongFormat));
  // Wide enough for the widest date of a year ("Wednesday, September 30"), not only for the day
  // the dialog happens to open on. The picker's own hint measures only its first and last dates;
  // what it adds to them (frame, arrow) is added to the widest.
  const QFontMetrics metrics = d->fontMetrics();
  const auto advance = [&](QDate day) { return metrics.horizontalAdvance(locale.toString(day, d->displayFormat()) + ' '); };
  int widest = 0;
  for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) widest = std::max(widest, advance(day));
  const int measured = std::max(advance(d->minimumDate()), advance(d->maximumDate()));
  d->setMinimumWidth(std::max(200, d->sizeHint().width() + widest - measured));
  return d;
}

QWidget* NewCheckList(const DlgControl& c, QWidget* parent) {
  auto* t = new QTreeWidget(parent);
  t->setColumnCount(1);
  t->setRootIsDecorated(false);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setMinimumSize(std::max(240, c.min_width), 220);
  return t;
}

QWidget* NewControl(const DlgControl& c, int language, QWidget* parent) {
  switch (c.kind) {
    case ControlKind::Label: {
      // A note that may run long (how a file was read) wraps between words.
      auto* l = new QLabel(parent);
      l->setWordWrap(c.wrap == MultiEditWrap::Words);
      return l;
    }
    case ControlKind::Edit:
    case ControlKind::ReadOnlyEdit: return NewLineEdit(c, parent);
    case ControlKind::MultiEdit: return NewMultiEdit(c, parent);
    case ControlKind::Combo:
    case ControlKind::EditableCombo: return NewCombo(c, parent);
    case ControlKind::Check: return new QCheckBox(parent);
    case ControlKind::Date: return NewDateBox(language, parent);
    case ControlKind::Radio: return new QRadioButton(parent);
    // Return presses the button the cursor is on, as Space does (Qt's auto-default).
    case ControlKind::Button: return new QPushButton(parent);
    case ControlKind::CheckList: return NewCheckList(c, parent);
    case ControlKind::Line: {
      auto* f = new QFrame(parent);
      f->setFrameShape(QFrame::HLine);
      return f;
    }
  }
  return new QLabel(parent);  // every kind is made above; the compiler asks for a return all the same
}

}  // namespace

void ThinDialog::Build(const std::vector<std::vector<int>>& rows) {
  auto* outer = new QVBoxLayout(this);
  BuildPage(outer);
  PlaceRows(rows);
  outer->addLayout(BuildButtonRow());
  for (size_t i = 1; i < drawn_.size(); ++i) QWidget::setTabOrder(widgets_[drawn_[i - 1]], widgets_[drawn_[i]]);
}

void ThinDialog::BuildPage(QVBoxLayout* outer) {
  scroll_ = new PageScroll(this);
  page_ = new QWidget;
  page_->setObjectName("page");
  grid_ = new QGridLayout(page_);
  grid_->setContentsMargins(0, 0, 0, 0);
  scroll_->setWidget(page_);
  // The scrolled area is no stop of its own: the first Tab goes to the first control.
  scroll_->setFocusPolicy(Qt::NoFocus);
  outer->addWidget(scroll_, 1);
}

void ThinDialog::PlaceRows(const std::vector<std::vector<int>>& rows) {
  int r = 0;
  for (const auto& row : rows) {
    int col = 0;
    for (int id : row) {
      const DlgControl& c = model_.Control(id);
      QWidget* w = NewControl(c, model_.Get_Language(), this);
      ConnectControl(id, c.kind, w);
      w->setObjectName(QString::number(id));
      if (c.min_width > 0) w->setMinimumWidth(c.min_width);
      widgets_[id] = w;
      drawn_.push_back(id);
      const int span = row.size() == 1 ? 3 : 1;
      grid_->addWidget(w, r, col, 1, span);
      col += span;
    }
    ++r;
  }
}

void ThinDialog::ConnectControl(int id, ControlKind kind, QWidget* w) {
  const auto command = [this, id] { UserCommand(id); };
  switch (kind) {
    case ControlKind::Combo:
    case ControlKind::EditableCombo: connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, command); break;
    case ControlKind::Check: connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, command); break;
    case ControlKind::Radio: connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, this, command); break;
    case ControlKind::Button:
      connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [this, id] { OnButton(id); });
      break;
    case ControlKind::CheckList:
      // The selection, not the current row: a click makes the row current before it selects it,
      // and Qt makes a row current when the list takes the focus.
      connect(static_cast<QTreeWidget*>(w), &QTreeWidget::itemSelectionChanged, this, command);
      break;
    default: break;
  }
}

QHBoxLayout* ThinDialog::BuildButtonRow() {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (int id : {kIdOk, kIdCancel}) {
    if (!model_.HasControl(id)) continue;
    auto* b = new QPushButton(this);
    b->setObjectName(QString::number(id));
    widgets_[id] = b;
    drawn_.push_back(id);
    buttons->addWidget(b);
    // OK is what Return presses from a box or a list; on Cancel Return cancels, as its frame shows.
    if (id == kIdOk) {
      b->setDefault(true);
      connect(b, &QPushButton::clicked, this, &ThinDialog::accept);
    } else {
      connect(b, &QPushButton::clicked, this, &ThinDialog::reject);
    }
  }
  return buttons;
}

namespace {

// A box the director types in: an editable line, list box or combo.
bool TakesTyping(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
  if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return !m->isReadOnly();
  if (auto* b = qobject_cast<const QComboBox*>(w)) return b->isEditable();
  return false;
}

}  // namespace

void ThinDialog::FocusFirstBox() {
  for (bool typing : {true, false}) {
    for (int id : drawn_) {
      QWidget* w = widgets_[id];
      const DlgControl& c = model_.Control(id);
      if (!c.visible || !c.enabled || w->focusPolicy() == Qt::NoFocus) continue;
      if (typing && !TakesTyping(w)) continue;
      FocusBox(id);
      return;
    }
  }
}

void ThinDialog::FocusBox(int id) {
  QWidget* w = ControlWidget(id);
  if (w == nullptr) return;
  w->setFocus(Qt::OtherFocusReason);
  if (auto* e = qobject_cast<QLineEdit*>(w))
    e->selectAll();
  else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
    m->selectAll();
  else if (auto* b = qobject_cast<QComboBox*>(w); b != nullptr && b->lineEdit() != nullptr)
    b->lineEdit()->selectAll();
}

void ThinDialog::UpdateDefaultButton() {
  auto* button = qobject_cast<QPushButton*>(ControlWidget(kIdOk));
  // A window with no OK (a notice) closes on Return, as its Close button does.
  if (button == nullptr) button = qobject_cast<QPushButton*>(ControlWidget(kIdCancel));
  const int next = model_.NextButton();
  if (next != 0 && model_.HasControl(next) && model_.Control(next).enabled &&
      (button == nullptr || !model_.Control(kIdOk).enabled))
    if (auto* lead = qobject_cast<QPushButton*>(ControlWidget(next))) button = lead;
  if (button != nullptr && !button->isDefault()) button->setDefault(true);
}

void ThinDialog::TakeKeysBack() {
  if (!isVisible() || isActiveWindow()) return;
  raise();
  activateWindow();
}

void ThinDialog::Open() {
  model_.OnInit();
  (void)model_.TakeNewPage();
  PushToWidgets();
  FocusFirstBox();
}

QWidget* ThinDialog::ControlWidget(int id) const {
  auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second;
}

void ThinDialog::PullFromWidgets() {
  for (auto& [id, w] : widgets_) {
    DlgControl& c = model_.Control(id);
    // A typed box's text goes where only the toolkit reads it.
    std::string& typed = c.typed.typed_ ? c.typed.text_ : c.text;
    if (auto* e = qobject_cast<QLineEdit*>(w))
      typed = S(e->text());
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
      typed = FromBox(*m);
    else if (auto* b = qobject_cast<QComboBox*>(w)) {
      c.combo.selected = b->currentIndex();
      if (b->isEditable()) (c.typed.typed_ ? c.typed.text_ : c.combo.edit_text) = S(b->currentText());
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
      c.checked = k->isChecked();
    } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
      c.text = S(d->date().toString(Qt::ISODate));
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      c.checked = radio->isChecked();
    } else if (auto* t = qobject_cast<QTreeWidget*>(w)) {
      c.combo.selected = SelectedRow(t);
      if (!c.row_checks) continue;
      c.checks.assign(static_cast<size_t>(t->topLevelItemCount()), false);
      for (int i = 0; i < t->topLevelItemCount(); ++i)
        c.checks[static_cast<size_t>(i)] = t->topLevelItem(i)->checkState(0) == Qt::Checked;
    }
  }
}

void ThinDialog::PushToWidgets() {
  pushing_ = true;
  // The captions keep the blank the dialogs put before them; a window title begins with its first word.
  const std::string& caption = model_.Caption();
  setWindowTitle(Q(caption.substr(std::min(caption.size(), caption.find_first_not_of(' ')))));
  // The title bar holds the title beside its buttons: a window narrower than that cuts the title
  // ("Swiss teams with all-win: start a n"), so the window is made as wide as its title needs,
  // measured as title bars draw it (bold, with the program's name the toolkit adds after it),
  // and no wider than the screen.
  if (const int title_width = TitleWidth(); minimumWidth() < title_width) setMinimumWidth(title_width);
  for (auto& [id, w] : widgets_) {
    const DlgControl& c = model_.Control(id);
    const std::string& shown = c.typed.typed_ ? c.typed.text_ : c.text;
    if (auto* l = qobject_cast<QLabel*>(w))
      l->setText(Q(c.text));
    else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (S(e->text()) != shown) e->setText(Q(shown));
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
      if (FromBox(*m) != shown) m->setPlainText(ToBox(shown));
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
      FillCombo(b, c.combo);
      if (b->isEditable()) b->setEditText(Q(c.typed.typed_ ? c.typed.text_ : c.combo.edit_text));
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
      k->setText(Q(c.text));
      k->setChecked(c.checked);
    } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
      const QDate date = QDate::fromString(Q(c.text), Qt::ISODate);
      if (date.isValid() && date != d->date()) d->setDate(date);
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      radio->setText(Q(c.text));
      radio->setChecked(c.checked);
    } else if (auto* p = qobject_cast<QPushButton*>(w)) {
      p->setText(Q(c.text));
    } else if (auto* t = qobject_cast<QTreeWidget*>(w)) {
      const QStringList labels = Columns(c.text);
      QStringList headings;
      for (int i = 0; i < t->columnCount(); ++i) headings << t->headerItem()->text(i);
      bool refit = headings != labels;
      if (t->columnCount() != labels.size()) t->setColumnCount(static_cast<int>(labels.size()));
      t->setHeaderLabels(labels);
      bool same = t->topLevelItemCount() == c.combo.Count();
      for (int i = 0; same && i < t->topLevelItemCount(); ++i)
        same = t->topLevelItem(i)->data(0, Qt::UserRole + 1).toString() == Q(c.combo.items[static_cast<size_t>(i)].text);
      if (!same) {
        t->clear();
        for (const ComboItem& item : c.combo.items) {
          auto* row = new QTreeWidgetItem(t, Columns(item.text));
          if (c.row_checks) row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
          row->setData(0, Qt::UserRole, item.data);
          row->setData(0, Qt::UserRole + 1, Q(item.text));
        }
        refit = true;
      }
      if (refit) SetColumnWidths(t, c);
      for (int i = 0; c.row_checks && i < t->topLevelItemCount(); ++i) {
        const size_t at = static_cast<size_t>(i);
        t->topLevelItem(i)->setCheckState(0, at < c.checks.size() && c.checks[at] ? Qt::Checked : Qt::Unchecked);
      }
      const int selected = c.combo.selected;
      if (SelectedRow(t) != selected) {
        if (selected >= 0 && selected < t->topLevelItemCount())
          t->setCurrentItem(t->topLevelItem(selected));
        else
          t->clearSelection();
      }
    }
    w->setVisible(c.visible);
    w->setEnabled(c.enabled);
  }
  pushing_ = false;
  UpdateDefaultButton();
  FitToPage();
}

int ThinDialog::TitleWidth() const { return WindowTitle_Width(*this); }

void ThinDialog::FitToPage() {
  // A step that shows more controls, or a box filled with longer items, grows the window at
  // once rather than leaving them cut at its edge; a step that shows fewer shrinks it again.
  if (page_->layout() != nullptr) page_->layout()->activate();
  // Measured unscrolled: the scroll bar of a page taller than the screen is no part of a page
  // that fits.
  static_cast<PageScroll*>(scroll_)->SetScrolled(false);
  scroll_->updateGeometry();
  if (layout() != nullptr) {
    layout()->invalidate();
    layout()->activate();
  }
  std::vector<int> shown;
  for (const auto& [id, w] : widgets_)
    if (model_.Control(id).visible) shown.push_back(id);
  // Another page (controls shown or hidden) gets the window's size made for it; on the same
  // page the window only grows, so a size the director gave it, or a longer text, stays.
  const bool new_page = shown != page_controls_;
  page_controls_ = shown;
  QSize wanted = sizeHint().expandedTo(minimumSizeHint()).expandedTo(minimumSize());
  if (!new_page) wanted = wanted.expandedTo(size());
  const QScreen* on = screen();
  QSize size = wanted;
  bool scrolled = false;
  if (on != nullptr) {
    // The frame's title bar and edges take their share of the screen too.
    const QSize frame = FrameSize();
    const QSize room = on->availableGeometry().size() - frame;
    scrolled = size.height() > room.height();
    if (scrolled) {
      size.setHeight(room.height());
      size.rwidth() += scroll_->verticalScrollBar()->sizeHint().width();
    }
    size.setWidth(std::min(size.width(), room.width()));
  }
  static_cast<PageScroll*>(scroll_)->SetScrolled(scrolled);
  if (layout() != nullptr) layout()->activate();
  if (size != this->size()) resize(size);
  if (on == nullptr || !isVisible()) return;
  // Wholly on the screen it opened on, its frame included: moved up and left as far as its far
  // edges need, as every message is.
  Window_KeepOnScreen(*this);
}

QSize ThinDialog::FrameSize() const {
  const QSize own = frameGeometry().size() - geometry().size();
  if (isVisible() && !own.isEmpty()) return own;
  // Not framed yet: the frame the other windows have, so a page made as tall as the screen
  // still ends on it once the window manager frames it.
  QSize widest(0, 0);
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != this && other->isVisible()) widest = widest.expandedTo(other->frameGeometry().size() - other->geometry().size());
  return widest;
}

void ThinDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) Window_PlaceOver(*this);
}

void ThinDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Grown by its own layout; what the window manager reports as it maps the window is no size
  // the window has (Window_PlaceOver).
  if (!event->spontaneous()) RefitWhenOffScreen();
}

void ThinDialog::RefitWhenOffScreen() {
  if (refit_pending_ || !isVisible()) return;
  const QScreen* on = screen();
  if (on == nullptr || on->availableGeometry().contains(frameGeometry())) return;
  refit_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    refit_pending_ = false;
    FitToPage();
  });
}

void ThinDialog::UserCommand(int id) {
  if (pushing_) return;
  PullFromWidgets();
  model_.ClearFocus();
  model_.OnCommand(id);
  PushToWidgets();
  TakeKeysBack();
  if (model_.Focus() != 0)
    FocusBox(model_.Focus());
  else if (model_.TakeNewPage())
    FocusFirstBox();
}

void ThinDialog::OnButton(int id) { UserCommand(id); }

void ThinDialog::accept() {
  PullFromWidgets();
  model_.ClearFocus();
  const OkAnswer answer = model_.PressOk();
  PushToWidgets();
  if (!answer.Closes()) {
    TakeKeysBack();
    FocusBox(answer.Focus());
    return;
  }
  QDialog::accept();
}

int ThinDialog::exec() {
  if (!OwnerMutex_MayOpen(typeid(model_))) return QDialog::Rejected;
  if (focusWidget() == nullptr) FocusFirstBox();
  return QDialog::exec();
}

bool ThinDialog_Exec(DialogModel& model, const std::vector<std::vector<int>>& rows, QWidget* parent) {
  ThinDialog dialog(model, rows, parent);
  dialog.Open();
  return dialog.exec() == QDialog::Accepted;
}
