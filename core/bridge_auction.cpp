/*
 * Judges bridge auctions, works out their result and converts both to and from stored text. An
 * auction is a plain list of calls without seats; a call's seat comes from the board's dealer plus
 * its index. Auction_Append adds a call without judging it, so Auction_CheckCall has to be asked
 * first. Once Auction_IsFinished holds, Auction_ContractInfo gathers contract, declarer and double
 * into one record, which has its own two-byte stored form.
 */
#include "core/bridge_auction.h"

#include <algorithm>

#include "core/bridge_codes.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"

// Stamped by the one clock of the program, so tests that fix "now" fix call times too.
BidOne_data_vx::BidOne_data_vx() : time_(Time_Now()) {}

namespace {

// Seat of call i; with no dealer (-1) the seats run from -1 with the remainder's sign kept.
int SeatOfCall(int board, int index) { return (Board_Dealer(board) + index) % 4; }

int TrailingPasses(const Auction_vx& auction) {
  int n = 0;
  for (auto it = auction.rbegin(); it != auction.rend() && it->GetCallCode() == Call_Pass; ++it) ++n;
  return n;
}

// Index of the last call other than a pass, -1 when there is none.
int LastNonPass(const Auction_vx& auction) {
  for (int i = static_cast<int>(auction.size()) - 1; i >= 0; --i)
    if (auction[i].GetCallCode() != Call_Pass) return i;
  return -1;
}

std::string UnknownCallText(int code) { return Int_ToText((code - 32) / 5 + 1, true) + "err suitID"; }

}  // namespace

bool Call_IsBid(int code) { return code >= Call_FirstBid && code <= Call_LastBid; }
// Bids run through five strains before the level rises: code 41 lies 9 past the first, so 9 % 5 =
// 4 is no trump and 9 / 5 + 1 = 2 the level, 2NT. Other codes give -1, which equals no real
// strain.
int Call_Strain(int code) { return Call_IsBid(code) ? (code - 32) % 5 : -1; }
int Call_Level(int code) { return Call_IsBid(code) ? (code - 32) / 5 + 1 : 0; }

int Result_DeclarerTricks(int contract, int result) {
  // Refused before the sum, so -1 stays distinct from a trick count. 2NT with +1 gives 2 + 6 + 1 =
  // 9.
  if (!Call_IsBid(contract) || result < -13 || result > 6) return -1;
  // A result that does not fit the level (stored data) still gives a trick count of a deal.
  return std::clamp(Call_Level(contract) + 6 + result, 0, 13);
}

std::string Call_ToText(int code, int language) {
  switch (code) {
    case Call_Pass: return "Pass";
    case Call_Double: return "X";
    case Call_Redouble: return "XX";
    case Call_Cancelled: return Text_SelectLanguage(kText_Cancel, language);
    case Call_CancelledByTD: return Text_SelectLanguage(Call_Text_CancelledByTD, language);
    default: break;
  }
  if (!Call_IsBid(code)) return UnknownCallText(code);
  return Int_ToText(Call_Level(code), true) + Suit_Text(Call_Strain(code), false);
}

std::string Call_ToShortText(int code) {
  static const char* const kStrains[5] = {"C", "D", "H", "S", "N"};
  switch (code) {
    case Call_Pass: return "P";
    case Call_Double: return "X";
    case Call_Redouble: return "XX";
    default: break;
  }
  if (!Call_IsBid(code)) return UnknownCallText(code);
  return Int_ToText(Call_Level(code), true) + kStrains[Call_Strain(code)];
}

// Three passes close the auction once something stands before them; three opening passes still
// leave the fourth seat its turn, hence the size test.
bool Auction_IsFinished(const Auction_vx& auction) {
  const int passes = TrailingPasses(auction);
  return passes >= 4 || (passes == 3 && auction.size() >= 4);
}

// An auction built from accepted calls stops at the third pass after a bid, so four passes in a
// row mean that nobody bid.
bool Auction_IsPassedOut(const Auction_vx& auction) { return TrailingPasses(auction) >= 4; }

bool Auction_SameCalls(const Auction_vx& a, const Auction_vx& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].GetCallCode() != b[i].GetCallCode()) return false;
  return true;
}

// The 0 for no bid lies below Call_FirstBid, so Auction_CheckCall can compare an opening bid with
// it without a special case.
char Auction_LastBid(const Auction_vx& auction) {
  for (auto it = auction.rbegin(); it != auction.rend(); ++it)
    if (Call_IsBid(it->GetCallCode())) return it->GetCallCode();
  return 0;
}

