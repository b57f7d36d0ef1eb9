// Builds: the kiosk's card asked for the kiosk, the director's for a page, each its own function.
#include "sheets/scorecard_builders.h"

void Cards(GroupOne_kk& group, const TableOne_kk& table) {
  const PairScorecard_Built kiosk = ScoreSheetText_pairIndi(For::Peer, group, 1, 0, &table, true, 0, false);
  const PairScorecard_Built page = ScoreSheetText_pairIndi(For::Page, group, 1, 0, &table, false, 0, false);
  const TeamScorecard_Built team_kiosk = TeamScoreSheet_Text(For::Peer, table, 0, false);
  const TeamScorecard_Built team_page = TeamScoreSheet_Text(For::Page, table, 0, false);
  (void)kiosk, (void)page, (void)team_kiosk, (void)team_page;
}
