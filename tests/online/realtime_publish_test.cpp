// The real-time pass called directly with a chosen "now": which section is due, what is stamped,
// and the 530 built for it (hidden boards, counted tables).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "movements/round/next_round.h"
#include "online/realtime_publish.h"
#include "tests/scoring/score_match.h"
#include "compact_json.h"
#include "tests/model/model_helpers.h"

namespace {

constexpr int kEnglish = 1;
constexpr TimeValue kNow = 1'800'000'000;
// Bids are numbered level by level with five strains to a level, so level 4 starts 3 * 5 places
// after the first bid.
constexpr char k4H = Call_FirstBid + 3 * 5 + Suit_Hearts;
const CenterAccount kAccount{PeerText_Plain("ClubA"), PeerText_Plain("pw")};
const std::string kHost = "centre.example";

// Ranks run down from "to", so the cards come out highest first; 11 to 14 are jack to ace.
std::string Cards(int suit, int from, int to) {
  std::string cards;
  for (int rank = to; rank >= from; --rank) cards += Card_Make(suit, rank);
  return cards;
}

// Every board gets the same four 13-card hands, in the order North, East, South, West: North and
// East share the spades and hearts, South holds the diamonds and West the clubs.
DealList_kk::DealOne_kk Deal(int board) {
  DealList_kk::DealOne_kk deal;
  deal.SetBoardNumber(board);
  deal.SetHands(Cards(Suit_Spades, 2, 10) + Cards(Suit_Hearts, 2, 5),
                Cards(Suit_Spades, 11, 14) + Cards(Suit_Hearts, 6, 14), Cards(Suit_Diamonds, 2, 14),
                Cards(Suit_Clubs, 2, 14));
  return deal;
}

// A failed ASSERT leaves this helper but not the calling test. A passed-out or cancelled board has
// no declarer and gets -1; any other code is entered as a contract by North.
void Result(const MatchLock& held, TableOne_kk* t, int board, int room, char code, char doubled, int result) {
  MATCH_CHECK(held, *t);
  HistoryOne_newkk* h = t->FindHistory_byBoard(board, room);
  ASSERT_NE(h, nullptr) << board;
  const int declarer = (code == Call_Pass || code == Call_Cancelled || code == Call_CancelledByTD) ? -1 : Seat_North;
  ASSERT_TRUE(h->Set_Result(held, code, doubled, declarer, result));
}

// A team section in round 1 with five boards: table 1 still plays board 5 in the open room,
// table 2 is done (board 3 redoubled, board 4 passed out, board 2 cancelled by the director),
// table 3 is a bye and table 4 a forfeit still "playing" board 4.
struct RealtimeMatch {
  ScoreMatch m{MatchType_TeamSwiss, ScoringMethod_TeamIMP};
  // Declared after m so that it is destroyed first and the lock is released while the match still
  // exists.
  const MatchLock held{m.root};  // as the publishing thread picks: with the match mutex held
  TableOne_kk* t1 = nullptr;
  TableOne_kk* t2 = nullptr;

