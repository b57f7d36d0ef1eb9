/*
 * Settles the choices of a print job as plain calculations; only PrinterMemory_Process holds
 * state, one object shared by the whole process. Print_PaperCm brings the paper into a usable
 * range, and Print_WindowExtent turns such a size into scaling.
 */
#include "ui_kit/model/print_policy.h"

#include <algorithm>

namespace {

constexpr double MinPaperWidthCm = 6;
constexpr double MinPaperLengthCm = 10;
constexpr double MaxPaperWidthCm = 29.71;
constexpr double MaxPaperLengthCm = 42.1;
constexpr double TenthMmPerCm = 100;
constexpr double UnitsPerInchScaled = 25400;

}  // namespace

PrinterMemory& PrinterMemory_Process() {
  static PrinterMemory memory;
  return memory;
}

bool Print_ShowsDialog(int print_mode, const PrinterMemory& memory) {
  return !(print_mode == PrintMode_Remembered && memory.chosen);
}

int Print_Copies(int requested, int chosen) {
  return requested == 1 || requested == 2 ? requested : chosen;
}

// A last page before the first gives an empty list, whatever the copies.
std::vector<int> Print_PageSequence(int first, int last, int copies, bool collate) {
  std::vector<int> pages;
  copies = std::max(copies, 1);
  if (collate) {
    for (int copy = 0; copy < copies; ++copy)
      for (int page = first; page <= last; ++page) pages.push_back(page);
  } else {
    for (int page = first; page <= last; ++page)
      for (int copy = 0; copy < copies; ++copy) pages.push_back(page);
  }
  return pages;
}

PaperCm Print_PaperCm(int width_tenth_mm, int length_tenth_mm) {
  const double w = width_tenth_mm / TenthMmPerCm;
  const double l = length_tenth_mm / TenthMmPerCm;
  // Tested first, so a sheet of 5 x 50 cm becomes A4, not A3. Zero sizes end here too, which keeps
  // them out of the divisions in Print_WindowExtent.
  if (w < MinPaperWidthCm || l < MinPaperLengthCm) return {21, 29.7};
  if (w > MaxPaperWidthCm || l > MaxPaperLengthCm) return {29.7, 42};
  return {w, l};
}

Gdi_Size Print_WindowExtent(bool landscape, const PaperCm& paper) {
  if (!landscape) {
    // A4 gives 25400 on both axes. A3 gives 17959 x 17961: fewer units to the inch, so the same A4
    // drawing comes out larger and fills the sheet.
    return {static_cast<int>(21 / paper.width * UnitsPerInchScaled),
            static_cast<int>(29.7 / paper.length * UnitsPerInchScaled)};
  }
  const double long_side = std::max(paper.width, paper.length);
  const double short_side = std::min(paper.width, paper.length);
  return {static_cast<int>(29.7 / long_side * UnitsPerInchScaled),
          static_cast<int>(21 / short_side * UnitsPerInchScaled)};
}

std::string Print_DocumentName(TimeValue now, int job) {
  return "vxPrint" + Time_ToDateTimeText(now) + " doc " + " No-" + std::to_string(job);
}
