// Exactness of the solver: against plain minimax on small endings.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/bridge_codes.h"
#include "dds/dds_solver.h"
#include "dds_reference_fixture.h"

namespace {

std::unique_ptr<DDS_Solver> NewSolver(const DDS_Options& options = DDS_Options()) {
  auto solver = std::make_unique<DDS_Solver>();
  EXPECT_EQ(DDS_Status_Ok, solver->InitTables());
  solver->SetOptions(options);
  return solver;
}

int Solve(DDS_Solver& solver, const TestDeal& deal, int trump, int leader) {
  DDS_DealInput input;
  input.trump = trump;
  input.first = leader;
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) input.remainCards[h][s] = deal.cards[h][s];
  DDS_SolveResult result;
  result.tricks = -1;
  EXPECT_EQ(DDS_Status_Ok, solver.SolveDeal(input, result)) << DealToText(deal);
  return result.tricks;
}

// One card, as suit * 13 + rank - 2, into a hand.
void AddCard(TestDeal& deal, int hand, int card) {
  deal.cards[hand][card / 13] =
      static_cast<uint16_t>(deal.cards[hand][card / 13] | (1u << (card % 13 + 2)));
}

// Every leader's result in one strain equals plain minimax.
testing::AssertionResult EveryLeaderMatchesMinimax(DDS_Solver& solver, const TestDeal& deal,
                                                   int trump) {
  for (int leader = 0; leader < 4; ++leader) {
    const int expected = PlainMinimaxTricks(deal, trump, leader);
    const int solved = Solve(solver, deal, trump, leader);
    if (expected != solved)
      return testing::AssertionFailure() << DealToText(deal) << " trump " << trump << " leader "
                                         << leader << ": " << solved << " tricks, minimax "
                                         << expected;
  }
  return testing::AssertionSuccess();
}

// Seeded random endings of three and four cards a hand (`deals` each) and of five
// (`fiveCardDeals`), every strain and leader against plain minimax with one solver.
void RandomEndingsMatchMinimax(uint32_t seed, const DDS_Options& options, int deals,
                               int fiveCardDeals) {
  std::mt19937 rng(seed);
  auto solver = NewSolver(options);
  for (int perHand = 3; perHand <= 5; ++perHand) {
    const int count = perHand == 5 ? fiveCardDeals : deals;
    for (int i = 0; i < count; ++i) {
      TestDeal deal = RandomDeal(rng, perHand);
      for (int trump = 0; trump < 5; ++trump)
        ASSERT_TRUE(EveryLeaderMatchesMinimax(*solver, deal, trump));
    }
  }
}

// Fixed endings (found by breaking a rule on purpose), each in the given strains, against
// plain minimax with one solver that keeps its table.
void FixedEndingsMatchMinimax(std::initializer_list<const char*> endings,
                              std::initializer_list<int> trumps) {
  auto solver = NewSolver();
  for (const char* text : endings)
    for (int trump : trumps)
      EXPECT_TRUE(EveryLeaderMatchesMinimax(*solver, DealFromText(text), trump));
}

}  // namespace

TEST(DdsSearch, EndingsMatchPlainMinimax) {
  RandomEndingsMatchMinimax(20240513, DDS_Options(), 120, 40);
}

// The fourth hand's look-ahead into the table (a move winning for the hand, the only move, or
// every move losing decides the node), brought down to endings small enough for minimax.
TEST(DdsSearch, FourthHandLookAheadMatchesPlainMinimax) {
  DDS_Options options;
  options.fourthHandLookAheadDepth = 5;
  RandomEndingsMatchMinimax(8086, options, 100, 30);
}

// Endings dealt from two suits only, so that hands hold long trumps against fewer, higher ones
// of the other side: the counts of trump tricks that must come in the end are exact.
TEST(DdsSearch, TrumpRichEndingsMatchPlainMinimax) {
  std::mt19937 rng(3141);
  auto solver = NewSolver();
  for (int i = 0; i < 60; ++i) {
    const int trumpSuit = i % 4;
    const int sideSuit = (trumpSuit + 1 + i / 4 % 3) % 4;
    std::vector<int> pack;  // suit * 13 + rank - 2
    for (int r = 0; r < 13; ++r) {
      pack.push_back(trumpSuit * 13 + r);
      pack.push_back(sideSuit * 13 + r);
    }
    std::shuffle(pack.begin(), pack.end(), rng);
    const int perHand = 4 + i % 2;
    TestDeal deal;
    for (int c = 0; c < 4 * perHand; ++c)
      AddCard(deal, c % 4, pack[c]);
    for (int trump : {trumpSuit, sideSuit})
      ASSERT_TRUE(EveryLeaderMatchesMinimax(*solver, deal, trump));
  }
}

