#pragma once
// What every window asks the root of its window tree (the desktop window): footer and club
// texts, whether it may take the focus, theme colours, the picture switch and the language.
// The desktop implements it; DesktopServices_Double answers from plain fields for tests.
#include <map>
#include <string>

#include "core/text_bilingual.h"
#include "ui_kit/model/gdi_types.h"

// Theme colour ids the toolkit asks for.
enum ThemeColourId : int {
  Theme_Ink = 1,
  Theme_Titles = 5,
  Theme_RedAccent = 8,
  Theme_BlueAccent = 9,
  Theme_Paper = 11,
};

class Wnd_Desktop_base_kk {
 public:
  virtual ~Wnd_Desktop_base_kk() = default;
  // UTF-8; printed in the footer of every page.
  virtual std::string FooterText() = 0;
  // UTF-8; placed after the product title in the closing note under a table.
  virtual std::string ClubText() const = 0;
  virtual bool MayTakeFocus() = 0;
  // The toolkit always passes 0 for the two integers.
  virtual ColorRef ThemeColour(int id, int a, int b) = 0;
  virtual bool PictureOn(int a, int b) = 0;
  // 0 Chinese, 1 English, 2 other.
  virtual int UiLanguage() = 0;
};

class DesktopServices_Double : public Wnd_Desktop_base_kk {
 public:
  std::string footer = "footer";
  std::string club;
  bool may_take_focus = true;
  std::map<int, ColorRef> colours{{Theme_Ink, Color_Black},
                                  {Theme_Titles, Color_Rgb(0, 64, 64)},
                                  {Theme_RedAccent, Color_Rgb(208, 0, 0)},
                                  {Theme_BlueAccent, Color_Rgb(0, 0, 192)},
                                  {Theme_Paper, Color_White}};
  bool picture_on = false;
  int language = Lang_Chinese;
  int language_asked = 0;

  std::string FooterText() override { return footer; }
  std::string ClubText() const override { return club; }
  bool MayTakeFocus() override { return may_take_focus; }
  ColorRef ThemeColour(int id, int, int) override {
    auto it = colours.find(id);
    return it == colours.end() ? Color_Black : it->second;
  }
  bool PictureOn(int, int) override { return picture_on; }
  int UiLanguage() override {
    ++language_asked;
    return language;
  }
};
