// Builds: the kiosk's card asked for the kiosk, the director's for a page, each its own function;
// the kiosk's written as JSON, the page's shown, plain data entering the kiosk's through its one
// named step.
#include "core/bridge_codes.h"
#include "sheets/scorecard_builders.h"
#include "sheets/scorecard_view.h"

void Cards(GroupOne_kk& group, const TableOne_kk& table) {
  const PairScorecard_Built<Reader::Peer> kiosk =
      ScoreSheetText_pairIndi(For::Peer, group, 1, 0, &table, true, 0, false);
  const PairScorecard_Built<Reader::Page> page =
      ScoreSheetText_pairIndi(For::Page, group, 1, 0, &table, false, 0, false);
  const TeamScorecard_Built<Reader::Peer> team_kiosk = TeamScoreSheet_Text(For::Peer, table, 0, false);
  const TeamScorecard_Built<Reader::Page> team_page = TeamScoreSheet_Text(For::Page, table, 0, false);
  Json::Value record;
  WndGridBase_Scorecard_PairIndi_ScorecardToJson(kiosk.lines, record);
  team_kiosk.data.ToJson(record);
  PairScorecard_record shown;
  shown.lines = &page.lines;
  TeamScorecard_record team_shown;
  team_shown.data = &team_page.data;
  OneBoard_pair<Reader::Peer> line;
  line.Set_Contract(Seat_Mark(For::Peer, Seat_North));
  line.Set_Lead(PeerText_Plain("SA"));
  OneBoard_pair<Reader::Page> page_line;
  page_line.Set_Contract(Seat_Mark(For::Page, Seat_North, 0));
  const std::string text = line.Get_Contract().Text() + page_line.Get_Contract().Text();
  (void)text;
}

// The kiosk's texts around its card written by the writer of a peer's text; the page's shown.
#include "core/peer_text_json.h"

void Replies(GroupOne_kk& group, const TableOne_kk& table) {
  const PairScorecard_Built<Reader::Peer> kiosk = ScoreSheetText_pairIndi(For::Peer, group, 1, 0, &table, true, 0, false);
  const TeamScorecard_Built<Reader::Peer> team = TeamScoreSheet_Text(For::Peer, table, 0, false);
  const TeamScorecard_Built<Reader::Page> page = TeamScoreSheet_Text(For::Page, table, 0, false);
  Json::Value reply;
  Json_SetPeerText(reply, "87", kiosk.heading);
  Json_SetPeerText(reply, "88", kiosk.score_text);
  Json_SetPeerText(reply, "83", team.title);
  Json_SetPeerText(reply, "102", team.unit);
  const std::string shown = page.title.Text() + page.unit.Text();
  (void)shown;
}
