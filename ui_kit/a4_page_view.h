#pragma once
// The window of A4 pages: paints the page model double-buffered at a zoom that fits its
// width and prints page ranges through a print chooser (the print dialog, scripted in tests)
// onto CUPS printers or PDF files. UI thread only.
#include <QPrinter>

#include <string>

#include "ui_kit/bridge_wnd_base.h"
#include "ui_kit/model/a4_page.h"
#include "ui_kit/model/popup_menu_model.h"
#include "ui_kit/model/print_policy.h"

// Asks which printer and pages to print. Fills the printer (name or output file, paper,
// copies) and the page range; false on Cancel.
class PrintChooser {
 public:
  virtual ~PrintChooser() = default;
  [[nodiscard]] virtual bool Choose(QPrinter& printer, int page_count, int& first, int& last) = 0;
};

// The print dialog: collation on, page range enabled, no selection.
class DialogPrintChooser : public PrintChooser {
 public:
  bool Choose(QPrinter& printer, int page_count, int& first, int& last) override;
};

// The chooser in use; the print dialog until another is installed. Returns the previous one.
PrintChooser& PrintChooser_Current();
PrintChooser* PrintChooser_Install(PrintChooser* chooser);

enum PrintResult : int {
  Print_Done = 0,
  Print_Cancelled = 1,
  Print_ChoseOnly = 2,
  Print_Failed = 3,  // the printer could not be opened; the user has been told
};

class WndA4pageView_kkbase : public BridgeWnd_base, public virtual A4PageView_kkmodel {
  Q_OBJECT

 public:
  Wnd_Desktop_base_kk* PageServices() override { return RootServices(); }
  int ContentHeight() override;
  // Paints the visible pages into an off-screen picture first.
  void PaintWindow(Canvas& dc, const Gdi_Rect& client) override;

  [[nodiscard]] virtual PrintResult Print(int copies, int print_mode);
  [[nodiscard]] PrintResult PrintPages(const PrinterChoice& choice, int first, int last);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void SyncScreen();
};

// The A4 page windows of the result sheets: their window menu asks these four.
class Interface_BridgeWnd_A4Page_base : public WndA4pageView_kkbase {
  Q_OBJECT

 public:
  // Command 0 with a menu: append the view's own entries; without a menu: carry out command.
  virtual void PageMenu(PopupMenu_Model* /*menu*/, int /*command*/) {}
  virtual bool MayPublish() { return false; }
  virtual bool MayPrint() { return true; }
  virtual int PrintCopies() { return 0; }
};
