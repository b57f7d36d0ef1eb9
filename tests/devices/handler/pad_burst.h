#pragma once
// Many single pads sending one result each at once, for the tests of a stop or a SIGTERM in
// the middle of it: what each pad heard, and whether the match file agrees with that.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/cipher.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "model/bid_use_time.h"
#include "model/board_result.h"
#include "model/match_file_io.h"
#include "model/session.h"
#include "model/table.h"
#include "model/td_log.h"
#include "tests/devices/handler/handler_match.h"
#include "tests/devices/handler/pad_result_input.h"
#include "tests/devices/pad_simulator.h"

class PadBurst {
 public:
  // Stored: the acknowledgement (the board list, 111); Refused: any other message first;
  // Closed: the server's orderly end of the stream with nothing before it; Reset: a reset,
  // which may have thrown away what the server sent; Nothing: no word within the bound.
  enum class Heard { Nothing, Stored, Refused, Closed, Reset };

  // Table t's pad (recorder t) makes 1NT with t % 3 - 1 tricks over on board 1.
  static int Tricks(int table) { return table % 3 - 1; }

  // A match file at `path` of one pairs section with the tables 1..tables, none played yet.
  static void WriteMatch(const std::string& path, int tables) {
    MatchFile_kk match;
    FieldOne_kk* field = AddTestField(match, MatchType_PairSwiss);
    (void)AddTestSection(*field, 1, "A", tables);
    const MatchLock held(match);
    match.Set_FilePath(held, Utf8_ToWide(path));
    std::string text;
    ASSERT_TRUE(match.SaveText(held, text));
    ASSERT_TRUE(StoredText_Saved(File_WriteStoredText(path, text)));
  }

  ~PadBurst() { Join(); }

  // Connects the pads of tables 1..count, then sends each its result, all at once.
  void Send(int port, int count, const std::string& code) {
    pads_.resize(count + 1);
    heard_.assign(count + 1, Heard::Nothing);
    for (int t = 1; t <= count; ++t) {
      pads_[t] = std::make_unique<PadSimulator>(port, t, code);
      ASSERT_TRUE(pads_[t]->Connected()) << "table " << t;
    }
    for (int t = 1; t <= count; ++t) ASSERT_TRUE(pads_[t]->Send(Pad_ResultInput(*pads_[t], 1, Tricks(t)))) << t;
  }
  // Each pad waits for its first word on a thread of its own.
  void Listen(std::chrono::seconds limit = std::chrono::seconds(30)) {
    for (std::size_t t = 1; t < pads_.size(); ++t) {
      readers_.emplace_back([this, t, limit] {
        PadSimulator& pad = *pads_[t];
        CommMsg_base reply;
        if (pad.Receive(reply, limit))
          heard_[t] = reply.MsgID() == 111 ? Heard::Stored : Heard::Refused;
        else if (pad.SawReset())
          heard_[t] = Heard::Reset;
        else if (pad.SawEof())
          heard_[t] = Heard::Closed;
      });
    }
  }
  void Join() {
    for (auto& reader : readers_) reader.join();
    readers_.clear();
  }

  // After Join, with the match file written by WriteMatch. Every pad heard from the server in
  // order: its result acknowledged, or the server closing without taking it. The file holds a
  // pad's result exactly when the pad was told it is stored. Answers how many were.
  int ExpectFileAgrees(const std::string& path) const {
    MatchFile_kk match;
    BidUseTime_list bid_times;
    Log_TD_list td_log;
    std::string refusal;
    EXPECT_TRUE(MatchFile_Open(match, path, bid_times, td_log, refusal)) << Text_SelectLanguage(refusal, 1);
    const SessionOne_kk* session = match.Fields().empty() ? nullptr : match.Fields().front()->Groups().front()->LastSession();
    EXPECT_NE(session, nullptr);
    if (session == nullptr) return 0;
    int stored = 0;
    for (std::size_t t = 1; t < heard_.size(); ++t) {
      const TableOne_kk* table = session->GetTable(static_cast<int>(t));
      EXPECT_NE(table, nullptr) << t;
      if (table == nullptr) continue;
      const HistoryOne_newkk* result = table->FindHistory_byBoard(1, Room_Open);
      EXPECT_NE(result, nullptr) << t;
      if (result == nullptr) continue;
      const Heard heard = heard_[t];
      EXPECT_TRUE(heard == Heard::Stored || heard == Heard::Closed) << "table " << t << " heard " << Name(heard);
      EXPECT_EQ(result->Is_ValidResult(), heard == Heard::Stored) << "table " << t << " heard " << Name(heard);
      if (heard != Heard::Stored) continue;
      EXPECT_EQ(result->Get_Result(), Tricks(static_cast<int>(t))) << "table " << t;
      ++stored;
    }
    return stored;
  }

 private:
  static const char* Name(Heard heard) {
    const char* names[] = {"nothing", "the acknowledgement", "a refusal", "the closing", "a reset"};
    return names[static_cast<int>(heard)];
  }

  std::vector<std::unique_ptr<PadSimulator>> pads_;
  std::vector<Heard> heard_;
  std::vector<std::thread> readers_;
};
