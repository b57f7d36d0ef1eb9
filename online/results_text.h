#pragma once
// The board results of one section as the plain text exchanged in communication events:
// one line per board, "5:\tS3NT=|AllPass|60%40%", lines joined by "\r\n". Only reads the
// model; the caller holds the match mutex.
#include <string>
#include <vector>

#include "core/reader_text.h"

class GroupOne_kk;

// One adjustment the text leaves out: the board, the section and round, the table, the adjustment.
inline constexpr const char* kText_ResultsTextAdjustLeft = "第%1副牌: %2 %3桌 %4||Board %1: %2, table %3 %4||<其它>";

struct ResultsText {
  PeerText text;  // empty when no table of the section has a room-0 result
  // A cell holds a played result or an artificial score, never both: a result played and also
  // adjusted (a penalty, a score added) is written as played, and its adjustment, which the text
  // cannot carry, is named here for the director ("board 4: A Round 1, table 2 (-1.5,)"), in the
  // language asked for.
  std::vector<std::string> adjustments_left;
};

ResultsText Group_ExportResultsText(const GroupOne_kk& group, int language);
