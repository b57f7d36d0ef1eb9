// The single-pad protocol end to end: simulated pads against the real server and handlers,
// over a match held by a recording host.
#include <gtest/gtest.h>

#include <thread>

#include <atomic>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "core/bridge_auction.h"
#include "core/cipher.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "core/time_value.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_msg_bounds.h"
#include "devices/handler/kiosk.h"
#include "devices/handler/pad_four.h"
#include "devices/handler/pad_single.h"
#include "devices/net_setting.h"
#include "devices/server_log.h"
#include "handler_match.h"
#include "model/bid_use_time.h"
#include "model/board_result.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "movements/movement_text.h"
#include "tests/devices/pad_simulator.h"
#include "recording_host.h"
#include "test_root.h"
#include "tests/model/model_helpers.h"

namespace {

inline constexpr char kCode[] = "Abcd";

class PadHost : public RecordingHost {
 public:
  Log_TD_list* TDLog() override { return &td_log; }
  BidUseTime_list* BidUseTimes() override { return &bid_times; }
  const MatchFile_kk* OpenMatchFile() override { return &match; }
  void AddCallTD(const std::string& text) override { calls.push_back(text); }
  // While saves are held, what waits for one is kept until the test lets the save happen. A
  // save holds the log's lines first, as the program's does.
  void AfterMatchSaved(std::function<void(bool saved)> then) override {
    if (const std::shared_ptr<TDLog_Journal> journal = td_log.Journal()) (void)journal->FlushBeforeSave();
    {
      std::lock_guard lock(saves_mu);
      mutex_free_at_save = mutex.try_lock();
      if (mutex_free_at_save) mutex.unlock();
      if (hold_saves) {
        waiting.push_back(std::move(then));
        return;
      }
    }
    then(!saves_fail);
  }
  void ResultsNotSaved(const std::vector<UnsavedResult>& results) override {
    std::lock_guard lock(saves_mu);
    not_saved.insert(not_saved.end(), results.begin(), results.end());
  }
  void SaveDone() {
    std::vector<std::function<void(bool)>> run;
    {
      std::lock_guard lock(saves_mu);
      run.swap(waiting);
      hold_saves = false;
    }
    for (auto& then : run) then(true);
  }
  std::size_t Waiting() {
    std::lock_guard lock(saves_mu);
    return waiting.size();
  }

  std::mutex saves_mu;
  bool hold_saves = false;
  bool saves_fail = false;
  std::vector<UnsavedResult> not_saved;
  bool mutex_free_at_save = false;
  std::vector<std::function<void(bool)>> waiting;
  Log_TD_list td_log;
  BidUseTime_list bid_times;
  std::vector<std::string> calls;  // read after the reply, under the match mutex
};

// The clock every handler reads; tests move it.
std::atomic<TimeValue> g_now{1'800'000'000};
TimeValue TestNow() { return g_now.load(); }

// The pad's copy of an auction of the calls.
std::string AuctionText(std::initializer_list<int> calls) {
  Auction_vx auction;
  for (int c : calls) Auction_Append(auction, static_cast<char>(c), false);
  std::string text;
  EXPECT_EQ(Auction_TextIO(auction, text, true), "");
  return text;
}

bool ServerLogContains(const std::string& text) {
  for (const auto& line : ServerLog_Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

class PadSingleNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = 1'800'000'000;
    Time_SetNowFunction(&TestNow);
    settings.Set_AccessCode(kCode);
    settings.Set_TDAccounts("td1=Li");
    dir = std::filesystem::path(TestRoot()) / ("pad_single_" + std::to_string(++counter));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "club.bri").string();
    host.match.Set_FilePath(MatchLock(host.match), std::u16string(path.begin(), path.end()));
    host.language = 1;
    handler = std::make_unique<WndField_DeviceHandler>(host, &settings);
    pads = std::make_unique<WndField_PadSingle>(*handler);
    pads->RegisterHandlers();
    handler->SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
    ASSERT_EQ(handler->DeviceServer()->Start(0, handler.get(), "127.0.0.1"), 1);
    port = handler->DeviceServer()->Port();
  }
  void TearDown() override {
    handler.reset();
    Time_SetNowFunction(nullptr);
  }

  // Section A of the match type: three tables seated with names on boards 1~2.
  TableOne_kk* MakeMatch(int match_type) {
    FieldOne_kk* field = AddTestField(host.match, match_type);
    group = AddTestSection(*field, 1, "A", 3);
    TableOne_kk* table = group->LastSession()->GetTable(3);
    const char* names[8] = {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal"};
    const MatchLock held(host.match);
    for (int i = 0; i < 8; ++i) table->Set_PlayerName(held, i, names[i]);
    return table;
  }
  std::string Notice(const CommMsg_base& msg) {
    EXPECT_EQ(msg.MsgID(), kMsgID_Notice);
    return Json_GetString(msg, kKey_Notes);
  }
  CommMsg_base Call(PadSimulator& pad, int board, int code, const std::string& auction = "") {
    CommMsg_base m = pad.Request(151);
    Json_SetInt(m, "25", board);
    Json_SetInt(m, "27", code);
    if (!auction.empty()) Json_SetString(m, "83", auction);
    return pad.Ask(m);
  }
  CommMsg_base Input(PadSimulator& pad, const Json::Value& record) {
    CommMsg_base m = pad.Request(141);
    Json_SetMember(m, "85", record);
    return pad.Ask(m);
  }
  // The match written as its file is and opened again, as the program opens it after a restart.
  void SaveAndReopen() {
    const MatchLock held(host.match);
    std::string text;
    ASSERT_TRUE(host.match.SaveText(held, text));
    std::string refusal;
    ASSERT_TRUE(host.match.OpenText(held, text, host.match.Get_FilePath(), refusal)) << refusal;
    group = nullptr;  // the tree read from the file replaces the one built here
  }
  // Every board of the open room played (passed out); nobody confirmed the room.
  void PlayAllBoards(TableOne_kk& table) {
    const MatchLock held(host.match);
    for (const auto& [board, result] : table.Room(Room_Open)) ASSERT_TRUE(result->Set_Result(held, Call_Pass, 0, -1, 7));
  }
  bool BidFileExists() {
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().string().find(".Bid_useTime") != std::string::npos) return true;
    return false;
  }
  void RemoveBidFile() {
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().string().find(".Bid_useTime") != std::string::npos) std::filesystem::remove(e.path());
  }

  static inline int counter = 0;
  std::filesystem::path dir;
  Net_setting_vx settings;
  PadHost host;
  GroupOne_kk* group = nullptr;
  std::unique_ptr<WndField_DeviceHandler> handler;
  std::unique_ptr<WndField_PadSingle> pads;
  int port = 0;
};

Json::Value Record(std::initializer_list<std::pair<const char*, int>> values) {
  Json::Value v(Json::objectValue);
  for (const auto& [k, x] : values) v[k] = x;
  return v;
}

TEST_F(PadSingleNetTest, AWholeTableFromRegistrationToTheDirectorsCheck) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  ASSERT_TRUE(pad.Connected());

  const CommMsg_base reg = pad.Ask(pad.Request(101));
  EXPECT_EQ(reg.MsgID(), 101);
  EXPECT_EQ(Json_GetInt(reg, "21"), 3);
  EXPECT_EQ(Json_GetString(reg, "2"), Cipher_EncryptHex(kCode));
  EXPECT_EQ(Json_GetInt(reg, "91"), 1);
  EXPECT_EQ(Json_GetString(reg, "pub_Notes"), "Setting successfully[cn:设置成功]");

  CommMsg_base details = pad.Request(131);
  Json_SetInt(details, "25", 1);
  const CommMsg_base d = pad.Ask(details);
  ASSERT_EQ(d.MsgID(), 131);
  EXPECT_EQ(d["85"]["13"].asInt(), -1);
  EXPECT_EQ(d["85"]["16"].asInt(), 7);
  EXPECT_EQ(d["85"]["31"].asString(), "Ann");

  g_now += 4;
  for (int code : {36, 67, 67, 67}) {
    const CommMsg_base echo = Call(pad, 1, code);
    ASSERT_EQ(echo.MsgID(), 151);
    EXPECT_EQ(Json_GetInt(echo, "27"), code);
  }
  {
    std::lock_guard lock(host.mutex);
    const HistoryOne_newkk* r = table->FindHistory_byBoard(1, Room_Open);
    EXPECT_EQ(r->Get_ContractCode(), 36);
    EXPECT_EQ(r->Get_Declarer(), Seat_North);
    EXPECT_EQ(host.bid_times.Find(1, 10, 3, 1, 0), 4);  // timed from the details request
  }
  EXPECT_TRUE(BidFileExists());

  const CommMsg_base list = Input(pad, Record({{"3", 1}, {"11", 36}, {"15", 49}, {"16", 1}}));
  ASSERT_EQ(list.MsgID(), 111);
  ASSERT_EQ(list["85"]["V_"].size(), 2u);
  EXPECT_FALSE(list["85"]["V_"][0].isMember("9"));
  EXPECT_EQ(list["85"]["V_"][1]["9"].asInt(), 1);

  const CommMsg_base check = Input(pad, Record({{"3", 2}, {"11", 67}}));
  ASSERT_EQ(check.MsgID(), 115);
  ASSERT_EQ(check["85"].size(), 2u);
  EXPECT_EQ(check["85"][0]["5"].asInt(), 120);
  EXPECT_EQ(Json_GetInt(check, "82"), 1);

  const CommMsg_base done = pad.Ask(pad.Request(115));
  EXPECT_EQ(Json_GetString(done, kKey_Notes), "Check completed[cn:核对完成].");
  EXPECT_TRUE(Json_GetBool(done, kKey_NotesToast));
  EXPECT_EQ(Notice(pad.Ask(pad.Request(111))), "End of entry on this table[cn:本桌录入结束].");

  CommMsg_base clear = pad.Request(116);
  Json_SetString(clear, "23", "td2");
  EXPECT_EQ(Notice(pad.Ask(clear)), "The referee password is incorrect[cn:裁判密码不对.]");
  const int repaints = host.repaints;
  Json_SetString(clear, "23", "TD1");
  EXPECT_EQ(Notice(pad.Ask(clear)), "Check flag cleared.[cn:清除了核对完成标志.]");
  CommMsg_base again;
  ASSERT_TRUE(pad.Receive(again));
  EXPECT_EQ(again.MsgID(), 115);
  EXPECT_EQ(host.repaints, repaints + 1);
}

TEST_F(PadSingleNetTest, AFinishedMitchellTableIsNoLongerMatched) {
  TableOne_kk* table = MakeMatch(MatchType_Mitchell);
  {
    const MatchLock held(host.match);
    for (const auto& [board, result] : table->Room(Room_Open)) ASSERT_TRUE(result->Set_Result(held, Call_Pass, 0, -1, 7));
  }
  PadSimulator pad(port, 3, kCode);
  EXPECT_EQ(pad.Ask(pad.Request(111)).MsgID(), 115);
  EXPECT_EQ(Json_GetString(pad.Ask(pad.Request(115)), kKey_Notes), "Check completed[cn:核对完成].");
  EXPECT_EQ(Notice(pad.Ask(pad.Request(111))), "No match to the table, or Input end[cn:没有匹配到牌桌或录入结束].");
}

// A reopened match closes every room whose results are all complete, as its opener does, whether
// its players confirmed it or not: a finished four-pad table of a Mitchell is no longer matched, so
// a single pad with its number is told that no table matches, not that its table is no single-pad
// table.
TEST_F(PadSingleNetTest, AReopenedMatchClosesAFinishedFourPadTable) {
  TableOne_kk* table = MakeMatch(MatchType_Mitchell);
  {
    const MatchLock held(host.match);
    group->Set_InputMode(held, 5);
  }
  PlayAllBoards(*table);  // as its four pads end their last board: no one confirms at four pads
  SaveAndReopen();
  PadSimulator pad(port, 3, kCode);
  const CommMsg_base reply = pad.Ask(pad.Request(111));
  EXPECT_EQ(Notice(reply), "No match to the table, or Input end[cn:没有匹配到牌桌或录入结束].");
  EXPECT_FALSE(Json_GetBool(reply, kKey_NotesToast));
}

