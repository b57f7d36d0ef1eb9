#include "app/field_wnd.h"

#include "app/desktop_wnd.h"
#include "core/text_bilingual.h"
#include "dialogs/model/field_dialog.h"
#include "dialogs/model/section_wizard.h"
#include "dialogs/setup_dialogs.h"
#include "model/field.h"
#include "online/ui/online_dialog_windows.h"
#include "ui_kit/model/canvas.h"

WndField_vx::WndField_vx(MatchWindow_Settings settings) : MatchWindowCore(std::move(settings)) {
  timer_.setInterval(kTimerMs);
  connect(&timer_, &QTimer::timeout, this, [this] { TimerTick(); });
  // Queued on this window: a call posted after it went is dropped with it.
  SetUiPoster([this](std::function<void()> call) { QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection); });
}

WndField_vx::~WndField_vx() {
  timer_.stop();
  Shutdown();
}

void WndField_vx::Create(BridgeWnd_base* parent, int id, MainStatusLine* status_line) {
  if (created_) return;
  created_ = true;
  CreateChild(parent, id, true);
  SetStatusLine(status_line);
  language_.store(BridgeWnd_base::LanguageIndex());
  UpdateCenterAccount();
  timer_.start();
  StartThreads();
}

DesktopWnd_kkSvr* WndField_vx::RootDesktop() { return qobject_cast<DesktopWnd_kkSvr*>(RootWnd()); }

void WndField_vx::UpdateCenterAccount() {
  if (DesktopWnd_kkSvr* desktop = RootDesktop())
    SetCenterAccount({desktop->LogonParam().Get_ClubName(), desktop->LogonParam().Get_Password()});
}

void WndField_vx::TimerTick() {
  language_.store(BridgeWnd_base::LanguageIndex());
  UpdateCenterAccount();
  OnTimerTick();
}

std::string WndField_vx::ClubName() const {
  Wnd_Desktop_base_kk* root = const_cast<WndField_vx*>(this)->RootServices();
  return root != nullptr ? root->ClubText() : std::string();
}

FieldOne_kk* WndField_vx::EditField(FieldOne_kk* field, const std::string& proposed_name) {
  const int language = UiLanguage();
  auto run = [&](CDlgCreateMatchField& dialog) {
    if (dialog.Get_Name().empty()) dialog.Set_Name(proposed_name);
    return RunDialog(dialog, this);
  };
  if (field == nullptr) return FieldMenu_NewField(MatchRoot(), MatchMutex(), language, run);
  return FieldMenu_EditField(MatchRoot(), *field, MatchMutex(), language, run) ? field : nullptr;
}

void WndField_vx::RefreshFieldTree() {
  OnScrollBar(Scroll_Top, 0);
  Refresh(true, true, true);
}

void WndField_vx::PaintWindow(Canvas& dc, const Gdi_Rect& client) {
  BridgeWnd_base::PaintWindow(dc, client);
  const std::string name = DisplayName();
  if (!name.empty()) {
    Gdi_Rect title = client;
    title.left += 8;
    title.top += 4;
    title.bottom = title.top + 28;
    dc.DrawText(name, title, DrawText_Left | DrawText_VCenter | DrawText_SingleLine);
  }
  const std::u16string status = GetStatusText();
  if (status.empty()) return;
  Gdi_Rect line = client;
  line.left += 4;
  line.top = line.bottom - 24;
  dc.DrawText(Wide_ToUtf8(status), line, DrawText_Left | DrawText_VCenter | DrawText_SingleLine);
}

MatchWindowCore::BackupChoice WndField_vx::RunBackupDialog(std::vector<std::string> names) {
  CDlgOnline_BackupFileList dialog;
  dialog.Set_Language(UiLanguage());
  dialog.Set_Names(std::move(names));
  BackupChoice choice;
  switch (RunDialog(dialog, this)) {
    case CDlgOnline_BackupFileList::End_Ok: choice.button = BackupChoice::Open; break;
    case CDlgOnline_BackupFileList::End_Delete: choice.button = BackupChoice::Delete; break;
    default: return choice;
  }
  choice.name = dialog.Get_ChosenName();
  return choice;
}
