/*
 * Gives the entry-list dialogs their windows and puts the desktop's file dialogs and clipboard
 * behind the FileChooser interface. A RunDialog pairs a presenter with its rows of control ids and
 * runs it modally; the number-replace dialog also lends its presenter a hook for a child dialog.
 * The file choosers share one QFileDialog subclass that keeps a typed name with double quotes
 * whole, and they answer with a path or with nothing.
 */
#include "dialogs/entry_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>

#include "core/file_filter.h"
#include "core/owner_mutex.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/thin_dialog.h"
#include "platform/qt/window_place.h"

using Imp = CDlgSignupList_Import;
using Info = CDlgSignupInfo_Input;
using Table = CDlgSetSignupNum_forTable;
using Snake = DlgExport_serpentine;

std::vector<std::vector<int>> DialogRows_SignupListImport() {
  return {{Imp::kIdText},
          {Imp::kIdLoad, Imp::kIdSave, Imp::kIdPaste},
          {Imp::kIdEncodingNote},
          {Imp::kIdEncodingCaption, Imp::kIdEncoding},
          {Imp::kIdAddLabel, Imp::kIdSide}};
}
std::vector<std::vector<int>> DialogRows_SignupInfoInput() {
  return {{Info::kIdNameLabel, Info::kIdName},
          {Info::kIdPhoneLabel, Info::kIdPhone},
          {Info::kIdLeaderLabel, Info::kIdLeader},
          {Info::kIdCoachLabel, Info::kIdCoach},
          {Info::kIdMembersLabel, Info::kIdMembers}};
}
std::vector<std::vector<int>> DialogRows_SignupEliminate() {
  return {{CDlgSignupEliminate::kIdLabel}, {CDlgSignupEliminate::kIdRound}};
}
std::vector<std::vector<int>> DialogRows_SignupListSelected() {
  return {{CDlgSignupList_Selected::kIdPrompt},
          {CDlgSignupList_Selected::kIdList},
          {CDlgSignupList_Selected::kIdInvert, CDlgSignupList_Selected::kIdLines}};
}
std::vector<std::vector<int>> DialogRows_SetSignupNumForTable() {
  return {{Table::kIdHomeLabel, Table::kIdHome},
          {Table::kIdAwayLabel, Table::kIdAway},
          {Table::kIdSouthLabel, Table::kIdSouth},
          {Table::kIdWestLabel, Table::kIdWest},
          {Table::kIdWaiverLabel, Table::kIdWaiver}};
}
std::vector<std::vector<int>> DialogRows_SignupNumReplace() {
  return {{CDlgSignupNumReplace::kIdText}, {CDlgSignupNumReplace::kIdAdd}};
}
std::vector<std::vector<int>> DialogRows_SignupNumReplaceAddOne() {
  return {{CDlg_SignupNumReplace_addOne::kIdOld},
          {CDlg_SignupNumReplace_addOne::kIdLabel, CDlg_SignupNumReplace_addOne::kIdNew}};
}
std::vector<std::vector<int>> DialogRows_ExportSerpentine() {
  return {{Snake::kIdGroupsLabel, Snake::kIdGroups},
          {Snake::kIdPercentLabel, Snake::kIdPercent, Snake::kIdPercentSign},
          {Snake::kIdText},
          {Snake::kIdBuild, Snake::kIdSave}};
}
std::vector<std::vector<int>> DialogRows_FindPlayer() { return {{CDlgFindPlayer::kIdName}}; }
std::vector<std::vector<int>> DialogRows_GroupNumSelected() {
  return {{CDlgGroupNum_Selected::kIdList}, {CDlgGroupNum_Selected::kIdInvert, CDlgGroupNum_Selected::kIdLastRound}};
}
std::vector<std::vector<int>> DialogRows_MatchFileInfo() {
  return {{CDlgMacthFileInfo::kIdNameLabel, CDlgMacthFileInfo::kIdName}, {CDlgMacthFileInfo::kIdInfo}};
}
std::vector<std::vector<int>> DialogRows_ModifyMovement() { return {{CDlgModifyMovement::kIdText}}; }
std::vector<std::vector<int>> DialogRows_ModifyRoundName() {
  return {{CDlgModifyRoundName::kIdTakes}, {CDlgModifyRoundName::kIdName}};
}