// Two Mitchell sections whose pads share the recorder numbers, the tables numbered alike in each:
// once A's table 3 has all its results, a reopened match closes it, and the pad of B's table 3 is
// matched to its own table instead of being told that several tables match.
TEST_F(PadSingleNetTest, AReopenedMatchLeavesOneTableForRecorderNumbersTwoSectionsShare) {
  TableOne_kk* table = MakeMatch(MatchType_Mitchell);
  GroupOne_kk* second = AddTestSection(*group->Find_Field(), 2, "B", 3);
  {
    const MatchLock held(host.match);
    const char* names[4] = {"Ivy", "Jo", "Kim", "Lu"};
    for (int i = 0; i < 4; ++i) second->LastSession()->GetTable(3)->Set_PlayerName(held, i, names[i]);
  }
  PlayAllBoards(*table);
  PadSimulator pad(port, 3, kCode);
  // Not confirmed yet, A's table still takes its pad: both tables match, as before a restart.
  EXPECT_EQ(Notice(pad.Ask(pad.Request(111))), "Matches multiple tables[cn:匹配了多个牌桌].");
  SaveAndReopen();
  const CommMsg_base reply = pad.Ask(pad.Request(111));
  ASSERT_EQ(reply.MsgID(), 111) << Json_GetString(reply, kKey_Notes);
  std::lock_guard lock(host.mutex);
  const GroupOne_kk* b = host.match.FindGroup_byId(2);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->LastSession()->GetTable(3)->PadActive(Room_Open), 0);
}

// A room whose check the director took off at its pad stays open after a restart though its
// results are all complete: its pad gets its check list again, not the end of entry.
TEST_F(PadSingleNetTest, ARoomWhoseCheckTheDirectorTookOffStaysOpenWhenReopened) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PlayAllBoards(*table);
  PadSimulator pad(port, 3, kCode);
  EXPECT_EQ(Json_GetString(pad.Ask(pad.Request(115)), kKey_Notes), "Check completed[cn:核对完成].");
  CommMsg_base clear = pad.Request(116);
  Json_SetString(clear, "23", "TD1");
  EXPECT_EQ(Notice(pad.Ask(clear)), "Check flag cleared.[cn:清除了核对完成标志.]");
  CommMsg_base check;
  ASSERT_TRUE(pad.Receive(check));
  EXPECT_EQ(check.MsgID(), 115);
  SaveAndReopen();
  EXPECT_EQ(pad.Ask(pad.Request(111)).MsgID(), 115);
  // Confirmed again, the room is closed again after the next restart.
  EXPECT_EQ(Json_GetString(pad.Ask(pad.Request(115)), kKey_Notes), "Check completed[cn:核对完成].");
  SaveAndReopen();
  EXPECT_EQ(Notice(pad.Ask(pad.Request(111))), "End of entry on this table[cn:本桌录入结束].");
}

// A finished room nobody confirmed is closed by a restart as every room whose results are all
// complete: its pad is told the end of entry, as after the players' own check.
TEST_F(PadSingleNetTest, AReopenedMatchClosesACompleteRoomNobodyConfirmed) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PlayAllBoards(*table);
  PadSimulator pad(port, 3, kCode);
  EXPECT_EQ(pad.Ask(pad.Request(111)).MsgID(), 115);  // the check list, awaiting the players' check
  SaveAndReopen();
  EXPECT_EQ(Notice(pad.Ask(pad.Request(111))), "End of entry on this table[cn:本桌录入结束].");
}

TEST_F(PadSingleNetTest, AuctionChecksAndTiming) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  // 1S P P P ends the auction.
  for (int code : {35, 67, 67, 67}) ASSERT_EQ(Call(pad, 2, code).MsgID(), 151);
  EXPECT_EQ(Notice(Call(pad, 2, 67)), "The bidding has ended[cn:叫牌已经结束].");
  // Three passes take a fourth call; the pad's copy must match.
  for (int code : {67, 67, 67}) ASSERT_EQ(Call(pad, 1, code).MsgID(), 151);
  EXPECT_EQ(Notice(Call(pad, 1, 32, AuctionText({67, 67}))).substr(0, 15), "Bid list error.");
  {
    const MatchLock held(host.match);
    ASSERT_TRUE(table->FindHistory_byBoard(1, Room_Open)->Set_Result(held, Call_Pass, 0, -1, 7));
    table->Set_RoomComplete(held, Room_Open, 1);
  }
  // The room's check is confirmed: a call would clear the result, so it is refused until the
  // director reopens the room.
  EXPECT_EQ(Notice(Call(pad, 1, 32, AuctionText({67, 67, 67}))),
            "Board 1 was entered or checked by the director and cannot be changed from the pad. Please call the "
            "director.");
  {
    std::lock_guard lock(host.mutex);
    EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Get_ContractCode(), Call_Pass);
    EXPECT_EQ(table->RoomComplete(Room_Open), 1);
  }
  CommMsg_base reopen = pad.Request(116);
  Json_SetString(reopen, "23", "td1");
  ASSERT_EQ(pad.Ask(reopen).MsgID(), kMsgID_Notice);
  CommMsg_base check_list;
  ASSERT_TRUE(pad.Receive(check_list));
  ASSERT_EQ(Call(pad, 1, 32, AuctionText({67, 67, 67})).MsgID(), 151);
  {
    std::lock_guard lock(host.mutex);
    EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Get_ContractCode(), 0);
    EXPECT_EQ(table->RoomComplete(Room_Open), 0);
  }
  // Saves: 12 s after the last save writes, 5 s after does not, unless it ends the auction.
  RemoveBidFile();
  g_now += 12;
  ASSERT_EQ(Call(pad, 1, 67).MsgID(), 151);
  EXPECT_TRUE(BidFileExists());
  RemoveBidFile();
  g_now += 5;
  ASSERT_EQ(Call(pad, 1, 67).MsgID(), 151);
  EXPECT_FALSE(BidFileExists());
  {
    std::lock_guard lock(host.mutex);
    EXPECT_EQ(host.bid_times.Find(1, 10, 3, 1, 4), 12);
    EXPECT_EQ(host.bid_times.Find(1, 10, 3, 1, 5), 5);
  }
  g_now += 5;
  ASSERT_EQ(Call(pad, 1, 67).MsgID(), 151);
  EXPECT_TRUE(BidFileExists());
  // 153 takes the last call back, changing neither times nor clock.
  CommMsg_base undo = pad.Request(153);
  Json_SetInt(undo, "25", 1);
  Json_SetBool(undo, "82", true);
  g_now += 30;
  const CommMsg_base d = pad.Ask(undo);
  ASSERT_EQ(d.MsgID(), 131);
  {
    std::lock_guard lock(host.mutex);
    EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Auction().size(), 6u);
    EXPECT_EQ(table->RoomClock_Seconds(Room_Open), 30);
  }
  EXPECT_TRUE(ServerLogContains("last call taken back without password"));
}

TEST_F(PadSingleNetTest, BoardInputRefusesWhatNoResultCanHold) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  const std::vector<Json::Value> bad = {
      Record({{"3", 1}, {"11", 200}, {"13", 0}, {"16", 0}}), Record({{"3", 1}, {"11", 36}, {"13", 9}, {"16", 0}}),
      Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", 50}}), Record({{"3", 1}, {"11", 66}, {"13", 0}, {"16", 1}}),
      Record({{"3", 1}, {"11", 36}, {"12", 5}, {"13", 0}}), Record({{"3", 1}, {"11", 36}, {"15", 3}, {"13", 0}})};
  for (const auto& record : bad)
    EXPECT_EQ(Notice(Input(pad, record)), "Invalid contract or result[cn:录入的定约或结果无效].") << record;
  // Values a storm of random messages brought in, which used to be cut to fit or read as 0
  // and stored: contract 292 (= 36, 1NT, after the cut), a declarer that is a list, huge
  // leads, a result past an int or a text.
  auto good = [] { return Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", 0}}); };
  std::vector<Json::Value> storm(7, good());
  storm[0]["11"] = 292;
  storm[1]["13"] = Json::Value(Json::arrayValue);
  storm[2]["15"] = Json::Value::Int64(9223372036854775807LL);
  storm[3]["15"] = 1e30;
  storm[4]["16"] = Json::Value::Int64(2147483648LL);
  storm[5]["16"] = "1";
  storm[6]["11"] = true;
  for (const auto& record : storm)
    EXPECT_EQ(Notice(Input(pad, record)), "Invalid contract or result[cn:录入的定约或结果无效].") << record;
  std::lock_guard lock(host.mutex);
  const HistoryOne_newkk* r = table->FindHistory_byBoard(1, Room_Open);
  EXPECT_EQ(r->Get_ContractCode(), 0);
  EXPECT_EQ(r->Get_Result(), kResult_None);
}

// A stored result is told to the pad only once the match file holds it: the reply waits for
// the save, later replies to the same pad queue behind it, other pads are answered at once.
TEST_F(PadSingleNetTest, AResultIsAnsweredOnlyAfterTheSaveAndInOrder) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  host.hold_saves = true;
  PadSimulator pad(port, 3, kCode);
  PadSimulator other(port, 2, kCode);
  CommMsg_base input = pad.Request(141);
  Json_SetMember(input, "85", Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", 1}}));  // 1NT by North, 8 tricks
  ASSERT_TRUE(pad.Send(input));
  CommMsg_base details = pad.Request(131);
  Json_SetInt(details, "25", 2);
  ASSERT_TRUE(pad.Send(details));
  // The other table's pad is not held up by this one's save.
  CommMsg_base other_details = other.Request(131);
  Json_SetInt(other_details, "25", 1);
  EXPECT_NE(other.Ask(other_details).MsgID(), -1);
  // The result waits for the save; the details behind it wait for the result, not for a save of
  // their own.
  for (int i = 0; i < 500 && host.Waiting() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(host.Waiting(), 1u);
  CommMsg_base reply;
  EXPECT_FALSE(pad.Receive(reply, std::chrono::milliseconds(300)));
  EXPECT_EQ(host.Waiting(), 1u);
  EXPECT_TRUE(host.mutex_free_at_save);
  {
    std::lock_guard lock(host.mutex);  // stored in the match already, only not yet told
    EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Get_Result(), 1);
  }
  host.SaveDone();
  ASSERT_TRUE(pad.Receive(reply));
  EXPECT_EQ(reply.MsgID(), 111);  // the board list after the result
  ASSERT_TRUE(pad.Receive(reply));
  EXPECT_EQ(reply.MsgID(), 131);
  // Nothing held: answered at once.
  EXPECT_EQ(pad.Ask(details).MsgID(), 131);
}

// The save after a result fails (a full disk): the pad is refused, and the host learns which
// result the file lacks, for the director's notice and the field tree.
TEST_F(PadSingleNetTest, AResultWhoseSaveFailsIsRefusedAndNamedToTheHost) {
  MakeMatch(MatchType_PairSwiss);
  host.saves_fail = true;
  PadSimulator pad(port, 3, kCode);
  CommMsg_base input = pad.Request(141);
  Json_SetMember(input, "85", Record({{"3", 2}, {"11", 36}, {"13", 0}, {"16", 1}}));  // board 2: 1NT by North
  const CommMsg_base reply = pad.Ask(input);
  EXPECT_EQ(reply.MsgID(), kMsgID_Notice);
  EXPECT_EQ(Json_GetString(reply, kKey_Notes), Text_SelectLanguage(kText_PadNotSaved, Pad_LanguageOf(input)));
  int rs_code = 0;
  {
    std::lock_guard lock(host.mutex);
    rs_code = group->LastSession()->Get_RSnum().Code();
  }
  std::lock_guard lock(host.saves_mu);
  const std::vector<UnsavedResult> expected = {{group->Get_GroupId(), rs_code, 3, Room_Open, 2, 3}};
  EXPECT_EQ(host.not_saved, expected);
}

