// The self-print kiosk end to end: one simulated kiosk connection per request against the
// real server and handler, over a match held by a recording host.
#include "devices/handler/kiosk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "core/bridge_auction.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "devices/net_setting.h"
#include "model/match_texts.h"
#include "devices/server_log.h"
#include "handler_match.h"
#include "model/board_result.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "online/self_print.h"
#include "recording_host.h"
#include "tests/devices/pad_simulator.h"
#include "test_root.h"
#include "tests/model/model_helpers.h"

namespace {

constexpr char kPrintCode[] = "kiosk1";

// Contract 4S by North making, on every board of the room.
void PlayRoom(const MatchLock& held, TableOne_kk& table, int room) {
  MATCH_CHECK(held, table);
  for (const auto& [board, result] : table.Room(room))
    EXPECT_TRUE(result->Set_Result(held, 32 + 3 * 5 + 3, 0, 0, 0));
}

void Finish(const MatchLock& held, TableOne_kk& table, bool two_rooms) {
  PlayRoom(held, table, 0);
  table.Set_RoomComplete(held, 0, 1);
  if (two_rooms) {
    PlayRoom(held, table, 1);
    table.Set_RoomComplete(held, 1, 1);
  }
}

void AddEntries(const MatchLock& held, GroupOne_kk& group, int from, int to) {
  for (int n = from; n <= to; ++n) {
    SignupOne_kk* entry = group.SignupList(held).AddEntry(held, n);
    entry->Set_Name(held, "Team" + std::to_string(n));
    entry->Set_Members(held, {"P" + std::to_string(n) + "a", "P" + std::to_string(n) + "b"});
  }
}

bool ServerLogContains(const std::string& text) {
  for (const auto& line : ServerLog_Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

struct Exchange {
  std::vector<CommMsg_base> replies;
  bool closed = false;
};

class KioskNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.Set_SelfPrintCode(kPrintCode);
    settings.Set_TDAccounts("td1=Li");
    dir = std::filesystem::path(TestRoot()) / ("kiosk_" + std::to_string(++counter));
    std::filesystem::create_directories(dir);
    host.language = 1;
    handler = std::make_unique<WndField_DeviceHandler>(host, &settings);
    Kiosk_Services services;
    services.print_log = &log;
    services.save_print_log = [this] {
      std::string text;
      PrintLog_Serialize(log, text, true);
      ++saves;
      ASSERT_EQ(File_ReplaceWhole(SideFile(), text.data(), text.size()), FileWriteResult::Ok);
    };
    kiosk = std::make_unique<WndField_Kiosk>(*handler, std::move(services));
    kiosk->Install();
    handler->SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
    ASSERT_EQ(handler->DeviceServer()->Start(0, handler.get(), "127.0.0.1"), 1);
    port = handler->DeviceServer()->Port();
  }
  void TearDown() override { handler.reset(); }

  std::string SideFile() const { return (dir / "club.bri.T_Print").string(); }

  CommMsg_base Request(int id, const std::string& code = "", const std::string& version = "1.0") {
    CommMsg_base m(id);
    Json_SetString(m, "99", version);
    Json_SetInt(m, "97", 1);
    Json_SetString(m, "2", code);
    return m;
  }
  // One connection: the request, every reply until the server closes.
  Exchange Send(const CommMsg_base& request) {
    PadSimulator kiosk_app(port, 0, "");
    Exchange out;
    EXPECT_TRUE(kiosk_app.Connected());
    EXPECT_TRUE(kiosk_app.Send(request));
    CommMsg_base reply;
    while (kiosk_app.Receive(reply)) out.replies.push_back(reply);
    out.closed = kiosk_app.SawEof();
    return out;
  }
  // The one notice of a refused request.
  std::string Refusal(const CommMsg_base& request) {
    const Exchange got = Send(request);
    EXPECT_TRUE(got.closed);
    if (got.replies.size() != 1 || got.replies[0].MsgID() != kMsgID_Notice) {
      ADD_FAILURE() << "no single notice";
      return {};
    }
    return Json_GetString(got.replies[0], kKey_Notes);
  }
  CommMsg_base One(const CommMsg_base& request) {
    const Exchange got = Send(request);
    EXPECT_TRUE(got.closed);
    EXPECT_EQ(got.replies.size(), 1u);
    return got.replies.empty() ? CommMsg_base(-1) : got.replies[0];
  }
  CommMsg_base PrintRequest(int section, int entry, const std::string& code = "") {
    CommMsg_base m = Request(kKioskMsg_Print, code);
    Json_SetInt(m, "11", section);
    Json_SetInt(m, "15", entry);
    return m;
  }
  // (entry, "9") of the list rows of a reply.
  std::vector<std::pair<int, bool>> Rows(const CommMsg_base& reply) {
    std::vector<std::pair<int, bool>> rows;
    const Json::Value list = Json_GetMember(Json_GetMember(reply, "85"), "_o");
    for (const Json::Value& row : list) rows.emplace_back(Json_GetInt(row, "6"), Json_GetBool(row, "9"));
    return rows;
  }

  // The dispatch thread reads and changes the match, the log and `saves` under the match
  // mutex; the test takes it too whenever no request is under way.
  MatchLock Locked() { return MatchLock(host.match); }

  // Team Swiss section 2 "B" (method 31): teams 7 v 8 at table 1 and 9 v 10 at table 2 of
  // round 1; table 1 finished in both rooms.
  GroupOne_kk* TeamSection() {
    const auto lock = Locked();
    FieldOne_kk* field = AddTestField(lock, host.match, MatchType_TeamSwiss);
    field->Set_ScoringMethod(lock, ScoringMethod_TeamIMP);
    GroupOne_kk* group = field->AddGroup(lock, 2, "B", "", "", "");
    AddEntries(lock, *group, 7, 10);
    SessionOne_kk* session = FileNewSession(lock, *group, RSnum_kk(1, 0));
    Finish(lock, *session->AddTable(lock, 1, 7, 8, 0, 0, "1~2", MatchType_TeamSwiss), true);
    session->AddTable(lock, 2, 9, 10, 0, 0, "1~2", MatchType_TeamSwiss);
    return group;
  }

  static inline int counter = 0;
  Net_setting_vx settings;
  RecordingHost host;
  PrintLog log;
  int saves = 0;
  std::filesystem::path dir;
  std::unique_ptr<WndField_DeviceHandler> handler;
  std::unique_ptr<WndField_Kiosk> kiosk;
  int port = 0;
};

TEST_F(KioskNetTest, OldKioskRefusedNewerServed) {
  TeamSection();
  EXPECT_EQ(Refusal(Request(kKioskMsg_Login, "", "0.18")),
            "Please update the self printing app[cn:版本过期,请更新自助打印程序].");
  EXPECT_EQ(Refusal(Request(kKioskMsg_PrintedList, "", "0.18")),
            "Please update the self printing app[cn:版本过期,请更新自助打印程序].");
  for (const char* version : {"0.19", "1.0"}) EXPECT_EQ(One(Request(kKioskMsg_Login, "", version)).MsgID(), 203);
}

TEST_F(KioskNetTest, UnhandledIdOnlyCloses) {
  const Exchange got = Send(Request(204));
  EXPECT_TRUE(got.replies.empty());
  EXPECT_TRUE(got.closed);
}

TEST_F(KioskNetTest, TeamPrintListsAndLog) {
  TeamSection();
  host.language = 1;
  CommMsg_base login = Request(kKioskMsg_Login);
  Json_SetInt(login, "82", 1);  // no code given: no check
  const CommMsg_base listed = One(login);
  ASSERT_EQ(listed.MsgID(), 203);
  EXPECT_EQ(Json_GetInt(listed, "82"), 1);
  // Table 2 is seated but not finished: its teams are not offered.
  EXPECT_EQ(Rows(listed), (std::vector<std::pair<int, bool>>{{7, true}, {8, true}}));
  EXPECT_EQ(Json_GetString(Json_GetMember(listed, "85")["_o"][0], "7"), "Team7");

  for (bool deals : {false, true}) {
    {
      const auto lock = Locked();
      settings.Set_PrintDeals(deals);
      if (deals) ChangeDealGroups(lock, *host.match.Fields()[0]->Groups()[0], [&](DealGroupMap& groups) { groups[10].Add(1, "deal", ""); });
    }
    const CommMsg_base card = One(PrintRequest(2, 7));
    ASSERT_EQ(card.MsgID(), 207);
    EXPECT_TRUE(Json_GetMember(card, "66").isObject());
    EXPECT_FALSE(Json_GetString(card, "83").empty());
    EXPECT_EQ(Json_GetString(card, "102"), "IMP");
    EXPECT_EQ(Json_GetInt(card, "81"), 0);
    EXPECT_EQ(Json_GetInt(card, "11"), 2);
    EXPECT_EQ(Json_GetInt(card, "15"), 7);
    EXPECT_EQ(card.isMember("85"), deals);
  }
  {
    const auto lock = Locked();
    EXPECT_EQ(saves, 2);
  }
  EXPECT_TRUE(ServerLogContains("kiosk print section 2 entry 7"));

  EXPECT_EQ(Rows(One(Request(kKioskMsg_UnprintedList))), (std::vector<std::pair<int, bool>>{{8, false}}));
  EXPECT_EQ(Rows(One(Request(kKioskMsg_PrintedList))), (std::vector<std::pair<int, bool>>{{7, false}}));
  EXPECT_EQ(Rows(One(Request(kKioskMsg_Login))), (std::vector<std::pair<int, bool>>{{7, false}, {8, true}}));

  // What was saved reads back as the same log.
  PrintLog reopened;
  std::string text = File_ReadText(SideFile());
  PrintLog_Serialize(reopened, text, false);
  EXPECT_TRUE(reopened.keys.count("2#10#7"));
}

// A section name holding a character the kiosk's range text splits at (";", "；", "#") is refused
// where it is typed; one stored before (an older match file) reaches the kiosk whole with those
// characters as "_", and the kiosk asks for it in that form. The kiosk drops the blanks of what
// it asks for, so a name with blanks is found without them.
TEST_F(KioskNetTest, AnOldSectionNameTheRangeWouldCutIsListedAndAskedForWhole) {
  GroupOne_kk* group = TeamSection();
  const struct {
    const char* stored;
    const char* listed;  // "5" of the list
    const char* asked;   // "61" as the kiosk's user types it from the list
  } cases[] = {{"B;C", "B_C", "b_c#8"},
               {"公开#1", "公开_1", "公开_1#8"},
               {"甲；乙", "甲_乙", "甲_乙 # 8"},
               {"Open A", "Open A", "open a#8"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    {
      const auto lock = Locked();
      group->Set_GroupName(lock, c.stored);
    }
    CommMsg_base login = Request(kKioskMsg_Login);
    Json_SetString(login, "61", c.asked);
    const CommMsg_base listed = One(login);
    ASSERT_EQ(listed.MsgID(), 203);
    const Json::Value rows = Json_GetMember(Json_GetMember(listed, "85"), "_o");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Json_ToText(rows[0]), std::string("{\"4\":2,\"5\":\"") + c.listed + "\",\"6\":8,\"7\":\"Team8\",\"9\":1}\n");
    CommMsg_base unprinted = Request(kKioskMsg_UnprintedList);
    Json_SetString(unprinted, "61", std::string(c.asked) + ";x#7");
    EXPECT_EQ(Rows(One(unprinted)), (std::vector<std::pair<int, bool>>{{8, false}}));
  }
}

TEST_F(KioskNetTest, AccessCodeCheckedWheneverGiven) {
  TeamSection();
  for (int authenticate : {0, 1}) {
    CommMsg_base login = Request(kKioskMsg_Login, "wrong");
    Json_SetInt(login, "82", authenticate);
    EXPECT_EQ(Refusal(login), "The Access code is incorrect[cn:接入码不正确].");
  }
  EXPECT_EQ(Refusal(PrintRequest(2, 7, "wrong")), "The Access code is incorrect[cn:接入码不正确].");
  EXPECT_EQ(Refusal(Request(kKioskMsg_UnprintedList, "wrong")), "The Access code is incorrect[cn:接入码不正确].");
  {
    const auto lock = Locked();
    EXPECT_TRUE(log.keys.empty());
    EXPECT_EQ(saves, 0);
  }
  // The self-print code and a referee's password pass, letter case ignored.
  EXPECT_EQ(One(PrintRequest(2, 7, "KIOSK1")).MsgID(), 207);
  EXPECT_EQ(One(Request(kKioskMsg_Login, "td1")).MsgID(), 203);
}

TEST_F(KioskNetTest, RefusalsNameTheEntryAndRecordNothing) {
  GroupOne_kk* group = TeamSection();
  host.language = 1;
  EXPECT_EQ(Refusal(PrintRequest(2, 9)), "The entry is incomplete and cannot be printed[cn:录入未完成,不能打印]");
  EXPECT_EQ(Refusal(PrintRequest(2, 99)), "No scorecard found for 2-99[cn:未找到2-99的记分表]");
  host.language = 0;
  EXPECT_EQ(Refusal(PrintRequest(2, 99)), "未找到2-99的记分表");
  // Seated but missing from the entry list.
  host.language = 1;
  {
    const auto lock = Locked();
    group->LastSession()->AddTable(lock, 3, 11, 12, 0, 0, "1~2", MatchType_TeamSwiss);
  }
  EXPECT_EQ(Refusal(PrintRequest(2, 11)), "Unable to get the contestants of 2-11[cn:不能获取2-11的参赛对象]");
  // Paused: nothing to find.
  {
    const auto lock = Locked();
    group->Set_PauseSelfPrint(lock, true);
  }
  EXPECT_EQ(Refusal(PrintRequest(2, 7)), "No scorecard found for 2-7[cn:未找到2-7的记分表]");
  const auto lock = Locked();
  EXPECT_TRUE(log.keys.empty());
  EXPECT_EQ(saves, 0);
}

TEST_F(KioskNetTest, PreviousSessionWhileTheLastHasNoResult) {
  GroupOne_kk* group = TeamSection();
  {
    const auto lock = Locked();
    FileNewSession(lock, *group, RSnum_kk(2, 0))->AddTable(lock, 1, 7, 9, 0, 0, "3~4", MatchType_TeamSwiss);
  }
  EXPECT_EQ(Rows(One(Request(kKioskMsg_Login))).size(), 2u);
  EXPECT_EQ(One(PrintRequest(2, 8)).MsgID(), 207);
  const auto lock = Locked();
  EXPECT_TRUE(log.keys.count("2#10#8"));
}

TEST_F(KioskNetTest, PairSwissCardOfTheSessionFixedMovementOfTheSection) {
  struct Case {
    int match_type;
    int print_start_round;
    int expected_key;  // besides the session's
  };
  for (const Case& c : {Case{MatchType_PairSwiss, 0, -1}, Case{MatchType_Mitchell, 0, 0},
                        Case{MatchType_IndividualSwiss, 0, -1}}) {
    SCOPED_TRACE(c.match_type);
    {
      const auto lock = Locked();
      host.match.ClearFields(lock, false);
      log.keys.clear();
      FieldOne_kk* field = AddTestField(lock, host.match, c.match_type);
      GroupOne_kk* group = field->AddGroup(lock, 3, "P", "", "", "");
      AddEntries(lock, *group, 1, 4);
      for (int round = 1; round <= 2; ++round) {
        SessionOne_kk* session = FileNewSession(lock, *group, RSnum_kk(round, 0));
        TableOne_kk* table = MatchType_IsIndividual(c.match_type)
                                 ? session->AddTable(lock, 1, 1, 2, 3, 4, "1~2", c.match_type)
                                 : session->AddTable(lock, 1, 1, 1 + round, 0, 0, "1~2", c.match_type);
        Finish(lock, *table, false);
      }
    }
    const CommMsg_base card = One(PrintRequest(3, 1));
    ASSERT_EQ(card.MsgID(), 208);
    const Json::Value lines = Json_GetMember(Json_GetMember(card, "66"), "_L");
    // The session's boards, or those of every round.
    EXPECT_EQ(lines.size(), c.expected_key == 0 ? 4u : 2u);
    for (const Json::Value& line : lines) EXPECT_EQ(Json_GetString(line, "15"), "");  // no scores
    EXPECT_FALSE(card.isMember("88"));
    // The card's place, which the kiosk heads itself: the field and the section, and the round
    // and table of a card of one session; not the desktop's title around it.
    const std::string heading = Json_GetString(card, "87");
    EXPECT_EQ(heading.find(Text_SelectLanguage(kText_Scorecard, host.language)), std::string::npos) << heading;
    EXPECT_EQ(heading.rfind("Open P", 0), 0u) << heading;
    const auto lock = Locked();
    EXPECT_TRUE(log.keys.count("3#20#1"));
    EXPECT_EQ(log.keys.count("3#0#1"), c.expected_key == 0 ? 1u : 0u);
  }
}

TEST_F(KioskNetTest, AmericanWhistOneCardPerMeeting) {
  std::optional<MatchLock> lock(std::in_place, host.match);
  FieldOne_kk* field = AddTestField(*lock, host.match, MatchType_TeamAmericanWhist);
  field->Set_ScoringMethod(*lock, ScoringMethod_TeamIMP);
  GroupOne_kk* group = field->AddGroup(*lock, 4, "W", "", "", "");
  AddEntries(*lock, *group, 1, 4);
  // Round 1: 1 meets 2 at tables 1 and 2; round 2: 1 meets 3 at tables 1 and 2.
  const int meets[2] = {2, 3};
  for (int round = 1; round <= 2; ++round) {
    SessionOne_kk* session = FileNewSession(*lock, *group, RSnum_kk(round, 0));
    Finish(*lock, *session->AddTable(*lock, 1, 1, meets[round - 1], 0, 0, "1~2", MatchType_TeamAmericanWhist), false);
    Finish(*lock, *session->AddTable(*lock, 2, meets[round - 1], 1, 0, 0, "1~2", MatchType_TeamAmericanWhist), false);
  }
  lock.reset();
  const Exchange got = Send(PrintRequest(4, 1));
  EXPECT_TRUE(got.closed);
  ASSERT_EQ(got.replies.size(), 2u);
  for (const auto& reply : got.replies) EXPECT_EQ(reply.MsgID(), 207);
  lock.emplace(host.match);
  EXPECT_TRUE(log.keys.count("4#0#1"));
  EXPECT_TRUE(log.keys.count("4#20#1"));

  // One unfinished table of an earlier round refuses the whole print.
  log.keys.clear();
  group->FindSession(RSnum_kk(1, 0))->GetTable(2)->Set_RoomComplete(*lock, 0, 0);
  lock.reset();
  EXPECT_EQ(Refusal(PrintRequest(4, 1)), "The check is not completed and cannot be printed[cn:核对未完成,不能打印]");
  lock.emplace(host.match);
  EXPECT_TRUE(log.keys.empty());
}

TEST_F(KioskNetTest, FourPadFinishedFlagCountsToo) {
  Kiosk_Services services;
  services.print_log = &log;
  services.room_finished_flag = [](const TableOne_kk& table, int) { return table.Get_TableNum() == 2; };
  WndField_Kiosk flagged(*handler, std::move(services));
  TeamSection();
  std::lock_guard lock(host.mutex);
  const std::vector<Kiosk_Session> sessions = flagged.Kiosk_Sessions();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_TRUE(flagged.TableFinished(*sessions[0].session->GetTable(2)));
  EXPECT_TRUE(flagged.TableFinished(*sessions[0].session->GetTable(1)));
  EXPECT_FALSE(kiosk->TableFinished(*sessions[0].session->GetTable(2)));
}

TEST_F(KioskNetTest, BadFramesCloseAndTheMatchStays) {
  TeamSection();
  {
    PadSimulator raw(port, 0, "");
    // A length that cannot be a frame.
    const FrameBytes junk = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 'x', 'y'};
    EXPECT_TRUE(raw.SendBytes(junk));
    EXPECT_TRUE(raw.WaitEof());
  }
  {
    // A kiosk request whose numbers are texts and whose range is an object: refused for the first.
    CommMsg_base odd = Request(kKioskMsg_Print);
    Json_SetString(odd, "11", "two");
    Json_SetString(odd, "15", "seven");
    Json_SetMember(odd, "61", Json::Value(Json::objectValue));
    EXPECT_EQ(Refusal(odd), "The message has data that is too long, out of range or of another type (11); it was not saved.");
  }
  EXPECT_EQ(One(PrintRequest(2, 7)).MsgID(), 207);
}

}  // namespace

