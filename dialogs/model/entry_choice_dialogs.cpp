/*
 * Runs small modal dialogs over one shared pattern. The constructor declares the controls, OnInit
 * fills them from public fields the opener has set, OnCommand serves the extra buttons, and OnOk
 * checks the input and copies it back into those fields. An OnOk that returns 0 has accepted the
 * input; a refusal goes back through Refuse, StayOpen or StayRefused instead. The opener therefore
 * has to fill the fields before the dialog starts and read them only after it was accepted. The
 * add-one box is opened from the replacement list, and the section choice is remembered between
 * openings in a function-local static.
 */
#include "dialogs/model/entry_choice_dialogs.h"

#include <algorithm>
#include <set>

#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/dialog_texts.h"
#include "dialogs/model/entry_text_tools.h"
#include "movements/table_dialog_rules.h"
#include "core/core_texts.h"
#include "movements/movement_text.h"
#include "platform/file_chooser.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "platform/prompt.h"
#include "core/owner_mutex.h"

// Labels that the refusals of typed numbers name as well.
constexpr const char* kText_ReplaceTo = "替换为||Replace to||<其它>";
// What the new number takes.
constexpr const char* kText_TeamNumberNotZero = "非0的参赛号||a team number other than 0||<其它>";
// %1 the old number.
constexpr const char* kText_NumberOtherThanOld = "与原号 %1 不同的参赛号||an entry number other than the old one, %1||<其它>";
// Given as the refusal when the new number is already the number of one of the rows.
constexpr const char* kText_NumberNoEntryHas = "未被参赛者使用的参赛号||an entry number no entry has||<其它>";
constexpr const char* kText_SomeReplacement = "至少一行“原号>新号”||at least one line old>new||<其它>";
// A round's name and what it takes (counted in the code page's bytes).
constexpr const char* kText_RoundNameField = "轮名||Round name||<其它>";
// States in words the limit that RoundName_Fits tests; the label in the dialog and both refusals
// use it, so the wording has to follow that test.
constexpr const char* kText_RoundNameTakes =
    "最多12个字符的名称 (一个汉字算两个字符)||a name of at most 12 letters (a Chinese character counts as two)||<其它>";
// The player's name looked for, and what it takes.
constexpr const char* kText_PlayerNameField = "牌手名称||Player's name||<其它>";
constexpr const char* kText_PlayerNameTakes = "至少1个字符的名称||a name of at least 1 character||<其它>";
constexpr const char* kText_AddOneReplacement = "添加一个替换||Add a replacement||<其它>";
// Serves as the visible label and as the field's name in a refusal, so the two read the same.
constexpr const char* kText_CarryPercent = "带分比例||Percent with score[cn:带分比例]||<其它>";

namespace {

// The replacements "old>new", one a line, as the old and new numbers one after the other in
// the order of the old numbers (a later line for the same old number wins).
TypedReader<std::vector<int>> TypedRead_Replacements() {
  // The list form lets a map travel through the typed-field machinery, which carries a vector of
  // ints; PairMap turns it back.
  return {TypedKind::Line,
          [](const std::string& typed, std::string& fault) -> TypedAnswer<std::vector<int>> {
            std::map<int, int> pairs;
            // One unreadable line refuses the whole text, so no partial set of pairs gets through;
            // the reason is left in fault.
            if (!SignupReplace_ReadPairs(typed, fault).Into(pairs)) return TypedAnswer<std::vector<int>>::Refusal();
            std::vector<int> flat;
            for (const auto& [old_num, new_num] : pairs) flat.insert(flat.end(), {old_num, new_num});
            return TypedAnswer<std::vector<int>>::Read(flat);
          },
          "3>5", {}, {}, {}};
}

// Rebuilds the map from the flat list: 3, 5, 7, 9 gives 3 to 5 and 7 to 9. Testing i + 1 against
// the size keeps the second read in range, and an empty list gives an empty map.
std::map<int, int> PairMap(const std::vector<int>& flat) {
  std::map<int, int> pairs;
  for (size_t i = 0; i + 1 < flat.size(); i += 2) pairs[flat[i]] = flat[i + 1];
  return pairs;
}

}  // namespace

// --- CDlg_SignupNumReplace_addOne ---

