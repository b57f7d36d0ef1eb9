/*
 * Lets the director edit the proposed tables as text and takes the text back only when its lines
 * have the right form. The constructor ties TypedSheet to the edit box as its reader, OnInit fills
 * the box, and OnOk moves the text back into the member that the getter returns. Only the form is
 * checked: whether an entry or a board exists, or appears twice, is left to the director.
 */
#include "movements/round_start/adjust_sheet_dialog.h"

#include "core/text_util.h"
#include "core/typed_number.h"

namespace {

constexpr const char* kText_SheetField = "对阵表||VS table||<其它>";

// Every line of the sheet as typed: home:away[:third:fourth][>boards], each number whole and
// the boards a number list; given back plain. A part that does not read (which the sheet's
// reader would take as 0: "4:x" a bye) refuses the sheet, naming its line as typed.
TypedAnswer<std::string> TypedSheet(const std::string& text, std::string& fault) {
  std::vector<std::string> lines;
  // Dropping "\r" first lets text with either kind of line ending split at "\n" alone.
  StringList_Split(lines, Text_ReplaceAll(text, "\r", ""), "\n", true);
  for (const std::string& raw : lines) {
    const std::string line = Typed_PlainText(raw);
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // Without a ">" the cut is npos, and substr(0, npos) takes the whole line as the draw; the
    // boards are optional.
    const size_t cut = line.find('>');
    std::vector<std::string> numbers;
    StringList_Split(numbers, line.substr(0, cut), ":", false);
    // "1:2>1~4" has two numbers and passes this count; "5" has one and is refused.
    bool reads = numbers.size() >= 2 && numbers.size() <= 4;
    for (const std::string& number : numbers) reads = reads && TypedNumber_ToInt(number).HasValue();
    if (cut != std::string::npos) reads = reads && TypedNumber_ToList(line.substr(cut + 1), false).HasValue();
    if (!reads) {
      // The loop ends at the first bad line, so one fault is named at a time.
      fault = Text_TrimBlanks(raw);
      return TypedAnswer<std::string>::Refusal();
    }
  }
  return TypedAnswer<std::string>::Read(Typed_PlainText(text));
}

}  // namespace

CDlgRoundStart_AdjustTheMatchSheet::CDlgRoundStart_AdjustTheMatchSheet() {
  DeclareTyped(kIdText, ControlKind::MultiEdit, kText_SheetField, TypedReader<std::string>{TypedKind::Line, TypedSheet, "1:2>1~4", {}, {}, {}});
  Control(kIdText).min_width = 420;
  Declare(kIdHelp, ControlKind::Label);
  Declare(kIdExample, ControlKind::Label);
  Declare(kIdNote, ControlKind::Label);
  Declare(kIdLine, ControlKind::Line);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgRoundStart_AdjustTheMatchSheet::OnInit() {
  SetCaption(kText_SheetField);
  std::string text = sheet_text_;
  // Done on a copy, so the stored text keeps its own line endings until OK.
  Text_NormalizeNewlines(text, "\r\n", false);
  ShowTyped(kIdText, text, TypedKeeps::OldValue);
  SetText(kIdHelp,
          "每行是一桌;\n分隔符为[>],前面为对阵表,后面为牌号\n"
          "对阵表以冒号[:]分隔,前面为主队或南北,后面为客队或东西号以逗号分隔, 或以范围号[~]指定范围||"
          "One line for each table;\n[>] parts the draw (before it) from the boards (after it).\n"
          "In the draw a colon [:] parts home or NS from away or EW; boards are parted by commas, or a range is "
          "given with [~]||<其它>");
  SetText(kIdExample, "示例:\n1:2>1~8\n3:4>1,2,3\n7:9>2~8\n11:0>1~12||Example:\n1:2>1~8\n3:4>1,2,3\n7:9>2~8\n11:0>1~12||<其它>");
  SetText(kIdNote, "注:程序不检查对阵/牌号的合法性, 请自己掌握||Note: the program does not check the draw or the board "
                   "numbers; check them yourself.||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
}

OkAnswer CDlgRoundStart_AdjustTheMatchSheet::OnOk() {
  if (!TypedForm(kIdText).Into(sheet_text_)) return StayRefused();
  return 0;
}
