/*
 * Links the grid and A4 sheet windows to the desktop for screen publishing and the window menu,
 * and gives them their printing and row heights. The desktop's services are looked up through the
 * root window at each use, and without them publishing and the menu do nothing. A grid window
 * hands out the services through a wrapper that marks when the screen pool is asked for, and its
 * destructor uses that mark to decide whether the pool must forget it.
 */
#include "sheets/ui/sheet_window.h"

#include "screens/ui/screen_dialogs_qt.h"

namespace {

Sheet_DesktopServices* DesktopOf(BridgeWnd_base& wnd) {
  // Gives null when the root window does not implement the desktop services, as for a sheet shown
  // on its own.
  return dynamic_cast<Sheet_DesktopServices*>(wnd.RootWnd());
}

ScreenPublish_Services* PublishServicesOf(BridgeWnd_base& wnd) {
  Sheet_DesktopServices* desktop = DesktopOf(wnd);
  return desktop == nullptr ? nullptr : desktop->SheetPublishServices();
}

// Forwards to the desktop's services and notes whether the pool was reached, so that a window
// knows at its end whether the pool may still name it.
class PoolNoting_Services : public ScreenPublish_Services {
 public:
  // Holds references only, so it must not outlive the services or the flag; the window makes one
  // on the stack for each publish or menu run.
  PoolNoting_Services(ScreenPublish_Services& inner, bool& reached) : inner_(inner), reached_(reached) {}
  int Language() override { return inner_.Language(); }
  Prompt& ServicesPrompt() override { return inner_.ServicesPrompt(); }
  BigScreen_vx::PoolList_screen& Pool() override {
    // Marked on asking for the pool, not on adding to it, so a true flag means that the pool may
    // name the window, not that it does. Nothing here sets it back to false.
    reached_ = true;
    return inner_.Pool();
  }
  void RepaintStrip() override { inner_.RepaintStrip(); }
  ColorRef ScreenBackground() override { return inner_.ScreenBackground(); }
  ScreenPicture_Ptr RenderPicture(int width, int height,
                                  const std::function<void(Canvas&, int, int)>& draw) override {
    return inner_.RenderPicture(width, height, draw);
  }
  bool RunSelection(CDlgScreen_Selected& dialog) override { return inner_.RunSelection(dialog); }
  TypedAsk Asker() override { return inner_.Asker(); }
  void ShowMainViews() override { inner_.ShowMainViews(); }
  ScreenList LoadScreens() override { return inner_.LoadScreens(); }

 private:
  ScreenPublish_Services& inner_;
  bool& reached_;
};

}  // namespace

Interface_BridgeWnd_Grid_base::Interface_BridgeWnd_Grid_base(const SheetClass_Row& row) : row_(row) {}

// Takes the window out of the pool before its address becomes invalid. The services are found
// through the root window, so the desktop must still be reachable at this point or the removal is
// skipped.
Interface_BridgeWnd_Grid_base::~Interface_BridgeWnd_Grid_base() {
  // Only a publication reached the pool, so asking for it here creates no strip.
  if (!published_) return;
  if (ScreenPublish_Services* services = PublishServices()) services->Pool().ForgetSource(this);
}

// The class row decides the height: the fixed and fitted rules ignore the value passed in, and
// only the stored rule leaves the switch to let the base class use it.
int Interface_BridgeWnd_Grid_base::RowHeight(int value) {
  switch (row_.row_height_rule) {
    case SheetRowHeight_Fixed: return row_.row_height_fixed;
    case SheetRowHeight_FitsPage: return FittedRowHeight();
    case SheetRowHeight_Stored: break;
  }
  return BridgeWnd_Grid_base::RowHeight(value);
}

// Clicks do nothing by default; a grid whose cells lead somewhere overrides this.
void Interface_BridgeWnd_Grid_base::OnCellClick(int, int, const Info_OnClick&) {}

void Interface_BridgeWnd_Grid_base::PrintWithDialog() { (void)Print(0, PrintMode_Dialog); }  // a failure was shown

void Interface_BridgeWnd_Grid_base::PublishToScreens(const std::vector<std::string>& addresses, bool realtime,
                                                     bool clear, bool one_page) {
  ScreenPublish_Services* services = PublishServices();
  if (services == nullptr) return;
  // Bound to published_, so the flag is already set by the time the call returns if the pool was
  // used.
  PoolNoting_Services noting(*services, published_);
  BridgeWnd_Grid_PublishToScreens(*this, noting, addresses, realtime, clear, one_page);
}

void Interface_BridgeWnd_Grid_base::ShowWindowMenu(int source) {
  // Outside a desktop there is nowhere to publish to or go back to.
  ScreenPublish_Services* services = PublishServices();
  if (services == nullptr) return;
  // The menu can publish as well, so it gets the same wrapper; with the plain services the
  // destructor would not know that the pool had been reached.
  PoolNoting_Services noting(*services, published_);
  WindowMenu_RunGrid(*this, noting, this, source, OptionsButton());
}

// Always shows the window, since the mode is fixed to GridData_Show.
void Interface_BridgeWnd_Grid_base::ShowContent(const SheetGridContent& content) {
  SetGridData(content.title, content.grid.TemplateRow(), content.grid.Rows(), GridData_Show, content.subtitle);
}

Sheet_DesktopServices* Interface_BridgeWnd_Grid_base::Desktop() { return DesktopOf(*this); }

ScreenPublish_Services* Interface_BridgeWnd_Grid_base::PublishServices() { return PublishServicesOf(*this); }

SheetA4_Window::SheetA4_Window(const SheetClass_Row& row) : row_(row) {}

void SheetA4_Window::PrintPages(int copies) { (void)Print(copies, PrintMode_Dialog); }  // a failure was shown

void SheetA4_Window::ShowWindowMenu(int source) {
  // As for the grids, no menu opens without the desktop's services.
  ScreenPublish_Services* services = PublishServices();
  if (services == nullptr) return;
  WindowMenu_RunA4(*this, *services, this, source, OptionsButton());
}

Sheet_DesktopServices* SheetA4_Window::Desktop() { return DesktopOf(*this); }

ScreenPublish_Services* SheetA4_Window::PublishServices() { return PublishServicesOf(*this); }
