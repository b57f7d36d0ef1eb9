#pragma once
// One QApplication for the whole test program, made on first use.
#include <QApplication>

inline void EnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_ui_kit";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}
