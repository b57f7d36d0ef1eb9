#pragma once
// Deal modes: how the boards of a new section are laid over its rounds. The mode shapes the
// template texts of the new-section wizard and is not kept in the match.
#include <string>
#include <vector>

enum DealModeCode : int {
  DealMode_Normal = 0,
  DealMode_FirstRoundNotPlayed = 1,
  DealMode_Loop2 = 2,  // 2 to 9: a loop over that many board groups
  DealMode_Loop9 = 9,
  DealMode_Barometer = 17,
  DealMode_FirstBoardIsGroup = 18,
  DealMode_SameBoardsLastRound = 19,
};

inline constexpr const char* kDealMode_ErrorName = "未知的发牌方式||Unknown deal type||<其它>";

// The name in the language, or kDealMode_ErrorName for a value that is no deal mode.
std::string DealMode_Name(int mode, int language);

// The modes the wizard offers for a match type, in its order. `count_item` is the wizard's
// count or variant choice (-9999 for none); only American Whist looks at it.
std::vector<int> DealModes_forMatchType(int match_type, int count_item);

// Groups of a board-group loop: the mode itself for modes 2 to 9, else 1.
int DealMode_LoopGroupCount(int mode);