// Endings from trumps and two side suits, with fewer trumps than side cards, so that hands
// often hold the top of a side suit besides a few trumps.
TEST(DdsSearch, SideWinnersThenTrumpsMatchPlainMinimax) {
  std::mt19937 rng(2718);
  auto solver = NewSolver();
  for (int i = 0; i < 60; ++i) {
    const int trumpSuit = i % 4;
    const int perHand = 4 + i % 2;
    std::vector<int> trumps, sides;  // suit * 13 + rank - 2
    for (int r = 0; r < 13; ++r) {
      trumps.push_back(trumpSuit * 13 + r);
      sides.push_back((trumpSuit + 1) % 4 * 13 + r);
      sides.push_back((trumpSuit + 2 + i / 4 % 2) % 4 * 13 + r);
    }
    std::shuffle(trumps.begin(), trumps.end(), rng);
    std::shuffle(sides.begin(), sides.end(), rng);
    std::vector<int> pack(trumps.begin(), trumps.begin() + 5 + i % 4);
    pack.insert(pack.end(), sides.begin(), sides.end());
    TestDeal deal;
    for (int c = 0; c < 4 * perHand; ++c)
      AddCard(deal, c % 4, pack[c]);
    ASSERT_TRUE(EveryLeaderMatchesMinimax(*solver, deal, trumpSuit));
  }
}

// Endings where one hand holds the top three or four cards of a suit the others also hold
// several of: the top cards of the side on lead (or of its partner) are counted as tricks
// before any search, and the count must stay exact whether the others can follow to the end
// of the suit or not.
TEST(DdsSearch, RunsOfTopCardsMatchPlainMinimax) {
  std::mt19937 rng(2718);
  auto solver = NewSolver();
  for (int i = 0; i < 48; ++i) {
    const int runSuit = i % 4;
    const int runHand = i / 4 % 4;
    const int runLength = 3 + i % 2;
    const int perHand = 4 + i / 16 % 2;
    std::vector<int> pack;  // suit * 13 + rank - 2
    for (int s = 0; s < 4; ++s)
      for (int r = 0; r < 13; ++r)
        if (!(s == runSuit && r >= 13 - runLength)) pack.push_back(s * 13 + r);
    // Mostly the run's suit and one other, so that the other hands hold several of it.
    std::stable_partition(pack.begin(), pack.end(), [&](int card) {
      return card / 13 == runSuit || card / 13 == (runSuit + 1 + i % 3) % 4;
    });
    std::shuffle(pack.begin(), pack.begin() + 26 - runLength, rng);
    TestDeal deal;
    int count[4] = {};
    for (int r = 13 - runLength; r < 13; ++r) {
      AddCard(deal, runHand, runSuit * 13 + r);
      ++count[runHand];
    }
    size_t next = 0;
    for (int h = 0; h < 4; ++h)
      for (; count[h] < perHand; ++count[h], ++next)
        AddCard(deal, h, pack[next]);
    for (int trump : {4, runSuit, (runSuit + 2) % 4})
      ASSERT_TRUE(EveryLeaderMatchesMinimax(*solver, deal, trump));
  }
}