TEST_F(PadSingleNetTest, DirectorFunctionsAndLog) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  CommMsg_base view = pad.Request(117);
  Json_SetString(view, "23", "td1");
  Json_SetInt(view, "81", 117);
  EXPECT_EQ(pad.Ask(view).MsgID(), 117);
  view.removeMember("81");
  EXPECT_FALSE(pad.Ask(view).isMember("pub_MsgID"));

  for (int code : {35, 67, 67, 67}) ASSERT_EQ(Call(pad, 1, code).MsgID(), 151);
  for (int code : {35, 67}) ASSERT_EQ(Call(pad, 2, code).MsgID(), 151);
  CommMsg_base c193 = pad.Request(193);
  Json_SetString(c193, "23", "td1");
  Json_SetString(c193, "25", "1");
  ASSERT_EQ(pad.Ask(c193).MsgID(), 111);  // neither: the auction stays
  {
    std::lock_guard lock(host.mutex);
    EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Auction().size(), 4u);
  }
  Json_SetBool(c193, "82", true);
  ASSERT_EQ(pad.Ask(c193).MsgID(), 111);
  Json_SetString(c193, "25", "2");
  c193.removeMember("82");
  Json_SetBool(c193, "89", true);
  ASSERT_EQ(pad.Ask(c193).MsgID(), 111);
  {
    std::lock_guard lock(host.mutex);
    EXPECT_TRUE(table->FindHistory_byBoard(1, Room_Open)->Auction().empty());
    EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Get_ContractCode(), 0);
    EXPECT_TRUE(table->FindHistory_byBoard(2, Room_Open)->Auction().empty());
    EXPECT_EQ(table->FindHistory_byBoard(2, Room_Open)->Get_ContractCode(), Call_Cancelled);
  }

  CommMsg_base c118 = pad.Request(118);
  Json_SetString(c118, "25", "1~4");
  EXPECT_EQ(Notice(pad.Ask(c118)), "Clear successfully[cn:清除成功.], 1~4");
  EXPECT_TRUE(ServerLogContains("boards cancelled without password"));

  CommMsg_base c197 = pad.Request(197);
  Json_SetString(c197, "25", "1");
  EXPECT_EQ(Notice(pad.Ask(c197)), "Clear successfully[cn:清除牌副成功.], 1");
  {
    // No note, but board 1 held a complete result (cancelled): the change is in the log.
    std::lock_guard lock(host.mutex);
    // (The director's clear and cancel at the pad before were logged as theirs: what the boards held.)
    std::vector<Log_TD_list::Log_TD_one> entries;
    for (const auto& e : host.td_log.Entries_inOrder())
      if (e.Get_LogKind() != TDLog_PadDirectorChange) entries.push_back(e);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Get_LogKind(), TDLog_PadChange);
    EXPECT_EQ(entries[0].Get_LogBoards(), "1");
    EXPECT_EQ(entries[0].Text(Lang_English), "Changed at a pad: Cancel to no result");
  }
  Json_SetString(c197, "23", "td1=Li");
  ASSERT_EQ(pad.Ask(c197).MsgID(), kMsgID_Notice);
  CommMsg_base c198 = pad.Request(198);
  Json_SetString(c198, "25", "2");
  Json_SetString(c198, "23", "note");
  EXPECT_EQ(Notice(pad.Ask(c198)), "Boards cancelled successfully[cn:取消牌副成功.], 2");
  {
    std::lock_guard lock(host.mutex);
    std::vector<int> kinds;
    std::vector<std::string> directors;
    for (const auto& e : host.td_log.Entries_inOrder()) {
      if (e.Get_LogKind() == TDLog_PadDirectorChange)
        directors.push_back(e.Get_LogBoards());
      else
        kinds.push_back(e.Get_LogKind());
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{TDLog_PadChange, 4, 8}));
    // The director's clear of board 1 (its contract from the auction) and cancel of board 2.
    EXPECT_EQ(directors, (std::vector<std::string>{"1", "2"}));
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "club.bri.TD_log1"));
  for (const auto& line : ServerLog_Lines()) EXPECT_EQ(line.find("td1"), std::string::npos) << line;

  // After the check: end of entry for the director's board functions.
  {
    const MatchLock held(host.match);
    for (const auto& [board, result] : table->Room(Room_Open)) ASSERT_TRUE(result->Set_Result(held, Call_Pass, 0, -1, 7));
    table->Set_RoomComplete(held, Room_Open, 1);
  }
  for (CommMsg_base* m : {&c118, &c193, &c197, &c198})
    EXPECT_EQ(Notice(pad.Ask(*m)), "End of entry on this table[cn:本桌录入结束].");
}

TEST_F(PadSingleNetTest, CallingTheDirector) {
  MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  EXPECT_EQ(Notice(pad.Ask(pad.Request(181))),
            "This function is not enabled[cn:没开这个,你还是喊一声裁判吧.]");
  {
    std::lock_guard lock(host.mutex);
    EXPECT_TRUE(host.calls.empty());
  }
  settings.Set_CallTD(true);
  EXPECT_EQ(Notice(pad.Ask(pad.Request(181))), "Call succeeded, please wait[cn:呼叫成功,请稍候.]");
  std::lock_guard lock(host.mutex);
  ASSERT_EQ(host.calls.size(), 1u);
  // The table, then the call, as one sentence in the director's language.
  EXPECT_EQ(host.calls[0], "Section A, Table\u00a03, Round\u00a01: the players call the referee[cn:招请裁判].");
}

TEST_F(PadSingleNetTest, BadFramesAreRefusedAndTheMatchStays) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  CommMsg_base wrong = pad.Request(141);
  Json_SetString(wrong, "85", "not a record");
  EXPECT_EQ(Notice(pad.Ask(wrong)), "Invalid contract or result[cn:录入的定约或结果无效].");
  FrameBytes garbage = {0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0, 1, 2};
  ASSERT_TRUE(pad.SendBytes(garbage));
  EXPECT_TRUE(pad.WaitEof());
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Get_Result(), kResult_None);
}

}  // namespace

namespace {

TEST_F(PadSingleNetTest, MovementSheetRoundsAndRefusal) {
  MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  CommMsg_base ask = pad.Request(103);
  Json_SetInt(ask, "12", 99);
  EXPECT_EQ(Notice(pad.Ask(ask)), "No movement sheet[cn:没有轮转表].");
  std::string text;
  for (int r = 0; r < 7; ++r) {
    std::string line;
    MovementLine_AppendEntry(line, 1, 2, 0);
    MovementLine_AppendEntry(line, 3, 4, 0);
    MovementText_AppendLine(text, line);
  }
  {
    const MatchLock held(host.match);
    group->Set_MovementText(held, text);
    group->Set_BoardGroupText(held, "1~2");  // under 5 characters: still refused
  }
  EXPECT_EQ(Notice(pad.Ask(ask)), "No movement sheet[cn:没有轮转表].");
  {
    const MatchLock held(host.match);
    group->Set_BoardGroupText(held, "1=1~2;2=3~4");
  }
  const CommMsg_base sheet = pad.Ask(ask);
  ASSERT_EQ(sheet.MsgID(), 103);
  EXPECT_EQ(Json_GetInt(sheet, "13"), 7);
  EXPECT_EQ(Json_GetInt(sheet, "12"), 7);
  EXPECT_EQ(Json_GetString(sheet, "88"), "S-N;Table(Board);E-W");
  EXPECT_EQ(sheet["85"].size(), 2u);
}

// The pad lays out the movement sheet from the words the protocol fixes, whatever its language: a
// Mitchell's pairs are "NS1" against "EW1", the heading "S-N;…;E-W", a table "1桌" or "1Table"
// (the printed sheet's "南北1" and "Table 1" are a page's wording and never reach a pad).
TEST_F(PadSingleNetTest, MitchellMovementSheetKeepsTheProtocolsForms) {
  MakeMatch(MatchType_Mitchell);
  std::string text;
  for (int r = 0; r < 2; ++r) {
    std::string line;
    MovementLine_AppendEntry(line, 1, -1, 1);
    MovementLine_AppendEntry(line, 2, -2, 2);
    MovementText_AppendLine(text, line);
  }
  {
    const MatchLock held(host.match);
    for (int entry : {1, 2, -1, -2}) group->SignupList(held).AddEntry(held, entry);
    group->Set_MovementText(held, text);
    group->Set_BoardGroupText(held, "1=1~2;2=3~4");
  }
  struct Case {
    int language;
    const char* heading;
    std::vector<std::string> lines;  // left, middle, right of each table
  };
  const Case cases[] = {
      {Lang_Chinese, "S-N;桌(牌);E-W", {"NS1", "1桌(1=1~2)", "EW1", "NS2", "2桌(2=3~4)", "EW2"}},
      {Lang_English, "S-N;Table(Board);E-W", {"NS1", "1Table(1=1~2)", "EW1", "NS2", "2Table(2=3~4)", "EW2"}},
  };
  for (const Case& c : cases) {
    PadSimulator pad(port, 3, kCode, c.language);
    CommMsg_base ask = pad.Request(103);
    Json_SetInt(ask, "12", 1);
    const CommMsg_base sheet = pad.Ask(ask);
    ASSERT_EQ(sheet.MsgID(), 103) << Json_GetString(sheet, kKey_Notes);
    EXPECT_EQ(Json_GetString(sheet, "88"), c.heading);
    std::vector<std::string> lines;
    for (const Json::Value& line : sheet["85"])
      for (const char* key : {"1", "2", "5"}) lines.push_back(Json_GetString(line, key));
    EXPECT_EQ(lines, c.lines) << c.language;
  }
}

TEST_F(PadSingleNetTest, LineUpNamesMustDiffer) {
  MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  CommMsg_base names = pad.Request(123);
  Json_SetString(names, "110", "Ann");
  Json_SetString(names, "112", "Ann");
  EXPECT_EQ(Notice(pad.Ask(names)), "The player name cannot be the same\n[cn:牌手名称不能相同.]");
}

// A name is stored up to 40 characters (Chinese ones count one each); a longer one is refused
// whole, so a storm of long names can no longer swell the match file and its copies.
TEST_F(PadSingleNetTest, LineUpNamesAreBoundedInLength) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "张";
  CommMsg_base names = pad.Request(123);
  Json_SetString(names, "110", forty);
  Json_SetString(names, "111", "Bob");
  Json_SetString(names, "112", "Cid");
  Json_SetString(names, "113", "Dee");
  EXPECT_EQ(Notice(pad.Ask(names)), "Completed successfully[cn:填写成功.]");
  for (const std::string& long_name : {forty + "a", std::string(400000, 'x')}) {
    Json_SetString(names, "113", long_name);
    EXPECT_EQ(Notice(pad.Ask(names)), "A player name is too long (at most 40 characters).");
  }
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->Get_PlayerName(0), forty);
  EXPECT_EQ(table->Get_PlayerName(3), "Dee");
}

// Notes for the director's log: at most 500 characters each and 10 a minute from one table;
// the excess is refused with a notice and changes nothing.
TEST_F(PadSingleNetTest, DirectorsLogNotesAreBoundedInLengthAndRate) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  std::int64_t now_ms = 5'000'000;
  pads->SetNoteClock([&now_ms] { return now_ms; });
  PadSimulator pad(port, 3, kCode);
  CommMsg_base note = pad.Request(198);
  Json_SetString(note, "25", "2");
  Json_SetString(note, "23", std::string(501, 'n'));
  EXPECT_EQ(Notice(pad.Ask(note)), "The note is too long (at most 500 characters).");
  Json_SetString(note, "23", std::string(500, 'n'));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Notice(pad.Ask(note)), "Boards cancelled successfully[cn:取消牌副成功.], 2") << i;
  Json_SetString(note, "25", "1");
  EXPECT_EQ(Notice(pad.Ask(note)),
            "Too many notes for the director's log from this table in one minute; please try again later.");
  {
    std::lock_guard lock(host.mutex);
    EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Get_ContractCode(), 0);  // refused whole
  }
  // Another table has its own minute.
  PadSimulator other(port, 2, kCode);
  EXPECT_EQ(Notice(other.Ask([&] {
              CommMsg_base m = other.Request(198);
              Json_SetString(m, "25", "2");
              Json_SetString(m, "23", "late");
              return m;
            }())),
            "Boards cancelled successfully[cn:取消牌副成功.], 2");
  now_ms += 60'000;
  EXPECT_EQ(Notice(pad.Ask(note)), "Boards cancelled successfully[cn:取消牌副成功.], 1");
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Get_ContractCode(), Call_Cancelled);
}

}  // namespace

