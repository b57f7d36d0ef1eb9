// The Butler ranking and datum upload records: their JSON and how the section's Butler data
// fills them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bridge_auction.h"
#include "core/json_record.h"
#include "online/butler_upload.h"
#include "scoring/butler.h"
#include "tests/scoring/score_match.h"

namespace {

// Empty indentation puts the record on one line, and JsonCpp keeps object keys sorted, so whole
// rows can be compared as text.
std::string Text(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, v);
}

// Fields still at their defaults write no key. The one object passes through all three rows, so a
// key written by any of them would show up.
TEST(ButlerUpload, EmptyRowsWriteEmptyObjects) {
  Json::Value object(Json::objectValue);
  Butlerlist_Online::ButlerOne_Online().ToJson(object);
  EXPECT_EQ(Text(object), "{}");
  DatumList_up_Online::Online_DatumTable_up().ToJson(object);
  EXPECT_EQ(Text(object), "{}");
  DatumList_up_Online::Online_DatumBoard_up().ToJson(object);
  EXPECT_EQ(Text(object), "{}");
}

// Averages are held in thousandths and written as decimal text: 1500 becomes "1.5" and -12345
// becomes "-12.345". The name loses its entry number and bracketed part, so "12.Ann Lee(capt)" is
// sent as "Ann Lee".
TEST(ButlerUpload, PlayerRowKeys) {
  Calc_butler_datum::PlayerList_Butler players;
  auto& p = players.players["12.Ann Lee(capt)"];
  p.rank = 3;
  p.adjusted_average = 1500;
  p.average = -12345;
  p.opponents_average = 0;
  // Zero boards drop key "6", whereas zero IMPs below are still written, as "9":"0".
  p.boards = 0;
  p.imps = 0;
  p.team_name = PeerText_Plain("Lions");
  players.players["3.Bo"].imps = -7;
  players.players["3.Bo"].boards = 4;

  Butlerlist_Online list;
  PlayerList_Butler_FillButlerlist_Online(players, list);
  Json::Value array(Json::arrayValue);
  list.ToJson(array);
  ASSERT_EQ(array.size(), 2u);
  // Player-text order: "12.Ann..." before "3.Bo".
  EXPECT_EQ(Text(array[0]), R"({"1":3,"2":"Ann Lee","3":"1.5","4":"-12.345","5":"0","7":"Lions","9":"0"})");
  EXPECT_EQ(Json_GetInt(array[1], "6"), 4);
  EXPECT_EQ(Json_GetString(array[1], "9"), "-7");
  // The rank of this player was never set, so its key is left out.
  EXPECT_FALSE(array[1].isMember("1"));
}

TEST(ButlerUpload, DatumListWithoutTablesWritesOnlyItsKey) {
  ScoreMatch m(51, 31);
  DatumList_up_Online list;
  Calc_butler_datum_FillDatumList_up_Online(m.group->ButlerData(), list, RSnum_kk(2, 1), *m.group);
  Json::Value record;
  list.ToJson(record, false);
  // Key "1" packs round and session as 2 * 10 + 1 = 21. With no tables, neither "_T" nor "_B"
  // appears.
  EXPECT_EQ(Text(record), R"({"1":21})");
}

// Enters a valid result, then sets the score directly, so a case can use 620 or -600 without
// finding a contract that yields it. The caller must already hold the match lock.
void Played(const MatchLock& held, HistoryOne_newkk* r, int dup) {
  MATCH_CHECK(held, *r);
  EXPECT_TRUE(r->Set_Result(held, Call_FirstBid, 0, 0, 0));
  r->Set_DupScore(held, dup);
}

