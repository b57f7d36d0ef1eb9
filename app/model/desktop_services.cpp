/*
 * Carries notices, calls and status text from other threads over to the UI timer, and loads and
 * saves the logon settings. Producers leave their texts under each class's own mutex; the timer
 * side collects them with TakeForTick, GetStatus and TakeChanged, so a producer never waits for a
 * window. A call for the director also wakes the worker of AlertSound_Player, which plays with its
 * mutex released. DesktopRuleReport hooks into the mutex violation handler while it lives and
 * passes reports to the callbacks it was given.
 */
#include "app/model/desktop_services.h"

#include <atomic>
#include <filesystem>
#include <iostream>
#include <utility>

#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "platform/locale_language.h"
#include "platform/product_info.h"

std::string Desktop_AskTextAnswer(const std::optional<std::string>& answer) {
  if (!answer) return kDesktop_AskTextCancelled;
  return *answer;
}

namespace {

constexpr const char* kLogonFileName = "LogonInfo_vx.txt";

void WriteText(Json::Value& value, const char* key, const std::string& text) {
  if (!text.empty()) value[key] = text;
}

}  // namespace

// Works through the virtual getters and setters, so a derived class's overrides take part in both
// directions.
void CLogonParam_save::JsonIO(Json::Value& value, bool write) {
  if (write) {
    if (Get_Language() != 0) value["9"] = Get_Language();
    WriteText(value, "1", Get_ClubName());
    WriteText(value, "3", Get_Password());
    WriteText(value, "6", Get_LineUpPassword());
    return;
  }
  if (!value.isObject()) value = Json::Value(Json::objectValue);
  // Only the zero test matters, so a huge or fractional number is just "not Chinese".
  const std::optional<double> language = Json_GetNumber(value, "9");
  // A stored 2 or -1 becomes 1. A missing key gives 0, which matches the save: it leaves a zero
  // language out.
  Set_Language(language && *language != 0 ? 1 : 0);
  Set_ClubName(Json_GetString(value, "1"));
  Set_Password(Json_GetString(value, "3"));
  Set_LineUpPassword(Json_GetString(value, "6"));
}

std::string CLogonParam_save::FilePath() { return DataFolder_Path() + kLogonFileName; }

std::string CLogonParam_save::FileIO(bool write) {
  const std::string path = FilePath();
  if (write) {
    Json::Value value(Json::objectValue);
    JsonIO(value, true);
    std::string status = File_WriteStoredText(path, Json_ToText(value));
    // The account passwords are in it: owner-only, whatever the umask gave.
    std::error_code error;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
    return status;
  }
  const std::string text = File_ReadStoredText(path);
  Json::Value value;
  // A file that fails one of these tests skips JsonIO altogether, so texts already in the object
  // are kept; a readable one replaces all four values.
  if (!text.empty() && Json_FromText(text, value) && value.isObject()) {
    JsonIO(value, false);
    return {};
  }
  // Missing, empty or not readable as settings: the system's language; the file stays until
  // the director saves.
  Set_Language(Platform_DefaultLanguageIndex());
  return {};
}

// The play function is fetched on the constructing thread, before the worker exists. worker_ is
// the last member declared, so the mutex, the counter and the stop flag are initialised when Run
// starts.
AlertSound_Player::AlertSound_Player(AlertSound& sound) : play_(sound.ThreadPlay()), worker_([this] { Run(); }) {}

// A play already running finishes before the join returns. Plays still due are dropped, because
// Run tests stop_ before it takes the next one.
AlertSound_Player::~AlertSound_Player() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void AlertSound_Player::Ring() {
  {
    std::lock_guard lock(mutex_);
    // Rings add up: a second call while three plays are left makes eight due.
    plays_due_ += kPlaysPerCall;
  }
  wake_.notify_all();
}

void AlertSound_Player::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || plays_due_ > 0; });
    if (stop_) return;
    // Counted off under the lock but played without it, so Ring does not wait for a sound and a
    // ring made meanwhile is added to the count.
    --plays_due_;
    lock.unlock();
    play_();
    lock.lock();
    // The pause ends early when the owner goes.
    if (wake_.wait_for(lock, std::chrono::milliseconds(kPauseMs), [this] { return stop_; })) return;
  }
}

void DesktopNotices::SetPendingNotice(const std::u16string& text, std::function<void()> once_shown) {
  std::lock_guard lock(mutex_);
  pending_notice_ = text;
  pending_shown_ = std::move(once_shown);  // a replaced notice's call goes unrun
}

void DesktopNotices::DropPendingNotice() {
  std::lock_guard lock(mutex_);
  pending_notice_.clear();
  pending_shown_ = nullptr;
}

// Passes no call of its own, so a notice it replaces loses its text and its call together.
void DesktopNotices::ShowNoticeWithVersion(const std::string& text) {
  std::string notice = text;
  Text_NormalizeNewlines(notice, "\r\n", false);
  notice += " \r\n\r\n(V" + App_VersionText() + ")";
  SetPendingNotice(Utf8_ToWide(notice));
}

void DesktopNotices::AddCallTD(const std::u16string& text) {
  {
    std::lock_guard lock(mutex_);
    NoticeQueue_CallTD.push_back(text);
  }
  // Rung after the notice lock is released: the player's mutex is not taken under it, which keeps
  // mutex_ a leaf lock.
  if (alert_ != nullptr) alert_->Ring();
}

