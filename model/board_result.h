#pragma once
// What was played on one board at one table in one room: contract, result, lead, auction,
// play and the director's adjustments, with the values the scoring engine computes for it.
#include <json/json.h>

#include <optional>
#include <string>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/bridge_play.h"
#include "core/score_hundredths.h"
#include "model/imp_middle_data.h"
#include "model/tree_node.h"

class TableOne_kk;

// Result field: tricks relative to the contract, -13..+6; 7 means no result yet.
inline constexpr int kResult_None = 7;
inline constexpr int kResult_Min = -13;
inline constexpr int kResult_Max = 6;
// Lead field: a card code, or 47 ('/') for none.
inline constexpr char kLead_None = Card_None;

// Refusals of stored or entered values that a result cannot hold.
inline constexpr const char* kText_ResultOutOfRange =
    "结果超出范围(-13~+6).||Result out of range (-13~+6).||<其它>";
inline constexpr const char* kText_ContractOutOfRange =
    "定约代码超出范围.||Contract code out of range.||<其它>";
inline constexpr const char* kText_ResultRecordBad = "成绩记录格式错误.||Malformed result record.||<其它>";

// What the director's log shows for a result that is not complete, and before the adjustments
// kept with a result ("%1" as the result shows them, "(NS,EW)").
inline constexpr const char* kText_ResultNone = "无结果||no result||<其它>";
inline constexpr const char* kText_ResultAdjusted = "调整%1||adjusted %1||<其它>";
// A board score that counts for neither side: nothing to compare the result with.
inline constexpr const char* kText_NotCompared = "-";

// 0, a bid 32..66, 'C', 'F' or 'G'.
bool ContractCode_InRange(int code);
// -13..+6 or 7 (none).
bool ResultValue_InRange(int result);
// 7 gives "", 0 "=", +2 "+2", -3 "-3".
std::string Result_Tricks_Text(int result);

// The part of a result that the scoring engine computes; never stored.
class HistoryOne_calcData_newkk {
 public:
  HistoryOne_calcData_newkk() = default;
  virtual ~HistoryOne_calcData_newkk() = default;

  // North-South duplicate score in points.
  virtual int Get_DupScore() const { return dup_score_; }
  virtual void Set_DupScore(const MatchLock& held, int score) {
    MATCH_CHECK(held, CalcNode());
    dup_score_ = score;
  }
  // Open room's duplicate score minus the closed room's (team tables).
  virtual int Get_RoomDiff() const { return room_diff_; }
  virtual void Set_RoomDiff(const MatchLock& held, int diff) {
    MATCH_CHECK(held, CalcNode());
    room_diff_ = diff;
  }
  // Shown instead of the side's points when not empty.
  virtual std::string Get_SideText0() const { return side_text0_; }
  virtual void Set_SideText0(const MatchLock& held, const std::string& text) {
    MATCH_CHECK(held, CalcNode());
    side_text0_ = text;
  }
  virtual std::string Get_SideText1() const { return side_text1_; }
  virtual void Set_SideText1(const MatchLock& held, const std::string& text) {
    MATCH_CHECK(held, CalcNode());
    side_text1_ = text;
  }
  virtual bool Has_ScoringResult() const { return false; }
  virtual bool Is_Done() const { return false; }

  // Board points in hundredths: side 0, side 1, and seats c and d of an individual table
  // that is not full.
  int Get_Points0() const { return points0_; }
  void Set_Points0(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    points0_ = hundredths;
  }
  int Get_Points1() const { return points1_; }
  void Set_Points1(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    points1_ = hundredths;
  }
  int Get_PointsC() const { return points_c_; }
  void Set_PointsC(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    points_c_ = hundredths;
  }
  int Get_PointsD() const { return points_d_; }
  void Set_PointsD(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    points_d_ = hundredths;
  }
  const HistoryOne_IMP_calc_MiddleData& MiddleData() const { return middle_; }
  // A side's board score that counts for neither side: in a method where 0 is not a board's
  // average (match points, trick points) the result had nothing to be compared with, or in any
  // method the director cancelled the board; and the director gave that side no adjustment. It
  // stays out of the side's averages, sums and board counts, and shows as not compared. Side 0
  // is North-South, 1 East-West.
  bool Side_Uncompared(int side) const { return uncompared_[side == 0 ? 0 : 1]; }
  void Set_Uncompared(const MatchLock& held, bool north_south, bool east_west) {
    MATCH_CHECK(held, CalcNode());
    uncompared_[0] = north_south;
    uncompared_[1] = east_west;
  }
  // The result itself had nothing to be compared with, whatever its sides' adjustments: a side
  // given one scores that adjustment alone, not a result's score with it added.
  bool Result_Uncompared() const { return result_uncompared_; }
  void Set_ResultUncompared(const MatchLock& held, bool uncompared) {
    MATCH_CHECK(held, CalcNode());
    result_uncompared_ = uncompared;
  }

