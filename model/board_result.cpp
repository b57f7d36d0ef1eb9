/*
 * Holds one board's result at one table: it checks and changes the entered values, words them for
 * different readers, and converts them to and from a compact record. Changes need proof of the
 * match lock, and the checked setters test their input before storing it. Validity comes from the
 * contract, declarer and result together, and the text methods build on that test. Points, side
 * texts and the duplicate score are not worked out here; they are set from outside through the
 * calculation base class, so the score texts show whatever was set last. The owning table decides
 * which room the result belongs to.
 */
#include "model/board_result.h"

#include "core/bridge_codes.h"
#include "core/compact_num.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/field.h"
#include "model/table.h"

namespace {

// A score of a table without its opponents: "#" alone for its 0, else after the score.
std::string ByeMarked(const std::string& text) { return text == "0" ? "#" : text + "#"; }

// These codes end a board without a declarer or a trick count, so they are tested before any rule
// that needs a bid.
bool IsPassOrCancel(int code) { return code == Call_Pass || code == Call_Cancelled || code == Call_CancelledByTD; }

bool IsCancel(int code) { return code == Call_Cancelled || code == Call_CancelledByTD; }

// Leaves out kResult_None (7), which ResultValue_InRange accepts: "no result" may be stored but
// does not complete a bid contract.
bool IsResultValue(int result) { return result >= kResult_Min && result <= kResult_Max; }

std::string DoubledMark(char doubled) {
  if (doubled == Call_Double) return "X";
  if (doubled == Call_Redouble) return "XX";
  return "";
}

}  // namespace

bool ContractCode_InRange(int code) { return code == 0 || Call_IsBid(code) || IsPassOrCancel(code); }

bool ResultValue_InRange(int result) { return IsResultValue(result) || result == kResult_None; }

std::string Result_Tricks_Text(int result) {
  if (result == kResult_None) return "";
  if (result == 0) return "=";
  if (result > 0) return "+" + std::to_string(result);
  return std::to_string(result);
}

// Points arrive as decimal scores and are kept as whole hundredths, so 2.5 becomes 250.
void HistoryOne_calcData_newkk::Set_CalcResult(const MatchLock& held, int room_diff, const std::string& text0,
                                               const std::string& text1, double points0, double points1) {
  MATCH_CHECK(held, CalcNode());
  room_diff_ = room_diff;
  side_text0_ = text0;
  side_text1_ = text1;
  points0_ = Score_ToHundredths(points0);
  points1_ = Score_ToHundredths(points1);
  // Marks from an earlier calculation must not outlive the new points, so a caller that wants a
  // side uncompared has to call Set_Uncompared after this method.
  uncompared_[0] = uncompared_[1] = false;
}

// --- Tests ---

bool HistoryOne_newkk::Is_ValidResult() const {
  // A bid needs all three parts: with a declarer and result 7 it is still incomplete, while a pass
  // or a cancelled board is complete by its code alone.
  const int code = contract_.GetContract();
  if (IsPassOrCancel(code)) return true;
  return Seat_IsValid(contract_.GetDeclarer()) && Call_IsBid(code) && IsResultValue(result_);
}

// Differs from Is_Done on cancelled boards: they are finished, yet give no result to score.
bool HistoryOne_newkk::Has_ScoringResult() const {
  if (IsCancel(contract_.GetContract())) return false;
  return Is_ValidResult();
}

bool HistoryOne_newkk::Is_Done() const {
  if (IsCancel(contract_.GetContract())) return true;
  return Is_ValidResult();
}

bool HistoryOne_newkk::Is_ClosedRoom() const {
  const TableOne_kk* table = Find_Table();
  if (!table) return false;
  const auto& room = table->Room(1);
  auto it = room.find(board_);
  // Compares object identity, not just the board number, because the open room can hold a result
  // for the same board. A result without a table, or not filed there under its current number,
  // counts as not closed.
  return it != room.end() && it->second.get() == this;
}

// --- Contract from the auction ---