// A Mitchell numbers its East-West pairs apart, as negative entries: pair EW 2 (-2) asks for
// its scorecard like any other and gets the section's card (two rounds, two boards each) with
// the print recorded under its own number.
TEST_F(KioskNetTest, AnEastWestPairOfAMitchellPrintsItsCard) {
  {
    const auto lock = Locked();
    FieldOne_kk* field = AddTestField(lock, host.match, MatchType_Mitchell);
    GroupOne_kk* group = field->AddGroup(lock, 3, "M", "", "", "");
    AddEntries(lock, *group, 1, 2);
    AddEntries(lock, *group, -2, -1);
    // Round 1: 1 v EW 1, 2 v EW 2; round 2: 1 v EW 2, 2 v EW 1.
    for (int round = 1; round <= 2; ++round) {
      SessionOne_kk* session = FileNewSession(lock, *group, RSnum_kk(round, 0));
      Finish(lock, *session->AddTable(lock, 1, 1, round == 1 ? -1 : -2, 0, 0, "1~2", MatchType_Mitchell), false);
      Finish(lock, *session->AddTable(lock, 2, 2, round == 1 ? -2 : -1, 0, 0, "1~2", MatchType_Mitchell), false);
    }
  }
  const CommMsg_base card = One(PrintRequest(3, -2));
  ASSERT_EQ(card.MsgID(), 208);
  EXPECT_EQ(Json_GetInt(card, "15"), -2);
  EXPECT_EQ(Json_GetInt(card, "11"), 3);
  EXPECT_EQ(Json_GetMember(Json_GetMember(card, "66"), "_L").size(), 4u);
  const auto lock = Locked();
  EXPECT_EQ(log.keys.count("3#0#-2"), 1u);
}

