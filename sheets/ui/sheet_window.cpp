#include "sheets/ui/sheet_window.h"

#include <QCursor>

#include "ui_kit/popup_menu_runner.h"

namespace {

int RunAtCursor(const PopupMenu_Model& menu, QWidget* parent) {
  return PopupMenu_Run(menu, parent, QCursor::pos());
}

Sheet_DesktopServices* DesktopOf(BridgeWnd_base& wnd) {
  return dynamic_cast<Sheet_DesktopServices*>(wnd.RootWnd());
}

// Without a desktop (a view on its own) closing only hides it.
void CloseView(BridgeWnd_base& wnd) {
  if (Sheet_DesktopServices* desktop = DesktopOf(wnd))
    desktop->CloseSheetView();
  else
    wnd.hide();
}

}  // namespace

Interface_BridgeWnd_Grid_base::Interface_BridgeWnd_Grid_base(const SheetClass_Row& row) : row_(row) {}

int Interface_BridgeWnd_Grid_base::RowHeight(int value) {
  switch (row_.row_height_rule) {
    case SheetRowHeight_Fixed: return row_.row_height_fixed;
    case SheetRowHeight_FitsPage: return FittedRowHeight();
    case SheetRowHeight_Stored: break;
  }
  return BridgeWnd_Grid_base::RowHeight(value);
}

void Interface_BridgeWnd_Grid_base::OnCellClick(int, int, const Info_OnClick&) {}

PopupMenu_Model Interface_BridgeWnd_Grid_base::WindowMenuModel() {
  const SheetGridMenu_Answers answers{MayPublishStatic(), MayPublishRealtime(), RowHeightAdjustable()};
  return SheetMenu_GridWindow(answers, LanguageIndex(), [this](PopupMenu_Model& menu) { GridMenu(&menu, 0); });
}

void Interface_BridgeWnd_Grid_base::AskRowHeight() {
  Sheet_DesktopServices* desktop = Desktop();
  if (desktop == nullptr) return;
  const int language = LanguageIndex();
  const std::optional<std::string> answer =
      desktop->AskSheetText(Text_SelectLanguage(SheetText_RowHeight, language), SheetText_RowHeightPrompt,
                            std::to_string(RowHeight(0)));
  if (!answer) return;
  (void)RowHeight(SheetRowHeight_FromAnswer(*answer));
  Refresh(true, true, true);
}

void Interface_BridgeWnd_Grid_base::OnWindowMenu(int id) {
  switch (id) {
    case 0: return;
    case SheetMenu_Print: (void)Print(0, PrintMode_Dialog); return;  // a failure was shown
    case SheetMenu_GridPublish: PublishToScreens(false); return;
    case SheetMenu_GridRealtime: PublishToScreens(true); return;
    case SheetMenu_RowHeight: AskRowHeight(); return;
    case SheetMenu_GridClose: CloseView(*this); return;
    default: GridMenu(nullptr, id); return;
  }
}

void Interface_BridgeWnd_Grid_base::ShowWindowMenu(int) { OnWindowMenu(RunMenu(WindowMenuModel())); }

int Interface_BridgeWnd_Grid_base::RunMenu(const PopupMenu_Model& menu) { return RunAtCursor(menu, this); }

void Interface_BridgeWnd_Grid_base::ShowContent(const SheetGridContent& content) {
  SetGridData(content.title, content.grid.TemplateRow(), content.grid.Rows(), GridData_Show, content.subtitle);
}

Sheet_DesktopServices* Interface_BridgeWnd_Grid_base::Desktop() { return DesktopOf(*this); }

SheetA4_Window::SheetA4_Window(const SheetClass_Row& row) : row_(row) {}

PopupMenu_Model SheetA4_Window::WindowMenuModel() {
  return SheetMenu_A4Window(MayPrint(), MayPublish(), LanguageIndex(),
                            [this](PopupMenu_Model& menu) { PageMenu(&menu, 0); });
}

void SheetA4_Window::OnWindowMenu(int id) {
  switch (id) {
    case 0: return;
    case SheetMenu_Print: (void)Print(PrintCopies(), PrintMode_Dialog); return;  // a failure was shown
    case SheetMenu_A4Publish: PublishToScreens(); return;
    case SheetMenu_A4Close: CloseView(*this); return;
    default: PageMenu(nullptr, id); return;
  }
}

void SheetA4_Window::ShowWindowMenu(int) { OnWindowMenu(RunMenu(WindowMenuModel())); }

int SheetA4_Window::RunMenu(const PopupMenu_Model& menu) { return RunAtCursor(menu, this); }

Sheet_DesktopServices* SheetA4_Window::Desktop() { return DesktopOf(*this); }
