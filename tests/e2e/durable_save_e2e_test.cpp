// A result a pad was told is stored survives the program being killed: a server process is
// killed with SIGKILL at random moments while four pads send results, and the match file is
// opened after every kill. Every result whose reply a pad received must be in it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/core/match_device_host.h"
#include "app/core/match_window_core.h"
#include "app/core/match_window_texts.h"
#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/file_staged.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "devices/device_server.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_handler_host.h"
#include "devices/handler/pad_single.h"
#include "devices/handler/td_log_updates.h"
#include "devices/net_setting.h"
#include "model/bid_use_time.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model/table_key.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "platform/program_asks.h"
#include "test_root.h"
#include "test_waits.h"
#include "tests/devices/handler/pad_burst.h"
#include "tests/devices/pad_simulator.h"
#include "tests/devices/handler/handler_match.h"
#include "tests/model/model_helpers.h"
#include "tests/model/td_log_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/hold_once.h"

namespace {

constexpr int kTables = 4;
constexpr int kBoards = 8;
constexpr char kCode[] = "Abcd";
// How long a pad waits for one answer before its run fails: generous, a loaded machine's
// fsync'd save can take seconds, and far below the minutes a silent server would cost.
constexpr std::chrono::seconds kAnswerWait{30};

// The main match window without its widget and the device part it adds, as the program runs
// them (the window's own device host, so its grouped save is the one tested), and ended in
// the window's order: the device server first, then the window's threads.
template <class Host>
class PadServer : public MatchWindowCore {
 public:
  PadServer(MatchWindow_Settings settings, const Net_setting_vx& net)
      : MatchWindowCore(std::move(settings)), host_(*this), handler_(host_, &net), single_(handler_) {
    single_.RegisterHandlers();
  }
  ~PadServer() override { handler_.DeleteDeviceServer(); }
  WndField_DeviceHandler& Handler() { return handler_; }
  Host& DeviceHost() { return host_; }
  Prompt& DirectorPrompt() override { return Prompt_Current(); }
  FileChooser& DirectorFiles() override { return FileChooser_Current(); }

 private:
  Host host_;
  WndField_DeviceHandler handler_;
  WndField_PadSingle single_;
};
using CrashServer = PadServer<MatchWindowCore_DeviceHost>;

// The window's device host whose acknowledgements wait at a gate after their save until the
// test opens it: a save as slow as the test needs.
class GatedHost : public MatchWindowCore_DeviceHost {
 public:
  using MatchWindowCore_DeviceHost::MatchWindowCore_DeviceHost;
  void AfterMatchSaved(std::function<void(bool saved)> then) override {
    MatchWindowCore_DeviceHost::AfterMatchSaved([this, then = std::move(then)](bool saved) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
      }
      then(saved);
    });
  }
  // Some acknowledgement waits at the gate (bounded wait).
  bool WaitHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [this] { return waiting_ > 0; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int waiting_ = 0;
  bool open_ = false;
};

Net_setting_vx PadNet() {
  Net_setting_vx net;
  net.Set_AccessCode(kCode);
  return net;
}

// No solver and no publishing; the autosave at `autosave`, so only the grouped saves count
// where it is long.
MatchWindow_Settings ServerSettings(std::chrono::milliseconds autosave) {
  MatchWindow_Settings settings;
  settings.start_dds_worker = false;
  settings.start_center_publishing = false;
  settings.autosave_delay = autosave;
  settings.autosave_period = autosave;
  return settings;
}

// Pairs, Mitchell on the same boards: tables 1..4 with pairs t and 4 + t, boards 1..8.
void WriteMatch(const std::string& path) {
  MatchFile_kk match;
  const MatchLock held = MatchLock::ForUnshared(match);
  match.Set_MatchName(held, "Crash");
  match.Set_FilePath(held, Utf8_ToWide(path));
  auto owned = std::make_unique<FieldOne_kk>();
  owned->Set_FieldId(held, 1);
  owned->Set_FieldName(held, "Open");
  owned->Set_MatchType(held, MatchType_MitchellSameBoards);
  owned->Set_ScoringMethod(held, ScoringMethod_MatchPoints);
  FieldOne_kk* field = match.AddField(held, std::move(owned));
  GroupOne_kk* group = field->AddGroup(held, 1, "A", "", "", "");
  SessionOne_kk* filed = FileNewSession(held, *group, RSnum_kk::FromCode(10));
  for (int t = 1; t <= kTables; ++t)
    filed->AddTable(held, t, t, kTables + t, 0, 0, "1~" + std::to_string(kBoards), MatchType_MitchellSameBoards);
  std::string text;
  ASSERT_TRUE(match.SaveText(held, text));
  ASSERT_TRUE(StoredText_Saved(File_WriteStoredText(path, text)));
}

// The child: serves until killed; its port goes up the pipe.
[[noreturn]] void RunServer(const std::string& path, int port_pipe) {
  const Net_setting_vx net = PadNet();
  auto* server = new CrashServer(ServerSettings(std::chrono::seconds(10)), net);  // never freed: the process is killed
  int port = 0;
  if (server->OpenFileAt(path)) {
    server->StartThreads();
    server->Handler().SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
    if (server->Handler().DeviceServer()->Start(0, &server->Handler(), "127.0.0.1") == 1)
      port = server->Handler().DeviceServer()->Port();
  }
  (void)!::write(port_pipe, &port, sizeof port);
  for (;;) ::pause();
}

// The result a pad sends for a board in one run: tricks over the 1NT contract, never the
// same twice running for a board.
int ResultOf(int run, int table, int board) { return (run + table + board) % 6 - 1; }

struct Acked {
  int table = 0;
  int board = 0;
  int result = 0;
};

// The lines of a file (none when it is missing).
std::vector<std::string> FileLines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every file of the match's folder copied to `to` as it stands, as a kill now would leave
// them, and the match opened from there: its director's log (and the opening's notice).
Log_TD_list::EntryList OpenedAfterKill(const std::string& folder, const std::string& name, const std::string& to,
                                       std::string* notice = nullptr) {
  std::filesystem::remove_all(to);
  std::filesystem::create_directories(to);
  for (const auto& file : std::filesystem::directory_iterator(folder))
    if (file.is_regular_file()) std::filesystem::copy_file(file.path(), to + file.path().filename().string());
  MatchFile_kk match;
  BidUseTime_list bid_times;
  Log_TD_list td_log;
  std::string refusal;
  EXPECT_TRUE(MatchFile_Open(match, to + name, bid_times, td_log, refusal, false, notice))
      << Text_SelectLanguage(refusal, 1);
  return td_log.Entries_inOrder();
}

// A read of a director's log held at one of its steps, the log whole or with a damaged line.
struct ReadCase {
  const char* name;
  int step;
  bool damaged;
};

// Holds the first read of a director's log at one of its steps until let go (the reopening's
// read goes on).
class ReadGate : public HoldOnce {
 public:
  explicit ReadGate(int step) {
    TDLog_SetRepairStepHook([this, step](int at) {
      if (at == step) Hold();
    });
  }
  ~ReadGate() {
    Release();
    TDLog_SetRepairStepHook(nullptr);
  }
};

// Holds the first whole write of a director's log's files (every one sent to the journal's
// thread) until let go.
// A disk that takes no new file while one of these lives (when `on`); what a file holds already
// can still be written over.
class NoNewFile {
 public:
  explicit NoNewFile(bool on) { File_SetCreateFailure(on ? ENOSPC : 0); }
  ~NoNewFile() { File_SetCreateFailure(0); }
  NoNewFile(const NoNewFile&) = delete;
  NoNewFile& operator=(const NoNewFile&) = delete;
};

class RewriteGate : public HoldOnce {
 public:
  RewriteGate() { TDLog_SetRewriteStepHook([this] { Hold(); }, 0); }
  ~RewriteGate() {
    Release();
    TDLog_SetRewriteStepHook(nullptr);
  }
};

// The window as the program runs it: the log read on a thread of its own after the opening;
// the notices it leaves for the director kept, each shown as it is kept unless the test shows
// them itself (ShowNotices), as the desktop's timer would later.
class AsideServer : public CrashServer {
 public:
  using CrashServer::CrashServer;
  void SetPendingNoticeThen(const std::string& text, std::function<void()> once_shown) override {
    notices.push_back(text);
    if (once_shown && shows_at_once)
      once_shown();
    else if (once_shown)
      not_shown.push_back(std::move(once_shown));
    CrashServer::SetPendingNoticeThen(text, nullptr);
  }
  void ShowNotices() {
    for (std::function<void()>& shown : std::exchange(not_shown, {})) shown();
  }
  std::vector<std::string> notices;
  bool shows_at_once = true;
  std::vector<std::function<void()>> not_shown;  // the calls of notices handed on, not shown yet
  int language = Lang_Chinese;

 protected:
  bool ReadsLogAside() const override { return true; }
  int UiLanguage() const override { return language; }
};

// A director's log of `entries` entries beside the match at `path` (log and copy), a line of
// the log then damaged in its middle when `damaged`.
void WriteLongLog(const std::string& path, int entries, bool damaged) {
  const std::string log_path = SideFile_TDLogPath(path);
  if (damaged) {
    std::fstream file(log_path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(log_path) / 2));
    file.put('#');
    return;
  }
  ASSERT_EQ(TDLogFiles_WriteLong(path, entries, 8), "");
  ASSERT_EQ(FileLines(log_path).size(), static_cast<std::size_t>(entries));
}

