#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "model/board_result.h"
#include "model/table.h"
#include "model_helpers.h"
#include "pad_match.h"
#include "recorded_violations.h"

namespace {

using pad_match::Match;

constexpr char k4S = 50;  // four spades
constexpr char k3NT = 46;
constexpr char k2H = 39;
constexpr char kKingOfHearts = 'U';

// Four spades doubled by South, one down.
std::unique_ptr<HistoryOne_newkk> FourSpadesDoubledDown(int board) {
  auto r = std::make_unique<HistoryOne_newkk>(board);
  EXPECT_TRUE(r->Set_Result(LooseNodeProof(), k4S, 'D', 2, -1));
  return r;
}

void SetAuction(const MatchLock& held, HistoryOne_newkk& r, const std::string& calls) {
  std::string text = calls;
  ChangeAuction(held, r, [&](Auction_vx& auction) { ASSERT_EQ(Auction_TextIO(auction, text, false), ""); });
}

}  // namespace

TEST(ResultRecordText, WritesThePiecesAndDropsEmptyTrailingOnes) {
  const MatchLock& held = LooseNodeProof();
  auto owned = FourSpadesDoubledDown(5);
  HistoryOne_newkk& r = *owned;
  r.Set_Lead(held, kKingOfHearts);
  EXPECT_EQ(r.ResultRecord_Text(), "5}=2}*}}U");
  r.Set_Lead(held, kLead_None);
  EXPECT_EQ(r.ResultRecord_Text(), "5}=2}*");
  EXPECT_EQ(HistoryOne_newkk(3).ResultRecord_Text(), "3}}2");
}

TEST(ResultRecordText, RoundTripsAuctionPlayAndLead) {
  const MatchLock& held = LooseNodeProof();
  // Dealer North: pass, pass, 4S by South, double by West, three passes.
  const std::string auction = "C C 2 D!C C C*";
  auto owned = FourSpadesDoubledDown(70);
  HistoryOne_newkk& r = *owned;
  SetAuction(held, r, auction);
  ChangePlay(held, r, [&](PlayList_vx& play) { PlayList_AddCard(play, kKingOfHearts); });
  ChangePlay(held, r, [&](PlayList_vx& play) { PlayList_AddCard(play, 'Q'); });
  r.Set_Lead(held, kKingOfHearts);
  const std::string text = r.ResultRecord_Text();

  HistoryOne_newkk back;
  EXPECT_EQ(back.ResultRecord_Text(held, text), "");
  EXPECT_EQ(back.Get_BoardNum(), 70);
  EXPECT_EQ(back.Get_ContractCode(), k4S);
  EXPECT_EQ(back.Get_Doubled(), 'D');
  EXPECT_EQ(back.Get_Declarer(), 2);
  EXPECT_EQ(back.Get_Result(), -1);
  EXPECT_EQ(back.Get_Lead(), kKingOfHearts);
  EXPECT_EQ(back.Play().size(), 1u);
  EXPECT_EQ(back.Play()[0], "UQ");
  std::string calls;
  Auction_vx written = back.Auction();
  EXPECT_EQ(Auction_TextIO(written, calls, true), "");
  EXPECT_EQ(calls, auction);
  EXPECT_EQ(back.ResultRecord_Text(), text);
}

TEST(ResultRecordText, EveryResultValueRoundTrips) {
  const MatchLock& held = LooseNodeProof();
  for (int result = kResult_Min; result <= kResult_None; ++result) {
    HistoryOne_newkk r(1);
    ASSERT_TRUE(r.Set_Result(held, k3NT, 0, 0, result));
    HistoryOne_newkk back;
    EXPECT_EQ(back.ResultRecord_Text(held, r.ResultRecord_Text()), "") << result;
    EXPECT_EQ(back.Get_Result(), result);
  }
}

