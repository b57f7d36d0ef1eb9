/*
 * Turns screen and client sizes into pixel positions by integer arithmetic that drops fractions.
 * The unit from BridgeWnd_Unit sizes the button font and the button layout. Wheel and Bar work out
 * a raw target and leave the bounds to MoveTo, so UpdateRange has to run first: until then the
 * limit is 0 and nothing scrolls.
 */
#include "ui_kit/model/window_geometry.h"

#include <algorithm>

// A 1080 pixel high screen gives 35640 / 1000 = 35.
int BridgeWnd_Unit(int screen_height) { return screen_height * 33 / 1000; }

int BridgeWnd_ButtonFontHeight(int unit) { return unit * 78 / 100; }

ButtonLayout BridgeWnd_LayoutButtons(const Gdi_Rect& client, int unit, int placement,
                                     bool wide_options, bool has_close) {
  ButtonLayout layout;
  const int width = unit * 3 / 2;
  Gdi_Rect r{client.right - width, client.top, client.right, client.top + unit};
  if (placement > ButtonPlacement_Top) r = {client.right - width, client.bottom - unit, client.right, client.bottom};
  if (has_close) {
    layout.has_close = true;
    layout.close = r;
    r = r.Offset(-width, 0);
  }
  // r has already moved left when there is a close button, so the options button ends where that
  // one begins; otherwise it takes the corner. For unit 35 it is 157 wide, or 245 when wide.
  if (placement != ButtonPlacement_None) {
    const int options_width = (wide_options ? 70 : 45) * unit / 10;
    layout.has_options = true;
    layout.options = {r.right - options_width, r.top, r.right, r.bottom};
  }
  return layout;
}

void ScrollState::UpdateRange(int content_height, int client_height) {
  maximum = std::max(content_height, client_height);
  // With content 1000 and client 400 the limit is 600: position 1100 goes to 0, while 700 is
  // clamped to 600.
  if (position > maximum) position = 0;
  page = client_height;
  // Beyond the limit but not the maximum the bar clamps it, as the platform's bar does.
  position = std::clamp(position, 0, Limit());
}

bool ScrollState::MoveTo(int target) {
  const int clamped = std::clamp(target, 0, Limit());
  if (clamped == position) return false;
  position = clamped;
  return true;
}

bool ScrollState::Wheel(int delta, int client_height) {
  if (Limit() < 1 || delta == 0) return false;
  const int step = client_height / 16;
  return MoveTo(delta < 0 ? position + step : position - step);
}

bool ScrollState::Bar(int code, int track_position, int client_height) {
  const int line = client_height / 16;
  const int page_step = client_height * 90 / 100;
  int target = position;
  switch (code) {
    case Scroll_LineUp: target -= line; break;
    case Scroll_LineDown: target += line; break;
    case Scroll_PageUp: target -= page_step; break;
    case Scroll_PageDown: target += page_step; break;
    case Scroll_ThumbPosition:
    case Scroll_ThumbTrack: target = track_position; break;
    case Scroll_Top: target = 0; break;
    case Scroll_Bottom: target = Limit(); break;
    default: break;
  }
  return MoveTo(target);
}

int WheelAccumulator::Add(int angle_delta) {
  // A turn the other way starts a new notch instead of first paying back the old one.
  if ((angle_delta > 0 && sum_ < 0) || (angle_delta < 0 && sum_ > 0)) sum_ = 0;
  sum_ += angle_delta;
  // Deltas 50, 50, 50 return 0, 0, 150: the whole sum is sent, with no remainder kept.
  if (sum_ > -Notch && sum_ < Notch) return 0;
  const int message = sum_;
  sum_ = 0;
  return message;
}
