#include "platform/qt/window_place.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The frame round a window: its own once it has one, else the widest another shown window has.
QMargins FrameOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                   frame.bottom() - inner.bottom());
  if (!margins.isNull()) return margins;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || !other->isVisible()) continue;
    const QRect f = other->frameGeometry();
    const QRect g = other->geometry();
    margins.setLeft(std::max(margins.left(), g.left() - f.left()));
    margins.setTop(std::max(margins.top(), g.top() - f.top()));
    margins.setRight(std::max(margins.right(), f.right() - g.right()));
    margins.setBottom(std::max(margins.bottom(), f.bottom() - g.bottom()));
  }
  return margins;
}

// Re-checks the window once the events of this turn are done; one check pending at a time.
class KeepOnScreenFilter : public QObject {
 public:
  explicit KeepOnScreenFilter(QWidget& window) : QObject(&window), window_(&window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Move ||
                               event->type() == QEvent::Resize)) {
      Schedule(0);
      // The window manager frames a window a moment after it maps it.
      if (event->type() == QEvent::Show) Schedule(200);
    }
    return false;
  }

 private:
  void Schedule(int ms) {
    QTimer::singleShot(ms, this, [guarded = window_] {
      if (guarded != nullptr) Window_KeepOnScreen(*guarded);
    });
  }
  QPointer<QWidget> window_;
};

}  // namespace

void Window_KeepOnScreen(QWidget& window) {
  if (!window.isVisible() || !window.isWindow()) return;
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QMargins frame = FrameOf(window);
  const QRect inner = window.geometry();
  const QRect outer = inner.marginsAdded(frame);
  if (room.contains(outer)) return;
  // No larger than the room less the frame; a fixed size gives way too.
  const QSize most(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
  const QSize size = inner.size().boundedTo(most);
  if (size != inner.size()) {
    window.setMinimumSize(window.minimumSize().boundedTo(size));
    window.resize(size);
  }
  // The frame's top left, as far right and down as it was, no further than its far edges allow.
  QPoint at = outer.topLeft();
  const int width = size.width() + frame.left() + frame.right();
  const int height = size.height() + frame.top() + frame.bottom();
  at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - width)));
  at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - height)));
  // A window's move places its frame; unframed yet, its inside goes where the frame will leave it.
  const bool framed = window.frameGeometry() != window.geometry();
  window.move(framed ? at : at + QPoint(frame.left(), frame.top()));
}

void Window_KeepOnScreenAlways(QWidget& window) {
  window.installEventFilter(new KeepOnScreenFilter(window));
}
