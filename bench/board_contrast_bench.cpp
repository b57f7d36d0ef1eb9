// The board contrast of a team round of 60 tables x 30 boards, both rooms played: the time the
// match mutex is held (recompute and collecting the rows, as the round menu does) and the time
// the view's fill takes on the UI thread after release (building the rows and the program's
// statistics, then cutting them into pages); the widget's own repaint is not included.
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <string>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "scoring/field_recompute.h"
#include "sheets/round_analysis.h"
#include "sheets/sheet_classes.h"
#include "ui_kit/model/grid_view_model.h"
#include "tests/model/model_helpers.h"

namespace {

constexpr int kTables = 60;
constexpr int kBoards = 30;

std::string Cards(int suit, int from, int to) {
  std::string cards;
  for (int rank = to; rank >= from; --rank) cards += Card_Make(suit, rank);
  return cards;
}

struct Round {
  MatchFile_kk root;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* section = nullptr;
  OwnerMutex& mutex = root.Mutex();
};

// Before anything locks the match.
void Build(Round& round) {
  const MatchLock built = MatchLock::ForUnshared(round.root);
  round.field = round.root.AddField(built, std::make_unique<FieldOne_kk>());
  round.field->Set_FieldId(built, 1);
  round.field->Set_MatchType(built, MatchType_TeamSwiss);
  round.field->Set_ScoringMethod(built, ScoringMethod_TeamIMP);
  round.section = round.field->AddGroup(built, 1, "A", "", "", "");
  for (int e = 1; e <= 2 * kTables; ++e)
    round.section->SignupList(built).AddEntry(built, e)->Set_Name(built, "Team " + std::to_string(e));
  auto session = std::make_unique<SessionOne_kk>();
  session->Set_RSnum(built, RSnum_kk(1, 0));
  SessionOne_kk* s = round.section->FileSession(built, std::move(session));
  const std::string boards = "1~" + std::to_string(kBoards);
  const char contracts[] = {Call_FirstBid + 2 * 5 + Suit_NoTrump, Call_FirstBid + 3 * 5 + Suit_Hearts,
                            Call_FirstBid + 3 * 5 + Suit_Spades, Call_FirstBid + 4 * 5 + Suit_Diamonds};
  for (int t = 1; t <= kTables; ++t) {
    TableOne_kk* table = s->AddTable(built, t, 2 * t - 1, 2 * t, 0, 0, boards, MatchType_TeamSwiss);
    const char* seats[8] = {"N", "E", "S", "W", "n", "e", "s", "w"};
    for (int i = 0; i < 8; ++i) table->Set_PlayerName(built, i, seats[i] + std::to_string(t));
    for (int b = 1; b <= kBoards; ++b)
      for (int room : {Room_Open, Room_Closed})
        if (HistoryOne_newkk* h = table->FindHistory_byBoard(b, room)) {
          (void)h->Set_Result(built, contracts[(b + t + room) % 4], 0, (b + room) % 4, (b % 3) - 1);
          h->Set_Lead(built, Card_Make(Suit_Hearts, 13));
        }
  }
  for (int b = 1; b <= kBoards; ++b) {
    DealList_kk::DealOne_kk deal;
    deal.SetBoardNumber(b);
    deal.SetHands(Cards(Suit_Spades, 2, 10) + Cards(Suit_Hearts, 2, 5),
                  Cards(Suit_Spades, 11, 14) + Cards(Suit_Hearts, 6, 14), Cards(Suit_Diamonds, 2, 14),
                  Cards(Suit_Clubs, 2, 14));
    ChangeDealGroups(built, *round.section, [&](DealGroupMap& groups) { groups[10].Deals().push_back(deal); });
  }
}

// What the opener does under the match mutex.
BoardContrast_Collected Collect(Round& round) {
  const MatchLock held(round.root);
  RecalcFields(held, round.root, 0, 0, nullptr, 0);
  return BoardContrast_Collect(*round.field, *round.section, RSnum_kk(1, 0), 1);
}

void BM_BoardContrast_UnderMutex(benchmark::State& state) {
  Round round;
  Build(round);
  std::size_t rows = 0;
  for (auto _ : state) {
    const BoardContrast_Collected data = Collect(round);
    rows = data.rows.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}

// What the view's fill does with the copies: build the rows of the board shown (argument 0: the
// first board, as the opener fills it; 1: all boards) with the statistics, and cut them into
// pages of a portrait A4 table area.
void BM_BoardContrast_Fill(benchmark::State& state) {
  const int board = state.range(0) == 0 ? 1 : 0;
  Round round;
  Build(round);
  const BoardContrast_Collected data = Collect(round);
  const SheetClass_Row& row = SheetClass_Get("WndGrid_BoardContrast");
  int pages = 0;
  std::size_t rows = 0;
  for (auto _ : state) {
    ContractStat stat;
    SheetGridContent content = BoardContrast_BuildContent(data.place, board, data.rows, data.match_type, 1, &stat);
    pages = Grid_Paginate(content.grid, 19000, 27700 - row.title_height - row.subtitle_height,
                          row.default_row_height, row.repeat_header);
    rows = content.grid.Rows().size();
    benchmark::DoNotOptimize(stat);
  }
  state.counters["rows_shown"] = static_cast<double>(rows);
  state.counters["pages"] = pages;
}

}  // namespace

BENCHMARK(BM_BoardContrast_UnderMutex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardContrast_Fill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
