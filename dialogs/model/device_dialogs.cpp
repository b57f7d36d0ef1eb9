/*
 * Holds the logic, apart from any window, of the device-server settings, the add-referee dialog,
 * the recorder-number map and its auto-fill. Constructors declare the controls, OnInit fills in
 * texts and values, and OnOk checks the boxes and either refuses or takes the values and returns
 * 0. The settings and the map open their child dialog through a hook the window layer sets; with
 * no hook the button does nothing. What a child hands back goes only into the parent's box, and
 * the parent's own OK stores it.
 */
#include "dialogs/model/device_dialogs.h"

#include <vector>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "devices/device_server.h"
#include "devices/net_setting.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/dialog_texts.h"
#include "platform/prompt.h"
#include "core/owner_mutex.h"

// Labels that the refusals of typed numbers name as well.
constexpr const char* kText_OpenRecorderStart = "录分器起始编号||First recorder number[cn:录分器起始编号]||<其它>";
constexpr const char* kText_ClosedRecorderStart = "闭室录分器起始编号||First recorder number of the closed room[cn:录分器起始编号]||<其它>";
// What the open room's first recorder takes when its numbers would meet the closed room's: %1 the
// closed room's first.
constexpr const char* kText_StartApartFromClosed =
    "编号不与闭室重复的起始号, 闭室从%1起||a first number whose recorders are not the closed room's (from %1 on)||<其它>";
// The secrets' labels, which their refusals name, and what each takes; a referee's password is
// counted in UTF-8 bytes, the codes in characters.
constexpr const char* kText_AccessCodeLabel = "接入码||Access code||<其它>";
constexpr const char* kText_TDPasswordLabel = "裁判密码||TD password||<其它>";
constexpr const char* kText_PrintCodeLabel = "自助打印接入码||Code for self print||<其它>";
// Serves both the access code and the self-print code, which have the same limit.
constexpr const char* kText_CodeTakes = "至少4个字符的接入码||a code of at least 4 characters||<其它>";
constexpr const char* kText_TDPasswordsTake =
    "每个至少3个字符的密码, 以 ; 分隔 (一个汉字算三个字符)||passwords of at least 3 letters each, apart by ; (a Chinese "
    "character counts as three)||<其它>";
// For repeats within the typed list; kText_TDPasswordFree is for a new password met in the
// existing list.
constexpr const char* kText_TDPasswordsDiffer =
    "互不相同的密码 (不分大小写)||passwords that differ from each other (in any letter case)||<其它>";
constexpr const char* kText_TDPasswordTakes =
    "至少4个字符的密码 (一个汉字算三个字符)||a password of at least 4 letters (a Chinese character counts as three)||<其它>";
constexpr const char* kText_TDPasswordFree =
    "其他裁判未用的密码 (不分大小写)||a password no other director has (in any letter case)||<其它>";
// Both the window's caption and the name the refusals give the map's box.
constexpr const char* kText_RecorderMapCaption = "Wifi录分器映射表||Recorder Number Mapping Table[cn:录分器编号映射表]||<其它>";

namespace {

// Counts characters where size() would count bytes: 决赛 is 2 here but 6 bytes in UTF-8.
int CharCount(const std::string& text) { return static_cast<int>(Utf8_ToWide(text).size()); }

}  // namespace

// A null pointer means the process-wide settings from NetSetting().
CDlgTCP_NetSetting::CDlgTCP_NetSetting(Net_setting_vx* settings)
    : settings_(settings != nullptr ? *settings : NetSetting()) {
  Declare(kIdCodeLabel, ControlKind::Label);
  DeclareSecret(kIdCode, ControlKind::Edit, kText_AccessCodeLabel);
  Declare(kIdTDLabel, ControlKind::Label);
  DeclareSecret(kIdTD, ControlKind::Edit, kText_TDPasswordLabel);
  Declare(kIdAddTD, ControlKind::Button, "+");
  Declare(kIdPrintLabel, ControlKind::Label);
  DeclareSecret(kIdPrintCode, ControlKind::Edit, kText_PrintCodeLabel);
  Declare(kIdPrintDeals, ControlKind::Check);
  Declare(kIdCallTD, ControlKind::Check);
  Declare(kIdSound, ControlKind::Check);
  Declare(kIdPort, ControlKind::Label);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
  Control(kIdTD).min_width = 260;
}

