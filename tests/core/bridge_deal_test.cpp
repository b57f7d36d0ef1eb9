/*
 * Follows deals from PBN text to stored card codes and back, and checks the hand measures, list
 * operations and JSON form that use them. ReadPBN pairs Board and Deal tags, turns the hands into
 * a text of 52 codes, thirteen each for North, East, South and West, stores the deals that pass
 * its checks and returns notices about the others. Deal_ToPbnText writes the stored codes back,
 * which lets a test compare them with its input. Each test builds its own lists, so the tests can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "core/bridge_codes.h"
#include "core/bridge_deal.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

namespace {

// Hands are written spades.hearts.diamonds.clubs. The AKQJ suit differs from hand to hand (North
// spades, East clubs, South diamonds, West hearts), so a hand given to the wrong seat shows, while
// each hand still counts 10 points.
const std::string kPbnDeal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
// A void is an empty field: North has no hearts ("AKQ..T98765") and West no diamonds
// ("5432..JT9876").
const std::string kVoidDeal = "N:AKQ..T98765.5432 JT98.AKQJ.432.AK 765.T9876.AKQJ.Q 432.5432..JT9876";

// Honours go where the map says; the spot cards fill the hands in seat order.
std::string DealWithHonours(const std::map<std::string, int>& honours) {
  std::string hands[4];
  std::string spots;
  for (char c = Card_First; c <= Card_Last; ++c) {
    // A key must be spelled as Card_ToText writes the card, such as "SA"; another spelling matches
    // nothing and its card is dealt as a spot.
    auto it = honours.find(Card_ToText(c, false));
    if (it != honours.end()) hands[it->second] += c;
    else spots += c;
  }
  // The spots wait until the honours are placed. Dealt in the loop above, the low clubs would fill
  // North before its spade ace came, and the hand would pass 13. Each spot goes to the first hand
  // with room, so all hands end with 13 as long as the map gives none of them more than that.
  for (char c : spots)
    for (auto& h : hands)
      if (h.size() < 13) {
        h += c;
        break;
      }
  return hands[0] + hands[1] + hands[2] + hands[3];
}

// Gives the English notice expected for a refusal literal: %1 is the board, %2 a seat or card and
// %3 a card count. The marks are filled in the whole bilingual text before the language is picked.
std::string RefusalText(const char* literal, int board, const std::string& second, int third) {
  std::string t = Text_ReplaceAll(literal, "%1", Int_ToText(board, true));
  t = Text_ReplaceAll(t, "%2", second);
  return Text_SelectLanguage(Text_ReplaceAll(t, "%3", Int_ToText(third, true)), Lang_English);
}

}  // namespace

// The solver's rank masks write the same text as the card codes, short hands included.
TEST(BridgeDeal, MasksWriteTheSamePbnText) {
  for (const std::string& pbn : {kPbnDeal, kVoidDeal}) {
    DealList_kk list;
    ASSERT_EQ(list.ReadPBN("[Board \"1\"]\n[Deal \"" + pbn + "\"]\n"), "");
    std::uint16_t masks[16] = {};
    // Four masks per seat, clubs to spades, with bit n for rank n: North's spade ace sets bit 14
    // of masks[3].
    for (int seat = 0; seat < 4; ++seat)
      for (char c : list.At(0).Hand(seat))
        masks[seat * 4 + Card_Suit(c)] |= static_cast<std::uint16_t>(1u << Card_Rank(c));
    EXPECT_EQ(DealMasks_ToPbnText(masks), pbn);
  }
  std::uint16_t endgame[16] = {};
  endgame[Seat_North * 4 + Suit_Spades] = (1u << 14) | (1u << 2);  // A2 of spades
  endgame[Seat_West * 4 + Suit_Clubs] = 1u << 10;                   // T of clubs
  // Empty suits keep their dots: "A2..." is North's spades before three empty suits, and West's
  // ten comes after three dots because clubs are written last.
  EXPECT_EQ(DealMasks_ToPbnText(endgame), "N:A2... ... ... ...T");
}

TEST(BridgeDeal, PbnRoundTrip) {
  DealList_kk list;
  EXPECT_EQ(list.ReadPBN("[Board \"1\"]\n[Deal \"" + kPbnDeal + "\"]\n"), "");
  ASSERT_EQ(list.Count(), 1);
  const auto deal = list.At(0);
  EXPECT_EQ(deal.GetBoardNumber(), 1);
  EXPECT_TRUE(Deal_IsValid(deal.GetDealText()));
  EXPECT_EQ(Deal_ToPbnText(deal.GetDealText()), kPbnDeal);
  // 2 characters for "N:", 52 cards, 12 dots and 3 spaces.
  EXPECT_EQ(Deal_ToPbnText(deal.GetDealText()).size(), 69u);
  EXPECT_EQ(deal.HandShapeText(0), "4-3-3-3");
  EXPECT_EQ(deal.HandShapeText(1), "3-3-3-4");
  EXPECT_EQ(deal.HandPoints(2), 10);
  EXPECT_EQ(deal.LongestSuit(3), 4);
}

TEST(BridgeDeal, PbnTagsInEitherOrderAndAnyFirstSeat) {
  // Rotate the hands so that South comes first: S, W, N, E.
  const std::string south_first =
      "S:765.432.AKQJ.T98 432.AKQJ.T98.765 AKQJ.T98.765.432 T98.765.432.AKQJ";
  const std::string text =
      "% comment\r\n[Event \"x\"]\r\n[Deal \"" + kPbnDeal + "\"]\r\n[Board \"7\"]\r\n\r\n"
      "[board \"12\"]\r[deal \"" + south_first + "\"]\r"
      "[Deal \"" + kPbnDeal + "\"]\n"  // Deal without Board: waits, then replaced
      "[Deal \"" + kVoidDeal + "\"]\n[Board \"3\"]\n";
  DealList_kk list;
  // The deal replaced before it met a board is named, never dropped silently.
  EXPECT_EQ(Text_SelectLanguage(list.ReadPBN(text), Lang_English),
            "Line 8: a deal without a board number is not imported.");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.At(0).GetBoardNumber(), 7);
  EXPECT_EQ(list.At(1).GetBoardNumber(), 12);
  // The South-first text lists the same hands starting two seats later, so both stored texts must
  // be equal.
  EXPECT_EQ(list.At(1).GetDealText(), list.At(0).GetDealText());
  EXPECT_EQ(list.At(2).GetBoardNumber(), 3);
  EXPECT_EQ(Deal_ToPbnText(list.At(2).GetDealText()), kVoidDeal);
  EXPECT_EQ(list.At(2).HandShapeText(0), "3-0-6-4");
  EXPECT_EQ(list.At(2).HandShapeText(3), "3-4-0-6");

  DealList_kk none;
  EXPECT_EQ(Text_SelectLanguage(none.ReadPBN("[Deal \"" + kPbnDeal + "\"]\n"), Lang_English),
            "Line 1: a deal without a board number is not imported.");
  EXPECT_EQ(none.Count(), 0);
}

// A PBN file gives the deals it holds and no other: commentary ("{ }", over lines too), ";"
// comments and "%" lines are skipped, so a board inside them is no deal; tags written several
// to a line (PBN's import format) or with a tab after the name are read; a board given twice
// and a tag that cannot be read are named, never dropped silently.
TEST(BridgeDeal, PbnCommentaryTagsOnOneLineAndRepeatsAsTheStandardWritesThem) {
  // The hands of kPbnDeal moved by one seat: still a valid deal but a different one, so the checks
  // below can tell which deal a board received.
  const std::string other = "N:T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765 AKQJ.T98.765.432";
  const std::string text =
      "% PBN 2.1\r\n"                                                            // 1
      "% [Board \"90\"] [Deal \"" + kPbnDeal + "\"]\r\n"                       // 2
      "[Event \"Club {night}; cup\"]\r\n"                                       // 3
      "{ An example deal:\r\n"                                                  // 4
      "[Board \"91\"]\r\n"                                                      // 5
      "[Deal \"" + kPbnDeal + "\"] }\r\n"                                        // 6
      "; [Board \"92\"] [Deal \"" + kPbnDeal + "\"]\r\n"                       // 7
      "[Board \"1\"][Dealer \"N\"][Deal \"" + kPbnDeal + "\"]\r\n"             // 8
      "[Board\t\"2\"]\t[Deal\t\"" + other + "\"] ; two on a line\r\n"          // 9
      "[Board \"1\"]\r\n[Deal \"" + other + "\"]\r\n"                          // 10, 11
      "[Board 3]\r\n"                                                            // 12
      "[Deal \"" + kPbnDeal + "\"]\r\n"                                           // 13
      "{ a note before board 4 } [Board \"4\"] [Deal \"" + other + "\"]\r\n";    // 14
  DealList_kk list;
  const std::string notice = list.ReadPBN(text);
  EXPECT_EQ(list.BoardNumbers(), (std::vector<int>{1, 2, 4}));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(Deal_ToPbnText(list.At(0).GetDealText()), kPbnDeal);  // the first board 1 is kept
  EXPECT_EQ(Deal_ToPbnText(list.At(1).GetDealText()), other);
  EXPECT_EQ(Deal_ToPbnText(list.At(2).GetDealText()), other);
  EXPECT_EQ(Text_SelectLanguage(notice, Lang_English),
            "Board 1 is given again at line 11; only the one of line 8 is imported.\n"
            "Line 12: a tag that cannot be read: [Board 3]\n"
            "Line 13: a deal without a board number is not imported.");
  EXPECT_EQ(Text_SelectLanguage(notice, Lang_Chinese),
            "第1副牌在第11行又出现了一次, 只导入第8行的那一副.\n"
            "第12行: 标签无法读取: [Board 3]\n"
            "第13行: 这副牌没有牌号, 没有导入.");

  // Commentary that never closes: named, and nothing after it is read.
  DealList_kk open;
  // Board 1 stands before the open brace and is still imported.
  EXPECT_EQ(Text_SelectLanguage(open.ReadPBN("[Board \"1\"] [Deal \"" + kPbnDeal + "\"]\n{ unclosed\n[Board \"2\"]\n"),
                                Lang_English),
            "Line 2: the commentary opened by \"{\" is never closed; nothing after it was read.");
  EXPECT_EQ(open.BoardNumbers(), std::vector<int>{1});
  // A board number that is no number is named with its deal.
  DealList_kk bad;
  // One notice covers the pair; the deal is not named again as one without a board number, as it
  // is after [Board 3] above.
  EXPECT_EQ(Text_SelectLanguage(bad.ReadPBN("[Board \"x\"]\n[Deal \"" + kPbnDeal + "\"]\n"), Lang_English),
            "Line 1: the board number \"x\" is not a valid number; its deal is not imported.");
}

// A tag holding more than its board number or its deal is read as before and named: "18 Open"
// is board 18 with a word (where "Room 18" is refused), a first hand of more than one letter is
// North, and what follows the four hands is left; a deal that is refused is not named twice.
TEST(BridgeDeal, TagsHoldingMoreThanTheyReadAreNamed) {
  const std::string hands = kPbnDeal.substr(2);
  const struct {
    std::string board, deal;
    int read;                 // the board read, 0 none
    std::string refused, as;  // the English notices
  } cases[] = {
      {"18", kPbnDeal, 18, "", ""},
      {" 18 ", kPbnDeal, 18, "", ""},
      {"18 Open", kPbnDeal, 18, "",
       "Line 1: the board number \"18 Open\" holds more than a number; its deal is imported as board 18."},
      {"7a", kPbnDeal, 7, "", "Line 1: the board number \"7a\" holds more than a number; its deal is imported as board 7."},
      {"Room 18", kPbnDeal, 0, "Line 1: the board number \"Room 18\" is not a valid number; its deal is not imported.", ""},
      {"3", "East:" + hands, 3, "",
       "Line 2: the first hand \"East\" of the deal is none of N, E, S, W; the deal is read with North first."},
      {"3", "X:" + hands, 3, "",
       "Line 2: the first hand \"X\" of the deal is none of N, E, S, W; the deal is read with North first."},
      {"3", "n:" + hands, 3, "", ""},
      {"4", kPbnDeal + " extra hand", 4, "",
       "Line 2: the deal holds \"extra hand\" after its four hands, which was not read."},
      {"5 Open", "N:AKQJ.T98.765.43 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765", 0,
       "Board 5: hand N holds 12 cards, not 13.", ""},
  };
  for (const auto& c : cases) {
    DealList_kk list;
    // This word must be gone after the call: ReadPBN has to set the text even when it has nothing
    // to report.
    std::string as = "unset";
    // The returned text names deals that were refused; the second text names deals that were
    // imported although a tag held more than was read. The "5 Open" case shows that a refused deal
    // appears in the first text only.
    const std::string refused =
        list.ReadPBN("[Board \"" + c.board + "\"]\n[Deal \"" + c.deal + "\"]\n", &as);
    EXPECT_EQ(list.Count(), c.read > 0 ? 1 : 0) << c.board << " " << c.deal;
    if (c.read > 0 && list.Count() == 1) {
      EXPECT_EQ(list.At(0).GetBoardNumber(), c.read) << c.board;
    }
    const auto english = [](const std::string& text) { return text.empty() ? text : Text_SelectLanguage(text, Lang_English); };
    EXPECT_EQ(english(refused), c.refused) << c.board;
    EXPECT_EQ(english(as), c.as) << c.board << " " << c.deal;
  }
  DealList_kk list;
  std::string as;
  (void)list.ReadPBN("[Board \"18 Open\"]\n[Deal \"" + kPbnDeal + "\"]\n", &as);
  EXPECT_EQ(Text_SelectLanguage(as, Lang_Chinese), "第1行: 牌号\"18 Open\"不只是一个数字, 这副牌按第18副导入.");
}

TEST(BridgeDeal, LowerCaseRanksAndEastFirst) {
  std::string lower = "e:t98.765.432.akqj 765.432.akqj.t98 432.akqj.t98.765 akqj.t98.765.432";
  DealList_kk list;
  EXPECT_EQ(list.ReadPBN("[Board \"2\"]\n[Deal \"" + lower + "\"]\n"), "");
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(Deal_ToPbnText(list.At(0).GetDealText()), kPbnDeal);
}

TEST(BridgeDeal, MalformedDealsAreRefusedWithMessages) {
  // Board 4: the spade ace twice (North's AKQJ, West's A32 instead of 432).
  const std::string twice = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 A32.AKQJ.T98.765";
  // Board 5: North holds 12 cards.
  const std::string twelve = "N:AKQ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
  // Board 6: "10" is not a rank letter.
  const std::string ten = "N:AKQJ.108.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
  // Board 8: a hand of "-".
  const std::string dash = "N:- T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765 AKQJ.T98.765.432";
  // In board 6 "108" has three characters like "T98", so North still counts 13 and is refused for
  // the bad card, not for its size. In board 8 the "-" takes North's place as a hand of no cards.
  DealList_kk list;
  const std::string refusal = list.ReadPBN(
      "[Board \"4\"]\n[Deal \"" + twice + "\"]\n[Board \"5\"]\n[Deal \"" + twelve + "\"]\n" +
      "[Board \"6\"]\n[Deal \"" + ten + "\"]\n[Board \"8\"]\n[Deal \"" + dash + "\"]\n" +
      "[Board \"9\"]\n[Deal \"" + kPbnDeal + "\"]\n");
  ASSERT_EQ(list.Count(), 1);  // only the good board is stored
  EXPECT_EQ(list.At(0).GetBoardNumber(), 9);
  EXPECT_EQ(Text_SelectLanguage(refusal, Lang_English),
            RefusalText(Deal_Msg_CardTwice, 4, "SA", 0) + "\n" + RefusalText(Deal_Msg_HandSize, 5, "N", 12) +
                "\n" + RefusalText(Deal_Msg_BadCard, 6, "N", 0) + "\n" +
                RefusalText(Deal_Msg_HandSize, 8, "N", 0));
  EXPECT_NE(Text_SelectLanguage(refusal, Lang_Chinese).find("第4副牌"), std::string::npos);
}

TEST(BridgeDeal, DealValidity) {
  DealList_kk list;
  ASSERT_EQ(list.ReadPBN("[Board \"1\"]\n[Deal \"" + kPbnDeal + "\"]\n"), "");
  const std::string good = list.At(0).GetDealText();
  EXPECT_TRUE(Deal_IsValid(good));
  EXPECT_FALSE(Deal_IsValid(good.substr(0, 51)));
  EXPECT_FALSE(Deal_IsValid(good + "0"));
  std::string slash = good;
  slash[5] = '/';
  EXPECT_FALSE(Deal_IsValid(slash));
  // Still 52 proper codes, but one card is there twice and another is missing.
  std::string repeated = good;
  repeated[5] = repeated[6];
  EXPECT_FALSE(Deal_IsValid(repeated));
  // The spade deuce is 'W' (87), so the ten is 87 + 8 = 95, '_', and the ace 87 + 12 = 99, 'c'.
  EXPECT_EQ(PbnSuit_ToCards("AT2", 3), std::string({'c', '_', 'W'}));
  // A character that is no rank becomes one '/', which keeps the length and makes Deal_IsValid
  // refuse the text.
  EXPECT_EQ(PbnSuit_ToCards("x1", 2), "//");
  EXPECT_EQ(PbnHand_ToCards("-"), "");
  EXPECT_EQ(Cards_ToRankText(std::string({'c', '_', '/', 'W'})), "AT22");
}

TEST(BridgeDeal, DoubleDummyRows) {
  DealList_kk::DealOne_kk deal;
  deal.SetDDSText("12345-----7777766666");
  EXPECT_EQ(deal.DDSText(), "12345-----7777766666");
  // Exactly twenty characters are needed: one fewer or one more reads back as empty, and the text
  // set before does not show through.
  deal.SetDDSText(std::string(19, '1'));
  EXPECT_EQ(deal.DDSText(), "");
  deal.SetDDSText(std::string(21, '1'));
  EXPECT_EQ(deal.DDSText(), "");
}

TEST(BridgeDeal, SetHandsNeedsFourFullHands) {
  DealList_kk::DealOne_kk deal;
  // Thirteen club deuces are no real hand, yet SetHands takes them because it goes by length;
  // finding repeated cards is left to Deal_IsValid.
  const std::string h(13, '0');
  deal.SetHands(h, h, h, h.substr(1));
  EXPECT_EQ(deal.GetDealText(), "");
  deal.SetHands(h, h, h, h);
  EXPECT_EQ(deal.GetDealText().size(), 52u);
  // Hand measures never read past a short text.
  DealList_kk::DealOne_kk empty;
  EXPECT_EQ(empty.HandPoints(3), 0);
  EXPECT_EQ(empty.HandShapeText(2), "0-0-0-0");
  EXPECT_EQ(Deal_ToPbnText(""), "N:... ... ... ...");
}

TEST(BridgeDeal, PointsLeaderAndSummary) {
  DealList_kk::DealOne_kk deal;
  // North 12, South 10, East 9, West 9.
  deal.SetDealText(DealWithHonours({{"SA", 0}, {"SK", 0}, {"SQ", 0}, {"HK", 0}, {"HA", 2}, {"HQ", 2},
                                    {"DA", 2}, {"DK", 1}, {"DQ", 1}, {"CA", 1}, {"CK", 3}, {"CQ", 3},
                                    {"SJ", 3}, {"HJ", 3}, {"DJ", 3}, {"CJ", 3}}));
  ASSERT_TRUE(Deal_IsValid(deal.GetDealText()));
  deal.SetBoardNumber(1);
  EXPECT_EQ(deal.PointsLeader(), 0);
  // '=' marks the hand that PointsLeader names and '-' the others. North's SA, SK, SQ and HK count
  // 4 + 3 + 2 + 3 = 12.
  EXPECT_EQ(deal.PointsSummaryText(), "NS:22  (N=12 S-10);EW:18  (E-9 W-9)");
  std::vector<std::string> shapes, points;
  deal.HandTexts(shapes, points);
  EXPECT_EQ(points, (std::vector<std::string>{"12", "9", "10", "9"}));
  ASSERT_EQ(shapes.size(), 4u);

  // North-South equal (11 each), East-West 9 each: the partner who calls first.
  DealList_kk::DealOne_kk tie;
  tie.SetDealText(DealWithHonours({{"SA", 0}, {"SK", 0}, {"SQ", 0}, {"DQ", 0}, {"HA", 2}, {"HQ", 2},
                                   {"DA", 2}, {"HJ", 2}, {"DK", 1}, {"HK", 1}, {"CA", 1}, {"CK", 3},
                                   {"CQ", 3}, {"SJ", 3}, {"DJ", 3}, {"CJ", 3}}));
  ASSERT_EQ(tie.HandPoints(0), 11);
  ASSERT_EQ(tie.HandPoints(2), 11);
  // East deals board 2, so South calls before North and leads; West deals board 4, so North comes
  // first.
  const int expected_ns[5] = {2, 0, 2, 2, 0};  // no dealer, then boards 1..4
  for (int board = 0; board <= 4; ++board) {
    tie.SetBoardNumber(board);
    EXPECT_EQ(tie.PointsLeader(), expected_ns[board]) << board;
  }
  tie.SetBoardNumber(2);
  EXPECT_EQ(tie.PointsSummaryText(), "NS:22  (N-11 S=11);EW:18  (E-10 W-8)");

  // All hands equal: the sides tie and the dealer's side leads.
  DealList_kk list;
  ASSERT_EQ(list.ReadPBN("[Board \"1\"]\n[Deal \"" + kPbnDeal + "\"]\n"), "");
  DealList_kk::DealOne_kk flat = list.At(0);
  // Each side holds 20 points and each hand 10, so the dealer, who calls first, leads: East on
  // board 2, West on board 4.
  const int expected_flat[5] = {1, 0, 1, 2, 3};  // no dealer counts as East-West
  for (int board = 0; board <= 4; ++board) {
    flat.SetBoardNumber(board);
    EXPECT_EQ(flat.PointsLeader(), expected_flat[board]) << board;
  }
}

TEST(BridgeDeal, ListOperations) {
  DealList_kk list;
  // Add stores what it is given: a repeated board number or a text that is no deal is not refused
  // here.
  list.Add(3, "aaa", "");
  list.Add(1, "bbb", "12345123451234512345");
  list.Add(3, "ccc", "");
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.BoardNumbers(), (std::vector<int>{3, 1}));
  // The first entry answers for a repeated board, and a board not in the list comes back as a
  // blank deal with number 0.
  EXPECT_EQ(list.FindByBoard(3).GetDealText(), "aaa");
  EXPECT_EQ(list.FindByBoard(9).GetBoardNumber(), 0);
  EXPECT_EQ(list.FindByBoard(9).GetDealText(), "");
  // The first wanted board that the list lacks; 0 means that none is missing.
  EXPECT_EQ(list.FirstMissingBoard({1, 2, 3, 4}), 2);
  EXPECT_EQ(list.FirstMissingBoard({1, 3}), 0);
  EXPECT_THROW(list.At(3), std::out_of_range);
  EXPECT_THROW(list.At(-1), std::out_of_range);

  DealList_kk copy;
  copy.CopyFrom(list);
  // CopyFrom keeps the first deal of a repeated board, so "ccc" is left out and three deals become
  // two.
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.At(0).GetDealText(), "aaa");
  EXPECT_EQ(copy.At(1).DDSText(), "12345123451234512345");
  const std::set<int> only_one = {1};
  copy.CopyFrom(list, &only_one);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.At(0).GetBoardNumber(), 1);
  // Copying a list onto itself must not empty it before it is read.
  copy.CopyFrom(copy);
  EXPECT_EQ(copy.Count(), 1);
}

TEST(BridgeDeal, JsonBothWays) {
  DealList_kk list;
  list.Add(2, "abc", "");
  list.Add(0, "", "12345123451234512345");
  // Starts as an object to show that writing replaces the value with an array.
  Json::Value value(Json::objectValue);
  value["x"] = 1;
  list.JsonIO(value, true);
  // Board number 0 and empty texts are not written, so a key appears only for a field that is set.
  EXPECT_EQ(Json_ToText(value), "[{\"1\":2,\"2\":\"abc\"},{\"3\":\"12345123451234512345\"}]\n");

  DealList_kk back;
  // Reading has to drop this deal first, or the count below would be 3.
  back.Add(9, "", "");
  back.JsonIO(value, false);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.At(0).GetBoardNumber(), 2);
  EXPECT_EQ(back.At(0).GetDealText(), "abc");
  EXPECT_EQ(back.At(1).GetBoardNumber(), 0);
  EXPECT_EQ(back.At(1).DDSText(), "12345123451234512345");

  // Mistyped input reads as defaults, never throws.
  Json::Value odd;
  // The text "2" is not turned into the number 2, and 7 and null, though no objects, still make
  // blank deals, hence the count of three.
  ASSERT_TRUE(Json_FromText(R"([{"1":"2","2":5,"3":[1]}, 7, null])", odd));
  back.JsonIO(odd, false);
  ASSERT_EQ(back.Count(), 3);
  EXPECT_EQ(back.At(0).GetBoardNumber(), 0);
  EXPECT_EQ(back.At(0).GetDealText(), "");
  Json::Value not_array;
  ASSERT_TRUE(Json_FromText(R"({"1":2})", not_array));
  back.JsonIO(not_array, false);
  EXPECT_EQ(back.Count(), 0);

  DealList_kk empty;
  Json::Value none;
  empty.JsonIO(none, true);
  // An empty list gives null, not an empty array.
  EXPECT_TRUE(none.isNull());
}

TEST(BridgeDeal, ManyBoardsInOneFile) {
  std::string text;
  for (int board = 1; board <= 3000; ++board)
    text += "[Board \"" + std::to_string(board) + "\"]\r\n[Deal \"" + kPbnDeal + "\"]\r\n\r\n";
  DealList_kk list;
  // The same cards under 3000 numbers bring no notice: a repeat is judged by board number, not by
  // cards.
  EXPECT_EQ(list.ReadPBN(text), "");
  ASSERT_EQ(list.Count(), 3000);
  EXPECT_EQ(list.At(2999).GetBoardNumber(), 3000);
}

// Text helpers the PBN reader relies on.
TEST(BridgeDeal, ReplaceAllAndLineEnds) {
  // The search goes on after the inserted text; searching that again would never end, since "aa"
  // holds "a".
  EXPECT_EQ(Text_ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Text_ReplaceAll("aaa", "a", "a"), "aaa");
  // The 2 is a start position: the b at index 1 stays and the one at index 3 goes.
  EXPECT_EQ(Text_ReplaceAll("abab", "b", "", 2), "aba");
  std::string t = "a\r\nb\rc\n\n";
  Text_NormalizeNewlines(t, "\r\n", true);
  // Two line ends at the end of the text are both dropped here, while the single one in the next
  // text is kept. A CRLF pair counts as one end.
  EXPECT_EQ(t, "a\r\nb\r\nc");
  t = "a\r\nb\r";
  Text_NormalizeNewlines(t, "\n", true);
  EXPECT_EQ(t, "a\nb\n");
  EXPECT_EQ(Text_ToLower("BoArD 中"), "board 中");
}
