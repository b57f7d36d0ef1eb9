#pragma once
// One deal painted into a rectangle of a page (0.01 mm): the four hands around a compass,
// board number, dealer and vulnerability, up to two auctions in the right corners, the
// high-card points and the double-dummy table. The scorecards, the board comparison view and
// the page of imported deals draw their deals with it. Reads only its arguments; a short or
// broken deal, double-dummy row or auction text draws what is valid and skips the rest.
#include <string>

#include "core/bridge_deal.h"
#include "ui_kit/model/canvas.h"

inline constexpr const char* DealDiagram_Face = "Microsoft Sans Serif";

// `first_auction` goes to the top right corner, `second_auction` to the bottom right; an
// empty text draws no auction. The caller's font and text colour are in force afterwards.
void Deal_PaintDiagram(Canvas& dc, int game_type, int language, const Gdi_Rect& rect,
                       DealList_kk::DealOne_kk deal, const std::string& first_auction,
                       const std::string& second_auction);
