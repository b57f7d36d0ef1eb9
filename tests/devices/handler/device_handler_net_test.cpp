// The device message entry with pads over 127.0.0.1: header checks, table matching, routing
// by id, slow-message line, refused frames, and a four-pad seat freed when its pad goes.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "core/bridge_auction.h"
#include "core/cipher.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/match_types.h"
#include "devices/handler/device_handler.h"
#include "devices/net_setting.h"
#include "devices/server_log.h"
#include "handler_match.h"
#include "model/board_result.h"
#include "recording_host.h"
#include "tests/devices/net_test_util.h"
#include "tests/model/model_helpers.h"

namespace {

// Runs a real device server on a loopback port and talks to it as pads would. A raw client writes
// a request; the handler checks its header, finds its table and calls the function registered for
// the id, which notes the call and answers with id + 1. The tests then compare both ends: what the
// pad read back and which table the function was given. Requests are served on another thread than
// the test's, so changes to the match are made under its lock and the status line is waited for.
inline constexpr char kCode[] = "Abcd";

bool ServerLogContains(const std::string& text) {
  for (const auto& line : ServerLog_Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The defaults make a header that passes, so a test names just the member it wants to spoil.
CommMsg_base PadRequest(int id, int recorder, int language = 1, const std::string& code = kCode,
                        const char* version = "1.3") {
  CommMsg_base msg(id);
  // A null version leaves the member out altogether, which is not the same request as one with an
  // empty or old version.
  if (version != nullptr) Json_SetString(msg, kPadKey_AppVersion, version);
  Json_SetInt(msg, kPadKey_Language, language);
  Json_SetString(msg, kPadKey_AccessCode, code);
  Json_SetInt(msg, kPadKey_RecorderNum, recorder);
  return msg;
}

// Calls of one handler id, with the table each was given.
class Calls {
 public:
  // Runs on the server's side while the test may be reading the list, hence the lock.
  void Add(SocketId socket, const TableOne_TableNum& place) {
    std::lock_guard lock(mu_);
    list_.push_back({socket, place});
    cv_.notify_all();
  }
  bool Wait(std::size_t n) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, kWait, [&] { return list_.size() >= n; });
  }
  struct Call {
    SocketId socket;
    // Its table is null for an id that is not matched to a table, as for the registration 101.
    TableOne_TableNum place;
  };
  // Hands out a copy, so the caller can go through it without the lock while more calls are being
  // added.
  std::vector<Call> List() {
    std::lock_guard lock(mu_);
    return list_;
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<Call> list_;
};

class DeviceHandlerNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.Set_AccessCode(kCode);
    handler = std::make_unique<WndField_DeviceHandler>(host, &settings);
    // 101 is the registration, which is checked but not matched; 111 and 121 are matched first, so
    // their function is given a table.
    for (int id : {101, 111, 121}) {
      ASSERT_TRUE(handler->RegisterPadHandler(
          id, [this](const MatchLock&, SocketId s, const CommMsg_base& m, const TableOne_TableNum& p) {
            // One function serves all three ids, so the list and the reply follow from the
            // message's own id. The call is noted before the reply is sent: a test that has read
            // the reply finds the call in the list without waiting.
            CallsOf(m.MsgID()).Add(s, p);
            CommMsg_kk reply(m.MsgID() + 1);  // every handled request answers
            handler->Send(s, reply);
          }));
    }
    // The functions are registered before the server starts, so no request can come in ahead of
    // them.
    handler->SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
    // Port 0 lets the system pick a free port, so the real number can be read only after the
    // start.
    ASSERT_EQ(handler->DeviceServer()->Start(0, handler.get(), "127.0.0.1"), 1);
    port = handler->DeviceServer()->Port();
  }
  // The calls are declared after the handler and would be destroyed before it. Ending the handler
  // here, with the server it owns, makes sure that no request is served into a list already gone.
  void TearDown() override { handler.reset(); }

  // An id that was never called gets an empty list here, so a test can ask for its calls and find
  // none.
  Calls& CallsOf(int id) { return calls[id]; }

