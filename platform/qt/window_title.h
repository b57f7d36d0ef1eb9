#pragma once
// A window's title is read whole in its title bar: every dialog, message box and question is made
// at least as wide as the bar needs for its title.
class QWidget;

// The width a top-level window needs for its title bar to show the whole title as title bars draw
// it: bold, followed by the program's name where the title is not that name, beside the window's
// icon and buttons; at most the width of the screen it is on.
int WindowTitle_Width(const QWidget& window);
