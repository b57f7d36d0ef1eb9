#pragma once
// What any thread hands the desktop for the director (a notice, calls for the director with
// their alert, the main status line), the logon settings and the desktop's arithmetic. No Qt:
// the desktop window only reads these on its own timer.
#include <json/json.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "core/time_value.h"

// What the desktop's text question returns on Cancel; every caller compares with it.
inline constexpr const char* kDesktop_AskTextCancelled = "uegcwnnzingwk";
// nullopt (Cancel) becomes the sentinel; an answer is given as typed (its reader makes
// full-width forms ASCII, and a refusal quotes what was typed), neither trimmed nor refused
// when empty.
std::string Desktop_AskTextAnswer(const std::optional<std::string>& answer);

// The logon settings kept enciphered in "LogonInfo_vx.txt" of the data folder.
class CLogonParam_save {
 public:
  virtual ~CLogonParam_save() = default;
  virtual int Get_Language() const { return language_; }
  virtual void Set_Language(int language) { language_ = language; }
  virtual std::string Get_ClubName() const { return club_name_; }
  virtual void Set_ClubName(const std::string& text) { club_name_ = text; }
  virtual std::string Get_Password() const { return password_; }
  virtual void Set_Password(const std::string& text) { password_ = text; }
  virtual std::string Get_LineUpPassword() const { return lineup_password_; }
  virtual void Set_LineUpPassword(const std::string& text) { lineup_password_ = text; }

  // Keys "9", "1", "3", "6"; empty texts and a zero language are not written. A key of the
  // wrong type reads as absent.
  void JsonIO(Json::Value& value, bool write);
  // Load (write false): a missing, empty or unparsable file leaves the texts and sets the
  // language of the system; nothing is reported and the file is left as it is. Save: the
  // status of the stored-text write; the file is owner-only.
  [[nodiscard]] std::string FileIO(bool write);
  static std::string FilePath();

 private:
  int language_ = 0;
  std::string club_name_;
  std::string password_;
  std::string lineup_password_;
};

// The UI language index of a stored language: 1 for any non-zero value.
inline int LogonLanguage_Index(int stored) { return stored != 0 ? 1 : 0; }

// Plays the director's alert once; the Qt side supplies it, tests count.
class AlertSound {
 public:
  virtual ~AlertSound() = default;
  // One play, as the player's thread keeps it: a value holding no reference to the sound (a
  // queue's handle, a shared count), so a sound gone before its player is never reached.
  virtual std::function<void()> ThreadPlay() = 0;
};

// One worker plays the rings asked for, five plays 30 ms apart each; it is joined when the
// player goes, so no sound thread outlives its owner.
class AlertSound_Player {
 public:
  static constexpr int kPlaysPerCall = 5;
  static constexpr int kPauseMs = 30;
  explicit AlertSound_Player(AlertSound& sound);
  ~AlertSound_Player();
  AlertSound_Player(const AlertSound_Player&) = delete;
  AlertSound_Player& operator=(const AlertSound_Player&) = delete;
  // Any thread; never blocks on the sound.
  void Ring();

 private:
  void Run();
  const std::function<void()> play_;
  std::mutex mutex_;
  std::condition_variable wake_;
  int plays_due_ = 0;
  bool stop_ = false;
  std::thread worker_;
};

// The pending notice and the calls for the director, handed from any thread to the UI timer.
class DesktopNotices {
 public:
  explicit DesktopNotices(AlertSound_Player* alert = nullptr) : alert_(alert) {}
  // Replaces a notice not shown yet. `once_shown` travels with it and runs (on the UI thread)
  // only once it has been shown; a notice replaced or dropped first takes its call with it
  // unrun, so what would tell it again (a repair's mark) stays for the next opening.
  void SetPendingNotice(const std::u16string& text, std::function<void()> once_shown = {});
  // The notice not shown yet is dropped (its match closed).
  void DropPendingNotice();
  // Line ends made "\r\n", then " \r\n\r\n(V<version>)".
  void ShowNoticeWithVersion(const std::string& text);
  // Appends a call and asks for its alert.
  void AddCallTD(const std::u16string& text);

