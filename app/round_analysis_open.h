#pragma once
// The round menu's openers of the round analysis views: each copies what its view needs under
// the match mutex, releases it, then fills the view in place of the main views. UI thread.
#include <vector>

#include "model/round_number.h"

class DesktopWnd_kkSvr;
class MatchSchedule_FillTarget;

// Board contrast of the section's clicked round/session, after recomputing every field.
// False when no field holds the section.
bool RoundAnalysis_OpenBoardContrast(DesktopWnd_kkSvr& desktop, int section_id, const RSnum_kk& node);
// Director's log of the section's round/session with the scores of the section's entries among its
// entries, titled after its event, section and round; while the match's log is still read, the
// director is told so instead.
void RoundAnalysis_OpenLogTD(DesktopWnd_kkSvr& desktop, int section_id, const RSnum_kk& node);
// Versus sheet (or with `direction` the table-direction sheet) of the chosen sections of the
// field that holds `field_section_id`. The versus-sheet view fills through `target`, the view
// of the desktop when it implements the fill operations; nothing is shown otherwise.
bool RoundAnalysis_OpenMatchSchedule(DesktopWnd_kkSvr& desktop, int field_section_id,
                                     const std::vector<int>& section_numbers, const RSnum_kk& cursor,
                                     bool last_round, bool direction, MatchSchedule_FillTarget* target = nullptr);