  // Team comparison: the room difference, the two texts and the two sides' points.
  void Set_CalcResult(const MatchLock& held, int room_diff, const std::string& text0, const std::string& text1,
                      double points0, double points1);

 protected:
  // The result these values belong to, whose match the proof of a change must cover.
  virtual const CellBaseNode_withFatherNode& CalcNode() const = 0;

 private:
  int dup_score_ = 0;
  int points0_ = 0;
  int points1_ = 0;
  int points_c_ = 0;
  int points_d_ = 0;
  bool uncompared_[2] = {false, false};
  bool result_uncompared_ = false;
  HistoryOne_IMP_calc_MiddleData middle_;
  int room_diff_ = 0;
  std::string side_text0_;
  std::string side_text1_;
};

// What the result sheets show of one result.
struct ResultSheetText {
  int declarer = -1;
  std::string contract;
  int strain = -1;
  std::string lead;
  std::string result;
  int score = 0;

  // The same words for the reader of a card or the centre's record, which show the result
  // sheet's words in the director's language as a page does.
  template <Reader R>
  ReaderText<R> Contract(ForReader<R> reader) const { return PeerText_Plain(reader, contract); }
  template <Reader R>
  ReaderText<R> Lead(ForReader<R> reader) const { return PeerText_Plain(reader, lead); }
  template <Reader R>
  ReaderText<R> Result(ForReader<R> reader) const { return PeerText_Plain(reader, result); }
};

class HistoryOne_newkk : public HistoryOne_calcData_newkk, public CellBaseNode_withFatherNode {
 public:
  HistoryOne_newkk() = default;
  explicit HistoryOne_newkk(int board) : board_(board) {}
  ~HistoryOne_newkk() override = default;

  bool Has_ScoringResult() const override;
  bool Is_Done() const override;

  virtual int Get_BoardNum() const { return board_; }
  virtual void Set_BoardNum(const MatchLock& held, int board) {
    MATCH_CHECK(held, *this);
    board_ = board;
  }
  virtual int Get_Result() const { return result_; }
  // Refused (false, nothing stored) outside -13..+6 and 7.
  [[nodiscard]] virtual bool Set_ResultOnly(const MatchLock& held, int result);
  virtual char Get_Lead() const { return lead_; }
  virtual void Set_Lead(const MatchLock& held, char lead) {
    MATCH_CHECK(held, *this);
    lead_ = lead;
  }
  virtual std::string Get_AdjustNS() const { return adjust_ns_; }
  virtual void Set_AdjustNS(const MatchLock& held, const std::string& text) {
    MATCH_CHECK(held, *this);
    adjust_ns_ = text;
  }
  virtual std::string Get_AdjustEW() const { return adjust_ew_; }
  virtual void Set_AdjustEW(const MatchLock& held, const std::string& text) {
    MATCH_CHECK(held, *this);
    adjust_ew_ = text;
  }

  ContractInfo_oneHistory Get_Contract() const { return contract_; }
  char Get_ContractCode() const { return contract_.GetContract(); }
  char Get_Doubled() const { return contract_.GetDoubled(); }
  int Get_Declarer() const { return contract_.GetDeclarer(); }
  // The auction and the play are changed as a whole copy, so nothing that can write them is
  // handed out beyond the proof.
  const Auction_vx& Auction() const { return auction_; }
  void Set_Auction(const MatchLock& held, Auction_vx auction) {
    MATCH_CHECK(held, *this);
    auction_ = std::move(auction);
  }
  void Set_Play(const MatchLock& held, PlayList_vx play) {
    MATCH_CHECK(held, *this);
    play_ = std::move(play);
  }
  const PlayList_vx& Play() const { return play_; }

  // Passed out or cancelled; or a bid with a declarer 0..3 and a result of -13..+6.
  bool Is_ValidResult() const;
  bool Has_Adjust() const { return !adjust_ns_.empty() || !adjust_ew_.empty(); }
  // A contract, a declarer, a result or a lead is entered: something Clear_Result takes away.
  bool Has_Entry() const {
    return contract_.GetContract() != 0 || contract_.GetDeclarer() != -1 || result_ != kResult_None ||
           lead_ != kLead_None;
  }
  // True when the owning table holds this very result in its closed room.
  bool Is_ClosedRoom() const;

  // The contract of the auction once it is over, else an empty contract.
  ContractInfo_oneHistory ContractInfo_fromAuction() const;
  void Apply_AuctionContract(const MatchLock& held);