// A pad's results of board 1 (each after the first a change, logged), each answered within the
// pad's bound and not refused.
void ExpectPadAnswered(PadSimulator& pad, std::initializer_list<int> tricks_each) {
  for (const int tricks : tricks_each) {
    const CommMsg_base reply = pad.Ask(Pad_ResultInput(pad, 1, tricks));
    EXPECT_NE(reply.MsgID(), -1) << "no reply to " << tricks;
    EXPECT_NE(reply.MsgID(), kMsgID_Notice) << tricks;
  }
}

// A match with a log of `entries` entries (a line of it damaged when `damaged`) in a folder of
// its own: its path.
std::string WriteReadCase(const std::string& name, int entries, bool damaged) {
  const std::string path = TestFolder(name) + "read.dbx";
  WriteMatch(path);
  if (!testing::Test::HasFatalFailure()) WriteLongLog(path, entries, false);
  if (!testing::Test::HasFatalFailure() && damaged) WriteLongLog(path, entries, true);
  return path;
}

// The match at `path` opened, its log read held at the gate, the device server started and
// table 1's pad sending a result and its change, each answered.
void OpenHeldAndPlay(AsideServer& server, const std::string& path, ReadGate& gate) {
  ASSERT_TRUE(server.OpenFileAt(path));
  ASSERT_TRUE(gate.WaitReached());
  server.StartThreads();
  server.Handler().SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
  ASSERT_EQ(server.Handler().DeviceServer()->Start(0, &server.Handler(), "127.0.0.1"), 1);
  PadSimulator pad(server.Handler().DeviceServer()->Port(), 1, kCode);
  ASSERT_TRUE(pad.Connected());
  ExpectPadAnswered(pad, {0, 1});
}

// The match at `path` opened, its log read, the window's threads and the device server started.
void OpenReadAndServe(AsideServer& server, const std::string& path) {
  ASSERT_TRUE(server.OpenFileAt(path));
  server.WaitLogRead();
  server.StartThreads();
  server.Handler().SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
  ASSERT_EQ(server.Handler().DeviceServer()->Start(0, &server.Handler(), "127.0.0.1"), 1);
}

// A match with a log of 3,000 entries opened and served, table 1's pad's first result answered
// and its lines flushed (`before` lines in the log then). Its server stops first as it goes.
struct ServedPad {
  explicit ServedPad(const std::string& name)
      : path(WriteReadCase(name, 3000, false)), log_path(SideFile_TDLogPath(path)),
        server(ServerSettings(std::chrono::hours(1)), net) {}
  ~ServedPad() { server.Handler().SetDeviceServer(nullptr); }
  // Whether the pad is served; when not, the failure is already told.
  bool Started() {
    Start();
    return !testing::Test::HasFatalFailure();
  }

 private:
  void Start() {
    if (testing::Test::HasFatalFailure()) return;
    OpenReadAndServe(server, path);
    if (testing::Test::HasFatalFailure()) return;
    pad = std::make_unique<PadSimulator>(server.Handler().DeviceServer()->Port(), 1, kCode);
    ASSERT_TRUE(pad->Connected());
    ExpectPadAnswered(*pad, {0});
    server.OnTimerTick();
    before = FileLines(log_path).size();
  }

 public:
  const std::string path;
  const std::string log_path;
  const Net_setting_vx net = PadNet();
  AsideServer server;
  std::unique_ptr<PadSimulator> pad;
  std::size_t before = 0;
};

// Both log files hold `entries` lines, the pad's change last.
void ExpectLogFiles(const std::string& path, std::size_t entries) {
  for (const std::string& file : {SideFile_TDLogPath(path), TDLog_CopyPath(SideFile_TDLogPath(path))}) {
    const std::vector<std::string> lines = FileLines(file);
    ASSERT_EQ(lines.size(), entries) << file;
    EXPECT_NE(lines.back().find("1NT"), std::string::npos) << file;
  }
}

// The match at `path` opened again, its log holding `entries` entries: the notice of the opening.
std::string ReopenedLog(const std::string& path, std::size_t entries) {
  MatchFile_kk match;
  BidUseTime_list bid_times;
  Log_TD_list td_log;
  std::string refusal;
  std::string notice;
  EXPECT_TRUE(MatchFile_Open(match, path, bid_times, td_log, refusal, false, &notice));
  EXPECT_EQ(td_log.Entries_inOrder().size(), entries);
  return notice;
}

// The window's timer ticks until `written` holds (within the bound): the tick after a whole
// write finds nothing more to write, or the pad's last lines.
void TickUntil(MatchWindowCore& window, const std::function<bool()>& written) {
  const auto give_up = std::chrono::steady_clock::now() + Wait_Bound(std::chrono::seconds(10));
  while (!written() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    window.OnTimerTick();
  }
}

// Both log files hold `entries` entries, the pad's change last, alike, and the match reopens
// without a word.
void ExpectLogWhole(const std::string& path, std::size_t entries) {
  const std::string log_path = SideFile_TDLogPath(path);
  ExpectLogFiles(path, entries);
  EXPECT_EQ(FileLines(log_path), FileLines(TDLog_CopyPath(log_path)));
  EXPECT_EQ(ReopenedLog(path, entries), "");
}

// The window's timer tick, run aside: whether it returned within the bound. (A tick still held
// is waited for when the future goes, once the read is let go.)
bool TicksWithin(MatchWindowCore& window, std::future<void>& tick) {
  tick = std::async(std::launch::async, [&window] { window.OnTimerTick(); });
  return tick.wait_for(Wait_Bound(std::chrono::seconds(5))) == std::future_status::ready;
}

}  // namespace

TEST(DurableSave, EveryAcknowledgedResultSurvivesSigkill) {
  const std::string folder = TestFolder("durable_save");
  std::string path = folder + "crash.dbx";
  WriteMatch(path);
  if (HasFatalFailure()) return;

  constexpr int kKills = 220;
  std::mt19937 random(66);
  int acked_total = 0;
  int runs_with_acks = 0;
  int fresh_matches = 0;
  for (int run = 1; run <= kKills; ++run) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      RunServer(path, fds[1]);
    }
    ::close(fds[1]);
    int port = 0;
    pollfd waiting{fds[0], POLLIN, 0};
    const bool ready = ::poll(&waiting, 1, 10000) == 1 && ::read(fds[0], &port, sizeof port) == sizeof port;
    ::close(fds[0]);
    if (!ready || port == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      FAIL() << "run " << run << ": the server did not start";
    }

    std::mutex acked_mutex;
    std::vector<Acked> acked;
    // What stopped a pad while the server still ran: a notice or no answer is a fault of the
    // run, reported at once rather than waited out.
    std::vector<std::string> faults;
    std::atomic<bool> killed{false};
    std::atomic<int> pads_done{0};
    std::vector<std::thread> pads;
    for (int t = 1; t <= kTables; ++t) {
      pads.emplace_back([&, t] {
        PadSimulator pad(port, t, kCode);
        for (int board = 1; pad.Connected() && board <= kBoards; ++board) {
          CommMsg_base reply;
          if (!pad.Send(Pad_ResultInput(pad, board, ResultOf(run, t, board))) || !pad.Receive(reply, kAnswerWait)) {
            if (killed) break;  // the server is gone
            std::lock_guard<std::mutex> lock(acked_mutex);
            faults.push_back("table " + std::to_string(t) + " board " + std::to_string(board) + ": no answer");
            break;
          }
          std::lock_guard<std::mutex> lock(acked_mutex);
          if (reply.MsgID() == kMsgID_Notice) {
            faults.push_back("table " + std::to_string(t) + " board " + std::to_string(board) +
                             ": a notice, not a reply: " + Json_GetString(reply, kKey_Notes));
            break;
          }
          acked.push_back({t, board, ResultOf(run, t, board)});
        }
        ++pads_done;
      });
    }
    // Before the first reply or after a few: about a fifth of the kills come at once, the rest
    // after a random count of replies (so a busy machine kills at the same point as an idle
    // one), each then a little later still, mid-save or between saves. The wait ends early
    // when every pad has stopped; on a loaded machine each fsync'd save can take a second or
    // more, and each answer is waited for up to kAnswerWait.
    const int replies_before_kill = std::uniform_int_distribution<int>(-1, 8)(random);
    if (replies_before_kill > 0) {
      for (;;) {
        {
          std::lock_guard<std::mutex> lock(acked_mutex);
          if (static_cast<int>(acked.size()) >= replies_before_kill || !faults.empty()) break;
        }
        if (pads_done == kTables) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5000)(random)));
    }
    killed = true;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << run;
    for (auto& pad : pads) pad.join();
    for (const std::string& fault : faults) ADD_FAILURE() << "run " << run << " " << fault;

    MatchFile_kk match;
    BidUseTime_list bid_times;
    Log_TD_list td_log;
    std::string refusal;
    ASSERT_TRUE(MatchFile_Open(match, path, bid_times, td_log, refusal))
        << "run " << run << ": " << Text_SelectLanguage(refusal, 1);
    const SessionOne_kk* session = match.Fields().front()->Groups().front()->LastSession();
    ASSERT_NE(session, nullptr);
    for (const Acked& a : acked) {
      const TableOne_kk* table = session->GetTable(a.table);
      ASSERT_NE(table, nullptr);
      const HistoryOne_newkk* result = table->FindHistory_byBoard(a.board, Room_Open);
      ASSERT_NE(result, nullptr);
      EXPECT_TRUE(result->Is_Done()) << "run " << run << " table " << a.table << " board " << a.board;
      EXPECT_EQ(result->Get_Result(), a.result) << "run " << run << " table " << a.table << " board " << a.board;
    }
    acked_total += static_cast<int>(acked.size());
    if (!acked.empty()) ++runs_with_acks;
    if (HasFailure()) return;
    // A table whose boards are all complete is closed to its pads at the next open, so the
    // next run plays a fresh match: every run has open boards, however many replies landed.
    bool table_complete = false;
    for (int t = 1; t <= kTables; ++t) {
      bool all = true;
      for (int board = 1; board <= kBoards; ++board)
        all = all && session->GetTable(t)->FindHistory_byBoard(board, Room_Open)->Is_ValidResult();
      table_complete = table_complete || all;
    }
    if (table_complete) {
      ++fresh_matches;
      path = folder + "crash" + std::to_string(fresh_matches) + ".dbx";
      WriteMatch(path);
      if (HasFatalFailure()) return;
    }
  }
  // The kills fell both before any reply and after some.
  EXPECT_GT(runs_with_acks, kKills / 5);
  EXPECT_LT(runs_with_acks, kKills);
  EXPECT_GT(acked_total, kKills);
  RecordProperty("fresh_matches", fresh_matches);
}

