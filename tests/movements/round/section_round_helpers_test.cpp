/*
 * Each test builds a section in memory through SectionFixture, runs one helper on it and reads the
 * result back from the entry list, the movement text and the tables. The renumbering tests pass a
 * map of old to new numbers and a flag for going through a detour, and an empty answer means
 * success. Because one number can stand in several places, they check that those places change
 * together, or that a refused map changes none. The remaining tests ask questions of the stored
 * rounds: repeated meetings, empty seats, pairs that have met, and the texts shown for the
 * section's settings.
 */
#include "movements/round/section_round_helpers.h"

#include <gtest/gtest.h>

#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "round_fixture.h"

namespace {

using round_test::Names;
using round_test::SectionFixture;
using round_test::SetNames;
using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// A name changes only if the whole number before the dot equals the old one. With 5 to 15,
// "5.2(Li)" becomes "15.2(Li)" and keeps its suffix, while "51.1" merely starts with the same
// digit and stays. A bare "5" has no dot, so it counts as a plain name.
TEST(PlayerNameRenumber, OnlyTheOldEntrysNumberedNamesChange) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"5.1", "15.1"}, {"5.2", "15.2"}, {"51.1", "51.1"}, {"15.1", "15.1"},
      {"5.2(Li)", "15.2(Li)"}, {"5", "5"}, {"", ""}, {"Ann", "Ann"},
  };
  for (const Case& c : cases) {
    std::string name = c.before;
    PlayerName_Renumber(5, 15, name);
    EXPECT_EQ(name, c.after) << c.before;
  }
}

// Swapping 1 and 2 cannot be done one number at a time, since each target is still taken when its
// turn comes. The flag true allows the detour that frees both numbers first.
TEST(RenumberSignups, TwoPassSwapExchangesTwoEntriesEverywhere) {
  SectionFixture s(MatchType_CompleteHowell, ScoringMethod_MatchPoints, "", "1~2;3~4",
                   "1:2>1;3:4>2\r\n1:3>2;2:4>1");
  // The names show that the entry itself moves: after the swap entry 2 must be Ann-Bob, not a
  // renamed slot that kept its old data.
  s.group->SignupList().FindEntry(1)->Set_Name(s.held, "Ann-Bob");
  s.group->SignupList().FindEntry(2)->Set_Name(s.held, "Cid-Dan");
  TableOne_kk* t1 = s.Table(1, 1, 1, 2);
  SetNames(s.held, t1, "1.1", "2.1", "1.2", "2.2");
  TableOne_kk* t2 = s.Table(1, 2, 3, 4);
  SetNames(s.held, t2, "3.1", "4.1", "3.2", "4.2");

  ASSERT_EQ(GroupOne_RenumberSignups(s.held, *s.group, {{1, 2}, {2, 1}}, true), "");
  EXPECT_EQ(s.EntryNumbers(), (Ints{1, 2, 3, 4}));
  EXPECT_EQ(s.group->SignupList().FindEntry(1)->Get_Name(), "Cid-Dan");
  EXPECT_EQ(s.group->SignupList().FindEntry(2)->Get_Name(), "Ann-Bob");
  EXPECT_EQ(s.group->SignupList().FindEntry(2)->Get_EntryNum(), 2);
  // Only the two sides of each pairing are entry numbers. In "1:2>1" they become 2:1, while the 1
  // after ">" stays. The rewritten text also separates its lines with a bare line feed instead of
  // the original CR LF.
  EXPECT_EQ(s.group->Get_MovementText(), "2:1>1;3:4>2\n2:3>2;1:4>1");
  EXPECT_EQ(t1->Get_SignupA(), 2);
  EXPECT_EQ(t1->Get_SignupB(), 1);
  EXPECT_EQ(Names(t1), (Texts{"2.1", "1.1", "2.2", "1.2"}));
  // Neither 1 nor 2 sits at table 2, so its names stay as they were.
  EXPECT_EQ(Names(t2), (Texts{"3.1", "4.1", "3.2", "4.2"}));
}

// Each target except 4 is the old number of another entry in the map. Every number must move
// exactly once: following the map again would carry entry 1 on from 2 to 3 and then to 4.
TEST(RenumberSignups, TwoPassShiftMovesEveryNumberOn) {
  SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "1~3");
  s.Table(1, 1, 1, 2);
  ASSERT_EQ(GroupOne_RenumberSignups(s.held, *s.group, {{1, 2}, {2, 3}, {3, 4}}, true), "");
  EXPECT_EQ(s.EntryNumbers(), (Ints{2, 3, 4}));
  // The table's 1:2 must read 2:3 afterwards, which also catches a second application of the map
  // to a seat already changed.
  EXPECT_EQ(s.group->Sessions().begin()->second->GetTable(1)->Get_SignupA(), 2);
  EXPECT_EQ(s.group->Sessions().begin()->second->GetTable(1)->Get_SignupB(), 3);
}

