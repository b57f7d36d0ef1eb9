/*
 * Turns stored seatings for 8 to 60 individual players into movement text, one line per round, and
 * builds the board group text that goes with it. Template_Individual is the way in: given a
 * catalogue it only lists codes and labels, otherwise it picks a sheet by its code. SheetMovement
 * then either returns the stored text stripped of spacing or parses round 1 once and derives each
 * round straight from it, through MovePlayer for the four seats and MoveGroup for the boards.
 * Nothing is carried over from one round to the next, and the table of sheets is constant.
 */
#include <array>
#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "movements/board_group_text.h"
#include "movements/deal_modes.h"
#include "movements/movement_rewrite.h"
#include "movements/movement_templates.h"
#include "movements/movement_text.h"

// Individual movement sheets. Most are stored as their first round and a rule for the later
// rounds: players of a block lo..hi move on by the block's step each round (wrapping within
// the block), players in no block keep their seat, and groups up to the modulus move on by
// one (a modulus of 0 keeps every table's group). A cyclic sheet is one block 1..M, step 1.

namespace {

// Players lo..hi, both ends included, who rotate among themselves and never leave the range.
struct PlayerBlock {
  // Counted from 1; the default 0 marks an unused slot, which MovePlayer skips.
  int lo = 0;
  int hi = 0;
  // Places moved per round, reduced modulo the block size. It may be negative, and in a block of
  // 15 a step of 14 does the same as -1.
  int step = 0;
};

// One movement as stored. When `rounds` is 0, the modulus and the blocks are not read, and the
// text must hold each round on a line of its own.
struct IndividualSheet {
  // Key that Template_Individual looks up; each code occurs once in the table.
  int code;
  // Texts by language, separated by "||", from which Text_SelectLanguage picks one for the
  // catalogue.
  const char* label;
  // Number of lines to generate. It may be below the modulus, as in sheet 133 with 12 rounds over
  // 15 groups, or above the block size, as in sheet 117: 20 rounds over a block of 19 bring the
  // seating of round 1 back in round 20, now with group 20 at the tables instead of group 1.
  int rounds;
  // Groups above this value do not rotate. In sheet 130 it is 11 while the last table has group
  // 12, so that table keeps group 12 through all 11 rounds.
  int group_modulus;
  // MovePlayer uses the first block that contains a player, so blocks must not overlap. Slots a
  // sheet does not list stay at zero and match nobody.
  std::array<PlayerBlock, 4> blocks;
  // Round 1, or the whole sheet when `rounds` is 0.
  const char* text;
};

// Entries read a:b:c:d>group, with semicolons between tables and a line break between the rounds
// of a sheet stored in full. As an example, round 2 of sheet 101 has the seats 8:2:7:3 and
// 6:1:4:5, both with group 2: player 8 is outside the block 1..7 and stays, 7 wraps to 1, and the
// others go up by one.
const IndividualSheet kIndividualSheets[] = {
    {101, "8人,2桌,7轮||8 players, 2 tables, 7 rounds||<其它>", 7, 7, {{{1, 7, 1}}},
     "8:1:6:2>1; 5:7:3:4>1"},
    {102, "9人,2桌,9轮||9 players, 2 tables, 9 rounds, One player sits out each round||<其它>", 9, 9,
     {{{1, 9, 1}}}, "2:3:4:7>1; 6:8:5:9>1"},
    {103, "10人,2桌,10轮||10 players, 2 tables, 10 rounds||<其它>", 10, 10, {{{1, 10, 1}}},
     "1:5:2:4>1; 9:6:8:7>1"},
    {104, "11人,2桌,11轮||11 players, 2 tables, 11 rounds||<其它>", 11, 11, {{{1, 11, 1}}},
     "10:2:8:6>1; 7:11:3:9>3"},
    {105, "12人,3桌,11轮||12 players, 3 tables, 11 rounds, of 2 or 3 boards||<其它>", 11, 11,
     {{{1, 11, 1}}}, "12:1:5:10>1; 7:11:8:9>6; 2:4:3:6>7"},
    {106, "13人,3桌,11轮||13 players, 3 tables, 11 rounds||<其它>", 11, 11, {{{1, 11, 1}}},
     "13:2:8:6>1; 12:1:4:5>2; 7:11:3:9>3"},
    {107, "13人,3桌,13轮||13 players, 3 tables, 13 rounds||<其它>", 13, 13, {{{1, 13, 1}}},
     "2:6:9:11>1; 7:10:8:13>4; 3:4:5:12>5"},
    {108, "14人,3桌,11轮||14 players, 3 tables, 11 rounds||<其它>", 11, 11, {{{1, 11, 1}}},
     "13:2:8:6>1; 12:1:4:5>2; 14:11:3:9>3"},
    {109, "15人,3桌,15轮||15 players, 3 tables, 15 rounds||<其它>",
     15, 15, {{{1, 15, 1}}},
     "8:3:12:5>1; 7:9:14:13>1; 6:2:4:10>1"},
    {110, "16人,4桌,12轮, 3/4豪威尔||16 players, 4 tables, 12 rounds||<其它>", 12, 12,
     {{{1, 12, 1}}}, "7:13:1:2>1; 14:6:11:9>2; 4:15:5:8>6; 16:12:3:10>7"},
    {111, "16人,4桌,15轮||16 players, 4 tables, 15 rounds||<其它>",
     15, 15, {{{1, 15, 1}}},
     "1:9:11:13>1; 5:2:12:3>1; 16:15:7:8>1; 6:10:14:4>1"},
    {112, "17人,4桌,15轮||17 players, 4 tables, 15 rounds||<其它>", 15, 15, {{{1, 15, 1}}},
     "16:1:15:12>1; 17:7:9:11>3; 4:8:14:5>7; 13:3:10:2>8"},
    {113, "18人,4桌,9轮||18 players, 4 tables, 9 rounds||<其它>", 9, 9,
     {{{1, 9, 1}, {10, 18, 1}}}, "9:6:2:14>1; 11:5:4:8>2; 15:18:7:17>3; 16:3:12:13>5"},
    {114, "18人,4桌,15轮||18 players, 4 tables, 15 rounds||<其它>", 15, 15, {{{1, 15, 1}}},
     "16:1:15:12>1; 17:7:9:11>3; 18:8:14:5>7; 13:3:10:2>8"},
    {115, "20人,5桌,15轮||20 players, 5 tables, 15 rounds||<其它>",
     15, 15, {{{1, 15, 1}}},
     "16:15:17:11>1; 6:8:9:13>1; 4:12:2:3>1; 20:7:18:1>1; 5:10:19:14>1"},
    {116, "20人,5桌,19轮||20 players, 5 tables, 19 rounds||<其它>",
     0, 0, {},
     "4:10:12:8>1;16:15:20:9>1;14:11:7:17>1;19:5:6:18>1;13:2:3:1>1\n"
     "5:11:13:9>2;17:16:20:10>2;15:12:8:18>2;1:6:7:19>2;14:3:4:2>2\n"
     "6:12:14:10>3;18:17:20:11>3;16:13:9:19>3;2:7:8:1>3;15:4:5:3>3\n"
     "7:13:15:11>4;19:18:20:12>4;17:14:10:1>4;3:8:9:2>4;16:5:6:4>4\n"
     "8:14:16:12>5;1:19:20:13>5;18:15:11:2>5;4:9:10:3>5;17:6:7:5>5\n"
     "9:15:17:13>6;2:1:20:14>6;19:16:12:3>6;5:10:11:4>6;18:7:8:6>6\n"
     "10:16:18:14>7;3:2:20:15>7;1:17:13:4>7;6:11:12:5>7;19:8:9:7>7\n"
     "11:17:19:15>8;4:3:20:16>8;2:18:14:5>8;7:12:13:6>8;1:9:10:8>8\n"
     "12:18:1:16>9;5:4:20:17>9;3:19:15:6>9;8:13:14:7>9;2:10:11:9>9\n"
     "13:19:2:17>10;6:5:20:18>10;4:1:16:7>10;9:14:15:8>10;3:11:12:10>10\n"
     "14:1:3:18>11;7:6:20:19>11;5:2:17:8>11;10:15:16:9>11;4:12:13:11>11\n"
     "15:2:4:19>12;8:7:20:1>12;6:3:18:9>12;11:16:17:10>12;5:13:14:12>12\n"
     "16:3:5:1>13;9:8:20:2>13;7:4:19:10>13;12:17:18:11>13;6:14:15:13>13\n"
     "17:4:6:2>14;10:9:20:3>14;8:5:1:11>14;13:18:19:12>14;7:15:16:14>14\n"
     "18:5:7:3>15;11:10:20:4>15;9:6:2:12>15;14:19:1:13>15;8:16:17:15>15\n"
     "19:6:8:4>16;12:11:20:5>16;10:7:3:13>16;15:1:2:14>16;9:17:18:16>16\n"
     "1:7:9:5>17;13:12:20:6>17;11:8:4:14>17;16:2:3:15>17;10:18:19:17>17\n"
     "2:8:10:6>18;14:13:20:7>18;12:9:5:15>18;17:3:4:16>18;11:19:1:18>18\n"
     "3:9:11:7>19;15:14:20:8>20;13:10:6:16>19;18:4:5:17>19;12:1:2:19>19"},
    {117, "20人, 5桌20轮,分四节进行||20 players, 5 tables, 20 rounds, 4 sessions||<其它>",
     20, 20, {{{1, 19, 1}}},
     "4:10:12:8>1; 16:15:20:9>1; 14:11:7:17>1; 19:5:6:18>1; 13:2:3:1>1"},
    {118, "24人,6桌,7轮||24 players, 6 tables, 7 rounds.||<其它>",
     7, 7, {{{1, 7, 6}, {8, 14, 4}, {15, 21, 6}}},
     "10:8:3:20>1; 24:21:17:6>1; 23:12:13:5>1; 15:18:4:16>1; 14:1:22:7>1; 11:19:9:2>1"},
    {119, "24人,6桌,12轮||24 players, 6 tables, 12 rounds.||<其它>", 12, 12,
     {{{1, 12, 1}, {13, 24, 1}}},
     "1:13:2:4>1; 7:10:20:17>2; 11:3:9:15>5; 23:21:14:6>7; 5:18:19:12>10; 24:16:8:22>11"},
    {120, "24人,6桌,23轮||24 players, 6 tables, 23 rounds.||<其它>", 23, 23, {{{1, 23, 1}}},
     "24:1:11:17>1; 2:13:5:23>1; 3:12:15:7>1; 4:6:21:20>1; 18:8:19:22>1; 16:9:10:14>1"},
    {121, "28人,7桌,7轮||28 players, 7 tables, 7 rounds.||<其它>", 7, 7,
     {{{8, 14, 2}, {15, 21, -1}, {22, 28, -2}}},
     "1:15:8:22>1; 2:16:9:23>2; 3:17:10:24>3; 4:18:11:25>4; 5:19:12:26>5; 6:20:13:27>6; "
     "7:21:14:28>7"},
    {122, "28人7桌21轮彩虹移位||28 players, 7 tables, 21 rounds, rainbow||<其它>",
     21, 21, {{{1, 21, 1}}},
     "26:6:22:21>1; 28:1:15:7>1; 8:9:24:20>1; 11:13:2:14>1; 27:10:23:18>1; 16:5:17:3>1; "
     "25:12:4:19>1"},
    {123, "28人7桌27轮||28 players, 7 tables, 27 rounds||<其它>",
     27, 27, {{{1, 27, 1}}},
     "27:21:26:6>1; 20:17:22:9>1; 23:19:10:25>1; 4:5:11:2>1; 14:3:13:15>1; 18:1:8:16>1; "
     "12:7:28:24>1"},
    {124, "32人,8桌,8轮,每桌牌组不动||32 players, 8 tables, 8 rounds. Boards stay at each table||<其它>",
     0, 0, {},
     "1:9:17:25>1;2:10:18:26>2;3:11:19:27>3;4:12:20:28>4;5:13:21:29>5;6:14:22:30>6;"
     "7:15:23:31>7;8:16:24:32>8\n"
     "2:11:20:29>1;1:12:19:30>2;4:9:18:31>3;3:10:17:32>4;6:15:24:25>5;5:16:23:26>6;"
     "8:13:22:27>7;7:14:21:28>8\n"
     "3:13:23:28>1;4:14:24:27>2;1:15:21:26>3;2:16:22:25>4;7:9:19:32>5;8:10:20:31>6;"
     "5:11:17:30>7;6:12:18:29>8\n"
     "4:15:22:32>1;3:16:21:31>2;2:13:24:30>3;1:14:23:29>4;8:11:18:28>5;7:12:17:27>6;"
     "6:9:20:26>7;5:10:19:25>8\n"
     "5:12:24:31>1;6:11:23:32>2;7:10:22:29>3;8:9:21:30>4;1:16:20:27>5;2:15:19:28>6;"
     "3:14:18:25>7;4:13:17:26>8\n"
     "6:10:21:27>1;5:9:22:28>2;8:12:23:25>3;7:11:24:26>4;2:14:17:31>5;1:13:18:32>6;"
     "4:16:19:29>7;3:15:20:30>8\n"
     "7:16:18:30>1;8:15:17:29>2;5:14:20:32>3;6:13:19:31>4;3:12:22:26>5;4:11:21:25>6;"
     "1:10:24:28>7;2:9:23:27>8\n"
     "8:14:19:26>1;7:13:20:25>2;6:16:17:28>3;5:15:18:27>4;4:10:23:30>5;3:9:24:29>6;"
     "2:12:21:32>7;1:11:22:31>8"},
    {125, "32人,8桌,12轮||32 players, 8 tables, 12 rounds.||<其它>",
     12, 12, {{{1, 12, 1}, {13, 24, 5}}},
     "1:28:15:31>3; 12:5:29:6>10; 4:16:24:13>3; 20:8:27:22>3; 32:23:10:30>11; "
     "11:2:9:21>5; 14:7:25:19>4; 18:26:3:17>3"},
    {126, "32人8桌31轮||32 players, 8 tables, 31 rounds.||<其它>",
     31, 31, {{{1, 31, 1}}},
     "24:7:23:15>1; 8:3:6:17>1; 11:9:26:19>1; 18:27:12:28>1; 10:22:31:1>1; 14:4:2:20>1; "
     "30:5:13:16>1; 21:25:32:29>1"},
    {127, "36人,9桌,7轮, 每桌牌组不动||36 players, 9 tables, 7 rounds. Boards stay at each table||<其它>",
     7, 0, {{{1, 9, 2}, {10, 18, 7}, {19, 27, 4}, {28, 36, 4}}},
     "18:34:20:9>1; 7:26:36:16>2; 14:2:27:33>3; 1:12:35:21>4; 5:10:19:29>5; 11:24:4:31>6; "
     "17:23:32:3>7; 22:30:8:15>8; 6:28:25:13>9"},
    {128, "40人,10桌,13轮||40 players, 10 tables, 13 rounds.||<其它>", 13, 13,
     {{{1, 13, 1}, {14, 26, 1}, {27, 39, 1}}},
     "40:1:14:27>1; 16:20:4:35>2; 10:2:13:19>3; 12:23:32:33>4; 39:9:8:37>5; 31:7:36:30>6; "
     "24:29:15:17>7; 21:28:3:6>10; 34:18:26:38>11; 22:5:25:11>13"},
    {129, "44人,11桌,11轮||44 players, 11 tables, 11 rounds.||<其它>", 11, 11,
     {{{12, 22, -1}, {23, 33, -2}, {34, 44, 2}}},
     "1:12:23:34>1; 2:13:24:35>2; 3:14:25:36>3; 4:15:26:37>4; 5:16:27:38>5; 6:17:28:39>6; "
     "7:18:29:40>7; 8:19:30:41>8; 9:20:31:42>9; 10:21:32:43>10; 11:22:33:44>11"},
    {130, "48人,12桌,11轮||48 players, 12 tables, 11 rounds.||<其它>",
     11, 11, {{{1, 11, 6}, {12, 22, 10}, {23, 33, 9}, {34, 44, 5}}},
     "25:23:38:14>1; 37:6:36:26>2; 17:43:2:45>3; 46:24:10:40>4; 7:39:16:47>5; "
     "5:4:32:27>6; 48:34:28:9>7; 19:29:41:30>8; 21:42:8:20>9; 1:15:31:18>10; "
     "35:22:3:13>11; 11:33:12:44>12"},
    {131, "52人,13桌,13轮||52 players, 13 tables, 13 rounds.||<其它>", 13, 13,
     {{{14, 26, -1}, {27, 39, -2}, {40, 52, 2}}},
     "1:14:27:40>1; 2:15:28:41>2; 3:16:29:42>3; 4:17:30:43>4; 5:18:31:44>5; 6:19:32:45>6; "
     "7:20:33:46>7; 8:21:34:47>8; 9:22:35:48>9; 10:23:36:49>10; 11:24:37:50>11; "
     "12:25:38:51>12; 13:26:39:52>13"},
    {132, "56人,14桌,13轮||56 players, 14 tables, 13 rounds.||<其它>",
     13, 13, {{{1, 13, 6}, {14, 26, 5}, {27, 39, 7}, {40, 52, 6}}},
     "6:27:43:25>1; 46:42:31:33>2; 15:32:18:55>3; 36:51:9:49>4; 53:13:37:48>5; "
     "54:19:12:30>6; 4:52:8:56>7; 3:29:2:23>8; 16:44:17:10>9; 7:34:28:47>10; "
     "11:38:5:20>11; 22:40:26:14>12; 21:41:45:35>13; 1:24:50:39>14"},
    {133, "60人,15桌,12轮||60 players, 15 tables, 12 rounds.||<其它>",
     12, 15, {{{16, 30, 2}, {31, 45, 3}, {46, 60, 14}}},
     "1:16:31:46>1; 2:17:32:47>2; 3:18:33:48>3; 4:19:34:49>4; 5:20:35:50>5; 6:21:36:51>6; "
     "7:22:37:52>7; 8:23:38:53>8; 9:24:39:54>9; 10:25:40:55>10; 11:26:41:56>11; "
     "12:27:42:57>12; 13:28:43:58>13; 14:29:44:59>14; 15:30:45:60>15"},
};

// True modulo: the result lies in 0..modulus - 1 for negative steps too.
int Mod(long long value, int modulus) {
  // C++ division truncates toward zero, so -1 % 7 is -1, and adding the modulus gives 6. The
  // modulus must be positive, which MovePlayer ensures by skipping blocks whose hi is below lo.
  const long long r = value % modulus;
  return static_cast<int>(r < 0 ? r + modulus : r);
}

// Takes the number found in a seat in round 1 and returns the player who has that seat in the
// given round. The sum is done on the offset from lo, so the wrap leads back to lo and not to 1.
// In sheet 121, player 22 belongs to 22..28 with step -2: offset 0 becomes -2 in round 2, wraps to
// 5 and gives player 27.
int MovePlayer(int player, const IndividualSheet& sheet, int round) {
  for (const auto& block : sheet.blocks) {
    // An unused slot is 0..0, which the first test lets through; lo < 1 is what rejects it.
    if (block.hi < block.lo || block.lo < 1 || player < block.lo || player > block.hi) continue;
    const int size = block.hi - block.lo + 1;
    // With round - 1 as the factor, round 1 reproduces the stored seating. Both operands are
    // widened before the multiplication, so the product is not limited to the range of int.
    return block.lo + Mod(static_cast<long long>(player - block.lo) +
                              static_cast<long long>(block.step) * (round - 1),
                          size);
  }
  return player;
}

// Groups count from 1, so the sum is formed as (group - 1) + (round - 1), reduced modulo m and
// raised by 1 again. With m = 11, group 11 in round 2 gives 11 % 11 + 1 = 1. For rounds from 1 up
// the sum is never negative, so plain % is enough here.
int MoveGroup(int group, const IndividualSheet& sheet, int round) {
  const int m = sheet.group_modulus;
  if (m < 1 || group < 1 || group > m) return group;
  return (group + round - 2) % m + 1;
}

// Tabs, full-width spaces and blanks carry no meaning in a stored sheet.
std::string WithoutSpacing(const std::string& text) {
  // Line breaks are left in place, because they separate the rounds of a sheet stored in full.
  std::string out = Text_ReplaceAll(text, "\xE3\x80\x80", "", 0);
  out = Text_ReplaceAll(out, "\t", "", 0);
  return Text_ReplaceAll(out, " ", "", 0);
}

// Joins tables with semicolons and rounds with line breaks, with no separator after the last one.
std::string SheetMovement(const IndividualSheet& sheet) {
  // This has to come before the parsing: for a sheet stored in full the loop below would run zero
  // times and the result would be empty.
  if (sheet.rounds == 0) return WithoutSpacing(sheet.text);
  std::vector<MovementEntryNumbers> first;
  for (const auto& entry : MovementLine_Entries(WithoutSpacing(sheet.text)))
    first.push_back(MovementEntry_ParseNumbers(entry));
  std::string text;
  for (int r = 1; r <= sheet.rounds; ++r) {
    std::string line;
    // Entries keep their stored order, so the same position in each line follows the same entry of
    // round 1.
    for (const auto& e : first) {
      if (!line.empty()) line += ";";
      line += MovementEntry_Text_Group(MovePlayer(e.a, sheet, r), MovePlayer(e.b, sheet, r),
                                       MovePlayer(e.c, sheet, r), MovePlayer(e.d, sheet, r),
                                       MoveGroup(e.group, sheet, r));
    }
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

}  // namespace

// Serves two uses. A non-null catalogue gets one entry appended per sheet; of the other arguments
// only the language is then used, and the returned texts are empty. With a null catalogue the
// language plays no part.
TemplateTexts Template_Individual(int code, int boards_per_group, int deal_mode, int language,
                                  std::vector<TemplateCatalogueEntry>* catalogue) {
  if (catalogue != nullptr) {
    for (const auto& sheet : kIndividualSheets)
      catalogue->push_back({sheet.code, Text_SelectLanguage(sheet.label, language)});
    return {};
  }
  // Limited to 1..32: 0 becomes 1 and 40 becomes 32.
  const int m = boards_per_group < 1 ? 1 : (boards_per_group > 32 ? 32 : boards_per_group);
  TemplateTexts out;
  // A code that is not in the table leaves the movement empty.
  for (const auto& sheet : kIndividualSheets)
    if (sheet.code == code) out.movement = SheetMovement(sheet);
  // Counted from the finished movement and not taken from group_modulus, which can be lower than
  // the number of groups in use: sheet 127 has modulus 0 but groups 1 to 9.
  const int groups = static_cast<int>(MovementText_BoardGroups(out.movement).size());
  out.board_groups = BoardGroupText_Build(groups, m, deal_mode == DealMode_FirstBoardIsGroup);
  // Comes after the count, so that board_groups is sized by the groups of the sheet and not by
  // those of the rewritten movement.
  if (deal_mode == DealMode_Barometer) out.movement = MovementText_SetGroupsByLine(out.movement);
  return out;
}
