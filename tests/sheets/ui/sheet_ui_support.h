#pragma once
// What the sheet window tests share: one application, a window placed in its desktop, and the
// offscreen grab into sheet_shots/.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

inline void EnsureApp() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_sheets_ui";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

// The window as a child of the desktop double, filling it.
template <class W, class Root>
void Place(W& wnd, Root& root, int id) {
  root.resize(1200, 850);
  wnd.CreateChild(&root, id, false);
  wnd.setGeometry(root.rect());
}

inline void Grab(QWidget& root, QWidget& w, const std::string& name) {
  QDir().mkpath("sheet_shots");
  root.show();
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString("sheet_shots/" + name + ".png")));
}