TEST(ResultRecordText, ReadsLegacyForms) {
  const MatchLock& held = LooseNodeProof();
  HistoryOne_newkk r;
  // A result character below 30 holds result + 13.
  EXPECT_EQ(r.ResultRecord_Text(held, std::string("5}=2}") + char(12)), "");
  EXPECT_EQ(r.Get_Result(), -1);
  EXPECT_EQ(r.ResultRecord_Text(held, std::string("5}=2}") + char(19)), "");
  EXPECT_EQ(r.Get_Result(), 6);
  // The contract byte 31 stands for no contract.
  EXPECT_EQ(r.ResultRecord_Text(held, std::string("5}0") + char(31) + "}2"), "");
  EXPECT_EQ(r.Get_ContractCode(), 0);
}

TEST(ResultRecordText, TakesTheContractFromAFinishedAuction) {
  const MatchLock& held = LooseNodeProof();
  struct Case {
    std::string text;
    char contract;
    char doubled;
    int declarer;
  };
  const Case cases[] = {
      // No contract piece; the auction ends in three passes after a bid.
      {"5}}2}C C 2 D C C C ", k4S, 'D', 2},
      // Four passes: passed out.
      {"1}}2}C C C C ", 'C', 0, -1},
      // A bid without declarer is completed from the auction.
      {"5}02}2}C C 2 D C C C ", k4S, 'D', 2},
      // Board 2 (dealer East): 1H, pass, 2H, three passes: the opener declares.
      {"2}}2}\" C \' C C C ", k2H, 0, 1},
      // Unfinished auction: nothing to take.
      {"5}}2}C C 2 ", 0, 0, -1},
  };
  for (const Case& c : cases) {
    HistoryOne_newkk r;
    EXPECT_EQ(r.ResultRecord_Text(held, c.text), "") << c.text;
    EXPECT_EQ(r.Get_ContractCode(), c.contract) << c.text;
    EXPECT_EQ(r.Get_Doubled(), c.doubled) << c.text;
    EXPECT_EQ(r.Get_Declarer(), c.declarer) << c.text;
  }
  // A contract given with its declarer is kept even when the auction says otherwise.
  HistoryOne_newkk r;
  EXPECT_EQ(r.ResultRecord_Text(held, "5}1\'}+}C C 2 D C C C "), "");
  EXPECT_EQ(r.Get_ContractCode(), k2H);
  EXPECT_EQ(r.Get_Declarer(), 0);
}

TEST(ResultRecordText, RefusesValuesAResultCannotHold) {
  const MatchLock& held = LooseNodeProof();
  struct Case {
    std::string text;
    const char* refusal;
  };
  const Case cases[] = {
      {"5}=2}Z", kText_ResultOutOfRange},                   // 'Z' - 43 = 47
      {"5}=2}3", kText_ResultOutOfRange},                   // 8
      {std::string("5}=2}") + char(25), kText_ResultOutOfRange},  // legacy 25 - 13 = 12
      {std::string("5}=2}") + char(0xE9), kText_ResultOutOfRange},
      {"5}=D}*", kText_ContractOutOfRange},                 // a double is no contract
      {"5}=x}*", kText_ContractOutOfRange},
      {"5}72}*", kText_ContractOutOfRange},                 // declarer 6
      {"5}=}*", kText_ResultRecordBad},                     // one-byte contract
  };
  for (const Case& c : cases) {
    HistoryOne_newkk r;
    EXPECT_EQ(r.ResultRecord_Text(held, c.text), c.refusal) << c.text;
    EXPECT_EQ(r.Get_BoardNum(), 5);
    // Whatever was refused is not stored; the result then writes its cleared form.
    const bool contract_refused = c.refusal != kText_ResultOutOfRange;
    if (contract_refused) {
      EXPECT_EQ(r.Get_ContractCode(), 0) << c.text;
      EXPECT_EQ(r.Get_Declarer(), -1) << c.text;
      EXPECT_EQ(r.Get_Result(), -1) << c.text;
    } else {
      EXPECT_EQ(r.Get_ContractCode(), k4S) << c.text;
      EXPECT_EQ(r.Get_Result(), kResult_None) << c.text;
    }
  }
}

