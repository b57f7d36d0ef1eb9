// The play data of the results and real-time messages, built from small hand-made matches:
// one team table in two rooms, a pair of American-whist tables, a pair session.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/bridge_play.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "online/play_data.h"
#include "tests/scoring/score_match.h"
#include "compact_json.h"
#include "tests/model/model_helpers.h"
#include "tests/scoring/played_matches.h"

namespace {

constexpr int kChinese = 0;
constexpr int kEnglish = 1;
constexpr char k3NT = Call_FirstBid + 2 * 5 + Suit_NoTrump;
constexpr char k4H = Call_FirstBid + 3 * 5 + Suit_Hearts;

Json::Value GroupJson(const GroupOne_kk& group, int round, int session) {
  PlayData_Online::PlayData_Group record = PlayData_Online::PlayData_Group::Build(group, round, session, kEnglish);
  Json::Value json(Json::objectValue);
  record.ToJson(json, true);
  return json;
}

Json::Value SessionJson(const SessionOne_kk& session, const std::set<int>& hidden) {
  PlayData_Online::PlayData_Session record = PlayData_Online::PlayData_Session::Build(session, hidden, kEnglish);
  Json::Value json(Json::objectValue);
  record.ToJson(json, true);
  return json;
}

void Play(const MatchLock& held, HistoryOne_newkk* r, char code, char doubled, int declarer, int result, int dup) {
  ASSERT_NE(r, nullptr);
  MATCH_CHECK(held, *r);
  ASSERT_TRUE(r->Set_Result(held, code, doubled, declarer, result));
  r->Set_DupScore(held, dup);
  r->Set_Points0(held, dup * 100);
  r->Set_Points1(held, -dup * 100);
}

// One team table in two rooms: board 1 played in both, board 2 in the open room only.
struct TeamTable {
  ScoreMatch m{MatchType_TeamSwiss, ScoringMethod_TeamIMP};
  SessionOne_kk* s = nullptr;
  TableOne_kk* t = nullptr;
  explicit TeamTable(int match_type = MatchType_TeamSwiss) : m(match_type, ScoringMethod_TeamIMP) {
    const MatchLock held(m.root);
    m.Entry(held, 1)->Set_Name(held, "Lions");
    m.Entry(held, 2)->Set_Name(held, "Tigers");
    s = m.Session(held, 1, 0);
    t = s->AddTable(held, 1, 1, 2, 0, 0, "1~2", match_type);
    // The last name was typed at a pad: it has no entry number and is published whole.
    const std::string names[8] = {"1.Ann", "2.Bob", "1.Cat(c)", "2.Dan", "2.Eve", "1.Fay", "2.Gus", "Hal"};
    for (int i = 0; i < 8; ++i) t->Set_PlayerName(held, i, names[i]);
    HistoryOne_newkk* open = t->FindHistory_byBoard(1, Room_Open);
    Play(held, open, k3NT, 0, Seat_South, 0, 400);
    open->Set_Lead(held, Card_Make(Suit_Spades, 12));
    open->Set_RoomDiff(held, 500);
    Play(held, t->FindHistory_byBoard(1, Room_Closed), k4H, Call_Double, Seat_East, -1, 100);
    Play(held, t->FindHistory_byBoard(2, Room_Open), k4H, 0, Seat_North, 1, 450);
  }
};

TEST(PlayDataGroup, TeamTableGolden) {
  TeamTable f;
  EXPECT_EQ(CompactJson(GroupJson(*f.m.group, 0, 0)),
            R"({"1":1,"5":"A","_V":[{"1":10,"_V":[{"1":1,"2":1,"3":2,"7":"Lions","8":"Tigers","Q":"Gus","R":"Eve",)"
            R"("S":"Fay","T":"Hal","X":"Session,0,0;IMP,0,0","_V":[{"1":1,"2":500,"3":"400","4":"-400","L":"4HX",)"
            R"("M":"E",)"
            R"("N":"-1","Q":100,"b":"3NT","c":"S","d":"=","e":"SQ","f":400},{"1":2,"3":"450","4":"-450","b":"4H",)"
            R"("c":"N","d":"+1","f":450}],"a":"Cat","b":"Ann","c":"Bob","d":"Dan","f":"0","g":"0"}]}]})");
}

TEST(PlayDataSession, HiddenBoardGolden) {
  TeamTable f;
  EXPECT_EQ(CompactJson(SessionJson(*f.s, {1, 2})),
            R"({"1":10,"_V":[{"1":1,"2":1,"3":2,"7":"Lions","8":"Tigers","Q":"Gus","R":"Eve","S":"Fay","T":"Hal",)"
            R"("X":"Session,0,0;IMP,0,0","_V":[{"1":1,"L":"**","M":"=","N":"*","P":"*","b":"**","c":"=",)"
            R"("d":"**","e":"*"},{"1":2,"b":"**","c":"=","d":"**","e":"*"}],"a":"Cat","b":"Ann","c":"Bob",)"
            R"("d":"Dan","f":"0","g":"0"}]})");
}

// Masking comes after the texts: a hidden board keeps nothing that tells its result.
TEST(PlayDataSession, MaskingByRoom) {
  struct Case {
    bool closed_played;
    bool hidden;
  };
  for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
    TeamTable f;
    if (!c.closed_played) {
      const MatchLock held(*f.t);
      f.t->FindHistory_byBoard(1, Room_Closed)->Clear_Result(held, true);
    }
    const std::set<int> hidden = c.hidden ? std::set<int>{1} : std::set<int>{};
    const Json::Value board = SessionJson(*f.s, hidden)["_V"][0]["_V"][0];
    SCOPED_TRACE(CompactJson(board));
    if (!c.hidden) {
      EXPECT_EQ(Json_GetString(board, "b"), "3NT");
      EXPECT_EQ(Json_GetString(board, "L"), "4HX");
      continue;
    }
    EXPECT_EQ(Json_GetString(board, "c"), "=");
    EXPECT_EQ(Json_GetString(board, "b"), "**");
    EXPECT_EQ(Json_GetString(board, "d"), "**");
    EXPECT_EQ(Json_GetString(board, "e"), "*");
    for (const char* key : {"a", "f", "2", "3", "4", "K", "Q"}) EXPECT_FALSE(board.isMember(key)) << key;
    if (c.closed_played) {
      EXPECT_EQ(Json_GetString(board, "M"), "=");
      EXPECT_EQ(Json_GetString(board, "L"), "**");
      EXPECT_EQ(Json_GetString(board, "N"), "*");
      EXPECT_EQ(Json_GetString(board, "P"), "*");
    } else {
      for (const char* key : {"K", "L", "M", "N", "P", "Q"}) EXPECT_FALSE(board.isMember(key)) << key;
    }
  }
}

