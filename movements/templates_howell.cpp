#include <string>
#include <vector>

#include "movements/board_group_text.h"
#include "movements/deal_modes.h"
#include "movements/movement_rewrite.h"
#include "movements/movement_templates.h"
#include "movements/movement_text.h"

namespace {

// Round 1 of the complete Howell for t tables; later rounds shift every pair below 2t and
// every group by one (modulus 2t - 1), pair 2t keeps its seat.
struct HowellFirstRound {
  int tables;
  const char* line;
};

const HowellFirstRound kHowellFirstRounds[] = {
    {2, "4:1>1; 3:2>1"},
    {4, "8:1>1; 6:3>4; 7:2>6; 4:5>7"},
    {5, "7:3>1; 5:2>2; 10:1>3; 9:8>4; 4:6>5"},
    {6, "12:1>1; 6:7>4; 11:4>6; 3:9>8; 2:5>9; 10:8>11"},
    {7, "5:12>1; 2:4>2; 9:10>3; 14:1>4; 8:13>5; 7:11>6; 6:3>7"},
    {8, "16:1>1; 3:4>2; 6:8>3; 12:15>4; 2:11>7; 7:14>8; 5:10>13; 9:13>15"},
    {9, "8:9>1; 14:16>2; 2:5>3; 4:13>4; 18:1>5; 7:11>6; 10:17>7; 6:12>8; 3:15>9"},
    {10, "20:1>1; 6:7>2; 9:11>3; 13:16>4; 15:19>5; 17:5>6; 8:3>7; 10:2>8; 12:18>15; 14:4>16"},
    {11, "7:8>1; 10:12>2; 16:2>3; 18:21>4; 17:5>5; 22:1>6; 9:4>7; 19:6>8; 13:3>9; 11:15>10; "
         "14:20>11"},
    {12, "24:1>1; 10:11>2; 13:15>3; 17:20>4; 19:23>5; 3:8>6; 12:6>7; 2:9>8; 14:22>11; "
         "16:4>12; 18:5>22; 21:7>23"},
    {13, "7:8>1; 10:12>2; 15:18>3; 20:3>4; 25:5>5; 23:2>6; 26:1>7; 9:19>8; 22:6>9; "
         "13:24>10; 16:4>11; 14:21>12; 11:17>13"},
};

// Three tables follow no shift; the table is kept whole.
constexpr const char* kHowellThreeTables =
    "6:1>1;3:4>2;5:2>4\n"
    "6:2>2;4:5>3;1:3>4\n"
    "6:3>3;5:1>2;2:4>1\n"
    "6:4>4;1:2>3;3:5>1\n"
    "6:5>5;2:3>5;4:1>5";

// First-round lines of the short (11 rounds) and three-quarter (13 rounds) Howells.
struct HowellLine {
  int tables;
  const char* line;
};

const HowellLine kShortHowellLines[] = {
    {7, "14:1; 4:6; 9:10; 7:3; 12:2; 11:13; 5:8"},
    {8, "16:1; 4:15; 11:13; 14:10; 9:8; 5:7; 3:12; 2:6"},
    {9, "18:1; 5:17; 11:16; 2:10; 15:9; 7:8; 14:6; 4:13; 3:12"},
    {10, "18:1; 5:17; 11:16; 20:2; 19:10; 15:9; 7:8; 14:6; 4:13; 3:12"},
};

const HowellLine kThreeQuarterHowellLines[] = {
    {8, "16:1; 4:15; 11:13; 14:7; 10:9; 5:12; 3:8; 2:6"},
    {9, "18:1; 17:12; 8:5; 2:10; 13:9; 7:16; 15:6; 11:4; 14:3"},
    {10, "20:1; 6:19; 18:8; 13:17; 3:7; 12:16; 15:2; 11:5; 14:10; 9:4"},
    {11, "7:8; 22:1; 21:3; 20:5; 2:19; 10:18; 12:17; 4:16; 15:11; 13:14; 6:9"},
    {12, "7:8; 22:1; 21:3; 20:5; 2:19; 10:18; 12:17; 4:16; 15:11; 14:13; 6:23; 24:9"},
};

// Offsets (a, b) of the rounds before the last of the American Whist for n teams.
struct WhistOffsets {
  int teams;
  std::vector<std::pair<int, int>> rounds;
};

const WhistOffsets kWhistOffsets[] = {
    {4, {{3, 1}, {1, 2}}},
    {6, {{4, 5}, {2, 1}, {1, 4}, {5, 3}}},
    {8, {{6, 7}, {2, 1}, {3, 6}, {1, 5}, {7, 4}, {5, 3}}},
    {10, {{8, 9}, {6, 8}, {4, 2}, {2, 1}, {3, 7}, {1, 6}, {9, 5}, {7, 4}}},
    {12, {{10, 11}, {8, 10}, {4, 2}, {2, 1}, {5, 8}, {3, 7}, {1, 6}, {11, 5}, {9, 4}, {7, 3}}},
    {14, {{12, 13}, {10, 12}, {8, 11}, {6, 3}, {4, 2}, {2, 1}, {5, 10}, {3, 9}, {1, 8},
          {13, 7}, {11, 6}, {9, 5}}},
    {16, {{14, 15}, {12, 14}, {10, 13}, {6, 3}, {4, 2}, {2, 1}, {7, 12}, {5, 11}, {3, 10},
          {1, 9}, {15, 8}, {13, 7}, {11, 6}, {9, 5}}},
};

// x in 1..modulus moved on by round - 1 places; numbers above the modulus stay.
int Shift(int x, int modulus, int round) {
  if (x < 1 || x > modulus) return x;
  return (x + round - 2) % modulus + 1;
}

// True modulo: the result lies in 0..modulus - 1 for negative values too.
int Mod(int value, int modulus) {
  const int r = value % modulus;
  return r < 0 ? r + modulus : r;
}

std::vector<MovementEntryNumbers> LineEntries(const char* line) {
  std::vector<MovementEntryNumbers> out;
  for (const auto& entry : MovementLine_Entries(MovementText_Normalize(line)))
    out.push_back(MovementEntry_ParseNumbers(entry));
  return out;
}

template <class Row, size_t N>
const char* FindLine(const Row (&rows)[N], int tables) {
  for (const auto& row : rows)
    if (row.tables == tables) return row.line;
  return nullptr;
}

// Complete Howell for t tables (2 to 13), or the empty text.
std::string HowellMovement(int t) {
  if (t == 3) return kHowellThreeTables;
  const char* first = FindLine(kHowellFirstRounds, t);
  if (first == nullptr) return {};
  const int modulus = 2 * t - 1;
  const auto entries = LineEntries(first);
  std::string text;
  for (int r = 1; r <= modulus; ++r) {
    std::string line;
    for (const auto& e : entries)
      MovementLine_AppendEntry(line, Shift(e.a, modulus, r), Shift(e.b, modulus, r),
                  Shift(e.group, modulus, r));
    MovementText_AppendLine(text, line);
  }
  return text;
}

// Short and three-quarter Howells: pairs up to `modulus` shift each round, the others stay;
// table d plays group d' + r - 1, where d' gives tables that share their boards one number.
template <class GroupBase>
std::string PartHowellMovement(const char* first, int modulus, bool barometer,
                               GroupBase group_base) {
  if (first == nullptr) return {};
  const auto entries = LineEntries(first);
  std::string text;
  for (int r = 1; r <= modulus; ++r) {
    std::string line;
    for (size_t i = 0; i < entries.size(); ++i) {
      const int d = static_cast<int>(i) + 1;
      const int group = barometer ? r : (group_base(d) + r - 2) % modulus + 1;
      MovementLine_AppendEntry(line, Shift(entries[i].a, modulus, r), Shift(entries[i].b, modulus, r), group);
    }
    MovementText_AppendLine(text, line);
  }
  return text;
}

}  // namespace