// Player names are free text, so the number in front is trusted only at tables where the
// renumbered entry has a seat. Here 5 becomes 15, a free number, and no detour is needed.
TEST(RenumberEntry, NamesFollowOnlyWhereTheEntrySat) {
  SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "5,6,51,52");
  TableOne_kk* t1 = s.Table(1, 1, 5, 6);
  SetNames(s.held, t1, "5.1", "6.1", "5.2", "51.1");
  // Room 1 uses name slots 4 to 7. Entry 5 sits East-West there, so the renumbering has to reach
  // both rooms and either direction.
  SetNames(s.held, t1, "6.3", "5.3", "6.4", "5.4", 1);
  TableOne_kk* t2 = s.Table(1, 2, 51, 52);
  // Entry 5 does not play at this table, so the "5.1" typed here must survive although it looks
  // like a name of that entry.
  SetNames(s.held, t2, "51.1", "52.1", "5.1", "52.2");

  ASSERT_EQ(GroupOne_RenumberSignups(s.held, *s.group, {{5, 15}}, false), "");
  EXPECT_EQ(s.EntryNumbers(), (Ints{6, 15, 51, 52}));
  EXPECT_EQ(t1->Get_SignupA(), 15);
  EXPECT_EQ(Names(t1), (Texts{"15.1", "6.1", "15.2", "51.1"}));
  EXPECT_EQ(Names(t1, 1), (Texts{"6.3", "15.3", "6.4", "15.4"}));
  EXPECT_EQ(Names(t2), (Texts{"51.1", "52.1", "5.1", "52.2"}));
}

TEST(RenumberEntry, KnockoutEntryOrderIsRewritten) {
  SectionFixture s(MatchType_TeamKnockout, ScoringMethod_TeamIMP, "1~8");
  ASSERT_EQ(GroupOne_RenumberSignups(s.held, *s.group, {{3, 12}}, false), "");
  // Entry 12 takes the third place that 3 held. Sorting the numbers would give "1~2,4~8,12" and
  // change the order of the knockout entries.
  EXPECT_EQ(s.group->Get_SignupNumText(), "1~2,12,4~8");
  EXPECT_TRUE(s.group->SignupList().FindEntry(12));
  EXPECT_FALSE(s.group->SignupList().FindEntry(3));
}

// In an individual event all four seats hold entry numbers, so 3 in the third seat becomes 9. In a
// pair event the third and fourth seats are not entries of their own, and the same 3 must be left
// alone.
TEST(RenumberEntry, IndividualSeatsThirdAndFourthToo) {
  struct Case {
    int match_type;
    Ints seats;
  };
  const Case cases[] = {{MatchType_IndividualSwiss, {1, 2, 9, 4}}, {MatchType_PairSwiss, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    SectionFixture s(c.match_type, ScoringMethod_MatchPoints, "1~4");
    TableOne_kk* t = s.Table(1, 1, 1, 2, 3, 4);
    ASSERT_EQ(GroupOne_RenumberSignups(s.held, *s.group, {{3, 9}}, false), "");
    EXPECT_EQ((Ints{t->Get_SignupA(), t->Get_SignupB(), t->Get_SignupC(), t->Get_SignupD()}), c.seats);
  }
}

// A new number must be free in the entry list, at the tables and in the movement text, unless its
// holder moves away in the same map. Zero marks an empty seat, so it can be neither an old nor a
// new number.
TEST(RenumberSignups, RefusesAMapThatWouldMergeNumbersAndChangesNothing) {
  struct Case {
    std::map<int, int> numbers;
    bool two_pass;
  };
  const Case cases[] = {
      {{{1, 2}}, false},             // 2 is another entry
      {{{1, 2}, {2, 1}}, false},     // the swap needs the detour
      {{{1, 5}, {2, 5}}, true},      // two entries to one number
      {{{1, 3}}, true},              // 3 is an entry and not moved away
      {{{2, 1}}, true},              // the detour 10001 is an entry
      {{{4, 7}}, false},             // 7 only sits at a table
      {{{4, 8}}, false},             // 8 only stands in a line of the movement text
      {{{0, 6}}, true},
      {{{1, 0}}, false},
  };
  for (const Case& c : cases) {
    // The section is built afresh for each case, so a change that slipped through in one case
    // cannot hide or cause a failure in the next.
    SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "1~4,10001", "1~4", "");
    // Numbers 7 and 8 are not in the entry list: 8 stands only in this text and 7 only at the
    // table below. Each makes a target look free to a check that reads the list alone.
    s.group->Set_MovementText(s.held, "1:2;3:4\r\n8:0;0:0");
    s.Table(1, 1, 1, 7);
    const std::string before = s.group->Get_SignupNumText();
    EXPECT_NE(GroupOne_RenumberSignups(s.held, *s.group, c.numbers, c.two_pass), "");
    EXPECT_EQ(s.EntryNumbers(), (Ints{1, 2, 3, 4, 10001}));
    EXPECT_EQ(s.group->Get_SignupNumText(), before);
    // The CR LF must survive too. A renumbering that succeeds rewrites the line breaks, so this
    // comparison also shows that the text was not rebuilt.
    EXPECT_EQ(s.group->Get_MovementText(), "1:2;3:4\r\n8:0;0:0");
    EXPECT_EQ(s.group->Sessions().begin()->second->GetTable(1)->Get_SignupA(), 1);
    EXPECT_EQ(s.group->Sessions().begin()->second->GetTable(1)->Get_SignupB(), 7);
  }
  SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "1~4", "1~4", "");
  // The refusal carries both languages in one string, so one language is picked before comparing.
  // It ends with the number that is in the way.
  EXPECT_EQ(Text_SelectLanguage(GroupOne_RenumberSignups(s.held, *s.group, {{1, 2}}, false), Lang_English),
            "The new entry number is already in use: 2");
  EXPECT_EQ(s.EntryNumbers(), (Ints{1, 2, 3, 4}));
}

