#pragma once
// Helpers of the solver tests: seeded random deals, a plain minimax reference and hand
// rotations.
#include <cstdint>
#include <random>
#include <string>

struct TestDeal {
  uint16_t cards[4][4] = {};  // (hand, suit), bit r for rank r
};

// n cards to each hand from a shuffled pack.
TestDeal RandomDeal(std::mt19937& rng, int cardsPerHand);

// Tricks of the side on lead, by full minimax over every legal card (no pruning of any kind
// except remembering trick-start positions).
int PlainMinimaxTricks(const TestDeal& deal, int trump, int leader);

// The deal with every hand moved one seat clockwise (North's cards go to East).
TestDeal RotateDeal(const TestDeal& deal);
// The deal with suits a and b exchanged in every hand.
TestDeal SwapSuits(const TestDeal& deal, int a, int b);

// "N:S.H.D.C E... S... W..." (North first) to a deal; ranks AKQJT98765432.
TestDeal DealFromText(const std::string& text);

// PBN-like text "N:AK.Q.J.T ..." for messages.
std::string DealToText(const TestDeal& deal);
// Deal text of 52 card codes, hands N, E, S, W.
std::string DealToCodes(const TestDeal& deal);
