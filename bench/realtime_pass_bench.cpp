// One real-time pass on a team section of 60 tables × 30 boards, every board played in both
// rooms but for board 30 still in play at one table: the time the match mutex is held for the
// pick, the recompute and the building of message 530, and the size of its frame.
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "devices/msg_frame.h"
#include "model/board_result.h"
#include "model/entries.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "online/realtime_publish.h"
#include "tests/model/model_helpers.h"

namespace {

// Build fills one match, and main then makes ten passes over it, each time asking for the section
// that is due and getting back a host and a filled message. Nothing rebuilds the match in between,
// so whatever one pass leaves in it is what the next one meets. The clock given to each pass
// therefore moves on, and a pass that finds nothing due ends the run without figures.
constexpr int kTables = 60;
constexpr int kBoards = 30;
constexpr TimeValue kNow = 1'800'000'000;

// Both ends are included and the highest rank comes first: from 2 to 10 gives nine cards. A from
// above to gives an empty string.
std::string Cards(int suit, int from, int to) {
  std::string cards;
  for (int rank = to; rank >= from; --rank) cards += Card_Make(suit, rank);
  return cards;
}

// Before anything locks the match.
void Build(MatchFile_kk& root) {
  const MatchLock built = MatchLock::ForUnshared(root);
  FieldOne_kk* field = root.AddField(built, std::make_unique<FieldOne_kk>());
  field->Set_MatchType(built, MatchType_TeamSwiss);
  field->Set_ScoringMethod(built, ScoringMethod_TeamIMP);
  GroupOne_kk* group = field->AddGroup(built, 1, "A", "", "", "");
  group->Set_OnlineId(built, 1);
  group->Set_RealtimePolicy(built, 0);
  // The first pass asks at kNow + 300, which is 1300 after this upload time; the later passes
  // follow 300 apart.
  group->Set_LastRealtimeUpload(built, kNow - 1000);
  for (int e = 1; e <= 2 * kTables; ++e)
    group->SignupList(built).AddEntry(built, e)->Set_Name(built, "Team " + std::to_string(e));
  auto session = std::make_unique<SessionOne_kk>();
  session->Set_RSnum(built, RSnum_kk(1, 0));
  SessionOne_kk* s = group->FileSession(built, std::move(session));
  const std::string boards = "1~" + std::to_string(kBoards);
  // Each level has five strains, so 2 * 5 steps over levels one and two: the contracts are 3NT,
  // 4H, 4S and 5D.
  const char contracts[] = {Call_FirstBid + 2 * 5 + Suit_NoTrump, Call_FirstBid + 3 * 5 + Suit_Hearts,
                            Call_FirstBid + 3 * 5 + Suit_Spades, Call_FirstBid + 4 * 5 + Suit_Diamonds};
  for (int t = 1; t <= kTables; ++t) {
    TableOne_kk* table = s->AddTable(built, t, 2 * t - 1, 2 * t, 0, 0, boards, MatchType_TeamSwiss);
    for (int b = 1; b <= kBoards; ++b)
      for (int room : {Room_Open, Room_Closed}) {
        if (t == 1 && b == kBoards && room == Room_Open) continue;
        HistoryOne_newkk* h = table->FindHistory_byBoard(b, room);
        // The room shifts contract and declarer but not the tricks, which follow the board alone:
        // board 4 gives 4 % 3 - 1 = 0, board 5 gives one over.
        if (h) (void)h->Set_Result(built, contracts[(b + t + room) % 4], 0, (b + room) % 4, (b % 3) - 1);
      }
  }
  for (int b = 1; b <= kBoards; ++b) {
    DealList_kk::DealOne_kk deal;
    deal.SetBoardNumber(b);
    // Each hand has 13 cards and no card comes twice: 9 spades and 4 hearts, 4 spades and 9
    // hearts, all the diamonds, all the clubs.
    deal.SetHands(Cards(Suit_Spades, 2, 10) + Cards(Suit_Hearts, 2, 5),
                  Cards(Suit_Spades, 11, 14) + Cards(Suit_Hearts, 6, 14), Cards(Suit_Diamonds, 2, 14),
                  Cards(Suit_Clubs, 2, 14));
    deal.SetDDSText("98765432109876543210");
    ChangeDealGroups(built, *group, [&](DealGroupMap& groups) { groups[10].Deals().push_back(deal); });
  }
}

}  // namespace

int main() {
  MatchFile_kk root;
  Build(root);
  constexpr int kRuns = 10;
  double total_ms = 0, longest_ms = 0;
  std::size_t bytes = 0;
  for (int run = 0; run < kRuns; ++run) {
    CommMsg_base msg;
    std::string host;
    const auto start = std::chrono::steady_clock::now();
    {
      // The block ends the lock before the clock is read, so the time takes in locking and
      // unlocking, while BuildFrame below stays outside it.
      const MatchLock lock(root);
      host = Realtime_PickDueSection(lock, root, "127.0.0.1", kNow + 300 * (run + 1), 1, CenterAccount{}, msg);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (host.empty()) {
      std::printf("nothing was due\n");
      return 1;
    }
    total_ms += ms;
    if (ms > longest_ms) longest_ms = ms;
    bytes = BuildFrame(msg).size();
  }
  std::printf("team section %d tables x %d boards: match mutex held %.2f ms mean, %.2f ms longest over %d passes; "
              "530 frame %zu bytes\n",
              kTables, kBoards, total_ms / kRuns, longest_ms, kRuns, bytes);
  return 0;
}