  // The one message that came back, which must be the reply of the request.
  CommMsg_base Ask(RawClient& pad, const CommMsg_base& request) {
    CommMsg_base reply;
    // EXPECT is used because ASSERT cannot leave a function that returns a value; after a failed
    // read the caller gets the message as it was first made.
    EXPECT_TRUE(pad.Write(request));
    EXPECT_TRUE(pad.ReadMsg(reply));
    return reply;
  }
  std::string NoticeText(const CommMsg_base& msg) {
    EXPECT_EQ(msg.MsgID(), kMsgID_Notice);
    EXPECT_FALSE(Json_HasMember(msg, kKey_NotesToast));
    return Json_GetString(msg, kKey_Notes);
  }
  // Nothing came back for what was sent before: a refused header answers first.
  void ExpectNoReplyBefore(RawClient& pad) {
    // An answer to an earlier message would be read here in place of this refusal, and the text
    // would differ. Version 0.9 stops at the header check, so the probe itself adds no call to the
    // list of 111.
    const CommMsg_base reply = Ask(pad, PadRequest(111, 1, 1, kCode, "0.9"));
    EXPECT_EQ(NoticeText(reply), "Please update the recorder app[cn:录分器程序版本低,请更新].");
  }

  Net_setting_vx settings;
  RecordingHost host;
  std::unique_ptr<WndField_DeviceHandler> handler;
  std::map<int, Calls> calls;
  int port = 0;
};

TEST_F(DeviceHandlerNetTest, HeaderRefusalsAreOneNoticeInThePadsLanguageAndTheConnectionStays) {
  // The section has three tables and no recorder map, so the recorders 1, 2 and 3 of the accepted
  // cases find their tables by number.
  AddTestSection(*AddTestField(host.match, MatchType_Mitchell), 1, "A", 3);
  RawClient pad(port);
  struct Case {
    const char* version;
    std::string code;
    int recorder;
    int language;
    std::string notice;  // empty: accepted
  };
  // Version 0.15 passes while 0.9 is refused, so versions are compared part by part (15 is more
  // than 9), not as decimals. The access code passes in another letter case and in its encrypted
  // hex form, but "abce", one letter off, does not.
  const std::vector<Case> cases = {
      {"0.9", kCode, 1, 1, "Please update the recorder app[cn:录分器程序版本低,请更新]."},
      {nullptr, kCode, 1, 1, "Please update the recorder app[cn:录分器程序版本低,请更新]."},
      {"0.9", kCode, 1, 0, "录分器程序版本低,请更新."},
      // A language the pad cannot have reads as English, never the whole bilingual text.
      {"0.9", kCode, 1, 3, "Please update the recorder app[cn:录分器程序版本低,请更新]."},
      {"0.9", kCode, 1, -1, "Please update the recorder app[cn:录分器程序版本低,请更新]."},
      // The third column holds only a placeholder: its pads read English.
      {"0.9", kCode, 1, 2, "Please update the recorder app[cn:录分器程序版本低,请更新]."},
      {"1.2", "abce", 1, 1, "connect password not valid[cn:接入码不正确]."},
      {"1.2", "", 1, 0, "接入码不正确."},
      {"1.2", kCode, 0, 1, "The recorder number is not 0"},
      {"0.15", kCode, 1, 1, ""},
      {"1.2", "ABCD", 2, 1, ""},
      {"1.2", Text_EncryptToHex(kCode), 3, 1, ""},
  };
  std::size_t accepted = 0;
  for (const auto& c : cases) {
    // All cases go over one connection, so each answer also shows that the refusal before it did
    // not close the connection.
    const CommMsg_base reply = Ask(pad, PadRequest(111, c.recorder, c.language, c.code, c.version));
    if (c.notice.empty()) {
      EXPECT_EQ(reply.MsgID(), 112) << c.code;
      ++accepted;
    } else {
      EXPECT_EQ(NoticeText(reply), c.notice);
    }
  }
  // The function ran once for each accepted case, so no refused request got past the header check.
  EXPECT_EQ(CallsOf(111).List().size(), accepted);
  // The code never reaches the log; refusals are logged with connection, peer and recorder.
  for (const auto& line : ServerLog_Lines()) EXPECT_EQ(line.find(kCode), std::string::npos) << line;
  EXPECT_TRUE(ServerLogContains("access code refused: socket"));
  EXPECT_TRUE(ServerLogContains(" peer 127.0.0.1 recorder 1"));
}

