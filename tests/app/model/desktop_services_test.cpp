#include "app/model/desktop_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/cipher.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "counting_sound.h"
#include "recorded_violations.h"

namespace {

std::atomic<TimeValue> g_now{1'700'000'000};
TimeValue FakeNow() { return g_now.load(); }

class FakeClock {
 public:
  FakeClock() { Time_SetNowFunction(&FakeNow); }
  ~FakeClock() { Time_SetNowFunction(nullptr); }
  void Set(TimeValue t) { g_now = t; }
};

// Sets the locale variables the language default reads, and puts them back.
class LocaleEnv {
 public:
  explicit LocaleEnv(const char* lang) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(name);
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
    setenv("LANG", lang, 1);
  }
  ~LocaleEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

void WritePlain(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LogonSettings, LanguageFromTheFileOrTheSystem) {
  const std::string path = CLogonParam_save::FilePath();
  struct Case {
    std::optional<std::string> file;  // nullopt: no file
    const char* lang;
    int language;
  } cases[] = {
      {std::nullopt, "en_US.UTF-8", 1}, {std::nullopt, "zh_CN.UTF-8", 0}, {"{}", "en_US.UTF-8", 0},
      {R"({"9":2})", "zh_CN.UTF-8", 1}, {R"({"9":-7})", "zh_CN.UTF-8", 1}, {R"({"9":"x"})", "en_US.UTF-8", 0},
      {R"({"9":0})", "en_US.UTF-8", 0}, {"", "en_US.UTF-8", 1},          {"not json", "en_US.UTF-8", 1},
      {"[1,2]", "zh_CN.UTF-8", 0},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path);
    if (c.file) WritePlain(path, *c.file);
    LocaleEnv env(c.lang);
    CLogonParam_save settings;
    settings.Set_Language(5);
    (void)settings.FileIO(false);
    EXPECT_EQ(LogonLanguage_Index(settings.Get_Language()), c.language) << (c.file ? *c.file : "(none)");
    // A file that does not read as settings stays as it was.
    if (c.file) {
      EXPECT_EQ(ReadRaw(path), *c.file);
    }
  }
  std::filesystem::remove(path);
}

TEST(LogonSettings, RoundTripEncipheredAndOwnerOnly) {
  const std::string path = CLogonParam_save::FilePath();
  std::filesystem::remove(path);
  CLogonParam_save settings;
  settings.Set_Language(1);
  settings.Set_ClubName("北京桥牌俱乐部");
  settings.Set_Password("s3cret-pw");
  settings.Set_LineUpPassword("line-up-77");
  const std::string status = settings.FileIO(true);
  ASSERT_TRUE(StoredText_Saved(status)) << status;
  EXPECT_EQ(status.find("s3cret"), std::string::npos);

  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string raw = ReadRaw(path);
  EXPECT_EQ(raw.find("s3cret-pw"), std::string::npos);
  EXPECT_EQ(raw.find("line-up-77"), std::string::npos);

  CLogonParam_save read;
  (void)read.FileIO(false);
  EXPECT_EQ(read.Get_Language(), 1);
  EXPECT_EQ(read.Get_ClubName(), "北京桥牌俱乐部");
  EXPECT_EQ(read.Get_Password(), "s3cret-pw");
  EXPECT_EQ(read.Get_LineUpPassword(), "line-up-77");
  std::filesystem::remove(path);
}

TEST(LogonSettings, JsonLeavesOutEmptyTextsAndZeroLanguage) {
  CLogonParam_save settings;
  Json::Value value(Json::objectValue);
  settings.JsonIO(value, true);
  EXPECT_TRUE(value.empty());
  settings.Set_ClubName("c");
  settings.Set_Language(2);
  settings.JsonIO(value, true);
  EXPECT_EQ(value["1"].asString(), "c");
  EXPECT_EQ(value["9"].asInt(), 2);
  EXPECT_FALSE(value.isMember("3"));
  EXPECT_FALSE(value.isMember("6"));
}

TEST(DesktopAskText, AnswerAsTypedAndCancelSentinel) {
  // Full-width forms stay: the typed readers read them, and a refusal quotes what was typed.
  EXPECT_EQ(Desktop_AskTextAnswer(std::string("１２，３")), "１２，３");
  EXPECT_EQ(Desktop_AskTextAnswer(std::string()), "");
  EXPECT_EQ(Desktop_AskTextAnswer(std::string(" a b ")), " a b ");
  EXPECT_EQ(Desktop_AskTextAnswer(std::nullopt), "uegcwnnzingwk");
}

TEST(DesktopNotices, OnlyTheLastNoticeOfATickShows) {
  DesktopNotices notices;
  notices.SetPendingNotice(u"first");
  notices.SetPendingNotice(u"second");
  DesktopNotices::Tick tick = notices.TakeForTick();
  ASSERT_TRUE(tick.notice);
  EXPECT_EQ(*tick.notice, u"second");
  EXPECT_FALSE(tick.call);
  EXPECT_FALSE(notices.TakeForTick().notice);
}

// What runs once a notice is shown goes with the notice to whoever shows it, and with it only:
// a notice replaced or dropped before it is shown takes its call with it unrun.
TEST(DesktopNotices, ANoticesCallGoesOnlyWithTheNoticeShown) {
  DesktopNotices notices;
  int replaced = 0, dropped = 0, shown = 0;
  notices.SetPendingNotice(u"repaired", [&replaced] { ++replaced; });
  notices.SetPendingNotice(u"later");
  DesktopNotices::Tick tick = notices.TakeForTick();
  ASSERT_TRUE(tick.notice);
  EXPECT_EQ(*tick.notice, u"later");
  EXPECT_FALSE(tick.notice_shown);

  notices.SetPendingNotice(u"repaired", [&dropped] { ++dropped; });
  notices.DropPendingNotice();
  tick = notices.TakeForTick();
  EXPECT_FALSE(tick.notice);
  EXPECT_FALSE(tick.notice_shown);

  notices.SetPendingNotice(u"repaired", [&shown] { ++shown; });
  notices.AddCallTD(u"Table 1 calls");
  tick = notices.TakeForTick();
  ASSERT_TRUE(tick.notice);
  EXPECT_EQ(*tick.notice, u"repaired");
  ASSERT_TRUE(tick.notice_shown);
  EXPECT_EQ(shown, 0);  // the taker runs it once it has shown the notice
  tick.notice_shown();
  EXPECT_FALSE(notices.TakeForTick().notice_shown);
  EXPECT_EQ(replaced + dropped, 0);
  EXPECT_EQ(shown, 1);
}

TEST(DesktopNotices, VersionAppendedAfterWindowsLineEnds) {
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {{"a\nb", u"a\r\nb \r\n\r\n(V7.26.79)"},
               {"a\r\nb\rc", u"a\r\nb\r\nc \r\n\r\n(V7.26.79)"},
               {"", u" \r\n\r\n(V7.26.79)"},
               {"中文", u"中文 \r\n\r\n(V7.26.79)"}};
  for (const Case& c : cases) {
    DesktopNotices notices;
    notices.ShowNoticeWithVersion(c.in);
    EXPECT_EQ(*notices.TakeForTick().notice, c.out) << c.in;
  }
}

TEST(DesktopNotices, CallsShowNewestFirstOnePerTickEachWithItsAlert) {
  CountingSound sound;
  {
    AlertSound_Player player(sound);
    DesktopNotices notices(&player);
    notices.AddCallTD(u"table 1");
    notices.AddCallTD(u"table 2");
    notices.AddCallTD(u"table 3");
    for (const char16_t* expected : {u"table 3", u"table 2", u"table 1"}) {
      DesktopNotices::Tick tick = notices.TakeForTick();
      ASSERT_TRUE(tick.call);
      EXPECT_EQ(*tick.call, expected);
    }
    EXPECT_FALSE(notices.TakeForTick().call);
    EXPECT_TRUE(sound.WaitFor(15));
  }
  // The player is gone: its worker has ended and played no more than asked.
  EXPECT_EQ(sound.Plays(), 15);
}

TEST(AlertPlayer, GoingAwayEndsTheWorkerWithoutPlayingTheRest) {
  CountingSound sound;
  {
    AlertSound_Player player(sound);
    for (int i = 0; i < 100; ++i) player.Ring();
  }
  EXPECT_LT(sound.Plays(), 500);
}

TEST(MainStatusLine, VersionSuffixAndTenSecondsFade) {
  FakeClock clock;
  const TimeValue t = 1'700'000'000;
  clock.Set(t);
  MainStatusLine status;
  EXPECT_EQ(status.GetStatusText(), u"");
  status.SetStatusText("abc");
  EXPECT_EQ(status.GetStatusText(), u"abc (V7.26.79)");
  EXPECT_TRUE(status.TakeChanged());
  EXPECT_FALSE(status.TakeChanged());

  struct Case {
    int64_t offset;
    bool shown;
  } cases[] = {{0, true}, {10, true}, {-10, true}, {11, false}, {-11, false}};
  for (const Case& c : cases) {
    clock.Set(t);
    status.SetStatusTextW(u"w");
    clock.Set(t + c.offset);
    EXPECT_EQ(status.GetStatusText(), c.shown ? u"w" : u"") << c.offset;
  }
  // Once cleared it stays cleared even when the clock comes back.
  clock.Set(t + 11);
  status.SetStatusTextW(u"x");
  clock.Set(t + 30);
  EXPECT_EQ(status.GetStatusText(), u"");
  clock.Set(t + 11);
  EXPECT_EQ(status.GetStatusText(), u"");
  // A later text restarts the ten seconds.
  status.SetStatusTextW(u"y");
  clock.Set(t + 21);
  EXPECT_EQ(status.GetStatusText(), u"y");
}

// The status line is one line: its line breaks are blanks, and of a text longer than it keeps
// it counts what it dropped, so the line drawn can say how much it does not show.
TEST(MainStatusLine, OneLineWithTheCountOfWhatItDropped) {
  MainStatusLine status;
  status.SetStatusText("a\r\nb\tc");
  MainStatusLine::Shown shown = status.GetStatus();
  EXPECT_EQ(shown.text, "a  b c");
  EXPECT_EQ(shown.left_out, 0u);
  EXPECT_EQ(shown.suffix, " (V7.26.79)");
  std::string lines;
  for (int i = 0; i < 100000; ++i) lines += "行\n";
  status.SetStatusText(lines);
  shown = status.GetStatus();
  EXPECT_EQ(static_cast<std::size_t>(Utf8_CharCount(shown.text)), MainStatusLine::kKeptChars);
  EXPECT_TRUE(shown.text.starts_with("行 行 "));
  EXPECT_EQ(shown.left_out, 200000u - MainStatusLine::kKeptChars);
  status.SetStatusTextW(u"Board 5 received");
  shown = status.GetStatus();
  EXPECT_EQ(shown.text, "Board 5 received");
  EXPECT_EQ(shown.suffix, "");
}

TEST(DesktopLayout, MainWindowTakesSeventyEightPercent) {
  EXPECT_EQ(Desktop_MainHeight(1000), 780);
  EXPECT_EQ(Desktop_MainHeight(10), 7);
  EXPECT_EQ(Desktop_MainHeight(9), std::nullopt);
  EXPECT_EQ(Desktop_MainHeight(0), std::nullopt);
  EXPECT_EQ(Desktop_MainHeight(999), 779);
}

TEST(SheetPool, SameSheetSameSlotFirstFreeElseNone) {
  std::vector<std::string> keys(100);
  auto pick = [&](const std::string& key) {
    return SheetPool_Pick(
        100, [&](int i) { return keys[i]; }, [&](int i) { return keys[i] == key; });
  };
  for (int i = 0; i < 100; ++i) {
    const int slot = pick("sheet" + std::to_string(i));
    ASSERT_EQ(slot, i);
    keys[slot] = "sheet" + std::to_string(i);
  }
  EXPECT_EQ(pick("sheet42"), 42);
  EXPECT_EQ(pick("sheet100"), -1);
  keys[7].clear();  // a free slot before a match ends the walk there
  EXPECT_EQ(pick("sheet99"), 7);
}

TEST(StripTableInfo, NineTextsWithTheirTime) {
  FakeClock clock;
  clock.Set(1'700'000'123);
  ThumbnailStrip_TableInfo strip;
  EXPECT_EQ(strip.TableInfo().texts.size(), 9u);
  strip.SetTableInfo(u"T1", u"N", u"S", u"E", u"W", u"n", u"s", u"e", u"w");
  const auto info = strip.TableInfo();
  EXPECT_EQ(info.texts.front(), u"T1");
  EXPECT_EQ(info.texts.back(), u"w");
  EXPECT_EQ(info.set_at, 1'700'000'123);
}

// Notices, calls and status from several threads while a timer thread takes them: nothing
// lost, nothing torn (run under TSan too).
TEST(DesktopNotices, ManyThreadsAgainstTheTimer) {
  CountingSound sound;
  AlertSound_Player player(sound);
  DesktopNotices notices(&player);
  MainStatusLine status;
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  std::atomic<bool> done{false};
  std::atomic<int> calls_taken{0};
  std::thread timer([&] {
    while (!done.load() || calls_taken.load() < kThreads * kEach) {
      DesktopNotices::Tick tick = notices.TakeForTick();
      if (tick.call) ++calls_taken;
      if (tick.notice) {
        EXPECT_FALSE(tick.notice->empty());
      }
      (void)status.GetStatusText();
      (void)status.TakeChanged();
    }
  });
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t)
    senders.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        notices.ShowNoticeWithVersion("n" + std::to_string(t));
        notices.AddCallTD(u"call");
        status.SetStatusText("s" + std::to_string(i));
      }
    });
  for (std::thread& s : senders) s.join();
  done = true;
  timer.join();
  EXPECT_EQ(calls_taken.load(), kThreads * kEach);
}

}  // namespace

