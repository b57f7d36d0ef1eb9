#pragma once
// The arithmetic of the base window, apart from the widgets: the size unit, the places of
// the options and close buttons, the vertical scroll state and the wheel.
#include "ui_kit/model/gdi_types.h"

// Where a window puts its buttons: none (no options button), the top row, or, for any
// value above 1, the bottom row.
enum ButtonPlacement : int {
  ButtonPlacement_None = 0,
  ButtonPlacement_Top = 1,
  ButtonPlacement_Bottom = 2,
};

// Command ids of the two buttons.
enum BridgeWndCommand : int { Command_CloseButton = 101, Command_OptionsButton = 103 };

// The size unit u: screen height in pixels x 33 / 1000.
int BridgeWnd_Unit(int screen_height);
// Character height of the button font: 78 % of u.
int BridgeWnd_ButtonFontHeight(int unit);

struct ButtonLayout {
  bool has_close = false;
  Gdi_Rect close;
  bool has_options = false;
  Gdi_Rect options;
};

ButtonLayout BridgeWnd_LayoutButtons(const Gdi_Rect& client, int unit, int placement,
                                     bool wide_options, bool has_close);

// Scroll bar codes, with the values of the scroll messages they stand for.
enum ScrollCode : int {
  Scroll_LineUp = 0,
  Scroll_LineDown = 1,
  Scroll_PageUp = 2,
  Scroll_PageDown = 3,
  Scroll_ThumbPosition = 4,
  Scroll_ThumbTrack = 5,
  Scroll_Top = 6,
  Scroll_Bottom = 7,
  Scroll_EndScroll = 8,
};

// Range 0 .. maximum with a page of the client height; the limit is the largest position.
struct ScrollState {
  int position = 0;
  int maximum = 0;
  int page = 0;

  int Limit() const { return maximum > page ? maximum - page : 0; }
  // Maximum = the larger of content and client height; a position beyond it goes to 0.
  void UpdateRange(int content_height, int client_height);
  // One wheel message: nothing when the limit is below 1; otherwise one step of
  // client height / 16 against the sign of the delta. True when the position moved.
  bool Wheel(int delta, int client_height);
  // A scroll bar message; true when the position moved.
  bool Bar(int code, int track_position, int client_height);

 private:
  bool MoveTo(int target);
};

// Sums the angle deltas of the platform's wheel events (touchpads send many small ones) to
// whole notches of 120 before handing on one wheel message.
class WheelAccumulator {
 public:
  static constexpr int Notch = 120;
  // The delta of the wheel message to send, or 0 while less than a notch has gathered.
  int Add(int angle_delta);

 private:
  int sum_ = 0;
};
