#pragma once
// What a window manager does to a window as it maps it, played offscreen, and how a box or
// dialog then shows over the window it belongs to.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <sstream>
#include <string>

// Lets the event loop run for `ms` milliseconds (inside a box's own loop).
inline void Spin(int ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// What a window manager reports of a window as it maps it: for a moment a passing place and size
// (the screen's corner, the window's first 100x30), then the place and size the program last asked.
inline void ReportAsAWindowManager(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (handle == nullptr) return;
  const QRect asked = handle->geometry();
  const QRect passing(0, 0, 100, 30);
  handle->setGeometry(passing);
  const QRect reported = handle->geometry();
  Spin(30);
  // Asked nothing since: where it was asked to be before; else where it was asked to go.
  const QRect now = handle->geometry();
  handle->setGeometry(now == reported ? asked : now);
  Spin(30);
}

// How a box or dialog shows, "" when over `owner` (centred on it, moved in only as far as the
// screen's edge needs), inside the screen, with its text and its buttons whole inside it.
inline std::string HowShown(const QWidget& box, const QWidget& owner, const QString& text) {
  const QRect room = box.screen()->availableGeometry();
  const QRect frame = box.frameGeometry();
  std::ostringstream out;
  const auto rect = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  };
  if (!room.contains(frame)) out << "off the screen " << rect(room) << "; ";
  QRect over(QPoint(0, 0), frame.size());
  over.moveCenter(owner.frameGeometry().center());
  over.moveLeft(std::max(room.left(), std::min(over.left(), room.right() + 1 - over.width())));
  over.moveTop(std::max(room.top(), std::min(over.top(), room.bottom() + 1 - over.height())));
  if ((over.topLeft() - frame.topLeft()).manhattanLength() > 8)
    out << "not over its owner at " << rect(owner.frameGeometry()) << " (" << rect(over) << " wanted); ";
  bool text_whole = false;
  for (const QLabel* label : box.findChildren<QLabel*>())
    if (label->isVisible() && label->text().contains(text))
      text_whole = box.rect().contains(QRect(label->mapTo(&box, QPoint(0, 0)), label->size())) &&
                   label->height() >= label->heightForWidth(label->width());
  if (!text_whole) out << "text not whole; ";
  for (const QAbstractButton* button : box.findChildren<QAbstractButton*>())
    if (button->isVisible() && (!box.rect().contains(QRect(button->mapTo(&box, QPoint(0, 0)), button->size())) ||
                                button->height() < button->minimumSizeHint().height()))
      out << "button \"" << button->text().toStdString() << "\" cut; ";
  const std::string found = out.str();
  return found.empty() ? found : found + "frame " + rect(frame);
}