TEST(ButlerUpload, DatumRowsFromASection) {
  ScoreMatch m(51, 31);
  const MatchLock held(m.root);
  m.Entry(held, 1)->Set_Name(held, "Lions");
  m.Entry(held, 2)->Set_Name(held, "Tigers");
  m.Entry(held, 3)->Set_Name(held, "Bears");
  SessionOne_kk* s = m.Session(held, 1, 0);
  TableOne_kk* t1 = s->AddTable(held, 1, 1, 2, 0, 0, "1~2", 51);
  TableOne_kk* t2 = s->AddTable(held, 2, 3, 9, 0, 0, "1~2", 51);  // entry 9 is not in the list
  // All eight names differ, so a seat written under the wrong key shows. The keys do not follow
  // the index order: "h" to "k" take indexes 2, 0, 1, 3 and "l" to "o" take 6, 4, 5, 7.
  const std::string names[8] = {"1.Ann", "2.Bob", "1.Cat", "2.Dan", "2.Eve", "1.Fay", "2.Gus", "1.Hal"};
  for (int i = 0; i < 8; ++i) t1->Set_PlayerName(held, i, names[i]);
  // The second argument is the room: 0 for open, 1 for closed.
  Played(held, t1->FindHistory_byBoard(1, 0), 620);
  Played(held, t1->FindHistory_byBoard(1, 1), -600);
  Played(held, t1->FindHistory_byBoard(2, 0), 100);
  Played(held, t2->FindHistory_byBoard(1, 0), 170);
  Played(held, t2->FindHistory_byBoard(1, 1), 650);
  // Must follow the scores and precede the fill, which reads the computed data. Board 1 has the
  // datum (620 - 600 + 170 + 650) / 4 = 210, and 620 is 410 above it, worth 9 IMPs.
  GroupOne_CalcButlerDatum(held, *m.group, 51);

  DatumList_up_Online list;
  Calc_butler_datum_FillDatumList_up_Online(std::as_const(*m.group).ButlerData(), list, RSnum_kk(1, 0), *m.group);
  Json::Value record;
  list.ToJson(record, true);
  EXPECT_EQ(Json_GetInt(record, "1"), 10);
  ASSERT_EQ(record["_T"].size(), 2u);
  // Board 1 datum 210: 620 → 9, -600 → -13, 170 → -1, 650 → 10; board 2 alone: 0.
  EXPECT_EQ(Text(record["_T"][0]),
            R"({"T":"Lions","U":"Tigers","a":1,"b":9,"c":-13,"h":"1.Cat","i":"1.Ann","j":"2.Bob","k":"2.Dan",)"
            R"("l":"2.Gus","m":"2.Eve","n":"1.Fay","o":"1.Hal"})");
  EXPECT_EQ(Json_GetString(record["_T"][1], "T"), "Bears");
  // Entry 9 does not exist, so the away name is left out while the rest of the table is still
  // written.
  EXPECT_FALSE(record["_T"][1].isMember("U"));
  // Board 2 was played in the open room only: no board row for it.
  ASSERT_EQ(record["_B"].size(), 2u);
  // "e" is the open room and "f" the closed room, both in IMPs as text, against the datum 210 in
  // "k".
  EXPECT_EQ(Text(record["_B"][0]), R"({"a":1,"b":1,"e":"9","f":"-13","k":210})");
  EXPECT_EQ(Text(record["_B"][1]), R"({"a":2,"b":1,"e":"-1","f":"10","k":210})");

  // A table whose closed room has no results writes no "c" and no board rows.
  for (auto& [n, d] : m.group->ButlerData().rounds[0]->tables) d.closed_room.clear();
  DatumList_up_Online open_only;
  Calc_butler_datum_FillDatumList_up_Online(m.group->ButlerData(), open_only, RSnum_kk(1, 0), *m.group);
  Json::Value second;
  open_only.ToJson(second, true);
  EXPECT_FALSE(second["_T"][0].isMember("c"));
  // A board row needs a result from both rooms, so emptying the closed rooms removes the whole
  // "_B" array.
  EXPECT_FALSE(second.isMember("_B"));
}

}  // namespace
