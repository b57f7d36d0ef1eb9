#pragma once
// Every message, question and dialog lies wholly on the screen, its frame included, at every
// showing: placed by the toolkit, then grown by us (a title made readable, a page laid out) or
// framed by the window manager only after it showed, a window could end past an edge or with
// its title bar above the screen, where it cannot be moved.
class QWidget;

// Moves `window` so that its frame lies inside the available area of its screen, and first makes
// it smaller where it is larger than that area. Before the window manager has framed it, the frame
// other windows have is counted. Nothing is done for a hidden window or one already inside.
void Window_KeepOnScreen(QWidget& window);

// Keeps `window` on the screen from now on: after each showing, move and resize, and again a moment
// after it shows, when the window manager has put its frame round it.
void Window_KeepOnScreenAlways(QWidget& window);