ContractInfo_oneHistory HistoryOne_newkk::ContractInfo_fromAuction() const {
  if (!Auction_IsFinished(auction_)) return ContractInfo_oneHistory();
  return Auction_ContractInfo(auction_, board_);
}

void HistoryOne_newkk::Apply_AuctionContract(const MatchLock& held) {
  MATCH_CHECK(held, *this);
  // An unfinished auction yields an empty contract, so applying it wipes the declarer, contract
  // and doubling already entered. The result and lead are left as they are.
  const ContractInfo_oneHistory info = ContractInfo_fromAuction();
  contract_.SetDeclarer(info.GetDeclarer());
  contract_.SetContract(info.GetContract());
  contract_.SetDoubled(info.GetDoubled());
}

// --- Setters ---
// Result entry: the pads' dispatch thread, the entry window and the menus change results of the
// shared match, so each caller hands down the proof of the match's lock it holds.

void HistoryOne_newkk::Clear_Result(const MatchLock& held, bool with_auction) {
  MATCH_CHECK(held, *this);
  // The adjustments, the director and pad flags, the play and the board number survive the
  // clearing; Log_Text relies on this to name an adjustment kept under a cleared result.
  contract_ = ContractInfo_oneHistory();
  result_ = kResult_None;
  lead_ = kLead_None;
  if (with_auction) auction_.clear();
}

bool HistoryOne_newkk::Set_ResultOnly(const MatchLock& held, int result) {
  MATCH_CHECK_OR(held, *this, false);
  if (!ResultValue_InRange(result)) return false;
  result_ = result;
  return true;
}

void HistoryOne_newkk::MarkRoomIncomplete(const MatchLock& held) {
  TableOne_kk* table = Find_Table();
  // The room must be told apart first, since completeness is kept per room. A result that belongs
  // to no table has nothing to mark.
  if (table) table->Set_RoomComplete(held, Is_ClosedRoom() ? Room_Closed : Room_Open, 0);
}

bool HistoryOne_newkk::Set_Result(const MatchLock& held, int code, int doubling, int declarer, int result) {
  MATCH_CHECK_OR(held, *this, false);
  // All tests come before the first store, so a refusal changes nothing. The fields are tested one
  // by one, not against each other: a bid with declarer -1 is accepted, and Is_ValidResult then
  // reports it as incomplete.
  if (!ContractCode_InRange(code) || !ResultValue_InRange(result)) return false;
  if (doubling != 0 && doubling != Call_Double && doubling != Call_Redouble) return false;
  if (declarer != -1 && !Seat_IsValid(declarer)) return false;
  contract_.SetContract(static_cast<char>(code));
  contract_.SetDoubled(static_cast<char>(doubling));
  contract_.SetDeclarer(declarer);
  result_ = result;
  // Adjustments belonged to the former result, so they go with it. The lead and the auction are
  // kept.
  adjust_ns_.clear();
  adjust_ew_.clear();
  MarkRoomIncomplete(held);
  return true;
}

void HistoryOne_newkk::Set_ByDirector(const MatchLock& held, bool flag) {
  MATCH_CHECK(held, *this);
  by_director_ = flag ? 1 : 0;
}

void HistoryOne_newkk::Set_ClearedForPads(const MatchLock& held, bool flag) {
  MATCH_CHECK(held, *this);
  cleared_for_pads_ = flag ? 1 : 0;
}

void HistoryOne_newkk::Set_AddedForPads(const MatchLock& held) {
  MATCH_CHECK(held, *this);
  // Shares the field with Set_ClearedForPads, so Get_ClearedForPads is true for an added board as
  // well, and calling Set_ClearedForPads afterwards overwrites the 2.
  cleared_for_pads_ = 2;
}

void HistoryOne_newkk::Set_Adjust(const MatchLock& held, int side, const std::string& text) {
  MATCH_CHECK(held, *this);
  if (side == 0)
    adjust_ns_ = text;
  else
    adjust_ew_ = text;
}

