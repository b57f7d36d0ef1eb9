/*
 * Fills the entry-list dialogs from their fields and reads the answers back. Constructors declare
 * the controls, OnInit copies the fields the caller has set into them, and OnOk returns 0 once the
 * answers are stored, so the caller must set the fields before OnInit and read the results after
 * OK. The import dialog has the longest path: its box is filled from a field, a file or the
 * clipboard, and OnOk passes the side text to Store, which asks a question before it keeps
 * anything. The check-list functions work on a control's rows and check marks, and the choice list
 * uses them for its buttons and its result.
 */
#include "dialogs/model/entry_dialogs.h"

#include <algorithm>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_list.h"
#include "core/text_util.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/dialog_texts.h"
#include "platform/file_chooser.h"
#include "model/match_texts.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "platform/prompt.h"

// Labels that the refusals of typed numbers name as well.
constexpr const char* kText_CarryIncrement = "增量带分||Carry-over to add||<其它>";

namespace {

// The entry numbers the box's lines begin with, as the question names them; a line whose number
// does not read is left to the import, which names it.
std::vector<int> LineNumbers(const std::string& text) {
  // Walks the text once, gathering characters into a line and handing each finished line to the
  // lambda below. Numbers come out in the order of the lines, and a repeated number is kept twice.
  std::vector<int> numbers;
  std::string line;
  const auto take = [&] {
    const std::vector<std::string> groups = EntryListLine_Groups(line);
    line.clear();
    if (groups.empty()) return;
    // The number is what stands before the first comma or tab of the first group: "12,Lee" gives
    // "12". Without either separator find_first_of returns npos and the whole group is taken.
    const std::string head = groups[0].substr(0, groups[0].find_first_of(",\t"));
    std::string fault;
    int number = 0;
    // The blank test comes first, so a line with an empty head never reaches the number reader.
    // The fault text is dropped on purpose, since this list only words a question.
    if (!Text_TrimBlanks(head).empty() && TypedRead_Int().read(head, fault).Into(number)) numbers.push_back(number);
  };
  // Dropping "\r" makes "\r\n" and "\n" line ends read alike.
  for (const char c : text) {
    if (c == '\n') take();
    else if (c != '\r') line += c;
  }
  // The last line may have no line end, so it is taken here; after a closing "\n" the line is
  // empty.
  take();
  return numbers;
}

}  // namespace

// --- CDlgSignupList_Import ---

