/*
 * Edits one countdown through a dialog model and hands it back when the input passes. The
 * constructors declare the controls, OnInit fills them from the job, and OnCommand changes the
 * working colours or the picture path while the dialog is open. OnOk then reads the controls into
 * a copy of the job, checking as it goes. The opener must set the job, picture path and chosen
 * screens before OnInit, because that is where they are read.
 */
#include "screens/screen_countdown.h"

#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "core/time_value.h"
#include "core/typed_number.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/dialog_texts.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"
#include "screens/screen_dialogs.h"
#include "screens/screen_manage.h"
#include "screens/screen_texts.h"

// The background picture's box, which its refusal names, and what it takes: %1 the most
// kilobytes, %2 the most pixels wide.
constexpr const char* kText_PictureLabel = "背景图片||Background image(cn:背景图片)||<其它>";
constexpr const char* kText_PictureTakes =
    "不超过%1k、宽度不超过%2像素的图片文件 (JPG/PNG)||a picture file (JPG/PNG) of at most %1k and at most %2 pixels "
    "wide||<其它>";

// Labels that the refusals of typed numbers name as well.
constexpr const char* kText_CountdownX = "水平坐标||Horizontal||<其它>";
constexpr const char* kText_CountdownY = "垂直坐标||Vertical||<其它>";
constexpr const char* kText_CountdownHeight = "高||Height||<其它>";

// The size comes first, so a file that is too large is refused without being decoded. Both limits
// are inclusive: 32512 KB and 20480 pixels pass, 20481 pixels do not. Height is not limited here.
std::string ScreenPicture_CheckFile(const std::string& path, const ScreenImage_SizeOf& size_of) {
  if (File_SizeKB(path) > kScreenPicture_MaxKB)
    return Text_FillBoth(kText_PictureTooLarge, {std::to_string(kScreenPicture_MaxKB)});
  // Without a decoder the size stays empty, which the next line treats as no picture.
  const std::optional<Gdi_Size> size = size_of ? size_of(path) : std::nullopt;
  if (!size) return kText_NotPicture;
  if (size->cx > kScreenPicture_MaxWidth) return kText_PictureTooWide;
  return {};
}

// The controls are declared before any other method looks them up by id. This constructor then
// fills the screen list itself, while the other one takes a list from its caller.
CDlgScreen_CountDown::CDlgScreen_CountDown() {
  DeclareControls();
  ScreenList_LoadSave(screens_, false);
}

CDlgScreen_CountDown::CDlgScreen_CountDown(ScreenList screens) : screens_(std::move(screens)) { DeclareControls(); }

