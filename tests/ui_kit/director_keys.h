#pragma once
// The director's keys as they arrive at a shown window: each key goes to whatever has the focus
// at that moment (QApplication::focusWidget), never to a box the test chose. A script of steps
// runs while the windows it drives are open (modal loops nested in each other included): each
// step waits, a bounded number of turns of the event loop, until a window of the program holds
// the focus, then acts.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The widget the keys go to now: the focus, else the active window.
inline QWidget* Director_Focus() {
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

// One key pressed and released where the focus is.
inline void Director_Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QWidget* to = Director_Focus();
  if (to == nullptr) {
    ADD_FAILURE() << "a key with no window to take it";
    return;
  }
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(to, &press);
  QWidget* now = Director_Focus();
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  if (now != nullptr) QCoreApplication::sendEvent(now, &release);
}

// Characters typed one by one where the focus is.
inline void Director_Type(const QString& text) {
  for (const QChar c : text) Director_Key(0, Qt::NoModifier, QString(c));
}
inline void Director_Return() { Director_Key(Qt::Key_Return, Qt::NoModifier, "\r"); }
inline void Director_Escape() { Director_Key(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27))); }
inline void Director_Tab() { Director_Key(Qt::Key_Tab, Qt::NoModifier, "\t"); }

// What a box that takes typing shows and what of it is selected ("" for another widget).
inline QString Director_BoxText(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  if (auto* b = qobject_cast<QComboBox*>(w)) return b->currentText();
  return {};
}
inline QString Director_Selected(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->selectedText();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w))
    return m->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  if (auto* b = qobject_cast<QComboBox*>(w); b != nullptr && b->lineEdit() != nullptr) return b->lineEdit()->selectedText();
  return {};
}
// The id of the control that has the focus (its objectName), "" when none or another widget.
inline std::string Director_FocusName() {
  QWidget* w = QApplication::focusWidget();
  return w == nullptr ? std::string() : w->objectName().toStdString();
}

// Steps run in order while the windows they drive are open.
class Director_Script {
 public:
  // `ready` (default: a window of the program has the focus) is waited for before `act`.
  Director_Script& Then(std::function<void()> act, std::function<bool()> ready = {}) {
    steps_.push_back({std::move(act), std::move(ready)});
    return *this;
  }
  // Starts the script: its first step runs once the event loop turns (in the dialog's exec).
  void Start() { Next(); }
  bool Finished() const { return at_ >= steps_.size(); }
  size_t StepsDone() const { return at_; }

 private:
  struct Step {
    std::function<void()> act;
    std::function<bool()> ready;
  };
  void Next() {
    if (Finished()) return;
    QTimer::singleShot(1, [this, alive = std::weak_ptr<int>(alive_)] {
      if (alive.expired() || Finished()) return;
      // A step that turns the loop itself (processEvents) ends before the next begins; one that
      // opens a window (a loop of its own) has the next run inside it.
      if (!acting_levels_.empty() && QThread::currentThread()->loopLevel() <= acting_levels_.back()) {
        Next();
        return;
      }
      Step& step = steps_[at_];
      const bool ready = step.ready ? step.ready() : QApplication::focusWidget() != nullptr;
      if (!ready) {
        if (++waits_ > 2000) {
          ADD_FAILURE() << "step " << at_ << " of the director's script never found its window";
          at_ = steps_.size();
          if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
          return;
        }
        Next();
        return;
      }
      waits_ = 0;
      const size_t now = at_++;
      // The next step is waited for before this one acts: a key that opens a modal window (a
      // refusal's message) returns only when that window has closed.
      Next();
      acting_levels_.push_back(QThread::currentThread()->loopLevel());
      steps_[now].act();
      if (!alive.expired()) acting_levels_.pop_back();
    });
  }
  std::vector<Step> steps_;
  std::vector<int> acting_levels_;  // the loop level of each step acting now
  size_t at_ = 0;
  int waits_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