// A result whose save fails is refused, not acknowledged: the pad gets the notice in its
// language, the result stays in the match, and the next save that holds takes it along.
TEST(DurableSave, AResultWhoseSaveFailsIsRefusedAndGoesWithTheNextSave) {
  const std::string folder = TestFolder("durable_save_fails");
  const std::string path = folder + "fails.dbx";
  WriteMatch(path);
  if (HasFatalFailure()) return;
  const Net_setting_vx net = PadNet();
  {
    CrashServer server(ServerSettings(std::chrono::hours(1)), net);
    ASSERT_TRUE(server.OpenFileAt(path));
    server.StartThreads();
    server.Handler().SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
    ASSERT_EQ(server.Handler().DeviceServer()->Start(0, &server.Handler(), "127.0.0.1"), 1);
    PadSimulator pad(server.Handler().DeviceServer()->Port(), 1, kCode);
    ASSERT_TRUE(pad.Connected());
    auto send = [&](int board, int result) { return pad.Ask(Pad_ResultInput(pad, board, result)); };
    EXPECT_NE(send(1, 0).MsgID(), kMsgID_Notice);

    // The match file's folder is gone (a pulled stick, a removed share): the save cannot
    // write, whoever runs the test.
    std::filesystem::remove_all(folder);
    const CommMsg_base refused = send(2, 1);
    EXPECT_EQ(refused.MsgID(), kMsgID_Notice);
    EXPECT_EQ(Json_GetString(refused, kKey_Notes),
              "The match file could not be saved: the result is not confirmed. Please call the director.");
    EXPECT_FALSE(Json_GetBool(refused, kKey_NotesToast));

    std::filesystem::create_directories(folder);
    EXPECT_NE(send(3, -1).MsgID(), kMsgID_Notice);
    server.Handler().SetDeviceServer(nullptr);
  }

  MatchFile_kk match;
  BidUseTime_list bid_times;
  Log_TD_list td_log;
  std::string refusal;
  ASSERT_TRUE(MatchFile_Open(match, path, bid_times, td_log, refusal)) << Text_SelectLanguage(refusal, 1);
  const TableOne_kk* table = match.Fields().front()->Groups().front()->LastSession()->GetTable(1);
  ASSERT_NE(table, nullptr);
  const int expected[] = {0, 1, -1};
  for (int board = 1; board <= 3; ++board) {
    const HistoryOne_newkk* result = table->FindHistory_byBoard(board, Room_Open);
    ASSERT_NE(result, nullptr) << "board " << board;
    EXPECT_TRUE(result->Is_Done()) << "board " << board;
    EXPECT_EQ(result->Get_Result(), expected[board - 1]) << "board " << board;
  }
}

// The program ends (a quit, a SIGTERM) while sixty pads' results are stored and wait for their
// save to be acknowledged: the end waits for that save and its acknowledgements, and only then
// closes the connections, in order. Each pad whose result the file holds was told so; the
// others hear the server close. (The save here is held until the server has stopped taking
// connections, so the end surely comes in the middle.)
TEST(DurableSave, AnEndInTheMiddleOfABurstAnswersEveryPad) {
  constexpr int kPads = 60;
  const std::string folder = TestFolder("durable_save_end");
  const std::string path = folder + "burst.dbx";
  PadBurst::WriteMatch(path, kPads);
  if (testing::Test::HasFatalFailure()) return;
  const Net_setting_vx net = PadNet();
  PadBurst burst;
  {
    PadServer<GatedHost> server(ServerSettings(std::chrono::hours(1)), net);
    ASSERT_TRUE(server.OpenFileAt(path));
    server.StartThreads();
    server.Handler().SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
    ASSERT_EQ(server.Handler().DeviceServer()->Start(0, &server.Handler(), "127.0.0.1"), 1);
    const int port = server.Handler().DeviceServer()->Port();
    burst.Send(port, kPads, kCode);
    if (testing::Test::HasFatalFailure()) return;
    burst.Listen();
    ASSERT_TRUE(server.DeviceHost().WaitHeld());
    // Every result is in the match before the end comes (bounded wait).
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto all_stored = [&] {
      const MatchLock held(server.Match());
      const SessionOne_kk* session = server.MatchRoot().Fields().front()->Groups().front()->LastSession();
      for (int t = 1; t <= kPads; ++t)
        if (!session->GetTable(t)->FindHistory_byBoard(1, Room_Open)->Is_ValidResult()) return false;
      return true;
    };
    while (!all_stored() && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The save is let go once the server has begun to end (its port takes no one more).
    std::thread opener([&] {
      while (PadSimulator(port, 1, kCode).Connected() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      server.DeviceHost().Open();
    });
    server.Handler().DeleteDeviceServer();  // as the window's end does, before its threads
    opener.join();
  }
  burst.Join();
  // Every result was handled before the end, so every pad is told it is stored.
  EXPECT_EQ(burst.ExpectFileAgrees(path), kPads);
}

// A pad changes a result while the director's log of a long match is read (held before its
// files are read, and once they are read), the log whole or with a damaged line: before the
// read ends, the log and its copy on disk hold every entry they held and the pad's after them,
// and so does the match reopened from the files as they stand (a kill then); once the read
// ends, a later change follows, in the list, in both files and after a kill.
TEST(DurableSave, TheDirectorsLogStaysWholeWhileItIsRead) {
  constexpr int kEntries = 3000;
  for (const ReadCase& c :
       {ReadCase{"before_read", -1, false}, ReadCase{"half_read", -2, false}, ReadCase{"repair", -2, true}}) {
    SCOPED_TRACE(c.name);
    const std::string folder = TestFolder(std::string("td_log_read_") + c.name);
    const std::string path = folder + "read.dbx";
    const std::string log_path = SideFile_TDLogPath(path);
    WriteMatch(path);
    if (HasFatalFailure()) return;
    WriteLongLog(path, kEntries, false);
    if (HasFatalFailure()) return;
    const std::vector<std::string> held = FileLines(log_path);
    if (c.damaged) WriteLongLog(path, kEntries, true);
    ReadGate gate(c.step);
    const Net_setting_vx net = PadNet();
    CrashServer server(ServerSettings(std::chrono::hours(1)), net);
    bool opened = false;
    std::thread opener([&] { opened = server.OpenFileAt(path); });
    ASSERT_TRUE(gate.WaitReached());
    server.StartThreads();
    server.Handler().SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
    ASSERT_EQ(server.Handler().DeviceServer()->Start(0, &server.Handler(), "127.0.0.1"), 1);
    PadSimulator pad(server.Handler().DeviceServer()->Port(), 1, kCode);
    ASSERT_TRUE(pad.Connected());
    // A result, then the players' change of it: the change is logged and on disk before its reply.
    EXPECT_NE(pad.Ask(Pad_ResultInput(pad, 1, 0)).MsgID(), kMsgID_Notice);
    EXPECT_NE(pad.Ask(Pad_ResultInput(pad, 1, 1)).MsgID(), kMsgID_Notice);

    const auto expect_files = [&](std::size_t pads, const std::string& when) {
      for (const std::string& file : {log_path, TDLog_CopyPath(log_path)}) {
        const std::vector<std::string> lines = FileLines(file);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(kEntries) + pads) << when << " " << file;
        const bool damaged_yet = c.damaged && file == log_path && when == "read";
        for (int i = 0; i < kEntries && !damaged_yet; ++i) ASSERT_EQ(lines[i], held[i]) << when << " " << file << " " << i;
        EXPECT_NE(lines.back().find("1NT"), std::string::npos) << when << " " << file;
      }
      const Log_TD_list::EntryList reopened = OpenedAfterKill(folder, "read.dbx", folder + "killed/");
      ASSERT_EQ(reopened.size(), static_cast<std::size_t>(kEntries) + pads) << when;
      EXPECT_EQ(reopened.front().Get_LogText(), "改为 N 3NT||Changed to N 3NT||<其它>") << when;
      EXPECT_EQ(reopened.back().Get_LogKind(), TDLog_PadChange) << when;
    };
    expect_files(1, "read");
    gate.Release();
    opener.join();
    ASSERT_TRUE(opened);
    expect_files(1, "after the read");
    EXPECT_NE(pad.Ask(Pad_ResultInput(pad, 1, 2)).MsgID(), kMsgID_Notice);
    expect_files(2, "a change after");
    {
      const MatchLock lock(server.Match());
      const Log_TD_list::EntryList entries = server.TDLog().Entries_inOrder();
      ASSERT_EQ(entries.size(), static_cast<std::size_t>(kEntries) + 2);
      EXPECT_EQ(entries[kEntries - 1].Get_LogKind(), TDLog_ServerChange);
      EXPECT_EQ(entries[kEntries].Get_LogKind(), TDLog_PadChange);
      EXPECT_EQ(entries[kEntries + 1].Get_LogKind(), TDLog_PadChange);
    }
    server.Handler().SetDeviceServer(nullptr);
  }
}

// The director's log of a long match is read on a thread of its own while a pad sends a result
// and its change and the window's timer ticks: with the read held in each of its steps (its
// files read, mended, a damaged line repaired), the pad is answered and the tick returns within
// the bound; once the read ends both files and the log hold every entry, the pad's last.
TEST(DurableSave, PadsAndTheWindowAreAnsweredWhileTheLogIsRead) {
  constexpr int kEntries = 3000;
  for (const ReadCase& c : {ReadCase{"reading", -3, false}, ReadCase{"read", -2, true}, ReadCase{"mended", -4, true},
                            ReadCase{"repair_begins", 0, true}, ReadCase{"repair_writes", 3, true}}) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteReadCase(std::string("td_log_answered_") + c.name, kEntries, c.damaged);
    if (HasFatalFailure()) return;
    ReadGate gate(c.step);
    const Net_setting_vx net = PadNet();
    AsideServer server(ServerSettings(std::chrono::hours(1)), net);
    OpenHeldAndPlay(server, path, gate);
    if (HasFatalFailure()) return;
    std::future<void> tick;
    EXPECT_TRUE(TicksWithin(server, tick));
    gate.Release();
    server.WaitLogRead();
    ExpectLogFiles(path, static_cast<std::size_t>(kEntries) + 1);
    {
      const MatchLock lock(server.Match());
      const Log_TD_list::EntryList entries = server.TDLog().Entries_inOrder();
      ASSERT_EQ(entries.size(), static_cast<std::size_t>(kEntries) + 1);
      EXPECT_EQ(entries.back().Get_LogKind(), TDLog_PadChange);
    }
    server.Handler().SetDeviceServer(nullptr);
  }
}