  struct Tick {
    std::optional<std::u16string> notice;
    std::function<void()> notice_shown;  // for whoever shows `notice`, run after it is shown
    std::optional<std::u16string> call;  // the newest call; one per tick
  };
  // UI timer: the pending notice (cleared) and the last call (removed).
  Tick TakeForTick();

 private:
  AlertSound_Player* alert_;
  std::mutex mutex_;  // leaf lock
  std::u16string pending_notice_;
  std::function<void()> pending_shown_;
  std::vector<std::u16string> NoticeQueue_CallTD;
};

inline constexpr const char* kText_RuleRefused =
    "程序拒绝了一步操作(已记入日志):\r\n%1||The program refused a step (kept in the log):\r\n%1||<其它>";

// The program's answer to a broken rule of the match mutex (a question under the lock, a
// re-lock, a change without the match's own mutex, a broken tree link, a save asked for under
// the lock): while one of these lives, each report is written to the log and to standard error
// and shown to the director as a notice, in the language asked at the time. Any thread. The
// handler that was installed before comes back when it goes. One at a time.
class DesktopRuleReport {
 public:
  DesktopRuleReport(std::function<void(const std::string&)> log, std::function<void(const std::string&)> notice,
                    std::function<int()> language);
  ~DesktopRuleReport();
  DesktopRuleReport(const DesktopRuleReport&) = delete;
  DesktopRuleReport& operator=(const DesktopRuleReport&) = delete;

 private:
  static void Report(const BilingualText& message);
  std::function<void(const std::string&)> log_;
  std::function<void(const std::string&)> notice_;
  std::function<int()> language_;
  void (*previous_)(const std::string&) = nullptr;
};

// The status line of the main match window: shown for 10 seconds after it was set. It is one
// line: line breaks and tabs become blanks; of a longer text the first kKeptChars characters
// are kept and the rest counted, so the line can say how much it does not show.
class MainStatusLine {
 public:
  static constexpr int64_t kShownSeconds = 10;
  static constexpr std::size_t kKeptChars = kPeerText_NoticeChars;
  // UTF-8; " (V<version>)" appended.
  void SetStatusText(const std::string& text);
  void SetStatusTextW(const std::u16string& text);
  // The text to paint; cleared once older than 10 seconds or more than 10 seconds ahead.
  std::u16string GetStatusText();
  // The same in its parts: the kept text, how many characters after it were dropped, and the
  // version text that ends it.
  struct Shown {
    std::string text;
    std::size_t left_out = 0;
    std::string suffix;
  };
  Shown GetStatus();
  // True once since the last set: the UI timer repaints then.
  bool TakeChanged();

 private:
  void Set(const std::string& text, const std::string& suffix);

  std::mutex mutex_;  // leaf lock
  Shown shown_;
  TimeValue set_at_ = 0;
  bool changed_ = false;
};

// Heights of the main match window and the strip; nullopt under 10 pixels (nothing moves).
std::optional<int> Desktop_MainHeight(int client_height);

// A pool's pick: the slot showing the sheet, else the first slot with an empty key; -1 when
// every slot holds another sheet.
int SheetPool_Pick(int slot_count, const std::function<std::string(int)>& key_of,
                   const std::function<bool(int)>& shows_sheet);

// The selected table's nine texts the strip shows: information line, then the room-0 North,
// South, East, West names, then room 1's; kept with the time they came, under the strip's
// own lock (the field tree sets them on the UI thread, the strip paints them).
class ThumbnailStrip_TableInfo {
 public:
  static constexpr int kTextCount = 9;
  struct Info {
    std::vector<std::u16string> texts = std::vector<std::u16string>(kTextCount);
    TimeValue set_at = 0;
  };
  void SetTableInfo(const std::u16string& info, const std::u16string& north0, const std::u16string& south0,
                    const std::u16string& east0, const std::u16string& west0, const std::u16string& north1,
                    const std::u16string& south1, const std::u16string& east1, const std::u16string& west1);
  Info TableInfo();

 private:
  std::mutex mutex_;  // leaf lock
  Info info_;
};