TEST(ResultRecordText, MissingPiecesLeaveClearedFields) {
  const MatchLock& held = LooseNodeProof();
  auto owned = FourSpadesDoubledDown(9);
  HistoryOne_newkk& r = *owned;
  r.Set_Lead(held, '0');
  SetAuction(held, r, "C ");
  EXPECT_EQ(r.ResultRecord_Text(held, "7"), "");
  EXPECT_EQ(r.Get_BoardNum(), 7);
  EXPECT_EQ(r.Get_ContractCode(), 0);
  EXPECT_EQ(r.Get_Declarer(), -1);
  EXPECT_EQ(r.Get_Result(), kResult_None);
  EXPECT_EQ(r.Get_Lead(), kLead_None);
  EXPECT_TRUE(r.Auction().empty());
  EXPECT_EQ(r.ResultRecord_Text(), "7}}2");
}

TEST(BoardResultJson, WritesRecordAndAdjustments) {
  const MatchLock& held = LooseNodeProof();
  auto owned = FourSpadesDoubledDown(5);
  HistoryOne_newkk& r = *owned;
  Json::Value v = WrittenRecord(r);
  EXPECT_EQ(Json_ToText(v), "{\"1\":\"5}=2}*\"}\n");
  r.Set_Adjust(held, 0, "60%");
  r.Set_Adjust(held, 1, "-3");
  Json::Value w = WrittenRecord(r);
  EXPECT_EQ(Json_ToText(w), "{\"1\":\"5}=2}*\",\"3\":\"60%\",\"5\":\"-3\"}\n");

  HistoryOne_newkk back;
  back.Set_Adjust(held, 0, "old");
  EXPECT_EQ(back.JsonIO(held, w, false), "");
  EXPECT_EQ(back.Get_AdjustNS(), "60%");
  EXPECT_EQ(back.Get_AdjustEW(), "-3");
  EXPECT_EQ(back.JsonIO(held, v, false), "");
  EXPECT_FALSE(back.Has_Adjust());
  // A 0 the director gave is written and read back as a 0, never as no adjustment.
  r.Set_AdjustValue(held, 0, std::nullopt);
  r.Set_AdjustValue(held, 1, 0);
  Json::Value zero = WrittenRecord(r);
  EXPECT_EQ(Json_ToText(zero), "{\"1\":\"5}=2}*\",\"5\":\"0\"}\n");
  EXPECT_EQ(back.JsonIO(held, zero, false), "");
  EXPECT_EQ(back.Get_AdjustEW(), "0");
  EXPECT_EQ(back.Adjust_Text(), "(,0)");
  // A record that is not an object reads as an empty result.
  Json::Value junk(5);
  EXPECT_EQ(back.JsonIO(held, junk, false), "");
  EXPECT_EQ(back.Get_ContractCode(), 0);
}

TEST(BoardResultJson, TheDirectorsMarkIsKeptOnlyWhenSet) {
  const MatchLock& held = LooseNodeProof();
  HistoryOne_newkk r(5);
  // Unmarked: the record is as it always was, and an old record reads unmarked.
  EXPECT_EQ(Json_ToText(WrittenRecord(r)), "{\"1\":\"5}}2\"}\n");
  r.Set_ByDirector(held, true);
  Json::Value marked = WrittenRecord(r);
  EXPECT_EQ(Json_ToText(marked), "{\"1\":\"5}}2\",\"7\":1}\n");
  HistoryOne_newkk back;
  EXPECT_EQ(back.JsonIO(held, marked, false), "");
  EXPECT_TRUE(back.Get_ByDirector());
  HistoryOne_newkk unmarked(5);
  Json::Value old = WrittenRecord(unmarked);
  EXPECT_EQ(back.JsonIO(held, old, false), "");
  EXPECT_FALSE(back.Get_ByDirector());
  // Any other number read counts as set, and is written back as 1.
  Json::Value odd = old;
  odd["7"] = 9;
  EXPECT_EQ(back.JsonIO(held, odd, false), "");
  EXPECT_EQ(Json_ToText(WrittenRecord(back)), "{\"1\":\"5}}2\",\"7\":1}\n");
}