// Both files of a long director's log written whole while the pads play: after a round deleted
// while the log was read (Section menu -> Delete last round, its log work), or after a file found
// not as it was left (a failed write). With that write held, a pad's change is answered and the
// window's tick returns within the bound; let go, both files hold every entry, the pad's too,
// and nothing else.
TEST(DurableSave, PadsAndTheWindowAreAnsweredWhileTheLogIsWrittenWhole) {
  constexpr int kEntries = 3000;
  for (const bool dropped : {true, false}) {
    SCOPED_TRACE(dropped ? "a round dropped during the read" : "a file not as it was left");
    const std::string path = WriteReadCase(dropped ? "td_log_whole_drop" : "td_log_whole_unlike", kEntries, false);
    if (HasFatalFailure()) return;
    const std::string log_path = SideFile_TDLogPath(path);
    RewriteGate whole;
    std::size_t pads = 1;
    {
      ReadGate gate(-3);
      const Net_setting_vx net = PadNet();
      AsideServer server(ServerSettings(std::chrono::hours(1)), net);
      OpenHeldAndPlay(server, path, gate);
      if (HasFatalFailure()) return;
      if (dropped) {
        // A round of the section without entries: nothing goes, but both files are written anew.
        const MatchLock lock(server.Match());
        WndField_TDLog_DropSession(&server.MatchRoot(), server.TDLog(), 1, 20);
      }
      gate.Release();
      // The window takes the read (and flushes what follows it) within the bound too.
      auto read_taken = std::async(std::launch::async, [&server] { server.WaitLogRead(); });
      EXPECT_EQ(read_taken.wait_for(Wait_Bound(std::chrono::seconds(5))), std::future_status::ready);
      read_taken.get();
      if (!dropped) WriteRaw(TDLog_CopyPath(log_path), std::string(FileLines(log_path).size(), '\n'));
      PadSimulator pad(server.Handler().DeviceServer()->Port(), 1, kCode);
      ASSERT_TRUE(pad.Connected());
      // The tick's flush (or the pad's) begins the whole write.
      std::future<void> tick;
      EXPECT_TRUE(TicksWithin(server, tick));
      ExpectPadAnswered(pad, {2});
      ASSERT_TRUE(whole.WaitReached());
      ExpectPadAnswered(pad, {3});
      pads += 2;
      EXPECT_TRUE(TicksWithin(server, tick));
      whole.Release();
      TickUntil(server, [&] { return FileLines(TDLog_CopyPath(log_path)).size() == kEntries + pads; });
      server.Handler().SetDeviceServer(nullptr);
    }
    ExpectLogWhole(path, static_cast<std::size_t>(kEntries) + pads);
  }
}

// Holds each sync a write of a director's log's files makes (the log, its copy, the copies
// kept aside, their folder), one at a time, until the test lets it go; every whole write runs
// aside, as a long log's does.
class EachSyncGate {
 public:
  explicit EachSyncGate(const std::string& log_path) {
    File_SetSyncHook([this, log_path](const std::string& path, FileSyncOf of) {
      if (of == FileSyncOf::Staged && path.rfind(log_path, 0) == 0) Hold();
    });
    TDLog_SetRewriteStepHook(nullptr, 0);
  }
  ~EachSyncGate() {
    LetAllGo();
    File_SetSyncHook(nullptr);
    TDLog_SetRewriteStepHook(nullptr);
  }
  // From now on nothing is held.
  void LetAllGo() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  // Whether a sync is held before `done` holds, within the bound.
  bool NextHeld(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + Wait_Bound(std::chrono::seconds(10));
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (reached_ > released_) return true;
      }
      if (done()) return false;
      if (std::chrono::steady_clock::now() > give_up) {
        ADD_FAILURE() << "the write neither synced nor ended";
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++released_;
    }
    changed_.notify_all();
  }

 private:
  void Hold() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (open_) return;
    const int mine = ++reached_;
    changed_.wait_for(lock, std::chrono::seconds(60), [&] { return open_ || released_ >= mine; });
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  int reached_ = 0;
  int released_ = 0;
  bool open_ = false;
};

// The copy without a line of its middle: at the read's end it is written anew.
void DropCopyLine(const std::string& log_path) {
  const std::vector<std::string> lines = FileLines(TDLog_CopyPath(log_path));
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (i != lines.size() / 2) text += lines[i] + "\n";
  WriteRaw(TDLog_CopyPath(log_path), text);
}

// Whether a whole write of the log at `log_path` has ended: both files hold `lines` lines and
// no temporary file of theirs is left.
bool WholeWriteEnded(const std::string& log_path, std::size_t lines) {
  const std::filesystem::path log(log_path);
  for (const auto& file : std::filesystem::directory_iterator(log.parent_path()))
    if (file.path().filename().string().find(".tmp") != std::string::npos) return false;
  return FileLines(log_path).size() == lines && FileLines(TDLog_CopyPath(log_path)).size() == lines;
}

// Every write of a long director's log's files whole (its copy written anew at the read's end,
// a damaged line repaired there, both files after a round dropped) held at each of its syncs in
// turn: at each a pad's change is answered and the window's tick returns within the bound, so
// no sync is made under the journal's lock that a pad's flush takes. Let go, both files hold
// every entry, the pad's too, and the match reopens without a word.
TEST(DurableSave, PadsAndTheWindowAreAnsweredAtEachSyncOfAWholeWriteOfTheLog) {
  constexpr int kEntries = 3000;
  enum class Whole { CopyShort, Repair, Dropped };
  for (const Whole whole : {Whole::CopyShort, Whole::Repair, Whole::Dropped}) {
    const char* name = whole == Whole::CopyShort ? "copy_short" : whole == Whole::Repair ? "repair" : "dropped";
    SCOPED_TRACE(name);
    const std::string path = WriteReadCase(std::string("td_log_each_sync_") + name, kEntries, whole == Whole::Repair);
    if (HasFatalFailure()) return;
    const std::string log_path = SideFile_TDLogPath(path);
    if (whole == Whole::CopyShort) DropCopyLine(log_path);
    std::size_t pads = 1;
    {
      EachSyncGate syncs(log_path);
      ReadGate gate(-3);
      const Net_setting_vx net = PadNet();
      AsideServer server(ServerSettings(std::chrono::hours(1)), net);
      OpenHeldAndPlay(server, path, gate);
      if (HasFatalFailure()) return;
      PadSimulator pad(server.Handler().DeviceServer()->Port(), 1, kCode);
      ASSERT_TRUE(pad.Connected());
      gate.Release();
      std::future<void> tick;
      if (whole == Whole::Dropped) {
        server.WaitLogRead();
        {
          // A round of the section without entries: nothing goes, but both files are written anew.
          const MatchLock lock(server.Match());
          WndField_TDLog_DropSession(&server.MatchRoot(), server.TDLog(), 1, 20);
        }
        EXPECT_TRUE(TicksWithin(server, tick));  // its flush begins the whole write
      }
      const auto ended = [&] {
        if (whole == Whole::Dropped) return WholeWriteEnded(log_path, kEntries + pads);
        server.PollLogRead();  // as the window's poll does
        return !server.LogLoading();
      };
      int held = 0;
      for (int tricks = 2; syncs.NextHeld(ended); tricks = (tricks + 1) % 3, ++held) {
        SCOPED_TRACE("sync " + std::to_string(held));
        // The pad goes on changing for the first few syncs; the write's catching up with each
        // change ends once it stops.
        if (held < 4) {
          ExpectPadAnswered(pad, {tricks});
          ++pads;
        }
        EXPECT_TRUE(TicksWithin(server, tick));
        syncs.Release();
      }
      EXPECT_GE(held, whole == Whole::Repair ? 4 : 3) << "syncs held";
      syncs.LetAllGo();
      server.WaitLogRead();
      TickUntil(server, [&] { return WholeWriteEnded(log_path, kEntries + pads); });
      server.Handler().SetDeviceServer(nullptr);
    }
    ExpectLogWhole(path, static_cast<std::size_t>(kEntries) + pads);
  }
}