// Typed boxes get their reading rule here, and OnOk relies on it when it asks for their values.
// The label given with a typed box is the name a refusal uses for it.
void CDlgScreen_CountDown::DeclareControls() {
  Declare(kIdTitleLabel, ControlKind::Label);
  Declare(kIdTitle, ControlKind::Edit);
  Declare(kIdStartLabel, ControlKind::Label);
  Declare(kIdStartHour, ControlKind::Combo);
  Declare(kIdStartColon, ControlKind::Label, ":");
  Declare(kIdStartMinute, ControlKind::Combo);
  Declare(kIdEndLabel, ControlKind::Label);
  Declare(kIdEndHour, ControlKind::Combo);
  Declare(kIdEndColon, ControlKind::Label, ":");
  Declare(kIdEndMinute, ControlKind::Combo);
  Declare(kIdLine1, ControlKind::Line);
  Declare(kIdRoundLabel, ControlKind::Label);
  Declare(kIdRound, ControlKind::Edit);
  Declare(kIdBoardLabel, ControlKind::Label);
  // Board ranges may be typed with a hyphen; the list is kept plain, the form the screen's
  // reader of stored lists reads to the same boards.
  DeclareTyped(kIdBoards, ControlKind::Edit, kText_BoardNumbers,
               TypedRead_By<std::string>(TypedKind::List, [](const std::string& typed) {
                 // "1-4,7" becomes "1~4,7" before it is checked.
                 const std::string ranges = Text_ReplaceAll(Typed_PlainText(typed), "-", "~");
                 // The expansion into numbers serves as the check alone. What is kept is the range
                 // text, so the job stores "1~4,7" and not "1,2,3,4,7".
                 return TypedNumber_ToList(ranges, false).HasValue() ? TypedAnswer<std::string>::Read(ranges)
                                                                  : TypedAnswer<std::string>::Refusal();
               }));
  Declare(kIdShowAtTop, ControlKind::Check);
  Declare(kIdLine2, ControlKind::Line);
  Declare(kIdPlaceLabel, ControlKind::Label);
  Declare(kIdXLabel, ControlKind::Label);
  DeclareTyped(kIdX, ControlKind::Edit, kText_CountdownX, TypedRead_IntIn(kScreenJob_MinPercent, kScreenJob_MaxPercent));
  Declare(kIdXPercent, ControlKind::Label, "%");
  Declare(kIdYLabel, ControlKind::Label);
  DeclareTyped(kIdY, ControlKind::Edit, kText_CountdownY, TypedRead_IntIn(kScreenJob_MinPercent, kScreenJob_MaxPercent));
  Declare(kIdYPercent, ControlKind::Label, "%");
  Declare(kIdHeightLabel, ControlKind::Label);
  // The height has a higher lower bound than the position: 3 is accepted for x or y but refused
  // here, where the range is 5 to 100.
  DeclareTyped(kIdHeight, ControlKind::Edit, kText_CountdownHeight,
               TypedRead_IntIn(kScreenJob_MinHeight, kScreenJob_MaxPercent));
  Declare(kIdHeightPercent, ControlKind::Label, "%");
  Declare(kIdCountdownColour, ControlKind::Button);
  Declare(kIdOvertimeColour, ControlKind::Button);
  Declare(kIdTitleColour, ControlKind::Button);
  Declare(kIdSmallBackground, ControlKind::Check);
  Declare(kIdLine3, ControlKind::Line);
  Declare(kIdPictureLabel, ControlKind::Label);
  DeclareText(kIdPicture, ControlKind::Edit, kText_PictureLabel);
  Declare(kIdPictureFile, ControlKind::Button);
  Declare(kIdLine4, ControlKind::Line);
  Declare(kIdListLabel, ControlKind::Label);
  Declare(kIdList, ControlKind::CheckList);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

namespace {

// Splits a stored time into the hour and minute boxes. Seconds have no box, and OnOk sets them to
// 0, so a start of 14:30:45 comes back as 14:30:00 even when nothing was touched.
void FillTime(ComboModel& hour, ComboModel& minute, TimeValue value) {
  TimeFields f;
  (void)Time_ToFields(value, f);
  ComboBox_FillFromRangeText(hour, f.hour, "0~23", "", true, kNoValue, "");
  ComboBox_FillFromRangeText(minute, f.minute, "0~59", "", true, kNoValue, "");
}

}  // namespace

// Copies the opener's values into the controls and puts the captions in place. The job itself is
// not changed here, so what the user does stays in the controls and the three working colours
// until OnOk.
void CDlgScreen_CountDown::OnInit() {
  SetCaption(kText_CountdownCaption);
  Control(kIdTitle).text = job.title;
  Control(kIdRound).text = job.round_text;
  // The job's stored values: a refusal keeps them.
  ShowTyped(kIdBoards, job.board_text, TypedKeeps::OldValue);
  SetText(kIdTitleLabel, kText_TitleLabel);
  SetText(kIdStartLabel, kText_StartTimeLabel);
  SetText(kIdEndLabel, kText_EndTimeLabel);
  SetText(kIdRoundLabel, "轮节文本||Round/Session text||<其它>");
  SetText(kIdShowAtTop, "顶部显示||Show the board at the top||<其它>");
  Control(kIdShowAtTop).checked = job.show_at_top;
  SetText(kIdBoardLabel, kText_BoardNumbers);
  SetText(kIdPlaceLabel, kText_CountdownCaption);
  SetText(kIdXLabel, kText_CountdownX);
  SetText(kIdYLabel, kText_CountdownY);
  SetText(kIdHeightLabel, kText_CountdownHeight);
  SetText(kIdSmallBackground, "显示小背景||Show background||<其它>");
  FillTime(Control(kIdStartHour).combo, Control(kIdStartMinute).combo, job.start_time);
  FillTime(Control(kIdEndHour).combo, Control(kIdEndMinute).combo, job.end_time);
  SetText(kIdPictureLabel, kText_PictureLabel);
  Control(kIdPicture).text = picture_path;
  SetText(kIdPictureFile, "文件...||File...||<其它>");
  ShowTyped(kIdX, std::to_string(job.x_percent), TypedKeeps::OldValue);
  ShowTyped(kIdY, std::to_string(job.y_percent), TypedKeeps::OldValue);
  ShowTyped(kIdHeight, std::to_string(job.height_percent), TypedKeeps::OldValue);
  SetText(kIdCountdownColour, "倒计时字色||Countdown color||<其它>");
  SetText(kIdOvertimeColour, "超时字色||Overtime color||<其它>");
  SetText(kIdTitleColour, "标题字色||Title color||<其它>");
  Control(kIdSmallBackground).checked = job.small_background;
  SetText(kIdListLabel, kText_PleaseSelectScreen);
  DlgControl& list = Control(kIdList);
  SetText(kIdList, kText_ScreenColumn);
  // Rows and ticks are emptied together, so running this again does not double the list or leave
  // old ticks beside new rows.
  list.combo.Clear();
  list.checks.clear();
  std::vector<ScreenList_Item> rows;
  // The addresses in ips decide which rows start ticked.
  ScreenList_FillListCtrl(screens_, rows, "", &ips);
  for (const ScreenList_Item& row : rows) {
    // A single-selection list keeps the last item selected.
    if (row.selected) list.combo.selected = list.combo.Count();
    // Text and tick are added in step because OnOk pairs them by index. The selection above is set
    // before this push, while Count() is still the index of the row being added: 2 for the third
    // row.
    list.combo.items.push_back({row.text, 0});
    list.checks.push_back(row.checked);
  }
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  // OnCommand changes these copies, and OnOk writes them to the job.
  title_colour_ = job.title_colour;
  countdown_colour_ = job.countdown_colour;
  overtime_colour_ = job.overtime_colour;
}

void CDlgScreen_CountDown::OnCommand(int id) {
  // Maps a colour button to the member it edits, so the three buttons share one path below. Other
  // ids give a null pointer and go on to the file button.
  ColorRef* colour = id == kIdTitleColour       ? &title_colour_
                     : id == kIdCountdownColour ? &countdown_colour_
                     : id == kIdOvertimeColour  ? &overtime_colour_
                                                : nullptr;
  if (colour != nullptr) {
    if (!choose_colour) return;
    // A cancelled chooser returns nothing, and the colour then stays as it was.
    if (const std::optional<ColorRef> chosen = choose_colour(*colour)) *colour = *chosen;
    return;
  }
  if (id == kIdPictureFile) {
    // The chosen path goes into the edit box without a check. OnOk checks it there, which covers
    // typed paths as well.
    if (const std::optional<std::string> path = DialogFiles().OpenPath(ScreenPicture_Filter(Get_Language()), "", ""))
      Control(kIdPicture).text = *path;
  }
}

// Checks in a fixed order: screens, times, boards, picture, placement. The first failure ends the
// call with its own message, so the user sees one problem at a time. The answer is 0 when
// everything passed.
OkAnswer CDlgScreen_CountDown::OnOk() {
  // Built apart and handed over whole, so a refusal leaves the job as the opener gave it.
  ScreenJob_one edited = job;
  // Fields without a control, such as the background colour, keep the opener's values because the
  // copy started from the job. The title is taken as typed and may be empty.
  edited.title = Control(kIdTitle).text;
  std::vector<std::string> chosen;
  const DlgControl& list = Control(kIdList);
  for (int i = 0; i < list.combo.Count(); ++i) {
    const size_t at = static_cast<size_t>(i);
    // The bounds test must come first, as a list with fewer ticks than rows would otherwise be
    // read past its end. A row without a tick entry counts as not ticked.
    if (at < list.checks.size() && list.checks[at])
      chosen.push_back(ScreenList_IpOfItemText(list.combo.items[at].text));
  }
  // With no row ticked, the highlighted row is taken as the choice. As soon as one row is ticked,
  // the highlight no longer counts. A selection outside the list is ignored.
  if (chosen.empty() && list.combo.selected >= 0 && list.combo.selected < list.combo.Count())
    chosen.push_back(ScreenList_IpOfItemText(list.combo.items[static_cast<size_t>(list.combo.selected)].text));
  if (chosen.empty()) return StayOpen(kIdList, kText_SelectScreensNone);

  // The boxes hold no date, so both times are put on the day of the job's start. A countdown from
  // 23:50 to 00:10 is therefore refused, since its end falls earlier on that same day.
  TimeFields day;
  (void)Time_ToFields(job.start_time, day);
  const int start_hour = ComboBox_SelectedCode(Control(kIdStartHour).combo);
  const int start_minute = ComboBox_SelectedCode(Control(kIdStartMinute).combo);
  const int end_hour = ComboBox_SelectedCode(Control(kIdEndHour).combo);
  const int end_minute = ComboBox_SelectedCode(Control(kIdEndMinute).combo);
  // Hour 0 and minute 0 are valid choices, so a missing selection is told apart by kNoValue.
  // Whichever of the four is missing, the answer points to the start hour.
  if (start_hour == kNoValue || start_minute == kNoValue || end_hour == kNoValue || end_minute == kNoValue)
    return StayOpen(kIdStartHour, kText_ErrorTime);
  TimeValue start = 0;
  TimeValue end = 0;
  Time_FromFields(start, day.year, day.month, day.day, start_hour, start_minute, 0);
  Time_FromFields(end, day.year, day.month, day.day, end_hour, end_minute, 0);
  // Whole seconds: equal times are the only ones within half a second of each other.
  if (!Time_IsLater(end, start)) return StayOpen(kIdEndHour, kText_ErrorTime);
  edited.start_time = start;
  edited.end_time = end;
  edited.round_text = Control(kIdRound).text;
  // Into fills the copy when the typed text could be read; otherwise the dialog stays open with
  // the refusal of that box.
  if (!TypedForm(kIdBoards).Into(edited.board_text)) return StayRefused();
  const std::string path = Control(kIdPicture).text;
  // An empty path means no picture and skips the check.
  if (!path.empty()) {
    // Just the fact of a refusal is used. The message shown states both limits, 32512 KB and 20480
    // pixels, whichever test failed.
    const std::string refused = ScreenPicture_CheckFile(path, image_size);
    if (!refused.empty())
      return Refuse(kIdPicture, Text_Fill(kText_PictureTakes, language_,
                                          {std::to_string(kScreenPicture_MaxKB), std::to_string(kScreenPicture_MaxWidth)}));
  }
  // The placement is refused outside what the screen shows, never moved to its edge.
  for (const auto& [id, percent] : {std::pair{kIdX, &edited.x_percent}, std::pair{kIdY, &edited.y_percent},
                                    std::pair{kIdHeight, &edited.height_percent}}) {
    // The pointers lead into the copy, so an x already read is dropped with it when y or the
    // height is refused.
    if (!TypedInt(id).Into(*percent)) return StayRefused();
  }
  edited.small_background = Control(kIdSmallBackground).checked;
  edited.show_at_top = Control(kIdShowAtTop).checked;
  edited.title_colour = title_colour_;
  edited.countdown_colour = countdown_colour_;
  edited.overtime_colour = overtime_colour_;
  // Nothing can refuse from here on, so job, path and screens change together.
  job = edited;
  picture_path = path;
  ips = chosen;
  return 0;
}