TEST_F(DeviceHandlerNetTest, RegistrationIsCheckedButNotMatchedAndIsLogged) {
  RawClient pad(port);  // no section at all: matching would refuse
  const CommMsg_base reply = Ask(pad, PadRequest(101, 42));
  EXPECT_EQ(reply.MsgID(), 102);
  ASSERT_EQ(CallsOf(101).List().size(), 1u);
  // The place holds the pad's number alone, so a registration function cannot count on a table.
  EXPECT_EQ(CallsOf(101).List()[0].place.table, nullptr);
  EXPECT_EQ(CallsOf(101).List()[0].place.Get_RecorderNum(), 42);
  EXPECT_TRUE(ServerLogContains("pad registration: socket " + std::to_string(CallsOf(101).List()[0].socket) +
                                " peer 127.0.0.1 recorder 42"));
  // Registration skips the matching but not the header check: a wrong code is refused here too.
  EXPECT_EQ(NoticeText(Ask(pad, PadRequest(101, 42, 1, "x"))), "connect password not valid[cn:接入码不正确].");
}

TEST_F(DeviceHandlerNetTest, MatchingFindsExactlyOneTableInTheUiLanguage) {
  host.language = 1;
  // Two map-less sections, both with table 7 seated in their last sessions.
  FieldOne_kk* pairs = AddTestField(host.match, MatchType_PairSwiss, 1);
  // Neither section has a map, so recorder 7 is read as table 7 and fits both.
  AddTestSection(*pairs, 1, "A", 7);
  AddTestSection(*pairs, 2, "B", 7, {10, 20});
  // Recorder 30 only in a paused section's map.
  GroupOne_kk* paused = AddTestSection(*pairs, 3, "C", 2);
  {
    const MatchLock held(host.match);
    // The map leads recorder 30 to table 1, which exists; the pause set next is what keeps it from
    // matching.
    ChangeRecorderMap(held, *paused, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 30, 1, Seat_None); });
    paused->Set_PauseRecorders(held, true);
  }
  // A fixed movement with table 3 finished in session 1: the pad goes on to session 2.
  FieldOne_kk* mitchell = AddTestField(host.match, MatchType_Mitchell, 2);
  GroupOne_kk* fixed = AddTestSection(*mitchell, 4, "M", 3, {10, 20});
  {
    const MatchLock held(host.match);
    // Number 50 is above every table number in the match, so it can be found through this map
    // alone.
    ChangeRecorderMap(held, *fixed, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 50, 3, Seat_None); });
  }
  TableOne_kk* first = fixed->FindSession(RSnum_kk(1, 0))->GetTable(3);
  {
    const MatchLock held(host.match);
    // Each board gets a result before the room is marked complete, as in a session really played
    // to its end.
    for (const auto& [board, result] : first->Room(Room_Open))
      ASSERT_TRUE(result->Set_Result(held, Call_Pass, 0, -1, 7));
    first->Set_RoomComplete(held, Room_Open, 1);
  }
  TableOne_kk* second = fixed->FindSession(RSnum_kk(2, 0))->GetTable(3);

  RawClient pad(port);
  // The pad asks in language 0, Chinese, yet the English text comes back: matching refusals follow
  // the host's language, while header refusals follow the pad's.
  EXPECT_EQ(NoticeText(Ask(pad, PadRequest(111, 7, 0))), "Matches multiple tables[cn:匹配了多个牌桌].");
  EXPECT_EQ(NoticeText(Ask(pad, PadRequest(111, 30))), "No match to the table, or Input end[cn:没有匹配到牌桌或录入结束].");
  EXPECT_EQ(NoticeText(Ask(pad, PadRequest(111, 99))), "No match to the table, or Input end[cn:没有匹配到牌桌或录入结束].");
  host.language = 0;  // the desktop's language, not the pad's
  EXPECT_EQ(NoticeText(Ask(pad, PadRequest(111, 7, 1))), "匹配了多个牌桌.");
  EXPECT_EQ(NoticeText(Ask(pad, PadRequest(111, 30, 1))), "没有匹配到牌桌或录入结束.");
  EXPECT_TRUE(CallsOf(111).List().empty());

  EXPECT_EQ(Ask(pad, PadRequest(111, 50)).MsgID(), 112);
  ASSERT_EQ(CallsOf(111).List().size(), 1u);
  const TableOne_TableNum place = CallsOf(111).List()[0].place;
  EXPECT_EQ(place.table, second);
  EXPECT_EQ(place.table_num, 3);
  EXPECT_EQ(place.seat, Seat_None);
  EXPECT_EQ(place.Get_RecorderNum(), 50);
  std::lock_guard lock(host.mutex);
  // The mark goes to the table of session 2 that was matched; the finished table with the same
  // number stays unmarked.
  EXPECT_EQ(second->PadActive(Room_Open), 1);
  EXPECT_EQ(first->PadActive(Room_Open), 0);
}

