/*
 * Shows A4 pages in a window and prints them. For the screen, SyncScreen hands the model the
 * client size and resolution before a height is computed or pages are painted, and paintEvent
 * draws into an image that is then copied to the window. For paper, Print settles printer, copies
 * and page range, asking the current chooser when the mode calls for it, and PrintPages draws
 * through a printer mapping. The choice lives in the process-wide PrinterMemory, so one print's
 * answers serve the next.
 */
#include "ui_kit/a4_page_view.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "core/file_staged.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "platform/prompt.h"
#include "platform/qt/window_place.h"
#include "ui_kit/qt_canvas.h"

namespace {

PrintChooser* g_chooser = nullptr;

// A plain factor of ten used twice: millimetres to tenths of a millimetre in StoreChoice,
// centimetres to millimetres in PrintPages.
constexpr double MmPerTenth = 10.0;

void StoreChoice(const QPrinter& printer, PrinterMemory& memory) {
  PrinterChoice& choice = memory.choice;
  // Just one of the two targets is kept: with an output file the printer name stays empty, and
  // Print and PrintPages test the file first.
  choice.printer_name = printer.outputFileName().isEmpty() ? printer.printerName().toStdString() : std::string();
  choice.output_file = printer.outputFileName().toStdString();
  const QSizeF mm = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
  // The shorter side is stored as the width however the sheet was turned, since PrintPages sets
  // the orientation itself. Adding 0.5 rounds: 209.97 mm becomes 2100, not 2099.
  choice.paper_width = static_cast<int>(std::min(mm.width(), mm.height()) * MmPerTenth + 0.5);
  choice.paper_length = static_cast<int>(std::max(mm.width(), mm.height()) * MmPerTenth + 0.5);
  choice.copies = printer.copyCount();
  choice.collate = printer.collateCopies();
  memory.chosen = true;
}

// A PDF written whole ends with its end-of-file mark (and perhaps a line end).
bool PdfFile_Whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The stream opens at its end, so tellg gives the size. A file that cannot be opened counts as
  // size 0 and, like an empty one, is not whole.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  if (size <= 0) return false;
  const std::streamoff tail = std::min<std::streamoff>(size, 32);
  std::string end(static_cast<std::size_t>(tail), '\0');
  in.seekg(size - tail);
  if (!in.read(end.data(), tail)) return false;
  while (!end.empty() && (end.back() == '\n' || end.back() == '\r' || end.back() == ' ')) end.pop_back();
  return end.ends_with("%%EOF");
}

}  // namespace

// first and last are written only when the user picked a page range; otherwise the caller's values
// stand. A refusal to ask returns false, which Print treats as Cancel.
bool DialogPrintChooser::Choose(QPrinter& printer, int page_count, int& first, int& last) {
  if (!OwnerMutex_MayAsk("DialogPrintChooser::Choose")) return false;
  QPrintDialog dialog(&printer, Window_Owner());
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);  // PDF stands in for a printer
  printer.setCollateCopies(true);
  dialog.setMinMax(1, page_count);
  printer.setFromTo(1, page_count);
  if (dialog.exec() != QDialog::Accepted) return false;
  if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
    // last is clamped against the already clamped first, so the range cannot turn round: with 5
    // pages, 4 to 9 becomes 4 to 5, and 4 to 2 becomes 4 to 4.
    first = std::clamp(printer.fromPage(), 1, page_count);
    last = std::clamp(printer.toPage(), first, page_count);
  }
  return true;
}

PrintChooser& PrintChooser_Current() {
  static DialogPrintChooser dialog;
  return g_chooser != nullptr ? *g_chooser : dialog;
}

PrintChooser* PrintChooser_Install(PrintChooser* chooser) {
  PrintChooser* previous = g_chooser;
  g_chooser = chooser;
  return previous;
}

void WndA4pageView_kkbase::SyncScreen() {
  const Gdi_Rect client = ClientRect();
  SetScreen(client.Width(), client.Height(), logicalDpiX(), logicalDpiY());
}

int WndA4pageView_kkbase::ContentHeight() {
  SyncScreen();
  return PagesContentHeight(Unit());
}

void WndA4pageView_kkbase::PaintWindow(Canvas& dc, const Gdi_Rect& client) {
  SyncScreen();
  PaintPages(dc, client, Scroll().position);
}

void WndA4pageView_kkbase::paintEvent(QPaintEvent*) {
  const Gdi_Rect client = ClientRect();
  if (client.Height() <= 9 || client.Width() <= 0) return;
  QImage buffer(client.Width(), client.Height(), QImage::Format_RGB888);
  {
    // The inner block ends this painter before the image is drawn to the window. A new QImage
    // holds undefined pixels, so PaintWindow has to cover the whole client area.
    QPainter image_painter(&buffer);
    QtCanvas dc(image_painter);
    PaintWindow(dc, client);
  }
  QPainter painter(this);
  painter.drawImage(0, 0, buffer);
}