TemplateTexts Template_Howell(int pairs, int boards_per_group, int deal_mode,
                              bool independent_rounds) {
  const int t = (pairs + 1) / 2;
  TemplateTexts out;
  out.board_groups = BoardGroupText_Build(2 * t - 1, boards_per_group,
                                          deal_mode == DealMode_FirstBoardIsGroup);
  out.movement = HowellMovement(t);
  if (deal_mode == DealMode_Barometer) out.movement = MovementText_SetGroupsByLine(out.movement);
  if (independent_rounds) {
    const int n = DealMode_LoopGroupCount(deal_mode);
    out.board_groups = BoardGroupText_Build(n, boards_per_group, false);
    out.movement = MovementText_SetGroupsCyclic(out.movement, n);
  }
  return out;
}

TemplateTexts Template_ShortHowell(int pairs, int boards_per_group, int deal_mode) {
  const int t = (pairs + 1) / 2;
  TemplateTexts out;
  out.board_groups =
      BoardGroupText_Build(11, boards_per_group, deal_mode == DealMode_FirstBoardIsGroup);
  // With ten tables and eleven groups, tables 4 and 5 share their boards; one group per
  // table would send travelling pairs back to boards they have played.
  auto group_base = [t](int d) { return t == 10 && d >= 5 ? d - 1 : d; };
  out.movement = PartHowellMovement(FindLine(kShortHowellLines, t), 11,
                                    deal_mode == DealMode_Barometer, group_base);
  return out;
}

