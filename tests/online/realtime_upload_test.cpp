// The real-time table rows and the deal rows of the real-time and results messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "online/realtime_upload.h"
#include "tests/scoring/score_match.h"
#include "tests/scoring/played_matches.h"
#include "compact_json.h"

namespace {

constexpr int kChinese = 0;
constexpr int kEnglish = 1;

std::string Cards(int suit, int from, int to) {
  std::string cards;
  for (int rank = to; rank >= from; --rank) cards += Card_Make(suit, rank);
  return cards;
}

// North holds no honour at all.
DealList_kk::DealOne_kk Deal(int board, const std::string& dds) {
  // The hands are the same for every board; just the number and the double-dummy text vary, and an
  // empty text means there is no double-dummy result.
  DealList_kk::DealOne_kk deal;
  deal.SetBoardNumber(board);
  deal.SetHands(Cards(Suit_Spades, 2, 10) + Cards(Suit_Hearts, 2, 5),
                Cards(Suit_Spades, 11, 14) + Cards(Suit_Hearts, 6, 14), Cards(Suit_Diamonds, 2, 14),
                Cards(Suit_Clubs, 2, 14));
  deal.SetDDSText(dds);
  return deal;
}

TEST(RealtimeUpload, TableRowWithUnknownAwayEntry) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamVP);
  TableOne_kk* t = nullptr;
  {
    // The lock covers the set-up and ends with this block; the row is built after it is released.
    // The table pointer is used beyond the block.
    const MatchLock held(m.root);
    m.Entry(held, 3)->Set_Name(held, "Lions");
    t = m.ScoredTable(held, m.Session(held, 1, 0), 4, 3, 9, 1500, 500);
  }
  RealtimeScore_up_Online list;
  // The text "15" is passed through to the row as its "3"; the table number, entries and scores
  // are taken from the table itself.
  list.Add(RealtimeScore_up_Online::MakeRow(*t, *m.group, PeerText_Plain("15"), kEnglish));
  Json::Value array(Json::arrayValue);
  list.ToJson(array);
  ASSERT_EQ(array.size(), 1u);
  SCOPED_TRACE(CompactJson(array[0]));
  EXPECT_EQ(Json_GetInt(array[0], "1"), 4);
  EXPECT_EQ(Json_GetString(array[0], "3"), "15");
  EXPECT_EQ(Json_GetInt(array[0], "5"), 3);
  // The number of the unknown entry is still sent; it is the name in "b" that falls back to "-".
  EXPECT_EQ(Json_GetInt(array[0], "7"), 9);
  EXPECT_EQ(Json_GetString(array[0], "a"), m.Entry(3)->NumberedName(For::Page, MatchType_TeamSwiss, Lang_English).Text());
  EXPECT_EQ(Json_GetString(array[0], "b"), "-");
  // The expected scores come from the same peer text the row should use, so the test checks which
  // side goes under which key and not the format of the score.
  const auto side = [&](bool home) {
    return t->SideScore_Text(For::Peer, home, MatchType_TeamSwiss, ScoringMethod_TeamVP, kEnglish).second;
  };
  EXPECT_EQ(Json_GetString(array[0], "d"), side(true));
  EXPECT_EQ(Json_GetString(array[0], "f"), side(false));
  // With equal scores, a row that swapped home and away would pass the two checks above.
  EXPECT_NE(side(true), side(false));
}

TEST(DealUpload, RowGolden) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  PBNlist_up_Online list;
  list.Add(PBNlist_up_Online::MakeRow(Deal(1, "98765432109876543210"), *m.field, kEnglish));
  list.Add(PBNlist_up_Online::MakeRow(Deal(2, ""), *m.field, kEnglish));
  Json::Value array(Json::arrayValue);
  list.ToJson(array);
  ASSERT_EQ(array.size(), 2u);
  // The deal text starts at North and goes clockwise, suits in the order spades, hearts, diamonds,
  // clubs, with nothing between the dots for a void. Honours count 4, 3, 2, 1 from ace to jack:
  // East has two suits headed by AKQJ, so "e" is 20, while South and West have one each and get
  // 10.
  EXPECT_EQ(CompactJson(array[0]),
            R"({"1":1,"3":"N:T98765432.5432.. AKQJ.AKQJT9876.. ..AKQJT98765432. ...AKQJT98765432",)"
            R"("5":"98765432109876543210","a":"None","d":10,"e":20,"f":10})");
  // No double-dummy result: no "5"; North without honours: no "c".
  EXPECT_FALSE(array[1].isMember("5"));
  EXPECT_FALSE(array[1].isMember("c"));
}