// Endings in which one suit is held by one side only, besides two suits both sides hold, so
// that many last tricks are led in a suit no opponent can follow (or trump), and which of the
// two partners holds the higher card must not matter while elsewhere it must.
TEST(DdsSearch, OneSidedSuitsMatchPlainMinimax) {
  std::mt19937 rng(1618);
  auto solver = NewSolver();
  for (int i = 0; i < 72; ++i) {
    const int ownSuit = i % 4;
    const int side = i / 4 % 2;  // hands side and side + 2 hold the one-sided suit
    const int perHand = 4 + i / 8 % 2;
    std::vector<int> own, shared;  // suit * 13 + rank - 2
    for (int r = 0; r < 13; ++r) {
      own.push_back(ownSuit * 13 + r);
      shared.push_back((ownSuit + 1) % 4 * 13 + r);
      shared.push_back((ownSuit + 2 + i % 2) % 4 * 13 + r);
    }
    std::shuffle(own.begin(), own.end(), rng);
    std::shuffle(shared.begin(), shared.end(), rng);
    TestDeal deal;
    size_t nextOwn = 0, nextShared = 0;
    for (int h = 0; h < 4; ++h) {
      const int owned = h % 2 == side ? 1 + (i + h) % 3 : 0;
      for (int c = 0; c < perHand; ++c)
        AddCard(deal, h, c < owned ? own[nextOwn++] : shared[nextShared++]);
    }
    for (int trump : {4, ownSuit, (ownSuit + 1) % 4})
      ASSERT_TRUE(EveryLeaderMatchesMinimax(*solver, deal, trump));
  }
}

// Endings without trumps in play where one hand heads most suits, often with two or three
// top cards, so that a lead mostly loses the trick to a hand that then cashes its top cards:
// the tricks must stay exact with partner's top cards in between, suits the others hold more
// or fewer of than the cashing hand's top cards, and a trump named of which no card is left.
TEST(DdsSearch, LeadsIntoTopCardsWithoutTrumpsMatchPlainMinimax) {
  std::mt19937 rng(1618);
  auto solver = NewSolver();
  for (int i = 0; i < 160; ++i) {
    const int strong = i % 4;
    const int perHand = 4 + i / 4 % 2;
    const int missingSuit = i % 2 ? -1 : i / 8 % 4;  // a suit nobody holds: "trump" with none left
    std::vector<int> pack;  // suit * 13 + rank - 2
    TestDeal deal;
    int count[4] = {};
    auto give = [&](int hand, int card) {
      AddCard(deal, hand, card);
      ++count[hand];
    };
    for (int s = 0; s < 4; ++s) {
      if (s == missingSuit) continue;
      // Up to three top cards, each mostly to the strong hand or its partner.
      int r = 12;
      for (int k = static_cast<int>(rng() % 4); k > 0; --k, --r) {
        const int pick = static_cast<int>(rng() % 10);
        const int holder = pick < 6 ? strong : pick < 8 ? (strong + 2) % 4 : (strong + pick) % 4;
        if (count[holder] == perHand) break;
        give(holder, s * 13 + r);
      }
      for (; r >= 0; --r) pack.push_back(s * 13 + r);
    }
    std::shuffle(pack.begin(), pack.end(), rng);
    size_t next = 0;
    for (int h = 0; h < 4; ++h)
      while (count[h] < perHand) give(h, pack[next++]);
    ASSERT_TRUE(EveryLeaderMatchesMinimax(*solver, deal, 4));
    if (missingSuit >= 0) {
      ASSERT_TRUE(EveryLeaderMatchesMinimax(*solver, deal, missingSuit));
    }
  }
  // The strong hand's partner is out of one suit and heads another, the strong hand heads the
  // first and holds a low card of the second: after a lead of the void suit the partner must
  // discard before it is reached.
  for (int i = 0; i < 192; ++i) {
    const int strong = i % 4;
    const int partner = (strong + 2) % 4;
    const int voidSuit = i / 4 % 4;
    const int perHand = 4 + i / 16 % 2;
    TestDeal deal;
    int count[4] = {};
    auto give = [&](int hand, int card) {
      AddCard(deal, hand, card);
      ++count[hand];
    };
    std::vector<int> pack;
    give(strong, voidSuit * 13 + 12);
    for (int s = 0; s < 4; ++s) {
      if (s != (voidSuit + 1 + i / 64 % 3) % 4) continue;
      int r = 12;
      for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k, --r) give(partner, s * 13 + r);
      give(strong, s * 13);  // the deuce: an entry to partner
      if (i % 2) {  // and the top of a third suit, which partner may be short of
        const int third = (s + 1) % 4 == voidSuit ? (s + 2) % 4 : (s + 1) % 4;
        for (int k = 1 + static_cast<int>(rng() % 2), top = 12; k > 0; --k, --top)
          give(strong, third * 13 + top);
      }
    }
    for (int s = 0; s < 4; ++s)
      for (int r = 12; r >= 0; --r) {
        const int card = s * 13 + r;
        bool dealt = false;
        for (int h = 0; h < 4; ++h) dealt |= (deal.cards[h][s] >> (r + 2) & 1) != 0;
        if (!dealt) pack.push_back(card);
      }
    std::shuffle(pack.begin(), pack.end(), rng);
    for (int h = 0; h < 4; ++h)
      for (size_t next = 0; count[h] < perHand && next < pack.size(); ++next) {
        const int card = pack[next];
        if (card < 0 || (h == partner && card / 13 == voidSuit)) continue;
        give(h, card);
        pack[next] = -1;
      }
    ASSERT_TRUE(EveryLeaderMatchesMinimax(*solver, deal, 4));
  }
}