// Fixed movements have no closed room: a negative number, typed on the pad or mapped, is
// compared as it is and matches no table (it used to reach the open room's table as its
// closed room).
TEST_F(DeviceHandlerNetTest, NegativeRecordersMatchNoTableInFixedMovements) {
  host.language = 1;
  struct Case {
    int match_type;
    const char* name;
  };
  const Case cases[] = {{MatchType_Mitchell, "Mitchell"}, {MatchType_CompleteHowell, "Howell"},
                        {MatchType_IndividualSheet, "individual"}};
  RawClient pad(port);
  int field_id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The lock covers the clearing and the rebuilding, and is let go before the pad asks. The
      // server needs the same lock to serve a request, so holding it while waiting for the answer
      // would block both sides.
      const MatchLock held(host.match);
      host.match.ClearFields(held, true);
      FieldOne_kk* field = AddTestField(held, host.match, c.match_type, ++field_id);
      GroupOne_kk* group = AddTestSection(held, *field, 1, "A", 3);
      for (const auto& [number, table] : group->FindSession(RSnum_kk(1, 0))->Tables()) {
        table->Set_SignupC(held, 10 + number);  // all four seats, as an individual table needs
        table->Set_SignupD(held, 20 + number);
      }
      GroupOne_kk* mapped = AddTestSection(held, *field, 2, "B", 3);
      // Both numbers would find a table without their sign: -2 is typed as it is against section
      // A, which has a table 2, and 40 is mapped to -3 in section B, which has a table 3.
      ChangeRecorderMap(held, *mapped, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 40, -3, Seat_None); });
    }
    EXPECT_EQ(NoticeText(Ask(pad, PadRequest(121, -2))), "No match to the table, or Input end[cn:没有匹配到牌桌或录入结束].");
    EXPECT_EQ(NoticeText(Ask(pad, PadRequest(121, 40))), "No match to the table, or Input end[cn:没有匹配到牌桌或录入结束].");
    EXPECT_TRUE(CallsOf(121).List().empty());
  }
  // The same number without its sign is the open room of table 2 of the map-less section.
  EXPECT_EQ(Ask(pad, PadRequest(121, 2)).MsgID(), 122);
  // The match still stands as the last case built it. One call in the list means that none of the
  // six negative requests reached the function.
  ASSERT_EQ(CallsOf(121).List().size(), 1u);
  EXPECT_EQ(CallsOf(121).List()[0].place.table_num, 2);
  EXPECT_EQ(CallsOf(121).List()[0].place.Room(), Room_Open);
}

TEST_F(DeviceHandlerNetTest, ClosedRoomRecordersMarkTheClosedRoomAndSeatsCome) {
  FieldOne_kk* teams = AddTestField(host.match, MatchType_TeamSwiss);
  GroupOne_kk* group = AddTestSection(*teams, 2, "T", 2);
  {
    const MatchLock held(host.match);
    ChangeRecorderMap(held, *group, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, 105, -2, Seat_South); });
  }
  RawClient pad(port);
  EXPECT_EQ(Ask(pad, PadRequest(121, 105)).MsgID(), 122);
  // at(0) throws when no call was noted, which fails the test instead of reading from an empty
  // list.
  const TableOne_TableNum place = CallsOf(121).List().at(0).place;
  // In a team match the sign means the closed room, and it stays in the place's number: recorder
  // 105 is mapped to -2, so the closed room of table 2 is marked and its open room is not.
  EXPECT_EQ(place.table_num, -2);
  EXPECT_EQ(place.seat, Seat_South);
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(place.table->PadActive(Room_Closed), 1);
  EXPECT_EQ(place.table->PadActive(Room_Open), 0);
}