// A pair field ignores the chosen round and session; the team types keep them.
TEST(PlayDataGroup, ChosenSessionByType) {
  struct Case {
    int match_type;
    size_t sessions;
  };
  for (const Case c : {Case{MatchType_PairCommunication, 2}, Case{MatchType_Mitchell, 2},
                       Case{MatchType_TeamSwiss, 1}, Case{MatchType_PairSwiss, 1}}) {
    ScoreMatch m(c.match_type, ScoringMethod_MatchPoints);
    m.Session(1, 0)->AddTable(MatchLock(m.root), 1, 1, 2, 0, 0, "1", c.match_type);
    m.Session(2, 1)->AddTable(MatchLock(m.root), 1, 1, 2, 0, 0, "2", c.match_type);
    const Json::Value json = GroupJson(*m.group, 2, 1);
    EXPECT_EQ(json["_V"].size(), c.sessions) << c.match_type;
    if (c.sessions == 1) {
      EXPECT_EQ(Json_GetInt(json["_V"][0], "1"), 21);
    }
  }
}

// Type 59: the table with the lower home number carries both rooms, the other room being
// room 0 of its partner table; a table without a partner is left out.
TEST(PlayDataGroup, AmericanWhistPartnerTables) {
  ScoreMatch m(MatchType_TeamAmericanWhist, ScoringMethod_TeamIMP);
  SessionOne_kk* s = m.Session(1, 0);
  TableOne_kk* t1 = s->AddTable(MatchLock(*s), 1, 1, 2, 0, 0, "1", MatchType_TeamAmericanWhist);
  TableOne_kk* t2 = s->AddTable(MatchLock(*s), 2, 2, 1, 0, 0, "1", MatchType_TeamAmericanWhist);
  s->AddTable(MatchLock(*s), 3, 3, 4, 0, 0, "1", MatchType_TeamAmericanWhist);
  const std::string partner_names[4] = {"2.Nn", "1.Ee", "2.Ss", "1.Ww"};
  const MatchLock held(*t2);
  for (int i = 0; i < 4; ++i) t2->Set_PlayerName(held, i, partner_names[i]);
  Play(held, t1->FindHistory_byBoard(1, Room_Open), k3NT, 0, Seat_South, 0, 400);
  Play(held, t2->FindHistory_byBoard(1, Room_Open), k4H, 0, Seat_West, 0, -420);

  const Json::Value tables = GroupJson(*m.group, 0, 0)["_V"][0]["_V"];
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(Json_GetInt(tables[0], "1"), 1);
  EXPECT_EQ(Json_GetString(tables[0], "Q"), "Ss");
  EXPECT_EQ(Json_GetString(tables[0], "R"), "Nn");
  EXPECT_EQ(Json_GetString(tables[0], "S"), "Ee");
  EXPECT_EQ(Json_GetString(tables[0], "T"), "Ww");
  const Json::Value board = tables[0]["_V"][0];
  EXPECT_EQ(Json_GetString(board, "L"), "4H");
  EXPECT_EQ(Json_GetString(board, "M"), "W");
  EXPECT_EQ(Json_GetInt(board, "Q"), -420);

  // The session builder takes every seated table and room 1 of the table itself.
  const Json::Value live = SessionJson(*s, {})["_V"];
  ASSERT_EQ(live.size(), 3u);
  EXPECT_FALSE(live[0].isMember("Q"));
  EXPECT_FALSE(live[0]["_V"][0].isMember("L"));
}

