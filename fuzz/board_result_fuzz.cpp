// Board-result record texts and auction texts: reading never crashes, and a record read
// without refusal writes a text that reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/bridge_auction.h"
#include "fuzz_check.h"
#include "model/board_result.h"

// Gives the same input bytes to three independent readers in turn: a result record, an auction and
// a contract. An empty string from a reader means the text was accepted; a refusal is a normal
// outcome and skips the round trip. Accepted text is written out and read into a fresh object,
// which for the record and the auction is written once more to compare. Results cast to void are
// dropped, as those calls run to provoke crashes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);

  HistoryOne_newkk result(1);
  const MatchLock held = MatchLock::ForUnshared(result);
  if (result.ResultRecord_Text(held, text).empty()) {
    const std::string written = result.ResultRecord_Text();
    HistoryOne_newkk back;
    Fuzz_Check(back.ResultRecord_Text(held, written).empty(), "written record is refused", text, written);
    const std::string again = back.ResultRecord_Text();
    // Compares the two written texts, not the input, which may be accepted in a form the writer
    // does not produce.
    Fuzz_Check(again == written, "record text changes on a round trip", written, again);
  } else {
    (void)result.ResultRecord_Text();
  }
  for (int board = 1; board <= 4; ++board) {
    (void)result.Result_Text(For::Peer, 1, 1);
    (void)result.Score_Text(For::Peer, true);
    (void)result.Adjust_Text();
  }

  Auction_vx auction;
  // The flag makes this string source or destination, so a copy goes in and the input stays intact
  // for messages.
  std::string auction_text = text;
  const bool auction_ok = Auction_TextIO(auction, auction_text, false).empty();
  // Runs after a refusal too: these queries must cope with whatever the failed read left.
  for (int board = 1; board <= 4; ++board) {
    (void)Auction_IsFinished(auction);
    (void)Auction_FinalContract(auction);
    (void)Auction_Declarer(auction, board);
    (void)Auction_ContractInfo(auction, board);
    (void)Auction_AlignedToWest(auction, board);
    (void)Auction_RowCount(auction, board);
    (void)Auction_NextSeat(auction, board);
  }
  (void)Auction_ToCompactText(auction);
  if (auction_ok) {
    std::string written;
    Fuzz_Check(Auction_TextIO(auction, written, true).empty(), "a read auction cannot be written", text);
    Auction_vx back;
    std::string copy = written;
    Fuzz_Check(Auction_TextIO(back, copy, false).empty(), "written auction is refused", text, written);
    std::string again;
    Fuzz_Check(Auction_TextIO(back, again, true).empty(), "a read auction cannot be written", written);
    Fuzz_Check(again == written, "auction text changes on a round trip", written, again);
  }

  ContractInfo_oneHistory contract;
  std::string contract_text = text;
  if (contract.TextIO(contract_text, false).empty()) {
    std::string written;
    Fuzz_Check(contract.TextIO(written, true).empty(), "a read contract cannot be written", text);
    ContractInfo_oneHistory back;
    std::string copy = written;
    Fuzz_Check(back.TextIO(copy, false).empty(), "written contract is refused", text, written);
    (void)back.DisplayText(1);
  }
  return 0;
}