// A write of the director's log that fails at a pad's flush (the disk full) is told to the
// director in the director's language, never as the text of both languages.
TEST(DurableSave, ALogWriteThatFailsAtAPadsFlushIsToldInTheDirectorsLanguage) {
  constexpr int kEntries = 3000;
  for (const int language : {Lang_Chinese, Lang_English}) {
    SCOPED_TRACE(language);
    const std::string path = WriteReadCase("td_log_pad_fails_" + std::to_string(language), kEntries, false);
    if (HasFatalFailure()) return;
    const Net_setting_vx net = PadNet();
    AsideServer server(ServerSettings(std::chrono::hours(1)), net);
    server.language = language;
    OpenReadAndServe(server, path);
    if (HasFatalFailure()) return;
    PadSimulator pad(server.Handler().DeviceServer()->Port(), 1, kCode);
    ASSERT_TRUE(pad.Connected());
    ExpectPadAnswered(pad, {0});
    server.notices.clear();
    {
      // The log is far longer than the match file: its append fails, the file's write not.
      const FileSizeLimit full(std::filesystem::file_size(path) * 2 + 4096);
      EXPECT_NE(pad.Ask(Pad_ResultInput(pad, 1, 1)).MsgID(), -1);
    }
    server.OnTimerTick();  // the save's failure told by the next flush
    const std::string told = Text_SelectLanguage(TDLog_WriteFailure(SideFile_TDLogPath(path), EFBIG), language);
    EXPECT_TRUE(std::any_of(server.notices.begin(), server.notices.end(),
                            [&](const std::string& notice) { return notice.find(told) != std::string::npos; }))
        << told;
    for (const std::string& notice : server.notices) EXPECT_EQ(notice.find("||"), std::string::npos) << notice;
    server.Handler().SetDeviceServer(nullptr);
  }
}

// A pad's change whose log lines cannot be written (the log far longer than the disk takes, the
// match file not) is told not saved, though the match file holds it; once the log takes lines
// again, both changes are in it.
TEST(DurableSave, AChangeWhoseLogLinesCannotBeWrittenIsNotToldStored) {
  ServedPad served("td_log_pad_unlogged");
  if (!served.Started()) return;
  PadSimulator& pad = *served.pad;
  const std::uintmax_t room = std::filesystem::file_size(served.path) * 2 + 4096;
  ASSERT_LT(room, std::filesystem::file_size(served.log_path));
  {
    const FileSizeLimit full(room);
    EXPECT_EQ(pad.Ask(Pad_ResultInput(pad, 1, 1)).MsgID(), kMsgID_Notice);
  }
  ExpectPadAnswered(pad, {2});
  TickUntil(served.server, [&] { return FileLines(served.log_path).size() == served.before + 2; });
  EXPECT_EQ(FileLines(served.log_path).size(), served.before + 2);
}

// A repair of a damaged log that has finished on its thread but not yet been told by the window
// (a kill then) is told at the next open; so is one whose notice the window has handed on to be
// shown but not shown yet; once it is shown, the next open says nothing.
TEST(DurableSave, AFinishedRepairNotYetToldIsToldAfterAKill) {
  constexpr int kEntries = 3000;
  const std::string path = WriteReadCase("td_log_repair_untold", kEntries, true);
  if (HasFatalFailure()) return;
  const std::string folder = std::filesystem::path(path).parent_path().string() + "/";
  auto damage_told = [](const std::string& notice) {
    return Text_SelectLanguage(notice, Lang_English).find("The director's log or its copy was damaged") !=
           std::string::npos;
  };
  {
    ReadGate gate(5);
    const Net_setting_vx net = PadNet();
    AsideServer server(ServerSettings(std::chrono::hours(1)), net);
    server.language = Lang_English;
    server.shows_at_once = false;
    ASSERT_TRUE(server.OpenFileAt(path));
    ASSERT_TRUE(gate.WaitReached());
    std::string notice;
    EXPECT_EQ(OpenedAfterKill(folder, "read.dbx", folder + "killed/", &notice).size(),
              static_cast<std::size_t>(kEntries));
    EXPECT_TRUE(damage_told(notice)) << notice;
    gate.Release();
    server.WaitLogRead();
    EXPECT_TRUE(std::any_of(server.notices.begin(), server.notices.end(), damage_told));
    // Handed on to the desktop, not shown yet.
    notice.clear();
    EXPECT_EQ(OpenedAfterKill(folder, "read.dbx", folder + "killed/", &notice).size(),
              static_cast<std::size_t>(kEntries));
    EXPECT_TRUE(damage_told(notice)) << notice;
    EXPECT_FALSE(server.not_shown.empty());
    server.ShowNotices();
    EXPECT_EQ(OpenedAfterKill(folder, "read.dbx", folder + "killed/", &notice).size(),
              static_cast<std::size_t>(kEntries));
    EXPECT_EQ(notice, "");
  }
  EXPECT_EQ(ReopenedLog(path, static_cast<std::size_t>(kEntries)), "");
}

// File -> Close while the log of a long match is read (held while its files are read, and in
// the middle of a repair, once the damaged file is kept aside): the close returns within the
// bound, the read left to end aside, and the director is told; the read, let go, stops there,
// writing nothing more; both files hold every entry, the pad's added during the read too, and
// the match opened again reads them all (the repair taken up again and told).
TEST(DurableSave, ACloseDuringTheLogReadAnswersAtOnce) {
  constexpr int kEntries = 3000;
  for (const ReadCase& c : {ReadCase{"reading", -3, false}, ReadCase{"repair", 2, true}}) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteReadCase(std::string("td_log_close_") + c.name, kEntries, c.damaged);
    if (HasFatalFailure()) return;
    const std::string log_path = SideFile_TDLogPath(path);
    const std::string damaged_log = FileLines(log_path)[kEntries / 2];
    {
      ReadGate gate(c.step);
      const Net_setting_vx net = PadNet();
      AsideServer server(ServerSettings(std::chrono::hours(1)), net);
      OpenHeldAndPlay(server, path, gate);
      if (HasFatalFailure()) return;
      server.Handler().SetDeviceServer(nullptr);  // the close is offered with the server stopped
      auto closed = std::async(std::launch::async, [&server] { server.CloseFile(); });
      const bool answered = closed.wait_for(Wait_Bound(std::chrono::seconds(5))) == std::future_status::ready;
      EXPECT_TRUE(answered);
      if (answered) {
        EXPECT_EQ(server.LogReadsEndingAside(), 1u);
        ASSERT_EQ(server.notices.size(), 1u);
        EXPECT_EQ(server.notices[0], Text_SelectLanguage(MatchWndText_LogReadEndsAside, server.LanguageIndex()));
      }
      gate.Release();
    }  // the program's end waits for the read let go
    ExpectLogFiles(path, static_cast<std::size_t>(kEntries) + 1);
    // Stopped before it wrote the log anew: the damaged line is still there.
    EXPECT_EQ(FileLines(log_path)[kEntries / 2], damaged_log);
    const std::string notice = ReopenedLog(path, static_cast<std::size_t>(kEntries) + 1);
    EXPECT_EQ(notice.empty(), !c.damaged) << notice;
  }
}

// A whole write of the log aside that fails while the match closes is told: by File, Close
// before the match is let go; at the program's end, when no window is left, at the next opening,
// also when the log's folder takes nothing more by then (kept in the program's own folder), and
// when the disk takes no new file anywhere (written into the room kept at the opening).
// Both files are left as they were, with the drop's own line: a round dropped from a long log,
// the disk full from the moment the whole write begins, and the round never comes back.
TEST(DurableSave, AWholeWriteOfTheLogThatFailsAsTheMatchClosesIsTold) {
  constexpr int kEntries = 3000;
  enum class Closed { ByFile, AtTheEnd, AtTheEndFolderFull, AtTheEndDiskFull };
  for (const Closed closed : {Closed::ByFile, Closed::AtTheEnd, Closed::AtTheEndFolderFull, Closed::AtTheEndDiskFull}) {
    const bool at_the_end = closed != Closed::ByFile;
    const bool disk_full = closed == Closed::AtTheEndDiskFull;
    const char* name = closed == Closed::ByFile               ? "td_log_close_fails"
                       : closed == Closed::AtTheEnd           ? "td_log_end_fails"
                       : closed == Closed::AtTheEndFolderFull ? "td_log_end_fails_folder_full"
                                                              : "td_log_end_fails_disk_full";
    SCOPED_TRACE(name);
    const std::string path = WriteReadCase(name, kEntries, false);
    if (HasFatalFailure()) return;
    const std::string log_path = SideFile_TDLogPath(path);
    // Nothing can be written under the name the failure would be kept beside the log.
    if (closed == Closed::AtTheEndFolderFull) std::filesystem::create_directories(log_path + kTDLog_UntoldSuffix);
    // A full disk makes no new file: the whole write's fails so.
    const std::string told_now = TDLog_WriteFailure(log_path, disk_full ? ENOSPC : EFBIG);
    std::vector<std::string> before;
    {
      RewriteGate whole;
      const Net_setting_vx net = PadNet();
      auto server = std::make_unique<AsideServer>(ServerSettings(std::chrono::hours(1)), net);
      ASSERT_TRUE(server->OpenFileAt(path));
      server->WaitLogRead();
      {
        const MatchLock lock(server->Match());
        for (int i = 0; i < 10; ++i)
          WndField_TDLog_Add(&server->MatchRoot(), server->TDLog(), 1, 20, 1, TDLog_ServerChange, "1", "N 3NT =");
      }
      server->OnTimerTick();
      before = FileLines(log_path);
      ASSERT_EQ(before.size(), static_cast<std::size_t>(kEntries) + 10);
      {
        const MatchLock lock(server->Match());
        WndField_TDLog_DropSession(&server->MatchRoot(), server->TDLog(), 1, 20);
      }
      std::future<void> tick;
      EXPECT_TRUE(TicksWithin(*server, tick));  // its flush begins the whole write aside
      ASSERT_TRUE(whole.WaitReached());
      server->notices.clear();
      const FileSizeLimit full(1000);
      const NoNewFile no_new_file(disk_full);
      whole.Release();
      if (at_the_end) {
        server.reset();
      } else {
        server->CloseFile();
        const std::string told = Text_SelectLanguage(told_now, server->LanguageIndex());
        EXPECT_TRUE(std::any_of(server->notices.begin(), server->notices.end(),
                                [&](const std::string& notice) { return notice.find(told) != std::string::npos; }))
            << told;
      }
    }
    // As they were, with the drop's own line after them.
    for (const std::string& file : {log_path, TDLog_CopyPath(log_path)}) {
      std::vector<std::string> lines = FileLines(file);
      ASSERT_EQ(lines.size(), before.size() + 1) << file;
      lines.pop_back();
      EXPECT_EQ(lines, before) << file;
    }
    const std::string notice = ReopenedLog(path, static_cast<std::size_t>(kEntries));
    if (at_the_end) {
      // In both languages, then never again.
      for (int language : {Lang_Chinese, Lang_English})
        EXPECT_EQ(Text_SelectLanguage(notice, language),
                  Text_Fill(kText_TDLogFailedAtEnd, language, {Text_SelectLanguage(told_now, language)}));
      EXPECT_EQ(ReopenedLog(path, static_cast<std::size_t>(kEntries)), "");
    } else {
      EXPECT_EQ(notice, "");
    }
  }
}