// The order of the two sides does not matter: 3:7 and 7:3 are the same meeting. A zero counts as
// an opponent, so 9:0 and 0:9 give entry 9 two byes, but 0:0 is an empty table and may recur.
TEST(HasRepeatedVS, SamePairTwiceOrTwoByes) {
  struct Case {
    std::vector<std::pair<int, int>> round1;
    std::vector<std::pair<int, int>> round2;
    bool repeated;
  };
  const Case cases[] = {
      {{{3, 7}, {1, 2}}, {{3, 7}, {1, 4}}, true},
      {{{3, 7}}, {{7, 3}}, true},
      {{{9, 0}}, {{0, 9}}, true},
      {{{3, 7}, {1, 2}}, {{3, 1}, {7, 2}}, false},
      {{{1, 2}, {0, 0}}, {{0, 0}, {2, 3}}, false},
  };
  for (const Case& c : cases) {
    SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "1~9");
    // Table numbers run on from round 1 into round 2, so a repeat has to be found by the entries
    // and not by the table number.
    int number = 1;
    for (auto [a, b] : c.round1) s.Table(1, number++, a, b);
    for (auto [a, b] : c.round2) s.Table(2, number++, a, b);
    EXPECT_EQ(GroupOne_HasRepeatedVS(*s.group), c.repeated);
  }
}

// A zero in the movement text is enough, even before any table exists. Negative numbers such as -1
// are real entries there and do not count as empty.
TEST(HasIncompleteTable, MovementOrTables) {
  SectionFixture moving(MatchType_Mitchell, ScoringMethod_MatchPoints, "", "1~2", "1:-1;2:0\r\n1:-2;2:-1");
  EXPECT_TRUE(GroupOne_HasIncompleteTable(*moving.group));

  SectionFixture full(MatchType_Mitchell, ScoringMethod_MatchPoints, "", "1~2", "1:-1;2:-2\r\n1:-2;2:-1");
  EXPECT_FALSE(GroupOne_HasIncompleteTable(*full.group));
  // The movement is complete here, so only this stored table with its empty second side can turn
  // the answer to true.
  full.Table(1, 1, 1, 0);
  EXPECT_TRUE(GroupOne_HasIncompleteTable(*full.group));

  SectionFixture single(MatchType_IndividualSwiss, ScoringMethod_MatchPoints, "1~8");
  single.Table(1, 1, 1, 2, 3, 4);
  EXPECT_FALSE(GroupOne_HasIncompleteTable(*single.group));
  // An individual table needs all four seats filled, so one zero in the last seat makes it
  // incomplete.
  single.Table(1, 2, 5, 6, 7, 0);
  EXPECT_TRUE(GroupOne_HasIncompleteTable(*single.group));
}

