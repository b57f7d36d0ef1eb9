#pragma once
// The screen settings menu of the thumbnail strip: screen management, the countdown, a
// picture, the screen text page, the screen colours and the two colour schemes; and the
// countdown as the round menu starts it. What it needs of the windows and of the desktop goes
// through `ScreenSettings_Services`, so all of it runs without a display.
#include <optional>
#include <string>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/prompt.h"
#include "screens/screen_countdown.h"
#include "screens/screen_dialogs.h"
#include "screens/screen_manage.h"
#include "screens/screen_pool.h"
#include "ui_kit/model/popup_menu_model.h"

enum : int {
  ScreenMenu_Manage = 2001,
  ScreenMenu_Countdown = 2005,
  ScreenMenu_Picture = 2007,
  ScreenMenu_Text = 2008,
  ScreenMenu_Background = 2011,
  ScreenMenu_TitleColour = 2012,
  ScreenMenu_GridColour = 2013,
  ScreenMenu_HomeColour = 2015,
  ScreenMenu_AwayColour = 2016,
  ScreenMenu_TvScheme = 2021,
  ScreenMenu_ProjectorScheme = 2022,
};

inline constexpr const char* kText_ScreenTooNarrow =
    "大屏宽度不能小于100像素.||The width of the large screen cannot be less than 100 pixels(cn:大屏宽度不能小于100像素).||<其它>";
inline constexpr const char* kText_AskColourScheme =
    "你要修改配色方案么?.||Do you want to modify the color scheme?[cn:你要修改配色方案么?]||<其它>";

// A countdown's background when the screen is not wider than this.
inline constexpr int kScreenCountdown_SmallWidth = 100;
inline constexpr int kScreenCountdown_SmallHeight = 75;

class ScreenSettings_Services {
 public:
  virtual ~ScreenSettings_Services() = default;
  virtual int Language() = 0;
  // The prompt of the window whose menu runs the command.
  virtual Prompt& ServicesPrompt() = 0;
  // The file chooser of the same window.
  virtual FileChooser& ServicesFiles() = 0;
  virtual BigScreen_vx::PoolList_screen& Pool() = 0;
  // Repaint of the strip, with or without erasing first.
  virtual void RepaintStrip(bool erase) = 0;
  virtual ScreenList LoadScreens();
  // The dialogs, modal; true on OK.
  virtual bool RunManage(CDlgScreen_manage& dialog) = 0;
  virtual bool RunCountdown(CDlgScreen_CountDown& dialog) = 0;
  virtual bool RunSelection(CDlgScreen_Selected& dialog) = 0;
  // The picture decoder: the file's pixel size, none when it is no picture.
  virtual std::optional<Gdi_Size> ImageSize(const std::string& path) = 0;
  // The file's picture stretched over width × height, proportions not kept; none when it
  // does not decode.
  virtual ScreenPicture_Ptr RenderPicture(const std::string& path, int width, int height) = 0;
  // The program's own countdown background.
  virtual ScreenPicture_Ptr DefaultBackground() = 0;
  // The current field's name, read in one short hold of the match mutex; empty when none.
  virtual std::string CurrentFieldName() = 0;
  virtual ColorRef ScreenColor(int id, bool set, ColorRef value) = 0;
  virtual void ApplyScreenColorScheme(bool tv) = 0;
  // Hides the main views and shows the screen text page.
  virtual void ShowScreenTextPage() = 0;
};

// What the countdown remembers for the life of the process.
struct ScreenCountdown_Memory {
  // The dialog's side: the last job it was given or confirmed, and the last picture.
  ScreenJob_one job;
  std::string picture_path;
  // The menu's side.
  bool used = false;
  ScreenJob_one last;
  std::string title;
  std::vector<std::string> ips;
};

// Items in the menu's order, in the language.
PopupMenu_Model ScreenSettings_MenuModel(int language);
// The colour id of a colour item; 0 for other items.
int ScreenSettings_ColourId(int menu_id);
// Acts on the chosen item; 0 and unknown ids do nothing.
void ScreenSettings_Command(int id, ScreenCountdown_Memory& memory, ScreenSettings_Services& services);

// The countdown dialog with the given values; on OK one countdown job per chosen screen goes
// into the pool as one entry, and `title` and `ips` take the dialog's. Returns the remembered
// job (on Cancel as before). `accepted`, when given, tells whether OK was pressed.
ScreenJob_one ScreenCountdown_Show(ScreenCountdown_Memory& memory, ScreenSettings_Services& services,
                                   std::string& title, const std::string& round_text, TimeValue start,
                                   TimeValue end, const std::string& board_text, std::vector<std::string>& ips,
                                   bool* accepted = nullptr);
// Menu item 2005: the remembered values, moved on when their start has passed.
void ScreenCountdown_FromMenu(ScreenCountdown_Memory& memory, ScreenSettings_Services& services);
// Menu item 2007: a picture file to the screens chosen.
void ScreenPicture_FromMenu(ScreenSettings_Services& services);
// Puts a prepared entry into the pool under its mutex and repaints the strip.
void ScreenSettings_AddPool(ScreenSettings_Services& services, const BigScreen_vx::PoolOne_screen& entry);
