// Must not build: a page's result, taken out inside a lambda, made a peer's text with the
// reader written at the call.
#include "model/board_result.h"

PeerText Result(const HistoryOne_newkk& result) {
  auto text = [&] { return result.Result_Text(For::Page, 1, 0).Text(); };
  return PeerText(For::Peer, text());
}