// The settings are loaded before the boxes are filled, so the dialog shows what is stored now.
void CDlgTCP_NetSetting::OnInit() {
  SetCaption("开启TCP...||Start TCP...[cn:开启TCP]||<其它>");
  SetText(kIdCodeLabel, kText_AccessCodeLabel);
  SetText(kIdTDLabel, kText_TDPasswordLabel);
  SetText(kIdPrintLabel, kText_PrintCodeLabel);
  SetText(kIdPrintDeals,
          "在队赛记分表上打印牌型表(<=16副)||Print deals on the scorecard (at most 16 boards)[cn:在记分表上打印牌型表]||<其它>");
  SetText(kIdCallTD, "在录分器上招请裁判||Call TD on recorder[cn:在录分器上招请裁判]||<其它>");
  SetText(kIdSound, "播放出牌叫牌声音(4平板)||Play the sounds of calls and cards (4 pads)[cn:播放出牌叫牌声音]||<其它>");
  // The port is a label only: it shows the default and cannot be edited here.
  Control(kIdPort).text =
      Text_FillSelected(Lang("TCP端口: %1||TCP port: %1(cn:TCP端口)||<其它>"), {Int_ToText(kDeviceServer_DefaultPort, true)});
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  // Loading may drop referee accounts older than 36 hours.
  settings_.LoadSave(false);
  // A code or password never set is no value a refusal keeps.
  const auto keeps = [](const std::string& stored) { return stored.empty() ? TypedKeeps::Nothing : TypedKeeps::OldValue; };
  ShowText(kIdCode, settings_.Get_AccessCode(), keeps(settings_.Get_AccessCode()));
  ShowText(kIdTD, settings_.Get_TDAccounts(), keeps(settings_.Get_TDAccounts()));
  ShowText(kIdPrintCode, settings_.Get_SelfPrintCode(), keeps(settings_.Get_SelfPrintCode()));
  Control(kIdPrintDeals).checked = settings_.Get_PrintDeals();
  Control(kIdCallTD).checked = settings_.Get_CallTD();
  Control(kIdSound).checked = settings_.Get_FourPadSound();
}

// The child works on the text now in the box, so accounts typed but not yet confirmed are kept and
// also count as taken. The longer list goes back to the box only when the child was confirmed.
void CDlgTCP_NetSetting::OnCommand(int id) {
  if (id != kIdAddTD || !run_add_td) return;
  CDlgTCP_AddTD add;
  add.Set_Language(language_);
  add.Set_Accounts(Control(kIdTD).text);
  if (RunOver(run_add_td, add)) Control(kIdTD).text = add.Get_Accounts();
}

// All checks come before the first setter, so a refused box leaves every setting as it was. The
// first box at fault is the one named.
OkAnswer CDlgTCP_NetSetting::OnOk() {
  const std::string code = Control(kIdCode).text;
  const std::string accounts = Control(kIdTD).text;
  const std::string print_code = Control(kIdPrintCode).text;
  if (CharCount(code) < 4) return Refuse(kIdCode, kText_CodeTakes);
  if (!TD_AccountsValid(accounts)) return Refuse(kIdTD, kText_TDPasswordsTake);
  // Looks for repeats only in a list that has already passed as well formed.
  if (!TD_FirstDuplicate(accounts).empty()) return Refuse(kIdTD, kText_TDPasswordsDiffer);
  if (CharCount(print_code) < 4) return Refuse(kIdPrintCode, kText_CodeTakes);
  settings_.Set_AccessCode(code);
  settings_.Set_TDAccounts(accounts);
  settings_.Set_SelfPrintCode(print_code);
  settings_.Set_PrintDeals(Control(kIdPrintDeals).checked);
  settings_.Set_CallTD(Control(kIdCallTD).checked);
  settings_.Set_FourPadSound(Control(kIdSound).checked);
  // Writes the settings out once, after all six values are set.
  settings_.LoadSave(true);
  return 0;
}