TEST_F(DeviceHandlerNetTest, RoutingDropsIgnoredAndUnknownIdsAndSendsKiosksToTheirEntry) {
  AddTestSection(*AddTestField(host.match, MatchType_Mitchell), 1, "A", 3);
  Calls kiosk;
  handler->SetKioskEntry([&](const MatchLock&, SocketId s, const CommMsg_base&) {
    kiosk.Add(s, TableOne_TableNum());
    handler->Send(s, CommMsg_kk(204));
  });
  std::atomic<std::int64_t> now{1000};
  // Each read returns the old value and moves the clock on by 500: a message that starts at 1000
  // ends at 1500 and is told as 500 ms.
  handler->SetClock([&] { return now.fetch_add(500); });  // every read looks slow

  RawClient pad(port);
  ASSERT_TRUE(pad.Write(PadRequest(109, 1, 1, "bad code", "0.1")));  // dropped untimed, unchecked
  ASSERT_TRUE(pad.Write(PadRequest(100, 1)));                          // checked, matched, no handler
  ASSERT_TRUE(pad.Write(PadRequest(199, 1)));
  ASSERT_TRUE(pad.Write(PadRequest(350, 1)));                          // no such range
  ExpectNoReplyBefore(pad);
  // A reply can reach the pad before its handling has been timed, so the count is waited for, not
  // read at once.
  ASSERT_TRUE(host.WaitStatusSets(4));  // 100, 199, 350 and the probe; never 109
  // Messages of one connection are served in order, so the last text is the probe's; a request
  // refused at the header is timed as well.
  EXPECT_EQ(host.StatusText(), "Message 111 took 500 ms. (V7.26.79)");

  // This message has no version, code or recorder and is still answered, so the pads' header check
  // does not apply to kiosk ids.
  EXPECT_EQ(Ask(pad, CommMsg_kk(203)).MsgID(), 204);
  EXPECT_EQ(kiosk.List().size(), 1u);
  ASSERT_TRUE(host.WaitStatusSets(5));
  EXPECT_EQ(host.StatusText(), "Message 203 took 500 ms. (V7.26.79)");
  EXPECT_EQ(host.StatusSets(), 5);
}

TEST_F(DeviceHandlerNetTest, AHandlingOf150MsIsToldOnTheStatusLine149IsNot) {
  AddTestSection(*AddTestField(host.match, MatchType_Mitchell), 1, "A", 3);
  std::atomic<std::int64_t> now{0};
  std::atomic<int> step{0};
  // This clock stands still by itself. The function below moves it by the chosen step, so a
  // handling takes exactly that many milliseconds.
  handler->SetClock([&] { return now.load(); });
  // Registering 111 again replaces the fixture's function; it is done before a pad connects.
  ASSERT_TRUE(handler->RegisterPadHandler(
      111, [&](const MatchLock&, SocketId s, const CommMsg_base&, const TableOne_TableNum&) {
        now += step.load();
        handler->Send(s, CommMsg_kk(112));
      }));
  RawClient pad(port);
  step = 149;
  EXPECT_EQ(Ask(pad, PadRequest(111, 1)).MsgID(), 112);
  // Zero could also mean that the line is not set yet; the exact count of 1 after the next message
  // settles it.
  EXPECT_EQ(host.StatusSets(), 0);
  step = 150;
  EXPECT_EQ(Ask(pad, PadRequest(111, 1)).MsgID(), 112);
  ASSERT_TRUE(host.WaitStatusSets(1));
  EXPECT_EQ(host.StatusSets(), 1);  // the 149 ms one, handled before, set nothing
  EXPECT_EQ(host.StatusText(), "Message 111 took 150 ms. (V7.26.79)");
  // In the director's language.
  host.language = Lang_Chinese;
  // The pad still asks in language 1 and the step is still 150; the host's language alone changes
  // the text.
  EXPECT_EQ(Ask(pad, PadRequest(111, 1)).MsgID(), 112);
  ASSERT_TRUE(host.WaitStatusSets(2));
  EXPECT_EQ(host.StatusText(), "消息函数用时:150ms,消息值:111========= (V7.26.79)");
}

