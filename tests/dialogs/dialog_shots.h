#pragma once
// One QApplication for the dialog tests, and a grab of a shown dialog into the build folder
// "dialog_shots" so each can be looked at.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

inline void EnsureApp() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_dialogs";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

inline void Shot(QWidget& w, const std::string& name) {
  QDir().mkpath("dialog_shots");
  w.adjustSize();
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString("dialog_shots/" + name + ".png")));
}
