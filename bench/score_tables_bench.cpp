// The score windows' work under the match mutex: one real-time refresh (recompute and the
// realtime table) of three team sections of 60 tables, which recurs every 10 seconds per
// screen job, and one fill of a 200-pair ranking table with its recompute.
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <string>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "scoring/field_recompute.h"
#include "sheets/score_tables.h"

namespace {

// Two benchmarks each build a match once, before the measured loop, and then gather score tables
// from that same match in every iteration. BenchMatch stands between the gathering code and the
// match: it hands over the tree and recomputes it under the caller's lock. Results come from
// arithmetic on board, table, round and room, so every run measures the same data. The field and
// section names given while building must match those the benchmarks ask for.
constexpr int kBoards = 8;

class BenchMatch : public ScoreTables_Match {
 public:
  FieldList_kk& ScoreMatchTree() override { return root; }
  void ScoreRecalc(const MatchLock& held) override { RecalcFields(held, root, 0, -1, nullptr, 0); }
  // The scorecard calls do nothing, as there is no window to open here.
  void ShowTeamScorecard(const std::string&, int, int, int) override {}
  void ShowPairScorecard(const std::string&, int, int, int) override {}
  MatchFile_kk root;
  // Must stay below root: members are initialised in the order they are declared, and this
  // reference is taken from root.
  OwnerMutex& mutex = root.Mutex();
};

// The seed, table plus round at both callers, varies contract and tricks from table to table. With
// seed 5, board 1 gets (1 + 5) % 3 - 1 = -1, one down, and board 2 gets 0, just made.
void PlayAll(const MatchLock& held, TableOne_kk& table, int seed, bool two_rooms) {
  const char contracts[] = {Call_FirstBid + 2 * 5 + Suit_NoTrump, Call_FirstBid + 3 * 5 + Suit_Hearts,
                            Call_FirstBid + 3 * 5 + Suit_Spades, Call_FirstBid + 4 * 5 + Suit_Diamonds};
  for (int room : {Room_Open, Room_Closed}) {
    // Leaving the loop is enough, since the open room comes first and is already filled.
    if (room == Room_Closed && !two_rooms) break;
    for (const auto& [board, result] : table.Room(room))
      (void)result->Set_Result(held, contracts[(board + seed + room) % 4], 0, (board + room) % 4,
                               (board + seed) % 3 - 1);
  }
}

FieldOne_kk* AddField(const MatchLock& held, MatchFile_kk& root, int match_type, int method) {
  FieldOne_kk* field = root.AddField(held, std::make_unique<FieldOne_kk>());
  field->Set_FieldName(held, "Open");
  field->Set_MatchType(held, match_type);
  field->Set_ScoringMethod(held, method);
  return field;
}

// Three team Swiss sections of 60 tables in round 3, the last round still in play; built before
// anything locks the match.
void BuildTeams(MatchFile_kk& root) {
  const MatchLock built = MatchLock::ForUnshared(root);
  FieldOne_kk* field = AddField(built, root, MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  const std::string boards = "1~" + std::to_string(kBoards);
  for (int g = 1; g <= 3; ++g) {
    GroupOne_kk* group = field->AddGroup(built, g, std::string(1, static_cast<char>('A' + g - 1)), "", "", "");
    for (int e = 1; e <= 120; ++e)
      group->SignupList(built).AddEntry(built, e)->Set_Name(built, "Team " + std::to_string(e));
    for (int round = 1; round <= 3; ++round) {
      auto owned = std::make_unique<SessionOne_kk>();
      owned->Set_RSnum(built, RSnum_kk(round, 0));
      SessionOne_kk* session = group->FileSession(built, std::move(owned));
      for (int t = 1; t <= 60; ++t) {
        const int a = 2 * t - 1;
        // The even-numbered teams shift by one table each round: table 1 meets 2, then 4, then 6,
        // while table 60 goes from 120 round to 2 and 4. As b stays even and a odd, each team sits
        // once a round.
        const int b = (2 * t + 2 * (round - 1) - 1) % 120 + 1;
        TableOne_kk* table = session->AddTable(built, t, a, b == a ? a + 1 : b, 0, 0, boards, MatchType_TeamSwiss);
        // In round 3 the odd tables are filed without results, so 30 of the 60 are still to play.
        if (round < 3 || t % 2 == 0) PlayAll(built, *table, t + round, true);
      }
    }
  }
}

// 200 pairs of a pair Swiss after five rounds; built before anything locks the match.
void BuildPairs(MatchFile_kk& root) {
  const MatchLock built = MatchLock::ForUnshared(root);
  FieldOne_kk* field = AddField(built, root, MatchType_PairSwiss, ScoringMethod_MatchPoints);
  GroupOne_kk* group = field->AddGroup(built, 1, "A", "", "", "");
  for (int e = 1; e <= 200; ++e)
    group->SignupList(built).AddEntry(built, e)->Set_Members(built, {"N" + std::to_string(e), "S"});
  for (int round = 1; round <= 5; ++round) {
    auto owned = std::make_unique<SessionOne_kk>();
    owned->Set_RSnum(built, RSnum_kk(round, 0));
    SessionOne_kk* session = group->FileSession(built, std::move(owned));
    for (int t = 1; t <= 100; ++t) {
      const int a = t;
      const int b = (t + 100 + round - 1) % 200 + 1;
      // Passing false fills the open room only.
      PlayAll(built, *session->AddTable(built, t, a, b == a ? (a % 200) + 1 : b, 0, 0, "1~4", MatchType_PairSwiss),
              t + round, false);
    }
  }
}

void BM_RealtimeRefresh(benchmark::State& state) {
  BenchMatch match;
  BuildTeams(match.root);
  for (auto _ : state) {
    MatchScores_Built built = RealtimeScores_Gather(match, "Open", {1, 2, 3}, 1);
    // Keeps the compiler from dropping a result that nothing reads.
    benchmark::DoNotOptimize(built);
  }
}
BENCHMARK(BM_RealtimeRefresh)->Unit(benchmark::kMillisecond);

void BM_RankingFill200Pairs(benchmark::State& state) {
  BenchMatch match;
  BuildPairs(match.root);
  MatchScores_State key;
  key.field_name = "Open";
  key.section_name = "A";
  for (auto _ : state) {
    MatchScores_Built built = MatchScores_Gather(match, key, true, 1);
    benchmark::DoNotOptimize(built);
  }
}
BENCHMARK(BM_RankingFill200Pairs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