// The mark of a result the director cleared for the pads goes the same way: written only when
// set, read back set, absent in an older record.
TEST(BoardResultJson, TheClearedForPadsMarkIsKeptOnlyWhenSet) {
  const MatchLock& held = LooseNodeProof();
  HistoryOne_newkk r(5);
  r.Set_ClearedForPads(held, true);
  Json::Value marked = WrittenRecord(r);
  EXPECT_EQ(Json_ToText(marked), "{\"1\":\"5}}2\",\"8\":1}\n");
  HistoryOne_newkk back;
  EXPECT_EQ(back.JsonIO(held, marked, false), "");
  EXPECT_TRUE(back.Get_ClearedForPads());
  EXPECT_FALSE(back.Get_ByDirector());
  HistoryOne_newkk unmarked(5);
  Json::Value old = WrittenRecord(unmarked);
  EXPECT_EQ(back.JsonIO(held, old, false), "");
  EXPECT_FALSE(back.Get_ClearedForPads());
}

TEST(BoardResultTests, ValidDoneAndScoring) {
  const MatchLock& held = LooseNodeProof();
  struct Case {
    int code, declarer, result;
    bool valid, done, scoring;
  };
  const Case cases[] = {
      {'C', -1, 7, true, true, true},    {'F', -1, 7, true, true, false}, {'G', 9, 99, true, true, false},
      {k4S, 2, -1, true, true, true},    {k4S, 2, 7, false, false, false}, {k4S, -1, 0, false, false, false},
      {0, 2, 0, false, false, false},
  };
  for (const Case& c : cases) {
    HistoryOne_newkk r(1);
    // Codes outside the contracts are refused; the case then checks the empty result.
    (void)r.Set_Result(held, c.code, 0, c.declarer >= -1 && c.declarer <= 3 ? c.declarer : -1,
                       ResultValue_InRange(c.result) ? c.result : 7);
    EXPECT_EQ(r.Is_ValidResult(), c.valid) << c.code;
    EXPECT_EQ(r.Is_Done(), c.done) << c.code;
    EXPECT_EQ(r.Has_ScoringResult(), c.scoring) << c.code;
  }
  // The computed part alone, reached through a node of its own.
  struct CalcOnly : HistoryOne_calcData_newkk {
    const CellBaseNode_withFatherNode& CalcNode() const override { return node_; }

   private:
    CellBaseNode_withFatherNode node_;
  } calc;
  EXPECT_FALSE(calc.Is_Done());
  EXPECT_FALSE(calc.Has_ScoringResult());
}

TEST(BoardResultSetters, RefuseValuesOutOfRange) {
  const MatchLock& held = LooseNodeProof();
  auto owned = FourSpadesDoubledDown(1);
  HistoryOne_newkk& r = *owned;
  EXPECT_FALSE(r.Set_Result(held, k4S, 0, 2, 7 + 1));
  EXPECT_FALSE(r.Set_Result(held, k4S, 0, 2, -14));
  EXPECT_FALSE(r.Set_Result(held, 68, 0, 2, 0));
  EXPECT_FALSE(r.Set_Result(held, 31, 0, 2, 0));
  EXPECT_FALSE(r.Set_Result(held, k4S, 'X', 2, 0));
  EXPECT_FALSE(r.Set_Result(held, k4S, 0, 4, 0));
  EXPECT_FALSE(r.Set_ResultOnly(held, 9));
  EXPECT_FALSE(r.Toggle_Result(held, -20));
  EXPECT_FALSE(r.Toggle_Contract(held, 69));
  EXPECT_FALSE(r.Toggle_Contract(held, 100));
  EXPECT_FALSE(r.Toggle_Declarer(held, 4));
  EXPECT_FALSE(r.Toggle_Double(held, 'C'));
  // Nothing of the above was stored.
  EXPECT_EQ(r.ResultRecord_Text(), "1}=2}*");
}

