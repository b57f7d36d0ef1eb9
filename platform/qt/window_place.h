#pragma once
// Every message, question and dialog shows over the window it belongs to and wholly on the screen,
// its frame included, at every showing, whatever the window manager does. Its owner and place are
// decided by the program before the window is mapped, from what the program itself set: for a
// moment after a window maps, the manager reports it at a passing place and size (its top left at
// the screen's corner, its first 100x30), and after a message closes no window is active until the
// manager gives the focus back. A box that took either for the truth showed in the screen's corner,
// or cut to its title's width and that first height, blank.
class QWidget;

// The window a message, question or dialog shown now belongs over: the modal dialog whose loop
// runs, else the active window, else the program's main window; null only when none is shown.
QWidget* Window_Owner();

// Called as `window` shows, before it is mapped, once it has its size: its frame centred over its
// parent's window (else over Window_Owner(), else in the middle of the screen), made no larger than
// the available area of that screen and moved wholly inside it. The frame not known yet is counted
// as the owner's (the window manager frames its dialogs alike), else another shown window's.
void Window_PlaceOver(QWidget& window);

// Moves a shown `window` so that its frame lies inside the available area of its screen, and
// first makes it smaller where it is larger than that area: for a window the program itself has
// just grown (a dialog's new page), never on the window manager's report of a move or resize.
void Window_KeepOnScreen(QWidget& window);