namespace {

// Every seat of the pad's room emptied, and the two entries of table 3 listed with their members.
void EmptyRoomWithEntries(const MatchLock& held, GroupOne_kk& group, TableOne_kk& table, int members) {
  for (int i = 0; i < 8; ++i) table.Set_PlayerName(held, i, "");
  for (int entry : {table.Get_SignupA(), table.Get_SignupB()}) {
    SignupOne_kk* signup = group.SignupList().FindEntry(entry);
    if (signup == nullptr) signup = group.SignupList(held).AddEntry(held, entry);
    std::vector<std::string> names;
    for (int m = 0; m < members; ++m) names.push_back("P" + std::to_string(entry) + "_" + std::to_string(m));
    signup->Set_Members(held, names);
  }
}

TEST_F(PadSingleNetTest, TheLineUpFormComesOnlyWhenEveryMissingEntryHasItsPlayers) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  FieldOne_kk* field = table->Find_Field();
  struct Case {
    int match_type;
    int members;
    int home_entry;  // 9: not in the entry list
    int reply;
    const char* notice;
  };
  const Case cases[] = {
      {MatchType_TeamSwiss, 3, 5, 111, nullptr},  // a team of three never gets the form
      {MatchType_TeamSwiss, 4, 5, 121, nullptr},
      {MatchType_PairSwiss, 1, 5, 111, nullptr},
      {MatchType_PairSwiss, 2, 5, 121, nullptr},
      {MatchType_TeamSwiss, 4, 9, kMsgID_Notice, "Team list, Not 9 team[cn:参赛表中,无法获取9队]."},
  };
  PadSimulator pad(port, 3, kCode);
  for (const Case& c : cases) {
    {
      const MatchLock held(host.match);
      field->Set_MatchType(held, c.match_type);
      table->Set_SignupA(held, 5);
      EmptyRoomWithEntries(held, *group, *table, c.members);
      table->Set_SignupA(held, c.home_entry);
    }
    const CommMsg_base reply = pad.Ask(pad.Request(111));
    EXPECT_EQ(reply.MsgID(), c.reply) << c.match_type << " with " << c.members;
    if (c.notice != nullptr) {
      EXPECT_EQ(Json_GetString(reply, kKey_Notes), c.notice);
    }
    if (c.reply == 121) {
      EXPECT_EQ(reply["85"]["8"].size(), static_cast<unsigned>(c.members));  // keyed "0", "1", ...
      EXPECT_EQ(reply["85"]["8"]["0"].asString(), "5.P5_0");
    }
  }
}

TEST_F(PadSingleNetTest, ANameFromTheOtherRoomIsStoredWithAWarning) {
  TableOne_kk* table = MakeMatch(MatchType_TeamSwiss);
  {
    const MatchLock held(host.match);
    group->LastSession()->GetTable(1)->Set_PlayerName(held, Seat_East, "Kim");
  }
  PadSimulator pad(port, 3, kCode);
  CommMsg_base names = pad.Request(123);
  // Kim sits at table 1: refused, and the other room keeps Eve.
  const char* refused[4] = {"Eve", "Kim", "Yan", "Zoe"};
  for (int i = 0; i < 4; ++i) Json_SetString(names, std::to_string(110 + i), refused[i]);
  EXPECT_EQ(Notice(pad.Ask(names)), "Kim: already seated at table 1[cn:重复的牌手名].");
  {
    std::lock_guard lock(host.mutex);
    EXPECT_EQ(table->Get_PlayerName(0), "Ann");
    EXPECT_EQ(table->Get_PlayerName(4), "Eve");
  }
  const char* lineup[4] = {"Eve", "Xia", "Yan", "Zoe"};  // Eve sits North in the closed room
  for (int i = 0; i < 4; ++i) Json_SetString(names, std::to_string(110 + i), lineup[i]);
  // An English pad reads the warning in English.
  EXPECT_EQ(Notice(pad.Ask(names)),
            "Completed successfully[cn:填写成功.][Eve],also entered in the other room, please check.");
  std::lock_guard lock(host.mutex);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(table->Get_PlayerName(i), lineup[i]);
  // The clash empties the other room, whose pad is asked for its line-up again.
  for (int i = 4; i < 8; ++i) EXPECT_EQ(table->Get_PlayerName(i), "");
}

TEST_F(PadSingleNetTest, EastWestNamesCarryOverFromTheSameTableLastRound) {
  FieldOne_kk* field = AddTestField(host.match, MatchType_Mitchell);
  group = AddTestSection(*field, 1, "A", 3, {10, 20});
  TableOne_kk* before = group->FindRound(1)->GetTable(3);
  TableOne_kk* now = group->FindRound(2)->GetTable(3);
  {
    const MatchLock held(*group);
    for (int entry : {5, 6})
      group->SignupList(held).AddEntry(held, entry)->Set_Members(held, {"M" + std::to_string(entry), "K"});
  }
  // Round 1 at table 3 is finished, so the pad works on round 2.
  {
    const MatchLock held(host.match);
    for (const auto& [board, result] : before->Room(Room_Open)) ASSERT_TRUE(result->Set_Result(held, Call_Pass, 0, -1, 7));
    before->Set_RoomComplete(held, Room_Open, 1);
  }
  const char* names[4] = {"Ann", "Bob", "Cid", "Dee"};
  {
    const MatchLock held(host.match);
    for (int i = 0; i < 4; ++i) before->Set_PlayerName(held, i, names[i]);
    now->Set_PlayerName(held, Seat_North, "Nan");
    now->Set_PlayerName(held, Seat_South, "Sam");
  }
  struct Case {
    int before_home, before_away;
    std::string east, west;
  };
  const Case cases[] = {
      {5, 6, "Bob", "Dee"},  // pair 6 sat East-West here last round
      {6, 5, "", ""},        // it sat North-South
      {5, 0, "", ""},        // the table was a bye
  };
  PadSimulator pad(port, 3, kCode);
  for (const Case& c : cases) {
    {
      const MatchLock held(host.match);
      before->Set_SignupA(held, c.before_home);
      before->Set_SignupB(held, c.before_away);
    }
    const CommMsg_base form = pad.Ask(pad.Request(121));
    ASSERT_EQ(form.MsgID(), 121) << c.before_home << "-" << c.before_away;
    EXPECT_EQ(form["85"]["1"].asString(), "Nan");
    EXPECT_EQ(form["85"]["3"].asString(), c.east);
    EXPECT_EQ(form["85"]["4"].asString(), c.west);
  }
}

// A seven-round movement of two tables on section A.
void SetSevenRounds(const MatchLock& held, GroupOne_kk& group) {
  std::string text;
  for (int r = 0; r < 7; ++r) {
    std::string line;
    MovementLine_AppendEntry(line, 1, 2, 0);
    MovementLine_AppendEntry(line, 3, 4, 0);
    MovementText_AppendLine(text, line);
  }
  group.Set_MovementText(held, text);
  group.Set_BoardGroupText(held, "1=1~2;2=3~4");
}

TEST_F(PadSingleNetTest, MovementSheetAfterTheCheckAndForTeams) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  {
    const MatchLock held(host.match);
    SetSevenRounds(held, *group);
  }
  PadSimulator pad(port, 3, kCode);
  CommMsg_base ask = pad.Request(103);
  Json_SetInt(ask, "12", 0);
  EXPECT_EQ(Json_GetInt(pad.Ask(ask), "12"), 1);
  {
    const MatchLock held(host.match);
    for (const auto& [board, result] : table->Room(Room_Open)) ASSERT_TRUE(result->Set_Result(held, Call_Pass, 0, -1, 7));
    table->Set_RoomComplete(held, Room_Open, 1);
  }
  const CommMsg_base next = pad.Ask(ask);
  ASSERT_EQ(next.MsgID(), 103);
  EXPECT_EQ(Json_GetInt(next, "12"), 2);
  EXPECT_EQ(Json_GetInt(next, "10"), 3);
  {
    const MatchLock lock(host.match);
    table->Find_Field()->Set_MatchType(lock, MatchType_TeamSwiss);
  }
  const CommMsg_base teams = pad.Ask(ask);
  EXPECT_EQ(Json_GetString(teams, "88"), "Home;Table;Away");
  pad.SetLanguage(0);
  ask = pad.Request(103);
  EXPECT_EQ(Json_GetString(pad.Ask(ask), "88"), "主队;桌;客队");
}

TEST_F(PadSingleNetTest, PasswordFunctionsRefuseAWrongPasswordAndChangeNothing) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  for (int code : {35, 67}) ASSERT_EQ(Call(pad, 1, code).MsgID(), 151);
  {
    const MatchLock held(host.match);
    table->FindHistory_byBoard(2, Room_Open)->Set_Lead(held, 49);
    ASSERT_TRUE(table->FindHistory_byBoard(2, Room_Open)->Set_Result(held, 36, 0, Seat_North, 1));
  }
  for (int id : {116, 117, 153, 159, 191, 193, 196}) {
    for (const char* password : {"", "td2", "Li"}) {
      CommMsg_base m = pad.Request(id);
      Json_SetInt(m, "25", 1);
      if (id == 193) Json_SetString(m, "25", "1~2");
      Json_SetInt(m, "81", 117);
      Json_SetBool(m, "89", true);
      if (*password != 0) Json_SetString(m, "23", password);
      EXPECT_EQ(Notice(pad.Ask(m)), "The referee password is incorrect[cn:裁判密码不对.]") << id << " " << password;
    }
  }
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Auction().size(), 2u);
  EXPECT_EQ(table->FindHistory_byBoard(2, Room_Open)->Get_ContractCode(), 36);
  EXPECT_EQ(table->FindHistory_byBoard(2, Room_Open)->Get_Lead(), 49);
}

TEST_F(PadSingleNetTest, TakingBackTheLastCall) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  for (int code : {35, 67}) ASSERT_EQ(Call(pad, 1, code).MsgID(), 151);
  const std::size_t log_lines = ServerLog_Lines().size();
  CommMsg_base undo = pad.Request(153);
  Json_SetString(undo, "23", "TD1");  // letter case ignored
  Json_SetInt(undo, "25", 1);
  const CommMsg_base d = pad.Ask(undo);
  ASSERT_EQ(d.MsgID(), 131);
  EXPECT_EQ(d["85"]["3"].asInt(), 1);
  Json_SetInt(undo, "25", 2);  // an empty auction: nothing to take back, still the details
  EXPECT_EQ(pad.Ask(undo).MsgID(), 131);
  Json_SetInt(undo, "25", 9);
  EXPECT_EQ(Notice(pad.Ask(undo)), "Unable to obtain board[cn:不能获取牌.]");
  std::lock_guard lock(host.mutex);
  ASSERT_EQ(table->FindHistory_byBoard(1, Room_Open)->Auction().size(), 1u);
  EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Auction()[0].GetCallCode(), 35);
  EXPECT_TRUE(table->FindHistory_byBoard(2, Room_Open)->Auction().empty());
  EXPECT_EQ(ServerLog_Lines().size(), log_lines);  // the password was asked: no unguarded line
}

TEST_F(PadSingleNetTest, MarkingASeatsLastCall) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  // Board 1, North deals: 1C P 1H P 1NT; North called twice.
  for (int code : {32, 67, 34, 67, 36}) ASSERT_EQ(Call(pad, 1, code).MsgID(), 151);
  for (int code : {35, 67, 67, 67}) ASSERT_EQ(Call(pad, 2, code).MsgID(), 151);
  struct Case {
    int board, seat;
    const char* notice;  // nullptr: reply 155
  };
  const Case cases[] = {
      {1, Seat_North, nullptr},
      {1, Seat_West, nullptr},
      {2, Seat_North, "The bidding has ended[cn:叫牌已经结束]."},
      {9, Seat_North, "Unable to obtain board , not bidding[cn:不能获取牌.]"},
  };
  for (const Case& c : cases) {
    CommMsg_base m = pad.Request(155);
    Json_SetInt(m, "25", c.board);
    Json_SetInt(m, "14", c.seat);
    const CommMsg_base reply = pad.Ask(m);
    if (c.notice == nullptr) {
      ASSERT_EQ(reply.MsgID(), 155);
      EXPECT_EQ(Json_GetInt(reply, "14"), c.seat);
    } else {
      EXPECT_EQ(Notice(reply), c.notice);
    }
  }
  {
    const MatchLock held(host.match);
    const Auction_vx& auction = table->FindHistory_byBoard(1, Room_Open)->Auction();
    ASSERT_EQ(auction.size(), 5u);
    const std::vector<int> marks = {auction[0].GetMarkFlag() != 0, auction[1].GetMarkFlag() != 0,
                                    auction[2].GetMarkFlag() != 0, auction[3].GetMarkFlag() != 0,
                                    auction[4].GetMarkFlag() != 0};
    EXPECT_EQ(marks, (std::vector<int>{0, 0, 0, 1, 1}));
    table->FindHistory_byBoard(2, Room_Open)->Set_Auction(held, Auction_vx());
  }
  CommMsg_base m = pad.Request(155);
  Json_SetInt(m, "25", 2);
  Json_SetInt(m, "14", Seat_East);
  EXPECT_EQ(Notice(pad.Ask(m)), "This seat has not bid yet[cn:此位置未叫过牌].");
}

