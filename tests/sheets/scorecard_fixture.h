#pragma once
// Small matches for the scorecard tests and grabs: a pair Swiss over three rounds, a team
// match of two rooms and an American whist section, with results entered by contract and
// scores computed.
#include <memory>
#include <string>

#include "model/table.h"
#include "tests/scoring/played_matches.h"

namespace scorecard_test {

using scoring_test::Bid;
using scoring_test::kEast;
using scoring_test::kNorth;
using scoring_test::kNT;
using scoring_test::kS;
using scoring_test::Play;

// The scorecard matches: field "Open", vulnerability setting 1.
using CardMatch = played_match::Played;
inline std::unique_ptr<CardMatch> NewCardMatch(int match_type, int method, int section_id = 1,
                                               const std::string& section = "A") {
  return std::make_unique<CardMatch>("Open", match_type, method, section_id, section, 1);
}

// Seats "1.N<tag>", "1.E<tag>", ... in the open room and "1.N<tag>c", ... in the closed one, in
// the "number.player" form of the line-ups.
inline void NameSeats(const MatchLock& held, TableOne_kk& table, const std::string& tag) {
  MATCH_CHECK(held, table);
  const char* seats[4] = {"N", "E", "S", "W"};
  for (int i = 0; i < 4; ++i) table.Set_PlayerName(held, i, std::string("1.") + seats[i] + tag);
  for (int i = 0; i < 4; ++i) table.Set_PlayerName(held, 4 + i, std::string("1.") + seats[i] + tag + "c");
}

// Every board of the room played as 4S by North making, or 3NT by East one down on odd boards.
inline void PlayRoom(const MatchLock& held, TableOne_kk& table, int room, bool variant) {
  for (const auto& [board, result] : table.Room(room)) {
    if (variant && board % 2 == 1)
      Play(held, &table, room, board, Bid(3, kNT), kEast, -1);
    else
      Play(held, &table, room, board, Bid(4, kS), kNorth, 0);
  }
}

// Team match 51 of section 2 "B": teams 7 (Lions) and 8 (Tigers) at table 1 of round 1,
// boards 1~4 played in both rooms and both rooms' checks confirmed.
inline std::unique_ptr<CardMatch> TeamMatch(int match_type = 51, int method = 31) {
  auto m = NewCardMatch(match_type, method, 2, "B");
  {
    const MatchLock held(m->match);
    m->Team(held, 7, "Lions", "Ann", "Bob");
    m->Team(held, 8, "Tigers", "Cid", "Dee");
    TableOne_kk* table = m->Table(held, m->Session(held, 1), 1, 7, 8, "1~4");
    NameSeats(held, *table, "1");
    PlayRoom(held, *table, 0, false);
    PlayRoom(held, *table, 1, true);
    table->Set_RoomComplete(held, 0, 1);
    table->Set_RoomComplete(held, 1, 1);
  }
  m->Recalc();
  return m;
}

// Pair Swiss of section "A": pairs 1..4; round r table 3 seats (1, 1 + r), table 4 the others,
// boards 1~2 each, all played.
inline std::unique_ptr<CardMatch> PairSwiss(int match_type = 31, int method = 2) {
  auto m = NewCardMatch(match_type, method);
  auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
  const char* names[4][2] = {{"Ann", "Bob"}, {"Cid", "Dee"}, {"Eve", "Fay"}, {"Gus", "Hal"}};
  for (int n = 1; n <= 4; ++n) m->Team(*held, n, "", names[n - 1][0], names[n - 1][1]);
  const int pairs[3][2][2] = {{{1, 2}, {3, 4}}, {{1, 3}, {2, 4}}, {{1, 4}, {2, 3}}};
  for (int r = 1; r <= 3; ++r) {
    SessionOne_kk* session = m->Session(*held, r);
    for (int t = 0; t < 2; ++t) {
      TableOne_kk* table = m->Table(*held, session, t + 3, pairs[r - 1][t][0], pairs[r - 1][t][1], "1~2");
      NameSeats(*held, *table, std::to_string(r) + std::to_string(t + 1));
      PlayRoom(*held, *table, 0, t == 1);
      table->Set_RoomComplete(*held, 0, 1);
    }
  }
  held.reset();
  m->Recalc();
  return m;
}

}  // namespace scorecard_test