CDlg_SignupNumReplace_addOne::CDlg_SignupNumReplace_addOne() {
  KeepsNothing();
  Declare(kIdOld, ControlKind::Combo);
  Declare(kIdLabel, ControlKind::Label);
  // The extra test refuses 0 while the field is read, so the "0" that OnInit shows cannot be
  // accepted untouched.
  DeclareTyped(kIdNew, ControlKind::Edit, kText_ReplaceTo,
               TypedRead_With(TypedRead_Int(), [](int number) { return number != 0; }, kText_TeamNumberNotZero));
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlg_SignupNumReplace_addOne::OnInit() {
  SetCaption(kText_AddOneReplacement);
  SetText(kIdLabel, kText_ReplaceTo);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  // The rows must be set before this runs, as CDlgSignupNumReplace::OnCommand does. OnOk takes
  // kNoValue to mean that no old number is chosen.
  ComboBox_FillCodeList(Control(kIdOld).combo, rows, kNoValue);
  // A pair added to the list: nothing is kept when it is refused.
  ShowTyped(kIdNew, "0", TypedKeeps::Nothing);
}

OkAnswer CDlg_SignupNumReplace_addOne::OnOk() {
  const int selected = ComboBox_SelectedCode(Control(kIdOld).combo);
  // No choice becomes 0, so Store needs only one test for a missing old number.
  const int old_value = selected == kNoValue ? 0 : selected;
  int new_value = 0;
  if (!TypedInt(kIdNew).Into(new_value)) return StayRefused();
  return Store(old_value, new_value);
}

// Checks the pair and writes old_num and new_num only once all tests pass, so a refused pair
// leaves both fields as they were.
OkAnswer CDlg_SignupNumReplace_addOne::Store(int old_value, int new_value) {
  // The new number's 0 is refused by its reader; no old number chosen is a choice to make.
  if (old_value == 0) return StayOpen(kIdOld, "参赛号不能等于0.||A team number cannot be 0. (cn:队号不能等于0).||<其它>");
  // Comes before the search through the rows: the old number is itself one of the rows, so the
  // later test would catch this case with a less exact message.
  if (old_value == new_value) return Refuse(kIdNew, Text_Fill(kText_NumberOtherThanOld, language_, {std::to_string(old_value)}));
  // A number in use is refused even if another line would free it. With entries 3 and 5, neither
  // half of a swap 3>5 and 5>3 can be added here; such pairs can only be typed into the list,
  // where SignupReplace_CheckPairs judges them.
  if (std::any_of(rows.begin(), rows.end(), [new_value](const auto& row) { return row.first == new_value; }))
    return Refuse(kIdNew, kText_NumberNoEntryHas);
  old_num = old_value;
  new_num = new_value;
  return 0;
}

// --- CDlgSignupNumReplace ---

CDlgSignupNumReplace::CDlgSignupNumReplace() {
  KeepsNothing();
  DeclareTyped(kIdText, ControlKind::MultiEdit, "", TypedRead_Replacements());
  Declare(kIdAdd, ControlKind::Button);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgSignupNumReplace::OnInit() {
  caption_ = " " + caption_text;
  SetText(kIdAdd, kText_ButtonAdd);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  // The constructor declares this field without a name; it gets one here, because caption_text
  // comes from the opener.
  SetTypedField(kIdText, caption_text);
  // The replacements are new each time: nothing is kept when they are refused.
  ShowTyped(kIdText, "", TypedKeeps::Nothing);
}

void CDlgSignupNumReplace::OnCommand(int id) {
  // Without a run_add_one callback the Add button does nothing.
  if (id != kIdAdd || !run_add_one) return;
  CDlg_SignupNumReplace_addOne add;
  add.Set_Language(language_);
  add.rows = rows;
  // When the add box is not accepted, the typed text stays untouched.
  if (!RunOver(run_add_one, add)) return;
  // A line that does not read stays for the director to mend; the new pair goes below it.
  std::vector<int> current;
  if (!TypedListUnrefused(kIdText).Into(current)) {
    AppendTyped(kIdText, std::to_string(add.old_num) + ">" + std::to_string(add.new_num), false);
    return;
  }
  // Merging through the map makes the new pair replace an earlier one for the same old number and
  // puts the lines in order. A text of 7>9 and 3>5 with 3>6 added becomes the pairs 3>6 and 7>9.
  std::map<int, int> merged = PairMap(current);
  merged[add.old_num] = add.new_num;
  ShowTyped(kIdText, SignupReplace_WritePairs(merged), TypedKeeps::Nothing);
}

OkAnswer CDlgSignupNumReplace::OnOk() {
  std::vector<int> read;
  if (!TypedList(kIdText).Into(read)) return StayRefused();
  return Store(PairMap(read));
}

OkAnswer CDlgSignupNumReplace::Store(const std::map<int, int>& read) {
  // Set before the checks, so pairs counts as an answer only when this returns 0.
  pairs = read;
  if (pairs.empty()) return Refuse(kIdText, kText_SomeReplacement);
  std::set<int> existing;
  for (const auto& row : rows) existing.insert(row.first);
  // An empty result means the pairs are acceptable; otherwise it is the text the refusal shows.
  const std::string takes = SignupReplace_CheckPairs(pairs, existing, language_);
  if (!takes.empty()) return Refuse(kIdText, takes);
  // Asked last, so the director confirms only pairs that have passed the checks. Declining keeps
  // the dialog open with the text still there.
  if (!Confirm("请谨慎, 要替换么?||Please be cautious, do you want to replace it?"
               "?(cn:请谨慎, 要替换么?)||<其它>",
               kIdText))
    return StayRefused();
  return 0;
}

// --- DlgExport_serpentine ---

DlgExport_serpentine::DlgExport_serpentine() {
  Declare(kIdGroupsLabel, ControlKind::Label);
  Declare(kIdGroups, ControlKind::Combo);
  Declare(kIdPercentLabel, ControlKind::Label);
  DeclareTyped(kIdPercent, ControlKind::Edit, kText_CarryPercent, TypedRead_Int(true));
  Declare(kIdPercentSign, ControlKind::Label, "%");
  Declare(kIdText, ControlKind::MultiEdit);
  Control(kIdText).min_width = 520;
  Declare(kIdBuild, ControlKind::Button);
  Declare(kIdSave, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void DlgExport_serpentine::OnInit() {
  SetCaption("导出(蛇形分组)||Export (Snake shaped grouping)[cn:导出(蛇形分组)]||<其它>");
  SetText(kIdGroupsLabel, "组数||Group count[cn:组数]||<其它>");
  SetText(kIdPercentLabel, kText_CarryPercent);
  SetText(kIdBuild, "生成||Build||<其它>");
  SetText(kIdSave, "保存||Save||<其它>");
  // There is no OK button: the dialog hands nothing back, so its cancel button is captioned Close.
  SetText(kIdCancel, kText_ButtonClose);
  std::vector<std::string> counts;
  for (int g = 1; g <= 16; ++g) counts.push_back(std::to_string(g));
  ComboBox_FillTextList(Control(kIdGroups).combo, counts, 1);
  ShowTyped(kIdPercent, "", TypedKeeps::Nothing);  // a percentage for this export alone
  // The box starts with the source list, so saving before any build writes that list.
  Control(kIdText).text = source_text;
}

void DlgExport_serpentine::OnCommand(int id) {
  if (id == kIdBuild) {
    // The group counts are listed 1 to 16 in order.
    const int groups = Control(kIdGroups).combo.selected + 1;
    int percent = 0;
    // Builds from source_text and not from the box, so a second build with other values does not
    // regroup the first result; it does overwrite edits made in the box. A percentage that does
    // not read leaves the box as it is.
    if (TypedInt(kIdPercent).Into(percent)) Control(kIdText).text = Serpentine_Build(source_text, groups, percent);
  } else if (id == kIdSave) {
    const auto path = DialogFiles().SavePath(SignupText_Filter(Get_Language()), "txt", "*.txt");
    // Writes what the box shows at that moment, edits included. A chooser left without a path
    // writes nothing and reports nothing.
    if (path && !File_WriteUtf16Text(*path, Control(kIdText).text))
      Tell(kIdSave, kText_CannotCreateFile);
  }
}

// --- CDlgFindPlayer ---

CDlgFindPlayer::CDlgFindPlayer() {
  DeclareText(kIdName, ControlKind::EditableCombo, kText_PlayerNameField);
  Control(kIdName).min_width = 260;
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
  // A name to look for is no stored value: a refused one keeps nothing.
  KeepsNothing();
}

void CDlgFindPlayer::OnInit() {
  SetCaption(kText_EnterPlayerName);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  ComboModel& combo = Control(kIdName).combo;
  combo.Clear();
  // The code 0 is a filler: OnOk reads the text of the box and never the code of an item.
  for (const std::string& name : PlayerNames_Sorted(names)) combo.items.push_back(ComboItem{name, 0});
  combo.edit_text.clear();
}

OkAnswer CDlgFindPlayer::OnOk() {
  // Takes the text as typed, so a part of a name or a name outside the list is accepted too.
  const std::string text = Control(kIdName).combo.edit_text;
  if (text.empty()) return Refuse(kIdName, kText_PlayerNameTakes);
  chosen = text;
  return 0;
}

// --- CDlgGroupNum_Selected ---

std::vector<int>& GroupNum_RememberedChoice() {
  // Lives as long as the program and is shared by all openings of the section dialog; it is empty
  // until the first accepted choice. The reference lets OnOk replace it.
  static std::vector<int> remembered;
  return remembered;
}

CDlgGroupNum_Selected::CDlgGroupNum_Selected() {
  Declare(kIdList, ControlKind::CheckList);
  Control(kIdList).min_width = 260;
  Declare(kIdInvert, ControlKind::Button);
  Declare(kIdLastRound, ControlKind::Check);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgGroupNum_Selected::OnInit() {
  SetCaption("选择组||Select section[cn:选择组]||<其它>");
  DlgControl& list = Control(kIdList);
  SetText(kIdList, "组号||Section numbers[cn:组号]||<其它>");
  SetText(kIdInvert, "反 选||Invert||<其它>");
  SetText(kIdLastRound, "最后轮节||Last round/session||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  const std::vector<int>& remembered = GroupNum_RememberedChoice();
  list.combo.Clear();
  list.checks.clear();
  for (const auto& [value, text] : rows) {
    list.combo.items.push_back(ComboItem{text, value});
    const bool known = std::find(remembered.begin(), remembered.end(), value) != remembered.end();
    // Pushed once per item so that checks and items stay in step. With 2 and 5 remembered and rows
    // 1, 2 and 3, only 2 is ticked, and 5 has no row and is ignored. A lone row is ticked at once,
    // as there is nothing to choose between.
    list.checks.push_back(known || rows.size() == 1 || check_all);
  }
  // Clears a value the opener may have set, so a box that cannot be changed does not return true.
  if (!last_round_enabled) last_round = false;
  Control(kIdLastRound).enabled = last_round_enabled;
  Control(kIdLastRound).checked = last_round;
}

void CDlgGroupNum_Selected::OnCommand(int id) {
  if (id == kIdInvert) CheckList_Invert(Control(kIdList));
}

OkAnswer CDlgGroupNum_Selected::OnOk() {
  const std::vector<int> checked = CheckList_CheckedValues(Control(kIdList));
  if (checked.empty())
    return StayOpen(kIdList, "请选择至少一个组.||Please select at least one section(cn:请选择至少一个组).||<其它>");
  result = checked;
  last_round = Control(kIdLastRound).checked;
  // Remembered only on acceptance, so cancelling keeps the former choice. The list is replaced
  // whole: a remembered number that had no row this time is forgotten.
  GroupNum_RememberedChoice() = result;
  return 0;
}

// --- CDlgMacthFileInfo ---

CDlgMacthFileInfo::CDlgMacthFileInfo() {
  Declare(kIdNameLabel, ControlKind::Label);
  Declare(kIdName, ControlKind::Edit);
  Control(kIdName).min_width = 360;
  Declare(kIdInfo, ControlKind::MultiEdit);
  Control(kIdInfo).read_only = true;
  // The match file's path is shown whole, however long its folders are.
  Control(kIdInfo).wrap = MultiEditWrap::Words;
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgMacthFileInfo::OnInit() {
  SetCaption("比赛文件信息||Match file info||<其它>");
  SetText(kIdNameLabel, kText_MatchName);
  SetText(kIdOk, "修 改||Modify||<其它>");
  SetText(kIdCancel, kText_ButtonCancel);
  Control(kIdName).text = match_name;
  Control(kIdInfo).text = info_text;
}

OkAnswer CDlgMacthFileInfo::OnOk() {
  // Any name is taken, an empty one included; the info box is read-only and gives nothing back.
  match_name = Control(kIdName).text;
  return 0;
}

// --- CDlgModifyMovement ---

CDlgModifyMovement::CDlgModifyMovement() {
  DeclareTyped(kIdText, ControlKind::MultiEdit, kText_MovementSheet, MovementText_TypedReader());
  Control(kIdText).min_width = 480;
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgModifyMovement::OnInit() {
  SetCaption(kText_CreateSectionCaption);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  ShowTyped(kIdText, movement_text, TypedKeeps::OldValue);
}

// Stored as typed once every entry reads (an entry "1x:2" is no table 1 against 2) and every line
// is a round the section can play, as the new-section wizard has it: a text that is no movement
// would show as an invented table. Emptied, it is stored empty.
OkAnswer CDlgModifyMovement::OnOk() {
  std::string typed;
  if (!TypedForm(kIdText).Into(typed)) return StayRefused();
  if (!typed.empty()) {
    std::string faulty_line;
    // The check depends on match_type and group_count, so the opener must set both along with the
    // text.
    const std::string breaks = MovementText_Breaks(typed, match_type, group_count, language_, faulty_line);
    // An empty faulty_line means the fault belongs to no single line, and the refusal then names
    // the field alone.
    if (!breaks.empty()) return faulty_line.empty() ? Refuse(kIdText, breaks) : Refuse(kIdText, breaks, faulty_line);
  }
  movement_text = typed;
  return 0;
}

// --- CDlgModifyRoundName ---

CDlgModifyRoundName::CDlgModifyRoundName() {
  Declare(kIdTakes, ControlKind::Label);
  DeclareText(kIdName, ControlKind::EditableCombo, kText_RoundNameField);
  Control(kIdName).min_width = 260;
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgModifyRoundName::OnInit() {
  // The language is chosen first and the number filled in after, which is why this bypasses
  // SetCaption. Round 3 gives " Modify round name (Round 3)" in English.
  caption_ = Text_FillSelected(Lang(" 修改轮名 (第%1轮)||Modify round name (Round %1)||<其它>"), {std::to_string(round)});
  Control(kIdTakes).text = Lang(kText_RoundNameField) + ": " + Lang(kText_RoundNameTakes);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  const std::vector<std::string> presets = KnockoutRound_Names(language_);
  ComboModel& combo = Control(kIdName).combo;
  combo.Clear();
  for (const std::string& preset : presets) combo.items.push_back(ComboItem{preset, 0});
  // A round without a name has no old value that a refusal could say is kept.
  ShowText(kIdName, round_name, round_name.empty() ? TypedKeeps::Nothing : TypedKeeps::OldValue);
}

OkAnswer CDlgModifyRoundName::OnOk() {
  // The presets are only suggestions: whatever stands in the box is tested, and round_name changes
  // only if it fits.
  if (!RoundName_Fits(Control(kIdName).combo.edit_text)) return Refuse(kIdName, kText_RoundNameTakes);
  round_name = Control(kIdName).combo.edit_text;
  return 0;
}

// Returns the found text unchanged, or a message quoting the name looked for when found is empty
// or only blanks.
std::string FindPlayer_Answer(const std::string& chosen, const std::string& found, int language) {
  if (!Text_TrimBlanks(found).empty()) return found;
  return Text_Fill("没有找到名称中含有 \"%1\" 的牌手.||No player whose name holds \"%1\" is found.||<其它>", language,
                   {Typed_Quote(chosen, language)});
}

// Applies the same test as the dialog's OnOk to a name held outside it. Empty means the name fits;
// otherwise the result is the full refusal, and keeps tells it what becomes of the old value.
std::string RoundName_Refusal(const std::string& name, int language, TypedKeeps keeps) {
  if (RoundName_Fits(name)) return {};
  return Typed_RefusalTakes(Text_SelectLanguage(kText_RoundNameField, language), name, language,
                            Text_SelectLanguage(kText_RoundNameTakes, language), keeps);
}