std::string Auction_CheckCall(const Auction_vx& auction, char code) {
  if (Auction_IsFinished(auction)) return Auction_Msg_Finished;
  if (code == Call_Pass) return "";
  if (!Call_IsBid(code) && code != Call_Double && code != Call_Redouble) return Auction_Msg_NotACall;
  const char last_bid = Auction_LastBid(auction);
  if (Call_IsBid(code)) return code > last_bid ? "" : Auction_Msg_TooLow;
  // Past this line a bid exists, so LastNonPass cannot return -1 and the index below is valid.
  if (last_bid == 0) return Auction_Msg_NoBidToDouble;
  const int last = LastNonPass(auction);
  const char last_code = auction[last].GetCallCode();
  // The passes since the last other call tell whose it was: none the right-hand opponent, one the
  // partner, two the left-hand opponent; three would have finished the auction. After 1C and a
  // pass this is 2 - 1 - 0 = 1, so a double is refused as the partner's bid.
  const int passes_after = static_cast<int>(auction.size()) - 1 - last;
  if (code == Call_Redouble) {
    if (last_code != Call_Double) return Auction_Msg_RedoubleNeedsDouble;
    if (passes_after == 1) return Auction_Msg_RedoublePartner;
    return "";
  }
  // A bid stands, but the last call other than a pass may itself be a double or redouble, which
  // cannot be doubled.
  if (!Call_IsBid(last_code)) return Auction_Msg_DoubleNeedsBid;
  if (passes_after == 1) return Auction_Msg_DoublePartner;
  return "";
}

int Auction_NextSeat(const Auction_vx& auction, int board) {
  if (Auction_IsFinished(auction)) return -1;
  return SeatOfCall(board, static_cast<int>(auction.size()));
}

char Auction_FinalContract(const Auction_vx& auction) {
  if (!Auction_IsFinished(auction)) return 0;
  if (Auction_IsPassedOut(auction)) return Call_Pass;
  return Auction_LastBid(auction);
}

char Auction_FinalDouble(const Auction_vx& auction) {
  const int last = LastNonPass(auction);
  if (last < 0) return 0;
  const char code = auction[last].GetCallCode();
  return (code == Call_Double || code == Call_Redouble) ? code : 0;
}

// The last bid fixes strain and side; the second loop then finds that side's first call in the
// strain. On board 1, if North opens 1H and South ends in 4H, the last seat is 2, but call 0
// matches on strain and side, so North, seat 0, declares.
int Auction_Declarer(const Auction_vx& auction, int board) {
  if (!Auction_IsFinished(auction)) return -1;
  if (Auction_IsPassedOut(auction)) return Call_Pass;
  int last_bid = -1;
  int last_seat = -1;
  for (size_t i = 0; i < auction.size(); ++i) {
    if (Call_IsBid(auction[i].GetCallCode())) {
      last_bid = auction[i].GetCallCode();
      last_seat = SeatOfCall(board, static_cast<int>(i));
    }
  }
  if (last_bid < 0 || !Seat_IsValid(last_seat)) return -1;
  const int strain = Call_Strain(last_bid);
  for (size_t i = 0; i < auction.size(); ++i) {
    const int seat = SeatOfCall(board, static_cast<int>(i));
    // Seat -1, call 0 of a board without a dealer, would count as East-West in Seat_IsNorthSouth,
    // so validity is tested as well.
    if (Call_Strain(auction[i].GetCallCode()) == strain && Seat_IsValid(seat) &&
        Seat_IsNorthSouth(seat) == Seat_IsNorthSouth(last_seat))
      return seat;
  }
  return -1;
}

ContractInfo_oneHistory Auction_ContractInfo(const Auction_vx& auction, int board) {
  ContractInfo_oneHistory info;
  if (!Auction_IsFinished(auction)) return info;
  // The declarer stays -1 here instead of the 67 that Auction_Declarer returns, because the stored
  // form has room for one digit of declarer + 1.
  if (Auction_IsPassedOut(auction)) {
    info.SetContract(Call_Pass);
    return info;
  }
  info.SetContract(Auction_FinalContract(auction));
  info.SetDeclarer(Auction_Declarer(auction, board));
  info.SetDoubled(Auction_FinalDouble(auction));
  return info;
}

void Auction_Append(Auction_vx& auction, char code, bool call_flag) {
  BidOne_data_vx call;
  call.SetCallCode(code);
  call.SetCallFlag(call_flag ? 1 : 0);
  auction.push_back(call);
}

bool Auction_MarkLastCallOfSeat(Auction_vx& auction, int board, int seat) {
  for (int i = static_cast<int>(auction.size()) - 1; i >= 0; --i) {
    if (SeatOfCall(board, i) == seat) {
      auction[i].SetMarkFlag(1);
      return true;
    }
  }
  return false;
}

std::string Auction_ToText(Auction_vx auction) {
  std::string text;
  (void)Auction_TextIO(auction, text, true);
  return text;
}

