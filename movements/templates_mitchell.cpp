/*
 * Generates Mitchell-type movements round by round. Each generator derives the table count from
 * the pairs, builds the board group text and then loops over the rounds with one MitchellLists,
 * writing a line per round and rotating boards and E-W pairs in opposite directions. N-S pairs
 * carry their table's number, E-W pairs appear as negative placeholders. The variants differ in
 * who sits where, which group a table takes and when an even table count gets its extra E-W move.
 */
#include <string>
#include <vector>

#include "movements/board_group_text.h"
#include "movements/deal_modes.h"
#include "movements/int_list_rotate.h"
#include "movements/movement_rewrite.h"
#include "movements/movement_templates.h"
#include "movements/movement_text.h"

namespace {

// The working lists of a Mitchell generator: E-W placeholders and board groups by table.
struct MitchellLists {
  int tables = 0;
  // Index table - 1; -i stands for the E-W pair that starts at table i.
  std::vector<int> ew;
  std::vector<int> boards;

  // With 5 tables, one MoveBoards and one MoveEastWest leave table 1 with group 2 and pair -5.
  explicit MitchellLists(int t) : tables(t) {
    for (int i = 1; i <= t; ++i) {
      ew.push_back(-i);
      boards.push_back(i);
    }
  }
  // Every table receives the group of the next higher table.
  void MoveBoards() { IntList_RotateLeft(boards); }
  // Every E-W pair moves to the next higher table.
  void MoveEastWest() { IntList_RotateRight(ew); }
  // The table must lie in 1..tables, since operator[] does no range check.
  int Ew(int table) const { return ew[static_cast<size_t>(table - 1)]; }
  int Group(int table) const { return boards[static_cast<size_t>(table - 1)]; }
  // Tables 1 and t share a group and one group rests on the bye stand in the middle.
  int ByeStandGroup(int table) const {
    // With 8 tables, 1 to 4 take groups 1 to 4, 5 to 7 take 6 to 8, table 8 shares group 1 and
    // group 5 rests. Testing the last table first also keeps table + 1 inside the list.
    if (table == tables) return Group(1);
    if (table <= tables / 2) return Group(table);
    return Group(table + 1);
  }
};

// Rounds up, so 11 pairs get 6 tables.
int HalfUp(int n) { return (n + 1) / 2; }

// Each result divides 24 evenly, as Template_Communication needs for its boards per group: 5
// tables play 4 rounds of 6, 10 tables 8 rounds of 3.
int CommunicationRounds(int t) {
  switch (t) {
    case 3: case 4: case 5: case 7: case 9: return t - 1;
    case 6: case 8: case 10: return t - 2;
    case 11: case 12: return 8;
    default: return 12;
  }
}

// Tables whose pairs swap seats in each round of an arrow-switched Mitchell.
bool ScrambledRoundSwitched(int t, int round) {
  auto in = [round](std::initializer_list<int> rounds) {
    for (int r : rounds)
      if (r == round) return true;
    return false;
  };
  // Up to 8 tables the later rounds switch as a block: with 7 tables, rounds 4 to 7.
  if (t >= 3 && t <= 8) return round > t / 2;
  switch (t) {
    case 9: return in({3, 5, 6, 7});
    case 10: return in({2, 3, 6});
    case 11: return in({3, 5, 6, 7, 8, 9, 11});
    case 12: return in({3, 5, 9, 10, 11});
    case 13: return in({4, 7, 8, 10, 11, 12, 13});
    case 14: return in({2, 4, 5, 6, 7, 8, 10, 11, 12});
    default: return false;
  }
}

// Table whose N-S pair gives its seat to the rover in rounds 2, 3, ...
std::vector<int> RoverOrder(int t) {
  // The first entry belongs to round 2. With 7 tables the rover meets groups 3, 6, 2, 5, 1 and 4,
  // none of them twice.
  switch (t) {
    case 7: return {2, 4, 6, 1, 3, 5};
    case 8: return {2, 4, 6, 3, 5, 7};
    case 9: return {2, 4, 6, 9, 3, 5, 7, 8};
    case 10: return {2, 4, 6, 8, 3, 5, 7, 9};
    case 11: return {2, 4, 6, 8, 10, 1, 3, 5, 7, 9};
    case 12: return {2, 10, 8, 6, 4, 1, 11, 9, 5, 3};
    case 13: return {2, 4, 6, 8, 10, 12, 1, 3, 5, 7, 9, 11};
    case 14: return {2, 4, 6, 8, 10, 12, 3, 5, 7, 9, 11, 13};
    default: return {};
  }
}

}  // namespace

TemplateTexts Template_Communication(int pairs) {
  const int t = HalfUp(pairs);
  const int rounds = CommunicationRounds(t);
  TemplateTexts out;
  out.board_groups = BoardGroupText_Build(t, 24 / rounds, false);
  MitchellLists lists(t);
  for (int r = 1; r <= rounds; ++r) {
    // The moves come first: round 1 already shows one move.
    lists.MoveBoards();
    lists.MoveEastWest();
    // The skip falls within the round, before its line is written. With 8 tables, round 4 would
    // put pair -1 at table 5 with its starting group 1; the skip makes it table 6 and group 2.
    if (t % 2 == 0 && r == t / 2) lists.MoveEastWest();
    std::string line;
    for (int i = 1; i <= t; ++i) MovementLine_AppendEntry(line, i, lists.Ew(i), lists.Group(i));
    MovementText_AppendLine(out.movement, line);
  }
  return out;
}