namespace {

// The room the log at `log_path` keeps in the program's data folder for a failure at the
// program's end, named from the log's path as a failure kept there is.
std::string UntoldRoom(const std::string& log_path) {
  char name[16];
  std::snprintf(name, sizeof name, "%08x", static_cast<unsigned>(Fnv1a_32(log_path.data(), log_path.size())));
  return DataFolder_Path() + "td_log_" + name + ".reserve";
}

// The notices of an opening by the window as one text, its lines ended as written.
std::string NoticesText(const AsideServer& server) {
  std::string all;
  for (const std::string& notice : server.notices) all += notice + "\n";
  for (std::size_t at = 0; (at = all.find("\r\n", at)) != std::string::npos;) all.erase(at, 1);
  return all;
}

}  // namespace

// Two matches open at once, as the programs of two matches on one data folder hold them, each
// log read at its opening: both end with the last write of their log failing on a disk that
// takes no new file, and each failure is told at its match's next opening, in the director's
// language, then never again. Each log's room is its own: the first end does not take the
// second's.
TEST(DurableSave, TwoMatchesEndingOnADiskThatTakesNoNewFileBothTellTheirFailure) {
  constexpr int kEntries = 200;
  const std::string paths[2] = {WriteReadCase("td_log_two_ends_first", kEntries, false),
                                WriteReadCase("td_log_two_ends_second", kEntries, false)};
  if (HasFatalFailure()) return;
  const Net_setting_vx net = PadNet();
  {
    std::unique_ptr<AsideServer> servers[2];
    for (int i = 0; i < 2; ++i) {
      servers[i] = std::make_unique<AsideServer>(ServerSettings(std::chrono::hours(1)), net);
      ASSERT_TRUE(servers[i]->OpenFileAt(paths[i]));
      servers[i]->WaitLogRead();
      EXPECT_TRUE(std::filesystem::is_regular_file(UntoldRoom(SideFile_TDLogPath(paths[i])))) << i;
      // An entry left for the end's flush.
      const MatchLock lock(servers[i]->Match());
      WndField_TDLog_Add(&servers[i]->MatchRoot(), servers[i]->TDLog(), 1, 10, 1, TDLog_ServerChange, "1", "N 3NT =");
    }
    // The logs are far longer: their appends fail, and no new file can be made anywhere.
    const FileSizeLimit full(1000);
    const NoNewFile no_new_file(true);
    for (std::unique_ptr<AsideServer>& server : servers) server.reset();
  }
  const int languages[2] = {Lang_Chinese, Lang_English};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(paths[i]);
    const std::string log_path = SideFile_TDLogPath(paths[i]);
    EXPECT_FALSE(std::filesystem::exists(UntoldRoom(log_path))) << "taken by the failure";
    const std::string failed = Text_SelectLanguage(TDLog_WriteFailure(log_path, EFBIG), languages[i]);
    {
      AsideServer server(ServerSettings(std::chrono::hours(1)), net);
      server.language = languages[i];
      ASSERT_TRUE(server.OpenFileAt(paths[i]));
      server.WaitLogRead();
      const std::string told = NoticesText(server);
      EXPECT_NE(told.find(Text_Fill(kText_TDLogFailedAtEnd, languages[i], {failed})), std::string::npos) << told;
      EXPECT_EQ(told.find("||"), std::string::npos) << told;
    }
    EXPECT_EQ(ReopenedLog(paths[i], static_cast<std::size_t>(kEntries)), "");
  }
}

// A match closed with every write of its log done leaves no room kept for its log: closed by
// File, Close and at the program's end. The next opening keeps it again, and it is never told as
// a failure, nor is a room a failure was written into but not named by (a kill then).
TEST(DurableSave, AMatchClosedWithItsLogWholeLeavesNoRoomForItsLog) {
  const std::string path = WriteReadCase("td_log_room_goes", 200, false);
  if (HasFatalFailure()) return;
  const std::string room = UntoldRoom(SideFile_TDLogPath(path));
  const Net_setting_vx net = PadNet();
  for (const bool at_the_end : {false, true}) {
    SCOPED_TRACE(at_the_end);
    auto server = std::make_unique<AsideServer>(ServerSettings(std::chrono::hours(1)), net);
    ASSERT_TRUE(server->OpenFileAt(path));
    server->WaitLogRead();
    std::error_code error;
    EXPECT_EQ(std::filesystem::file_size(room, error), 8u * 1024) << error.message();
    EXPECT_EQ(NoticesText(*server), "");
    {
      const MatchLock lock(server->Match());
      WndField_TDLog_Add(&server->MatchRoot(), server->TDLog(), 1, 10, 1, TDLog_ServerChange, "1", "N 3NT =");
    }
    if (at_the_end)
      server.reset();
    else
      server->CloseFile();
    EXPECT_FALSE(std::filesystem::exists(room));
  }
  // A kill leaves it: the next opening finds it, and tells nothing of it even when it holds a
  // failure's text.
  EXPECT_EQ(ReopenedLog(path, 202), "");
  ASSERT_TRUE(std::filesystem::is_regular_file(room));
  {
    std::fstream file(room, std::ios::in | std::ios::out | std::ios::binary);
    file << SideFile_TDLogPath(path) << "\n" << Text_Bilingual("磁盘已满", "the disk was full");
  }
  EXPECT_EQ(ReopenedLog(path, 202), "");
  EXPECT_TRUE(std::filesystem::is_regular_file(room));
}

namespace {

// The syncs of a save of the match file at `match_path` and of the appends to the director's
// log at `log_path`: the first of each held until let go, and how many lines the log held when
// the match file took its name (the sync of its folder after the rename).
class SaveAndLogSyncs {
 public:
  SaveAndLogSyncs(const std::string& match_path, const std::string& log_path, bool hold) : hold_(hold) {
    File_SetSyncHook([this, match_path, log_path](const std::string& path, FileSyncOf of) {
      if (of == FileSyncOf::Appended && path == log_path) {
        Hold(log_);
      } else if (of == FileSyncOf::Whole && path == match_path) {
        int sync = 0;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          sync = ++match_syncs_;
        }
        if (sync % 2 == 1) {
          Hold(match_);
        } else {
          const std::size_t lines = FileLines(log_path).size();
          std::lock_guard<std::mutex> lock(mutex_);
          named_log_lines_.push_back(lines);
          changed_.notify_all();
        }
      }
    });
  }
  ~SaveAndLogSyncs() {
    Release(log_);
    Release(match_);
    File_SetSyncHook(nullptr);
  }
  struct Gate {
    bool reached = false;
    bool open = false;
  };
  Gate log_;
  Gate match_;
  // Whether `done` holds within the bound.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, Wait_Bound(bound), done);
  }
  bool Reached(const Gate& gate) { return WaitFor([&] { return gate.reached; }, std::chrono::seconds(10)); }
  bool BothReached() {
    return WaitFor([&] { return log_.reached && match_.reached; }, std::chrono::seconds(10));
  }
  void Release(Gate& gate) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      gate.open = true;
    }
    changed_.notify_all();
  }
  // Whether the match file takes its name within the bound.
  bool NamedWithin(std::chrono::milliseconds bound) {
    return WaitFor([&] { return !named_log_lines_.empty(); }, bound);
  }
  std::vector<std::size_t> NamedLogLines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return named_log_lines_;
  }

 private:
  void Hold(Gate& gate) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!hold_ || gate.reached) return;  // the first only
    gate.reached = true;
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::seconds(60), [&] { return gate.open; });
  }
  const bool hold_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int match_syncs_ = 0;
  std::vector<std::size_t> named_log_lines_;
};

}  // namespace

