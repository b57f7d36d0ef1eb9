#pragma once
// Codes of seats, suits, cards and vulnerability, and the texts shown for them.
// Seat 0 North, 1 East, 2 South, 3 West, -1 none. Suit 0 clubs .. 3 spades, 4 no trump.
// Card: one byte '0' + 13 * suit + (rank - 2), rank 2..14; '/' is "no card".
// Vulnerability: 0 none, 1 North-South, 2 East-West, 3 both.
#include <string>

#include "core/reader_text.h"

enum Seat : int { Seat_None = -1, Seat_North = 0, Seat_East = 1, Seat_South = 2, Seat_West = 3 };
enum Suit : int { Suit_Clubs = 0, Suit_Diamonds = 1, Suit_Hearts = 2, Suit_Spades = 3, Suit_NoTrump = 4 };
enum Vulnerability : int { Vul_None = 0, Vul_NorthSouth = 1, Vul_EastWest = 2, Vul_Both = 3 };

inline constexpr char Card_None = '/';
inline constexpr char Card_First = '0';
inline constexpr char Card_Last = 'c';
// The suit reported for a byte that is no card.
inline constexpr int Card_BadSuit = 47;

bool Seat_IsNorthSouth(int seat);
bool Seat_IsValid(int seat);
std::string Seat_Name(int seat, bool chinese);
// A seat as its reader writes it before a contract or at the head of a column: a peer's record
// keeps its letter "N", "E", "S", "W" whatever the language; a page writes "北", "东", "南", "西"
// in Chinese and the letters in English; "seat err" for anything else.
PeerText Seat_Mark(ForPeer, int seat);
PageText Seat_Mark(ForPage, int seat, int language);
// A contract as its reader reads it: the declarer's mark, a blank, the contract ("W 3NT-1",
// "西 3NT-1" on a Chinese page); the contract alone when the declarer is no seat (a pass, a
// cancelled board).
PeerText Seat_WithContract(ForPeer, int seat, const PeerText& contract);
PageText Seat_WithContract(ForPage, int seat, const std::string& contract, int language);
// Dealer of a board: (board - 1) mod 4; -1 for boards below 1.
int Board_Dealer(int board);

int Vul_OfBoard(int board, int game_type);
std::string Vul_Name(int vul, bool chinese);
// The centre's form: Chinese for language 0, English for any other.
PeerText Vul_Name(ForPeer reader, int vul, int language);
// True when the declarer's side is vulnerable under the vulnerability code.
bool Vul_SeatIsVulnerable(int vul, int seat);

std::string Suit_Text(int suit, bool symbol);

bool Card_IsValid(char card);
// (c - 48) / 13 for '0'..'c'; 47 for any other byte.
int Card_Suit(char card);
// 2..14 for '0'..'c'; 2 for any other byte.
int Card_Rank(char card);
char Card_Make(int suit, int rank);
std::string Card_ToText(char card, bool symbol);
// The cards of one suit in their order in the hand; bytes that are no card are skipped.
std::string Hand_CardsOfSuit(const std::string& hand, int suit);

std::string GameType_Name(int game_type, int language);
// Game types 2 (mini bridge) never counts doubles.
bool GameType_IgnoresDoubles(int game_type);
