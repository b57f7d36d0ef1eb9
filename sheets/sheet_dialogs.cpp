/*
 * Runs the logic of two dialogs without drawing anything: the settings for table cards, and the
 * choice of boards, round and session for an import. In both, the caller sets values, the
 * constructor has declared the controls, OnInit copies the values into them, OnCommand keeps
 * dependent controls in step, and OnOk checks the input and copies it back to the members that the
 * getters return. An OnOk that returns 0 has accepted the input; its other returns keep the dialog
 * open. OnInit must run before OnOk, since OnOk reads the controls and not the members.
 */
#include "sheets/sheet_dialogs.h"
#include "sheets/sheet_texts.h"

#include <algorithm>

#include "core/text_util.h"
#include "core/typed_number.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/dialog_texts.h"
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/model/small_dialogs.h"
#include "model/round_number.h"
#include "platform/prompt.h"
#include "sheets/sheet_texts.h"

namespace {

constexpr const char* kText_TableRangeField = "桌号范围||Table numbers||<其它>";
// What the table range takes: at most TableCard_MaxTables tables.
constexpr const char* kText_TableRangeTakes = "最多500桌的桌号列表||a list of at most 500 tables||<其它>";

// The index in this array is the digit height itself: 0 small, 1 medium, 2 large. The control ids
// are not in a usable numeric order, so code goes through the array and never computes an id from
// a height.
const int kDigitRadios[3] = {CDlgTableCard_setting::kIdSmall, CDlgTableCard_setting::kIdMedium,
                             CDlgTableCard_setting::kIdLarge};

}  // namespace