void HistoryOne_newkk::Set_AdjustValue(const MatchLock& held, int side, std::optional<ScoreHundredths> value) {
  // An absent value becomes the empty text, which Has_Adjust reads as no adjustment. The lock
  // proof is checked inside Set_Adjust.
  Set_Adjust(held, side, value ? Hundredths_ToText(*value, true, true) : std::string());
}

bool HistoryOne_newkk::Toggle_Double(const MatchLock& held, char marker) {
  MATCH_CHECK_OR(held, *this, false);
  if (marker != 0 && marker != Call_Double && marker != Call_Redouble) return false;
  // With 'D' stored, 'D' gives 0 and 'E' gives 'E'; marker 0 ends at undoubled whatever was
  // stored.
  contract_.SetDoubled(contract_.GetDoubled() == marker ? 0 : marker);
  return true;
}

bool HistoryOne_newkk::Toggle_Declarer(const MatchLock& held, int seat) {
  MATCH_CHECK_OR(held, *this, false);
  if (!Seat_IsValid(seat)) return false;
  if (contract_.GetDeclarer() == seat) {
    contract_.SetDeclarer(-1);
    return true;
  }
  // A passed or cancelled board has no declarer, so choosing one drops that contract and leaves
  // room for a bid.
  if (IsPassOrCancel(contract_.GetContract())) contract_.SetContract(0);
  contract_.SetDeclarer(seat);
  return true;
}

bool HistoryOne_newkk::Toggle_Contract(const MatchLock& held, int code) {
  MATCH_CHECK_OR(held, *this, false);
  // 0 is a legal stored code but means no contract, so it cannot be toggled; clearing is done by
  // repeating the current code.
  if (code == 0 || !ContractCode_InRange(code)) return false;
  const int current = contract_.GetContract();
  if (code == current) {
    // Only the contract goes here; doubling, declarer and result stay for the next choice.
    contract_.SetContract(0);
    return true;
  }
  // Doubling applied to the former contract, so a different one starts undoubled.
  contract_.SetDoubled(0);
  if (code == Call_Cancelled || code == Call_Pass) {
    contract_.SetDeclarer(-1);
    result_ = kResult_None;
    lead_ = kLead_None;
    adjust_ns_.clear();
    adjust_ew_.clear();
  } else if (IsResultValue(result_) && Call_IsBid(current) && (code - 32) / 5 != (current - 32) / 5) {
    result_ = kResult_None;
  }
  contract_.SetContract(static_cast<char>(code));
  return true;
}

bool HistoryOne_newkk::Toggle_Result(const MatchLock& held, int tricks) {
  MATCH_CHECK_OR(held, *this, false);
  if (!ResultValue_InRange(tricks)) return false;
  // Repeating +1 returns to 7; passing 7 itself gives 7 in either branch.
  result_ = result_ == tricks ? kResult_None : tricks;
  return true;
}

// --- Texts ---

std::string HistoryOne_newkk::Adjust_Text() const {
  if (!Has_Adjust()) return "";
  return "(" + adjust_ns_ + "," + adjust_ew_ + ")";
}

// The two readers differ in the seat mark alone: a peer gets one independent of language, a page
// one in the given language. The rest comes from ResultText_withSeat.
template <Reader R>
ReaderText<R> HistoryOne_newkk::Result_Text(ForReader<R> reader, int scoring_method, int language) const {
  const int declarer = contract_.GetDeclarer();
  if constexpr (R == Reader::Peer)
    return PeerText_Worded(language, ResultText_withSeat(scoring_method, language, Seat_Mark(For::Peer, declarer).Text()));
  else
    return ReaderText<R>(reader, ResultText_withSeat(scoring_method, language, Seat_Mark(For::Page, declarer, language).Text()));
}
// The template bodies live in this source file, so other sources can link only to the readers
// instantiated here; a further reader needs its own line.
template PeerText HistoryOne_newkk::Result_Text(ForPeer, int, int) const;
template PageText HistoryOne_newkk::Result_Text(ForPage, int, int) const;

