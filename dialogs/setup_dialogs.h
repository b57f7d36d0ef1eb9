#pragma once
// The windows of the set-up dialogs and of the shared small dialogs.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/thin_dialog.h"
#include "platform/qt/qt_prompt.h"

class CDlgInputTextValue;
class CDlgBridgeScoreSetting;
class CDlgCreateGroup_InputGroupNum;
class CDlgCreateMatchField;
class CDlgCreateMatchGroup;
class QWidget;

// Grid rows of each dialog's controls.
std::vector<std::vector<int>> DialogRows_InputTextValue();
std::vector<std::vector<int>> DialogRows_BridgeScoreSetting();
std::vector<std::vector<int>> DialogRows_InputGroupNum();
std::vector<std::vector<int>> DialogRows_CreateMatchField();
std::vector<std::vector<int>> DialogRows_CreateMatchGroup();

// The field dialog's window: button 1086 pops up the preset scales.
class FieldDialogWindow : public ThinDialog {
  Q_OBJECT
 public:
  FieldDialogWindow(CDlgCreateMatchField& model, QWidget* parent = nullptr);

 protected:
  void OnButton(int id) override;
};

bool RunDialog(CDlgInputTextValue& model, QWidget* parent = nullptr);
bool RunDialog(CDlgBridgeScoreSetting& model, QWidget* parent = nullptr);
bool RunDialog(CDlgCreateGroup_InputGroupNum& model, QWidget* parent = nullptr);
bool RunDialog(CDlgCreateMatchField& model, QWidget* parent = nullptr);
bool RunDialog(CDlgCreateMatchGroup& model, QWidget* parent = nullptr);

// The desktop's prompt: message boxes as QtPrompt, the text question in CDlgInputTextValue.
class DialogsPrompt : public QtPrompt {
 public:
  explicit DialogsPrompt(int language) : language_(language) {}

 private:
  std::optional<std::string> AskText(const std::string& text, const std::string& initial) override;
  int language_;
};

// The notice windows (modeless, made on first use): one of each at a time, owned by the
// desktop given here, so they close with it; parentless while no desktop owns them. A
// window its owner deleted is made again on the next use.
void NoticeWindows_SetOwner(QWidget* owner);
ThinDialog& NoticeWindow_Prompt();
ThinDialog& NoticeWindow_CallTD();
// CDlgPrompt::ShowNotice shown in its window; its one-second timer ticks the countdown.
// The notices of a match that closed: the notice window emptied and hidden.
void NoticeWindow_ForgetNotices();
void NoticeWindow_ShowNotice(const std::string& title, const std::string& text, bool lock, int language);
// One call-the-director text added and the window shown.
void NoticeWindow_AddCallTD(const std::string& text, int language);
// After a change of the program's language: both notice windows, open or not, relabel at once.
void NoticeWindows_FollowLanguage(int language);
