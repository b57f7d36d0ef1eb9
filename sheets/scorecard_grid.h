#pragma once
// The tables of the two scorecards, built from their records; the scorecard windows only
// show and print these rows.
#include <string>
#include <vector>

#include "sheets/scorecard_records.h"
#include "ui_kit/model/grid_info.h"

// Header rows A (also the template row) and B with tag 1, one row per board line and one
// unshaded row (tag 2) per sum line. `unit` is the board-score unit of the field.
GridInfo_kk WndGridBase_Scorecard_team_BuildRows(const TeamScorecard_data<Reader::Page>& data, const std::string& unit,
                                                 int language);

// The ten-column header as template row (repeated on every page) and one row per line.
GridInfo_kk WndGridBase_Scorecard_PairIndi_BuildRows(const std::vector<OneBoard_pair<Reader::Page>>& lines,
                                                     int language);