CDlgSignupList_Import::CDlgSignupList_Import() {
  Declare(kIdText, ControlKind::MultiEdit);
  Control(kIdText).min_width = 520;
  Declare(kIdLoad, ControlKind::Button);
  Declare(kIdSave, ControlKind::Button);
  Declare(kIdPaste, ControlKind::Button);
  // The note, caption and encoding box carry the same ids that load_line_ was built with, so the
  // two must stay in step.
  Declare(kIdEncodingNote, ControlKind::Label);
  Control(kIdEncodingNote).wrap = MultiEditWrap::Words;
  Declare(kIdEncodingCaption, ControlKind::Label);
  Declare(kIdEncoding, ControlKind::Combo);
  Declare(kIdAddLabel, ControlKind::Label);
  Declare(kIdSide, ControlKind::Edit);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgSignupList_Import::OnInit() {
  SetCaption(append_ ? kText_AppendImport
                     : "参赛表导入/导出||Signup list, Import/Export[cn:参赛表导入/导出]||<其它>");
  SetText(kIdLoad, "读取文件||Load file||<其它>");
  SetText(kIdSave, kText_ButtonSaveFile);
  SetText(kIdPaste, "粘贴||Paste||<其它>");
  SetText(kIdAddLabel, kText_CarryIncrement);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  Control(kIdText).text = list_text_;
  load_line_.Init(*this);
  // Appending, the side box takes the carry-over added to every entry read (empty adds none);
  // otherwise it holds the text saved under the list.
  if (append_) {
    // Whether the dialog appends is not known in the constructor, which declares a plain edit box,
    // so the typed reading is set up here. OnOk reads the box through TypedInt only in this same
    // case.
    DeclareTyped(kIdSide, ControlKind::Edit, kText_CarryIncrement, TypedRead_Hundredths(true));
    // A carry-over to add to the entries read: nothing stored a refusal would keep.
    ShowTyped(kIdSide, side_text_, TypedKeeps::Nothing);
  } else {
    Control(kIdSide).text = side_text_;
  }
  // Three forms come from two flags. A plain import shows Paste and hides the side box, an export
  // shows the side box with OK disabled, and appending shows the side box together with its label.
  Control(kIdOk).enabled = import_allowed_;
  Control(kIdPaste).visible = import_allowed_;
  Control(kIdSide).visible = !import_allowed_ || append_;
  Control(kIdAddLabel).visible = append_;
}

std::string CDlgSignupList_Import::SaveText(const std::string& box, const std::string& side) {
  // Box "1,A" with side "note" gives "1,A", an empty line and then "==note=="; an empty side adds
  // nothing, not even the line ends.
  return side.empty() ? box : box + "\r\n\r\n==" + side + "==";
}

void CDlgSignupList_Import::OnCommand(int id) {
  if (id == kIdLoad) {
    // A cancelled chooser gives no path, and the box stays untouched.
    const auto path = DialogFiles().OpenPath(SignupText_Filter(Get_Language()), "txt", "*.txt");
    if (!path) return;
    // A file no encoding reads leaves the box as it was, and says why; one read says how.
    std::string refusal;
    if (!load_line_.Load(*this, kIdText, *path, refusal)) Tell(kIdLoad, refusal);
  } else if (id == kIdEncoding) {
    load_line_.Pick(*this, kIdText);
  } else if (id == kIdPaste) {
    const std::string text = DialogFiles().ClipboardText();
    if (text.empty()) {
      Tell(kIdPaste, "请先拷贝||Please copy first[cn:请先拷贝]||<其它>");
      return;
    }
    // Pasting replaces the whole box instead of inserting at the cursor.
    Control(kIdText).text = text;
  } else if (id == kIdSave) {
    // When appending, the side box holds a carry-over and not text of the list, so it is kept out
    // of the saved file.
    const std::string text = SaveText(Control(kIdText).text, append_ ? std::string() : Control(kIdSide).text);
    // The proposal is the section's name: a "/" in it would be taken for a folder and the
    // name cut before it ("A/B" proposed as "B.txt" in a folder "A").
    const std::string proposal = file_name_.empty() ? "*" : Text_ReplaceAll(file_name_, "/", "-");
    const auto path = DialogFiles().SavePath(SignupText_Filter(Get_Language()), "txt", proposal + ".txt");
    // A cancelled save is passed over silently; only a failed write is told.
    if (path && !File_WriteUtf16Text(*path, text)) Tell(kIdSave, kText_CannotCreateFile);
  }
}

OkAnswer CDlgSignupList_Import::OnOk() {
  // Nothing to import: said, naming where the list comes from, rather than asked about.
  if (Text_TrimBlanks(Control(kIdText).text).empty())
    return StayOpen(kIdLoad, "参赛表是空的: 请读取文件或粘贴参赛表.||The entry list is empty: load a file or paste the list.||<其它>");
  // The carry-over added to every entry read (an empty box adds none), refused before the
  // question when it does not read.
  if (!append_) return Store(Control(kIdSide).text);
  // Reached only when appending. The value is in hundredths, so 1.5 is held as 150.
  ScoreHundredths increment = 0;
  if (!TypedInt(kIdSide).Into(increment)) return StayRefused();
  // The text passed on is rebuilt from the number read, not copied from the box, so the question
  // and the stored increment show the same form.
  return Store(Hundredths_ToText(increment, true, false));
}

OkAnswer CDlgSignupList_Import::Store(const std::string& side) {
  // The question says what the import does to which entries.
  const std::string numbers = Text_JoinNumbers(LineNumbers(Control(kIdText).text), language_);
  // Both an empty side and "0" choose the question without a carry-over, since neither changes a
  // score. Only the last form fills %2.
  std::string question;
  if (!append_)
    question = Text_Fill(kText_ImportReplaceAsk, language_, {numbers});
  else if (side.empty() || side == "0")
    question = Text_Fill(kText_ImportAppendAsk, language_, {numbers});
  else
    question = Text_Fill(kText_ImportAppendCarryAsk, language_, {numbers, side});
  // Nothing is stored before this answer, so declining leaves the list text and the increment as
  // they were.
  if (!Confirm(question, kIdText)) return StayRefused();
  list_text_ = Control(kIdText).text;
  increment_ = side;
  return 0;
}

// --- CDlgSignupInfo_Input ---

constexpr const char* kText_MembersLabel = "队员||Members[cn:队员]||<其它>";
CDlgSignupInfo_Input::CDlgSignupInfo_Input() {
  // Each label is paired with its box and declared just before it. Members alone needs
  // DeclareText, because it is a multi-line box with a rule on its characters.
  const std::pair<int, int> boxes[] = {{kIdNameLabel, kIdName},
                                      {kIdPhoneLabel, kIdPhone},
                                      {kIdLeaderLabel, kIdLeader},
                                      {kIdCoachLabel, kIdCoach},
                                      {kIdMembersLabel, kIdMembers}};
  for (const auto& [label, box] : boxes) {
    Declare(label, ControlKind::Label);
    if (box == kIdMembers)
      DeclareText(kIdMembers, ControlKind::MultiEdit, kText_MembersLabel);
    else
      Declare(box, ControlKind::Edit);
  }
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgSignupInfo_Input::OnInit() {
  SetCaption("队信息||Signup info[cn:报名信息]||<其它>");
  SetText(kIdNameLabel, "队名/省/等||Team name/City||<其它>");
  SetText(kIdPhoneLabel, "电话后4位||Tel Last four||<其它>");
  SetText(kIdLeaderLabel, "领队||Team Leader||<其它>");
  SetText(kIdCoachLabel, kText_CoachLabel);
  SetText(kIdMembersLabel, kText_MembersLabel);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  Control(kIdName).text = name;
  Control(kIdPhone).text = phone;
  Control(kIdLeader).text = leader;
  Control(kIdCoach).text = coach;
  // "A,B" opens as two lines. Text kept from an earlier OK already has one name a line and no
  // commas to replace, so it opens unchanged.
  Control(kIdMembers).text = Text_ReplaceAll(members, ",", "\r\n");
}

OkAnswer CDlgSignupInfo_Input::OnOk() {
  // The members are checked before any field is written, so a refusal leaves the name, phone,
  // leader and coach unchanged too. The refusal quotes the piece found and gives advice for its
  // separator.
  std::string separator;
  const std::string cut = Members_FirstCut(SignupMembers_FromJoined(Control(kIdMembers).text), separator);
  if (!cut.empty())
    return Refuse(kIdMembers, Text_SelectLanguage(Member_CutAdvice(separator), Get_Language()), cut);
  name = Control(kIdName).text;
  phone = Control(kIdPhone).text;
  leader = Control(kIdLeader).text;
  coach = Control(kIdCoach).text;
  members = Control(kIdMembers).text;
  return 0;
}

// --- CDlgSignupEliminate ---

CDlgSignupEliminate::CDlgSignupEliminate() {
  Declare(kIdLabel, ControlKind::Label);
  Declare(kIdRound, ControlKind::Combo);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgSignupEliminate::OnInit() {
  SetCaption("设置淘汰||Set eliminate[cn:设置淘汰]||<其它>");
  Control(kIdLabel).text =
      Text_FillSelected(Lang("[%1]的淘汰轮号||Round in which [%1] was knocked out||<其它>"), {entry_text});
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  // Code 0 is the row for an entry still playing; the other codes are the round numbers
  // themselves, so the selected code can be stored directly.
  std::vector<std::pair<int, std::string>> codes{{0, Lang("未淘汰||Not eliminated(cn:未淘汰)||<其它>")}};
  const std::string round_text = Lang("第%1轮淘汰||Knocked out in round %1(cn:第%1轮淘汰)||<其它>");
  // An elimination recorded beyond the last round keeps its own row, so that OK does not
  // silently clear it.
  for (int r = 1; r <= last_round; ++r) codes.emplace_back(r, Text_FillSelected(round_text, {std::to_string(r)}));
  // With last_round 5 and eliminate_round 7 the codes are 0 to 5 and then 7; round 6 gets no row.
  if (eliminate_round > last_round)
    codes.emplace_back(eliminate_round, Text_FillSelected(round_text, {std::to_string(eliminate_round)}));
  ComboBox_FillCodeList(Control(kIdRound).combo, codes, eliminate_round);
}

OkAnswer CDlgSignupEliminate::OnOk() {
  const int code = ComboBox_SelectedCode(Control(kIdRound).combo);
  // With no row selected the code is kNoValue, which is stored as 0, not eliminated.
  eliminate_round = code == kNoValue ? 0 : code;
  return 0;
}

// --- CDlgSignupList_Selected ---

void CheckList_Invert(DlgControl& list) {
  for (size_t i = 0; i < list.checks.size(); ++i) list.checks[i] = !list.checks[i];
}

void CheckList_SelectLines(DlgControl& list, const std::vector<int>& lines) {
  for (size_t i = 0; i < list.checks.size(); ++i)
    list.checks[i] = std::find(lines.begin(), lines.end(), static_cast<int>(i) + 1) != lines.end();
}

std::vector<int> CheckList_CheckedValues(const DlgControl& list) {
  std::vector<int> values;
  // Checks and items are parallel vectors joined by position; stopping at the shorter one keeps
  // the index within both.
  for (size_t i = 0; i < list.checks.size() && i < list.combo.items.size(); ++i)
    if (list.checks[i]) values.push_back(list.combo.items[i].data);
  return values;
}

CDlgSignupList_Selected::CDlgSignupList_Selected() {
  Declare(kIdPrompt, ControlKind::Label);
  Declare(kIdList, ControlKind::CheckList);
  Control(kIdList).min_width = 320;
  Declare(kIdInvert, ControlKind::Button);
  Declare(kIdLines, ControlKind::Button);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgSignupList_Selected::OnInit() {
  caption_ = " " + title;
  Control(kIdPrompt).text = prompt;
  DlgControl& list = Control(kIdList);
  list.text = heading;
  list.combo.Clear();
  // Each row's value goes into the item's data and its text into the label. The checks assigned
  // next must match these items in number and order, as reading the result relies on it.
  for (const auto& [value, text] : rows) list.combo.items.push_back(ComboItem{text, value});
  list.checks.assign(rows.size(), all_checked);
  SetText(kIdInvert, kText_SelectInvert);
  SetText(kIdLines, kText_SelectLinesButton);
  // The caller's captions are shown as given, while the default ones go through Lang to pick the
  // language.
  Control(kIdOk).text = ok_caption.empty() ? Lang(kText_ButtonOk) : ok_caption;
  Control(kIdCancel).text = cancel_caption.empty() ? Lang(kText_ButtonCancel) : cancel_caption;
}

void CDlgSignupList_Selected::OnCommand(int id) {
  if (id == kIdInvert) {
    CheckList_Invert(Control(kIdList));
  } else if (id == kIdLines) {
    std::vector<int> lines;
    if (TypedValue_Ask(Asker(), TypedRead_List(true), Lang("请输入行号||Input the line number[cn:请输入行号]||<其它>"),
                       "", "1~8", language_, TypedKeeps::Nothing)
            .Into(lines))
      CheckList_SelectLines(Control(kIdList), lines);
  }
}

OkAnswer CDlgSignupList_Selected::OnOk() {
  // With no row checked the result is empty and OK still succeeds, so the caller has to handle an
  // empty choice.
  result = CheckList_CheckedValues(Control(kIdList));
  return 0;
}

// --- CDlgSetSignupNum_forTable ---

CDlgSetSignupNum_forTable::CDlgSetSignupNum_forTable() {
  const std::pair<int, int> boxes[] = {{kIdHomeLabel, kIdHome},
                                      {kIdAwayLabel, kIdAway},
                                      {kIdSouthLabel, kIdSouth},
                                      {kIdWestLabel, kIdWest},
                                      {kIdWaiverLabel, kIdWaiver}};
  for (const auto& [label, box] : boxes) {
    Declare(label, ControlKind::Label);
    Declare(box, ControlKind::Combo);
  }
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

bool CDlgSetSignupNum_forTable::HasWaiver() const {
  // Asked both when the dialog opens and at OK, so that the box shown and the value stored follow
  // the same rule.
  return MatchType_IsTeamMatch(match_type);
}

void CDlgSetSignupNum_forTable::OnInit() {
  caption_ = " " + caption_text;
  const bool four_seats = MatchType_IsIndividual(match_type);
  if (four_seats) {
    // With four seats the home and away boxes serve as North and East, so home and away then hold
    // those seats' entries.
    Control(kIdHomeLabel).text = Seat_Mark(For::Page, Seat_North, Get_Language()).Text();
    Control(kIdAwayLabel).text = Seat_Mark(For::Page, Seat_East, Get_Language()).Text();
    Control(kIdSouthLabel).text = Seat_Mark(For::Page, Seat_South, Get_Language()).Text();
    Control(kIdWestLabel).text = Seat_Mark(For::Page, Seat_West, Get_Language()).Text();
  } else if (MatchType_IsTeam(match_type)) {
    SetText(kIdHomeLabel, kText_HomeTeam);
    SetText(kIdAwayLabel, kText_AwayTeam);
  } else {
    SetText(kIdHomeLabel, kText_SideNS);
    SetText(kIdAwayLabel, kText_SideEW);
  }
  for (int id : {kIdSouth, kIdSouthLabel, kIdWest, kIdWestLabel}) Control(id).visible = four_seats;
  SetText(kIdWaiverLabel, "弃权 ||Waiver[cn:弃权]||<其它>");
  // waiver_hidden affects the display alone: the box is still filled below and read at OK.
  const bool waiver_shown = HasWaiver() && !waiver_hidden;
  Control(kIdWaiver).visible = Control(kIdWaiverLabel).visible = waiver_shown;
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);

  ComboBox_FillCodeList(Control(kIdHome).combo, rows, home);
  ComboBox_FillCodeList(Control(kIdAway).combo, rows, away);
  ComboBox_FillCodeList(Control(kIdSouth).combo, rows, south);
  ComboBox_FillCodeList(Control(kIdWest).combo, rows, west);
  // The waiver rows are those of the entries given at opening.
  SelectionRows waivers{{0, Lang("0(无弃权)||0 (no abstention)[cn:无弃权]||<其它>")}};
  for (int entry : {home, away}) {
    // 0 stands for no entry here and already has its own row meaning no abstention. With home 3
    // and away 7 the rows are 0, 3 and 7; an entry missing from the given rows gets none.
    if (entry == 0) continue;
    auto it = std::find_if(rows.begin(), rows.end(), [entry](const auto& row) { return row.first == entry; });
    if (it != rows.end()) waivers.push_back(*it);
  }
  ComboBox_FillCodeList(Control(kIdWaiver).combo, waivers, waiver);
}

OkAnswer CDlgSetSignupNum_forTable::OnOk() {
  // Read into locals first, so that home and away keep their opening values when the two sides
  // turn out equal and the dialog stays open.
  const int new_home = ComboBox_SelectedCode(Control(kIdHome).combo);
  const int new_away = ComboBox_SelectedCode(Control(kIdAway).combo);
  if (MatchType_IsIndividual(match_type)) {
    south = ComboBox_SelectedCode(Control(kIdSouth).combo);
    west = ComboBox_SelectedCode(Control(kIdWest).combo);
  } else {
    // Two-sided matches have no South or West entry, so values left in the hidden boxes are not
    // taken over.
    south = west = 0;
    if (new_home == new_away) return StayOpen(kIdHome, "队号不能相同 ||Team numbers cannot be the same||<其它>");
  }
  home = new_home;
  away = new_away;
  // A match type without waivers stores 0, whatever the field held at opening.
  waiver = HasWaiver() ? ComboBox_SelectedCode(Control(kIdWaiver).combo) : 0;
  return 0;
}
