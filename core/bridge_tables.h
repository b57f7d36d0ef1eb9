#pragma once
// Duplicate score of a contract, the IMP scale and the continuous victory-point scale.
#include <string>
#include <utility>

// North-South score of a board result (result -13..+6 against the contract); 0 for no
// contract, passed out, cancelled, no declarer or a result out of range.
int Contract_Score(char contract, char doubled, int declarer, int result, int board, int game_type);
// Declarer's score; doubled is 0, 'D' or 'E'.
int Contract_DuplicateScore(int level, int strain, char doubled, int result, bool vulnerable);

int IMP_FromPoints(int points);
// The point range that gives the IMPs, as listed on the IMP sheet; "error" outside 0..24.
std::string IMP_RangeText(int imps);
// A scale's open-ended last band, which starts at `from` and has no end ("4000+").
std::string Scale_LastBandText(int from);

// Unrounded VP of a margin over `boards` boards (already limited to 1..99).
float VP_Continuous(int boards, double margin);
// First: VP of the side whose margin is given; second: its opponents'.
std::pair<double, double> VP_FromIMPs(int boards, double margin);
// Smallest whole margin that earns 20 VP.
int VP_BlitzMargin(int boards);