std::string HistoryOne_newkk::ResultText_withSeat(int scoring_method, int language, const std::string& seat) const {
  const int code = contract_.GetContract();
  // Pass and cancel are answered before the validity test because they would pass it and then be
  // worded as bids with a declarer.
  if (code == Call_Pass) return "Pass";
  if (code == Call_Cancelled) return Text_SelectLanguage(kText_Cancel, language);
  if (code == Call_CancelledByTD) return Text_SelectLanguage(Call_Text_CancelledByTD, language);
  if (!Is_ValidResult()) return "";
  // Methods that score tricks won show the strain and the declarer's trick count instead of level,
  // doubling and over- or undertricks.
  if (ScoringMethod_IsWinTrick(scoring_method))
    return seat + ":  " + Suit_Text(Call_Strain(code), false) + " " + std::to_string(Result_DeclarerTricks(code, result_));
  return seat + " " + Call_ToText(code, language) + DoubledMark(contract_.GetDoubled()) + " " +
         Result_Tricks_Text(result_);
}

std::string HistoryOne_newkk::Log_Text(int scoring_method, int language) const {
  std::string text;
  if (Is_ValidResult()) {
    text = Result_Text(For::Page, scoring_method, language).Text();
    if (Card_IsValid(lead_)) text += " " + Card_ToText(lead_, false);
  } else {
    // Pieces entered so far are named one by one, each with a space only if something stands
    // before it. Declarer N with 6NT and no tricks gives "N 6NT, no result" in English; nothing
    // entered gives "no result" alone.
    const int code = contract_.GetContract();
    if (Seat_IsValid(contract_.GetDeclarer())) text = Seat_Mark(For::Page, contract_.GetDeclarer(), language).Text();
    if (Call_IsBid(code)) text += (text.empty() ? "" : " ") + Call_ToText(code, language) + DoubledMark(contract_.GetDoubled());
    if (IsResultValue(result_)) text += (text.empty() ? "" : " ") + Result_Tricks_Text(result_);
    text += (text.empty() ? "" : ", ") + Text_SelectLanguage(kText_ResultNone, language);
  }
  if (Has_Adjust()) text += ", " + Text_Fill(kText_ResultAdjusted, language, {Adjust_Text()});
  return text;
}

ResultSheetText HistoryOne_newkk::Result_Text_forSheet(int scoring_method, int language) const {
  ResultSheetText out;
  const int code = contract_.GetContract();
  // An incomplete bid returns the defaults, with declarer and strain -1 and empty texts, so a
  // sheet shows a blank line.
  if (!IsPassOrCancel(code) && !Is_ValidResult()) return out;
  out.declarer = contract_.GetDeclarer();
  if (code == Call_Pass) {
    out.contract = "Pass" + Adjust_Text();
    return out;
  }
  // Returns before Call_Strain, which is applied to bids only; the strain stays -1 for passed and
  // cancelled boards.
  if (IsCancel(code)) {
    out.contract =
        Text_SelectLanguage(code == Call_Cancelled ? kText_Cancel : Call_Text_CancelledByTD, language) +
        Adjust_Text();
    out.score = 0;
    return out;
  }
  const bool win_trick = ScoringMethod_IsWinTrick(scoring_method);
  out.strain = Call_Strain(code);
  if (win_trick)
    out.contract = "  " + Suit_Text(out.strain, false) + " " + std::to_string(Result_DeclarerTricks(code, result_));
  else
    out.contract = Call_ToText(code, language) + DoubledMark(contract_.GetDoubled());
  out.contract += Adjust_Text();
  if (Card_IsValid(lead_)) out.lead = Card_ToText(lead_, false);
  // In a trick-scoring method the count already stands in the contract text, so the result column
  // stays empty.
  if (!win_trick) out.result = Result_Tricks_Text(result_);
  // This is the value last set through Set_DupScore, so the sheet is current only after the
  // scoring has run.
  out.score = Get_DupScore();
  return out;
}

