// Swiss draw benchmark: 11 rounds of a team Swiss with random match results are drawn and
// recorded, then round 12 is drawn again and again, with and without the random switch.
// Prints the time per draw and what the draw had to do (repairs, shuffles, fallback).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "core/match_types.h"
#include "core/random_seam.h"
#include "movements/swiss_draw.h"

namespace {

constexpr int kPlayedRounds = 11;

std::vector<int> Ranked(const std::vector<int>& score) {
  std::vector<int> list(score.size() - 1);
  std::iota(list.begin(), list.end(), 1);
  std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return score[a] > score[b]; });
  return list;
}

// Records the round's pairs and gives each match a random result out of 20 points.
void PlayRound(const std::vector<int>& pairing, MetPairs& met, std::vector<int>& score) {
  for (size_t i = 0; i + 1 < pairing.size(); i += 2) {
    const int a = pairing[i];
    const int b = pairing[i + 1];
    MetPairs_Add(met, a, b);
    const int share = Random_Below(21);
    if (a != 0) score[a] += b == 0 ? 12 : share;
    if (b != 0) score[b] += a == 0 ? 12 : 20 - share;
  }
}

void Run(int teams) {
  Random_Seed(static_cast<unsigned>(teams));
  std::vector<int> score(static_cast<size_t>(teams) + 1, 0);
  MetPairs met;
  for (int round = 1; round <= kPlayedRounds; ++round) {
    std::vector<int> pairing = Ranked(score);
    SwissDraw(pairing, met, MatchType_TeamSwiss, round, false);
    PlayRound(pairing, met, score);
  }

  const std::vector<int> ranked = Ranked(score);
  for (bool random : {false, true}) {
    SwissDraw_Stats stats;
    std::vector<int> once = ranked;
    SwissDraw(once, met, MatchType_TeamSwiss, kPlayedRounds + 1, random, &stats);
    int repeats = 0;
    for (size_t i = 0; i + 1 < once.size(); i += 2)
      if (once[i] != 0 && once[i + 1] != 0 && MetPairs_Has(met, once[i], once[i + 1])) ++repeats;

    const int draws = teams >= 1000 ? 20 : 100;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < draws; ++i) {
      std::vector<int> list = ranked;
      SwissDraw(list, met, MatchType_TeamSwiss, kPlayedRounds + 1, random);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / draws;
    std::printf("%5d teams  %-7s  %9.3f ms/draw  repairs %4d  shuffles %3d  fallback %s  repeated pairs %d\n",
                teams, random ? "random" : "ranked", ms, stats.repairs, stats.shuffles,
                stats.fell_back ? "yes" : "no", repeats);
  }
}

}  // namespace

int main() {
  std::printf("Round %d of a team Swiss after %d rounds with random results (met pairs recorded)\n",
              kPlayedRounds + 1, kPlayedRounds);
  for (int teams : {100, 400, 1000}) Run(teams);
  return 0;
}
