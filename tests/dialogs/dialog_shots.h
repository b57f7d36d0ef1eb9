#pragma once
// One QApplication for the dialog tests, a grab of a shown dialog into the build folder
// "dialog_shots" so each can be looked at, and keys typed as the director types them.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "core/text_bilingual.h"
#include "tests/ui_kit/layout_checks.h"

inline void EnsureApp() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_dialogs";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

// Grabs the dialog as shown, and checks what the picture must show: a title that says what
// the window is and begins with its first word, every text in the language the name ends with
// ("_zh", else English) but the club's names, none cut, none past the window's edge
// (layout_checks.h).
inline void Shot(QWidget& w, const std::string& name) {
  QDir().mkpath("dialog_shots");
  // A model driven past a step in the test shows that step's controls: lay them out first.
  // adjustSize would hold the window to two thirds of the offscreen screen's 800 pixels and cut
  // a wide step at its edge, which no director's screen does.
  if (w.layout() != nullptr) w.layout()->activate();
  w.resize(w.sizeHint().expandedTo(w.minimumSizeHint()));
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString("dialog_shots/" + name + ".png")));
  const bool chinese = name.size() >= 3 && name.compare(name.size() - 3, 3, "_zh") == 0;
  layout_check::Faults faults;
  layout_check::CheckDialog(w, name, chinese ? Lang_Chinese : Lang_English, {}, faults);
  // The tests type club names in either language on purpose (a Chinese team in the English
  // view); the program's own texts are checked for their language by check_texts and the
  // every-view test, which knows each match's names.
  for (const std::string& fault : faults.found)
    if (fault.find("an English word in the Chinese half") == std::string::npos &&
        fault.find("Chinese in the English half") == std::string::npos)
      ADD_FAILURE() << fault;
}

// Keys typed into a box one by one, as the director types them.
inline void TypeKeys(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box, &press);
    QCoreApplication::sendEvent(box, &release);
  }
}

// What an editable combo box shows replaced by keys typed into it.
inline void TypeInCombo(QComboBox* combo, const QString& text) {
  combo->setFocus();
  combo->lineEdit()->selectAll();
  TypeKeys(combo->lineEdit(), text);
}
