/*
 * Presents the screen list for editing: the management dialog works on its own vector, and its
 * buttons take the IP from the selected row, change the vector through the ScreenList functions
 * and rebuild the rows. Adding and modifying pass through a second dialog, which checks the typed
 * values and hands them back through its getters. A connection test runs as BeginTest, RunTest and
 * FinishTest, and may correct the stored size. Nothing reaches the file until OnOk of the
 * management dialog.
 */
#include "screens/screen_manage.h"

#include "core/text_bilingual.h"
#include "core/text_list.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/dialog_texts.h"
#include "platform/prompt.h"
#include "core/owner_mutex.h"

// Labels that the refusals of typed numbers name as well.
constexpr const char* kText_ScreenSizeLabel = "宽x高||width x height||<其它>";

// Captions that depend on the language wait for OnInit, because the opener calls Set_Language only
// after construction.
CDlgScreen_AddModify::CDlgScreen_AddModify() {
  Declare(kIdIpLabel, ControlKind::Label);
  DeclareText(kIdIp, ControlKind::Edit, kText_ScreenIpLabel);
  Declare(kIdDescriptionLabel, ControlKind::Label);
  Declare(kIdDescription, ControlKind::Edit);
  Declare(kIdSizeLabel, ControlKind::Label);
  // Smaller than a screen can be is refused naming the box and the least size.
  DeclareTyped(kIdWidth, ControlKind::Edit, kText_ScreenSizeLabel, TypedRead_IntAtLeast(kScreenList_MinSize));
  Declare(kIdTimesLabel, ControlKind::Label, "x");
  DeclareTyped(kIdHeight, ControlKind::Edit, kText_ScreenSizeLabel, TypedRead_IntAtLeast(kScreenList_MinSize));
  Declare(kIdPixelsLabel, ControlKind::Label);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

// The opener must have set its values by now: an empty IP is what marks a screen being added
// rather than modified.
void CDlgScreen_AddModify::OnInit() {
  SetCaption("大屏添加||Add a screen[cn:大屏添加]||<其它>");
  SetText(kIdPixelsLabel, "像素||pixels||<其它>");
  SetText(kIdIpLabel, kText_ScreenIpLabel);
  SetText(kIdDescriptionLabel, "描述||Description||<其它>");
  SetText(kIdSizeLabel, kText_ScreenSizeLabel);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  // A screen added has no old values to keep.
  const TypedKeeps keeps = ip_.empty() ? TypedKeeps::Nothing : TypedKeeps::OldValue;
  if (ip_.empty()) KeepsNothing();
  ShowText(kIdIp, ip_, keeps);
  Control(kIdDescription).text = description_;
  // A new screen starts with empty size boxes.
  ShowTyped(kIdWidth, width_ > 0 ? std::to_string(width_) : "", keeps);
  ShowTyped(kIdHeight, height_ > 0 ? std::to_string(height_) : "", keeps);
}

OkAnswer CDlgScreen_AddModify::OnOk() {
  const std::string ip = Control(kIdIp).text;
  // Counts wide characters, not UTF-8 bytes, and checks nothing else about the form: "1.1.1" has 5
  // and passes, "1.1." has 4 and is refused.
  if (static_cast<int>(Utf8_ToWide(ip).size()) < kScreenIp_MinChars) return Refuse(kIdIp, kText_ScreenIpTakes);
  // When a screen is modified the opener leaves it out of this list, so its own unchanged IP is
  // accepted.
  if (ScreenList_Contains(other_screens_, ip)) return Refuse(kIdIp, kText_ScreenIpFree);
  // Empty boxes (a new screen) are refused as no size.
  int width = 0;
  if (!TypedInt(kIdWidth).Into(width)) return StayRefused();
  int height = 0;
  if (!TypedInt(kIdHeight).Into(height)) return StayRefused();
  // The members change only after every check has passed, so a refused OK leaves the values the
  // opener set.
  ip_ = ip;
  description_ = Control(kIdDescription).text;
  width_ = width;
  height_ = height;
  return 0;
}

CDlgScreen_manage::CDlgScreen_manage() {
  DeclareControls();
  ScreenList_LoadSave(screens_, false);
}

// Starts from the given screens instead of the file, but OnOk still saves to the usual file.
CDlgScreen_manage::CDlgScreen_manage(ScreenList screens) : screens_(std::move(screens)) { DeclareControls(); }

void CDlgScreen_manage::DeclareControls() {
  Declare(kIdList, ControlKind::CheckList);
  Control(kIdList).row_checks = false;
  Declare(kIdAdd, ControlKind::Button);
  Declare(kIdDelete, ControlKind::Button);
  Declare(kIdModify, ControlKind::Button);
  Declare(kIdDown, ControlKind::Button, "↓");
  Declare(kIdUp, ControlKind::Button, "↑");
  Declare(kIdResult, ControlKind::MultiEdit);
  // The connection tests' log only shows: the cursor opens on the list, never down here.
  Control(kIdResult).read_only = true;
  Declare(kIdTest, ControlKind::Button);
  Declare(kIdOk, ControlKind::Button);
}

void CDlgScreen_manage::OnInit() {
  caption_ = " " + Lang("大屏管理||Screen manage[cn:大屏管理]||<其它>");
  SetText(kIdAdd, kText_ButtonAdd);
  SetText(kIdDelete, kText_ButtonDelete);
  SetText(kIdModify, kText_ButtonModify);
  SetText(kIdTest, "连接测试||Test the connection||<其它>");
  SetText(kIdOk, kText_ButtonClose);
  SetText(kIdList, kText_ScreenColumn);
  // The add dialog accepts no empty IP, so a screen entered there is not preselected by this.
  Refresh("");
}

// Rebuilds the rows from screens_ in the same order. It has to follow each change to the vector,
// because SelectedIp reads the IP out of the row text and a stale row would name the wrong screen.
void CDlgScreen_manage::Refresh(const std::string& select_ip) {
  DlgControl& list = Control(kIdList);
  list.combo.Clear();
  list.checks.clear();
  std::vector<ScreenList_Item> rows;
  ScreenList_FillListCtrl(screens_, rows, select_ip, nullptr);
  for (const ScreenList_Item& row : rows) {
    // The first row of the IP is the one the buttons act on.
    if (row.selected && list.combo.selected < 0) list.combo.selected = list.combo.Count();
    list.combo.items.push_back({row.text, 0});
  }
  UpdateButtons();
}

void CDlgScreen_manage::UpdateButtons() {
  const DlgControl& list = Control(kIdList);
  const bool any = list.combo.selected >= 0 && list.combo.selected < list.combo.Count();
  // Modify is not in this group: it stays enabled without a selection and leaves it to SelectedIp
  // to ask for one.
  for (int id : {kIdDelete, kIdDown, kIdUp, kIdTest}) Control(id).enabled = any && !busy_;
  // A braced list needs a single element type, so the enum ids are cast to int to stand beside
  // kIdOk.
  for (int id : {static_cast<int>(kIdAdd), static_cast<int>(kIdModify), kIdOk}) Control(id).enabled = !busy_;
}

void CDlgScreen_manage::SetBusy(bool busy) {
  busy_ = busy;
  UpdateButtons();
}

std::optional<std::string> CDlgScreen_manage::SelectedIp() {
  const DlgControl& list = Control(kIdList);
  if (list.combo.selected < 0 || list.combo.selected >= list.combo.Count()) {
    Tell(kIdList, kText_ScreenPleaseSelect);
    return std::nullopt;
  }
  return ScreenList_IpOfItemText(list.combo.items[static_cast<size_t>(list.combo.selected)].text);
}

void CDlgScreen_manage::OnCommand(int id) {
  // Checked here as well as by disabling the buttons, so no command changes screens_ while a test
  // is marked as running.
  if (busy_) return;
  switch (id) {
    case kIdList: UpdateButtons(); break;
    case kIdAdd: Add(); break;
    case kIdDelete: Delete(); break;
    case kIdModify: Modify(); break;
    case kIdDown:
    case kIdUp: {
      const std::optional<std::string> ip = SelectedIp();
      if (!ip) return;
      if (id == kIdDown)
        (void)ScreenList_MoveDown(screens_, *ip);
      else
        (void)ScreenList_MoveUp(screens_, *ip);
      // Selects the moved screen again, so repeated clicks carry the same one further. At either
      // end the move does nothing and the rows are simply rebuilt.
      Refresh(*ip);
      break;
    }
    // Runs all three steps in a row and blocks the caller until the test has ended; SetBusy is not
    // used on this path.
    case kIdTest: {
      const std::optional<std::string> ip = BeginTest();
      if (!ip) return;
      int width = 0;
      int height = 0;
      const std::string error = RunTest(*ip, width, height);
      FinishTest(*ip, error, width, height);
      break;
    }
    default: break;
  }
}

void CDlgScreen_manage::Add() {
  CDlgScreen_AddModify dialog;
  dialog.Set_Language(language_);
  // The empty string leaves out no screen that has an IP, so a new screen may not take any IP in
  // use.
  dialog.Set_OtherScreens(OtherScreens(""));
  if (!run_add_modify || !RunOver(run_add_modify, dialog)) return;
  ScreenList_Add(screens_, dialog.Get_IP(), dialog.Get_Width(), dialog.Get_Height(), dialog.Get_Description());
  Refresh(dialog.Get_IP());
}

void CDlgScreen_manage::Delete() {
  const std::optional<std::string> ip = SelectedIp();
  if (!ip) return;
  if (!DialogPrompt().AskOkCancel(Text_JoinList({*ip, Lang(kText_ScreenAskDelete)}, language_))) return;
  ScreenList_Delete(screens_, *ip);
  // Leaves the selection empty, so a second click on Delete does not remove a neighbouring screen.
  Refresh("");
}

void CDlgScreen_manage::Modify() {
  const std::optional<std::string> ip = SelectedIp();
  if (!ip) return;
  const ScreenOne_setting screen = ScreenList_Find(screens_, *ip);
  // ScreenList_Find answers a missing screen with an empty record, so the empty IP means not
  // found.
  if (screen.IP().empty()) {
    DialogPrompt().ShowMessage(Lang(kText_ScreenNotFound));
    return;
  }
  CDlgScreen_AddModify dialog;
  dialog.Set_Language(language_);
  dialog.Set_IP(screen.IP());
  dialog.Set_Width(screen.Width());
  dialog.Set_Height(screen.Height());
  dialog.Set_Description(screen.Description());
  // The modified screen is left out, since otherwise keeping its IP would be refused as already
  // used.
  dialog.Set_OtherScreens(OtherScreens(*ip));
  if (!run_add_modify || !RunOver(run_add_modify, dialog)) return;
  // Looked up by the old IP, as the dialog may have returned a new one.
  ScreenList_Modify(screens_, *ip,
                    ScreenOne_setting(dialog.Get_IP(), dialog.Get_Width(), dialog.Get_Height(), dialog.Get_Description()));
  Refresh(dialog.Get_IP());
}

ScreenList CDlgScreen_manage::OtherScreens(const std::string& modified) const {
  ScreenList others;
  for (const ScreenOne_setting& screen : screens_)
    if (screen.IP() != modified) others.push_back(screen);
  return others;
}

std::optional<std::string> CDlgScreen_manage::BeginTest() { return SelectedIp(); }

// Reads only link_options from the dialog and leaves screens_ and the controls to FinishTest,
// which lets a window run it on another thread.
std::string CDlgScreen_manage::RunTest(const std::string& ip, int& width, int& height) const {
  const CommMsg_kk msg(kScreenMsg_Test);
  return Screen_TestConnection(msg, ip, width, height, link_options);
}

void CDlgScreen_manage::FinishTest(const std::string& ip, const std::string& error, int width, int height,
                                   const std::string& now_text) {
  const std::string result = Screen_TestConnectionText(error, width, height, language_);
  // The size is stored only if the test succeeded, both sides exceed 5 and ScreenList_UpdateSize
  // finds a large enough move. With 1920 x 1080 stored, a reported 1280 x 720 is taken and the row
  // text rebuilt, while 0 x 0 or 1924 x 1080 changes nothing.
  if (error.empty() && width > kScreenTest_MinReported && height > kScreenTest_MinReported &&
      ScreenList_UpdateSize(screens_, ip, width, height))
    Refresh(ip);
  // The log gets its line after failures too, whether or not a size was stored.
  EditBox_AppendText(Control(kIdResult).text, true, Text_JoinList({ip, result}, language_), true, now_text);
}

OkAnswer CDlgScreen_manage::OnOk() {
  // A test still running may yet store a size through FinishTest, which a save made now would
  // miss.
  if (busy_) return StayOpen(kIdOk);
  ScreenList_LoadSave(screens_, true);
  return 0;
}