  // Contract, doubling, declarer, result and lead cleared; the auction too with the flag.
  void Clear_Result(const MatchLock& held, bool with_auction);
  // Stores the four fields, empties the adjustments and marks the room incomplete. Refused
  // (false, nothing changed) for a contract code, doubling, declarer or result that a result
  // cannot hold.
  [[nodiscard]] bool Set_Result(const MatchLock& held, int code, int doubling, int declarer, int result);
  // Side 0 North-South, any other East-West. The text is stored as given (as a file or a pad
  // holds it): the empty text is no adjustment, any other text one, "0" a real 0.
  void Set_Adjust(const MatchLock& held, int side, const std::string& text);
  // The adjustment the director gives: nothing clears it, a value (0 included) is stored as its
  // plain number, so a 0 is never taken for no adjustment.
  void Set_AdjustValue(const MatchLock& held, int side, std::optional<ScoreHundredths> value);
  // The same marker again clears it; a marker other than 0, 'D', 'E' is refused.
  [[nodiscard]] bool Toggle_Double(const MatchLock& held, char marker);
  // The same seat again clears it; a seat outside 0..3 is refused.
  [[nodiscard]] bool Toggle_Declarer(const MatchLock& held, int seat);
  // The contract-entry and pad toggle; a code outside the contract codes is refused.
  [[nodiscard]] bool Toggle_Contract(const MatchLock& held, int code);
  // The same value again gives 7; a value outside -13..+6 and 7 is refused.
  [[nodiscard]] bool Toggle_Result(const MatchLock& held, int tricks);

  // The director entered or corrected this result at the program: pads leave it alone until
  // the director opens the room to them again. Kept in the match file (key "7", written only
  // when set, so files without it read as before).
  bool Get_ByDirector() const { return by_director_ != 0; }
  void Set_ByDirector(const MatchLock& held, bool flag);
  // The director cleared this result for the pads to enter again: their entry of it goes into
  // the director's log, like the clearing. Kept in the match file (key "8", written only when
  // set), so a restart in between loses neither.
  bool Get_ClearedForPads() const { return cleared_for_pads_ != 0; }
  void Set_ClearedForPads(const MatchLock& held, bool flag);
  // A board the director added to a room its pads had finished: their first entry of it goes
  // into the log as well, named as a new board (key "8" holds 2).
  bool Get_AddedForPads() const { return cleared_for_pads_ == 2; }
  void Set_AddedForPads(const MatchLock& held);

  // "(NS,EW)" when either adjustment is given.
  std::string Adjust_Text() const;
  // The short result: the declarer's mark, the contract and the tricks; a peer (a pad's check
  // list, a four-pad board's end) reads the declarer's letter in every language ("S 4SX -1"),
  // the language picking only the cancel words; a page or the director's log the declarer in the
  // reader's words ("南 4SX -1").
  template <Reader R>
  ReaderText<R> Result_Text(ForReader<R> reader, int scoring_method, int language) const;
  // The result as the director's log names it: its text and lead; what is entered of an
  // incomplete one ("N 6NT") followed by "no result", or "no result" alone; then the director's
  // adjustments wherever they stand, so an adjustment kept under a cleared result or taken away
  // with it is named.
  std::string Log_Text(int scoring_method, int language) const;
  ResultSheetText Result_Text_forSheet(int scoring_method, int language) const;
  // A side's board score: "" before a result, a team board's side text when there is one, else
  // the points. A peer's record reads the points also of a side that counts for neither side (a
  // number, never a page's mark); a page reads "-" there. A real 0 reads "0" in pair and
  // individual events; a team board leaves its losing side's 0 blank. `numbers_only` passes a
  // side text by.
  template <Reader R>
  ReaderText<R> Score_Text(ForReader<R> reader, bool side0, bool numbers_only = false) const;
  // Points of one entry on this board at the table, "#"-marked at an incomplete table; a page
  // reads "-" for an entry whose side counts for neither side.
  template <Reader R>
  ReaderText<R> Points_Text(ForReader<R> reader, int entry, const TableOne_kk* table, int match_type) const;

  // The record text of the result.
  std::string ResultRecord_Text() const;
  // The result taken from a record text; the empty text on success, else the first refusal. A
  // refused contract or result stays cleared (never stored); the other pieces are still read.
  // The match opener refuses a file that holds such a record.
  [[nodiscard]] std::string ResultRecord_Text(const MatchLock& held, const std::string& text);
  // Write returns ""; read returns what ResultRecord_Text reports.
  std::string JsonIO(const MatchLock& held, Json::Value& record, bool write);

 protected:
  const CellBaseNode_withFatherNode& CalcNode() const override { return *this; }

 private:
  std::string ResultText_withSeat(int scoring_method, int language, const std::string& seat) const;
  void MarkRoomIncomplete(const MatchLock& held);

  int board_ = 0;
  ContractInfo_oneHistory contract_;
  int result_ = kResult_None;
  char lead_ = kLead_None;
  std::string adjust_ns_;
  std::string adjust_ew_;
  int by_director_ = 0;
  int cleared_for_pads_ = 0;
  Auction_vx auction_;
  PlayList_vx play_;
};