// In the program a question refused under the match mutex reaches the director: the notice
// the desktop shows (in the language of the moment) and the log, not only standard error.
// The tests' own handler comes back afterwards.
TEST(DesktopRuleReport, ARefusedQuestionIsANoticeAndALogLine) {
  DesktopNotices notices;
  std::vector<std::string> log;
  std::atomic<int> language{Lang_English};
  OwnerMutex match_mutex;
  {
    const DesktopRuleReport report([&](const std::string& text) { log.push_back(text); },
                                   [&](const std::string& text) { notices.SetPendingNotice(Utf8_ToWide(text)); },
                                   [&] { return language.load(); });
    {
      const std::lock_guard held(match_mutex);
      EXPECT_FALSE(OwnerMutex_MayAsk("AskOkCancel(\"删除本轮?\")"));
    }
    const std::string refused =
        "refused: AskOkCancel(\"删除本轮?\") was asked for while this thread holds the match mutex";
    ASSERT_EQ(log, std::vector<std::string>{refused});
    EXPECT_EQ(Wide_ToUtf8(*notices.TakeForTick().notice),
              "The program refused a step (kept in the log):\r\n" + refused);
    language = Lang_Chinese;
    std::thread([&] {
      const std::lock_guard held(match_mutex);
      (void)OwnerMutex_MayAsk("menu");  // any thread
    }).join();
    ASSERT_EQ(log.size(), 2u);
    // The Chinese director reads the whole report in Chinese; the log keeps the English.
    EXPECT_EQ(Wide_ToUtf8(*notices.TakeForTick().notice), "程序拒绝了一步操作(已记入日志):\r\n拒绝: 本线程持有比赛互斥锁时请求了menu");
    EXPECT_EQ(log.back(), "refused: menu was asked for while this thread holds the match mutex");
  }
  // The tests' handler is back: a report now fails the running test, so it is recorded here.
  RecordedViolations violations;
  OwnerMutex_Report("x");
  EXPECT_EQ(violations.Taken(), std::vector<std::string>{"x"});
  EXPECT_EQ(log.size(), 2u);
}