TEST_F(PadSingleNetTest, AFourPadSectionIsRefusedByTheSinglePadScreens) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  {
    const MatchLock held(host.match);
    group->Set_InputMode(held, 3);
  }
  PadSimulator pad(port, 3, kCode);
  CommMsg_base details = pad.Request(131);
  Json_SetInt(details, "25", 1);
  for (const CommMsg_base& m : {pad.Request(111), details}) {
    const CommMsg_base reply = pad.Ask(m);
    EXPECT_EQ(Notice(reply), "Not a single-pad table[cn:不是单平板牌桌].") << m.MsgID();
    EXPECT_TRUE(Json_GetBool(reply, kKey_NotesToast));
  }
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->RoomClock_Seconds(Room_Open), -1);  // the details request did not stamp it
}

// The check list's result texts name the declarer by the letter the pads read, in either
// language ("S 4S =", never "南 4S ="); only the words of a cancelled board are the pad's.
TEST_F(PadSingleNetTest, TheCheckListNamesTheDeclarerByItsLetterInEveryLanguage) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  {
    const MatchLock held(host.match);
    ASSERT_TRUE(table->FindHistory_byBoard(1, Room_Open)->Set_Result(held, 32 + 3 * 5 + 3, 0, Seat_South, 0));
    ASSERT_TRUE(table->FindHistory_byBoard(2, Room_Open)->Toggle_Contract(held, Call_Cancelled));
  }
  const struct {
    int language;
    const char* cancelled;
  } cases[] = {{Lang_Chinese, "取消"}, {Lang_English, "Cancel"}};
  for (const auto& c : cases) {
    PadSimulator pad(port, 3, kCode, c.language);
    CommMsg_base details = pad.Request(131);
    Json_SetInt(details, "25", -1);
    const CommMsg_base check = pad.Ask(details);
    ASSERT_EQ(check.MsgID(), 115) << Json_GetString(check, kKey_Notes);
    ASSERT_EQ(check["85"].size(), 2u);
    EXPECT_EQ(Json_GetString(check["85"][0], "3"), "S 4S =") << c.language;
    EXPECT_EQ(Json_GetString(check["85"][1], "3"), c.cancelled) << c.language;
  }
}

TEST_F(PadSingleNetTest, BoardMinusOneIsTheCheckListAndLeavesTheClock) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  CommMsg_base details = pad.Request(131);
  Json_SetInt(details, "25", -1);
  const CommMsg_base check = pad.Ask(details);
  ASSERT_EQ(check.MsgID(), 115);
  EXPECT_EQ(check["85"].size(), 2u);
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->RoomClock_Seconds(Room_Open), -1);
}

TEST_F(PadSingleNetTest, TheDirectorResetsABoardAndFetchesItsContract) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  CommMsg_base details = pad.Request(131);
  Json_SetInt(details, "25", 1);
  ASSERT_EQ(pad.Ask(details).MsgID(), 131);
  g_now += 3;
  for (int code : {36, 67, 67, 67}) {
    ASSERT_EQ(Call(pad, 1, code).MsgID(), 151);
    g_now += 2;
  }
  ASSERT_EQ(Input(pad, Record({{"3", 1}, {"11", 36}, {"15", 49}, {"16", 1}})).MsgID(), 111);

  CommMsg_base fetch = pad.Request(159);
  Json_SetString(fetch, "23", "td1");
  Json_SetInt(fetch, "25", 1);
  const CommMsg_base contract = pad.Ask(fetch);
  ASSERT_EQ(contract.MsgID(), 159);
  EXPECT_EQ(Json_GetInt(contract, "25"), 1);
  EXPECT_EQ(Json_GetString(contract, "83"), Call_ToShortText(36) + "  (3\");" + Call_ToShortText(67) + "  (2\");" +
                                                Call_ToShortText(67) + "  (2\");" + Call_ToShortText(67) + "  (2\")");
  EXPECT_EQ(Json_GetInt(contract, "14"), Seat_North);
  EXPECT_EQ(Json_GetInt(contract, "27"), 36);
  EXPECT_EQ(Json_GetInt(contract, "28"), 0);
  EXPECT_EQ(Json_GetInt(contract, "9"), 2);
  EXPECT_EQ(Json_GetString(contract, "18"), "");  // nothing played
  Json_SetInt(fetch, "25", 9);
  EXPECT_EQ(Notice(pad.Ask(fetch)), "Unable to obtain board [cn:不能获取牌.]");

  CommMsg_base reset = pad.Request(191);
  Json_SetString(reset, "23", "td1");
  Json_SetInt(reset, "25", 9);
  EXPECT_EQ(Notice(pad.Ask(reset)), "Unable to obtain board[cn:不能获取牌.]");
  Json_SetInt(reset, "25", 1);
  const CommMsg_base list = pad.Ask(reset);
  ASSERT_EQ(list.MsgID(), 111);
  EXPECT_EQ(list["85"]["V_"][0]["9"].asInt(), 1);
  std::lock_guard lock(host.mutex);
  const HistoryOne_newkk* r = table->FindHistory_byBoard(1, Room_Open);
  EXPECT_EQ(r->Get_ContractCode(), 0);
  EXPECT_EQ(r->Get_Doubled(), 0);
  EXPECT_EQ(r->Get_Declarer(), -1);
  EXPECT_EQ(r->Get_Result(), kResult_None);
  EXPECT_EQ(r->Get_Lead(), kLead_None);
  EXPECT_EQ(r->Auction().size(), 4u);  // the auction stays
}

TEST_F(PadSingleNetTest, TheDirectorsBoardViewAndTheEndOfEntry) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  ASSERT_EQ(Input(pad, Record({{"3", 1}, {"11", 36}, {"13", 0}, {"15", 49}, {"16", 1}})).MsgID(), 111);
  CommMsg_base view = pad.Request(196);
  Json_SetString(view, "23", "td1");
  Json_SetString(view, "81", "back");
  const CommMsg_base boards = pad.Ask(view);
  ASSERT_EQ(boards.MsgID(), 196);
  EXPECT_EQ(Json_GetString(boards, "81"), "back");
  EXPECT_EQ(Json_GetString(boards, "23"), "td1");
  EXPECT_EQ(Json_GetString(boards, "87"), Json_GetString(pad.Ask(pad.Request(111)), "87"));
  ASSERT_EQ(boards["85"]["V_"].size(), 2u);
  EXPECT_FALSE(boards["85"]["V_"][0].isMember("9"));
  EXPECT_EQ(boards["85"]["V_"][1]["9"].asInt(), 1);

  ASSERT_EQ(Input(pad, Record({{"3", 2}, {"11", 67}})).MsgID(), 115);
  ASSERT_EQ(Json_GetString(pad.Ask(pad.Request(115)), kKey_Notes), "Check completed[cn:核对完成].");
  // The end of entry comes before the password check, in the server's language.
  host.language = 0;
  Json_SetString(view, "23", "wrong");
  EXPECT_EQ(Notice(pad.Ask(view)), "本桌录入结束.");
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->RoomComplete(Room_Open), 1);
}

// --- Bounds of everything a pad or a kiosk sends ---

// What each message may carry, written from the protocol's own description of every message,
// not from the server's table: a wrong bound there fails these tests. Integers take what their
// type holds (a negative entry is an East-West pair, a round below 1 the current one, a board
// or seat no table has gets the handler's own notice); a switch is any integer, true above 0;
// texts are kept up to the length the server stores. A null value is a key not sent.
enum class ProtocolValue { Int, Switch, Text, Token, Record };
struct ProtocolKey {
  const char* key;
  ProtocolValue kind;
  int chars = 0;                   // a text: the longest kept
  const char* too_long = nullptr;  // the notice of a text only too long
  const char* refusal = nullptr;   // the notice of any other value out of bounds; null: the common one
  int low = INT_MIN;               // an integer's range
  int high = INT_MAX;
  std::vector<ProtocolKey> fields = {};
};

ProtocolKey IntKey(const char* key, int low = INT_MIN, int high = INT_MAX, const char* refusal = nullptr) {
  return {key, ProtocolValue::Int, 0, nullptr, refusal, low, high};
}
ProtocolKey SwitchKey(const char* key) { return {key, ProtocolValue::Switch}; }
ProtocolKey TextKey(const char* key, int chars, const char* too_long = nullptr, const char* refusal = nullptr) {
  return {key, ProtocolValue::Text, chars, too_long, refusal};
}
ProtocolKey NameKey(const char* key, const char* refusal = nullptr) {
  return TextKey(key, 40, kText_PadNameTooLong, refusal);
}
ProtocolKey Password() { return TextKey("23", 64); }

const std::vector<ProtocolKey>& PadHeaderKeys() {
  static const std::vector<ProtocolKey> keys = {TextKey("99", 16), TextKey("2", 64), IntKey("21")};
  return keys;
}
const std::vector<ProtocolKey>& KioskHeaderKeys() {
  static const std::vector<ProtocolKey> keys = {TextKey("99", 16), TextKey("2", 64)};
  return keys;
}

const std::map<int, std::vector<ProtocolKey>>& ProtocolRows() {
  const char* bad = kText_PadBadInput;
  static const std::vector<ProtocolKey> call = {IntKey("25"), IntKey("27"), SwitchKey("82"), TextKey("83", 700)};
  static const std::vector<ProtocolKey> notes = {TextKey("25", 400), TextKey("23", 500, kText_PadNoteTooLong),
                                             SwitchKey("82")};
  static const std::map<int, std::vector<ProtocolKey>> rows = {
      {101, {}},
      {103, {IntKey("12")}},
      {111, {SwitchKey("82"), SwitchKey("89")}},
      {115, {}},
      {116, {Password()}},
      {117, {Password(), IntKey("81")}},
      {118, {TextKey("25", 400)}},
      {121, {}},
      {123, {NameKey("110"), NameKey("111"), NameKey("112"), NameKey("113")}},
      {131, {IntKey("25")}},
      {141,
       {{"85", ProtocolValue::Record, 0, nullptr, bad, INT_MIN, INT_MAX,
         {SwitchKey("1"), SwitchKey("2"), SwitchKey("7"), SwitchKey("8"), IntKey("3", INT_MIN, INT_MAX, bad),
          IntKey("5"), IntKey("11", 0, 255, bad), IntKey("12", 0, 255, bad), IntKey("13", -1, 3, bad),
          IntKey("15", 0, 255, bad), IntKey("16", INT_MIN, INT_MAX, bad), TextKey("21", 700, nullptr, bad),
          NameKey("31", bad), NameKey("32", bad), NameKey("33", bad), NameKey("34", bad), IntKey("51"),
          TextKey("52", 64), TextKey("53", 64)}}}},
      {151, call},
      {153, {IntKey("25"), SwitchKey("82"), Password()}},
      {155, {IntKey("25"), IntKey("14")}},
      {159, {IntKey("25"), Password()}},
      {181, {}},
      {191, {IntKey("25"), Password()}},
      {193, {TextKey("25", 400), Password(), SwitchKey("82"), SwitchKey("89")}},
      {196, {Password(), {"81", ProtocolValue::Token, 64}}},
      {197, notes},
      {198, notes},
      {161, {}},
      {162, {NameKey("118")}},
      {166, {}},
      {168, call},
      {169, {IntKey("25"), IntKey("14")}},
      {173, {IntKey("25"), IntKey("14"), IntKey("18")}},
      {174, {IntKey("81")}},
      {175, {SwitchKey("82")}},
      {203, {SwitchKey("82"), TextKey("61", 1000)}},
      {205, {IntKey("11"), IntKey("15")}},
      {215, {SwitchKey("82"), TextKey("61", 1000)}},
      {216, {TextKey("61", 1000)}},
  };
  return rows;
}

