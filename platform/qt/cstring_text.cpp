/*
 * Converts texts both ways between UTF-8 and QString, with a UTF-16 standard string as the step
 * between.
 */
#include "platform/qt/cstring_text.h"

#include "core/text_bilingual.h"
#include "core/text_util.h"

QString Utf8_ToCString(std::string text) {
  // An empty text gives a null QString, not merely an empty one.
  if (text.empty()) return QString();
  return QString::fromStdU16String(Utf8_ToWide(text));
}

QString Utf8_ToCString_Copy(const std::string& text) { return Utf8_ToCString(text); }

std::string CString_ToUtf8(QString text) {
  if (text.isEmpty()) return {};
  return Wide_ToUtf8(text.toStdU16String());
}

std::string CString_ToUtf8_Copy(const QString& text) { return CString_ToUtf8(text); }
