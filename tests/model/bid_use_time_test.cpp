/*
 * Checks the record of seconds spent on calls through its two layers: the map for one board, and
 * the list that files such maps under three key numbers and a board number. Times go in through
 * Set or Add, come out through Find or the calls text, and travel as text or JSON in both
 * directions. The flag of TextIO and JsonIO picks the direction: true writes into the argument,
 * false reads from it and replaces what was held. Negative seconds lose their sign on the way in,
 * which leaves -1 free to mean "no time" in Find and in the written text.
 */
#include <gtest/gtest.h>

#include "core/json_record.h"
#include "model/bid_use_time.h"
#include "model_helpers.h"

namespace {

// TextIO works on the caller's string in both directions, so the text needs a named variable even
// when it is only written.
std::string BoardText(const std::vector<std::pair<int, int>>& times) {
  BidUseTime_list::BoardTimes board;
  for (auto [index, seconds] : times) board.Set(index, seconds);
  std::string text;
  board.TextIO(text, true);
  return text;
}

Auction_vx Calls(std::initializer_list<char> codes) {
  Auction_vx auction;
  for (char c : codes) Auction_Append(auction, c, false);
  return auction;
}

}  // namespace

TEST(BidUseTimeTest, KeyTextJoinsThreeNumbers) {
  EXPECT_EQ(BidUseTime_list::KeyText(3, 21, 7), "3#21#7");
  EXPECT_EQ(BidUseTime_list::KeyText(2, 10, -5), "2#10#-5");
}

TEST(BidUseTimeTest, Fnv1aIsTheStandardHash) {
  EXPECT_EQ(Fnv1a_32("", 0), 2166136261u);
  EXPECT_EQ(Fnv1a_32("a", 1), 0xe40c292cu);
  EXPECT_EQ(Fnv1a_Hash()(std::string("foobar")), 0xbf9cf968u);
  const unsigned char one[4] = {1, 0, 0, 0};
  // An int32_t hashes as its four bytes, low byte first.
  EXPECT_EQ(Fnv1a_Hash()(int32_t{1}), Fnv1a_32(one, 4));
}

TEST(BidUseTimeTest, BoardTimesText) {
  struct Case {
    std::vector<std::pair<int, int>> times;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{{0, 5}, {1, 12}, {3, 40}}, "0=5,12,-1,40"},
      {{{0, 4}, {2, 9}}, "0=4,-1,9"},
      {{{3, -7}}, "3=7"},
      {{{0, -1}}, "0=1"},
      {{{-1, 5}, {10000, 5}}, ""},  // indexes no auction reaches are not kept
  };
  for (const auto& c : cases) EXPECT_EQ(BoardText(c.times), c.text);
}

// Values count up from the first index, so "2=5,-1,x,40" fills 2 to 5; the unreadable x becomes 0
// but still takes its place, keeping 40 at index 5.
TEST(BidUseTimeTest, BoardTimesReadBack) {
  BidUseTime_list::BoardTimes board;
  std::string text = "2=5,-1,x,40";
  board.TextIO(text, false);
  EXPECT_EQ(board.Times().size(), 4u);
  EXPECT_EQ(board.Times().at(2), 5);
  EXPECT_EQ(board.Times().at(3), 1);  // a gap reads back as 1
  EXPECT_EQ(board.Times().at(4), 0);
  EXPECT_EQ(board.Times().at(5), 40);
  text = "";
  board.TextIO(text, false);
  EXPECT_TRUE(board.Times().empty());
  // A hostile first index cannot make the map (or its text) huge.
  text = "2147483647=1,2,3";
  board.TextIO(text, false);
  EXPECT_TRUE(board.Times().empty());
  text = "9998=1,2,3";
  board.TextIO(text, false);
  // Indexes 9998 and 9999 are kept; the third value would land on 10000, which is past the limit.
  EXPECT_EQ(board.Times().size(), 2u);
}

