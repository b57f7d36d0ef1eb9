#include "platform/qt/window_place.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// A frame wider than this on any side is no frame but a report caught half-way through framing.
constexpr int kWidestFrame = 64;

QMargins OwnFrame(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

bool IsFrame(const QMargins& m) {
  return !m.isNull() && std::min({m.left(), m.top(), m.right(), m.bottom()}) >= 0 &&
         std::max({m.left(), m.top(), m.right(), m.bottom()}) <= kWidestFrame;
}

// The frame round `window`: its own once it has one, else its owner's, else the widest another
// shown window has (none offscreen).
QMargins FrameOf(const QWidget& window, const QWidget* owner) {
  if (const QMargins own = OwnFrame(window); IsFrame(own)) return own;
  if (owner != nullptr)
    if (const QMargins theirs = OwnFrame(*owner); IsFrame(theirs)) return theirs;
  QMargins widest;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || !other->isVisible()) continue;
    const QMargins m = OwnFrame(*other);
    if (!IsFrame(m)) continue;
    widest = QMargins(std::max(widest.left(), m.left()), std::max(widest.top(), m.top()),
                      std::max(widest.right(), m.right()), std::max(widest.bottom(), m.bottom()));
  }
  return widest;
}

// The window a shown `window` belongs over: its parent's window, else the owner of the moment.
QWidget* OwnerOf(const QWidget& window) {
  QWidget* parent = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
  if (parent != nullptr && parent->isVisible()) return parent;
  QWidget* owner = Window_Owner();
  return owner == &window ? nullptr : owner;
}

// Puts the frame's top left at `at`, or as near as the room allows, the window first made no
// larger than the room less its frame (a fixed size gives way too).
void PlaceFrame(QWidget& window, QPoint at, const QMargins& frame, const QRect& room) {
  const QSize most(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
  const QSize size = window.size().boundedTo(most);
  if (size != window.size()) {
    window.setMinimumSize(window.minimumSize().boundedTo(size));
    window.resize(size);
  }
  const int width = size.width() + frame.left() + frame.right();
  const int height = size.height() + frame.top() + frame.bottom();
  at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - width)));
  at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - height)));
  // move() takes the frame's corner as far as the toolkit knows the frame (not at all before the
  // window manager framed it): the inside goes where the frame counted here leaves it.
  const QPoint inside = at + QPoint(frame.left(), frame.top());
  window.move(inside - (window.geometry().topLeft() - window.pos()));
}

}  // namespace

QWidget* Window_Owner() {
  for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
    if (w != nullptr && w->isVisible()) return w->window();
  // The largest plain window shown: the main window, not a tool tip or a menu.
  QWidget* largest = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->windowType() != Qt::Window) continue;
    if (largest == nullptr || w->width() * w->height() > largest->width() * largest->height()) largest = w;
  }
  return largest;
}

void Window_PlaceOver(QWidget& window) {
  if (!window.isWindow()) return;
  const QWidget* owner = OwnerOf(window);
  const QScreen* screen = owner != nullptr ? owner->screen() : window.screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QMargins frame = FrameOf(window, owner);
  QRect over = room;
  if (owner != nullptr) over = IsFrame(OwnFrame(*owner)) ? owner->frameGeometry() : owner->geometry();
  const QSize outer = window.size().grownBy(frame);
  PlaceFrame(window, over.center() - QPoint(outer.width() / 2, outer.height() / 2), frame, room);
}

void Window_KeepOnScreen(QWidget& window) {
  if (!window.isVisible() || !window.isWindow()) return;
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QMargins frame = FrameOf(window, OwnerOf(window));
  const QRect outer = window.geometry().marginsAdded(frame);
  if (room.contains(outer)) return;
  PlaceFrame(window, outer.topLeft(), frame, room);
}
