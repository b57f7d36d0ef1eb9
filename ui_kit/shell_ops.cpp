/*
 * Converts UTF-8 to Qt strings and hands them to the desktop, a link to the URL handler and a text
 * to the clipboard; empty input returns before either is reached.
 */
#include "ui_kit/shell_ops.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "platform/qt/cstring_text.h"

void Browser_OpenUrl(const std::string& url) {
  if (url.empty()) return;
  QDesktopServices::openUrl(QUrl(Utf8_ToCString(url)));
}

void Clipboard_SetText(QWidget* /*window*/, const std::string& text) {
  if (text.empty()) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return;
  const QString unicode = Utf8_ToCString(text);
  if (unicode.isEmpty()) return;  // not UTF-8: the clipboard keeps what it had
  clipboard->setText(unicode, QClipboard::Clipboard);
}