std::string Chars(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "张";  // characters are counted, not bytes
  return text;
}

// Values the protocol accepts for the key.
std::vector<Json::Value> LegalEdges(const ProtocolKey& allowed) {
  switch (allowed.kind) {
    case ProtocolValue::Int: {
      std::vector<Json::Value> values = {allowed.low, allowed.high};
      for (int v : {-1, 0, 1})
        if (v > allowed.low && v < allowed.high) values.emplace_back(v);
      return values;
    }
    case ProtocolValue::Switch:
      return {INT_MIN, -1, 0, 2, INT_MAX, Json::Int64(1) << 40};
    case ProtocolValue::Text:
      return {"", Chars(allowed.chars), Json::Value()};
    case ProtocolValue::Token:
      return {INT_MIN, INT_MAX, "", Chars(allowed.chars)};
    case ProtocolValue::Record:
      return {Json::Value(Json::objectValue)};
  }
  return {};
}

// Values the protocol does not accept, each with the notice it gets: the key's own, else the common one
// naming the key (inside a record the record's, unless the field has its own).
std::vector<std::pair<Json::Value, std::string>> Refused(const ProtocolKey& allowed, const std::string& name,
                                                         const char* outer, int language) {
  const auto notice = [&](const char* literal) {
    if (literal == nullptr) literal = outer != nullptr ? outer : kText_PadValueRefused;
    return Text_ReplaceAll(Text_SelectLanguage(literal, language), "%1", name);
  };
  const std::string other = notice(allowed.refusal);
  std::vector<std::pair<Json::Value, std::string>> values;
  switch (allowed.kind) {
    case ProtocolValue::Int:
      if (allowed.low > INT_MIN) values.emplace_back(allowed.low - 1, other);
      if (allowed.high < INT_MAX) values.emplace_back(allowed.high + 1, other);
      for (const Json::Value& v : {Json::Value(Json::Int64(1) << 40), Json::Value("1"), Json::Value(1.5),
                                   Json::Value(true), Json::Value(Json::arrayValue)})
        values.emplace_back(v, other);
      break;
    case ProtocolValue::Switch:
      for (const Json::Value& v :
           {Json::Value("1"), Json::Value(1.5), Json::Value(true), Json::Value(Json::objectValue)})
        values.emplace_back(v, other);
      break;
    case ProtocolValue::Text:
      values.emplace_back(Chars(allowed.chars + 1), notice(allowed.too_long != nullptr ? allowed.too_long : allowed.refusal));
      values.emplace_back(std::string(200002, '1'), notice(allowed.too_long != nullptr ? allowed.too_long : allowed.refusal));
      values.emplace_back(7, other);
      values.emplace_back(Json::Value(Json::objectValue), other);
      break;
    case ProtocolValue::Token:
      values.emplace_back(Chars(allowed.chars + 1), other);
      values.emplace_back(1.5, other);
      values.emplace_back(Json::Value(Json::objectValue), other);
      break;
    case ProtocolValue::Record:
      values.emplace_back(5, other);
      values.emplace_back("record", other);
      for (const ProtocolKey& field : allowed.fields)
        for (auto& [value, text] : Refused(field, name + "/" + field.key, allowed.refusal, language)) {
          Json::Value record(Json::objectValue);
          record[field.key] = value;
          values.emplace_back(record, text);
        }
      break;
  }
  return values;
}

// The server's table has a row for exactly the messages above, each with exactly their keys.
TEST_F(PadSingleNetTest, TheServersBoundsAreThoseOfTheProtocol) {
  for (int id = 100; id < 300; ++id) {
    SCOPED_TRACE(id);
    const DeviceMsgBounds* row = DeviceMsg_FindBounds(id);
    const auto allowed = ProtocolRows().find(id);
    ASSERT_EQ(row != nullptr, allowed != ProtocolRows().end());
    if (row == nullptr) continue;
    std::set<std::string> server_keys, part_keys;
    for (const DeviceKeyBound& bound : row->keys) server_keys.insert(bound.key);
    for (const ProtocolKey& key : allowed->second) part_keys.insert(key.key);
    EXPECT_EQ(server_keys, part_keys);
  }
}

// Sends one message as a pad (kiosks: its own connection) and collects what it was answered:
// a pad's answers are those before the answer to a wrong password asked right after.
std::vector<CommMsg_base> Answers(int port, const CommMsg_base& msg, int language) {
  std::vector<CommMsg_base> answers;
  PadSimulator pad(port, 3, kCode, language);
  if (!pad.Send(msg)) return answers;
  const bool kiosk = msg.MsgID() / 100 == 2;
  if (!kiosk) {
    CommMsg_base probe = pad.Request(117);
    Json_SetString(probe, "23", "wrong");
    EXPECT_TRUE(pad.Send(probe));
  }
  const std::string probe_answer = Text_SelectLanguage(kText_PadTDPassword, language);
  CommMsg_base reply;
  while (pad.Receive(reply)) {
    if (!kiosk && reply.MsgID() == kMsgID_Notice && Json_GetString(reply, kKey_Notes) == probe_answer) break;
    answers.push_back(reply);
  }
  return answers;
}

bool IsBoundsRefusal(const CommMsg_base& reply, int language) {
  if (reply.MsgID() != kMsgID_Notice) return false;
  const std::string text = Json_GetString(reply, kKey_Notes);
  for (const char* literal : {kText_PadValueRefused, kText_PadNameTooLong, kText_PadNoteTooLong}) {
    const std::string head = Text_SelectLanguage(literal, language).substr(0, 12);
    if (text.rfind(head, 0) == 0) return true;
  }
  return false;
}

// Every value the protocol allows for every key of every message, at its edges, goes through
// the device server to its handler: no answer is a refusal of the value.
TEST_F(PadSingleNetTest, EveryLegalEdgeReachesItsHandler) {
  MakeMatch(MatchType_PairSwiss);
  WndField_PadFour four(*handler, *pads);
  four.RegisterHandlers();
  WndField_Kiosk kiosk(*handler, Kiosk_WindowServices(nullptr, [] {}));
  kiosk.Install();
  int sent = 0;
  for (const auto& [id, keys] : ProtocolRows()) {
    std::vector<ProtocolKey> all = keys;
    for (const ProtocolKey& header : id / 100 == 2 ? KioskHeaderKeys() : PadHeaderKeys()) all.push_back(header);
    for (const ProtocolKey& allowed : all) {
      std::vector<std::pair<std::string, Json::Value>> cases;
      if (allowed.kind == ProtocolValue::Record) {
        for (const ProtocolKey& field : allowed.fields)
          for (const Json::Value& v : LegalEdges(field)) {
            Json::Value record = Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", 0}});
            record[field.key] = v;
            cases.emplace_back(std::string(allowed.key) + "/" + field.key, record);
          }
      } else {
        for (const Json::Value& v : LegalEdges(allowed)) cases.emplace_back(allowed.key, v);
      }
      for (const auto& [name, value] : cases) {
        SCOPED_TRACE("message " + std::to_string(id) + " key " + name + " value " +
                     Json_ToText(value).substr(0, 60));
        const int language = sent % 2 == 0 ? Lang_English : Lang_Chinese;
        PadSimulator header(port, 3, kCode, language);
        CommMsg_base msg = header.Request(id);
        msg[allowed.key] = value;
        EXPECT_EQ(DeviceMsg_Check(msg).refusal, nullptr);
        for (const CommMsg_base& answer : Answers(port, msg, language))
          EXPECT_FALSE(IsBoundsRefusal(answer, id / 100 == 2 ? host.language.load() : language))
              << Json_GetString(answer, kKey_Notes);
        ++sent;
      }
    }
  }
  EXPECT_GT(sent, 250);
}

// Every value the protocol does not accept, through the device server as a pad or a kiosk reaches it:
// refused with the notice in the pad's language, and nothing of the match or the director's
// log changes.
TEST_F(PadSingleNetTest, EveryValueOfEveryMessageIsBoundedBeforeAnyHandler) {
  MakeMatch(MatchType_PairSwiss);
  WndField_PadFour four(*handler, *pads);
  four.RegisterHandlers();
  WndField_Kiosk kiosk(*handler, Kiosk_WindowServices(nullptr, [] {}));
  kiosk.Install();
  auto snapshot = [&] {
    const MatchLock lock(host.match);
    std::string match_text, log_text;
    EXPECT_TRUE(host.match.SaveText(lock, match_text));
    host.td_log.JsonText(log_text, true);
    return match_text + "|" + log_text;
  };
  const std::string before = snapshot();
  int refused = 0;
  for (const auto& [id, keys] : ProtocolRows()) {
    const bool kiosk_msg = id / 100 == 2;
    std::vector<ProtocolKey> all = keys;
    for (const ProtocolKey& header : kiosk_msg ? KioskHeaderKeys() : PadHeaderKeys()) all.push_back(header);
    for (const ProtocolKey& allowed : all) {
      const int language = refused % 2 == 0 ? Lang_English : Lang_Chinese;
      const int told = kiosk_msg ? host.language.load() : language;
      for (const auto& [value, notice] : Refused(allowed, allowed.key, nullptr, told)) {
        SCOPED_TRACE("message " + std::to_string(id) + " key " + allowed.key + " value " +
                     Json_ToText(value).substr(0, 60));
        PadSimulator pad(port, 3, kCode, language);
        CommMsg_base msg = pad.Request(id);
        msg[allowed.key] = value;
        EXPECT_EQ(Notice(pad.Ask(msg)), notice);
        if (kiosk_msg) {
          EXPECT_TRUE(pad.WaitEof());
        }
        ++refused;
      }
    }
  }
  EXPECT_GT(refused, 500);
  EXPECT_EQ(snapshot(), before);
}

// What the protocol answers at the edges that the bounds once refused: a round below -1 is the
// current one, a switch of 2 is set, a seat that has not bid and a reply id of the pad's
// choosing get their own answers, a name of another type the common refusal, and a null or
// empty name is a name not given.
TEST_F(PadSingleNetTest, TheProtocolsOwnAnswersAtTheEdges) {
  MakeMatch(MatchType_PairSwiss);
  std::string movement;
  for (int r = 0; r < 3; ++r) {
    std::string line;
    MovementLine_AppendEntry(line, 1, 2, 0);
    MovementText_AppendLine(movement, line);
  }
  {
    const MatchLock held(host.match);
    group->Set_MovementText(held, movement);
    group->Set_BoardGroupText(held, "1=1~2;2=3~4");
  }
  PadSimulator pad(port, 3, kCode);
  for (const int round : {-1, -2, -5, INT_MIN}) {
    SCOPED_TRACE(round);
    CommMsg_base sheet = pad.Request(103);
    Json_SetInt(sheet, "12", round);
    const CommMsg_base reply = pad.Ask(sheet);
    ASSERT_EQ(reply.MsgID(), 103) << Json_GetString(reply, kKey_Notes);
    EXPECT_EQ(Json_GetInt(reply, "12"), 1);
  }
  for (const int on : {2, 7, INT_MAX}) {
    CommMsg_base main = pad.Request(111);
    Json_SetInt(main, "82", on);
    const CommMsg_base reply = pad.Ask(main);
    ASSERT_EQ(reply.MsgID(), 111) << on;
    EXPECT_TRUE(Json_GetBool(reply, "82"));
  }
  for (const int seat : {4, 7, -2, INT_MIN}) {
    CommMsg_base mark = pad.Request(155);
    Json_SetInt(mark, "25", 1);
    Json_SetInt(mark, "14", seat);
    EXPECT_EQ(Notice(pad.Ask(mark)), "This seat has not bid yet[cn:此位置未叫过牌].") << seat;
  }
  CommMsg_base view = pad.Request(117);
  Json_SetString(view, "23", "td1");
  Json_SetInt(view, "81", 5000);
  EXPECT_EQ(pad.Ask(view).MsgID(), 5000);

  CommMsg_base typed = pad.Request(123);
  typed["110"] = 7;
  EXPECT_EQ(Notice(pad.Ask(typed)),
            "The message has data that is too long, out of range or of another type (110); it was not saved.");
  // A null name is no name, like an empty one: the handler's own answer, not a refusal.
  for (const Json::Value& none : {Json::Value(), Json::Value("")}) {
    CommMsg_base names = pad.Request(123);
    names["110"] = none;
    Json_SetString(names, "111", "Wu");
    Json_SetString(names, "112", "Li");
    Json_SetString(names, "113", "Xu");
    EXPECT_EQ(Notice(pad.Ask(names)), "The player name cannot be empty[cn:牌手名不能为空]");
  }
  CommMsg_base names = pad.Request(123);
  for (const char* key : {"110", "111", "112", "113"}) Json_SetString(names, key, std::string("张") + key);
  EXPECT_EQ(Notice(pad.Ask(names)), "Completed successfully[cn:填写成功.]");
}

