#pragma once
// One message for one screen: a countdown (303) or a picture (305), and how each becomes its
// message.
#include <string>

#include "core/time_value.h"
#include "devices/comm_msg.h"
#include "screens/screen_picture.h"
#include "ui_kit/model/gdi_types.h"

// Keys of the countdown and picture messages.
inline constexpr const char* kScreenKey_Title = "1";
inline constexpr const char* kScreenKey_SecondsLeft = "11";
inline constexpr const char* kScreenKey_Length = "13";
inline constexpr const char* kScreenKey_BoardText = "14";
inline constexpr const char* kScreenKey_BoardNumbers = "15";
inline constexpr const char* kScreenKey_RoundText = "16";
inline constexpr const char* kScreenKey_ShowAtTop = "18";
inline constexpr const char* kScreenKey_X = "21";
inline constexpr const char* kScreenKey_Y = "22";
inline constexpr const char* kScreenKey_DigitHeight = "72";
inline constexpr const char* kScreenKey_Background = "25";
inline constexpr const char* kScreenKey_SmallBackground = "26";
inline constexpr const char* kScreenKey_TitleColour = "31";
inline constexpr const char* kScreenKey_CountdownColour = "32";
inline constexpr const char* kScreenKey_OvertimeColour = "33";
inline constexpr const char* kScreenKey_PictureKind = "75";
inline constexpr const char* kScreenKey_ClearFirst = "79";
inline constexpr const char* kScreenKey_Language = "99";

// "75" of every picture message.
inline constexpr int kScreenPicture_Kind = 10;

// Placement of the countdown digits, percent of the screen.
inline constexpr int kScreenJob_DefaultX = 50;
inline constexpr int kScreenJob_DefaultY = 50;
inline constexpr int kScreenJob_DefaultHeight = 40;
inline constexpr int kScreenJob_MinPercent = 0;
inline constexpr int kScreenJob_MaxPercent = 100;
inline constexpr int kScreenJob_MinHeight = 5;

inline constexpr ColorRef kScreenJob_DefaultBackground = 0xE8E8E8;
inline constexpr ColorRef kScreenJob_DefaultTitleColour = 0xE8F8F8;
inline constexpr ColorRef kScreenJob_DefaultCountdownColour = 0xF8F8F8;
inline constexpr ColorRef kScreenJob_DefaultOvertimeColour = 0x4040FF;

struct ScreenJob_one {
  bool sent = false;
  std::string screen_address;
  bool countdown = false;
  TimeValue start_time = 0;
  TimeValue end_time = 0;
  std::string board_text;
  std::string round_text;
  bool show_at_top = false;
  std::string title;
  int x_percent = kScreenJob_DefaultX;
  int y_percent = kScreenJob_DefaultY;
  int height_percent = kScreenJob_DefaultHeight;
  ColorRef background_colour = kScreenJob_DefaultBackground;
  bool small_background = false;
  ColorRef title_colour = kScreenJob_DefaultTitleColour;
  ColorRef countdown_colour = kScreenJob_DefaultCountdownColour;
  ColorRef overtime_colour = kScreenJob_DefaultOvertimeColour;
  bool clear = false;
  // 24-bit; the picture of a 305, the background of a 303. Never changed once set.
  ScreenPicture_Ptr picture;

  // Address, texts, times, placement and colours; not the flags nor the picture.
  void CopySettings(const ScreenJob_one& other);
  // End time minus now (Time_Now), in seconds.
  int SecondsLeft() const;
  // x and y into 0..100, the height into 5..100, kept in the job.
  void ClampPlacement();
};

// Colours go to a screen as "red,green,blue".
std::string ScreenColour_ToText(ColorRef colour);

// The board numbers of a board text, repeats kept, ranges either way; none for a text that
// holds no number at all.
std::vector<int> ScreenJob_BoardNumbers(const std::string& board_text);

// Writes the fields of the countdown message into `msg` (its id is the caller's), the
// background picture as JPEG when the job has one. Clamps the placement in the job.
void ScreenJob_CountdownToMsg(ScreenJob_one& job, CommMsg_base& msg, ScreenJpeg_Encoder& encoder);

// The whole message of a job: 303 with the language, or 305 with the JPEG of its picture.
void ScreenJob_ToMsg(ScreenJob_one& job, CommMsg_base& msg, int language,
                     ScreenJpeg_Encoder& encoder);
