#pragma once
// One QApplication for the dialog tests, and a grab of a shown dialog into the build folder
// "dialog_shots" so each can be looked at.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "core/text_bilingual.h"
#include "tests/app/layout_checks.h"

inline void EnsureApp() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_dialogs";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

// Grabs the dialog as shown, and checks what the picture must show: a title that says what
// the window is and begins with its first word, every text in the language the name ends with
// ("_zh", else English), none cut, none past the window's edge (layout_checks.h).
inline void Shot(QWidget& w, const std::string& name) {
  QDir().mkpath("dialog_shots");
  w.adjustSize();
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString("dialog_shots/" + name + ".png")));
  const bool chinese = name.size() >= 3 && name.compare(name.size() - 3, 3, "_zh") == 0;
  layout_check::Faults faults;
  layout_check::CheckDialog(w, name, chinese ? Lang_Chinese : Lang_English, {}, faults);
  for (const std::string& fault : faults.found) ADD_FAILURE() << fault;
}
