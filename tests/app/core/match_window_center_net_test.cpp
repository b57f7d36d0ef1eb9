// The main match window with its centre publishing against a fake centre: started, it
// publishes the due section and hands the timer's 591 to the backup sender; a link the centre
// closed is dropped through the UI poster; stopped, every thread is joined. The password
// travels in the header only, never on the status line or in a notice.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>

#include "core/json_record.h"
#include "core/cipher.h"
#include "devices/server_log.h"
#include "platform/file_chooser.h"
#include "online/online_commands.h"
#include "core/match_types.h"
#include "model/section.h"
#include "model/session.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "tests/app/core/core_fixture.h"
#include "tests/model/model_helpers.h"
#include "tests/online/fake_centre.h"
#include "tests/support/test_root.h"

namespace {

using namespace std::chrono_literals;
constexpr TimeValue kPublishNow = 1'800'000'000;
constexpr const char kPassword[] = "secret-pw";

// The core with its own centre hooks (no test overrides), recording what it shows.
class CentreCore : public MatchWindowCore {
 public:
  explicit CentreCore(MatchWindow_Settings settings) : MatchWindowCore(std::move(settings)) {
    SetNoticeSink([this](const std::string& text) { Record(text); });
  }
  ~CentreCore() override { Shutdown(); }

  void SetStatusText(const std::string& text) override {
    Record(text);
    MatchWindowCore::SetStatusText(text);
  }
  bool Connect(int port) { return Links().ConnectCenter(port); }
  std::vector<std::vector<std::string>> backup_dialogs;  // UI thread
  BackupChoice backup_choice;                            // what the dialog answers

  bool WaitShown(const std::string& text) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, kCentreWait, [&] {
      for (const std::string& s : shown_)
        if (s == text) return true;
      return false;
    });
  }
  std::vector<std::string> Shown() {
    std::lock_guard lock(mu_);
    return shown_;
  }

 protected:
  int UiLanguage() const override { return Lang_English; }
  Prompt& DirectorPrompt() override { return Prompt_Current(); }
  FileChooser& DirectorFiles() override { return FileChooser_Current(); }
  BackupChoice RunBackupDialog(std::vector<std::string> names) override {
    backup_dialogs.push_back(std::move(names));
    return backup_choice;
  }

 private:
  void Record(const std::string& text) {
    std::lock_guard lock(mu_);
    shown_.push_back(text);
    cv_.notify_all();
  }
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::string> shown_;
};

MatchWindow_Settings CentreSettings(int port) {
  MatchWindow_Settings settings = FakeClockSettings(false);
  settings.autosave_period = std::chrono::hours(1);
  settings.start_center_publishing = true;
  CenterPublishing_Options& o = settings.publishing;
  o.start_delay = 0ms;
  o.pass_interval = 1ms;
  o.backup_delay = 0ms;
  o.sync.pause_before_send = o.sync.pause_before_read = o.sync.pause_before_close = 0ms;
  o.clock = [] { return kPublishNow; };
  CenterAddress_Settings where;
  where.centre_host = "127.0.0.1";
  where.upload_port = port;
  where.download_port = port;
  settings.center_addresses = where;
  return settings;
}

// A team section due for publishing, in a match whose file is `path`.
void AddDueSection(MatchWindowCore& core, const std::string& path) {
  const MatchLock lock(core.Match());
  FieldOne_kk* field = core.MatchRoot().AddField(lock, std::make_unique<FieldOne_kk>());
  field->Set_MatchType(lock, MatchType_TeamSwiss);
  field->Set_ScoringMethod(lock, ScoringMethod_TeamIMP);
  GroupOne_kk* group = field->AddGroup(lock, 1, "A", "", "", "");
  group->Set_OnlineId(lock, 77);
  group->Set_RealtimePolicy(lock, 9);
  group->Set_LastRealtimeUpload(lock, kPublishNow - 1000);
  FileNewSession(lock, *group, RSnum_kk(1, 0));
  core.MatchRoot().Set_FilePath(lock, Utf8_ToWide(path));
}

FakeCentre::Answer Notice(const CommMsg_base& m) {
  return {CentreFrame("{\"pub_MsgID\":999,\"pub_Notes\":\"got " + std::to_string(m.MsgID()) + "\"}"), true};
}