namespace {

std::string Table(DDS_Solver& solver, const TestDeal& deal) {
  std::string result;
  EXPECT_EQ(DDS_Status_Ok, DDS_SolveTable(solver, deal.cards, result)) << DealToText(deal);
  return result;
}

}  // namespace

// Every speed-up off in turn gives the same tricks as all of them on.
TEST(DdsSearch, SpeedUpsNeverChangeResults) {
  struct Case {
    const char* name;
    DDS_Options options;
  };
  DDS_Options noTable, noQuick, noOrder, noLowest, noKeep;
  noTable.transpositionTable = false;
  noQuick.quickTricks = false;
  noOrder.moveOrdering = false;
  noLowest.lowestWinningRank = false;
  noKeep.keepTableBetweenRounds = false;
  const Case cases[] = {{"table", noTable},   {"quick", noQuick}, {"order", noOrder},
                        {"lowest", noLowest}, {"keep", noKeep}};
  auto reference = NewSolver();
  std::mt19937 rng(77);
  for (int i = 0; i < 200; ++i) {
    TestDeal deal = RandomDeal(rng, 6 + i % 2);
    const std::string expected = Table(*reference, deal);
    for (const Case& c : cases) {
      auto solver = NewSolver(c.options);
      ASSERT_EQ(expected, Table(*solver, deal)) << c.name << " off: " << DealToText(deal);
    }
  }
}

// One solver keeps its table between the solves of a deal (and its first guess from the last
// one): any order of the twenty solves gives what a fresh solver gives for each.
TEST(DdsSearch, TableKeptAcrossStrainsInAnyOrder) {
  std::mt19937 rng(2112);
  auto kept = NewSolver();
  for (int i = 0; i < 30; ++i) {
    TestDeal deal = RandomDeal(rng, 7 + i % 3);
    std::vector<std::pair<int, int>> order;  // (trump, leader)
    for (int trump = 0; trump < 5; ++trump)
      for (int leader = 0; leader < 4; ++leader) order.emplace_back(trump, leader);
    std::shuffle(order.begin(), order.end(), rng);
    for (const auto& [trump, leader] : order) {
      auto fresh = NewSolver();
      ASSERT_EQ(Solve(*fresh, deal, trump, leader), Solve(*kept, deal, trump, leader))
          << DealToText(deal) << " trump " << trump << " leader " << leader;
    }
  }
}

// Rotating the hands rotates the declarers; exchanging two suits exchanges their columns.
TEST(DdsSearch, FullDealSymmetry) {
  auto solver = NewSolver();
  std::mt19937 rng(4242);
  for (int i = 0; i < 4; ++i) {
    TestDeal deal = RandomDeal(rng, 13);
    const std::string table = Table(*solver, deal);
    const std::string rotated = Table(*solver, RotateDeal(deal));
    for (int d = 0; d < 4; ++d)
      EXPECT_EQ(table.substr(d * 5, 5), rotated.substr(((d + 1) & 3) * 5, 5)) << DealToText(deal);
    const int a = i % 4, b = (i + 1 + i / 2) % 4;
    const std::string swapped = Table(*solver, SwapSuits(deal, a, b));
    for (int d = 0; d < 4; ++d) {
      EXPECT_EQ(table[d * 5 + a], swapped[d * 5 + b]) << DealToText(deal);
      EXPECT_EQ(table[d * 5 + b], swapped[d * 5 + a]) << DealToText(deal);
      EXPECT_EQ(table[d * 5 + 4], swapped[d * 5 + 4]) << DealToText(deal);
    }
  }
}