// A handler is handed only the keys of its message's row: what the pad adds besides is dropped.
TEST_F(PadSingleNetTest, OnlyListedKeysReachAHandler) {
  for (const auto& [id, keys] : ProtocolRows()) {
    CommMsg_base msg(id);
    msg["not listed"] = "x";
    for (const ProtocolKey& allowed : keys) msg[allowed.key] = LegalEdges(allowed).front();
    const DeviceMsg_Checked checked = DeviceMsg_Check(msg);
    EXPECT_TRUE(checked.known) << id;
    EXPECT_EQ(checked.refusal, nullptr) << id << " " << checked.key;
    EXPECT_FALSE(checked.msg.isMember("not listed")) << id;
    for (const ProtocolKey& allowed : keys)
      if (!msg[allowed.key].isNull()) {
        EXPECT_EQ(checked.msg[allowed.key], msg[allowed.key]) << id << " " << allowed.key;
      }
    EXPECT_EQ(checked.msg.MsgID(), id);
  }

  // Through the server: a handler sees the keys of its row and nothing else.
  MakeMatch(MatchType_PairSwiss);
  std::mutex seen_mu;
  Json::Value seen;
  ASSERT_TRUE(handler->RegisterPadHandler(
      123, [&](const MatchLock&, SocketId socket, const CommMsg_base& msg, const TableOne_TableNum&) {
        {
          std::lock_guard lock(seen_mu);
          seen = msg;
        }
        handler->SendNotice(socket, "seen");
      }));
  PadSimulator pad(port, 3, kCode);
  CommMsg_base names = pad.Request(123);
  Json_SetString(names, "110", "Ann");
  Json_SetString(names, "85", "a key 123 does not have");
  Json_SetString(names, "23", "td1");
  EXPECT_EQ(Notice(pad.Ask(names)), "seen");
  std::lock_guard lock(seen_mu);
  EXPECT_EQ(seen.getMemberNames(), (std::vector<std::string>{"110", "2", "21", "97", "99", "pub_MsgID"}));
}

// A pad id the server has no handler for still has its header checked and its recorder
// matched, so a pad that matches no table is told so, as for any other message.
TEST_F(PadSingleNetTest, AnIdWithoutAHandlerIsCheckedAndMatchedFirst) {
  MakeMatch(MatchType_PairSwiss);
  for (const int id : {100, 102, 199}) {
    SCOPED_TRACE(id);
    PadSimulator stranger(port, 77, kCode);
    EXPECT_EQ(Notice(stranger.Ask(stranger.Request(id))), "No match to the table, or Input end[cn:没有匹配到牌桌或录入结束].");
    PadSimulator wrong_code(port, 3, "nope");
    EXPECT_EQ(Notice(wrong_code.Ask(wrong_code.Request(id))), "connect password not valid[cn:接入码不正确].");
  }
}

// Every id with a handler has a row, so none of them arrives unchecked; an id without a row
// reaches no handler, even one registered for it.
TEST_F(PadSingleNetTest, EveryDispatchedIdHasABoundsRow) {
  WndField_PadFour four(*handler, *pads);
  four.RegisterHandlers();
  int handled = 0;
  for (int id = kPadMsg_First; id <= kPadMsg_Last; ++id) {
    if (!handler->HasPadHandler(id)) continue;
    ++handled;
    EXPECT_NE(DeviceMsg_FindBounds(id), nullptr) << id;
  }
  EXPECT_EQ(handled, 29);
  for (int id : {kKioskMsg_Login, kKioskMsg_Print, kKioskMsg_PrintedList, kKioskMsg_UnprintedList})
    EXPECT_NE(DeviceMsg_FindBounds(id), nullptr) << id;

  MakeMatch(MatchType_PairSwiss);
  std::atomic<int> ran{0};
  ASSERT_TRUE(handler->RegisterPadHandler(
      102, [&](const MatchLock&, SocketId, const CommMsg_base&, const TableOne_TableNum&) { ++ran; }));
  PadSimulator pad(port, 3, kCode);
  ASSERT_TRUE(pad.Send(pad.Request(102)));
  EXPECT_EQ(pad.Ask(pad.Request(115)).MsgID(), kMsgID_Notice);  // the next message is answered: 102 was done
  EXPECT_EQ(ran.load(), 0);
}

// The over-long texts of the storm: four-pad seat names and the board list of the director's
// notes, refused whole in the pad's language.
TEST_F(PadSingleNetTest, StormTextsAreRefusedAndNothingIsKept) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode, Lang_Chinese);
  for (const std::string& name : {std::string(41, 'n'), std::string(5000, 'n'), std::string(400000, 'n')}) {
    CommMsg_base seat = pad.Request(kPad4Msg_TakeSeat);
    Json_SetString(seat, "118", name);
    EXPECT_EQ(Notice(pad.Ask(seat)), "牌手名称太长(最多40个字).");
  }
  CommMsg_base notes = pad.Request(197);
  std::string boards = "1";
  while (boards.size() < 200002) boards += ",1";
  Json_SetString(notes, "25", boards);
  Json_SetString(notes, "23", "board 1 replayed");
  EXPECT_EQ(Notice(pad.Ask(notes)), "消息中的数据太长、超出范围或类型不对(25), 没有保存.");
  std::lock_guard lock(host.mutex);
  EXPECT_TRUE(host.td_log.IsEmpty());
  for (int i = 0; i < 8; ++i) EXPECT_LE(table->Get_PlayerName(i).size(), 3u);
}

// The director's note of 197 and 198 goes into the log as the pad sent it.
TEST_F(PadSingleNetTest, DirectorsNotesAreLoggedAsSent) {
  MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  const std::pair<int, std::string> notes[] = {{197, "北家叫错, 重打"}, {198, "td1=Lee"}};
  for (const auto& [id, note] : notes) {
    CommMsg_base msg = pad.Request(id);
    Json_SetString(msg, "25", id == 197 ? "1" : "2");
    Json_SetString(msg, "23", note);
    ASSERT_EQ(pad.Ask(msg).MsgID(), kMsgID_Notice);
  }
  std::lock_guard lock(host.mutex);
  const auto entries = host.td_log.Entries_forRound(1, 10);
  ASSERT_EQ(entries.size(), 2u);
  std::map<int, std::string> texts;
  for (const auto& e : entries) texts[e.Get_LogKind()] = e.Get_LogText();
  EXPECT_EQ(texts,
            (std::map<int, std::string>{{TDLog_PadClear, "北家叫错, 重打"}, {TDLog_PadCancel, "td1=Lee"}}));
  std::map<int, std::string> shown;
  for (const auto& e : entries) shown[e.Get_LogKind()] = e.Text(Lang_English);
  // The director's note reads as he wrote it; a password before "=" stays hidden.
  EXPECT_EQ(shown, (std::map<int, std::string>{{TDLog_PadClear, "北家叫错, 重打"}, {TDLog_PadCancel, "Lee (***)"}}));
}

// The pad's language: absent or 0 Chinese, anything else English; 2, whose column holds only a
// placeholder, and values that are no small integer get English too, never "<其它>".
TEST_F(PadSingleNetTest, PadLanguageValues) {
  MakeMatch(MatchType_PairSwiss);
  const std::string chinese = "裁判密码不对.";
  const std::string english = "The referee password is incorrect[cn:裁判密码不对.]";
  const std::pair<Json::Value, std::string> cases[] = {
      {Json::Value(), chinese},   {0, chinese},       {1, english},        {2, english},
      {3, english},               {-1, english},      {"1", english},      {"0", english},
      {0.5, english},             {1e30, english},    {true, english},     {Json::Value(Json::arrayValue), english},
      {Json::Int64(1) << 40, english},
  };
  PadSimulator pad(port, 3, kCode);
  for (const auto& [language, expected] : cases) {
    SCOPED_TRACE(Json_ToText(language));
    CommMsg_base view = pad.Request(117);
    Json_SetString(view, "23", "wrong");
    view.removeMember("97");
    if (!language.isNull()) view["97"] = language;
    EXPECT_EQ(Notice(pad.Ask(view)), expected);
  }
}

}  // namespace


// --- Boards the director holds ---

namespace {

// Board `board` of table 3 entered by the director at the program: N 1NT made, held.
void DirectorEnters(PadHost& host, TableOne_kk& table, int board) {
  const MatchLock held(host.match);
  HistoryOne_newkk* r = table.FindHistory_byBoard(board, Room_Open);
  ASSERT_TRUE(r->Set_Result(held, 36, 0, Seat_North, 0));
  r->Set_ByDirector(held, true);
}

std::string Held(PadHost& host, TableOne_kk& table) {
  const MatchLock held(host.match);
  std::string text;
  for (int board : {1, 2}) {
    HistoryOne_newkk* r = table.FindHistory_byBoard(board, Room_Open);
    std::string auction;
    Auction_vx calls = r->Auction();
    EXPECT_EQ(Auction_TextIO(calls, auction, true), "");
    text += std::to_string(static_cast<unsigned char>(r->Get_ContractCode())) + " " +
            std::to_string(r->Get_Declarer()) + " " + std::to_string(r->Get_Result()) + " " +
            std::to_string(r->Get_Lead()) + "/" + auction + "/" + std::to_string(r->Get_ByDirector()) + ";";
  }
  return text;
}

}  // namespace

// Every message that changes a board is refused on a board the director holds, before its
// handler runs (a handler registered in place of the pads' own never sees it), with the
// reason in the pad's language; the boards and the director's log stay as they were.
TEST_F(PadSingleNetTest, EveryBoardWritingMessageIsRefusedOnTheDirectorsBoard) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  DirectorEnters(host, *table, 1);
  const std::string before = Held(host, *table);
  struct Way {
    int id;
    std::function<void(CommMsg_base&)> fill;
  };
  const std::vector<Way> ways = {
      {141, [](CommMsg_base& m) { Json_SetMember(m, "85", Record({{"3", 1}, {"11", 50}, {"13", 0}, {"16", -1}})); }},
      {151, [](CommMsg_base& m) { Json_SetInt(m, "25", 1), Json_SetInt(m, "27", 67); }},
      {153, [](CommMsg_base& m) { Json_SetInt(m, "25", 1), Json_SetInt(m, "82", 1); }},
      {155, [](CommMsg_base& m) { Json_SetInt(m, "25", 1), Json_SetInt(m, "14", Seat_North); }},
      {118, [](CommMsg_base& m) { Json_SetString(m, "25", "1~2"); }},
      {197, [](CommMsg_base& m) { Json_SetString(m, "25", "2,1"), Json_SetString(m, "23", "replay"); }},
      {198, [](CommMsg_base& m) { Json_SetString(m, "25", "1"), Json_SetString(m, "23", "fouled"); }},
  };
  for (const Way& way : ways)
    for (int language : {Lang_Chinese, Lang_English}) {
      SCOPED_TRACE(std::to_string(way.id) + " language " + std::to_string(language));
      PadSimulator pad(port, 3, kCode, language);
      CommMsg_base msg = pad.Request(way.id);
      way.fill(msg);
      EXPECT_EQ(Notice(pad.Ask(msg)),
                language == Lang_Chinese
                    ? "第1副牌已由裁判录入或核对, 平板不能修改, 请叫裁判."
                    : "Board 1 was entered or checked by the director and cannot be changed from the pad. Please "
                      "call the director.");
    }
  EXPECT_EQ(Held(host, *table), before);
  {
    std::lock_guard lock(host.mutex);
    EXPECT_TRUE(host.td_log.IsEmpty());
  }

  // A handler put in place of the pads' own for a board-writing id is never reached either.
  std::atomic<int> ran{0};
  ASSERT_TRUE(handler->RegisterPadHandler(
      151, [&](const MatchLock&, SocketId socket, const CommMsg_base&, const TableOne_TableNum&) {
        ++ran;
        handler->SendNotice(socket, "ran");
      }));
  PadSimulator pad(port, 3, kCode);
  CommMsg_base call = pad.Request(151);
  Json_SetInt(call, "25", 1);
  EXPECT_NE(Notice(pad.Ask(call)), "ran");
  Json_SetInt(call, "25", 2);
  EXPECT_EQ(Notice(pad.Ask(call)), "ran");  // board 2 is the pads'
  EXPECT_EQ(ran.load(), 1);
}