// Calls come from the back of the queue: with A, B and C waiting, three ticks give C, B, A.
DesktopNotices::Tick DesktopNotices::TakeForTick() {
  Tick tick;
  std::lock_guard lock(mutex_);
  if (!pending_notice_.empty()) {
    tick.notice = std::move(pending_notice_);
    // A moved-from string has an unspecified value, and the next tick relies on empty() to see
    // that nothing waits.
    pending_notice_.clear();
  }
  if (tick.notice) tick.notice_shown = std::exchange(pending_shown_, nullptr);
  if (!NoticeQueue_CallTD.empty()) {
    tick.call = std::move(NoticeQueue_CallTD.back());
    NoticeQueue_CallTD.pop_back();
  }
  return tick;
}

void MainStatusLine::SetStatusText(const std::string& text) { Set(text, " (V" + App_VersionText() + ")"); }

void MainStatusLine::SetStatusTextW(const std::u16string& text) { Set(Wide_ToUtf8(text), ""); }

void MainStatusLine::Set(const std::string& text, const std::string& suffix) {
  // Cut before anything else: a huge text is never copied whole.
  PeerText_Part part = PeerText_Cut(text, kKeptChars);
  const TimeValue now = Time_Now();
  std::lock_guard lock(mutex_);
  shown_.text = Text_OneLine(part.shown);
  shown_.left_out = part.left_out;
  shown_.suffix = suffix;
  set_at_ = now;
  changed_ = true;
}

MainStatusLine::Shown MainStatusLine::GetStatus() {
  const TimeValue now = Time_Now();
  std::lock_guard lock(mutex_);
  if (shown_.text.empty() && shown_.suffix.empty()) return {};
  const int64_t age = Time_Subtract(now, set_at_);
  // Both limits are inclusive: at an age of 10 the text is still given, at 11 it is cleared. The
  // negative limit covers a clock set back, which would otherwise keep an old line up until the
  // time caught up again.
  if (age < -kShownSeconds || age > kShownSeconds) shown_ = Shown();
  return shown_;
}

std::u16string MainStatusLine::GetStatusText() {
  const Shown shown = GetStatus();
  return Utf8_ToWide(shown.text + shown.suffix);
}

bool MainStatusLine::TakeChanged() {
  std::lock_guard lock(mutex_);
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

std::optional<int> Desktop_MainHeight(int client_height) {
  if (client_height < 10) return std::nullopt;
  // Integer division rounds down: 1000 gives 780, and 10, the smallest height accepted, gives 7.
  return client_height * 78 / 100;
}

int SheetPool_Pick(int slot_count, const std::function<std::string(int)>& key_of,
                   const std::function<bool(int)>& shows_sheet) {
  for (int i = 0; i < slot_count; ++i) {
    if (key_of(i).empty()) return i;
    if (shows_sheet(i)) return i;
  }
  return -1;
}

void ThumbnailStrip_TableInfo::SetTableInfo(const std::u16string& info, const std::u16string& north0,
                                            const std::u16string& south0, const std::u16string& east0,
                                            const std::u16string& west0, const std::u16string& north1,
                                            const std::u16string& south1, const std::u16string& east1,
                                            const std::u16string& west1) {
  // Built and stamped outside the lock, then moved in whole, so a reader's copy has its texts and
  // time from the same call.
  Info next;
  next.texts = {info, north0, south0, east0, west0, north1, south1, east1, west1};
  next.set_at = Time_Now();
  std::lock_guard lock(mutex_);
  info_ = std::move(next);
}

ThumbnailStrip_TableInfo::Info ThumbnailStrip_TableInfo::TableInfo() {
  std::lock_guard lock(mutex_);
  return info_;
}

namespace {

// The violation handler is a plain function pointer that carries no object, so the static Report
// finds its instance here. While it is null, only standard error is written.
std::atomic<DesktopRuleReport*> installed_report{nullptr};

}  // namespace

DesktopRuleReport::DesktopRuleReport(std::function<void(const std::string&)> log,
                                     std::function<void(const std::string&)> notice, std::function<int()> language)
    : log_(std::move(log)), notice_(std::move(notice)), language_(std::move(language)) {
  // Stored before the handler is installed, so a report arriving straight afterwards already finds
  // this object.
  installed_report.store(this);
  previous_ = OwnerMutex_SetViolationHandler(&DesktopRuleReport::Report);
}

DesktopRuleReport::~DesktopRuleReport() {
  // The handler is put back first, so later violations go to the previous one, and only then is
  // the pointer cleared.
  OwnerMutex_SetViolationHandler(previous_);
  installed_report.store(nullptr);
}

void DesktopRuleReport::Report(const BilingualText& message) {
  const std::string english = Text_SelectLanguage(message, Lang_English);
  std::cerr << english << '\n';
  const DesktopRuleReport* report = installed_report.load();
  if (report == nullptr) return;
  if (report->log_) report->log_(english);
  // The log line above stays English; only the notice follows the UI language, with Chinese when
  // no language callback was given.
  const int language = report->language_ ? report->language_() : Lang_Chinese;
  if (report->notice_)
    report->notice_(Text_Fill(kText_RuleRefused, language, {Text_SelectLanguage(message, language)}));
}
