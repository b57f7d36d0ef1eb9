#pragma once
// The main match window's core with its screen hooks played by plain fields, a clock that
// tests set, and a match file written from the whole-match fixture.
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/match_window_core.h"
#include "core/cipher.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "model/field.h"
#include "tests/model/match_fixture.h"

// The fake clock: every core made by TestCore reads it.
inline std::atomic<TimeValue>& FakeNow() {
  static std::atomic<TimeValue> now{0};
  return now;
}

inline TimeValue LocalTime(int year, int month, int day, int hour, int minute, int second) {
  TimeValue value = 0;
  Time_FromFields(value, year, month, day, hour, minute, second);
  return value;
}

// Every byte of a file; empty when it cannot be read.
inline std::string Bytes(const std::string& path) {
  ByteBuffer buffer;
  if (!File_ReadBytes(path, buffer)) return {};
  return buffer.bytes();
}

// The text of the last box the program showed; empty when none.
inline std::string LastMessage(const ScriptedPrompt& prompt) {
  return prompt.asked().empty() ? std::string() : prompt.asked().back().text;
}

// The moment a test's window takes its match (Time_SetNowFunction), as the lock records it.
inline TimeValue LockTakenAt() { return LocalTime(2026, 4, 2, 10, 0, 0); }
struct LockTakenAtFixed {
  LockTakenAtFixed() { Time_SetNowFunction(&LockTakenAt); }
  ~LockTakenAtFixed() { Time_SetNowFunction(nullptr); }
};

// The refusal of a file held by the window of process `pid` whose match is `match`, taken at
// LockTakenAt by this user on this computer.
inline std::string InUseHolder(int pid, const char* process, const char* user, const char* host) {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return process + std::to_string(pid) + user + ::getpwuid(::geteuid())->pw_name + host + name;
}
inline std::string InUseEnglish(const std::string& match, int pid) {
  return "This file is in use by another program (or match window): it is that program's match file or one of the "
         "copies it keeps.\nIts match file: " +
         match + "\n" + InUseHolder(pid, "Process ", " of user ", " on ") +
         ", holding it since 2026-04-02 10:00:00.\nClose it first, or open a copy under a new name.";
}
inline std::string InUseChinese(const std::string& match, int pid) {
  return "这个文件正被另一个程序(或另一个比赛窗口)使用: 它是那个程序的比赛文件, 或者是它保存的副本.\n"
         "那个程序的比赛文件: " +
         match + "\n" + InUseHolder(pid, "进程号 ", ", 用户 ", ", 计算机 ") +
         ", 从 2026-04-02 10:00:00 开始使用.\n请先在那个程序里关闭它, 或者把这个文件复制成一个新名字再打开.";
}

inline MatchWindow_Settings FakeClockSettings(bool threads = false) {
  MatchWindow_Settings settings;
  settings.clock = [] { return FakeNow().load(); };
  settings.start_dds_worker = threads;
  settings.autosave_delay = std::chrono::milliseconds(0);
  settings.autosave_period = std::chrono::milliseconds(20);
  settings.start_center_publishing = threads;
  return settings;
}

class TestCore : public MatchWindowCore {
 public:
  explicit TestCore(MatchWindow_Settings settings = FakeClockSettings()) : MatchWindowCore(std::move(settings)) {}
  ~TestCore() override { Shutdown(); }

  int language = Lang_English;
  std::string club = "Club";
  bool create_field = true;
  std::string proposed_field_name;
  int rebuild_index_calls = 0;
  int refresh_calls = 0;
  int repaints = 0;
  std::vector<int> team_lists;
  std::vector<std::vector<std::string>> backup_dialogs;
  BackupChoice backup_choice;
  bool center_connects = true;
  std::vector<int> connects;
  std::vector<CommMsg_base> sent;
  // Run inside the backup dialog (as its event loop would run timer ticks).
  std::function<void()> inside_dialog;

 protected:
  int UiLanguage() const override { return language; }
  Prompt& DirectorPrompt() override { return Prompt_Current(); }
  FileChooser& DirectorFiles() override { return FileChooser_Current(); }
  std::string ClubName() const override { return club; }
  FieldOne_kk* EditField(FieldOne_kk*, const std::string& proposed_name) override {
    proposed_field_name = proposed_name;
    if (!create_field) return nullptr;
    const MatchLock lock(Match());
    auto field = std::make_unique<FieldOne_kk>();
    field->Set_FieldName(lock, proposed_name);
    return MatchRoot().AddField(lock, std::move(field));
  }
  void Rebuild_RecNumIndex() override { ++rebuild_index_calls; }
  void RefreshFieldTree() override { ++refresh_calls; }
  void Repaint() override { ++repaints; }
  void ShowTeamList(int section_id) override { team_lists.push_back(section_id); }
  BackupChoice RunBackupDialog(std::vector<std::string> names) override {
    backup_dialogs.push_back(std::move(names));
    if (inside_dialog) inside_dialog();
    return backup_choice;
  }
  // The links' worker played at once: the port it connects to, then the send.
  void DeliverCenter(CenterDelivery delivery) override {
    connects.push_back(delivery.port);
    if (center_connects) {
      if (delivery.before_send) delivery.before_send(1);
      sent.push_back(delivery.msg);
    }
    if (delivery.done) delivery.done(center_connects);
  }
  void SetCenterHeader(CommMsg_base& msg) override { msg["9"] = "header"; }
};

// The fixture match written enciphered at `path` with format `version` ("" keeps ours).
inline void WriteFixtureMatch(const std::string& path, const std::string& match_name = "") {
  std::unique_ptr<MatchFile_kk> match = MatchFixture_Build();
  const MatchLock held(*match);
  match->Set_FilePath(held, Utf8_ToWide(path));
  match->Set_MatchName(held, match_name);
  std::string text;
  (void)match->SaveText(held, text);
  (void)File_WriteStoredText(path, text);
}
