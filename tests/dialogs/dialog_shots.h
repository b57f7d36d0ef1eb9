#pragma once
// One QApplication for the dialog tests, a grab of a shown dialog into the build folder
// "dialog_shots" so each can be looked at, and keys typed as the director types them.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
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
