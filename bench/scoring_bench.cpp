// Time of a field recompute: 60 tables x 30 boards, every board with a result, for a pair
// field scored by match points and by cross-IMPs (every table plays every board, so each
// board has 60 results) and for a team field with both rooms played.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "scoring/field_recompute.h"

namespace {

constexpr int kTables = 60;
constexpr int kBoards = 30;

void EnterRandomResult(const MatchLock& held, HistoryOne_newkk* r, std::mt19937& rng) {
  const int level = 1 + static_cast<int>(rng() % 7);
  const int strain = static_cast<int>(rng() % 5);
  const int declarer = static_cast<int>(rng() % 4);
  const int lowest = -(level + 6);
  const int highest = 7 - level;
  const int result = lowest + static_cast<int>(rng() % (highest - lowest + 1));
  // The ranges above only make valid results; a refusal would mean the bench measures nothing.
  if (!r->Set_Result(held, 32 + (level - 1) * 5 + strain, 0, declarer, result)) std::abort();
}

std::unique_ptr<FieldOne_kk> BuildField(int match_type, int method) {
  auto field = std::make_unique<FieldOne_kk>();
  // Filed in no match: nobody else reaches it, and this proof covers it.
  const MatchLock held(*field);
  field->Set_MatchType(held, match_type);
  field->Set_ScoringMethod(held, method);
  GroupOne_kk* group = field->AddGroup(held, 1, "A", "", "", "");
  auto owned = std::make_unique<SessionOne_kk>();
  owned->Set_RSnum(held, RSnum_kk(1, 0));
  SessionOne_kk* session = group->FileSession(held, std::move(owned));
  std::mt19937 rng(12345);
  const std::string boards = "1~" + std::to_string(kBoards);
  for (int t = 1; t <= kTables; ++t) {
    const bool team = match_type == 53;
    TableOne_kk* table = session->AddTable(held, t, team ? 2 * t - 1 : t, team ? 2 * t : -t, 0, 0, boards, match_type);
    for (int room = 0; room < (team ? 2 : 1); ++room)
      for (int b = 1; b <= kBoards; ++b) EnterRandomResult(held, table->FindHistory_byBoard(b, room), rng);
  }
  return field;
}

void Time(const char* name, int match_type, int method) {
  auto field = BuildField(match_type, method);
  BridgeScoreSetting_kk settings;
  // The field is filed in no match: nobody else reaches it, and this proof covers it.
  const MatchLock held(*field);
  FieldOne_Calculate(held, *field, settings, -1, nullptr, 0);  // warm-up
  constexpr int kRuns = 20;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) FieldOne_Calculate(held, *field, settings, -1, nullptr, 0);
  const auto end = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(end - start).count() / kRuns;
  std::printf("%-34s %8.3f ms per recompute\n", name, ms);
}

}  // namespace

int main() {
  std::printf("field of %d tables x %d boards\n", kTables, kBoards);
  Time("pairs, match points (15/2)", 15, 2);
  Time("pairs, cross-IMPs (15/12)", 15, 12);
  Time("pairs, Butler (15/11)", 15, 11);
  Time("teams, VP (53/33)", 53, 33);
  return 0;
}