// A pair whose players' names hold "-", "/" and "'": the kiosk's list and the card's lines carry
// the two players joined by the bare "-" the kiosk reads ("member0-member1"), each name as
// typed; the pages' " - " is theirs alone.
TEST_F(KioskNetTest, APairWithDashedNamesReadsEachNameWhole) {
  {
    const auto lock = Locked();
    FieldOne_kk* field = AddTestField(lock, host.match, MatchType_Mitchell);
    GroupOne_kk* group = field->AddGroup(lock, 3, "M", "", "", "");
    AddEntries(lock, *group, 1, 1);
    AddEntries(lock, *group, -1, -1);
    group->SignupList(lock).FindEntry(1)->Set_Members(lock, {"Jean-Luc", "Ann/Marie"});
    group->SignupList(lock).FindEntry(-1)->Set_Members(lock, {"O'Neil-Smith", "Wu"});
    SessionOne_kk* session = FileNewSession(lock, *group, RSnum_kk(1, 0));
    Finish(lock, *session->AddTable(lock, 1, 1, -1, 0, 0, "1~2", MatchType_Mitchell), false);
  }
  const CommMsg_base list = One(Request(kKioskMsg_Login));
  std::set<std::string> names;
  for (const Json::Value& row : Json_GetMember(Json_GetMember(list, "85"), "_o")) names.insert(Json_GetString(row, "7"));
  EXPECT_EQ(names, (std::set<std::string>{"Jean-Luc-Ann/Marie", "O'Neil-Smith-Wu"}));
  const CommMsg_base card = One(PrintRequest(3, 1));
  ASSERT_EQ(card.MsgID(), 208);
  const Json::Value lines = Json_GetMember(Json_GetMember(card, "66"), "_L");
  ASSERT_EQ(lines.size(), 2u);
  for (const Json::Value& line : lines) {
    EXPECT_EQ(Json_GetString(line, "17"), "Jean-Luc-Ann/Marie");
    EXPECT_EQ(Json_GetString(line, "18"), "O'Neil-Smith-Wu");
  }
}

