#include "online/ui/results_export_command.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "online/results_text.h"
#include "platform/prompt.h"

std::string FileFilter_ToQt(const std::string& filter) {
  // Pairs of "description|pattern", ended by an empty pair.
  std::string qt;
  size_t at = 0;
  while (at < filter.size()) {
    const size_t bar = filter.find('|', at);
    if (bar == std::string::npos) break;
    const std::string name = filter.substr(at, bar - at);
    const size_t end = filter.find('|', bar + 1);
    const std::string pattern = filter.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
    if (name.empty()) break;
    if (!qt.empty()) qt += ";;";
    qt += name + " (" + pattern + ")";
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return qt;
}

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
  // The filter's name in the director's language ("|" separates its parts, so it has one half).
  if (language != Lang_Chinese) request.filter = "Text file (.txt)|*.txt||";
  const std::optional<std::string> path = chooser.AskSavePath(request);
  if (!path) return std::nullopt;
  const std::string error = File_WriteText(*path, text, language);
  if (!error.empty()) {
    Prompt_Current().ShowMessage(Text_SelectLanguage(error, language));
    return std::nullopt;
  }
  return path;
}