// Result entry changes the shared match: a proof that does not cover it is reported at once,
// naming the operation: another match's, or its own match's held by another thread; with its
// own match's proof on the thread that holds it the call goes through quietly.
TEST(BoardResultLocking, ResultEntryChecksTheProofOfItsOwnMatch) {
  using Entry = std::function<void(const MatchLock&, HistoryOne_newkk&)>;
  const std::pair<const char*, Entry> entries[] = {
      {"Set_Result", [](const MatchLock& held, HistoryOne_newkk& r) { (void)r.Set_Result(held, k4S, 0, 2, 0); }},
      {"Set_ResultOnly", [](const MatchLock& held, HistoryOne_newkk& r) { (void)r.Set_ResultOnly(held, 0); }},
      {"Clear_Result", [](const MatchLock& held, HistoryOne_newkk& r) { r.Clear_Result(held, true); }},
      {"Set_Adjust", [](const MatchLock& held, HistoryOne_newkk& r) { r.Set_Adjust(held, 0, "3"); }},
      {"Set_Lead", [](const MatchLock& held, HistoryOne_newkk& r) { r.Set_Lead(held, kKingOfHearts); }},
      {"Toggle_Contract", [](const MatchLock& held, HistoryOne_newkk& r) { (void)r.Toggle_Contract(held, 'C'); }},
      {"Toggle_Declarer", [](const MatchLock& held, HistoryOne_newkk& r) { (void)r.Toggle_Declarer(held, 2); }},
      {"Toggle_Double", [](const MatchLock& held, HistoryOne_newkk& r) { (void)r.Toggle_Double(held, 'D'); }},
      {"Toggle_Result", [](const MatchLock& held, HistoryOne_newkk& r) { (void)r.Toggle_Result(held, 0); }},
      {"Set_ByDirector", [](const MatchLock& held, HistoryOne_newkk& r) { r.Set_ByDirector(held, true); }},
      {"Set_Auction", [](const MatchLock& held, HistoryOne_newkk& r) { r.Set_Auction(held, Auction_vx()); }},
      {"Set_Play", [](const MatchLock& held, HistoryOne_newkk& r) { r.Set_Play(held, PlayList_vx()); }},
  };
  for (const auto& [name, enter] : entries) {
    SCOPED_TRACE(name);
    Match match;
    Match other;
    HistoryOne_newkk& r = *match.Result(1);
    const std::string refused =
        std::string("refused: ") + name + " changes the match without the calling thread holding that match's mutex";
    RecordedViolations violations;
    // The change goes on after the report: a result entered also marks its table's room,
    // which reports that change too.
    auto first_taken = [&violations] {
      const std::vector<std::string> taken = violations.Taken();
      return taken.empty() ? std::string() : taken.front();
    };
    {
      const MatchLock elsewhere(other.root);
      enter(elsewhere, r);
    }
    EXPECT_EQ(first_taken(), refused);
    {
      const MatchLock held(match.root);
      std::thread([&] { enter(held, r); }).join();
    }
    EXPECT_EQ(first_taken(), refused);
    {
      const MatchLock held(match.root);
      enter(held, r);
    }
    EXPECT_TRUE(violations.Taken().empty());
  }
}