bool RunDialog(CDlgSignupList_Import& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_SignupListImport(), parent);
}
bool RunDialog(CDlgSignupInfo_Input& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_SignupInfoInput(), parent);
}
bool RunDialog(CDlgSignupEliminate& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_SignupEliminate(), parent);
}
bool RunDialog(CDlgSignupList_Selected& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_SignupListSelected(), parent);
}
bool RunDialog(CDlgSetSignupNum_forTable& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_SetSignupNumForTable(), parent);
}
// Built by hand instead of through ThinDialog_Exec, because the add-one dialog needs this window
// as its parent.
bool RunDialog(CDlgSignupNumReplace& model, QWidget* parent) {
  ThinDialog dialog(model, DialogRows_SignupNumReplace(), parent);
  // Captures the local dialog by reference, so the hook may be called only until exec returns.
  model.run_add_one = [&dialog](CDlg_SignupNumReplace_addOne& add) { return RunDialog(add, &dialog); };
  dialog.Open();
  const bool ok = dialog.exec() == QDialog::Accepted;
  // The presenter outlives the window, so the reference to it is dropped here.
  model.run_add_one = nullptr;
  return ok;
}
bool RunDialog(CDlg_SignupNumReplace_addOne& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_SignupNumReplaceAddOne(), parent);
}
void RunDialog(DlgExport_serpentine& model, QWidget* parent) {
  (void)ThinDialog_Exec(model, DialogRows_ExportSerpentine(), parent);  // Close hands nothing back
}
bool RunDialog(CDlgFindPlayer& model, QWidget* parent) { return ThinDialog_Exec(model, DialogRows_FindPlayer(), parent); }
bool RunDialog(CDlgGroupNum_Selected& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_GroupNumSelected(), parent);
}
bool RunDialog(CDlgMacthFileInfo& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_MatchFileInfo(), parent);
}
bool RunDialog(CDlgModifyMovement& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_ModifyMovement(), parent);
}
bool RunDialog(CDlgModifyRoundName& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_ModifyRoundName(), parent);
}

namespace {

// Turns the program's own filter text into the form QFileDialog reads.
QString QtFilter(const std::string& filter) { return QString::fromStdString(FileFilter_ToQt(filter)); }

// An empty path becomes no choice, so callers have one case to test for.
std::optional<std::string> Chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

// Qt's own file dialog reads a typed name holding double quotes as a list of quoted names
// ("a" "b") and keeps only the quoted parts: "决赛" 2026.dbx became 决赛.dbx. Here a typed
// name is one name, every character kept: a file that exists is chosen through the list (so
// Qt's own "replace?" question still comes), a new one is taken as typed.
class WholeNameFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  // The path chosen: what was typed, or what Qt chose.
  QString ChosenPath() const {
    // A name taken as typed goes first: selectedFiles would read the edit's text again and split
    // it at the quotes.
    if (!typed_.isEmpty()) return typed_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
  }

