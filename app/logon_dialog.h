#pragma once
// The place of the UI language and the online account: language, club name and masked
// password, saved to the logon settings file on OK.
#include <QDialog>

class CLogonParam_save;
class Prompt;
class QComboBox;
class QLineEdit;

class LogonSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  // `prompt`: the prompt of the window it opens over, where a failed save is reported.
  LogonSettingsDialog(CLogonParam_save& settings, int language, Prompt& prompt, QWidget* parent = nullptr);
  // OK: the fields into the settings, then saved; a failed save is reported and the dialog
  // stays open.
  void accept() override;

  QComboBox* LanguageBox() const { return language_box_; }
  QLineEdit* ClubEdit() const { return club_edit_; }
  QLineEdit* PasswordEdit() const { return password_edit_; }

 private:
  CLogonParam_save& settings_;
  Prompt& prompt_;
  int language_;
  QComboBox* language_box_;
  QLineEdit* club_edit_;
  QLineEdit* password_edit_;
};