TEST(BoardResultSetters, SetResultEmptiesAdjustmentsAndClearAllowsTheRest) {
  const MatchLock& held = LooseNodeProof();
  HistoryOne_newkk r(1);
  r.Set_Adjust(held, 0, "3");
  r.Set_Adjust(held, 1, "0");
  // A 0 is an adjustment of its own, never the empty text of none.
  EXPECT_EQ(r.Get_AdjustEW(), "0");
  EXPECT_EQ(r.Adjust_Text(), "(3,0)");
  r.Set_Adjust(held, 1, "");
  EXPECT_EQ(r.Adjust_Text(), "(3,)");
  // The director's value: nothing clears, and every 0 is stored as the plain "0".
  r.Set_AdjustValue(held, 1, 0);
  EXPECT_EQ(r.Get_AdjustEW(), "0");
  r.Set_AdjustValue(held, 1, -150);
  EXPECT_EQ(r.Get_AdjustEW(), "-1.5");
  r.Set_AdjustValue(held, 1, std::nullopt);
  EXPECT_EQ(r.Get_AdjustEW(), "");
  r.Set_Adjust(held, 1, "0");
  EXPECT_TRUE(r.Set_Result(held, k4S, 0, 2, 0));
  EXPECT_FALSE(r.Has_Adjust());
  EXPECT_EQ(r.Adjust_Text(), "");

  r.Set_Lead(held, '7');
  SetAuction(held, r, "C ");
  ChangePlay(held, r, [&](PlayList_vx& play) { PlayList_AddCard(play, '7'); });
  r.Set_Adjust(held, 0, "2");
  r.Clear_Result(held, false);
  EXPECT_EQ(r.Get_ContractCode(), 0);
  EXPECT_EQ(r.Get_Declarer(), -1);
  EXPECT_EQ(r.Get_Result(), kResult_None);
  EXPECT_EQ(r.Get_Lead(), kLead_None);
  EXPECT_EQ(r.Auction().size(), 1u);
  EXPECT_EQ(r.Play().size(), 1u);
  EXPECT_EQ(r.Get_AdjustNS(), "2");
  r.Clear_Result(held, true);
  EXPECT_TRUE(r.Auction().empty());
}

TEST(BoardResultToggles, ContractEntryRules) {
  const MatchLock& held = LooseNodeProof();
  HistoryOne_newkk r(1);
  ASSERT_TRUE(r.Set_Result(held, k4S, 'D', 2, 1));
  // The same code twice clears the code only.
  EXPECT_TRUE(r.Toggle_Contract(held, k4S));
  EXPECT_EQ(r.Get_ContractCode(), 0);
  EXPECT_EQ(r.Get_Declarer(), 2);
  EXPECT_EQ(r.Get_Result(), 1);
  EXPECT_EQ(r.Get_Doubled(), 'D');

  // A new strain at the same level keeps the result; the doubling goes.
  ASSERT_TRUE(r.Set_Result(held, k4S, 'D', 2, 1));
  EXPECT_TRUE(r.Toggle_Contract(held, k4S - 1));  // four hearts
  EXPECT_EQ(r.Get_Result(), 1);
  EXPECT_EQ(r.Get_Doubled(), 0);
  // Another level resets the result.
  EXPECT_TRUE(r.Toggle_Contract(held, k3NT));
  EXPECT_EQ(r.Get_Result(), kResult_None);
  EXPECT_EQ(r.Get_ContractCode(), k3NT);
  EXPECT_EQ(r.Get_Declarer(), 2);

  // Cancel clears declarer, result, lead and adjustments.
  ASSERT_TRUE(r.Set_Result(held, k4S, 0, 2, 0));
  r.Set_Lead(held, kKingOfHearts);
  r.Set_Adjust(held, 0, "3");
  r.Set_Adjust(held, 1, "-3");
  EXPECT_TRUE(r.Toggle_Contract(held, 'F'));
  EXPECT_EQ(r.Get_ContractCode(), 'F');
  EXPECT_EQ(r.Get_Declarer(), -1);
  EXPECT_EQ(r.Get_Result(), kResult_None);
  EXPECT_EQ(r.Get_Lead(), kLead_None);
  EXPECT_FALSE(r.Has_Adjust());
  // Cancel again clears the code.
  EXPECT_TRUE(r.Toggle_Contract(held, 'F'));
  EXPECT_EQ(r.Get_ContractCode(), 0);

  // The director's cancel goes the way of a bid: its "level" differs, so the result goes,
  // the declarer stays.
  ASSERT_TRUE(r.Set_Result(held, k4S, 0, 2, 0));
  EXPECT_TRUE(r.Toggle_Contract(held, 'G'));
  EXPECT_EQ(r.Get_Result(), kResult_None);
  EXPECT_EQ(r.Get_Declarer(), 2);
}

