// Must not build: window code asking the desktop for raw text to read it its own way.
#include "app/desktop_wnd.h"

int Rows(DesktopWnd_kkSvr& desktop) {
  const std::string answer = desktop.AskText(u"Rows", u"", "8");
  return static_cast<int>(answer.size());
}