// What the kiosk receives of a pair card and its list does not follow the server's language:
// the contract with the declarer's letter ("N 4S", never "北 4S"), the players joined by "-", an
// unnamed pair by its number with its side in letters ("EW1", never "东西1"). The words around
// them (the heading) are the server's.
TEST_F(KioskNetTest, TheCardsSeatsSidesAndNamesAreTheKiosksInEveryLanguage) {
  {
    const auto lock = Locked();
    FieldOne_kk* field = AddTestField(lock, host.match, MatchType_Mitchell);
    GroupOne_kk* group = field->AddGroup(lock, 3, "M", "", "", "");
    AddEntries(lock, *group, 1, 1);
    AddEntries(lock, *group, -1, -1);
    group->SignupList(lock).FindEntry(1)->Set_Members(lock, {"Ann", "Bob"});
    group->SignupList(lock).FindEntry(-1)->Set_Members(lock, {});
    SessionOne_kk* session = FileNewSession(lock, *group, RSnum_kk(1, 0));
    Finish(lock, *session->AddTable(lock, 1, 1, -1, 0, 0, "1~2", MatchType_Mitchell), false);
  }
  for (const int language : {Lang_Chinese, Lang_English}) {
    SCOPED_TRACE(language);
    {
      const auto lock = Locked();
      host.language = language;
    }
    const CommMsg_base list = One(Request(kKioskMsg_Login));
    std::set<std::string> names;
    for (const Json::Value& row : Json_GetMember(Json_GetMember(list, "85"), "_o"))
      names.insert(Json_GetString(row, "7"));
    EXPECT_EQ(names, (std::set<std::string>{"Ann-Bob", ""}));
    const CommMsg_base card = One(PrintRequest(3, 1));
    ASSERT_EQ(card.MsgID(), 208);
    const Json::Value lines = Json_GetMember(Json_GetMember(card, "66"), "_L");
    ASSERT_EQ(lines.size(), 2u);
    for (const Json::Value& line : lines) {
      EXPECT_EQ(Json_GetString(line, "3"), "N 4S");
      EXPECT_EQ(Json_GetInt(line, "1"), Seat_North);
      EXPECT_EQ(Json_GetString(line, "17"), "Ann-Bob");
      EXPECT_EQ(Json_GetString(line, "18"), "EW1");
    }
    EXPECT_EQ(Json_GetString(card, "87"), "Open M");
  }
}