TEST(BoardResultToggles, DeclarerDoubleAndResult) {
  const MatchLock& held = LooseNodeProof();
  HistoryOne_newkk r(1);
  ASSERT_TRUE(r.Toggle_Contract(held, 'C'));
  EXPECT_TRUE(r.Toggle_Declarer(held, 3));
  EXPECT_EQ(r.Get_ContractCode(), 0);  // a declarer ends a passed-out entry
  EXPECT_EQ(r.Get_Declarer(), 3);
  EXPECT_TRUE(r.Toggle_Declarer(held, 3));
  EXPECT_EQ(r.Get_Declarer(), -1);

  EXPECT_TRUE(r.Toggle_Double(held, 'D'));
  EXPECT_EQ(r.Get_Doubled(), 'D');
  EXPECT_TRUE(r.Toggle_Double(held, 'E'));
  EXPECT_EQ(r.Get_Doubled(), 'E');
  EXPECT_TRUE(r.Toggle_Double(held, 'E'));
  EXPECT_EQ(r.Get_Doubled(), 0);

  EXPECT_TRUE(r.Toggle_Result(held, -2));
  EXPECT_EQ(r.Get_Result(), -2);
  EXPECT_TRUE(r.Toggle_Result(held, -2));
  EXPECT_EQ(r.Get_Result(), kResult_None);
}

TEST(BoardResultTexts, ShortAndSheetTexts) {
  const MatchLock& held = LooseNodeProof();
  EXPECT_EQ(Result_Tricks_Text(7), "");
  EXPECT_EQ(Result_Tricks_Text(0), "=");
  EXPECT_EQ(Result_Tricks_Text(2), "+2");
  EXPECT_EQ(Result_Tricks_Text(-3), "-3");

  auto owned = FourSpadesDoubledDown(1);
  HistoryOne_newkk& r = *owned;
  // A pad reads the declarer's letter in every language; a page, in its own words.
  EXPECT_EQ(r.Result_Text(For::Peer, 1, Lang_English), "S 4SX -1");
  EXPECT_EQ(r.Result_Text(For::Peer, 1, Lang_Chinese), "S 4SX -1");
  EXPECT_EQ(r.Result_Text(For::Page, 1, Lang_English).Text(), "S 4SX -1");
  EXPECT_EQ(r.Result_Text(For::Page, 1, Lang_Chinese).Text(), "南 4SX -1");
  HistoryOne_newkk nt(2);
  // Two no trump, two over: ten tricks, as the trick methods count them (level + 6 + result).
  ASSERT_TRUE(nt.Set_Result(held, k3NT - 5, 0, 2, 2));
  EXPECT_EQ(nt.Result_Text(For::Peer, 8, Lang_English), "S:  NT 10");
  EXPECT_EQ(nt.Result_Text(For::Peer, 8, Lang_Chinese), "S:  NT 10");
  EXPECT_EQ(nt.Result_Text(For::Page, 8, Lang_Chinese).Text(), "南:  NT 10");
  EXPECT_EQ(nt.Result_Text_forSheet(9, Lang_English).contract, "  NT 10");

  HistoryOne_newkk cancelled(3);
  EXPECT_TRUE(cancelled.Toggle_Contract(held, 'G'));
  EXPECT_EQ(cancelled.Result_Text(For::Peer, 1, Lang_English), Text_SelectLanguage(Call_Text_CancelledByTD, Lang_English));
  EXPECT_EQ(cancelled.Result_Text(For::Peer, 1, Lang_Chinese), "TD取消");
  HistoryOne_newkk empty(4);
  EXPECT_EQ(empty.Result_Text(For::Peer, 1, Lang_English), "");

  r.Set_Lead(held, kKingOfHearts);
  r.Set_DupScore(held, 200);
  ResultSheetText sheet = r.Result_Text_forSheet(1, Lang_English);
  EXPECT_EQ(sheet.declarer, 2);
  EXPECT_EQ(sheet.contract, "4SX");
  EXPECT_EQ(sheet.strain, 3);
  EXPECT_EQ(sheet.lead, "HK");
  EXPECT_EQ(sheet.result, "-1");
  EXPECT_EQ(sheet.score, 200);
  sheet = r.Result_Text_forSheet(39, Lang_English);
  // The trick methods show the tricks the declarer took, counted as the scores count them:
  // four spades one down is 4 + 6 - 1 = 9.
  EXPECT_EQ(sheet.contract, "  S 9");
  EXPECT_EQ(sheet.result, "");

  HistoryOne_newkk passed(5);
  EXPECT_TRUE(passed.Toggle_Contract(held, 'C'));
  passed.Set_Adjust(held, 0, "3");
  sheet = passed.Result_Text_forSheet(1, Lang_English);
  EXPECT_EQ(sheet.contract, "Pass(3,)");
  EXPECT_EQ(sheet.strain, -1);
  EXPECT_EQ(empty.Result_Text_forSheet(1, Lang_English).contract, "");
}

