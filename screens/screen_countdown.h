#pragma once
// The countdown dialog (162): title, times, round and board texts, placement, colours and a
// background picture of one countdown, and the screens that show it; and the checks a picture
// file passes before it goes to the screens. Presenter only; the window mirrors it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/file_filter.h"
#include "dialogs/model/dialog_model.h"
#include "screens/screen_job.h"
#include "screens/screen_list.h"
#include "ui_kit/model/gdi_types.h"

inline constexpr const char* kText_ErrorTime =
    "时间错误: 请选好时间, 结束时间须晚于开始时间.||Wrong time: choose both times, the end later than the start.||<其它>";
inline constexpr const char* kText_PictureTooLarge =
    "文件大小不能超过%1k.||File size cannot exceed%1k (cn:文件大小不能超过%1k).||<其它>";
inline constexpr const char* kText_NotPicture = "不是图片文件.||Not a picture file(cn:不是图片文件).||<其它>";
inline constexpr const char* kText_PictureTooWide =
    "图片的宽度不能大于20480像素.||The width of the image cannot exceed 20480 pixels(cn:图片的宽度不能大于20480像素).||<其它>";
inline constexpr const char* kText_FilterScreenPicture = "JPG/PNG 图片||JPG/PNG pictures||<其它>";
// The filter of the pictures the screens show, labelled in `language`.
inline std::string ScreenPicture_Filter(int language) {
  return FileFilter_Make(kText_FilterScreenPicture, "*.jpg;*.jpeg;*.png", language);
}

// Limits of a picture file for the screens.
inline constexpr int kScreenPicture_MaxKB = 32512;
inline constexpr int kScreenPicture_MaxWidth = 20480;

// Decodes the file as a picture: its pixel size, none when it is no picture.
using ScreenImage_SizeOf = std::function<std::optional<Gdi_Size>(const std::string& path)>;
// The colour chooser (the window's prompt's) opened on a colour: the chosen one, none on Cancel.
using ScreenColour_Choose = std::function<std::optional<ColorRef>(ColorRef initial)>;

// Empty when the file may go to the screens, else the bilingual refusal: larger than
// 32512 KB, no picture, or wider than 20480 pixels, in this order.
std::string ScreenPicture_CheckFile(const std::string& path, const ScreenImage_SizeOf& size_of);

// Dialog 162. The opener sets language, `job`, `picture_path` and `ips` (checked at opening);
// after OK they hold the edited countdown, the picture (empty for none) and the chosen screens.
// Cancel leaves all three as the opener set them.
class CDlgScreen_CountDown : public DialogModel {
 public:
  enum {
    kIdTitleLabel = 1057,
    kIdTitle = 1010,
    kIdStartLabel = 1056,
    kIdStartHour = 1074,
    kIdStartColon = 1069,
    kIdStartMinute = 1075,
    kIdEndLabel = 1052,
    kIdEndHour = 1071,
    kIdEndColon = 1054,
    kIdEndMinute = 1072,
    kIdRoundLabel = 1070,
    kIdRound = 1018,
    kIdBoardLabel = 1078,
    kIdShowAtTop = 1088,
    kIdPlaceLabel = 1060,
    kIdXLabel = 1061,
    kIdXPercent = 1062,
    kIdYLabel = 1063,
    kIdYPercent = 1064,
    kIdHeightLabel = 1067,
    kIdHeightPercent = 1068,
    kIdCountdownColour = 6,
    kIdOvertimeColour = 7,
    kIdTitleColour = 5,
    kIdSmallBackground = 1087,
    kIdPictureLabel = 1055,
    kIdPictureFile = 1000,
    kIdListLabel = 1051,
    kIdList = 1073,
    kIdLine1 = 1091,
    kIdLine2 = 1092,
    kIdLine3 = 1093,
    kIdLine4 = 1094
  };
  static constexpr BoxId<Takes::Text> kIdPicture{1011};
  static constexpr BoxId<Takes::Typed> kIdBoards{1019};
  static constexpr BoxId<Takes::Typed> kIdX{1014};
  static constexpr BoxId<Takes::Typed> kIdY{1015};
  static constexpr BoxId<Takes::Typed> kIdHeight{1017};
  // Loads the screens from "Screen_code.txt".
  CDlgScreen_CountDown();
  explicit CDlgScreen_CountDown(ScreenList screens);

  ScreenJob_one job;
  std::string picture_path;  // UTF-8
  std::vector<std::string> ips;

  // The colour chooser and the picture decoder; none: colours stay, every file is no picture.
  ScreenColour_Choose choose_colour;
  ScreenImage_SizeOf image_size;

  const ScreenList& Screens() const { return screens_; }

  void OnInit() override;
  OkAnswer OnOk() override;
  // The colour buttons and the file button.
  void OnCommand(int id) override;

 private:
  void DeclareControls();
  ScreenList screens_;
  // Colours chosen while the dialog is open; the job keeps the opener's until OK.
  ColorRef title_colour_ = 0;
  ColorRef countdown_colour_ = 0;
  ColorRef overtime_colour_ = 0;
};
