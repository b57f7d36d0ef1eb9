#pragma once
// The thumbnail strip under the main match window without its window: the slots of the pool
// entries, their thumbnails (a countdown ticks as a live preview), the right-click clear, and
// the short-lived panel with the players of the table the director clicked. The info texts
// share the pool's mutex with the entries.
#include <array>
#include <optional>
#include <string>

#include "screens/countdown_preview.h"
#include "screens/screen_pool.h"
#include "ui_kit/model/canvas.h"

enum : int {
  ScreenStrip_TimerId = 3265,
  ScreenStrip_TimerMs = 1000,
  ScreenStrip_ClearId = 3009,
};
// Seconds the table panel stays after it was set or the mouse last moved over the strip.
inline constexpr int kScreenStrip_InfoSeconds = 10;
inline constexpr int kScreenStrip_WaveHatch = 37;
inline constexpr ColorRef kScreenStrip_HatchFore = 0xC0C0C0;
inline constexpr ColorRef kScreenStrip_HatchBack = 0xE8E8E8;
inline constexpr ColorRef kScreenStrip_HoverColour = 0x4080FF;
inline constexpr ColorRef kScreenStrip_LabelBack = 0x40300B;
inline constexpr ColorRef kScreenStrip_LabelText = 0x40DCDC;
inline constexpr ColorRef kScreenStrip_HeadlineColour = 0x406000;
inline constexpr ColorRef kScreenStrip_Block1 = 0x449C1E;
inline constexpr ColorRef kScreenStrip_Block2 = 0xA69537;
inline constexpr ColorRef kScreenStrip_Yellow = 0x00FFFF;
inline constexpr const char* kScreenStrip_LabelFace = "Microsoft Sans Serif";

// Slot width of a strip `height` pixels high.
int ScreenStrip_SlotWidth(int height);
Gdi_Rect ScreenStrip_SlotRect(int index, int height);
// The first slot of `count` holding the point, -1 for none; points off the client hit nothing.
int ScreenStrip_HitTest(Gdi_Point point, const Gdi_Rect& client, int count);
// " x<jobs> <label>[ r]"; empty for an entry without jobs.
std::string ScreenStrip_LabelText(const BigScreen_vx::PoolOne_screen& entry);

// Turns a job's picture into one a canvas can stretch; the Qt layer keeps them.
class ScreenStrip_Pictures {
 public:
  virtual ~ScreenStrip_Pictures() = default;
  virtual const CanvasPicture* Of(const ScreenPicture_Ptr& picture) = 0;
};

// Countdown preview, else the last job's picture, then the label. The caller holds the mutex.
void BigScreen_DrawThumbnail(Canvas& dc, const BigScreen_vx::PoolOne_screen& entry, const Gdi_Rect& slot,
                             ScreenStrip_Pictures& pictures, int language);

// Headline box and the two seat blocks of the table panel.
struct ScreenStrip_PanelLayout {
  int unit = 0;
  Gdi_Rect headline;
  Gdi_Rect block1;
  Gdi_Rect block2;
};
ScreenStrip_PanelLayout ScreenStrip_Panel(const Gdi_Rect& client, int screen_height, Gdi_Size headline_extent);
// Block colours: 30 % towards black.
ColorRef ScreenStrip_BlockColour(ColorRef colour);

class ScreenStrip_model {
 public:
  static constexpr int kInfoTexts = 8;
  struct TableInfo {
    std::string headline;  // empty: no panel
    std::array<std::string, kInfoTexts> texts;
  };

  BigScreen_vx::PoolList_screen pool;
  int hover = -1;

  // Texts and the time now, under the pool's mutex.
  void ShowTableInfo(const std::string& headline, const std::array<std::string, kInfoTexts>& texts);
  // The texts while the panel lives (set or touched within 10 seconds either way); else all
  // are emptied and none come back.
  TableInfo TableInfoTexts();
  // The mouse moved over the strip: a shown panel lives on.
  void TouchTableInfo();
  // Right-click clear of slot `index`: every screen of its key queued for a clear, the entry
  // deleted. False for no such entry.
  bool ClearEntry(int index);
  // The whole strip: background, thumbnails (mutex held only here), hover frame, panel.
  void Paint(Canvas& dc, const Gdi_Rect& client, int screen_height, ScreenStrip_Pictures& pictures, int language);

 private:
  void DrawPanel(Canvas& dc, const Gdi_Rect& client, int screen_height);
  TableInfo info_;
  TimeValue info_time_ = 0;
};