TEST(MatchWindowCentre, PublishesHandsTheBackupOverAndJoinsEveryThread) {
  ScriptedPrompt prompt;
  FakeCentre centre([](const CommMsg_base& m) {
    // The director's link stays open and silent; the one-shot sends get their notice.
    if (m.MsgID() == kCenterMsg_Realtime || m.MsgID() == kCenterMsg_Backup) return Notice(m);
    return FakeCentre::Answer{};
  });
  const std::string path = TestFolder("centre_core") + "Final.dbx";
  FakeNow() = LocalTime(2026, 12, 13, 10, 0, 0);
  {
    // Before the core, so the links' threads are joined before what they post to goes.
    std::vector<std::function<void()>> posted;
    std::mutex posted_mu;
    std::condition_variable posted_cv;
    CentreCore core(CentreSettings(centre.Port()));
    core.SetCenterAccount({PeerText_Plain("ClubA"), PeerText_Plain(kPassword)});
    core.SetUiPoster([&](std::function<void()> call) {
      std::lock_guard lock(posted_mu);
      posted.push_back(std::move(call));
      posted_cv.notify_all();
    });
    AddDueSection(core, path);
    // Reached before the threads start: a pass without a host would stamp the section.
    ASSERT_TRUE(core.Connect(centre.Port()));
    EXPECT_EQ(core.CenterHostReached(), "127.0.0.1");
    core.StartThreads();
    EXPECT_EQ(core.LiveThreads(), 3);  // autosave, real-time, backup sender
    ASSERT_TRUE(core.WaitShown("got 530"));

    // The timer's step: the first run starts the wait, 570 seconds later the 591 goes.
    core.OnTimerTick();
    FakeNow() = FakeNow() + 570;
    core.OnTimerTick();
    ASSERT_TRUE(core.WaitShown("got 591"));

    // The centre closes the director's link: its drop is posted, the UI thread runs it.
    ASSERT_NE(core.Links().CenterSocket(), 0u);
    centre.CloseConnections();
    {
      std::unique_lock lock(posted_mu);
      ASSERT_TRUE(posted_cv.wait_for(lock, kCentreWait, [&] { return !posted.empty(); }));
    }
    EXPECT_EQ(core.Links().CenterSocket(), 0u);  // a closed link counts as none at once
    std::vector<std::function<void()>> calls;
    {
      std::lock_guard lock(posted_mu);
      calls.swap(posted);
    }
    for (auto& call : calls) call();  // as the UI thread would

    core.Shutdown();
    EXPECT_EQ(core.LiveThreads(), 0);
    EXPECT_FALSE(core.Publishing().Running());
    for (const std::string& text : core.Shown()) EXPECT_EQ(text.find(kPassword), std::string::npos) << text;
  }
  bool realtime = false;
  bool backup = false;
  for (const FakeCentre::Got& got : centre.Messages()) {
    if (got.msg.MsgID() == kCenterMsg_Realtime) {
      realtime = true;
      EXPECT_EQ(Json_GetInt(got.msg, "5"), 77);
    }
    if (got.msg.MsgID() == kCenterMsg_Backup) {
      backup = true;
      EXPECT_EQ(Json_GetString(got.msg, "87"), "2026-12-13 Final");
      EXPECT_EQ(Json_GetString(got.msg, "1"), "ClubA");
      EXPECT_EQ(Json_GetString(got.msg, "2"), kPassword);
      EXPECT_FALSE(Json_GetString(got.msg, "101").empty());
      EXPECT_FALSE(got.msg.isMember("5"));
    }
  }
  EXPECT_TRUE(realtime);
  EXPECT_TRUE(backup);
}

TEST(MatchWindowCentre, WithoutAddressesAConnectFailsWithItsNotice) {
  ScriptedPrompt prompt;
  MatchWindow_Settings settings = FakeClockSettings(false);
  settings.center_addresses = CenterAddress_Settings{};
  CentreCore core(settings);
  EXPECT_FALSE(core.Connect(kCenter_PortDownload));
  EXPECT_TRUE(core.CenterHostReached().empty());
  ASSERT_FALSE(core.Shown().empty());
  EXPECT_EQ(core.Shown().back().rfind("Cannot connect to [xx Center]", 0), 0u) << core.Shown().back();
}

