// Must not build: a sheet asking the desktop for raw text to read it its own way.
#include "sheets/sheet_menu.h"

int Rows(Sheet_DesktopServices& desktop) {
  const std::optional<std::string> answer = desktop.AskSheetText("Rows", "", "8");
  return answer ? static_cast<int>(answer->size()) : 0;
}
