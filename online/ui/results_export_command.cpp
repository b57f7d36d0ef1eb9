#include "online/ui/results_export_command.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include "core/file_filter.h"
#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "online/results_text.h"
#include "platform/prompt.h"

QFileDialog* SaveFileDialog_Make(QWidget* parent, const SaveFileRequest& request) {
  auto* dialog = new QFileDialog(parent);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix(QString::fromStdString(request.default_extension));
  dialog->setNameFilter(QString::fromStdString(FileFilter_ToQt(request.filter)));
  // "*.txt" is a pattern, not a name: it stays the filter and the name field starts empty.
  if (request.default_name.find('*') == std::string::npos)
    dialog->selectFile(QString::fromStdString(request.default_name));
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
  return dialog;
}

std::optional<std::string> QtSaveFileChooser::AskSavePath(const SaveFileRequest& request) {
  if (!OwnerMutex_MayAsk("QtSaveFileChooser::AskSavePath")) return std::nullopt;
  QFileDialog* dialog = SaveFileDialog_Make(parent_, request);
  std::optional<std::string> path;
  if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
    path = dialog->selectedFiles().front().toStdString();
  delete dialog;
  return path;
}

std::optional<std::string> Group_ExportResultsCommand(const GroupOne_kk& group, OwnerMutex& match_mutex,
                                                      SaveFileChooser& chooser, int language) {
  std::string text;
  {
    std::lock_guard<OwnerMutex> hold(match_mutex);
    text = Group_ExportResultsText(group);
  }
  if (text.empty()) {
    Prompt_Current().ShowMessage(Text_SelectLanguage(kText_NoData, language));
    return std::nullopt;
  }
  SaveFileRequest request;
  request.filter = FileFilter_Make(kText_FilterText, "*.txt", language);
  const std::optional<std::string> path = chooser.AskSavePath(request);
  if (!path) return std::nullopt;
  const std::string error = File_WriteText(*path, text, language);
  if (!error.empty()) {
    Prompt_Current().ShowMessage(Text_SelectLanguage(error, language));
    return std::nullopt;
  }
  return path;
}
