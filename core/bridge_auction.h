#pragma once
// Calls, auctions and the contract of a board result.
// Call code: 32..66 bids (level (c-32)/5+1, strain (c-32)%5), 67 'C' pass, 68 'D' double,
// 69 'E' redouble, 70 'F' cancelled, 71 'G' cancelled by the director; 0 an empty cell.
#include <cstdint>
#include <string>
#include <vector>

#include "core/core_texts.h"

inline constexpr char Call_Empty = 0;
inline constexpr char Call_FirstBid = 32;
inline constexpr char Call_LastBid = 66;
inline constexpr char Call_Pass = 'C';
inline constexpr char Call_Double = 'D';
inline constexpr char Call_Redouble = 'E';
inline constexpr char Call_Cancelled = 'F';
inline constexpr char Call_CancelledByTD = 'G';

// Refusals of Auction_CheckCall.
inline constexpr const char* Auction_Msg_Finished = "叫牌已经结束!||Bidding end!||<其它>";
inline constexpr const char* Auction_Msg_NotACall = "不是有效的38个叫品之一!||Not one of the 38 bids!||<其它>";
inline constexpr const char* Auction_Msg_TooLow = "比已叫的低!|| too small!||<其它>";
inline constexpr const char* Auction_Msg_NoBidToDouble =
    "阶数花色叫品没叫过,不能加倍/再加倍.||level-suit bid is null, not (re)double||<其它>";
inline constexpr const char* Auction_Msg_RedoubleNeedsDouble =
    "最后的叫品不是加倍,不能再加倍.||last bid not double, redouble disabled!||<其它>";
inline constexpr const char* Auction_Msg_RedoublePartner =
    "最后的加倍是搭档叫的,不能再加倍.||last double from partner, redouble disabled!||<其它>";
inline constexpr const char* Auction_Msg_DoubleNeedsBid =
    "加倍只能针阶数花色叫品||last bid not level-suit, double disabled!||<其它>";
inline constexpr const char* Auction_Msg_DoublePartner = "不能加倍同伴的阶花叫品||not double partner!||<其它>";
// Texts of cancelled calls and boards.
inline constexpr const char* Call_Text_CancelledByTD = "TD取消||TD Cancel||<其它>";
// Malformed stored texts.
inline constexpr const char* Auction_Msg_BadText = "叫牌记录格式错误.||Malformed auction text.||<其它>";
inline constexpr const char* Contract_Msg_BadText = "定约记录格式错误.||Malformed contract text.||<其它>";

// One call made at the table.
class BidOne_data_vx {
 public:
  BidOne_data_vx();
  virtual ~BidOne_data_vx() = default;
  BidOne_data_vx(const BidOne_data_vx&) = default;
  BidOne_data_vx& operator=(const BidOne_data_vx&) = default;

  virtual char GetCallCode() const { return call_code_; }
  virtual void SetCallCode(char code) { call_code_ = code; }
  virtual uint8_t GetCallFlag() const { return call_flag_; }
  virtual void SetCallFlag(uint8_t flag) { call_flag_ = flag; }
  virtual uint8_t GetMarkFlag() const { return mark_flag_; }
  virtual void SetMarkFlag(uint8_t flag) { mark_flag_ = flag; }
  virtual int64_t GetTime() const { return time_; }
  virtual void SetTime(int64_t time) { time_ = time; }

 private:
  char call_code_ = Call_Empty;
  uint8_t call_flag_ = 0;
  uint8_t mark_flag_ = 0;
  int64_t time_ = 0;
};

// Calls in calling order; call i belongs to seat (dealer + i) mod 4.
using Auction_vx = std::vector<BidOne_data_vx>;

bool Call_IsBid(int code);
int Call_Strain(int code);
int Call_Level(int code);
// Tricks the declarer took: a result is stored against its contract (pads and the entry window
// give overtricks and undertricks), so it is the level + 6 + the result, held to 0..13, in every
// scoring method, the trick methods too. -1 without a bid contract or a result -13..+6.
int Result_DeclarerTricks(int contract, int result);
std::string Call_ToText(int code, int language);
std::string Call_ToShortText(int code);

bool Auction_IsFinished(const Auction_vx& auction);
bool Auction_IsPassedOut(const Auction_vx& auction);
bool Auction_SameCalls(const Auction_vx& a, const Auction_vx& b);
char Auction_LastBid(const Auction_vx& auction);
// "" when the call may come next, else the whole bilingual refusal.
[[nodiscard]] std::string Auction_CheckCall(const Auction_vx& auction, char code);
int Auction_NextSeat(const Auction_vx& auction, int board);
char Auction_FinalContract(const Auction_vx& auction);
char Auction_FinalDouble(const Auction_vx& auction);
// A seat 0..3, -1, or 67 ('C') for a passed-out auction.
int Auction_Declarer(const Auction_vx& auction, int board);
void Auction_Append(Auction_vx& auction, char code, bool call_flag);
bool Auction_MarkLastCallOfSeat(Auction_vx& auction, int board, int seat);
// write: text = the auction's stored form. Read: the auction is replaced by the calls of the
// text. Returns "" or the malformed-text refusal (the complete pairs are still read).
[[nodiscard]] std::string Auction_TextIO(Auction_vx& auction, std::string& text, bool write);
// The auction's stored form, as a record writes it (writing refuses nothing).
std::string Auction_ToText(Auction_vx auction);
std::string Auction_ToCompactText(const Auction_vx& auction);
// Preceded by (dealer + 1) mod 4 empty cells so that rows of four run West, North, East, South.
Auction_vx Auction_AlignedToWest(const Auction_vx& auction, int board);
// The same operation under the name the drawing and pad code use.
inline Auction_vx Auction_AlignedToNorth(const Auction_vx& auction, int board) {
  return Auction_AlignedToWest(auction, board);
}
int Auction_RowCount(const Auction_vx& auction, int board);
void Auction_FillSample(Auction_vx& auction, int variant);

// The contract of a board result.
class ContractInfo_oneHistory {
 public:
  ContractInfo_oneHistory() = default;
  virtual ~ContractInfo_oneHistory() = default;
  ContractInfo_oneHistory(const ContractInfo_oneHistory&) = default;
  ContractInfo_oneHistory& operator=(const ContractInfo_oneHistory&) = default;

  virtual char GetContract() const { return contract_; }
  virtual void SetContract(char code) { contract_ = code; }
  virtual char GetDoubled() const { return doubled_; }
  virtual void SetDoubled(char marker) { doubled_ = marker; }
  virtual int GetDeclarer() const { return declarer_; }
  virtual void SetDeclarer(int seat) { declarer_ = seat; }

  // Two bytes: '0' + 10 * m + (declarer + 1), then the contract code; "" for no contract.
  // Returns "" or the malformed-text refusal (the record then keeps its defaults).
  [[nodiscard]] std::string TextIO(std::string& text, bool write);
  std::string DisplayText(int language) const;

 private:
  char contract_ = 0;
  char doubled_ = 0;
  int declarer_ = -1;
};

ContractInfo_oneHistory Auction_ContractInfo(const Auction_vx& auction, int board);