// A bye: "#" after both match scores, no board rows, no name for the missing side; the
// session builder leaves it out.
TEST(PlayDataGroup, ByeTable) {
  for (const int type : {MatchType_TeamSwiss, MatchType_PairSwiss}) {
    ScoreMatch m(type, ScoringMethod_TeamIMP);
    {
      const MatchLock held(*m.Entry(1));
      m.Entry(held, 1)->Set_Name(held, "Lions");
    }
    SessionOne_kk* s = m.Session(1, 0);
    TableOne_kk* t = s->AddTable(MatchLock(*s), 1, 1, 0, 0, 0, "1~2", type);
    {
      const MatchLock held(m.root);
      t->Set_ScoreA(held, 1200);
    }
    const Json::Value table = GroupJson(*m.group, 0, 0)["_V"][0]["_V"][0];
    SCOPED_TRACE(CompactJson(table));
    EXPECT_EQ(Json_GetString(table, "f").back(), '#');
    EXPECT_EQ(Json_GetString(table, "g").back(), '#');
    EXPECT_FALSE(table.isMember("_V"));
    EXPECT_FALSE(table.isMember("8"));
    EXPECT_EQ(table.isMember("7"), MatchType_IsTeam(type));
    EXPECT_FALSE(SessionJson(*s, {}).isMember("_V"));
  }
}

// Knockout: carry-over and penalties over the whole round (results) or up to this session
// (real time); ranks only in the results message.
TEST(PlayDataGroup, KnockoutCarryOverAndRanks) {
  ScoreMatch m(MatchType_TeamKnockout, ScoringMethod_TeamIMP);
  const MatchLock held(m.root);
  m.Entry(held, 1)->Set_Rank(held, 1);
  m.Entry(held, 2)->Set_Rank(held, 2);
  TableOne_kk* first = m.Session(held, 1, 0)->AddTable(held, 1, 1, 2, 0, 0, "1", MatchType_TeamKnockout);
  first->Set_Carry(held, 350, 0);
  first->Set_SessionResultA(held, 1250);
  first->Set_SessionResultB(held, 700);
  TableOne_kk* second = m.Session(held, 1, 1)->AddTable(held, 1, 1, 2, 0, 0, "2", MatchType_TeamKnockout);
  second->Set_Penalty(held, 0, 100);

  const Json::Value group = GroupJson(*m.group, 1, 0);
  ASSERT_EQ(group["_V"].size(), 1u);
  const Json::Value table = group["_V"][0]["_V"][0];
  SCOPED_TRACE(CompactJson(table));
  EXPECT_TRUE(group["_V"][0].isMember("N"));
  EXPECT_EQ(Json_GetString(table, "K"), first->CarryPenalty_Text(1, 1).first);
  EXPECT_EQ(Json_GetString(table, "M"), first->CarryPenalty_Text(2, 1).second);
  EXPECT_FALSE(Json_GetString(table, "M").empty());
  EXPECT_EQ(Json_GetString(table, "O"), "12.5");
  EXPECT_EQ(Json_GetString(table, "P"), "7");
  EXPECT_EQ(Json_GetInt(table, "P1"), 1);
  EXPECT_EQ(Json_GetInt(table, "P2"), 2);

  // Up to this session: the later penalty does not count yet.
  const Json::Value live = SessionJson(*m.group->FindSession(RSnum_kk(1, 0)), {})["_V"][0];
  EXPECT_EQ(Json_GetString(live, "M"), first->CarryPenalty_Text(2, 3).second);
  for (const char* key : {"P1", "P2"}) EXPECT_FALSE(live.isMember(key)) << key;
}

