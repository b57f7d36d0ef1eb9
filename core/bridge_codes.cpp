/*
 * Turns the small integer and byte codes for seats, vulnerability, suits, cards and game types
 * into each other and into text. The work is table lookup and arithmetic without changing state,
 * so call order does not matter. The name tables are indexed directly by code, which is why the
 * lookups test the range first and answer a bad seat, suit or vulnerability with an error text.
 */
#include "core/bridge_codes.h"

#include "core/core_texts.h"
#include "core/peer_text_join.h"
#include "core/text_bilingual.h"

namespace {

const char* const kSeatLetters[4] = {"N", "E", "S", "W"};
const char* const kSeatNames[4] = {kText_SeatNameNorth, kText_SeatNameEast, kText_SeatNameSouth, kText_SeatNameWest};
const char* const kSeatMarks[4] = {kText_SeatMarkNorth, kText_SeatMarkEast, kText_SeatMarkSouth, kText_SeatMarkWest};
constexpr const char* kSeatError = "seat err";

const char* const kVulNames[4] = {" 双无||None||<其它>", "南北||N-S||<其它>", "东西||E-W||<其它>", "双有||Both||<其它>"};
constexpr const char* kVulError = "err vul";

const char* const kSuitLetters[5] = {"C", "D", "H", "S", "NT"};
const char* const kSuitSymbols[5] = {"\xE2\x99\xA3", "\xE2\x99\xA6", "\xE2\x99\xA5", "\xE2\x99\xA0", "NT"};
constexpr const char* kSuitError = "err suitID";

// Vulnerability of boards 1..16 of the standard cycle.
const int kVulCycle16[17] = {0, 0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};

constexpr const char* kGameTypeNormal = "常规||Normal||<其它>";
constexpr const char* kGameTypeChicago = "芝加哥桥牌||Chicago Bridge||<其它>";
constexpr const char* kGameTypeMini = "Mini桥牌||Mini Bridge||<其它>";
constexpr const char* kGameTypeNoVul = "全无局||All no vul||<其它>";

// The seat's mark, a blank and the contract; the contract alone without a declarer.
std::string WithContract(const std::string& mark, int seat, const std::string& contract) {
  if (!Seat_IsValid(seat) || contract.empty()) return contract;
  return mark + " " + contract;
}

}  // namespace

// False for East and West but also for a code that is no seat, so a caller that takes false as
// East-West must test Seat_IsValid first.
bool Seat_IsNorthSouth(int seat) { return seat == Seat_North || seat == Seat_South; }
bool Seat_IsValid(int seat) { return seat >= Seat_North && seat <= Seat_West; }

PeerText Seat_Mark(ForPeer, int seat) { return PeerText_Plain(Seat_IsValid(seat) ? kSeatLetters[seat] : kSeatError); }

PageText Seat_Mark(ForPage, int seat, int language) {
  return PageText(Seat_IsValid(seat) ? Text_SelectLanguage(kSeatMarks[seat], language) : kSeatError);
}

PeerText Seat_WithContract(ForPeer, int seat, const PeerText& contract) {
  return Seat_IsValid(seat) && contract != PeerText() ? PeerText_Joined({Seat_Mark(For::Peer, seat), " ", contract}) : contract;
}

PageText Seat_WithContract(ForPage, int seat, const std::string& contract, int language) {
  // For a seat that is not valid the mark is the error text, but WithContract then drops it and
  // returns the contract alone.
  return PageText(WithContract(Seat_Mark(For::Page, seat, language).Text(), seat, contract));
}

std::string Seat_Name(int seat, bool chinese) {
  if (!Seat_IsValid(seat)) return kSeatError;
  return Text_SelectLanguage(kSeatNames[seat], chinese ? Lang_Chinese : Lang_English);
}

int Board_Dealer(int board) { return board >= 1 ? (board - 1) % 4 : Seat_None; }

// Types 2 and 7 have no vulnerability, type 1 repeats every four boards, and the others follow the
// 16-board table. Board 20 gives 20 % 16 = 4, whose entry is 3, both.
int Vul_OfBoard(int board, int game_type) {
  if (game_type == 2 || game_type == 7) return Vul_None;
  if (game_type == 1) {
    const int r = board % 4;
    switch (r) {
      case 1: return Vul_None;
      case 2: return Vul_EastWest;
      case 3: return Vul_NorthSouth;
      case 0: return Vul_Both;
      default: return Vul_None;
    }
  }
  int r = board % 16;
  if (r < 0) return Vul_None;
  // Board 16 closes the cycle rather than opening it, so remainder 0 must move to entry 16,
  // East-West vulnerable, and not read the filler at entry 0.
  if (r == 0) r = 16;
  return kVulCycle16[r];
}

std::string Vul_Name(int vul, bool chinese) {
  if (vul < Vul_None || vul > Vul_Both) return kVulError;
  return Text_SelectLanguage(kVulNames[vul], chinese ? Lang_Chinese : Lang_English);
}

PeerText Vul_Name(ForPeer, int vul, int language) {
  return PeerText_Worded(language, Vul_Name(vul, language == Lang_Chinese));
}

bool Vul_SeatIsVulnerable(int vul, int seat) {
  if (!Seat_IsValid(seat)) return false;
  if (vul == Vul_Both) return true;
  if (vul == Vul_NorthSouth) return Seat_IsNorthSouth(seat);
  if (vul == Vul_EastWest) return !Seat_IsNorthSouth(seat);
  return false;
}

std::string Suit_Text(int suit, bool symbol) {
  if (suit < Suit_Clubs || suit > Suit_NoTrump) return kSuitError;
  return symbol ? kSuitSymbols[suit] : kSuitLetters[suit];
}

bool Card_IsValid(char card) { return card >= Card_First && card <= Card_Last; }

// Thirteen ranks make a suit: '=' is 13 past Card_First, so 13 / 13 = 1 is diamonds and 13 % 13 +
// 2 = 2 the rank.
int Card_Suit(char card) { return Card_IsValid(card) ? (card - Card_First) / 13 : Card_BadSuit; }

int Card_Rank(char card) { return Card_IsValid(card) ? (card - Card_First) % 13 + 2 : 2; }

// Checks nothing, so suit must be 0..3 and rank 2..14. Rank 15 in clubs would give 48 + 13 = 61,
// which is the two of diamonds.
char Card_Make(int suit, int rank) { return static_cast<char>(Card_First + 13 * suit + (rank - 2)); }

std::string Card_ToText(char card, bool symbol) {
  static const char* const kRanks[15] = {"", "", "2", "3", "4", "5", "6", "7",
                                         "8", "9", "10", "J", "Q", "K", "A"};
  // A byte that is no card has suit 47 and rank 2, so it shows as "err suitID2" and both lookups
  // stay in range.
  return Suit_Text(Card_Suit(card), symbol) + kRanks[Card_Rank(card)];
}

std::string Hand_CardsOfSuit(const std::string& hand, int suit) {
  std::string cards;
  for (char c : hand)
    if (Card_IsValid(c) && Card_Suit(c) == suit) cards += c;
  return cards;
}

// A type without a name of its own is shown as normal, matching Vul_OfBoard, which gives such
// types the 16-board cycle.
std::string GameType_Name(int game_type, int language) {
  const char* literal = kGameTypeNormal;
  if (game_type == 1) literal = kGameTypeChicago;
  else if (game_type == 2) literal = kGameTypeMini;
  else if (game_type == 7) literal = kGameTypeNoVul;
  return Text_SelectLanguage(literal, language);
}

bool GameType_IgnoresDoubles(int game_type) { return game_type == 2; }
