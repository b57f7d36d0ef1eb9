// Builds: window code asking the desktop's one-line question through its door, the value read.
#include "app/desktop_wnd.h"
#include "dialogs/setup_dialogs.h"

TypedAnswer<int> Rows(DesktopWnd_kkSvr& desktop) {
  return TypedValue_Ask(desktop.Asker(), TypedRead_Int(), "Rows", "", "8", 1, TypedKeeps::OldValue);
}
TypedAnswer<std::string> Title(DialogsPrompt& prompt) {
  return TypedValue_Ask(Prompt_Asker(prompt, "\r\n"), TypedRead_FreeText(), "Title", "", "", 1, TypedKeeps::OldValue);
}
