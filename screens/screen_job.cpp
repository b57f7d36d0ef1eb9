/*
 * Turns a screen job into the message that is sent for it. ScreenJob_ToMsg picks the kind from the
 * countdown flag and resets the message to it, then writes the fields. For a countdown,
 * ScreenJob_CountdownToMsg works out the times, expands the boards and limits the placement. Both
 * kinds attach a picture, when there is one, as a JPEG through the same helper.
 */
#include "screens/screen_job.h"

#include <algorithm>
#include <cctype>

#include "core/json_record.h"
#include "core/number_list.h"
#include "core/text_util.h"
#include "screens/screen_transport.h"
#include "ui_kit/model/color_ops.h"

// Fields are copied one by one, so a new setting in the struct is carried over once it is added
// here.
void ScreenJob_one::CopySettings(const ScreenJob_one& other) {
  screen_address = other.screen_address;
  title = other.title;
  start_time = other.start_time;
  end_time = other.end_time;
  board_text = other.board_text;
  show_at_top = other.show_at_top;
  round_text = other.round_text;
  x_percent = other.x_percent;
  y_percent = other.y_percent;
  height_percent = other.height_percent;
  background_colour = other.background_colour;
  small_background = other.small_background;
  title_colour = other.title_colour;
  countdown_colour = other.countdown_colour;
  overtime_colour = other.overtime_colour;
}

// Turns negative once the end has passed: 90 seconds after it, the result is -90.
int ScreenJob_one::SecondsLeft() const {
  return static_cast<int>(Time_Subtract(end_time, Time_Now()));
}

// An x of 130 becomes 100, and a height of 2 becomes 5.
void ScreenJob_one::ClampPlacement() {
  x_percent = std::clamp(x_percent, kScreenJob_MinPercent, kScreenJob_MaxPercent);
  y_percent = std::clamp(y_percent, kScreenJob_MinPercent, kScreenJob_MaxPercent);
  height_percent = std::clamp(height_percent, kScreenJob_MinHeight, kScreenJob_MaxPercent);
}

std::string ScreenColour_ToText(ColorRef colour) { return Color_ToText(colour); }

std::vector<int> ScreenJob_BoardNumbers(const std::string& board_text) {
  std::vector<int> numbers;
  const std::string ascii = Text_FullWidthToAscii(board_text);
  // The test runs on the ASCII form so that full-width digits count too. The lambda takes unsigned
  // char because isdigit is undefined for negative values, which bytes of non-ASCII text can be.
  const bool any_digit = std::any_of(ascii.begin(), ascii.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; });
  if (!any_digit) return numbers;
  // A text beyond the bound gives no numbers rather than a hang.
  (void)Text_ParseNumberList(numbers, board_text, false);
  return numbers;
}

namespace {

void AttachJpeg(const ScreenPicture& picture, CommMsg_base& msg, ScreenJpeg_Encoder& encoder) {
  const std::vector<std::uint8_t> jpeg = encoder.EncodeJpeg(picture);
  msg.SetAttachment(jpeg.data(), static_cast<std::int32_t>(jpeg.size()));
}

}  // namespace

void ScreenJob_CountdownToMsg(ScreenJob_one& job, CommMsg_base& msg, ScreenJpeg_Encoder& encoder) {
  Json_SetString(msg, kScreenKey_Title, job.title);
  // Measured when the message is built, so build it shortly before sending. A countdown from 10:00
  // to 10:30 built at 10:10 carries 1200 seconds left and a length of 1800.
  Json_SetInt(msg, kScreenKey_SecondsLeft, job.SecondsLeft());
  Json_SetInt(msg, kScreenKey_Length, static_cast<int>(Time_Subtract(job.end_time, job.start_time)));
  // An empty board text leaves out both keys. Otherwise the numbers go out beside the text: "4~6"
  // is sent as "4,5,6" together with "4~6".
  if (!job.board_text.empty()) {
    std::string numbers;
    for (int n : ScreenJob_BoardNumbers(job.board_text)) {
      if (!numbers.empty()) numbers += ",";
      numbers += std::to_string(n);
    }
    Json_SetString(msg, kScreenKey_BoardNumbers, numbers);
    Json_SetString(msg, kScreenKey_BoardText, job.board_text);
  }
  Json_SetString(msg, kScreenKey_RoundText, job.round_text);
  Json_SetBool(msg, kScreenKey_ShowAtTop, job.show_at_top);
  if (job.picture) AttachJpeg(*job.picture, msg, encoder);
  // Must come before the three values are written. It changes the job, which afterwards holds the
  // placement that was sent.
  job.ClampPlacement();
  Json_SetInt(msg, kScreenKey_X, job.x_percent);
  Json_SetInt(msg, kScreenKey_Y, job.y_percent);
  Json_SetInt(msg, kScreenKey_DigitHeight, job.height_percent);
  Json_SetString(msg, kScreenKey_Background, ScreenColour_ToText(job.background_colour));
  Json_SetBool(msg, kScreenKey_SmallBackground, job.small_background);
  Json_SetString(msg, kScreenKey_TitleColour, ScreenColour_ToText(job.title_colour));
  Json_SetString(msg, kScreenKey_CountdownColour, ScreenColour_ToText(job.countdown_colour));
  Json_SetString(msg, kScreenKey_OvertimeColour, ScreenColour_ToText(job.overtime_colour));
}

void ScreenJob_ToMsg(ScreenJob_one& job, CommMsg_base& msg, int language,
                     ScreenJpeg_Encoder& encoder) {
  if (job.countdown) {
    // The message kind is set here, as the function called next writes fields alone.
    msg.Reset(kScreenMsg_Countdown);
    ScreenJob_CountdownToMsg(job, msg, encoder);
    Json_SetInt(msg, kScreenKey_Language, language);
    return;
  }
  msg.Reset(kScreenMsg_Picture);
  Json_SetInt(msg, kScreenKey_PictureKind, kScreenPicture_Kind);
  // Written with or without a picture, so a job without one still carries its clear flag.
  Json_SetBool(msg, kScreenKey_ClearFirst, job.clear);
  if (job.picture) AttachJpeg(*job.picture, msg, encoder);
}
