#pragma once
// The main match window's core with its screen hooks played by plain fields, a clock that
// tests set, and a match file written from the whole-match fixture.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/match_window_core.h"
#include "core/cipher.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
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
  std::string ClubName() const override { return club; }
  FieldOne_kk* EditField(FieldOne_kk*, const std::string& proposed_name) override {
    proposed_field_name = proposed_name;
    if (!create_field) return nullptr;
    std::lock_guard<OwnerMutex> lock(MatchMutex());
    auto field = std::make_unique<FieldOne_kk>();
    field->Set_FieldName(proposed_name);
    return MatchRoot().AddField(std::move(field));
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
  bool ConnectCenter(int port) override {
    connects.push_back(port);
    return center_connects;
  }
  bool ConnectCenterIfNone(int port) override { return ConnectCenter(port); }
  void SetCenterHeader(CommMsg_base& msg) override { msg["9"] = "header"; }
  bool SendCenterMsg(const CommMsg_base& msg) override {
    sent.push_back(msg);
    return true;
  }
};

// The fixture match written enciphered at `path` with format `version` ("" keeps ours).
inline void WriteFixtureMatch(const std::string& path, const std::string& match_name = "") {
  std::unique_ptr<MatchFile_kk> match = MatchFixture_Build();
  const MatchLock held(*match);
  match->Set_FilePath(Utf8_ToWide(path));
  match->Set_MatchName(match_name);
  std::string text;
  (void)match->SaveText(text);
  (void)File_WriteStoredText(path, text);
}