template <Reader R>
ReaderText<R> HistoryOne_newkk::Score_Text(ForReader<R> reader, bool side0, bool numbers_only) const {
  // The order decides what wins: an unfinished board is blank, then a page's uncompared mark beats
  // the side text, and the side text beats the number.
  if (!Is_Done()) return {};
  if constexpr (R == Reader::Page)
    if (Side_Uncompared(side0 ? 0 : 1)) return ReaderText<R>(reader, kText_NotCompared);
  if (!(side0 ? Get_SideText0() : Get_SideText1()).empty() && !numbers_only)
    return PeerText_Plain(reader, side0 ? Get_SideText0() : Get_SideText1());
  const FieldOne_kk* field = Find_Field();
  // Without a field the board is treated as non-team, so a 0 is shown instead of left blank.
  const bool team = field != nullptr && MatchType_IsTeam(field->Get_MatchType());
  return PeerText_Plain(reader, Hundredths_ToText(side0 ? Get_Points0() : Get_Points1(), true, !team));
}
template PeerText HistoryOne_newkk::Score_Text(ForPeer, bool, bool) const;
template PageText HistoryOne_newkk::Score_Text(ForPage, bool, bool) const;

template <Reader R>
ReaderText<R> HistoryOne_newkk::Points_Text(ForReader<R> reader, int entry, const TableOne_kk* table, int match_type) const {
  if (!table) return {};
  const int a = table->Get_SignupA(), b = table->Get_SignupB();
  const int c = table->Get_SignupC(), d = table->Get_SignupD();
  const bool individual = MatchType_IsIndividual(match_type);
  // At a full table entries a and c share side 0, and b and d share side 1. At a table with a bye
  // each entry is read by itself, and c and d have points of their own in individual events.
  const bool complete = !table->Is_Bye(match_type);
  int value = 0;
  if (complete) {
    if (!Is_Done()) return {};
    const bool home = entry == a || entry == c;
    // An entry that does not sit at this table reads "0", not blank.
    if (!home && entry != b && entry != d) return PeerText_Plain(reader, Hundredths_ToText(0, true, true));
    if constexpr (R == Reader::Page)
      if (Side_Uncompared(home ? 0 : 1)) return ReaderText<R>(reader, kText_NotCompared);
    value = home ? Get_Points0() : Get_Points1();
  } else if (entry == a) {
    // The bye branches do not ask Is_Done, so points show even without a played result. ByeMarked
    // then turns "0" into "#" and "1.5" into "1.5#".
    value = Get_Points0();
  } else if (entry == b) {
    value = Get_Points1();
  } else if (individual && entry == c) {
    value = Get_PointsC();
  } else if (individual && entry == d) {
    value = Get_PointsD();
  }
  return PeerText_Plain(reader, complete ? Hundredths_ToText(value, true, true) : ByeMarked(Hundredths_ToText(value, true, true)));
}
template PeerText HistoryOne_newkk::Points_Text(ForPeer, int, const TableOne_kk*, int) const;
template PageText HistoryOne_newkk::Points_Text(ForPage, int, const TableOne_kk*, int) const;

// --- Record text and JSON ---

std::string HistoryOne_newkk::ResultRecord_Text() const {
  // TextIO takes a modifiable object for both directions, so this const method works on copies of
  // the contract and the auction.
  ContractInfo_oneHistory contract = contract_;
  std::string contract_text;
  (void)contract.TextIO(contract_text, true);  // writing refuses nothing
  Auction_vx auction = auction_;
  std::string auction_text;
  (void)Auction_TextIO(auction, auction_text, true);
  // The play shares the auction's piece, split off by "~", which the reader uses to separate them
  // again.
  if (!play_.empty()) auction_text += "~" + PlayList_ToText(play_);
  std::string record = CompactNum_Encode(board_) + "}" + contract_text + "}";
  // The result is one character: -13 becomes code 30, 0 becomes 43 and "none" (7) becomes 50, all
  // clear of the "}" separator.
  record += static_cast<char>(result_ + 43);
  record += "}" + auction_text + "}";
  if (Card_IsValid(lead_)) record += lead_;
  return Text_TrimSuffix(record, "}");
}

