#pragma once

#include <QPageSize>
#include <QPrinter>
#include <filesystem>
#include <string>

#include "ui_kit/a4_page_view.h"

// Prints into a PDF file instead of asking for a printer, and counts how often it was asked.
class PdfChooser : public PrintChooser {
 public:
  std::string file;
  bool accept = true;
  int asked = 0;
  QPageSize paper{QPageSize::A4};
  int range_first = 0;  // 0: all pages
  int range_last = 0;
  int copies = 0;  // 0: the dialog's own count
  bool collate = true;
  bool Choose(QPrinter& printer, int, int& first, int& last) override {
    ++asked;
    if (!accept) return false;
    if (range_first > 0) {
      first = range_first;
      last = range_last;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    printer.setPageSize(paper);
    if (copies > 0) {
      printer.setCopyCount(copies);
      printer.setCollateCopies(collate);
    }
    return true;
  }
};

// A PdfChooser installed for as long as it lives; an old file of that name is removed first so
// it never passes for a new print.
class PdfChooser_Installed : public PdfChooser {
 public:
  explicit PdfChooser_Installed(std::string path) {
    file = std::move(path);
    std::filesystem::remove(file);
    previous_ = PrintChooser_Install(this);
  }
  ~PdfChooser_Installed() override { PrintChooser_Install(previous_); }
  PdfChooser_Installed(const PdfChooser_Installed&) = delete;
  PdfChooser_Installed& operator=(const PdfChooser_Installed&) = delete;

 private:
  PrintChooser* previous_ = nullptr;
};