// The play with leaders goes only to the results message.
TEST(PlayDataGroup, PlayOnlyInResults) {
  TeamTable f;
  HistoryOne_newkk* open = f.t->FindHistory_byBoard(1, Room_Open);
  ChangePlay(MatchLock(f.m.root), *open, [&](PlayList_vx& play) { PlayList_AddCard(play, Card_Make(Suit_Spades, 12)); });
  const Json::Value results = GroupJson(*f.m.group, 0, 0)["_V"][0]["_V"][0]["_V"][0];
  const Json::Value live = SessionJson(*f.s, {})["_V"][0]["_V"][0];
  EXPECT_TRUE(results.isMember("ap"));
  EXPECT_FALSE(live.isMember("ap"));
  EXPECT_FALSE(live.isMember("Kp"));
}

// Pair movements and the individual sheet show the stored numbers even where a side text
// was typed in; team types show the text.
TEST(PlayDataGroup, PlainScoreSwitch) {
  struct Case {
    int match_type;
    const char* ns;
  };
  for (const Case c : {Case{MatchType_Mitchell, "400"}, Case{MatchType_CompleteHowell, "400"},
                       Case{MatchType_IndividualSheet, "400"}, Case{MatchType_TeamSwiss, "60%"},
                       Case{MatchType_PairSwiss, "60%"}}) {
    ScoreMatch m(c.match_type, ScoringMethod_MatchPoints);
    SessionOne_kk* s = m.Session(1, 0);
    TableOne_kk* t = s->AddTable(MatchLock(*s), 1, 1, 2, 3, 4, "1", c.match_type);
    HistoryOne_newkk* r = t->FindHistory_byBoard(1, Room_Open);
    const MatchLock held(m.root);
    Play(held, r, k3NT, 0, Seat_South, 0, 400);
    r->Set_SideText0(held, "60%");
    const Json::Value board = GroupJson(*m.group, 0, 0)["_V"][0]["_V"][0]["_V"][0];
    EXPECT_EQ(Json_GetString(board, "3"), c.ns) << c.match_type;
  }
}

// Session builder: both entries needed, all four for the individual types.
TEST(PlayDataSession, QualifyingTables) {
  struct Case {
    int match_type;
    int c, d;
    size_t tables;
  };
  for (const Case c : {Case{MatchType_Mitchell, 0, 0, 2}, Case{MatchType_IndividualSheet, 3, 0, 1},
                       Case{MatchType_IndividualSwiss, 3, 4, 2}}) {
    ScoreMatch m(c.match_type, ScoringMethod_MatchPoints);
    SessionOne_kk* s = m.Session(1, 0);
    s->AddTable(MatchLock(*s), 1, 1, 2, 5, 6, "1", c.match_type);
    s->AddTable(MatchLock(*s), 2, 7, 8, c.c, c.d, "1", c.match_type);
    s->AddTable(MatchLock(*s), 3, 9, 0, 3, 4, "1", c.match_type);
    EXPECT_EQ(SessionJson(*s, {})["_V"].size(), c.tables) << c.match_type;
  }
}