// A call takes two bytes: its code, then a blank for no flag, '!' for the call flag, '*' for the
// mark or '+' for both. Times are not stored, so a call read back carries the time of reading.
std::string Auction_TextIO(Auction_vx& auction, std::string& text, bool write) {
  static const char kFlags[4] = {' ', '!', '*', '+'};
  if (write) {
    text.clear();
    for (const auto& call : auction) {
      text += call.GetCallCode();
      text += kFlags[(call.GetCallFlag() ? 1 : 0) + (call.GetMarkFlag() ? 2 : 0)];
    }
    return "";
  }
  auction.clear();
  auction.reserve(text.size() / 2);  // one allocation per result when a match is opened
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int flag = static_cast<unsigned char>(text[i + 1]);
    BidOne_data_vx call;
    call.SetCallCode(text[i]);
    // Past 32 the ones digit is the call flag and the ten the mark: '+' is 43, so (43 - 32) % 10 =
    // 1 and 43 >= 42 set both.
    call.SetCallFlag((flag - 32) % 10 == 1 ? 1 : 0);
    call.SetMarkFlag(flag >= 42 ? 1 : 0);
    auction.push_back(call);
  }
  return text.size() % 2 == 0 ? "" : Auction_Msg_BadText;
}

std::string Auction_ToCompactText(const Auction_vx& auction) {
  std::string text;
  for (const auto& call : auction) {
    const bool flagged = call.GetCallFlag() || call.GetMarkFlag();
    // Adding 40 lifts codes 32..71 to 72..111, clear of the unflagged ones. Either flag gives the
    // same byte, so this form cannot tell them apart.
    text += static_cast<char>(call.GetCallCode() + (flagged ? 40 : 0));
  }
  return text;
}

Auction_vx Auction_AlignedToWest(const Auction_vx& auction, int board) {
  const int dealer = Board_Dealer(board);
  Auction_vx aligned;
  // South deals board 3, so (2 + 1) % 4 = 3 cells come first. The shifted list no longer fits the
  // functions that count seats from call 0.
  const int empty_cells = dealer < 0 ? 0 : (dealer + 1) % 4;
  for (int i = 0; i < empty_cells; ++i) aligned.push_back(BidOne_data_vx());
  aligned.insert(aligned.end(), auction.begin(), auction.end());
  return aligned;
}

int Auction_RowCount(const Auction_vx& auction, int board) {
  if (auction.empty()) return 0;
  const int cells = static_cast<int>(Auction_AlignedToWest(auction, board).size());
  return (cells + 3) / 4;
}

// The flags are read in step with the codes, so both tables need the same length. Other variants
// leave the auction empty.
void Auction_FillSample(Auction_vx& auction, int variant) {
  static const char kSample0[] = {32, 67, 67, 41, 68, 67, 67, 67};
  static const bool kFlags0[] = {false, false, false, true, false, false, false, false};
  static const char kSample1[] = {32, 67, 67, 39, 40, 41, 42, 44, 67, 67, 67};
  static const bool kFlags1[] = {false, false, false, false, true, true, false, false, false, false, false};
  auction.clear();
  if (variant == 0) {
    for (size_t i = 0; i < sizeof kSample0; ++i) Auction_Append(auction, kSample0[i], kFlags0[i]);
  } else if (variant == 1) {
    for (size_t i = 0; i < sizeof kSample1; ++i) Auction_Append(auction, kSample1[i], kFlags1[i]);
  }
}

std::string ContractInfo_oneHistory::TextIO(std::string& text, bool write) {
  if (write) {
    text.clear();
    if (contract_ == 0) return "";
    const int m = doubled_ == Call_Double ? 1 : doubled_ == Call_Redouble ? 2 : 0;
    // The tens hold the double, the ones the declarer from 0 for none to 4 for West. West in 3NT
    // doubled gives 48 + 10 + 4 = 62, then code 46; reading takes 62 - 48 = 14, which lies in
    // 10..19, and 14 % 10 - 1 = 3 is West again.
    text += static_cast<char>('0' + 10 * m + (declarer_ + 1));
    text += contract_;
    return "";
  }
  *this = ContractInfo_oneHistory();
  if (text.empty()) return "";
  if (text.size() != 2) return Contract_Msg_BadText;
  const int f = static_cast<unsigned char>(text[0]) - '0';
  contract_ = text[1] == 31 ? 0 : text[1];
  if (f >= 10 && f <= 19) doubled_ = Call_Double;
  else if (f >= 20 && f <= 29) doubled_ = Call_Redouble;
  declarer_ = f % 10 - 1;
  return "";
}

std::string ContractInfo_oneHistory::DisplayText(int language) const {
  if (contract_ == Call_Pass) return "All Pass";
  if (contract_ == Call_Cancelled) return Text_SelectLanguage(kText_Cancel, language);
  if (contract_ == Call_CancelledByTD) return Text_SelectLanguage(Call_Text_CancelledByTD, language);
  std::string text;
  if (Seat_IsValid(declarer_)) text += Seat_Mark(For::Page, declarer_, language).Text();
  if (Call_IsBid(contract_)) {
    // Appended in two steps: g++ 12 at -O3 reads `" " + temporary` as an overlapping copy.
    text += ' ';
    text += Call_ToText(contract_, language);
  }
  if (doubled_ == Call_Double || doubled_ == Call_Redouble) text += "X";
  if (doubled_ == Call_Redouble) text += "X";
  return text.empty() ? "--" : text;
}