PrintResult WndA4pageView_kkbase::Print(int copies, int print_mode) {
  const int count = PageCount();
  int first = 1;
  int last = count;
  PrinterMemory& memory = PrinterMemory_Process();
  if (Print_ShowsDialog(print_mode, memory)) {
    QPrinter printer(QPrinter::HighResolution);
    if (memory.chosen) {
      if (!memory.choice.output_file.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(memory.choice.output_file));
      } else {
        printer.setPrinterName(QString::fromStdString(memory.choice.printer_name));
      }
    }
    if (!PrintChooser_Current().Choose(printer, count, first, last)) return Print_Cancelled;
    StoreChoice(printer, memory);
  }
  if (print_mode == PrintMode_ChooseOnly) return Print_ChoseOnly;
  // The settled number of copies is written back and so becomes part of the remembered choice.
  memory.choice.copies = Print_Copies(copies, memory.choice.copies);
  return PrintPages(memory.choice, first, last);
}

PrintResult WndA4pageView_kkbase::PrintPages(const PrinterChoice& choice, int first, int last) {
  const PaperCm paper = Print_PaperCm(choice.paper_width, choice.paper_length);
  QPrinter printer(QPrinter::HighResolution);
  // A PDF is painted under a temporary name and takes its own only once whole, so a print cut
  // off leaves the file that was there (or none), never half a document.
  std::optional<File_Staged> staged;
  // Both file refusals read staged, so they may run only after it has been emplaced. An error
  // number of 0 is reported as a general I/O error.
  const auto refuse_file = [&] {
    const std::string why = File_ErrorText(staged->Error() != 0 ? staged->Error() : EIO);
    WindowPrompt().ShowMessage(Text_Fill(PrintText_PdfNotWritten, LanguageIndex(),
                                         {choice.output_file, Text_SelectLanguage(why, LanguageIndex())}));
    return Print_Failed;
  };
  const auto refuse_cut_short = [&] {
    if (staged->Error() != 0) return refuse_file();
    WindowPrompt().ShowMessage(Text_Fill(PrintText_PdfNotWritten, LanguageIndex(),
                                         {choice.output_file, Text_SelectLanguage(PrintText_PdfCutShort, LanguageIndex())}));
    return Print_Failed;
  };
  if (!choice.output_file.empty()) {
    staged.emplace(choice.output_file);
    if (staged->TempPath().empty()) return refuse_file();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(staged->TempPath()));
  } else {
    printer.setPrinterName(QString::fromStdString(choice.printer_name));
  }
  // Full page puts the origin at the sheet's corner instead of the printable area's, which page
  // rectangles starting at (0, 0) rely on.
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(QSizeF(paper.width * MmPerTenth, paper.length * MmPerTenth),
                                QPageSize::Millimeter));
  printer.setPageOrientation(IsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setCopyCount(std::max(choice.copies, 1));
  printer.setCollateCopies(choice.collate);
  PrinterMemory& memory = PrinterMemory_Process();
  printer.setDocName(QString::fromStdString(Print_DocumentName(Time_Now(), memory.job_counter)));

  const auto refuse = [this] {
    WindowPrompt().ShowMessage(Text_SelectLanguage(PrintText_NoPrinter, LanguageIndex()));
    return Print_Failed;
  };
  QPainter painter;
  if (!printer.isValid() || !painter.begin(&printer)) return refuse();
  // Counted only after the painter has opened the printer, so a refused print does not use up a
  // number.
  ++memory.job_counter;
  const Gdi_Size extent = Print_WindowExtent(IsLandscape(), paper);
  Canvas_Mapping mapping;
  // The extent in page units is stretched over ten inches of paper: at 600 dpi the viewport is
  // 6000 device pixels wide.
  mapping.viewport_extent = {printer.logicalDpiX() * 10, printer.logicalDpiY() * 10};
  mapping.window_extent = extent;
  const int count = PageCount();
  // A printer makes the copies itself; a PDF file holds them only when they are drawn into it.
  const std::vector<int> sequence =
      printer.supportsMultipleCopies() ? Print_PageSequence(first, last, 1, true)
                                       : Print_PageSequence(first, last, choice.copies, choice.collate);
  for (size_t k = 0; k < sequence.size(); ++k) {
    const int page = sequence[k];
    if (k > 0 && !printer.newPage()) {
      painter.end();
      return refuse();
    }
    QtCanvas dc(painter);
    dc.SetMapping(mapping);
    const Gdi_Rect r = PageRect(page, Output_Printer);
    DrawPage(dc, r, Gdi_Rect{}, page, Output_Printer);
    // count is the whole document, not the range: printing pages 2 to 3 of 5 labels them 2/5 and
    // 3/5.
    DrawHeaderFooter(dc, r, page, count, Output_Printer);
  }
  // The painter must end first: Qt writes the closing part of a PDF then, and PdfFile_Whole looks
  // for it.
  const bool painted = painter.end() && printer.printerState() != QPrinter::Error;
  // The printer does not tell every failed write of its file (a full disk): a PDF is whole only
  // when it ends with its end-of-file mark, and only then takes the file's name.
  if (staged && (!painted || !PdfFile_Whole(staged->TempPath()))) return refuse_cut_short();
  if (staged && !staged->Commit(nullptr, 0)) return refuse_file();
  return Print_Done;
}

