#pragma once
// Texts between the model (UTF-8 byte strings) and the windows (QString, UTF-16). Every
// window takes its texts through these, so an invalid UTF-8 text shows as an empty text
// everywhere instead of as replacement characters here and there.
#include <QString>

#include <string>

// Through Utf8_ToWide: invalid UTF-8 gives an empty QString and one "Conversion error: " line
// on standard error.
QString Utf8_ToCString(std::string text);
QString Utf8_ToCString_Copy(const std::string& text);
// The QString up to its first zero character, as UTF-8.
std::string CString_ToUtf8(QString text);
std::string CString_ToUtf8_Copy(const QString& text);
