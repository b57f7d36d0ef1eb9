/*
 * Draws a small copy of a countdown screen and works out the texts on it. The drawing takes the
 * seconds left from the clock once and derives the board box and the big digits from that figure,
 * so the two agree. Nothing is kept between paints. Later layers cover earlier ones: picture,
 * title, information bar, digits.
 */
#include "screens/countdown_preview.h"

#include <algorithm>
#include <cstdlib>

#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "screens/screen_job.h"
#include "ui_kit/model/gdi_draw.h"

namespace {

std::string TwoDigits(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

Gdi_FontSpec Face(int height) { return Gdi_FontSpec(height, kCountdown_Face); }

}  // namespace

int BigScreen_SecondsUntil(TimeValue time) { return static_cast<int>(Time_Subtract(time, Time_Now())); }

// The sign is split off first, since the remainder of a negative number is negative too: -75 gives
// -01:15. Hours are not split out, so 6000 gives 100:00.
std::string BigScreen_MinutesText(int seconds) {
  const int magnitude = std::abs(seconds);
  return (seconds < 0 ? "-" : "") + TwoDigits(magnitude / 60) + ":" + TwoDigits(magnitude % 60);
}

std::string BigScreen_ElapsedText(TimeValue end_time, int total_seconds) {
  // Before the start the result goes negative: 50 minutes from the end of a 40-minute countdown
  // gives -10:00.
  const TimeValue start = Time_SubtractSpan(end_time, total_seconds);
  return BigScreen_MinutesText(static_cast<int>(Time_Subtract(Time_Now(), start)));
}

BigScreen_BoardProgress BigScreen_Progress(const std::string& board_text, int total, int left, int language) {
  BigScreen_BoardProgress progress;
  const std::vector<int> boards = ScreenJob_BoardNumbers(board_text);
  const int n = static_cast<int>(boards.size());
  // Each board gets an equal share of the time less 2 seconds, and a text without boards is
  // divided as if it had two. For 1500 seconds and 3 boards that is 500 - 2 = 498.
  progress.per_board = total / (n > 0 ? n : 2) - 2;
  progress.elapsed = total - left;
  const int p = progress.per_board;
  int k = 1;
  // Under 3 seconds a board there is no pace to show: the first board, no green part.
  if (p > 0) {
    // Division rounded up: second 498 is still board 1 and second 499 is board 2. With the 2
    // seconds taken off, second 1495 would give board 4 of 3, so the index is held to the list.
    k = progress.elapsed / p + (progress.elapsed % p != 0 ? 1 : 0);
    if (k <= 0) k = 1;
    if (n > 0) k = std::min(k, n);
  }
  progress.board_index = k;
  const int board = n > 0 ? boards[static_cast<std::size_t>(k - 1)] : 0;
  if (left < 0) return progress;
  progress.box = true;
  // No board is in play before the start, so the box shows the whole list.
  if (progress.elapsed < 0) {
    progress.text = board_text;
  } else {
    const char* literal = n > 0 ? "第%1副||Board %1||<其它>" : "当前进度:%1||Progress: %1||<其它>";
    progress.text = Text_Fill(literal, language, {std::to_string(board)});
  }
  if (progress.elapsed > 0 && p > 0) progress.progress = progress.elapsed % p;
  return progress;
}

BigScreen_Digits BigScreen_CountdownDigits(int total, int left) {
  int v = left;
  const bool before = left > total;
  // The excess over the full length is the wait for the start: 3120 left of 3000 shows =02:00=.
  if (before) v = left - total;
  BigScreen_Digits digits;
  digits.text = BigScreen_MinutesText(v);
  if (before) digits.text = "=" + digits.text + "=";
  digits.overtime = v < 0;
  return digits;
}

void BigScreen_DrawCountdownPreview(Canvas& dc, const Gdi_Rect& r, const BigScreen_CountdownPreview& view) {
  const int w = r.Width();
  const int h = r.Height();
  const int band = h / 6;
  const bool old_opaque = dc.SetOpaqueBackground(false);
  const Gdi_FontSpec old_font = dc.SelectFont(Face(band * 85 / 100));
  const ColorRef old_colour = dc.TextColor();
  if (view.picture != nullptr) dc.StretchPicture(*view.picture, r);

  const int line = DrawText_Center | DrawText_VCenter | DrawText_SingleLine;
  dc.SetTextColor(view.title_colour);
  dc.SelectFont(Face(band * 70 / 100));
  // The title takes the second sixth of the height, clear of a bar at the top: with 600 pixels the
  // bar ends at 90 and the title runs from 100 to 200.
  Gdi_DrawTextFit(line, dc, " " + view.title + " ", Gdi_Rect{r.left, r.top + band, r.right, r.top + 2 * band},
                  kCountdown_Face, false);

  const int left = BigScreen_SecondsUntil(view.end_time);
  if (!view.round_text.empty() || !view.board_text.empty()) {
    const int bar_height = h * 15 / 100;
    const Gdi_Rect bar = view.show_at_top ? Gdi_Rect{r.left, r.top, r.right, r.top + bar_height}
                                          : Gdi_Rect{r.left, r.bottom - bar_height, r.right, r.bottom};
    GdiPlus_FillHalfTransparent(dc, bar);
    dc.SetTextColor(Color_White);
    const int bar_font = bar.Height() * 70 / 100;
    dc.SelectFont(Face(bar_font));
    const BigScreen_BoardProgress progress = view.board_text.empty()
                                                 ? BigScreen_BoardProgress{}
                                                 : BigScreen_Progress(view.board_text, view.total_seconds, left, view.language);
    int box_width = 0;
    if (progress.box) {
      const Gdi_Size extent = dc.TextExtent(progress.text);
      // Needs the bar's font selected first. The width is at least three text heights: 60 by 30
      // gives the larger of 75 and 90.
      box_width = std::max(extent.cx + extent.cy / 2, 3 * extent.cy);
    }
    // The round's name as far as it goes beside the board's box, saying how much of it is not
    // shown; the time after it always shows (smaller where not even the word goes, as in a
    // small preview).
    const Gdi_Rect line_rect{bar.left + bar.Height() / 3, bar.top, bar.right - box_width, bar.bottom};
    Gdi_DrawTextFit(DrawText_Left | DrawText_VCenter | DrawText_SingleLine, dc,
                    Gdi_FitCounted(dc, Text_OneLine(view.round_text), 0,
                                   " " + BigScreen_ElapsedText(view.end_time, view.total_seconds), line_rect.Width(),
                                   view.language),
                    line_rect, kCountdown_Face, false);
    if (progress.box) {
      const Gdi_Rect box{bar.right - box_width, bar.top, bar.right, bar.bottom};
      Gdi_ButtonFace face;
      face.rect = box;
      face.base_color = kCountdown_BoxColour;
      Gdi_DrawButtonBox(dc, face, false);
      if (progress.elapsed > 0 && progress.per_board > 0) {
        face.base_color = kCountdown_ProgressColour;
        // The remainder is 0 at the end of a board's share, so a minimum of one pixel is kept;
        // halfway, a box of 120 gets 60.
        face.rect.right = box.left + std::max(1, box_width * progress.progress / progress.per_board);
        Gdi_DrawButtonBox(dc, face, false);
      }
      dc.SetTextColor(Color_White);
      dc.DrawText(progress.text, box, line);
    }
  }

  const BigScreen_Digits digits = BigScreen_CountdownDigits(view.total_seconds, left);
  const int font_height = h * std::clamp(view.height_percent, kScreenJob_MinHeight, kScreenJob_MaxPercent) / 100;
  dc.SelectFont(Face(font_height));
  const Gdi_Size extent = dc.TextExtent(digits.text);
  const int box_height = font_height * 86 / 100;
  const int box_width = extent.cx + extent.cy * 20 / 100;
  const int cx = r.left + w * std::clamp(view.x_percent, kScreenJob_MinPercent, kScreenJob_MaxPercent) / 100;
  const int cy = r.top + h * std::clamp(view.y_percent, kScreenJob_MinPercent, kScreenJob_MaxPercent) / 100;
  // Right and bottom are counted from left and top, so halving an odd size loses no pixel: a width
  // of 101 runs from cx - 50 to cx + 51.
  const Gdi_Rect box{cx - box_width / 2, cy - box_height / 2, cx - box_width / 2 + box_width,
                     cy - box_height / 2 + box_height};
  if (view.small_background) GdiPlus_FillHalfTransparent(dc, box);
  dc.SetTextColor(digits.overtime ? view.overtime_colour : view.countdown_colour);
  // The box is lower than the font height, so clipping is off to keep the digits from being cut.
  dc.DrawText(digits.text, box, line | DrawText_NoClip);

  dc.SelectFont(old_font);
  dc.SetTextColor(old_colour);
  dc.SetOpaqueBackground(old_opaque);
}