CDlgTableCard_setting::CDlgTableCard_setting() {
  Declare(kIdTitleLabel, ControlKind::Label);
  Declare(kIdTitle, ControlKind::Edit);
  Declare(kIdSubtitleLabel, ControlKind::Label);
  Declare(kIdSubtitle, ControlKind::Edit);
  Declare(kIdRangeLabel, ControlKind::Label);
  // The range is kept as typed once it reads; one longer than the reader's bound, which is far
  // above 500 tables, is let through to the refusal of more than 500 tables.
  DeclareTyped(kIdRange, ControlKind::Edit, kText_TableRangeField,
               TypedRead_With(TypedRead_By<std::string>(TypedKind::List,
                                                        [](const std::string& typed) {
                                                          // This first reader only decides whether the text is
                                                          // a list, and hands back the text itself, not the
                                                          // numbers. With too_long set, the text passes here
                                                          // so that the next check can refuse it with the
                                                          // message about 500 tables.
                                                          bool too_long = false;
                                                          const bool reads = TypedNumber_ToList(typed, false, &too_long).HasValue();
                                                          return reads || too_long ? TypedAnswer<std::string>::Read(typed)
                                                                                   : TypedAnswer<std::string>::Refusal();
                                                        }),
                              [](const std::string& range) {
                                // Counts the numbers the text stands for: "1~500" gives 500 and
                                // passes, "1~501" gives 501 and is refused. A text beyond the
                                // reader's bound fails at Into and is refused the same way.
                                std::vector<int> tables;
                                return TypedNumber_ToList(range, false).Into(tables) &&
                                       static_cast<int>(tables.size()) <= TableCard_MaxTables;
                              },
                              kText_TableRangeTakes));
  Declare(kIdDigitLabel, ControlKind::Label);
  for (int id : kDigitRadios) Declare(id, ControlKind::Radio);
  for (int id : {kIdHideFrame, kIdHideFooter, kIdLandscape, kIdShowDirection, kIdShowTeamName})
    Declare(id, ControlKind::Check);
  // The element type is named because kIdRange is a BoxId and the other two are enum values. A
  // plain braced list of mixed types would not compile.
  for (int id : std::initializer_list<int>{kIdTitle, kIdSubtitle, kIdRange}) Control(id).min_width = 320;
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

// Checks one radio and clears the other two. A value outside 0 to 2 clears all three, and OnOk
// then leaves digit_height_ as it was.
void CDlgTableCard_setting::SelectDigitHeight(int value) {
  for (int i = 0; i < 3; ++i) Control(kDigitRadios[i]).checked = i == value;
}

void CDlgTableCard_setting::OnInit() {
  SetCaption(" 桌卡设置||Table card setting[cn:桌卡设置]||<其它>");
  SetText(kIdTitleLabel, kText_TitleLabel);
  SetText(kIdSubtitleLabel, "副标题||Sub title||<其它>");
  SetText(kIdRangeLabel, kText_TableRangeField);
  SetText(kIdDigitLabel, "桌号字高||Height of the table numbers||<其它>");
  SetText(kIdSmall, "小||Small||<其它>");
  SetText(kIdMedium, "中||Medium||<其它>");
  SetText(kIdLarge, "大||Big||<其它>");
  SetText(kIdHideFrame, "隐藏框线||Hide frame||<其它>");
  SetText(kIdHideFooter, "隐藏页脚||Hide page footer||<其它>");
  SetText(kIdLandscape, "横向打印||Landscape||<其它>");
  SetText(kIdShowDirection, "显示方位||Show direction||<其它>");
  SetText(kIdShowTeamName, "显示队名||Show team name||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  Control(kIdTitle).text = title_;
  Control(kIdSubtitle).text = subtitle_;
  // An empty range has no earlier value that could be kept, so it is shown with
  // TypedKeeps::Nothing.
  ShowTyped(kIdRange, range_text_, range_text_.empty() ? TypedKeeps::Nothing : TypedKeeps::OldValue);
  SelectDigitHeight(digit_height_);
  Control(kIdHideFrame).checked = hide_frame_;
  Control(kIdHideFooter).checked = hide_footer_;
  Control(kIdLandscape).checked = landscape_;
  Control(kIdShowDirection).checked = show_direction_;
  Control(kIdShowTeamName).checked = show_team_name_;
}

void CDlgTableCard_setting::OnCommand(int id) {
  for (int i = 0; i < 3; ++i)
    if (id == kDigitRadios[i]) SelectDigitHeight(i);
}

OkAnswer CDlgTableCard_setting::OnOk() {
  for (int i = 0; i < 3; ++i)
    if (Control(kDigitRadios[i]).checked) digit_height_ = i;
  title_ = Control(kIdTitle).text;
  subtitle_ = Control(kIdSubtitle).text;
  // A refused range returns here, before the check boxes are read. The getters therefore describe
  // the whole form only after OnOk has returned 0.
  if (!TypedForm(kIdRange).Into(range_text_)) return StayRefused();
  hide_frame_ = Control(kIdHideFrame).checked;
  hide_footer_ = Control(kIdHideFooter).checked;
  landscape_ = Control(kIdLandscape).checked;
  show_direction_ = Control(kIdShowDirection).checked;
  show_team_name_ = Control(kIdShowTeamName).checked;
  return 0;
}

CDlg_ImportPBN_selected::CDlg_ImportPBN_selected() {
  Declare(kIdList, ControlKind::CheckList);
  Declare(kIdInvert, ControlKind::Button);
  Declare(kIdBoards, ControlKind::Button);
  Declare(kIdRound, ControlKind::Combo);
  Declare(kIdSession, ControlKind::Combo);
  Declare(kIdMultiSession, ControlKind::Check);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlg_ImportPBN_selected::OnInit() {
  SetCaption("请选择牌号||Please select the boards[cn:请选择牌号]||<其它>");
  SetText(kIdList, " 牌号|| Board numbers[cn:牌号]||<其它>");
  DlgControl& list = Control(kIdList);
  // The boards live in two parallel vectors, combo.items and checks, which must keep the same
  // length and order. Each item carries its board number as data. All boards start checked.
  list.combo.Clear();
  for (int board : boards_) list.combo.Add(std::to_string(board), board);
  list.checks.assign(boards_.size(), true);

  // Without a value yet the leading " Select..." row shows, which reads as no choice on OK.
  ComboBox_FillFromRangeText(Control(kIdRound).combo, round_ < 1 ? kNoValue : round_, "1~" + std::to_string(kMaxRound),
                             Lang(kText_RoundName), false, kNoValue, "", " Select...");
  ComboBox_FillFromRangeText(Control(kIdSession).combo, session_ < 1 ? kNoValue : session_, "1~" + std::to_string(kMaxSession),
                             Lang(kText_SessionName), false, kNoValue, "", " Select...");
  // Visibility is more than looks here: OnOk reads the round and the session only when their boxes
  // are visible. Without a round question the multi-session choice is dropped too; with one, its
  // check box shows only if the caller allowed several sessions.
  if (!ask_round_) {
    Control(kIdRound).visible = false;
    Control(kIdMultiSession).visible = false;
    multi_session_ = false;
  } else if (!multi_session_) {
    Control(kIdMultiSession).visible = false;
  }
  // The session box starts hidden and appears when the multi-session box is ticked, see OnCommand.
  Control(kIdSession).visible = false;

  SetText(kIdInvert, "反选||invert||<其它>");
  SetText(kIdBoards, kText_BoardsLabel);
  SetText(kIdMultiSession, "多节比赛||[Multi session||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
}

void CDlg_ImportPBN_selected::CheckTypedBoards() {
  DlgControl& list = Control(kIdList);
  int low = 0;
  int high = 0;
  // minmax_element on an empty list would return end iterators that must not be dereferenced, so
  // low and high stay 0 then. Otherwise they form the suggested answer: boards 1 to 16 give
  // "1~16".
  if (!list.combo.items.empty()) {
    const auto [lo, hi] = std::minmax_element(list.combo.items.begin(), list.combo.items.end(),
                                              [](const ComboItem& a, const ComboItem& b) { return a.data < b.data; });
    low = lo->data;
    high = hi->data;
  }
  // "1-5" is a range here, as the example on the card shows.
  const TypedAnswer<std::vector<int>> answer =
      TypedValue_Ask(Asker(),
                     TypedRead_By<std::vector<int>>(TypedKind::List,
                                                    [](const std::string& text) {
                                                      return TypedNumber_ToList(Text_ReplaceAll(Typed_PlainText(text), "-", "~"),
                                                                                false);
                                                    }),
                     Lang("请输入牌号||Input the board number[cn:请输入牌号]||<其它>"), "",
                     std::to_string(low) + "~" + std::to_string(high), language_, TypedKeeps::Nothing);
  std::vector<int> boards;
  // Without a readable answer the check marks stay as they are.
  if (!answer.Into(boards)) return;
  // The typed list replaces the earlier marks and does not add to them. With boards 1 to 16 in the
  // list, "3-5" leaves just 3, 4 and 5 checked. A typed number that is not in the list has no
  // effect, and neither has a repeat.
  list.checks.assign(list.combo.items.size(), false);
  for (size_t i = 0; i < list.combo.items.size(); ++i)
    list.checks[i] = std::find(boards.begin(), boards.end(), list.combo.items[i].data) != boards.end();
}

void CDlg_ImportPBN_selected::OnCommand(int id) {
  if (id == kIdInvert) {
    CheckList_Invert(Control(kIdList));
  } else if (id == kIdBoards) {
    CheckTypedBoards();
  } else if (id == kIdMultiSession) {
    Control(kIdSession).visible = Control(kIdMultiSession).checked;
  }
}

OkAnswer CDlg_ImportPBN_selected::OnOk() {
  // The list control is the source here, not boards_. After a refusal for an empty choice the
  // control still holds all the boards, so the user can check some and press OK again.
  boards_ = CheckList_CheckedValues(Control(kIdList));
  if (boards_.empty())
    return StayOpen(kIdList, "请选择至少一个.||Please select at least one(cn:请选择至少一个).||<其它>");
  // Both results are reset first, so a value set by the caller does not come back as an answer to
  // a question that was not shown.
  round_ = 0;
  session_ = -1;
  if (Control(kIdRound).visible) {
    round_ = ComboBox_SelectedCode(Control(kIdRound).combo);
    if (round_ < 1) return StayOpen(kIdRound, "请选择轮号.||Please select the round(cn:请选择轮号).||<其它>");
  }
  if (Control(kIdSession).visible) {
    // The combo counts sessions from 1 and the result counts from 0: choosing session 3 stores 2.
    // The row without a choice has a code below 1 and keeps the dialog open.
    const int session = ComboBox_SelectedCode(Control(kIdSession).combo);
    if (session < 1) return StayOpen(kIdSession, "请选择节号.||Please select the session(cn:请选择节号).||<其它>");
    session_ = session - 1;
  }
  // When the session was not asked, -1 becomes 0, the first session.
  if (session_ < 0) session_ = 0;
  return 0;
}
