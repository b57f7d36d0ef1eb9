#pragma once
// A match for the entry-window tests: field 1 "Open" with section "A" (id 1), session 10,
// tables 1..n on boards 1~5, table t seated with entries 2t+1 and 2t+5 (table 1: 3 and 7).
#include <json/json.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <string>

#include "app/contract_entry/input_contract_logic.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model/td_log.h"
#include "tests/model/model_helpers.h"

struct EntryMatch {
  explicit EntryMatch(int match_type, int tables = 2, const std::string& boards = "1~5") {
    const MatchLock built = MatchLock::ForUnshared(match);
    auto owned = std::make_unique<FieldOne_kk>();
    owned->Set_FieldId(built, 1);
    owned->Set_FieldName(built, "Open");
    owned->Set_MatchType(built, match_type);
    owned->Set_ScoringMethod(built, 2);
    field = match.AddField(built, std::move(owned));
    group = field->AddGroup(built, 1, "A", "", "", "");
    session = FileNewSession(built, *group, RSnum_kk(1, 0));
    for (int t = 1; t <= tables; ++t) session->AddTable(built, t, 2 * t + 1, 2 * t + 5, 0, 0, boards, match_type);
  }
  HistoryOne_newkk* Result(int table, int board, int room = 0) const {
    return session->GetTable(table)->FindHistory_byBoard(board, room);
  }

  MatchFile_kk match;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* group = nullptr;
  SessionOne_kk* session = nullptr;
  OwnerMutex& mutex = match.Mutex();
  Log_TD_list log;
};

// A pad's board-input record (message 141): board, contract code, declarer, result.
inline Json::Value PadBoardRecord(int board, int contract, int declarer, int result) {
  Json::Value v(Json::objectValue);
  v["3"] = board;
  v["11"] = contract;
  v["13"] = declarer;
  v["16"] = result;
  return v;
}

// Services over the match with recording hooks; language 1 unless set.
struct EntryHarness {
  explicit EntryHarness(EntryMatch& m, int language_index = 1) : em(m), language(language_index) {
    InputContract_Services s;

    s.match = &em.match;
    s.td_log = &em.log;
    s.match_file = [this]() -> const MatchFile_kk* { return with_file ? &em.match : nullptr; };
    s.language = [this] { return language; };
    s.screen_height = [] { return 1080; };
    s.refresh = [this] {
      ++refreshes;
      events += "r";
    };
    s.save_match = [this] {
      events += "s";
      mutex_free_in_hooks = mutex_free_in_hooks && MutexFree();
      return saves_work;
    };
    s.not_saved = [this](const UnsavedResult& result) { not_saved.push_back(result); };
    s.tell_pads = [this] {
      events += "t";
      mutex_free_in_hooks = mutex_free_in_hooks && MutexFree();
    };
    s.save_failure = [this] { return saves_work ? std::string() : "Not saved: No space left on device"; };
    s.hide = [this] { ++hides; };
    s.clock_ms = [this] { return clock; };
    s.questions = TypedAsk{[this](const std::string& caption, const std::string& note, const std::string& initial) {
                             asked.push_back(caption + "|" + initial);
                             notes.push_back(note);
                             mutex_free_in_hooks = mutex_free_in_hooks && MutexFree();
                             // Typed once: a question asked again after a refusal is cancelled.
                             return std::exchange(answer, std::nullopt);
                           },
                           [this](const std::string& text) {
                             messages.push_back(text);
                             mutex_free_in_hooks = mutex_free_in_hooks && MutexFree();
                           }};
    s.run_menu = [this](const PopupMenu_Model& menu, bool preset) {
      menus.push_back(menu);
      mutex_free_in_hooks = mutex_free_in_hooks && MutexFree();
      return preset ? preset_choice : menu_choice;
    };
    s.show_message = [this](const std::string& text) {
      messages.push_back(text);
      mutex_free_in_hooks = mutex_free_in_hooks && MutexFree();
    };
    s.ask_ok_cancel = [this](const std::string& question) {
      asked.push_back(question);
      mutex_free_in_hooks = mutex_free_in_hooks && MutexFree();
      if (while_asked) while_asked();
      return ok;
    };
    s.ask_yes_no = [this](const std::string& question) {
      asked.push_back(question);
      yes_no.push_back(question);
      mutex_free_in_hooks = mutex_free_in_hooks && MutexFree();
      if (while_asked) while_asked();
      return ok;
    };
    logic = std::make_unique<Wnd_InputContract_Logic>(std::move(s));
    logic->SetClient({0, 0, 1400, 900});
  }
  // Asked from another thread: the mutex is not held by anyone.
  bool MutexFree();
  void Open(int table, int language_for_title = 1) {
    InputContract_Collected c;
    {
      std::lock_guard<OwnerMutex> lock(em.mutex);
      c = InputContract_Collect(em.match, "A", table, RSnum_kk(1, 0), language_for_title);
    }
    logic->Open(c);
  }

  EntryMatch& em;
  int language;
  bool with_file = false;
  int refreshes = 0;
  // "s" a save of the match file, "t" the four pads told of the change, "r" a repaint, in order.
  std::string events;
  int hides = 0;
  std::int64_t clock = 0;
  std::optional<std::string> answer;
  int menu_choice = 0;
  int preset_choice = 0;
  bool ok = false;
  // Runs while an OK/Cancel question is open (a pad's message arriving meanwhile).
  std::function<void()> while_asked;
  bool mutex_free_in_hooks = true;
  // Saves fail while false: the entry names the result to the window and shows the failure.
  bool saves_work = true;
  std::vector<UnsavedResult> not_saved;
  std::vector<std::string> asked;
  // The note under each one-line question, with what it takes.
  std::vector<std::string> notes;
  // The questions asked with Yes and No, never with a Cancel button.
  std::vector<std::string> yes_no;
  std::vector<std::string> messages;
  std::vector<PopupMenu_Model> menus;
  std::unique_ptr<Wnd_InputContract_Logic> logic;
};

#include <future>
inline bool EntryHarness::MutexFree() {
  return std::async(std::launch::async, [this] {
           if (!em.mutex.try_lock()) return false;
           em.mutex.unlock();
           return true;
         }).get();
}
