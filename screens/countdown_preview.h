#pragma once
// The live miniature of a countdown screen in the thumbnail strip: background, title, the
// information bar with round, elapsed time and the board in play, and the big digits. It is
// recomputed from the clock (Time_Now) at every repaint.
#include <string>

#include "core/time_value.h"
#include "ui_kit/model/canvas.h"

inline constexpr const char* kCountdown_Face = "微软雅黑";
inline constexpr ColorRef kCountdown_BoxColour = 0x996946;
inline constexpr ColorRef kCountdown_ProgressColour = 0x19A003;

// The time minus now in seconds.
int BigScreen_SecondsUntil(TimeValue time);
// Time since the start (end minus total) as "[-]mm:ss"; minutes may pass two digits.
std::string BigScreen_ElapsedText(TimeValue end_time, int total_seconds);
// "[-]mm:ss" of a count of seconds.
std::string BigScreen_MinutesText(int seconds);

// What the information bar's box shows.
struct BigScreen_BoardProgress {
  bool box = false;         // false once the end has passed
  std::string text;         // in the language
  int elapsed = 0;          // seconds since the start
  int per_board = 0;        // p; 0 or less when a board gets under 3 seconds
  int board_index = 0;      // k, from 1
  // Green share of the box, numerator over per_board; 0 for none.
  int progress = 0;
};
// Of a countdown of `total` seconds with `left` seconds to go. A per-board time of 0 or less
// shows the first board without a green part.
BigScreen_BoardProgress BigScreen_Progress(const std::string& board_text, int total, int left, int language);

// The digits: left, or before the start the time until it marked with "=".
struct BigScreen_Digits {
  std::string text;
  bool overtime = false;
};
BigScreen_Digits BigScreen_CountdownDigits(int total, int left);

struct BigScreen_CountdownPreview {
  const CanvasPicture* picture = nullptr;
  std::string title;
  std::string round_text;
  std::string board_text;
  bool show_at_top = false;
  TimeValue end_time = 0;
  int total_seconds = 0;
  ColorRef title_colour = 0;
  ColorRef countdown_colour = 0;
  ColorRef overtime_colour = 0;
  bool small_background = false;
  int x_percent = 50;
  int y_percent = 50;
  int height_percent = 40;
  int language = 0;
};

// In pixels; the canvas's font and text colour are restored.
void BigScreen_DrawCountdownPreview(Canvas& dc, const Gdi_Rect& rect, const BigScreen_CountdownPreview& view);
