#pragma once
// The colours of everything drawn for the big screens, kept by the desktop and stored in
// "BigScreenColor.txt"; two ready-made schemes, one for TVs and one for projectors.
#include <json/json.h>

#include <string>

#include "ui_kit/model/gdi_types.h"

inline constexpr const char* kScreenColor_FileName = "BigScreenColor.txt";

// Colour ids.
enum : int {
  ScreenColor_Grid = 1,        // table text
  ScreenColor_Title = 5,       // title text
  ScreenColor_GridHome = 8,    // home-team text in tables
  ScreenColor_GridAway = 9,    // away-team text in tables
  ScreenColor_Background = 11  // page background
};

// Data folder plus "BigScreenColor.txt".
std::string BigScreenColor_Path();

// The desktop's colour table. UI thread only.
class ScreenColor_Table {
 public:
  // Until a file has been read whole (or a scheme applied), reads the file first; a missing or
  // empty file gets the projector scheme, a file that does not parse reads as all 0 and is
  // read again next time. With `set`: stores the colour (0 removes it), writes the file and
  // returns 0; else the colour of the id, 0 when absent.
  ColorRef ScreenColor(int id, bool set = false, ColorRef value = 0);
  // The five colours of the TV or the projector scheme, then the file is written.
  void ApplyScreenColorScheme(bool tv);

 private:
  void Write() const;

  Json::Value table_{Json::objectValue};
  bool filled_ = false;
};
