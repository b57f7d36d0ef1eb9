// Builds: a sheet and a shared window menu asking through their doors, the value read.
#include "screens/screen_publish.h"
#include "sheets/sheet_menu.h"

TypedAnswer<int> Rows(Sheet_DesktopServices& desktop) {
  return TypedValue_Ask(desktop.Asker(), TypedRead_Int(), "Rows", "", "8", 1, TypedKeeps::OldValue);
}
TypedAnswer<std::string> Title(Sheet_DesktopServices& desktop) {
  return TypedValue_Ask(desktop.Asker(), TypedRead_FreeText(), "Title", "", "", 1, TypedKeeps::OldValue);
}
TypedAnswer<int> RowHeight(ScreenPublish_Services& services) {
  return TypedValue_Ask(services.Asker(), TypedRead_Int(), "Row height", "", "500", 1, TypedKeeps::OldValue);
}