CDlgTCP_AddTD::CDlgTCP_AddTD() {
  Declare(kIdPasswordLabel, ControlKind::Label);
  DeclareSecret(kIdPassword, ControlKind::Edit, kText_PasswordLabel);
  Declare(kIdNameLabel, ControlKind::Label);
  Declare(kIdName, ControlKind::Edit);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
  // A director added has no old password to keep.
  KeepsNothing();
}

// Only the texts are set; both boxes start with what the declaration gave them.
void CDlgTCP_AddTD::OnInit() {
  SetCaption("添加裁判||Add TD[cn:添加裁判]||<其它>");
  SetText(kIdPasswordLabel, kText_PasswordLabel);
  SetText(kIdNameLabel, "姓名||Name||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
}

// The account list changes only after both checks, so after a refusal Get_Accounts still gives the
// old list. The name is not checked and may be empty.
OkAnswer CDlgTCP_AddTD::OnOk() {
  const std::string password = Control(kIdPassword).text;
  const std::string name = Control(kIdName).text;
  // Counts bytes: one Chinese character is 3 and is refused, two are 6 and pass.
  if (password.size() < 4) return Refuse(kIdPassword, kText_TDPasswordTakes);
  // A non-empty answer means that some account already has this password.
  if (!TD_FindAccount(accounts_, password).empty()) return Refuse(kIdPassword, kText_TDPasswordFree);
  accounts_ = TD_AddAccount(accounts_, password, name);
  return 0;
}

CDlg_RecoderNumMap::CDlg_RecoderNumMap() {
  Declare(kIdLabel, ControlKind::Label);
  // The box holds several lines but is read as one typed value; the reader only brings the lines
  // into plain form, and what they mean is checked in OnOk.
  DeclareTyped(kIdMap, ControlKind::MultiEdit, kText_RecorderMapCaption,
               TypedReader<std::string>{TypedKind::Line,
                                        // The lines read plain; OK takes the map from them.
                                        [](const std::string& typed, std::string& fault) {
                                          return RecorderNumberMap_TypedLines(typed, fault);
                                        },
                                        "1=101;-1=201", {}, {}, {}});
  Declare(kIdAutoFill, ControlKind::Button);
  Declare(kIdAutoFill4, ControlKind::Button);
  Declare(kIdShowHCP, ControlKind::Check);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
  Control(kIdMap).min_width = 320;
}

void CDlg_RecoderNumMap::OnInit() {
  SetCaption(kText_RecorderMapCaption);
  SetText(kIdLabel, "桌号对应的录分器编号||Recorder number of each table[cn:桌号=录分器编号]||<其它>");
  SetText(kIdAutoFill, "自动填充||Auto fill||<其它>");
  SetText(kIdAutoFill4, "4平板自动填充||Auto fill for 4 pads[cn:4平板自动填充]||<其它>");
  SetText(kIdShowHCP, "显示HCP||Show HCP[cn:显示HCP]||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  // With no stored map a refusal has no old value to offer.
  ShowTyped(kIdMap, map_text_, map_text_.empty() ? TypedKeeps::Nothing : TypedKeeps::OldValue);
  // Both auto-fill buttons are declared, but only the one that fits the recorder kind shows; the
  // HCP choice goes with four pads.
  Control(kIdAutoFill).visible = !four_pad_;
  Control(kIdAutoFill4).visible = four_pad_;
  Control(kIdShowHCP).visible = four_pad_;
  Control(kIdShowHCP).checked = show_hcp_;
}

// Both buttons open the same child dialog, and the id pressed decides between one recorder and
// four pads a table. The match type, first table and table count are passed on so that the child
// can propose its values.
void CDlg_RecoderNumMap::OnCommand(int id) {
  if ((id != kIdAutoFill && id != kIdAutoFill4) || !run_auto_fill) return;
  CDlg_RecoderNumMap_AutoFill fill;
  fill.Set_Language(language_);
  fill.Set_MatchType(match_type_);
  fill.Set_StartTable(start_table_);
  fill.Set_TableCount(table_count_);
  fill.Set_FourPad(id == kIdAutoFill4);
  // The stored map stays until OK, whatever the box shows.
  if (RunOver(run_auto_fill, fill))
    ShowTyped(kIdMap, fill.Get_ResultText(), map_text_.empty() ? TypedKeeps::Nothing : TypedKeeps::OldValue);
}

// The map read as typed ("1=１０１" maps 101), handed back in the program's own form; a line
// that does not read ("1=1O1") is refused naming it, and so is a recorder given to two tables,
// rooms or seats ("1=101" and "2=101"), quoting the second and naming the first.
OkAnswer CDlg_RecoderNumMap::OnOk() {
  // Reading takes two steps: first the box's text as plain lines, then the lines as a map. Each
  // can refuse, and map_text_ and show_hcp_ are set only after both succeed.
  std::string lines;
  if (!TypedForm(kIdMap).Into(lines)) return StayRefused();
  std::string bad_line;
  std::string repeat;
  RecorderNumberMap map;
  if (!RecorderNumberMap_TypedRead(lines, bad_line, &repeat).Into(map)) return Refuse(kIdMap, repeat, bad_line);
  // Stored from the map, not from the typed text, so the same map typed in different ways is kept
  // in one form.
  map_text_ = RecorderNumberMap_ToText(map, false);
  show_hcp_ = Control(kIdShowHCP).checked;
  return 0;
}

// Declares the closed room's controls for every match type; OnInit hides them when there is no
// closed room.
CDlg_RecoderNumMap_AutoFill::CDlg_RecoderNumMap_AutoFill() {
  Declare(kIdStartLabel, ControlKind::Label);
  Declare(kIdCountLabel, ControlKind::Label);
  Declare(kIdCount, ControlKind::Combo);
  Declare(kIdOpenLabel, ControlKind::Label);
  // A recorder number is never 0 nor below it (the map refuses such a number), so a start of 0
  // is refused naming the box.
  DeclareTyped(kIdOpenStart, ControlKind::Edit, kText_OpenRecorderStart, TypedRead_IntAtLeast(1));
  Declare(kIdClosedLabel, ControlKind::Label);
  DeclareTyped(kIdClosedStart, ControlKind::Edit, kText_ClosedRecorderStart, TypedRead_IntAtLeast(1));
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

// Needs the match type, first table and table count set beforehand, since the labels, the count's
// selection and the closed room's controls depend on them.
void CDlg_RecoderNumMap_AutoFill::OnInit() {
  SetCaption(" 自动生成录分器编号映射表||Auto generate the map of the recorder[cn:自动生成录分器编号映射表]||<其它>");
  Control(kIdStartLabel).text =
      Text_FillSelected(Lang("起始桌号: %1||Starting table number(cn:起始桌号): %1||<其它>"), {Int_ToText(start_table_, true)});
  ComboBox_FillFromRangeText(Control(kIdCount).combo, table_count_, "0~256", {}, false, kNoValue, {});
  SetText(kIdCountLabel, "桌数(基于开室)||Table count (Based on open rooms)[cn:桌数(基于开室)]||<其它>");
  const bool teams = MatchType_IsTeamMatch(match_type_);
  // With teams the label says that the start is the open room's; otherwise there is just one row
  // of recorders to name.
  Control(kIdOpenLabel).text = (teams ? Lang("开室||Open ||<其它>") : std::string()) +
                               Lang(kText_OpenRecorderStart);
  // Its refusals name the box as its label does, the open room's with teams.
  SetTypedField(kIdOpenStart, Control(kIdOpenLabel).text);
  ShowTyped(kIdOpenStart, "1", TypedKeeps::Nothing);
  SetText(kIdClosedLabel, kText_ClosedRecorderStart);
  // Proposing 1 and 101 leaves room for 100 tables with one recorder each, or 25 with four pads,
  // before the two rooms' numbers meet.
  ShowTyped(kIdClosedStart, "101", TypedKeeps::Nothing);
  Control(kIdClosedLabel).visible = teams;
  Control(kIdClosedStart).visible = teams;
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
}

// Reads the boxes from top to bottom and stops at the first that does not serve.
OkAnswer CDlg_RecoderNumMap_AutoFill::OnOk() {
  const int count = ComboBox_SelectedCode(Control(kIdCount).combo);
  // A count of 0 would give an empty map, so at least one table must be chosen.
  if (count < 1) return StayOpen(kIdCount, "请选择桌数.||Please select the tables count(cn:请选择桌数).||<其它>");
  const bool teams = MatchType_IsTeamMatch(match_type_);
  int open_start = 0;
  if (!TypedInt(kIdOpenStart).Into(open_start)) return StayRefused();
  // Without a closed room its box is not read.
  int closed_start = 0;
  // A hidden box must not hold up the OK, so its text is read only with teams; otherwise
  // closed_start stays 0, which tells the fill to leave the closed room out.
  if (teams && !TypedInt(kIdClosedStart).Into(closed_start)) return StayRefused();
  return Fill(count, open_start, closed_start);
}

// Fills a local map, so on a clash the result and the table count keep their old values. A clash
// needs two rooms, so the closed start named in the refusal is a real one.
OkAnswer CDlg_RecoderNumMap_AutoFill::Fill(int count, int open_start, int closed_start) {
  RecorderNumberMap map;
  if (!RecorderNumberMap_AutoFill(map, start_table_, count, open_start, closed_start, four_pad_))
    return Refuse(kIdOpenStart, Text_Fill(kText_StartApartFromClosed, language_, {std::to_string(closed_start)}));
  table_count_ = count;
  result_ = RecorderNumberMap_ToText(map, false);
  return 0;
}

// Maps recorder numbers to places, counting up from each room's start. With start_table 1, count 2
// and starts 1 and 101, recorders 1 and 2 go to tables 1 and 2, and 101 and 102 to tables -1 and
// -2, the minus marking the closed room. False means that a number came up twice; the map is then
// only partly filled and must not be used.
bool RecorderNumberMap_AutoFill(RecorderNumberMap& map, int start_table, int count, int open_start, int closed_start,
                                bool four_pad) {
  map.clear();
  int open_next = open_start;
  int closed_next = closed_start;
  // Gives one table its recorders and moves that room's counter on. Four pads take seats 0 to 3,
  // so table 1 starting at 1 uses 1 to 4 and table 2 goes on at 5; a single recorder has seat -1.
  auto insert = [&](int& next, int table) {
    for (int seat : four_pad ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{-1}) {
      // emplace does not replace an existing key, so a number already used by the other room shows
      // as a failed insert. With starts 1 and 101, that happens at the 101st table, whose
      // open-room number 101 was given to the first closed table.
      if (!map.emplace(next++, RecorderPlace{table, seat}).second) return false;
    }
    return true;
  };
  for (int i = 0; i < count; ++i) {
    const int table = start_table + i;
    if (!insert(open_next, table)) return false;
    // A closed start of 0 skips the closed room altogether.
    if (closed_start > 0 && !insert(closed_next, -table)) return false;
  }
  return true;
}