TemplateTexts Template_ThreeQuarterHowell(int pairs, int boards_per_group, int deal_mode) {
  const int t = (pairs + 1) / 2;
  TemplateTexts out;
  out.board_groups =
      BoardGroupText_Build(13, boards_per_group, deal_mode == DealMode_FirstBoardIsGroup);
  auto group_base = [](int d) { return d == 12 ? 11 : d; };
  out.movement = PartHowellMovement(FindLine(kThreeQuarterHowellLines, t), 13,
                                    deal_mode == DealMode_Barometer, group_base);
  return out;
}

TemplateTexts Template_AmericanWhist(int teams, int boards_per_group, int deal_mode) {
  const int n = teams;
  const bool odd = n % 2 != 0;
  const bool same_last = !odd && deal_mode == DealMode_SameBoardsLastRound;
  TemplateTexts out;
  const int groups = odd ? n : (same_last ? n + 1 : n + n / 2);
  out.board_groups = BoardGroupText_Build(groups, boards_per_group, false);
  if (n < 1) return out;
  if (odd) {
    // Visiting pairs move two tables and the boards one table a round.
    for (int r = 1; r <= n - 1; ++r) {
      std::string line;
      for (int j = 1; j <= n; ++j)
        MovementLine_AppendEntry(line, j, Mod(j - 1 + 2 * r, n) + 1, Mod(j - 1 + r, n) + 1);
      MovementText_AppendLine(out.movement, line);
    }
    return out;
  }
  const std::vector<std::pair<int, int>>* offsets = nullptr;
  for (const auto& row : kWhistOffsets)
    if (row.teams == n) offsets = &row.rounds;
  if (offsets == nullptr) return out;
  for (const auto& [a, b] : *offsets) {
    std::string line;
    for (int j = 1; j <= n; ++j)
      MovementLine_AppendEntry(line, j, Mod(j - 1 + a, n) + 1, Mod(j - 1 + b, n) + 1);
    MovementText_AppendLine(out.movement, line);
  }
  // Teams j and j + n/2 meet at both their tables on a fresh group.
  std::string last;
  for (int j = 1; j <= n; ++j)
    MovementLine_AppendEntry(last, j, Mod(j - 1 + n / 2, n) + 1, n + Mod(j - 1, n / 2) + 1);
  MovementText_AppendLine(out.movement, last);
  if (same_last) out.movement = MovementText_SetLastLineGroup(out.movement, n);
  return out;
}
