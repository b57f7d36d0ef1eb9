// Must not build: the page's team card written as the kiosk's JSON.
#include "sheets/scorecard_builders.h"

void Send(const TableOne_kk& table, Json::Value& record) {
  const TeamScorecard_Built<Reader::Page> card = TeamScoreSheet_Text(For::Page, table, 0, false);
  card.data.ToJson(record);
}
