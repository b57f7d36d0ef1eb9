#include "platform/qt/window_title.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// What a title bar needs beside its title: the window's icon, its buttons and margins, in pixels.
constexpr int kTitleBarRoom = 120;

}  // namespace

int WindowTitle_Width(const QWidget& window) {
  QString title = window.windowTitle();
  // The desktop adds the program's name to a title that is not that name ("Logon settings — ...").
  const QString program = QGuiApplication::applicationDisplayName();
  if (!program.isEmpty() && program != title) title += QString::fromUtf8(" \u2014 ") + program;
  QFont bold = window.font();
  bold.setBold(true);
  const int width = QFontMetrics(bold).horizontalAdvance(title) + kTitleBarRoom;
  const QScreen* on = window.screen();
  return on == nullptr ? width : std::min(width, on->availableGeometry().width());
}