TEST_F(DeviceHandlerNetTest, BadFramesAreRefusedAndTheMatchStaysIntact) {
  GroupOne_kk* group = AddTestSection(*AddTestField(host.match, MatchType_Mitchell), 1, "A", 3);
  Json::Value before;
  (void)host.match.JsonIO(MatchLock(host.match), before, true);
  RawClient pad(port);
  ASSERT_TRUE(pad.Write(FrameOfText("{\"pub_MsgID\":111,")));          // not JSON
  ASSERT_TRUE(pad.Write(FrameOfText("[111]\n")));                       // no id
  ASSERT_TRUE(pad.Write(FrameOfText("{\"pub_MsgID\":\"x\"}\n")));       // id not a number
  CommMsg_base odd = PadRequest(111, 2);
  odd[kPadKey_RecorderNum] = Json::Value(Json::arrayValue);            // mistyped recorder
  odd[kPadKey_AppVersion] = 7;                                         // mistyped version, checked first
  // The next message read must be this one's notice, which shows that the three frames before it
  // were dropped without an answer.
  ASSERT_TRUE(pad.Write(odd));
  // The number in brackets is the key of the member refused first, the version, although the
  // recorder is mistyped as well.
  EXPECT_EQ(NoticeText([&] {
              CommMsg_base m;
              EXPECT_TRUE(pad.ReadMsg(m));
              return m;
            }()),
            "The message has data that is too long, out of range or of another type (99); it was not saved.");
  EXPECT_EQ(Ask(pad, PadRequest(111, 2)).MsgID(), 112);  // the connection serves on
  const MatchLock lock(host.match);
  EXPECT_EQ(group->FindSession(RSnum_kk(1, 0))->GetTable(2)->PadActive(Room_Open), 1);
  Json::Value after;
  (void)host.match.JsonIO(lock, after, true);
  // The pad's mark on table 2 was set in between, yet both texts are equal: that mark is not part
  // of the saved match.
  EXPECT_EQ(Json_ToText(before), Json_ToText(after));
}

TEST_F(DeviceHandlerNetTest, ASeatedFourPadClosingFreesItsSeatAndTellsTheRoom) {
  GroupOne_kk* group = AddTestSection(*AddTestField(host.match, MatchType_Mitchell, 5), 9, "A", 2);
  TableOne_kk* table = group->FindSession(RSnum_kk(1, 0))->GetTable(2);
  RawClient north(port), east(port), south(port);
  std::vector<SocketId> ids;
  // The registrations serve to learn the socket ids. Each is answered before the next is sent, so
  // the calls are in the order north, east, south.
  for (RawClient* pad : {&north, &east, &south}) EXPECT_EQ(Ask(*pad, PadRequest(101, 1)).MsgID(), 102);
  for (const auto& call : CallsOf(101).List()) ids.push_back(call.socket);
  ASSERT_EQ(ids.size(), 3u);
  {
    const MatchLock held(host.match);
    const char* names[3] = {"Ann", "Bob", "Cy"};
    // One index serves as seat, name and socket: 0 is north, with "Ann" and the first id.
    for (int seat = 0; seat < 3; ++seat) {
      ChangePadState(held, *table, Room_Open, [&](Pad4_TableBase_Realtime& pad) { pad.Seat(seat).Set_PlayerName(names[seat]); });
      ChangePadState(held, *table, Room_Open, [&](Pad4_TableBase_Realtime& pad) { pad.Seat(seat).connection = ids[static_cast<std::size_t>(seat)]; });
      // The position must agree with the match built above (field 5, section 9, round 1, table 2),
      // since a closing is known by its socket alone and the seat is found through this entry.
      handler->Pad4_Connections()[ids[static_cast<std::size_t>(seat)]] = Pad4_Position{5, 9, RSnum_kk(1, 0), 2, Room_Open};
    }
  }
  // The pad just drops its connection, with no message to say that it leaves.
  north.Close();
  for (RawClient* pad : {&east, &south}) {
    CommMsg_base freed;
    ASSERT_TRUE(pad->ReadMsg(freed));
    EXPECT_EQ(freed.MsgID(), kPadMsg_SeatFreed);
    // The whole text is compared: the player who left is named, and nothing else is sent.
    EXPECT_EQ(Json_ToText(freed), "{\"118\":\"Ann\",\"pub_MsgID\":163}\n");
  }
  {
    std::lock_guard lock(host.mutex);
    EXPECT_EQ(table->PadState(Room_Open).Seat(Seat_North).Get_PlayerName(), "");
    EXPECT_EQ(table->PadState(Room_Open).Seat(Seat_North).connection, 0);
    EXPECT_EQ(handler->Pad4_Connections().count(ids[0]), 0u);
  }
  // Stopping tells every closing before it returns: the seats are free, nothing is left.
  handler->DeleteDeviceServer();
  EXPECT_TRUE(handler->Pad4_Connections().empty());
  EXPECT_EQ(table->PadState(Room_Open).Seat(Seat_East).connection, 0);
  EXPECT_EQ(table->PadState(Room_Open).Seat(Seat_South).connection, 0);
}

}  // namespace