TEST(BoardResultTexts, ScoreAndPointsTexts) {
  auto owned = FourSpadesDoubledDown(1);
  HistoryOne_newkk& r = *owned;
  const MatchLock held(r);  // filed in no match: nothing to lock, and the proof covers it
  r.Set_Points0(held, 1250);
  r.Set_Points1(held, 0);
  EXPECT_EQ(r.Score_Text(For::Peer, true), "12.5");
  // A real 0 of a pair event reads "0", as in the score table.
  EXPECT_EQ(r.Score_Text(For::Peer, false), "0");
  // A side without a score on the board reads "-" on a page; the other keeps its points. A
  // peer's record carries the number, also the one that counts for neither side.
  r.Set_Uncompared(held, false, true);
  EXPECT_EQ(r.Score_Text(For::Page, true).Text(), "12.5");
  EXPECT_EQ(r.Score_Text(For::Page, false).Text(), "-");
  EXPECT_EQ(r.Score_Text(For::Peer, true), "12.5");
  EXPECT_EQ(r.Score_Text(For::Peer, false), "0");
  EXPECT_EQ(r.Score_Text(For::Peer, false, true), "0");
  r.Set_Uncompared(held, false, false);
  EXPECT_EQ(r.Score_Text(For::Page, false).Text(), "0");
  r.Set_SideText0(held, "10(+2.5)");
  EXPECT_EQ(r.Score_Text(For::Peer, true), "10(+2.5)");
  EXPECT_EQ(HistoryOne_newkk(2).Score_Text(For::Peer, true), "");
  EXPECT_EQ(HistoryOne_newkk(2).Score_Text(For::Page, true).Text(), "");

  r.Set_CalcResult(held, 50, "a", "b", 3.0, -3.0);
  EXPECT_EQ(r.Get_Points0(), 300);
  EXPECT_EQ(r.Get_Points1(), -300);
  EXPECT_EQ(r.Get_RoomDiff(), 50);

  TableOne_kk table(1, 4, 7, 0, 0, "1", false);
  EXPECT_EQ(r.Points_Text(For::Peer, 4, &table, 11), "3");
  EXPECT_EQ(r.Points_Text(For::Peer, 7, &table, 11), "-3");
  EXPECT_EQ(r.Points_Text(For::Peer, 9, &table, 11), "0");
  EXPECT_EQ(HistoryOne_newkk(2).Points_Text(For::Peer, 4, &table, 11), "");
  TableOne_kk bye(2, 4, 0, 0, 0, "1", false);
  EXPECT_EQ(r.Points_Text(For::Peer, 4, &bye, 11), "3#");
  EXPECT_EQ(r.Points_Text(For::Peer, 9, &bye, 11), "#");
  // An individual table with an empty seat shows seat c's own points.
  TableOne_kk individual(3, 1, 2, 3, 0, "1", false);
  r.Set_PointsC(held, 150);
  EXPECT_EQ(r.Points_Text(For::Peer, 3, &individual, 71), "1.5#");
}