// The UI thread's queue of a test: calls posted by the links' threads, run on the test thread.
// Declared before the core it is installed in, so the links' threads are joined (the core
// gone) before the queue goes, also when an assertion ends the test early.
class PostedCalls {
 public:
  void Install(MatchWindowCore& core) {
    core.SetUiPoster([this](std::function<void()> call) {
      std::lock_guard lock(mu_);
      calls_.push_back(std::move(call));
      cv_.notify_all();
    });
  }
  // Waits for `n` calls (0: none), then runs every call queued.
  bool RunAfter(std::size_t n) {
    std::vector<std::function<void()>> calls;
    {
      std::unique_lock lock(mu_);
      if (!cv_.wait_for(lock, kCentreWait, [&] { return calls_.size() >= n; })) return false;
      calls.swap(calls_);
    }
    for (auto& call : calls) call();
    return true;
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::function<void()>> calls_;
};

// A match file's text as the online backup holds it.
std::string BackupMatchText() {
  MatchFile_kk match;
  const MatchLock held(match);
  match.Set_MatchName(held, "Final");
  match.Set_FilePath(held, u"/backup/Final.dbx");  // only a match with a file has a text
  std::string text;
  EXPECT_TRUE(match.SaveText(held, text));
  return text;
}

// Both ports of the address settings moved off their defaults, each served by its own centre.
MatchWindow_Settings TwoPortSettings(int upload_port, int download_port) {
  MatchWindow_Settings settings = CentreSettings(upload_port);
  settings.start_center_publishing = false;
  settings.center_addresses->download_port = download_port;
  return settings;
}

TEST(MatchWindowCentre, TheBackupDownloadGoesToTheSettingsPortsAndSavesIntoADeepFolder) {
  ScriptedPrompt prompt;
  ScriptedFileChooser chooser;
  FakeCentre upload([](const CommMsg_base& m) {
    if (m.MsgID() != kCenterMsg_BackupList) return FakeCentre::Answer{};
    std::vector<std::uint8_t> bytes = CentreFrame("{\"pub_MsgID\":593,\"101\":\"2026-12-12 Final##2026-12-13 Final\"}");
    const std::vector<std::uint8_t> notice = CentreFrame("{\"pub_MsgID\":999,\"pub_Notes\":\"listed\",\"pub_Notes_Toast\":1}");
    bytes.insert(bytes.end(), notice.begin(), notice.end());
    return FakeCentre::Answer{bytes, true};  // the centre closes after answering
  });
  const std::string backup = BackupMatchText();
  FakeCentre download([&backup](const CommMsg_base& m) {
    if (m.MsgID() != kCenterMsg_BackupDownload) return FakeCentre::Answer{};
    Json::Value answer;
    answer["pub_MsgID"] = kCenterMsg_BackupDownload;
    answer["87"] = Json_GetString(m, "87") + ".dbx";
    answer["101"] = backup;
    return FakeCentre::Answer{CentreFrame(Json_ToText(answer)), false};
  });
  ASSERT_NE(upload.Port(), kCenter_PortUpload);
  ASSERT_NE(download.Port(), kCenter_PortDownload);
  PostedCalls ui;
  CentreCore core(TwoPortSettings(upload.Port(), download.Port()));
  ui.Install(core);
  core.SetCenterAccount({PeerText_Plain("ClubA"), PeerText_Plain(kPassword)});

  // File menu, download online backup: the 593 goes to the upload port of the settings.
  core.CmdOnlineBackupList();
  ASSERT_TRUE(upload.WaitMessages(1));
  const CommMsg_base asked = upload.Messages()[0].msg;
  EXPECT_EQ(asked.ToText(), "{\"1\":\"ClubA\",\"2\":\"" + std::string(kPassword) +
                                "\",\"97\":1,\"99\":\"7.26.79\",\"pub_MsgID\":593}\n");
  ASSERT_TRUE(core.WaitShown("listed"));
  ASSERT_TRUE(ui.RunAfter(1));  // the closed link is dropped on the UI thread
  EXPECT_EQ(core.Links().CenterSocket(), 0u);

  // The timer opens the list; OK asks for the file on the download port of the settings.
  core.backup_choice = {MatchWindowCore::BackupChoice::Open, "2026-12-13 Final"};
  core.OnTimerTick();
  ASSERT_EQ(core.backup_dialogs.size(), 1u);
  EXPECT_EQ(core.backup_dialogs[0], (std::vector<std::string>{"2026-12-12 Final", "2026-12-13 Final"}));
  ASSERT_TRUE(download.WaitMessages(1));
  EXPECT_EQ(download.Messages()[0].msg.MsgID(), kCenterMsg_BackupDownload);
  EXPECT_EQ(Json_GetString(download.Messages()[0].msg, "87"), "2026-12-13 Final");
  EXPECT_EQ(upload.Messages().size(), 1u);

  // The reply's save: a short name in a folder whose path alone is longer than 68 characters
  // is written; the save question does not ask "replace?" (the program refuses existing files).
  const std::string deep = TestFolder("centre_deep") + std::string(40, 'd') + "/" + std::string(40, 'e') + "/";
  std::filesystem::create_directories(deep);
  chooser.AnswerPath(deep + "b.dbx");
  ASSERT_TRUE(ui.RunAfter(1));
  EXPECT_EQ(chooser.last_initial_name, "2026-12-13 Final.dbx");
  EXPECT_FALSE(chooser.last_ask_overwrite);
  EXPECT_TRUE(prompt.asked().empty());
  EXPECT_EQ(File_ReadStoredText(deep + "b.dbx"), backup);

  // A name another window writes is refused with its holder, even before the file exists (the
  // back copy of a match opened since the last autosave).
  const std::string held = std::filesystem::canonical(TestFolder("centre_held")).string() + "/";
  WriteFixtureMatch(held + "final.dbx");
  const LockTakenAtFixed taken_at;
  TestCore holder;
  ASSERT_TRUE(holder.OpenFileAt(held + "final.dbx"));
  core.SetBackupFileList({"2026-12-13 Final"});
  core.OnTimerTick();
  ASSERT_TRUE(download.WaitMessages(2));
  chooser.AnswerPath(held + "final_back.dbx");
  ASSERT_TRUE(ui.RunAfter(1));
  EXPECT_EQ(LastMessage(prompt), InUseEnglish(held + "final.dbx", ::getpid()));
  EXPECT_FALSE(std::filesystem::exists(held + "final_back.dbx"));
  core.Shutdown();
  EXPECT_EQ(core.LiveThreads(), 0);
}

// The File menu's backup list asked of a centre that never answers the connection: the
// command is back before the connection is given up, the director is told afterwards; then
// OK on a backup the centre answers with 20 MB: the director is told what did not arrive.
TEST(MatchWindowCentre, ASilentCentreOrAnOverlargeBackupIsToldAndNeverHoldsTheWindow) {
  ScriptedPrompt prompt;
  SilentPort silent;
  ASSERT_TRUE(silent.Full()) << "the listener's queue could not be filled";
  // Built before it is asked for: under the thread sanitizer writing 20 MB of JSON takes
  // longer than the link's read deadline, which would end the wait before the answer begins.
  Json::Value answer;
  answer["pub_MsgID"] = kCenterMsg_BackupDownload;
  answer["87"] = "2026-12-13 Final.dbx";
  answer["101"] = std::string(20 * 1024 * 1024, 'm');
  const std::vector<std::uint8_t> twenty_mb = CentreFrame(Json_ToText(answer));
  FakeCentre download([&twenty_mb](const CommMsg_base& m) {
    if (m.MsgID() != kCenterMsg_BackupDownload) return FakeCentre::Answer{};
    return FakeCentre::Answer{twenty_mb, true};
  });
  MatchWindow_Settings settings = TwoPortSettings(silent.Port(), download.Port());
  settings.center_addresses->connect_wait_ms = 2000;
  PostedCalls ui;
  CentreCore core(std::move(settings));
  ui.Install(core);
  core.SetCenterAccount({PeerText_Plain("ClubA"), PeerText_Plain(kPassword)});

  core.CmdOnlineBackupList();
  EXPECT_TRUE(core.Shown().empty());  // back while the connection still waits
  ASSERT_TRUE(core.WaitShown(
      "Cannot connect to [xx Center](cn:不能连接到 [xx 中心]). (V7.26.79)\r\nThe request for the list of online "
      "backups did not reach the online center (waited up to 2 seconds per address)."));

  core.SetBackupFileList({"2026-12-13 Final"});
  core.backup_choice = {MatchWindowCore::BackupChoice::Open, "2026-12-13 Final"};
  core.OnTimerTick();
  ASSERT_TRUE(download.WaitMessages(1));
  ASSERT_TRUE(core.WaitShown(
      "The online backup 2026-12-13 Final did not arrive: the online center's answer was over the limit of 16 MB "
      "and the connection was closed. \r\n\r\n(V7.26.79)"));
  EXPECT_TRUE(prompt.asked().empty());
  core.Shutdown();
  EXPECT_EQ(core.LiveThreads(), 0);
}

TEST(MatchWindowCentre, WithoutAnAccountTheDownloadSendsNothing) {
  ScriptedPrompt prompt;
  FakeCentre upload;
  FakeCentre download;
  CentreCore core(TwoPortSettings(upload.Port(), download.Port()));
  core.SetCenterAccount({PeerText(), PeerText()});
  core.CmdOnlineBackupList();
  core.SetCenterAccount({PeerText(), PeerText_Plain(kPassword)});  // a password alone names no club
  core.CmdOnlineBackupList();
  EXPECT_EQ(upload.Connections(), 0);
  EXPECT_EQ(download.Connections(), 0);
  EXPECT_EQ(core.Links().CenterSocket(), 0u);
}

TEST(MatchWindowCentre, RepliesNobodyAskedForAreLoggedAndDropped) {
  ScriptedPrompt prompt;
  // Whatever it is sent, the centre answers with a backup list and two entry-list replies for a
  // section the match does not hold, then a notice.
  FakeCentre upload([](const CommMsg_base&) {
    std::vector<std::uint8_t> bytes;
    for (const char* json : {"{\"pub_MsgID\":593,\"101\":\"x##y\"}", "{\"pub_MsgID\":522,\"101\":\"t\",\"11\":99}",
                             "{\"pub_MsgID\":522,\"101\":\"t\",\"11\":99}",
                             "{\"pub_MsgID\":999,\"pub_Notes\":\"pushed\",\"pub_Notes_Toast\":1}"}) {
      const std::vector<std::uint8_t> one = CentreFrame(json);
      bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return FakeCentre::Answer{bytes, false};
  });
  FakeCentre download;
  PostedCalls ui;
  CentreCore core(TwoPortSettings(upload.Port(), download.Port()));
  ui.Install(core);
  core.SetCenterAccount({PeerText_Plain("ClubA"), PeerText_Plain(kPassword)});
  const std::size_t log_before = ServerLog_Lines().size();
  ASSERT_TRUE(core.Connect(core.Links().Settings().upload_port));
  CommMsg_base schedule(kCenterMsg_MatchSchedule);
  ASSERT_TRUE(core.Links().SendCenter(schedule));
  ASSERT_TRUE(core.WaitShown("pushed"));  // replies come in order: the others were handled
  core.OnTimerTick();
  EXPECT_TRUE(core.backup_dialogs.empty());
  ASSERT_TRUE(ui.RunAfter(0));           // whatever the replies posted
  EXPECT_TRUE(prompt.asked().empty());  // no box, let alone two
  std::vector<std::string> dropped;
  const std::vector<std::string> log = ServerLog_Lines();
  for (std::size_t i = log_before; i < log.size(); ++i)
    if (log[i].find("Centre reply refused: ") != std::string::npos) dropped.push_back(log[i].substr(log[i].find("]") + 1));
  const std::string why = ": no request on this connection waits for it";
  EXPECT_EQ(dropped, (std::vector<std::string>{"Centre reply refused: The list of online backups" + why,
                                               "Centre reply refused: The answer to the entry list" + why,
                                               "Centre reply refused: The answer to the entry list" + why}));
  core.Shutdown();
}

}  // namespace
