/*
 * Gives a deal mode's name in a language, the modes offered for a match type, and the number of
 * board groups a mode loops through. A loop mode's number is its own loop length, so the group
 * count is simply the mode. The functions share no state: a new mode needs a row in the name table
 * and, separately, a place in the lists of the match types that offer it.
 */
#include "movements/deal_modes.h"

#include "core/match_types.h"
#include "core/text_bilingual.h"

namespace {

struct DealModeNameRow {
  int mode;
  const char* name;
};

// Searched from the top for the mode, so the order of rows does not matter while each mode stands
// once.
const DealModeNameRow kDealModeNames[] = {
    {DealMode_Normal, "常规发牌||Normal(cn:常规发牌)||<其它>"},
    {DealMode_FirstRoundNotPlayed,
     "首轮不打(人工做牌)||First round No play (Make deal by players)(cn:首轮不打(人工做牌))||<其它>"},
    {2, "2牌组循环||2 board group loop(cn:两牌组循环)||<其它>"},
    {3, "3牌组循环||3 board group loop(cn:三牌组循环)||<其它>"},
    {4, "4牌组循环||4 board group loop(cn:四牌组循环)||<其它>"},
    {5, "5牌组循环||5 board group loop(cn:5牌组循环)||<其它>"},
    {6, "6牌组循环||6 board group loop(cn:6牌组循环)||<其它>"},
    {7, "7牌组循环||7 board group loop(cn:7牌组循环)||<其它>"},
    {8, "8牌组循环||8 board group loop(cn:8牌组循环)||<其它>"},
    {9, "9牌组循环||9 board group loop(cn:9牌组循环)||<其它>"},
    {DealMode_Barometer, "同轮同牌||Barometer deal(cn:同轮同牌)||<其它>"},
    {DealMode_FirstBoardIsGroup,
     "首副牌号等于牌组号||First number equal board group number(cn:人工做牌)||<其它>"},
    {DealMode_SameBoardsLastRound,
     "最后一轮同牌||Same board in last round(cn:最后一轮同牌)||<其它>"},
};

// The loops listed here must stay within the range DealMode_LoopGroupCount knows, or an offered
// loop would count as one group.
std::vector<int> NormalAndLoops() { return {0, 2, 3, 4, 5, 6, 7, 8, 9}; }

}  // namespace

std::string DealMode_Name(int mode, int language) {
  for (const auto& row : kDealModeNames)
    if (row.mode == mode) return Text_SelectLanguage(row.name, language);
  // Reached for a mode without a row, so an unknown number still gets a text to show.
  return Text_SelectLanguage(kDealMode_ErrorName, language);
}

std::vector<int> DealModes_forMatchType(int match_type, int count_item) {
  switch (match_type) {
    case MatchType_PairCommunication:
    case MatchType_Mitchell:
      return {DealMode_Normal, DealMode_FirstRoundNotPlayed, DealMode_Barometer};
    case MatchType_ScrambledMitchell:
      return {DealMode_Normal, DealMode_Barometer};
    case MatchType_MitchellSameBoards:
    case MatchType_HowellSameBoards:
    case MatchType_PairSwiss:
    case MatchType_TeamSwiss:
    case MatchType_TeamRoundRobin:
    case MatchType_TeamKnockout:
    case MatchType_IndividualSwiss:
      return NormalAndLoops();
    case MatchType_CompleteHowell:
    case MatchType_ShortHowell:
    case MatchType_ThreeQuarterHowell:
    case MatchType_IndividualSheet:
      return {DealMode_Normal, DealMode_Barometer, DealMode_FirstBoardIsGroup};
    // The parity of count_item decides: 8 offers the same boards in the last round, 7 does not. A
    // negative odd count leaves -1 in C++, so the test is against 0, not 1.
    case MatchType_TeamAmericanWhist:
      // -9999 (nothing chosen) is odd, so it offers the normal mode only.
      if (count_item % 2 == 0) return {DealMode_Normal, DealMode_SameBoardsLastRound};
      return {DealMode_Normal};
    // A match type without a case above offers normal dealing alone.
    default:
      return {DealMode_Normal};
  }
}

int DealMode_LoopGroupCount(int mode) {
  // Mode 5 gives 5; a mode outside the loop range, an unknown one too, gives 1.
  return mode >= DealMode_Loop2 && mode <= DealMode_Loop9 ? mode : 1;
}
