// Must not build: the page's pair card written as the kiosk's JSON.
#include "sheets/scorecard_builders.h"

void Send(GroupOne_kk& group, const TableOne_kk& table, Json::Value& record) {
  const PairScorecard_Built<Reader::Page> card =
      ScoreSheetText_pairIndi(For::Page, group, 1, 0, &table, true, 0, false);
  WndGridBase_Scorecard_PairIndi_ScorecardToJson(card.lines, record);
}
