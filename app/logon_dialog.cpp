/*
 * Shows the stored logon settings in a small form and writes them back on OK. The constructor
 * fills the widgets from the settings object; accept copies them into that same object, saves it,
 * and closes the dialog only when the save succeeded. Cancel goes straight to reject and copies
 * nothing. Settings and prompt are held by reference, so both must outlive the dialog.
 */
#include "app/logon_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_texts.h"
#include "app/model/desktop_services.h"
#include "core/cipher.h"
#include "core/text_bilingual.h"
#include "platform/prompt.h"
#include "platform/qt/window_title.h"

namespace {

QString Lang(const char* literal, int language) {
  return QString::fromStdString(Text_SelectLanguage(literal, language));
}

}  // namespace

LogonSettingsDialog::LogonSettingsDialog(CLogonParam_save& settings, int language, Prompt& prompt, QWidget* parent)
    : QDialog(parent), settings_(settings), prompt_(prompt), language_(language) {
  setObjectName("LogonSettings");
  setWindowTitle(Lang(AppText_LogonCaption, language));
  auto* form = new QFormLayout(this);
  language_box_ = new QComboBox(this);
  language_box_->setObjectName("language");
  // The order of the two items matters: accept stores the bare index, 0 for 中文 and 1 for English,
  // so swapping them would change the meaning of what is saved.
  language_box_->addItem("中文");
  language_box_->addItem("English");
  language_box_->setCurrentIndex(LogonLanguage_Index(settings.Get_Language()));
  club_edit_ = new QLineEdit(QString::fromStdString(settings.Get_ClubName()), this);
  club_edit_->setObjectName("club");
  club_edit_->setMinimumWidth(260);
  password_edit_ = new QLineEdit(QString::fromStdString(settings.Get_Password()), this);
  password_edit_->setObjectName("password");
  password_edit_->setEchoMode(QLineEdit::Password);
  form->addRow(Lang(AppText_LogonLanguage, language), language_box_);
  form->addRow(Lang(AppText_LogonClub, language), club_edit_);
  form->addRow(Lang(kText_PasswordLabel, language), password_edit_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(Lang(AppText_Ok, language), QDialogButtonBox::AcceptRole);
  ok->setObjectName("1");
  QPushButton* cancel = buttons->addButton(Lang(kText_Cancel, language), QDialogButtonBox::RejectRole);
  cancel->setObjectName("2");
  connect(buttons, &QDialogButtonBox::accepted, this, &LogonSettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &LogonSettingsDialog::reject);
  form->addRow(buttons);
  setMinimumWidth(WindowTitle_Width(*this));
}

void LogonSettingsDialog::accept() {
  settings_.Set_Language(language_box_->currentIndex());
  settings_.Set_ClubName(club_edit_->text().toStdString());
  settings_.Set_Password(password_edit_->text().toStdString());
  // FileIO takes no values and saves what the object holds, so the three setters have to come
  // first.
  const std::string status = settings_.FileIO(true);
  // Returning before QDialog::accept is what keeps the dialog open, with the typed text still in
  // its fields. The message uses the language the dialog was opened in, even if another has just
  // been picked.
  if (!StoredText_Saved(status)) {
    // The status names the failure only; no field of the settings goes into it.
    prompt_.ShowMessage(Text_SelectLanguage(AppText_LogonSaveFailed, language_) +
                        Text_SelectLanguage(status, language_));
    return;
  }
  QDialog::accept();
}