// Keys are written with the smaller number first, and a bye or a sit-out is filed as a meeting
// with 0. A repeat round of 0 counts all rounds; otherwise only that round and later ones count.
TEST(CollectMetPairs, CountsFromTheRepeatRound) {
  struct Case {
    int match_type;
    int repeat_round;
    std::vector<std::string> met;
    std::vector<std::string> not_met;
  };
  const Case cases[] = {
      {MatchType_TeamSwiss, 0, {"1:2", "3:4", "1:3", "2:4", "0:5"}, {"1:4"}},
      {MatchType_TeamSwiss, 2, {"1:3", "2:4", "0:5"}, {"1:2", "3:4"}},
      // Partners, not opponents; rounds 1 and 2 do not count from round 3 on.
      {MatchType_IndividualSwiss, 3, {"1:4", "2:3", "5:6", "0:5", "0:6"}, {"1:2", "1:3", "2:4", "0:1"}},
      {MatchType_IndividualSwiss, 0, {"1:2", "3:4", "1:4", "2:3", "0:5", "0:6"}, {"1:3", "0:1"}},
  };
  for (const Case& c : cases) {
    SectionFixture s(c.match_type, ScoringMethod_MatchPoints, "1~6");
    s.group->Set_RepeatVSRound(s.held, c.repeat_round);
    s.Table(1, 1, 1, 3, 2, 4);
    s.Table(2, 1, 1, 3, 2, 4);
    // Partners sit in the first and third seats and in the second and fourth. Seats 1, 2, 4, 3
    // therefore give "1:4" and "2:3", where rounds 1 and 2 gave "1:2" and "3:4".
    s.Table(3, 1, 1, 2, 4, 3);
    s.Table(3, 2, 5, 0, 6, 0);  // individuals: 5 and 6 sit out; teams: 5 has a bye
    if (c.match_type == MatchType_TeamSwiss) {
      // The four-seat tables above suit the individual cases only. The team cases drop them and
      // file two-sided tables, and the fixture then creates each session anew because it looks it
      // up on every call.
      s.group->ClearSessions(MatchLock(*s.group));
      s.Table(1, 1, 1, 2);
      s.Table(1, 2, 3, 4);
      s.Table(2, 1, 1, 3);
      s.Table(2, 2, 2, 4);
      s.Table(2, 3, 0, 5);
    }
    MetPairs met;
    GroupOne_CollectMetPairs(*s.group, met, c.match_type);
    for (const auto& key : c.met) EXPECT_TRUE(met.count(key)) << c.repeat_round << " " << key;
    for (const auto& key : c.not_met) EXPECT_FALSE(met.count(key)) << c.repeat_round << " " << key;
  }
}

TEST(SectionTexts, SummaryTitleAndInputModes) {
  SectionFixture s(MatchType_TeamSwiss, ScoringMethod_TeamIMP, "1~24");
  s.group->Set_InputMode(s.held, InputMode_FourPadsBidding);
  // The starting table number and the repeat round have not been set yet, so the summary leaves
  // them out. They appear further down once they are 5 and 3.
  EXPECT_EQ(GroupOne_SettingsSummaryText(*s.group, Lang_Chinese), " 队数: 24; 4平板(只叫牌)");
  s.group->Set_StartTableNum(s.held, 5);
  s.group->Set_RepeatVSRound(s.held, 3);
  s.group->Set_InputMode(s.held, InputMode_Normal);
  EXPECT_EQ(GroupOne_SettingsSummaryText(*s.group, Lang_English),
            " Teams: 24; Starting table number(cn:起始桌号): 5; rounds with a repeated match(cn:重复对阵轮): 3; "
            "Normal input(cn:常规录入)");

  struct Case {
    int code;
    int language;
    const char* name;
  };
  const Case cases[] = {
      {0, Lang_Chinese, "常规录入"},
      {1, Lang_English, "Electronic board tray (no screen)[cn:电子推盘(无拉幕)]"},
      {2, Lang_Chinese, "电子推盘(有拉幕)"},
      {3, Lang_English, "4 pad (Only bidding)[cn:4平板(只叫牌)]"},
      {4, Lang_Chinese, "4平板(叫牌,明手录入打牌)"},
      {5, Lang_English, "4 pad (bidding/playing)[cn:4平板(叫牌/打牌)]"},
      {6, Lang_Chinese, "error"},
      {-1, Lang_English, "error"},
  };
  // Codes 0 to 5 have names. Values just outside on either side, 6 and -1, give "error" in both
  // languages instead of reading past the list.
  for (const Case& c : cases) EXPECT_EQ(InputMode_Name(c.code, c.language), c.name) << c.code;
}

}  // namespace