// A pad's change: its log lines are appended by the save that stores it, once the match file's
// text is on disk, and the file takes its name only once the log holds them (so the log never
// holds a line of a change the file lacks, and the file no change without its line).
TEST(DurableSave, APadsSaveAppendsItsLogLinesBeforeTheMatchFileTakesItsName) {
  ServedPad served("td_log_pad_save_beside");
  if (!served.Started()) return;
  PadSimulator& pad = *served.pad;
  const std::size_t before = served.before;
  {
    SaveAndLogSyncs syncs(served.path, served.log_path, true);
    auto reply = std::async(std::launch::async, [&pad] { return pad.Ask(Pad_ResultInput(pad, 1, 1)).MsgID(); });
    ASSERT_TRUE(syncs.Reached(syncs.match_)) << "the match file was not written";
    // Not in the log while the file's text is not on disk.
    EXPECT_EQ(FileLines(served.log_path).size(), before);
    syncs.Release(syncs.match_);
    ASSERT_TRUE(syncs.Reached(syncs.log_)) << "the change's log lines were not appended";
    // It does not take its name while the log lacks the change.
    EXPECT_FALSE(syncs.NamedWithin(std::chrono::milliseconds(300)));
    syncs.Release(syncs.log_);
    ASSERT_EQ(reply.wait_for(Wait_Bound(std::chrono::seconds(10))), std::future_status::ready);
    const int id = reply.get();
    EXPECT_NE(id, -1);
    EXPECT_NE(id, kMsgID_Notice);
    const std::vector<std::size_t> named = syncs.NamedLogLines();
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(named.front(), before + 1) << "lines of the log when the match file took its name";
  }
}

// Every save of the match file (the grouped save a pad's or the director's change asks for, the
// timed autosave) names it only once the log holds the lines of what it holds: a change logged
// and not yet flushed is on disk in the log before the match file holding it.
TEST(DurableSave, EverySaveNamesTheMatchFileOnlyOnceTheLogHoldsItsLines) {
  enum class Save { Grouped, Timed };
  for (const Save save : {Save::Grouped, Save::Timed}) {
    SCOPED_TRACE(save == Save::Grouped ? "grouped" : "timed");
    const std::string path =
        WriteReadCase(save == Save::Grouped ? "td_log_before_grouped" : "td_log_before_timed", 300, false);
    if (HasFatalFailure()) return;
    const std::string log_path = SideFile_TDLogPath(path);
    const Net_setting_vx net = PadNet();
    AsideServer server(ServerSettings(std::chrono::hours(1)), net);
    ASSERT_TRUE(server.OpenFileAt(path));
    server.WaitLogRead();
    server.OnTimerTick();
    const std::size_t before = FileLines(log_path).size();
    SaveAndLogSyncs syncs(path, log_path, false);
    {
      const MatchLock lock(server.Match());
      WndField_TDLog_Add(&server.MatchRoot(), server.TDLog(), 1, 20, 1, TDLog_ServerChange, "1", "N 3NT =");
    }
    if (save == Save::Grouped)
      EXPECT_TRUE(server.SaveMatchNow());
    else
      server.AutoSaveOnce();
    const std::vector<std::size_t> named = syncs.NamedLogLines();
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(named.front(), before + 1) << "lines of the log when the match file took its name";
  }
}

namespace {

// One step of every whole write of the file named `name` failing while it lives.
class StepFails {
 public:
  StepFails(const std::string& name, FileStep step, int error) {
    File_SetStepFailure([name, step, error](const std::string& file, FileStep at) {
      return std::filesystem::path(file).filename() == name && at == step ? error : 0;
    });
  }
  ~StepFails() { File_SetStepFailure(nullptr); }
  StepFails(const StepFails&) = delete;
  StepFails& operator=(const StepFails&) = delete;
};

// Whether a notice the director was shown names `text`.
bool Told(const AsideServer& server, const std::string& text) {
  return std::any_of(server.notices.begin(), server.notices.end(),
                     [&](const std::string& notice) { return notice.find(text) != std::string::npos; });
}

// The syncs of the appends to one director's log (the log's own file, not its copy): counted,
// and the first held until let go.
class LogSyncGate {
 public:
  explicit LogSyncGate(const std::string& log_path) {
    File_SetSyncHook([this, log_path](const std::string& path, FileSyncOf of) {
      if (of != FileSyncOf::Appended || path != log_path) return;
      std::unique_lock<std::mutex> lock(mutex_);
      ++syncs_;
      changed_.notify_all();
      if (syncs_ == 1) changed_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; });
    });
  }
  ~LogSyncGate() {
    Open();
    File_SetSyncHook(nullptr);
  }
  bool Reached() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, Wait_Bound(std::chrono::seconds(10)), [this] { return syncs_ > 0; });
  }
  void Open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  int Syncs() {
    std::lock_guard<std::mutex> lock(mutex_);
    return syncs_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int syncs_ = 0;
  bool open_ = false;
};

// Board 1's tricks over the contract at table `table` of the match (none when it has no result).
std::optional<int> BoardOneTricks(const MatchFile_kk& match, int table) {
  const SessionOne_kk* session = match.Fields().front()->Groups().front()->LastSession();
  const TableOne_kk* at = session != nullptr ? session->GetTable(table) : nullptr;
  const HistoryOne_newkk* result = at != nullptr ? at->FindHistory_byBoard(1, Room_Open) : nullptr;
  if (result == nullptr || !result->Is_ValidResult()) return std::nullopt;
  return result->Get_Result();
}

// The match's folder as a kill now would leave it, opened from a copy: for each table whose
// board 1 the file holds changed to `changed` tricks, the log on disk holds its line (no change
// without its line); each table in `answered` holds it.
void ExpectKillNowKeeps(const std::string& path, int changed, const std::vector<int>& answered, const char* when) {
  SCOPED_TRACE(when);
  const std::string folder = std::filesystem::path(path).parent_path().string() + "/";
  const std::string to = folder + "killed/";
  std::filesystem::remove_all(to);
  std::filesystem::create_directories(to);
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    std::error_code gone;  // a save's temporary file renamed meanwhile
    if (file.is_regular_file(gone)) std::filesystem::copy_file(file.path(), to + file.path().filename().string(), gone);
  }
  MatchFile_kk match;
  BidUseTime_list bid_times;
  Log_TD_list td_log;
  std::string refusal;
  ASSERT_TRUE(MatchFile_Open(match, to + std::filesystem::path(path).filename().string(), bid_times, td_log, refusal))
      << Text_SelectLanguage(refusal, 1);
  const MatchLock lock(match);
  for (int t = 1; t <= kTables; ++t) {
    const bool is_answered = std::find(answered.begin(), answered.end(), t) != answered.end();
    const bool holds = BoardOneTricks(match, t) == changed;
    if (is_answered) {
      EXPECT_TRUE(holds) << "table " << t << ": a change answered stored is lost";
    }
    if (!holds) continue;
    const Log_TD_list::EntryList entries = td_log.Entries_inOrder();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                            [t](const Log_TD_list::Log_TD_one& e) { return e.Get_LogTableNum() == t; }))
        << "table " << t << ": the match file holds its change, the log not its line";
  }
}

}  // namespace

// A pad's change whose save fails at any step of the match file's write (its data, its sync,
// its name, the folder's sync) is answered "not saved", and the director is told why in the
// window's language; once the disk works again, the next change is stored.
TEST(DurableSave, APadsChangeIsToldStoredOnlyOnceEveryStepOfItsSaveSucceeded) {
  ServedPad served("pad_save_steps");
  if (!served.Started()) return;
  PadSimulator& pad = *served.pad;
  const std::string told = Text_SelectLanguage(File_ErrorText(EIO), served.server.language);
  int tricks = 1;
  for (const FileStep step : {FileStep::Data, FileStep::FileSync, FileStep::Name, FileStep::FolderSync}) {
    SCOPED_TRACE(static_cast<int>(step));
    served.server.notices.clear();
    {
      const StepFails fails("read.dbx", step, EIO);
      const CommMsg_base reply = pad.Ask(Pad_ResultInput(pad, 1, tricks++ % 3));
      EXPECT_EQ(reply.MsgID(), kMsgID_Notice);
      EXPECT_EQ(Json_GetString(reply, kKey_Notes), Text_SelectLanguage(kText_PadNotSaved, Lang_English));
    }
    EXPECT_TRUE(Told(served.server, told)) << told;
    ExpectPadAnswered(pad, {tricks++ % 3});
  }
}

// The same through the folder's sync the system fails (every folder's): the pad hears "not
// saved", never "stored".
TEST(DurableSave, APadsChangeIsNotToldStoredWhenTheMatchFoldersSyncFails) {
  ServedPad served("pad_folder_sync_fails");
  if (!served.Started()) return;
  PadSimulator& pad = *served.pad;
  File_SetFolderSyncFailure(EIO);
  const CommMsg_base reply = pad.Ask(Pad_ResultInput(pad, 1, 1));
  File_SetFolderSyncFailure(0);
  EXPECT_EQ(reply.MsgID(), kMsgID_Notice);
  EXPECT_TRUE(Told(served.server, Text_SelectLanguage(File_ErrorText(EIO), served.server.language)));
  ExpectPadAnswered(pad, {2});
}

