// Must not build: a card's reader chosen at run time, where a swapped choice would send the
// page's wording to the kiosk.
#include "sheets/scorecard_builders.h"

auto Card(GroupOne_kk& group, const TableOne_kk& table, bool kiosk) {
  return ScoreSheetText_pairIndi(kiosk ? For::Peer : For::Page, group, 1, 0, &table, true, 0, false);
}
