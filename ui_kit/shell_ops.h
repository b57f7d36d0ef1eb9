#pragma once
// Opening a web link and putting a text on the clipboard.
#include <string>

class QWidget;

// Opens the link in the user's browser through QDesktopServices; nothing is reported and no
// shell command is built from the link.
void Browser_OpenUrl(const std::string& url);
// Puts a UTF-8 text on the clipboard as Unicode text; an empty text does nothing.
void Clipboard_SetText(QWidget* window, const std::string& text);