TEST(BidUseTimeTest, AddFindAndReplace) {
  BidUseTime_list list;
  EXPECT_EQ(list.Find(3, 21, 7, 1, 0), -1);
  // The arguments are the three key numbers, the board, the index of the call and the seconds. The
  // second Add hits the same slot, so -9 replaces 4 and is found as 9.
  list.Add(3, 21, 7, 1, 0, 4);
  list.Add(3, 21, 7, 1, 0, -9);
  list.Add(3, 21, -7, 1, 1, 6);
  EXPECT_EQ(list.Find(3, 21, 7, 1, 0), 9);
  EXPECT_EQ(list.Find(3, 21, 7, 1, 1), -1);
  EXPECT_EQ(list.Find(3, 21, 7, 2, 0), -1);
  EXPECT_EQ(list.Find(3, 21, -7, 1, 1), 6);
  EXPECT_EQ(list.Find(3, 20, 7, 1, 0), -1);
}

TEST(BidUseTimeTest, SideFileTextRoundTrip) {
  BidUseTime_list list;
  std::string text = "junk";
  list.TextIO(text, true);
  EXPECT_EQ(text, "");
  list.Add(3, 21, 7, 1, 0, 5);
  list.Add(3, 21, 7, 1, 2, 40);
  list.Add(3, 21, 7, 4, 0, 8);
  list.Add(1, 0, -2, 9, 1, 3);
  list.TextIO(text, true);

  Json::Value value;
  ASSERT_TRUE(Json_FromText(text, value));
  ASSERT_TRUE(value.isArray());
  // Boards 1 and 4 share the key 3#21#7 and so one element; board 9 has the other.
  EXPECT_EQ(value.size(), 2u);

  BidUseTime_list back;
  back.TextIO(text, false);
  EXPECT_EQ(back.Find(3, 21, 7, 1, 0), 5);
  // Index 1 had no time before writing, but it lies between two times, so its -1 filler reads back
  // as 1. Index 0 of board 9 comes before the first time, is not written, and stays -1.
  EXPECT_EQ(back.Find(3, 21, 7, 1, 1), 1);
  EXPECT_EQ(back.Find(3, 21, 7, 1, 2), 40);
  EXPECT_EQ(back.Find(3, 21, 7, 4, 0), 8);
  EXPECT_EQ(back.Find(1, 0, -2, 9, 1), 3);
  EXPECT_EQ(back.Find(1, 0, -2, 9, 0), -1);

  // Reading replaces everything; an empty or broken text gives an empty record.
  for (std::string bad : {"", "[", "{\"1\":2}", "[1,\"x\",{\"3\":5}]"}) {
    back.TextIO(bad, false);
    EXPECT_EQ(back.Find(3, 21, 7, 1, 0), -1) << bad;
  }
}

TEST(BidUseTimeTest, JsonReadsExactForm) {
  Json::Value value;
  ASSERT_TRUE(Json_FromText(R"([{"1":"3#21#7","3":[{"1":2,"3":"1=6,7"},{"1":2,"3":"0=9"}]}])", value));
  BidUseTime_list list;
  list.JsonIO(value, false);
  EXPECT_EQ(list.Find(3, 21, 7, 2, 0), 9);  // a repeated board replaces the earlier one
  // The whole board is replaced, not merged: the 7 seconds at index 1 from the first entry are
  // gone.
  EXPECT_EQ(list.Find(3, 21, 7, 2, 1), -1);

  Json::Value out = WrittenRecord(list);
  EXPECT_EQ(Json_ToText(out), "[{\"1\":\"3#21#7\",\"3\":[{\"1\":2,\"3\":\"0=9\"}]}]\n");
}

TEST(BidUseTimeTest, CallsTextWithSeconds) {
  BidUseTime_list list;
  const Auction_vx auction = Calls({35, Call_Pass, 39});
  EXPECT_EQ(list.Calls_Text(auction, 3, 21, 7, 1), "1S;P;2H");
  list.Add(3, 21, 7, 1, 0, 4);
  list.Add(3, 21, 7, 1, 2, 31);
  // Seconds are matched by position in the auction, passes included: 2H is index 2, and the pass
  // at index 1 has no time and gets no brackets.
  EXPECT_EQ(list.Calls_Text(auction, 3, 21, 7, 1), "1S  (4\");P;2H  (31\")");
  EXPECT_EQ(list.Calls_Text({}, 3, 21, 7, 1), "");
}