TemplateTexts Template_Mitchell(int pairs, int rounds, int boards_per_group, int deal_mode,
                                bool same_boards) {
  const int t = HalfUp(pairs);
  // A count outside 1..24 becomes 1, not the nearest limit.
  const int m = boards_per_group >= 1 && boards_per_group <= 24 ? boards_per_group : 1;
  const bool barometer = deal_mode == DealMode_Barometer;
  const bool first_unplayed = deal_mode == DealMode_FirstRoundNotPlayed;
  TemplateTexts out;
  // In Barometer all tables play group f in round f, so there are as many groups as rounds.
  out.board_groups = BoardGroupText_Build(barometer ? rounds : t, m, false);
  MitchellLists lists(t);
  // Starts the lists one move on, so the first line shows what would have been round 2.
  if (first_unplayed) {
    lists.MoveBoards();
    lists.MoveEastWest();
  }
  // An even table count needs one extra E-W move halfway, or pairs meet boards twice.
  const int skip_after = first_unplayed ? t / 2 - 1 : t / 2;
  for (int f = 1; f <= rounds; ++f) {
    std::string line;
    for (int i = 1; i <= t; ++i)
      MovementLine_AppendEntry(line, i, lists.Ew(i), barometer ? f : lists.Group(i));
    MovementText_AppendLine(out.movement, line);
    lists.MoveBoards();
    lists.MoveEastWest();
    // With 8 tables, pair -1 plays groups 1, 3, 5 and 7; a plain move would then bring group 1
    // again at table 5, the extra one gives table 6 and group 2. Barometer needs no skip, as its
    // groups follow the round.
    if (!barometer && t % 2 == 0 && f == skip_after) lists.MoveEastWest();
  }
  // Both texts are replaced together, so that they agree on n groups.
  if (same_boards) {
    const int n = DealMode_LoopGroupCount(deal_mode);
    out.board_groups = BoardGroupText_Build(n, m, false);
    out.movement = MovementText_SetGroupsCyclic(out.movement, n);
  }
  return out;
}

// Even table counts need no extra E-W move, because the upper tables take shifted groups. With 8
// tables, pair -1 gets groups 1, 3, 5, 7, 2, 4, 6, 8.
TemplateTexts Template_ByeStandMitchell(int pairs, int boards_per_group) {
  const int t = HalfUp(pairs);
  TemplateTexts out;
  out.board_groups = BoardGroupText_Build(t, boards_per_group, false);
  MitchellLists lists(t);
  for (int r = 1; r <= t; ++r) {
    std::string line;
    for (int i = 1; i <= t; ++i) MovementLine_AppendEntry(line, i, lists.Ew(i), lists.ByeStandGroup(i));
    MovementText_AppendLine(out.movement, line);
    lists.MoveBoards();
    lists.MoveEastWest();
  }
  return out;
}

TemplateTexts Template_RoverMitchell(int pairs, int boards_per_group) {
  // Rounds down: 15 pairs make 7 tables, and pair 8 is the rover.
  const int t = pairs / 2;
  const int rover = t + 1;
  // With an even count the skip would bring E-W pairs back to their first table in round t, so
  // play ends one round earlier.
  const int rounds = t % 2 == 1 ? t : t - 1;
  const std::vector<int> order = RoverOrder(t);
  TemplateTexts out;
  out.board_groups = BoardGroupText_Build(t, boards_per_group, false);
  MitchellLists lists(t);
  for (int r = 1; r <= rounds; ++r) {
    const size_t slot = static_cast<size_t>(r - 2);
    // Testing r >= 2 first matters, because slot wraps to a huge value in round 1. Table 0 matches
    // no table, so nobody is replaced.
    const int rover_table = r >= 2 && slot < order.size() ? order[slot] : 0;
    std::string line;
    for (int i = 1; i <= t; ++i) {
      // Every table plays its own group as in the plain Mitchell: with the bye-stand choice
      // the E-W pairs and the rover would replay groups.
      MovementLine_AppendEntry(line, i == rover_table ? rover : i, lists.Ew(i), lists.Group(i));
    }
    MovementText_AppendLine(out.movement, line);
    lists.MoveBoards();
    lists.MoveEastWest();
    if (t % 2 == 0 && r == t / 2) lists.MoveEastWest();
  }
  return out;
}

TemplateTexts Template_ScrambledMitchell(int pairs, int rounds, int boards_per_group,
                                         int deal_mode) {
  const int t = HalfUp(pairs);
  const bool barometer = deal_mode == DealMode_Barometer;
  TemplateTexts out;
  out.board_groups = BoardGroupText_Build(barometer ? rounds : t, boards_per_group, false);
  MitchellLists lists(t);
  for (int r = 1; r <= rounds; ++r) {
    const bool switched = ScrambledRoundSwitched(t, r);
    std::string line;
    for (int i = 1; i <= t; ++i) {
      const int group = barometer ? r : lists.Group(i);
      // Exchanging the first two arguments swaps the directions; table order and group stay the
      // same.
      if (switched)
        MovementLine_AppendEntry(line, lists.Ew(i), i, group);
      else
        MovementLine_AppendEntry(line, i, lists.Ew(i), group);
    }
    MovementText_AppendLine(out.movement, line);
    lists.MoveBoards();
    lists.MoveEastWest();
    if (!barometer && t % 2 == 0 && r == t / 2) lists.MoveEastWest();
  }
  return out;
}