std::string HistoryOne_newkk::ResultRecord_Text(const MatchLock& held, const std::string& text) {
  MATCH_CHECK_OR(held, *this, kText_MatchChangeRefused);
  // Cleared first, so a piece that is missing or refused cannot leave the former board's value
  // standing.
  contract_ = ContractInfo_oneHistory();
  result_ = kResult_None;
  lead_ = kLead_None;
  std::string rest = text;
  const std::string board_piece = Text_TakeToken(rest, "}");
  std::string contract_piece = Text_TakeToken(rest, "}");
  const std::string result_piece = Text_TakeToken(rest, "}");
  std::string bidding = Text_TakeToken(rest, "}");
  const std::string lead_piece = Text_TakeToken(rest, "}");
  std::string auction_part = Text_TakeToken(bidding, "~");
  const std::string play_part = bidding;

  std::string refusal;
  board_ = CompactNum_Decode(board_piece);

  // Read into a local object, so a malformed or out-of-range contract does not reach contract_.
  ContractInfo_oneHistory contract;
  if (!contract.TextIO(contract_piece, false).empty()) {
    refusal = kText_ResultRecordBad;
  } else if (!ContractCode_InRange(contract.GetContract()) || contract.GetDeclarer() < -1 ||
             contract.GetDeclarer() > 3) {
    refusal = kText_ContractOutOfRange;
  } else {
    contract_ = contract;
  }

  if (result_piece.size() == 1) {
    // Through unsigned char, since plain char may be signed and a high code would turn negative.
    const int c = static_cast<unsigned char>(result_piece[0]);
    // Older files kept result + 13 below character 30.
    const int result = c >= 30 ? c - 43 : c - 13;
    if (ResultValue_InRange(result))
      result_ = result;
    else if (refusal.empty())
      refusal = kText_ResultOutOfRange;
  }

  // The auction is read on the left of &&, so it is taken in even when an earlier piece was
  // refused; the test on the right keeps the first refusal.
  if (!Auction_TextIO(auction_, auction_part, false).empty() && refusal.empty()) refusal = kText_ResultRecordBad;
  PlayList_FromText(play_, play_part);

  const int code = contract_.GetContract();
  // A record with no contract, or a bid lacking its declarer, is completed from a finished
  // auction. This has to follow the reading of the auction.
  if ((code == 0 || (!IsPassOrCancel(code) && contract_.GetDeclarer() == -1)) && Auction_IsFinished(auction_))
    Apply_AuctionContract(held);
  if (!lead_piece.empty()) lead_ = lead_piece[0];
  return refusal;
}

std::string HistoryOne_newkk::JsonIO(const MatchLock& held, Json::Value& record, bool write) {
  MATCH_CHECK_OR(held, *this, kText_MatchChangeRefused);
  std::string refusal;
  if (write) {
    Json_SetString(record, "1", ResultRecord_Text());
  } else {
    refusal = ResultRecord_Text(held, Json_GetString(record, "1"));
  }
  // One call serves both directions, so the key and default stay the same for writing and reading.
  // On reading, the adjustments and flags are taken even if the record text was refused.
  Json_IO_String(record, "3", adjust_ns_, write, "");
  Json_IO_String(record, "5", adjust_ew_, write, "");
  Json_IO_Int(record, "7", by_director_, write, 0);
  // Only 0 or 1 is a flag: anything else read from a file counts as set.
  if (!write && by_director_ != 0) by_director_ = 1;
  Json_IO_Int(record, "8", cleared_for_pads_, write, 0);
  // 2 is a board added for the pads; anything else but 0 a board cleared for them.
  if (!write && cleared_for_pads_ != 0 && cleared_for_pads_ != 2) cleared_for_pads_ = 1;
  return refusal;
}
