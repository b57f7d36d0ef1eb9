/*
 * Declares how the entry-list dialogs are laid out and run, and the Qt version of the file
 * chooser. A caller fills a presenter, passes it to RunDialog, which blocks until the window
 * closes, and then reads the presenter. The rows are declared apart from the windows, so a layout
 * can be had without opening one.
 */
#pragma once
// The windows of the entry-list dialogs, and the desktop's file dialogs and clipboard.
#include <optional>
#include <string>
#include <vector>

#include "platform/file_chooser.h"

// Forward declarations are enough for references; a caller that builds a presenter includes its
// model header itself.
class CDlgSignupList_Import;
class CDlgSignupInfo_Input;
class CDlgSignupEliminate;
class CDlgSignupList_Selected;
class CDlgSetSignupNum_forTable;
class CDlgSignupNumReplace;
class CDlg_SignupNumReplace_addOne;
class DlgExport_serpentine;
class CDlgFindPlayer;
class CDlgGroupNum_Selected;
class CDlgMacthFileInfo;
class CDlgModifyMovement;
class CDlgModifyRoundName;
class QWidget;

// Grid rows of each dialog's controls.
std::vector<std::vector<int>> DialogRows_SignupListImport();
std::vector<std::vector<int>> DialogRows_SignupInfoInput();
std::vector<std::vector<int>> DialogRows_SignupEliminate();
std::vector<std::vector<int>> DialogRows_SignupListSelected();
std::vector<std::vector<int>> DialogRows_SetSignupNumForTable();
std::vector<std::vector<int>> DialogRows_SignupNumReplace();
std::vector<std::vector<int>> DialogRows_SignupNumReplaceAddOne();
std::vector<std::vector<int>> DialogRows_ExportSerpentine();
std::vector<std::vector<int>> DialogRows_FindPlayer();
std::vector<std::vector<int>> DialogRows_GroupNumSelected();
std::vector<std::vector<int>> DialogRows_MatchFileInfo();
std::vector<std::vector<int>> DialogRows_ModifyMovement();
std::vector<std::vector<int>> DialogRows_ModifyRoundName();

bool RunDialog(CDlgSignupList_Import& model, QWidget* parent = nullptr);
bool RunDialog(CDlgSignupInfo_Input& model, QWidget* parent = nullptr);
bool RunDialog(CDlgSignupEliminate& model, QWidget* parent = nullptr);
bool RunDialog(CDlgSignupList_Selected& model, QWidget* parent = nullptr);
bool RunDialog(CDlgSetSignupNum_forTable& model, QWidget* parent = nullptr);
// Also opens the add-one dialog from its Add button.
bool RunDialog(CDlgSignupNumReplace& model, QWidget* parent = nullptr);
bool RunDialog(CDlg_SignupNumReplace_addOne& model, QWidget* parent = nullptr);
// Has no result, since closing this window confirms nothing.
void RunDialog(DlgExport_serpentine& model, QWidget* parent = nullptr);
bool RunDialog(CDlgFindPlayer& model, QWidget* parent = nullptr);
bool RunDialog(CDlgGroupNum_Selected& model, QWidget* parent = nullptr);
bool RunDialog(CDlgMacthFileInfo& model, QWidget* parent = nullptr);
bool RunDialog(CDlgModifyMovement& model, QWidget* parent = nullptr);
bool RunDialog(CDlgModifyRoundName& model, QWidget* parent = nullptr);

// QFileDialog and the system clipboard; install it once on the UI thread.
class QtFileChooser : public FileChooser {
 public:
  // Returns nothing on a cancel or when asking is not allowed at the moment; the extension has no
  // effect here.
  std::optional<std::string> OpenPath(const std::string& filter, const std::string& extension,
                                      const std::string& initial_name) override;
  // The extension is added to a typed name that has none. With ask_overwrite false an existing
  // file is returned without a question, so the caller answers for replacing it.
  std::optional<std::string> SavePath(const std::string& filter, const std::string& extension,
                                      const std::string& initial_name, bool ask_overwrite = true) override;
  // The clipboard's text in UTF-8, empty when it holds none.
  std::string ClipboardText() override;
};
