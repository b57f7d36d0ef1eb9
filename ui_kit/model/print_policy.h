#pragma once
// What printing decides before a printer is touched: when the print dialog is shown, the
// process's memory of the printer chosen last, the copies, the paper the page is scaled to,
// the scaling itself and the document name. UI thread only, no lock.
#include <string>
#include <vector>

#include "core/time_value.h"
#include "ui_kit/model/gdi_types.h"

// How Print asks for a printer.
enum PrintMode : int {
  PrintMode_Dialog = 1,      // the dialog every time
  PrintMode_Remembered = 3,  // the dialog only until a printer has been chosen in this process
  PrintMode_ChooseOnly = 5,  // the dialog, then nothing is printed
};

inline constexpr const char* PrintText_NoPrinter =
    "不能创建打印机,请检查.||Unable to create printer, please check.||<其它>";
// "%1" the file, "%2" why (File_ErrorText).
inline constexpr const char* PrintText_PdfNotWritten =
    "PDF文件%1没有写成: %2. 原有的同名文件没有改动.||"
    "The PDF file %1 was not written: %2. A file of that name that was there is as it was.||<其它>";
// Why a PDF was not written when the printer wrote it only in part and told no reason.
inline constexpr const char* PrintText_PdfCutShort =
    "文件没有写完整, 磁盘可能已满. 请腾出磁盘空间或另选文件夹, 然后再打印||"
    "it was cut short, as when the disk is full. Free some space on the disk or choose another folder, "
    "then print again||<其它>";

// A printer chosen in the dialog, as the process keeps it. Paper in 0.1 mm.
struct PrinterChoice {
  std::string printer_name;  // empty with an output file
  std::string output_file;   // printing to PDF
  int paper_width = 2100;
  int paper_length = 2970;
  int copies = 1;
  bool collate = true;
};

struct PrinterMemory {
  bool chosen = false;
  PrinterChoice choice;
  int job_counter = 1;
};

// The process's printer memory: empty at start, kept until exit.
PrinterMemory& PrinterMemory_Process();

// True when Print shows the dialog.
bool Print_ShowsDialog(int print_mode, const PrinterMemory& memory);
// Copies 1 or 2 override what the dialog chose; any other value keeps it.
int Print_Copies(int requested, int chosen);
// The pages first..last in the order they go out for `copies` copies that the printer does not
// make itself (a PDF file): collated, each copy whole in turn (1 2 3 1 2 3); else each page
// its copies together (1 1 2 2 3 3). One copy at least.
std::vector<int> Print_PageSequence(int first, int last, int copies, bool collate);

struct PaperCm {
  double width = 21;
  double length = 29.7;
  bool operator==(const PaperCm&) const = default;
};
// Paper below 6 x 10 cm prints as A4, above 29.71 x 42.1 cm as A3.
PaperCm Print_PaperCm(int width_tenth_mm, int length_tenth_mm);
// Window extent of the printer mapping, whose viewport extent is the printer's pixels per inch
// x 10: the page spans the paper, each axis scaled on its own. A landscape page runs along
// the paper's long side.
Gdi_Size Print_WindowExtent(bool landscape, const PaperCm& paper);
// "vxPrint" + the time + " doc " + " No-" + the job number.
std::string Print_DocumentName(TimeValue now, int job);