  RealtimeMatch() {
    for (int e = 1; e <= 7; ++e) m.Entry(held, e)->Set_Name(held, "Team" + std::to_string(e));
    m.group->Set_OnlineId(held, 77);
    m.group->Set_RealtimePolicy(held, 0);
    // 1000 seconds is more than the 300 second interval, so the section starts out due at kNow.
    m.group->Set_LastRealtimeUpload(held, kNow - 1000);
    SessionOne_kk* s = m.Session(held, 1, 0);
    t1 = s->AddTable(held, 1, 1, 2, 0, 0, "1~5", MatchType_TeamSwiss);
    t2 = s->AddTable(held, 2, 3, 4, 0, 0, "1~5", MatchType_TeamSwiss);
    s->AddTable(held, 3, 5, 0, 0, 0, "1~5", MatchType_TeamSwiss);
    TableOne_kk* t4 = s->AddTable(held, 4, 6, 7, 0, 0, "1~5", MatchType_TeamSwiss);
    t4->Set_ForfeitSignup(held, 6);
    for (int board = 1; board <= 5; ++board) {
      for (int room : {Room_Open, Room_Closed}) {
        // Table 1's open room is left out for board 5 and gets its contract after the loop. Its
        // closed room is entered here, so the tests can see a finished result being masked.
        if (!(board == 5 && room == Room_Open)) Result(held, t1, board, room, k4H, 0, 0);
        char code = k4H, doubled = 0;
        if (board == 3) doubled = Call_Redouble;
        if (board == 4) code = Call_Pass;
        if (board == 2) code = Call_CancelledByTD;
        // The 4H contracts on boards 1, 3 and 5 go one down. The pass and the cancellation carry
        // no trick result, and still these boards do not count as being in play.
        Result(held, t2, board, room, code, doubled, code == k4H ? -1 : kResult_None);
      }
      // One deal is added per board in ascending order, the order in which the tests expect the
      // deal rows.
      ChangeDealGroups(held, *m.group, [&](DealGroupMap& groups) { groups[10].Deals().push_back(Deal(board)); });
    }
    Result(held, t1, 5, Room_Open, k4H, 0, kResult_None);  // bid, no result yet
  }
};

std::vector<int> Boards(const Json::Value& deals) {
  std::vector<int> boards;
  for (const Json::Value& d : deals) boards.push_back(d["1"].asInt());
  return boards;
}

TEST(RealtimeHiddenBoards, ByPolicy) {
  RealtimeMatch f;
  // One table still playing is enough for policy 0 to hide a board. The forfeit at table 4 has no
  // results at all, yet boards 1 to 4 stay visible, because that table is not counted.
  EXPECT_EQ(Realtime_HiddenBoards(*f.m.group, 0), std::set<int>{5});
  EXPECT_EQ(Realtime_HiddenBoards(*f.m.group, 1), std::set<int>{});
  EXPECT_EQ(Realtime_HiddenBoards(*f.m.group, 9), std::set<int>{});
  // A second table still playing board 5 needs policy 2 to show it.
  Result(f.held, f.t2, 5, Room_Closed, k4H, Call_Double, kResult_None);
  // Policies 1 and 2 act as the number of tables that may still be playing a shown board: two
  // tables exceed 1, so board 5 is hidden, but they do not exceed 2.
  EXPECT_EQ(Realtime_HiddenBoards(*f.m.group, 1), std::set<int>{5});
  EXPECT_EQ(Realtime_HiddenBoards(*f.m.group, 2), std::set<int>{});
}

TEST(RealtimeMessage, PolicyZeroHidesTheBoardInPlay) {
  RealtimeMatch f;
  CommMsg_base msg;
  // The message is built directly here, so neither the interval nor the upload stamp plays a part.
  Realtime_BuildMessage(*f.m.group, msg, kEnglish, kAccount);
  EXPECT_EQ(msg.MsgID(), kCenterMsg_Realtime);
  EXPECT_EQ(Json_GetInt(msg, "5"), 77);
  EXPECT_EQ(Json_GetString(msg, "2"), "pw");
  EXPECT_EQ(Json_GetString(msg, "12"), f.m.group->SessionNameText(1, kEnglish));
  // Tables 1 and 2 only: the bye and the forfeit are neither rows nor counted.
  ASSERT_EQ(msg["85"].size(), 2u);
  EXPECT_EQ(msg["85"][0]["1"].asInt(), 1);
  EXPECT_EQ(msg["85"][1]["1"].asInt(), 2);
  EXPECT_EQ(msg["85"][0]["a"].asString(), f.m.group->SignupList().FindEntry(1)->NumberedName(For::Page, MatchType_TeamSwiss, Lang_English).Text());
  EXPECT_EQ(Boards(msg["86"]), (std::vector<int>{1, 2, 3, 4}));
  // Board 5 of table 1 is masked in the play data (its closed room was played); board 4 is not.
  const Json::Value& boards = msg["87"]["_V"][0]["_V"];
  // Guards the fixed indexes below: the rows follow the board numbers, so index 4 is board 5 and
  // index 3 is board 4.
  ASSERT_EQ(boards.size(), 5u);
  EXPECT_EQ(boards[4]["1"].asInt(), 5);
  EXPECT_EQ(boards[4]["L"].asString(), "**");
  EXPECT_EQ(boards[3]["b"].asString(), "4H");
  // Seven matches the number of teams in the fixture, so the teams of the bye and the forfeit
  // belong here although their tables are missing from "85".
  EXPECT_EQ(msg["15"].size(), 7u);
}

TEST(RealtimeMessage, PolicyNineSendsEveryDeal) {
  RealtimeMatch f;
  f.m.group->Set_RealtimePolicy(f.held, 9);
  CommMsg_base msg;
  Realtime_BuildMessage(*f.m.group, msg, kEnglish, kAccount);
  EXPECT_EQ(Boards(msg["86"]), (std::vector<int>{1, 2, 3, 4, 5}));
  // The same cell reads "**" under policy 0; with nothing hidden the closed-room contract comes
  // through.
  EXPECT_EQ(msg["87"]["_V"][0]["_V"][4]["L"].asString(), "4H");
}

TEST(RealtimeMessage, TheOnlineIdOfAFieldRankedAcross) {
  RealtimeMatch f;
  GroupOne_kk* b = f.m.AddGroup(f.held, 2, "B");
  b->Set_OnlineId(f.held, 5);
  f.m.field->Set_AcrossField(f.held, true);
  CommMsg_base msg;
  Realtime_BuildMessage(*b, msg, kEnglish, kAccount);
  // The message is built for section B, whose own id is 5, but in a field ranked across its
  // sections it carries the id of the first section.
  EXPECT_EQ(Json_GetInt(msg, "5"), 77);
}

TEST(RealtimePick, WhenASectionIsDue) {
  struct Case {
    const char* what;
    int policy;
    int online_id;
    bool session;
    TimeValue last;
    bool due;
  };
  // The interval is 300 seconds inclusive and is measured in both directions, so a stamp lying 300
  // seconds ahead, as after the clock was set back, is due as well. The remaining rows each take
  // away or change one condition while the stamp is old enough.
  const Case cases[] = {
      {"due", 0, 77, true, kNow - 300, true},
      {"299 s ago", 0, 77, true, kNow - 299, false},
      {"300 s ahead", 0, 77, true, kNow + 300, true},
      {"299 s ahead", 0, 77, true, kNow + 299, false},
      {"policy off", -1, 77, true, kNow - 1000, false},
      {"policy 9", 9, 77, true, kNow - 1000, true},
      {"no online id", 0, 0, true, kNow - 1000, false},
      {"no session", 0, 77, false, kNow - 1000, false},
  };
  for (const Case& c : cases) {
    ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
    const MatchLock held(m.root);
    m.group->Set_RealtimePolicy(held, c.policy);
    m.group->Set_OnlineId(held, c.online_id);
    m.group->Set_LastRealtimeUpload(held, c.last);
    if (c.session) m.Session(held, 1, 0);
    CommMsg_base msg;
    const std::string host = Realtime_PickDueSection(held, m.root, kHost, kNow, kEnglish, kAccount, msg);
    EXPECT_EQ(host, c.due ? kHost : "") << c.what;
    // An id of 0 shows that the message was left unbuilt when nothing was due.
    EXPECT_EQ(msg.MsgID(), c.due ? kCenterMsg_Realtime : 0) << c.what;
    // The stamp takes the "now" that was passed in, and a section that is not due keeps its old
    // one.
    EXPECT_EQ(m.group->Get_LastRealtimeUpload(), c.due ? kNow : c.last) << c.what;
  }
}

TEST(RealtimePick, OnlyRoundByRoundFields) {
  // Policy, online id and session are all set below, so the match type is what these cases test.
  // The individual Swiss is refused too, although it is a Swiss.
  for (int type : {MatchType_Mitchell, MatchType_TeamAmericanWhist, MatchType_IndividualSwiss}) {
    ScoreMatch m(type, type == MatchType_Mitchell ? ScoringMethod_MatchPoints : ScoringMethod_TeamIMP);
    const MatchLock held(m.root);
    m.group->Set_RealtimePolicy(held, 0);
    m.group->Set_OnlineId(held, 1);
    m.Session(held, 1, 0);
    CommMsg_base msg;
    EXPECT_EQ(Realtime_PickDueSection(held, m.root, kHost, kNow, kEnglish, kAccount, msg), "") << type;
  }
}

TEST(RealtimePick, TwoDueSectionsGoOutInTwoPasses) {
  RealtimeMatch f;
  GroupOne_kk* b = f.m.AddGroup(f.held, 2, "B");
  b->Set_OnlineId(f.held, 78);
  b->Set_RealtimePolicy(f.held, 9);
  b->Set_LastRealtimeUpload(f.held, kNow - 1000);
  // Without a session of its own, section B would not be due.
  f.m.Session(f.held, 1, 0, b);
  CommMsg_base first, second, third;
  EXPECT_EQ(Realtime_PickDueSection(f.held, f.m.root, kHost, kNow, kEnglish, kAccount, first), kHost);
  EXPECT_EQ(Json_GetInt(first, "5"), 77);
  // One call sends one section. The first call stamped section 77 with kNow, so two seconds later
  // it is not due and 78 gets its turn; by the third call both stamps are fresh.
  EXPECT_EQ(Realtime_PickDueSection(f.held, f.m.root, kHost, kNow + 2, kEnglish, kAccount, second), kHost);
  EXPECT_EQ(Json_GetInt(second, "5"), 78);
  EXPECT_EQ(Realtime_PickDueSection(f.held, f.m.root, kHost, kNow + 4, kEnglish, kAccount, third), "");
}

TEST(RealtimePick, WithoutAHostTheSectionIsStampedAndNothingBuilt) {
  RealtimeMatch f;
  CommMsg_base msg;
  EXPECT_EQ(Realtime_PickDueSection(f.held, f.m.root, "", kNow, kEnglish, kAccount, msg), "");
  EXPECT_EQ(msg.MsgID(), 0);
  EXPECT_EQ(f.m.group->Get_LastRealtimeUpload(), kNow);
  // The stamp was moved although nothing was sent, so the next attempt waits the full interval:
  // refused at 299 seconds, accepted at 300.
  EXPECT_EQ(Realtime_PickDueSection(f.held, f.m.root, kHost, kNow + 299, kEnglish, kAccount, msg), "");
  EXPECT_EQ(Realtime_PickDueSection(f.held, f.m.root, kHost, kNow + 300, kEnglish, kAccount, msg), kHost);
}

TimeValue FixedNow() { return kNow; }

TEST(RealtimePick, SwitchingOnMakesTheSectionDueAtOnce) {
  // Must be installed before SetRealtimeUpload, which derives the new stamp from the current time.
  Time_SetNowFunction(&FixedNow);
  RealtimeMatch f;
  f.m.group->Set_RealtimePolicy(f.held, -1);
  f.m.group->Set_LastRealtimeUpload(f.held, kNow);
  f.m.group->SetRealtimeUpload(f.held, 1);
  // Switching on from -1 sets the stamp back by one day. With the stamp of kNow given above, the
  // section would have had to wait 300 seconds.
  EXPECT_EQ(f.m.group->Get_LastRealtimeUpload(), kNow - 86400);
  CommMsg_base msg;
  EXPECT_EQ(Realtime_PickDueSection(f.held, f.m.root, kHost, kNow, kEnglish, kAccount, msg), kHost);
  // The clock function is shared by the whole process and must not stay fixed for later tests. The
  // checks above are EXPECTs, so a failure still reaches this line.
  Time_SetNowFunction(nullptr);
}

}  // namespace