// Changes a pad is refused (the match's folder taking no new file, or the disk full) leave no
// line in the director's log and no count of changes beyond the bound, on disk as after a kill;
// the match closed while they are refused leaves none either. Once a save stores them, each
// has its line, the count of those beyond the bound included.
TEST(DurableSave, ARefusedChangeLeavesNoLineInTheLog) {
  enum class Refused { NoNewFile, DiskFull };
  for (const bool close_refusing : {false, true})
    for (const Refused refused : {Refused::NoNewFile, Refused::DiskFull}) {
      const std::string name = std::string("td_log_refused_") + (close_refusing ? "close_" : "") +
                               (refused == Refused::NoNewFile ? "no_new_file" : "disk_full");
      SCOPED_TRACE(name);
      ServedPad served(name);
      if (!served.Started()) return;
      PadSimulator& pad = *served.pad;
      const std::string folder = std::filesystem::path(served.path).parent_path().string() + "/";
      const std::vector<std::string> before = FileLines(served.log_path);
      constexpr int kChanges = kPadChanges_PerMinute + 3;
      {
        const NoNewFile no_new_file(refused == Refused::NoNewFile);
        std::optional<FileSizeLimit> full;
        if (refused == Refused::DiskFull) full.emplace(1000);
        for (int i = 1; i <= kChanges; ++i)
          EXPECT_EQ(pad.Ask(Pad_ResultInput(pad, 1, i % 2 + 1)).MsgID(), kMsgID_Notice) << i;
        served.server.OnTimerTick();
        EXPECT_EQ(FileLines(served.log_path), before);
        EXPECT_EQ(FileLines(TDLog_CopyPath(served.log_path)), before);
        if (close_refusing) {
          served.server.Handler().SetDeviceServer(nullptr);
          served.server.CloseFile();
        }
      }
      EXPECT_EQ(FileLines(served.log_path), before);
      EXPECT_EQ(OpenedAfterKill(folder, "read.dbx", folder + "killed/").size(), before.size());
      if (close_refusing) continue;
      // Stored now, with the next change: every change has its line, the count beyond the bound.
      ExpectPadAnswered(pad, {0});
      served.server.OnTimerTick();
      const Log_TD_list::EntryList entries = OpenedAfterKill(folder, "read.dbx", folder + "killed/");
      ASSERT_EQ(entries.size(), before.size() + kPadChanges_PerMinute + 1);
      EXPECT_EQ(entries.back().Text(Lang_English),
                std::to_string(kChanges + 1 - kPadChanges_PerMinute) + " more pad changes not logged one by one");
    }
}

// A pad's changes while a repair has written the log anew, and its copy too, before the read
// ends: each flush appends to both new files, with no failure told, so both hold the pad's
// change before the read ends and after it.
TEST(DurableSave, AFileWrittenAnewDuringTheReadTakesThePadsLinesWithoutAFalseFailure) {
  constexpr int kEntries = 3000;
  for (const ReadCase& c : {ReadCase{"log_written", 3, true}, ReadCase{"copy_written", 4, true}}) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteReadCase(std::string("td_log_anew_") + c.name, kEntries, c.damaged);
    if (HasFatalFailure()) return;
    ReadGate gate(c.step);
    const Net_setting_vx net = PadNet();
    AsideServer server(ServerSettings(std::chrono::hours(1)), net);
    OpenHeldAndPlay(server, path, gate);
    if (HasFatalFailure()) return;
    server.OnTimerTick();
    for (const std::string& notice : server.notices) ADD_FAILURE() << "told while read: " << notice;
    ExpectLogFiles(path, static_cast<std::size_t>(kEntries) + 1);
    gate.Release();
    server.WaitLogRead();
    server.OnTimerTick();
    ExpectLogFiles(path, static_cast<std::size_t>(kEntries) + 1);
    for (const std::string& notice : server.notices)
      EXPECT_EQ(notice.find(Text_SelectLanguage(File_ErrorText(EIO), server.language)), std::string::npos) << notice;
    server.Handler().SetDeviceServer(nullptr);
  }
}

// Failures kept from two ends of the program, neither told yet (both kept beside the log, or the
// first where the log's folder took nothing more), are both told
// at the next opening in the window's language, each once, as often as the window's notice is
// not shown; once it is shown, every file that kept them is gone and the next opening tells
// nothing.
TEST(DurableSave, EveryFailureKeptFromTheProgramsEndIsToldUntilShownThenGone) {
  for (const bool aside_first : {false, true}) {
    SCOPED_TRACE(aside_first ? "aside first" : "beside the log");
    const std::string path = WriteReadCase(aside_first ? "td_log_untold_aside_first" : "td_log_untold_beside_first",
                                           20, false);
    if (HasFatalFailure()) return;
    const std::string log_path = SideFile_TDLogPath(path);
    const std::string failures[2] = {TDLog_WriteFailure(log_path, ENOSPC), TDLog_WriteFailure(log_path, EIO)};
    for (int i = 0; i < 2; ++i) {
      // The log's folder takes nothing more: a folder stands where the failure would be kept.
      const bool blocked = i == 0 && aside_first;
      if (blocked) std::filesystem::create_directories(log_path + kTDLog_UntoldSuffix);
      TDLog_KeepUntold(log_path, failures[i]);
      if (blocked) std::filesystem::remove(log_path + kTDLog_UntoldSuffix);
    }
    for (const int language : {Lang_Chinese, Lang_English}) {
      const Net_setting_vx net = PadNet();
      AsideServer server(ServerSettings(std::chrono::hours(1)), net);
      server.language = language;
      server.shows_at_once = false;
      ASSERT_TRUE(server.OpenFileAt(path));
      server.WaitLogRead();
      const std::string told = NoticesText(server);
      for (const std::string& failure : failures) {
        const std::string text = Text_SelectLanguage(failure, language);
        const std::size_t at = told.find(text);
        EXPECT_NE(at, std::string::npos) << told;
        if (at != std::string::npos) {
          EXPECT_EQ(told.find(text, at + 1), std::string::npos) << told;
        }
      }
      EXPECT_NE(told.find(Text_SelectLanguage(kText_TDLogFailedAtEnd, language).substr(0, 12)), std::string::npos);
      if (language == Lang_English) server.ShowNotices();
    }
    const Net_setting_vx net = PadNet();
    AsideServer server(ServerSettings(std::chrono::hours(1)), net);
    ASSERT_TRUE(server.OpenFileAt(path));
    server.WaitLogRead();
    EXPECT_EQ(NoticesText(server), "");
    EXPECT_FALSE(std::filesystem::exists(log_path + kTDLog_UntoldSuffix));
  }
}

// Pads' changes that come while the log's sync for an earlier one runs are taken at once and
// wait together: their lines share the next sync of the log (one for all, not one each), and
// their replies go once it and the match file's save are done. A kill while the sync is held
// finds no change in the match file without its line in the log, and none answered lost.
TEST(DurableSave, ChangesWaitingForTheLogShareOneSyncAndAKillMeanwhileLosesNoneAnswered) {
  const std::string path = WriteReadCase("td_log_group_sync", 300, false);
  if (HasFatalFailure()) return;
  const std::string log_path = SideFile_TDLogPath(path);
  const Net_setting_vx net = PadNet();
  AsideServer server(ServerSettings(std::chrono::hours(1)), net);
  OpenReadAndServe(server, path);
  if (HasFatalFailure()) return;
  std::vector<std::unique_ptr<PadSimulator>> pads;
  for (int t = 1; t <= kTables; ++t) {
    pads.push_back(std::make_unique<PadSimulator>(server.Handler().DeviceServer()->Port(), t, kCode));
    ASSERT_TRUE(pads.back()->Connected());
    ExpectPadAnswered(*pads.back(), {0});  // a first result: no line
  }
  server.OnTimerTick();
  constexpr int kChanged = 1;
  {
    LogSyncGate gate(log_path);
    std::vector<std::future<int>> replies;
    const auto ask = [&](int t) {
      PadSimulator& pad = *pads[static_cast<std::size_t>(t - 1)];
      replies.push_back(std::async(std::launch::async, [&pad] {
        CommMsg_base reply;
        if (!pad.Send(Pad_ResultInput(pad, 1, kChanged)) || !pad.Receive(reply, kAnswerWait)) return -1;
        return reply.MsgID();
      }));
    };
    ask(1);
    ASSERT_TRUE(gate.Reached()) << "table 1's change was not logged";
    for (int t = 2; t <= kTables; ++t) ask(t);
    // The device entry takes the other changes while the first one's lines are synced.
    const auto changed_in_match = [&] {
      const MatchLock lock(server.Match());
      for (int t = 2; t <= kTables; ++t)
        if (BoardOneTricks(server.MatchRoot(), t) != kChanged) return false;
      return true;
    };
    const auto give_up = std::chrono::steady_clock::now() + Wait_Bound(std::chrono::seconds(5));
    while (!changed_in_match() && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(changed_in_match()) << "the changes waited in line behind the first one's sync of the log";
    // Half-way: nobody is told stored before the log holds the line, and the disk as a kill
    // would leave it holds no change without its line.
    for (std::future<int>& reply : replies)
      EXPECT_EQ(reply.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout) << "answered before its sync";
    ExpectKillNowKeeps(path, kChanged, {}, "while the log's sync is held");
    gate.Open();
    std::vector<int> answered;
    for (int t = 1; t <= kTables; ++t) {
      std::future<int>& reply = replies[static_cast<std::size_t>(t - 1)];
      ASSERT_EQ(reply.wait_for(Wait_Bound(std::chrono::seconds(20))), std::future_status::ready) << "table " << t;
      const int id = reply.get();
      EXPECT_NE(id, -1) << "table " << t;
      EXPECT_NE(id, kMsgID_Notice) << "table " << t;
      if (id != -1 && id != kMsgID_Notice) answered.push_back(t);
    }
    // Table 1's lines took one sync; the three that waited meanwhile share the next.
    EXPECT_LE(gate.Syncs(), 2) << "syncs of the log for " << kTables << " changes";
    ExpectKillNowKeeps(path, kChanged, answered, "after the replies");
  }
  ExpectLogFiles(path, FileLines(log_path).size());
  server.Handler().SetDeviceServer(nullptr);
}