  // Only a name with a double quote leaves Qt's own path. Saving "决赛" 2026 with the suffix dbx,
  // where no such file exists, gives "决赛" 2026.dbx in the shown directory, quotes kept.
  void accept() override {
    // Found by the object name Qt gives its name box; without that box the whole step is left to
    // Qt.
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit == nullptr || !edit->text().contains(u'"')) {
      QFileDialog::accept();
      return;
    }
    const QString name = edit->text();
    // A relative name counts from the directory the dialog shows, not from the process's working
    // directory.
    QString path = QDir::isAbsolutePath(name) ? name : directory().absoluteFilePath(name);
    // The suffix is added before the file is looked up, so the existence test below sees the final
    // name. A name that already has a dot keeps its ending: "a".txt stays as it is. The test reads
    // only the last path part, so a dot in a directory name does not count.
    if (acceptMode() == AcceptSave && !defaultSuffix().isEmpty() && !QFileInfo(path).fileName().contains(u'.'))
      path += u'.' + defaultSuffix();
    const QFileInfo info(path);
    // A directory is entered, not chosen, and the box is emptied for the name that follows.
    if (info.isDir()) {
      setDirectory(path);
      edit->clear();
      return;
    }
    if (!info.exists()) {
      // Opening a file that is not there: Qt says so.
      if (acceptMode() == AcceptOpen) {
        QFileDialog::accept();
        return;
      }
      // Goes to QDialog::accept past QFileDialog's own, which would parse the quotes.
      typed_ = path;
      QDialog::accept();
      return;
    }
    auto* list = findChild<QListView*>(QStringLiteral("listView"));
    auto* model = findChild<QFileSystemModel*>();
    // An index belongs to the model that made it, so it can be selected in the list only if the
    // list shows that same model.
    const QModelIndex index = model != nullptr ? model->index(path) : QModelIndex();
    if (list == nullptr || list->model() != model || !index.isValid()) {
      typed_ = path;  // no list to choose it in: taken as typed, as a new name is
      if (acceptMode() == AcceptOpen || testOption(DontConfirmOverwrite)) QDialog::accept();
      return;
    }
    // ClearAndSelect drops an earlier selection, so only this file is handed back; Rows takes all
    // columns of its line, not the name cell alone.
    list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QFileDialog::accept();
  }

 private:
  QString typed_;
};

}  // namespace

// The extension is not used here, as only the filter limits what is shown. Nothing is returned
// when asking is not allowed, when the user cancels or when the path is empty.
std::optional<std::string> QtFileChooser::OpenPath(const std::string& filter, const std::string&,
                                                   const std::string& initial_name) {
  // Tested before a dialog is built; a refusal looks to the caller just like a cancel.
  if (!OwnerMutex_MayAsk("QtFileChooser::OpenPath")) return std::nullopt;
  const QString start = QString::fromStdString(FileChooser_StartPath(initial_name));
  WholeNameFileDialog dialog(Window_Owner(), {}, {}, QtFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // A start that is an existing directory is only opened; any other start is preselected, which
  // puts its name in the box.
  const QFileInfo info(start);
  if (info.isDir())
    dialog.setDirectory(start);
  else
    dialog.selectFile(start);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return Chosen(dialog.ChosenPath());
}

// Works as OpenPath does, but may return a file that does not exist yet.
std::optional<std::string> QtFileChooser::SavePath(const std::string& filter, const std::string& extension,
                                                   const std::string& initial_name, bool ask_overwrite) {
  if (!OwnerMutex_MayAsk("QtFileChooser::SavePath")) return std::nullopt;
  WholeNameFileDialog dialog(Window_Owner(), {}, {}, QtFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Qt's option is the negative of the argument: ask_overwrite true leaves the replace question
  // on.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !ask_overwrite);
  // Both Qt and the accept above read this suffix, so quoted and plain names get the same ending.
  dialog.setDefaultSuffix(QString::fromStdString(extension));
  const QString start = QString::fromStdString(FileChooser_StartPath(initial_name));
  // An empty name or a pattern such as *.dbx is no file name to propose, so the start serves as a
  // directory. The name decides here, not the disk, since the file to be saved need not exist.
  if (initial_name.empty() || initial_name.find('*') != std::string::npos)
    dialog.setDirectory(start);
  else
    dialog.selectFile(start);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return Chosen(dialog.ChosenPath());
}

// Holds UTF-8, as toStdString gives it; a clipboard without text gives an empty string.
std::string QtFileChooser::ClipboardText() { return QApplication::clipboard()->text().toStdString(); }