// One object solving many deals answers as fresh objects do.
TEST(DdsSearch, ReusedSolverMatchesFreshSolvers) {
  auto reused = NewSolver();
  std::mt19937 rng(99);
  for (int i = 0; i < 6; ++i) {
    TestDeal deal = RandomDeal(rng, i < 3 ? 13 : 8);
    auto fresh = NewSolver();
    EXPECT_EQ(Table(*fresh, deal), Table(*reused, deal)) << DealToText(deal);
  }
}

TEST(DdsSearch, LeaderWithAllSpades) {
  TestDeal deal;
  deal.cards[0][3] = 0x7FFC;  // North: all thirteen spades
  deal.cards[1][0] = 0x7FFC;
  deal.cards[2][1] = 0x7FFC;
  deal.cards[3][2] = 0x7FFC;
  auto solver = NewSolver();
  EXPECT_EQ(13, Solve(*solver, deal, 3, 0));
  EXPECT_EQ(13, Solve(*solver, deal, 4, 0));
  const std::string table = Table(*solver, deal);
  EXPECT_EQ('7', table[0 * 5 + 3]);
  EXPECT_EQ('7', table[2 * 5 + 3]);
  EXPECT_EQ('-', table[1 * 5 + 3]);
  EXPECT_EQ('-', table[3 * 5 + 3]);
}

// A card lying in the current trick splits the runs of the hands still to play: here West's
// diamond A and 4 are not equal once South has led the 5, and the grouping must not lose the
// play of the 4. Found by comparing minimax with and without that split.
TEST(DdsSearch, CardOnTheTableSplitsEqualCards) {
  const TestDeal deal = DealFromText("N:95..K. .8..T4 7..5.K 3..A4.");
  auto solver = NewSolver();
  EXPECT_EQ(3, PlainMinimaxTricks(deal, 3, 2));
  EXPECT_EQ(3, Solve(*solver, deal, 3, 2));
  // The same with the equal-card rule applied to K and J around the Q on the table.
  const TestDeal kingJack = DealFromText("N:Q32... 4..32. ...432 AKJ...");
  for (int trump = 0; trump < 5; ++trump)
    for (int leader = 0; leader < 4; ++leader)
      EXPECT_EQ(PlainMinimaxTricks(kingJack, trump, leader), Solve(*solver, kingJack, trump, leader))
          << trump << " " << leader;
}

// A trick won by rank rests on the winner's rank; where the hand that played it had to try
// every card, the card stood for its equal lower cards too, and a position matching down to
// the winner alone may hold another hand's card between them (so the equal card would lose the
// trick). These endings were found by leaving the equal cards out in every case.
TEST(DdsSearch, EqualCardsOfTrickWinnersMatchPlainMinimax) {
  FixedEndingsMatchMinimax({"N:KT.6..6 A4...K3 .AK2..Q J972...",
                            "N:4..T3.8 T82..6. Q...A92 K75..A.",
                            "N:Q4...62 J...KJ4 K3..8.3 5..AJ.9"},
                           {0, 1, 2, 3, 4});
}

// Where the look-ahead fails a node because the fourth hand's only move (or every move) loses,
// a losing move that won its trick by rank stands for its equal lower cards too, as in the
// search; with the winner's rank alone the stored bound is reused where another hand's card lies
// between them. Found by leaving the equal cards out.
TEST(DdsSearch, LookAheadFailingEveryMoveKeepsEqualCards) {
  const TestDeal deal = DealFromText(
      "N:AJ8754.T5.AKQ4.5 K2.A43.762.AK732 Q9.KQ862.JT3.JT9 T63.J97.985.Q864");
  auto solver = NewSolver();
  EXPECT_EQ("-424-1-----424-1----", Table(*solver, deal));
}

// Without trumps, a side's count of sure tricks over the suits the side on lead heads rests on
// which side heads each suit the side on lead holds cards of: in these two-suit endings another
// order of play reaches a position of the same lengths in which that suit's top card has
// changed sides. (Found by keying only the suits the side on lead is out of.)
TEST(DdsSearch, SuitsHeadedByTheOtherSideMatchPlainMinimax) {
  FixedEndingsMatchMinimax({"N:.53.Q652. .KJT6.A9. .Q8742.J. .9.KT843.",
                            "N:..QT7.Q82 ..K52.J54 ..J943.K6 ..A6.A973",
                            "N:..9653.AK ..QJ4.542 ..K872.J3 ..AT.Q987"},
                           {Suit_NoTrump});
}
