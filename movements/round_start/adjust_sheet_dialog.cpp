#include "movements/round_start/adjust_sheet_dialog.h"

#include "core/text_util.h"

CDlgRoundStart_AdjustTheMatchSheet::CDlgRoundStart_AdjustTheMatchSheet() {
  Declare(kIdText, ControlKind::MultiEdit);
  Control(kIdText).min_width = 420;
  Declare(kIdHelp, ControlKind::Label);
  Declare(kIdExample, ControlKind::Label);
  Declare(kIdNote, ControlKind::Label);
  Declare(kIdLine, ControlKind::Line);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgRoundStart_AdjustTheMatchSheet::OnInit() {
  SetCaption("对阵表||VS table||<其它>");
  std::string text = sheet_text_;
  Text_NormalizeNewlines(text, "\r\n", false);
  Control(kIdText).text = text;
  SetText(kIdHelp,
          "每行是一桌;\n分隔符为[>],前面为对阵表,后面为牌号\n"
          "对阵表以冒号[:]分隔,前面为主队或南北,后面为客队或东西号以逗号分隔, 或以范围号[~]指定范围||"
          "One line for each table;\n[>] parts the draw (before it) from the boards (after it).\n"
          "In the draw a colon [:] parts home or NS from away or EW; boards are parted by commas, or a range is "
          "given with [~]||<其它>");
  SetText(kIdExample, "示例:\n1:2>1~8\n3:4>1,2,3\n7:9>2~8\n11:0>1~12||Example:\n1:2>1~8\n3:4>1,2,3\n7:9>2~8\n11:0>1~12||<其它>");
  SetText(kIdNote, "注:程序不检查 对阵/牌号 的合法性, 请自己掌握||Note: the program does not check the draw or the board "
                   "numbers; check them yourself.||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
}

int CDlgRoundStart_AdjustTheMatchSheet::OnOk() {
  sheet_text_ = Control(kIdText).text;
  return 0;
}