// The director's reset (191) and clearing (193) with the referee password give the board back
// to the pads: the players' next input is stored, where before it was refused. In the log the
// director's change is the director's, the players' the pad's.
TEST_F(PadSingleNetTest, TheDirectorsResetAtAPadReopensTheBoard) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  PadSimulator pad(port, 3, kCode);
  struct Case {
    int id;
    int board;
    const char* list;  // 193's board list
  };
  for (const Case c : {Case{191, 1, ""}, Case{193, 2, "2"}}) {
    SCOPED_TRACE(c.id);
    DirectorEnters(host, *table, c.board);
    const Json::Value input = Record({{"3", c.board}, {"11", 50}, {"13", 0}, {"16", -1}});  // N 4S -1
    EXPECT_EQ(Notice(Input(pad, input)), "Board " + std::to_string(c.board) +
                                             " was entered or checked by the director and cannot be changed from "
                                             "the pad. Please call the director.");
    CommMsg_base reset = pad.Request(c.id);
    Json_SetString(reset, "23", "TD1");
    if (c.id == 191)
      Json_SetInt(reset, "25", c.board);
    else
      Json_SetString(reset, "25", c.list);
    ASSERT_EQ(pad.Ask(reset).MsgID(), 111);
    // The last incomplete board entered: the check list follows.
    ASSERT_EQ(Input(pad, input).MsgID(), c.id == 191 ? 111 : 115);
    std::lock_guard lock(host.mutex);
    const HistoryOne_newkk* r = table->FindHistory_byBoard(c.board, Room_Open);
    EXPECT_EQ(r->Get_ContractCode(), 50);
    EXPECT_EQ(r->Get_Result(), -1);
    EXPECT_FALSE(r->Get_ByDirector());
  }
  std::lock_guard lock(host.mutex);
  std::vector<std::pair<int, std::string>> kinds;
  for (const auto& e : host.td_log.Entries_inOrder()) kinds.emplace_back(e.Get_LogKind(), e.Text(Lang_English));
  // The players' entry of each board the director reset is logged as the reset is.
  EXPECT_EQ(kinds, (std::vector<std::pair<int, std::string>>{
                       {TDLog_PadDirectorChange, "Changed by the director at a pad: N 1NT = to no result"},
                       {TDLog_PadChange, "Entered again at a pad after the director cleared it: N 4S -1"},
                       {TDLog_PadDirectorChange, "Changed by the director at a pad: N 1NT = to no result"},
                       {TDLog_PadChange, "Entered again at a pad after the director cleared it: N 4S -1"}}));
}

// --- The director's log on disk ---

// The pads' changes to complete results of one table: ten a minute are logged one by one, the
// rest of that minute in one entry counting them, there from the first of them and written
// again as it grows. Each entry names its table and room, and the files hold every entry as a
// checked line, the count's last line standing when they are read.
TEST_F(PadSingleNetTest, PadChangesAreBoundedPerTableAndMinute) {
  TableOne_kk* table = MakeMatch(MatchType_PairSwiss);
  std::atomic<std::int64_t> ms{1'000'000};
  pads->SetNoteClock([&] { return ms.load(); });
  PadSimulator pad(port, 3, kCode);
  ASSERT_EQ(Input(pad, Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", 0}})).MsgID(), 111);  // complete: not a change
  // 25 changes within the minute, alternating 1NT= and 1NT+1: 10 logged, 15 counted.
  for (int i = 0; i < 25; ++i) {
    ms += 1000;
    ASSERT_EQ(Input(pad, Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", i % 2 == 0 ? 1 : 0}})).MsgID(), 111);
  }
  auto kinds = [&] {
    std::lock_guard lock(host.mutex);
    return host.td_log.Entries_inOrder();
  };
  ASSERT_EQ(kinds().size(), 11u);
  EXPECT_EQ(kinds()[10].Text(Lang_English), "15 more pad changes not logged one by one");
  ms += 60'000;  // the minute is over: the next message of any table ends the count
  CommMsg_base view = pad.Request(117);
  Json_SetString(view, "23", "wrong");
  EXPECT_EQ(Notice(pad.Ask(view)), "The referee password is incorrect[cn:裁判密码不对.]");
  const auto entries = kinds();
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries[0].Text(Lang_English), "Changed at a pad: N 1NT = to N 1NT +1");
  EXPECT_EQ(entries[0].Text(Lang_Chinese), "平板修改: 北 1NT = 改为 北 1NT +1");
  EXPECT_EQ(entries[10].Text(Lang_English), "15 more pad changes not logged one by one");
  EXPECT_EQ(entries[10].Text(Lang_Chinese), "平板另有15次修改未逐条记录");
  EXPECT_EQ(entries[10].Get_LogBoards(), "1");
  for (const auto& e : entries) EXPECT_EQ(e.Get_LogTableNum(), 3);
  // On disk: the same eleven entries as checked lines, in the file and its copy, as read.
  for (const char* name : {"club.bri.TD_log1", "club.bri.TD_log1_back"}) {
    const TDLog_FileRead file = TDLog_ReadFile((dir / name).string());
    EXPECT_EQ(file.status, TDLog_FileRead::Status::Ok);
    Log_TD_list read;
    read.Load(file.entries);
    const auto on_disk = read.Entries_inOrder();
    ASSERT_EQ(on_disk.size(), 11u) << name;
    EXPECT_EQ(on_disk[10].Get_LogText(), entries[10].Get_LogText()) << name;
  }
  (void)table;
}

// The count of a minute's changes beyond the bound is in the log from its first change, and
// stays as it is once the minute is over (the window's timer asks) or the match is closed
// within it; the next minute's changes are counted in an entry of their own.
TEST_F(PadSingleNetTest, TheCountOfChangesBeyondTheBoundIsLoggedWithoutAnotherMessage) {
  (void)MakeMatch(MatchType_PairSwiss);
  std::atomic<std::int64_t> ms{1'000'000};
  pads->SetNoteClock([&] { return ms.load(); });
  PadSimulator pad(port, 3, kCode);
  ASSERT_EQ(Input(pad, Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", 0}})).MsgID(), 111);
  // 14 changes: 10 logged, 4 counted.
  for (int i = 0; i < 14; ++i) {
    ms += 1000;
    ASSERT_EQ(Input(pad, Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", i % 2 == 0 ? 1 : 0}})).MsgID(), 111);
  }
  auto texts = [&] {
    std::vector<std::string> shown;
    std::lock_guard lock(host.mutex);
    for (const auto& e : host.td_log.Entries_inOrder()) shown.push_back(e.Text(Lang_English));
    return shown;
  };
  ASSERT_EQ(texts().size(), 11u);
  EXPECT_EQ(texts().back(), "4 more pad changes not logged one by one");
  {
    // Within the minute the timer writes nothing more.
    const MatchLock held(host.match);
    pads->LogOverflow(held, false);
  }
  EXPECT_EQ(texts().size(), 11u);
  ms += 60'000;
  {
    const MatchLock held(host.match);
    pads->LogOverflow(held, false);
  }
  ASSERT_EQ(texts().size(), 11u);
  EXPECT_EQ(texts().back(), "4 more pad changes not logged one by one");
  // Three more beyond the bound, then the match is closed within their minute.
  for (int i = 0; i < 13; ++i) {
    ms += 100;
    ASSERT_EQ(Input(pad, Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", i % 2 == 0 ? 1 : 0}})).MsgID(), 111);
  }
  ASSERT_EQ(texts().size(), 22u);
  {
    const MatchLock held(host.match);
    pads->LogOverflow(held, true);
  }
  ASSERT_EQ(texts().size(), 22u);
  EXPECT_EQ(texts()[10], "4 more pad changes not logged one by one");
  EXPECT_EQ(texts().back(), "3 more pad changes not logged one by one");
}

// Each change beyond the bound is on disk with its result, as a kill -9 after its reply would
// leave the files: both hold the minute's count with that change in it, and a reading of them
// (as the next opening reads) shows one entry with the count, in either language.
TEST_F(PadSingleNetTest, TheCountOfChangesBeyondTheBoundIsOnDiskWithEachChange) {
  (void)MakeMatch(MatchType_PairSwiss);
  std::atomic<std::int64_t> ms{1'000'000};
  pads->SetNoteClock([&] { return ms.load(); });
  PadSimulator pad(port, 3, kCode);
  ASSERT_EQ(Input(pad, Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", 0}})).MsgID(), 111);
  for (int i = 0; i < kPadChanges_PerMinute + 4; ++i) {
    ms += 1000;
    ASSERT_EQ(Input(pad, Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", i % 2 == 0 ? 1 : 0}})).MsgID(), 111);
    const int counted = i + 1 - kPadChanges_PerMinute;
    for (const char* name : {"club.bri.TD_log1", "club.bri.TD_log1_back"}) {
      SCOPED_TRACE(std::string(name) + " after change " + std::to_string(i + 1));
      Log_TD_list read;
      read.Load(TDLog_ReadFile((dir / name).string()).entries);
      const auto entries = read.Entries_inOrder();
      ASSERT_EQ(entries.size(), static_cast<std::size_t>(std::min(i + 1, kPadChanges_PerMinute + 1)));
      if (counted <= 0) continue;
      EXPECT_EQ(entries.back().Text(Lang_English),
                std::to_string(counted) + " more pad changes not logged one by one");
      EXPECT_EQ(entries.back().Text(Lang_Chinese), "平板另有" + std::to_string(counted) + "次修改未逐条记录");
      EXPECT_EQ(entries.back().Get_LogBoards(), "1");
      EXPECT_EQ(entries.back().Get_LogTableNum(), 3);
    }
  }
}

// Only the players' own changes are bounded: the director's changes at a pad with the referee
// password are logged one by one, however many a minute.
TEST_F(PadSingleNetTest, TheDirectorsChangesAtAPadAreNotBounded) {
  (void)MakeMatch(MatchType_PairSwiss);
  std::atomic<std::int64_t> ms{1'000'000};
  pads->SetNoteClock([&] { return ms.load(); });
  PadSimulator pad(port, 3, kCode);
  constexpr int kChanges = kPadChanges_PerMinute + 3;
  for (int i = 0; i < kChanges; ++i) {
    ms += 1000;
    ASSERT_EQ(Input(pad, Record({{"3", 1}, {"11", 36}, {"13", 0}, {"16", 0}})).MsgID(), 111) << i;
    CommMsg_base reset = pad.Request(191);
    Json_SetString(reset, "23", "td1");
    Json_SetInt(reset, "25", 1);
    ASSERT_EQ(pad.Ask(reset).MsgID(), 111) << i;
  }
  ms += 60'000;
  {
    const MatchLock held(host.match);
    pads->LogOverflow(held, true);
  }
  std::lock_guard lock(host.mutex);
  const auto entries = host.td_log.Entries_inOrder();
  // Each reset, and each entry of the board the players made again after one.
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(2 * kChanges - 1));
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    if (i % 2 == 0) {
      EXPECT_EQ(e.Get_LogKind(), TDLog_PadDirectorChange);
      EXPECT_EQ(e.Text(Lang_English), "Changed by the director at a pad: N 1NT = to no result");
    } else {
      EXPECT_EQ(e.Get_LogKind(), TDLog_PadChange);
      EXPECT_EQ(e.Text(Lang_English), "Entered again at a pad after the director cleared it: N 1NT =");
    }
  }
}
