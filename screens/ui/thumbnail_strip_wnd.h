#pragma once
// The thumbnail strip under the main match window: it owns the screen pool and the sender
// thread (started when the strip is created, stopped and joined when it goes), shows every
// entry as a thumbnail, ticks once a second (countdowns, real-time rebuilds), clears a
// thumbnail from its screens on right click and shows the clicked table's players.
#include <QBasicTimer>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "screens/screen_sender.h"
#include "screens/screen_settings.h"
#include "screens/screen_strip.h"
#include "screens/ui/qt_jpeg_encoder.h"
#include "ui_kit/bridge_wnd_base.h"
#include "ui_kit/qt_canvas.h"

class Wnd_Screen_Thumbnail : public Interface_BridgeWnd_base, public ScreenStrip_Pictures {
  Q_OBJECT
 public:
  // `status`: the main window's status line, called from the sender thread; may be empty.
  explicit Wnd_Screen_Thumbnail(std::function<void(const std::string&)> status = {});
  ~Wnd_Screen_Thumbnail() override;

  // Child of the desktop with its id; starts the sender.
  void Create(BridgeWnd_base* parent, int id, bool visible);
  // How the senders of strips created from now on reach the screens (the screens' port and
  // waits); the UI thread sets it before the desktop is made (tests point it at their own).
  static void SetSenderOptions(const ScreenSender_Options& options);
  bool IsCreated() const { return sender_ != nullptr; }

  ScreenStrip_model& Model() { return model_; }
  BigScreen_vx::PoolList_screen& Pool() { return model_.pool; }

  // The field tree's table click: headline and the eight seat names of both rooms.
  void SetTableInfo(const std::u16string& headline, const std::array<std::u16string, 8>& names);

  // What the options button opens instead of the screen settings menu; none: that menu.
  std::function<void()> settings_menu;
  // What the screen settings menu needs of the desktop; none: the menu does nothing.
  ScreenSettings_Services* settings = nullptr;
  // The countdown values kept while the program runs.
  ScreenCountdown_Memory countdown_memory;

  // The screen settings menu at the cursor, acted on; the chosen id (0 for none).
  int SettingsMenu();
  // The countdown dialog with the caller's values (the round menu's); on OK one countdown
  // entry in the pool, and `title` and `ips` take the dialog's. Returns the remembered job.
  ScreenJob_one ShowCountdownDialog(std::string& title, const std::string& round_text, TimeValue start,
                                    TimeValue end, const std::string& board_text, std::vector<std::string>& ips,
                                    bool* accepted = nullptr);
  // The entry put into the pool under its mutex, then the strip repainted.
  void AddPoolLocked(const BigScreen_vx::PoolOne_screen& entry, ScreenContent_Source* source);

  std::string OptionsCaption() override;
  void ShowWindowMenu(int source) override;
  void PaintWindow(Canvas& dc, const Gdi_Rect& client) override;
  const CanvasPicture* Of(const ScreenPicture_Ptr& picture) override;

  bool TimerRunning() const { return timer_.isActive(); }
  void Tick();

 protected:
  void timerEvent(QTimerEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  class Sink : public ScreenStatus_Sink {
   public:
    std::atomic<int> language{0};
    std::function<void(const std::string&)> status;
    int LanguageIndex() override { return language.load(); }
    void ShowStatusRaw(const std::string& text) override {
      if (status) status(text);
    }
  };

  ScreenStrip_model model_;
  QtScreenJpeg_Encoder encoder_;
  Sink sink_;
  std::unique_ptr<ScreenSender> sender_;
  QBasicTimer timer_;
  std::map<const ScreenPicture*, std::pair<ScreenPicture_Ptr, std::unique_ptr<QtCanvasPicture>>> pictures_;
};

// A 24-bit picture from what `draw` paints on a canvas over it.
ScreenPicture_Ptr ScreenPicture_Render(int width, int height,
                                       const std::function<void(Canvas&, int dpi_x, int dpi_y)>& draw);