// Individual seats are numbered names, "-" for an entry not in the list.
TEST(PlayDataSession, IndividualSeats) {
  ScoreMatch m(MatchType_IndividualSwiss, ScoringMethod_MatchPoints);
  {
    const MatchLock held(*m.Entry(1));
    m.Entry(held, 1)->Set_Name(held, "Ann");
  }
  SessionOne_kk* s = m.Session(1, 0);
  s->AddTable(MatchLock(*s), 1, 1, 2, 3, 4, "1", MatchType_IndividualSwiss);
  const Json::Value table = SessionJson(*s, {})["_V"][0];
  EXPECT_EQ(Json_GetString(table, "b"), m.Entry(1)->NumberedName(For::Page, MatchType_IndividualSwiss, Lang_English).Text());
  for (const char* key : {"a", "c", "d"}) EXPECT_EQ(Json_GetString(table, key), "-") << key;
}

// Absent keys: no declarer seat, empty names, a session without tables.
TEST(PlayDataGroup, AbsentKeys) {
  ScoreMatch m(MatchType_Mitchell, ScoringMethod_MatchPoints);
  const MatchLock held(m.root);
  m.group->Set_GroupName(held, "");
  SessionOne_kk* s = m.Session(held, 1, 0);
  TableOne_kk* t = s->AddTable(held, 1, 1, 2, 0, 0, "1", MatchType_Mitchell);
  ASSERT_TRUE(t->FindHistory_byBoard(1, Room_Open)->Set_Result(held, Call_Pass, 0, Seat_None, 0));
  m.Session(held, 2, 0);
  const Json::Value json = GroupJson(*m.group, 0, 0);
  SCOPED_TRACE(CompactJson(json));
  EXPECT_FALSE(json.isMember("5"));
  const Json::Value board = json["_V"][0]["_V"][0]["_V"][0];
  EXPECT_EQ(Json_GetString(board, "b"), "Pass");
  EXPECT_FALSE(board.isMember("c"));
  EXPECT_FALSE(json["_V"][0].isMember("N"));
  EXPECT_FALSE(json["_V"][1].isMember("_V"));
}

// Records read back what they wrote; the group's sessions are never read.
TEST(PlayDataGroup, JsonRoundTrip) {
  TeamTable f;
  PlayData_Online::PlayData_Session session = PlayData_Online::PlayData_Session::Build(*f.s, {}, kChinese);
  Json::Value json(Json::objectValue);
  session.ToJson(json, true);
  PlayData_Online::PlayData_Session back;
  back.ToJson(json, false);
  Json::Value again(Json::objectValue);
  back.ToJson(again, true);
  EXPECT_EQ(CompactJson(again), CompactJson(json));

  Json::Value group = GroupJson(*f.m.group, 0, 0);
  PlayData_Online::PlayData_Group read;
  read.ToJson(group, false);
  EXPECT_EQ(read.id, 1);
  EXPECT_EQ(read.name, "A");
  EXPECT_TRUE(read.sessions.empty());
}

}  // namespace

// A Mitchell in match points where board 3 was played at table 1 only: it is compared with
// nothing and scores for neither pair. The play data carries each side's score as the number,
// 0, as for any board of a pair event; "-" is only how the pages show such a board.
TEST(PlayDataGroup, BoardPlayedOnceCarriesNumbers) {
  const played_match::MitchellPlayedOnce played(ScoringMethod_MatchPoints);
  const MatchLock held(played.m->match);
  ASSERT_TRUE(played.once->Side_Uncompared(0) && played.once->Side_Uncompared(1));
  const Json::Value table = GroupJson(*played.m->section, 0, 0)["_V"][0]["_V"][0];
  ASSERT_EQ(Json_GetInt(table, "1"), 1) << CompactJson(table);
  const Json::Value* board3 = nullptr;
  for (const Json::Value& board : table["_V"])
    if (Json_GetInt(board, "1") == 3) board3 = &board;
  ASSERT_NE(board3, nullptr) << CompactJson(table);
  EXPECT_EQ(Json_GetString(*board3, "3"), "0") << CompactJson(*board3);
  EXPECT_EQ(Json_GetString(*board3, "4"), "0") << CompactJson(*board3);
  // The compared boards keep their match points: board 1, +420 against +450, 0 and 100.
  for (const Json::Value& board : table["_V"]) {
    if (Json_GetInt(board, "1") != 1) continue;
    EXPECT_EQ(Json_GetString(board, "3"), "0");
    EXPECT_EQ(Json_GetString(board, "4"), "100");
  }
}
