#pragma once
// A small match for the pad-state and snapshot tests: one field, section 7, round 2, table 1
// with boards 1 to 3, and deals for boards 1 to 3 where North holds the clubs, East the
// diamonds, South the hearts and West the spades.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bridge_auction.h"
#include "core/match_types.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model_helpers.h"

namespace pad_match {

// suit 0 clubs .. 3 spades, rank 2..14.
inline char Card(int suit, int rank) { return static_cast<char>('0' + 13 * suit + rank - 2); }

inline std::string SuitHand(int suit) {
  std::string hand;
  for (int rank = 2; rank <= 14; ++rank) hand += Card(suit, rank);
  return hand;
}

inline std::string DealText() { return SuitHand(0) + SuitHand(1) + SuitHand(2) + SuitHand(3); }

inline constexpr char Bid(int level, int strain) { return static_cast<char>(32 + (level - 1) * 5 + strain); }

struct Match {
  MatchFile_kk root;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* group = nullptr;
  SessionOne_kk* session = nullptr;
  TableOne_kk* table = nullptr;

  // match_type 15 (pairs) or 53 (teams); scoring method 2 match points; game type as given.
  explicit Match(int match_type = 15, int scoring_method = 2, int game_type = 0, bool deals = true) {
    const MatchLock held = MatchLock::ForUnshared(root);
    auto owned = std::make_unique<FieldOne_kk>();
    owned->Set_FieldName(held, "Open");
    owned->Set_MatchType(held, match_type);
    owned->Set_ScoringMethod(held, scoring_method);
    owned->Set_VulSetting(held, game_type);
    field = root.AddField(held, std::move(owned));
    group = field->AddGroup(held, 7, "A", "", "", "");
    session = FileNewSession(held, *group, RSnum_kk(2, 0));
    table = session->AddTable(held, 1, 1, 2, 0, 0, "1~3", match_type);
    if (deals) {
      const int key = MatchType_IsRoundByRound(match_type) ? 20 : 0;
      for (int board = 1; board <= 3; ++board) ChangeDealGroups(held, *field, [&](DealGroupMap& groups) { groups[key].Add(board, DealText(), ""); });
    }
  }

  HistoryOne_newkk* Result(int board, int room = 0) const { return table->FindHistory_byBoard(board, room); }

  // Completes a board as a passed-out board.
  void Finish(const MatchLock& held, int board, int room = 0) const {
    MATCH_CHECK(held, root);
    EXPECT_TRUE(Result(board, room)->Set_Result(held, Call_Pass, 0, -1, 7));
  }

  void Calls(const MatchLock& held, int board, std::initializer_list<char> codes, int room = 0) const {
    for (char c : codes) ChangeAuction(held, *Result(board, room), [&](Auction_vx& auction) { Auction_Append(auction, c, false); });
  }
};

}  // namespace pad_match
