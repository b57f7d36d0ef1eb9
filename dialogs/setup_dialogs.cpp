#include "dialogs/setup_dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QTimer>

#include "core/text_util.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/field_dialog.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/section_wizard.h"
#include "dialogs/model/small_dialogs.h"
#include "ui_kit/model/popup_menu_model.h"
#include "ui_kit/popup_menu_runner.h"

std::vector<std::vector<int>> DialogRows_InputTextValue() { return {{1040}, {1014}}; }
std::vector<std::vector<int>> DialogRows_BridgeScoreSetting() { return {{1042, 1044}, {1120}}; }
std::vector<std::vector<int>> DialogRows_InputGroupNum() { return {{1116}}; }

std::vector<std::vector<int>> DialogRows_CreateMatchField() {
  return {{1135, 1010},       {1005, 1118},       {1041, 1119},       {1044, 1052, 1086}, {1067},
          {1068},             {1042, 1006},       {1060, 1117},       {1050, 1051},       {1053, 1054}};
}

std::vector<std::vector<int>> DialogRows_CreateMatchGroup() {
  return {{1040, 1066, 1099}, {1043, 1062},       {1079, 1084},       {1042, 1009},
          {1037, 1006},       {1039, 1007},       {1041, 1010},       {1044},
          {1061},             {1085, 1080}};
}

FieldDialogWindow::FieldDialogWindow(CDlgCreateMatchField& model, QWidget* parent)
    : ThinDialog(model, DialogRows_CreateMatchField(), parent) {}

void FieldDialogWindow::OnButton(int id) {
  if (id != CDlgCreateMatchField::kIdScaleButton) return ThinDialog::OnButton(id);
  auto& field = static_cast<CDlgCreateMatchField&>(model_);
  PullFromWidgets();
  const auto presets =
      FieldDialog_ScalePresets(ComboBox_SelectedCode(field.Control(CDlgCreateMatchField::kIdMethod).combo));
  PopupMenu_Model menu;
  for (const auto& [menu_id, text] : presets) menu.AddItem(menu_id, text);
  if (menu.IsEmpty()) return;
  const int chosen = PopupMenu_Run(menu, this, QCursor::pos());
  for (const auto& [menu_id, text] : presets)
    if (menu_id == chosen) field.ChoosePreset(text);
  PushToWidgets();
}

bool RunDialog(CDlgInputTextValue& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_InputTextValue(), parent);
}
bool RunDialog(CDlgBridgeScoreSetting& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_BridgeScoreSetting(), parent);
}
bool RunDialog(CDlgCreateGroup_InputGroupNum& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_InputGroupNum(), parent);
}
bool RunDialog(CDlgCreateMatchField& model, QWidget* parent) {
  FieldDialogWindow dialog(model, parent);
  dialog.Open();
  return dialog.exec() == QDialog::Accepted;
}
bool RunDialog(CDlgCreateMatchGroup& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_CreateMatchGroup(), parent);
}

std::optional<std::string> DialogsPrompt::AskText(const std::string& text, const std::string& initial) {
  CDlgInputTextValue dialog;
  dialog.Set_Language(language_);
  // A question of two parts, "caption\r\nprompt", shows the second part above the box; a
  // question of one part stands above the box too, not only in the title bar, where it is
  // easily missed and cut short.
  const size_t split = text.find("\r\n");
  dialog.Set_Caption(text.substr(0, split));
  dialog.Set_Prompt(split != std::string::npos ? text.substr(split + 2) : text);
  dialog.Set_Value(initial);
  if (!RunDialog(dialog)) return std::nullopt;
  return dialog.Get_Value();
}

namespace {

class NoticeWindow : public ThinDialog {
 public:
  // Close (2) sits in the button row and hides the window; the instance stays.
  NoticeWindow(DialogModel& model, QWidget* owner) : ThinDialog(model, {{1027}}, owner) {
    setModal(false);
    if (QWidget* close = ControlWidget(2)) close->setMinimumWidth(90);
  }
};

}  // namespace

namespace {

// The desktop that owns the notice windows (null: none, the windows are then parentless) and
// the windows themselves; each is null again once its owner has deleted it.
QPointer<QWidget>& NoticeOwner() {
  static QPointer<QWidget> owner;
  return owner;
}
QPointer<NoticeWindow>& PromptWindow() {
  static QPointer<NoticeWindow> window;
  return window;
}
QPointer<NoticeWindow>& CallWindow() {
  static QPointer<NoticeWindow> window;
  return window;
}

}  // namespace

void NoticeWindows_SetOwner(QWidget* owner) {
  NoticeOwner() = owner;
  for (NoticeWindow* w : {PromptWindow().data(), CallWindow().data()})
    if (w != nullptr) w->setParent(owner, w->windowFlags());  // the flags keep it a window of its own
}

ThinDialog& NoticeWindow_Prompt() {
  QPointer<NoticeWindow>& window = PromptWindow();
  if (window.isNull()) {
    auto* w = new NoticeWindow(CDlgPrompt_Instance(), NoticeOwner());  // goes with its owner
    w->setObjectName("320");
    auto* timer = new QTimer(w);
    QObject::connect(timer, &QTimer::timeout, w, [w] {
      CDlgPrompt_Instance().visible = w->isVisible();
      CDlgPrompt_Instance().TimerTick();
      w->PushToWidgets();
    });
    timer->start(1000);
    window = w;
  }
  return *window;
}

ThinDialog& NoticeWindow_CallTD() {
  QPointer<NoticeWindow>& window = CallWindow();
  if (window.isNull()) {
    auto* w = new NoticeWindow(CDDlg_Prompt_CallTD_Instance(), NoticeOwner());  // goes with its owner
    w->setObjectName("331");
    window = w;
  }
  return *window;
}

namespace {

// A notice never covers a question the program is asking: while a modal question runs, the
// notice opens beneath it without taking the keys, and the question stays on top.
void ShowBeneathQuestion(ThinDialog& w) {
  QWidget* question = QApplication::activeModalWidget();
  if (question == &w) question = nullptr;
  w.setAttribute(Qt::WA_ShowWithoutActivating, question != nullptr);
  w.show();
  if (question == nullptr) {
    w.raise();
    return;
  }
  question->raise();
  question->activateWindow();
}

}  // namespace

void NoticeWindow_ShowNotice(const std::string& title, const std::string& text, bool lock, int language) {
  ThinDialog& w = NoticeWindow_Prompt();
  CDlgPrompt_Instance().ShowNotice(title, text, lock, language);
  w.PushToWidgets();
  ShowBeneathQuestion(w);
}

void NoticeWindow_ForgetNotices() {
  if (PromptWindow().isNull()) return;
  ThinDialog& w = NoticeWindow_Prompt();
  CDlgPrompt_Instance().Forget();
  w.PushToWidgets();
  w.hide();
}

void NoticeWindow_AddCallTD(const std::string& text, int language) {
  ThinDialog& w = NoticeWindow_CallTD();
  w.PullFromWidgets();
  CDDlg_Prompt_CallTD_Instance().AddCallText(PeerText_Bounded(text, kPeerText_LineChars, language), language);
  w.PushToWidgets();
  ShowBeneathQuestion(w);
}

void NoticeWindows_FollowLanguage(int language) {
  CDlgPrompt_Instance().FollowLanguage(language);
  CDDlg_Prompt_CallTD_Instance().FollowLanguage(language);
  for (ThinDialog* w : {&NoticeWindow_Prompt(), &NoticeWindow_CallTD()}) {
    w->PullFromWidgets();  // the texts shown, so that pushing the captions keeps them
    w->PushToWidgets();
  }
}