// Names by language, and the trick methods' game type 7.
TEST(DealUpload, Vulnerability) {
  for (const int method : {ScoringMethod_TeamIMP, ScoringMethod_TrickMatchPoints, ScoringMethod_TrickDifference,
                           ScoringMethod_TeamTricks}) {
    ScoreMatch m(MatchType_TeamSwiss, method);
    // The temporary lock lives until the end of this statement, so it is free again before the
    // rows are made.
    m.field->Set_VulSetting(MatchLock(*m.field), 0);
    const int game_type = ScoringMethod_IsWinTrick(method) ? 7 : 0;
    for (int board = 1; board <= 4; ++board) {
      // The expected value is worked out from the board number and game type, so a row that
      // ignored the trick methods' type would fail wherever the two types differ.
      const int vul = Vul_OfBoard(board, game_type);
      EXPECT_EQ(PBNlist_up_Online::MakeRow(Deal(board, ""), *m.field, kChinese).vulnerable, Vul_Name(vul, true));
      EXPECT_EQ(PBNlist_up_Online::MakeRow(Deal(board, ""), *m.field, kEnglish).vulnerable, Vul_Name(vul, false));
    }
  }
  // The loop compares names with names and would not notice a wrong wording; these four lines fix
  // the English text.
  EXPECT_EQ(Vul_Name(Vul_None, false), "None");
  EXPECT_EQ(Vul_Name(Vul_NorthSouth, false), "N-S");
  EXPECT_EQ(Vul_Name(Vul_EastWest, false), "E-W");
  EXPECT_EQ(Vul_Name(Vul_Both, false), "Both");
}

}  // namespace

// A pair Swiss in match points where table 3 played boards no other table played: it has no
// match score for either pair. The relay's row carries the numbers ("0"), not the pages' "-".
TEST(RealtimeUpload, TableWithoutComparisonCarriesNumbers) {
  using played_match::Bid;
  auto m = std::make_unique<played_match::Played>("Swiss", MatchType_PairSwiss, ScoringMethod_MatchPoints, 1, "S");
  TableOne_kk* t1 = nullptr;
  TableOne_kk* t2 = nullptr;
  TableOne_kk* t3 = nullptr;
  {
    const MatchLock held(m->match);  // released before the recompute locks it
    for (int pair = 1; pair <= 6; ++pair) m->Team(held, pair, "", "A" + std::to_string(pair), "B");
    SessionOne_kk* round = m->Session(held, 1, 0);
    // Tables 1 and 2 share boards 1 and 2 and can be compared with each other. Table 3 is alone on
    // boards 3 and 4, so neither of its results has another to be matched against.
    t1 = m->Table(held, round, 1, 1, 2, "1~2");
    t2 = m->Table(held, round, 2, 3, 4, "1~2");
    t3 = m->Table(held, round, 3, 5, 6, "3~4");
    played_match::Play(held, t1, 0, 1, Bid(4, played_match::kS), played_match::kNorth, 0);
    // One overtrick more than table 1 makes board 1 differ between the two tables; board 2 is a
    // tie.
    played_match::Play(held, t2, 0, 1, Bid(4, played_match::kS), played_match::kNorth, 1);
    played_match::Play(held, t1, 0, 2, Bid(3, played_match::kNT), played_match::kNorth, 0);
    played_match::Play(held, t2, 0, 2, Bid(3, played_match::kNT), played_match::kNorth, 0);
    played_match::Play(held, t3, 0, 3, Bid(2, played_match::kH), played_match::kSouth, 0);
    played_match::Play(held, t3, 0, 4, Bid(1, played_match::kNT), played_match::kNorth, 0);
  }
  m->Checked({t1, t2, t3});
  // Taken again only after Checked, which does the recompute under its own lock.
  const MatchLock held(m->match);
  // Makes sure the set-up really produced the uncompared case; otherwise a "0" below could be an
  // ordinary score.
  ASSERT_TRUE(t3->Side_Uncompared(0) && t3->Side_Uncompared(1));
  RealtimeScore_up_Online list;
  list.Add(RealtimeScore_up_Online::MakeRow(*t3, *m->section, PeerText_Plain("1"), kEnglish));
  Json::Value array(Json::arrayValue);
  list.ToJson(array);
  ASSERT_EQ(array.size(), 1u);
  SCOPED_TRACE(CompactJson(array[0]));
  EXPECT_EQ(Json_GetString(array[0], "d"), "0");
  EXPECT_EQ(Json_GetString(array[0], "f"), "0");
}
