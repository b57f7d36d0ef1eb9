/*
 * Picks the template builder for a match type and returns its board-group and movement texts. Each
 * case passes on just the arguments its builder takes, so rounds counts for the Mitchell,
 * same-boards Mitchell and scrambled Mitchell types and is ignored elsewhere.
 */
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "movements/board_group_text.h"
#include "movements/deal_modes.h"
#include "movements/movement_templates.h"

// The meaning of count follows the type: Template_Howell reads it as pairs, two to a table, and
// Template_AmericanWhist as teams.
TemplateTexts Template_ForMatchType(int match_type, int count, int rounds, int boards_per_group,
                                    int deal_mode, int language) {
  const int m = boards_per_group;
  switch (match_type) {
    case MatchType_PairCommunication:
      return Template_Communication(count);
    case MatchType_Mitchell:
    case MatchType_MitchellSameBoards:
      return Template_Mitchell(count, rounds, m, deal_mode,
                               match_type == MatchType_MitchellSameBoards);
    case MatchType_ByeStandMitchell:
      return Template_ByeStandMitchell(count, m);
    case MatchType_MitchellRover:
      return Template_RoverMitchell(count, m);
    case MatchType_ScrambledMitchell:
      return Template_ScrambledMitchell(count, rounds, m, deal_mode);
    case MatchType_CompleteHowell:
    // Shares the Howell builder; the flag makes it replace the groups with a cycle of
    // DealMode_LoopGroupCount groups.
    case MatchType_HowellSameBoards:
      return Template_Howell(count, m, deal_mode, match_type == MatchType_HowellSameBoards);
    case MatchType_ShortHowell:
      return Template_ShortHowell(count, m, deal_mode);
    case MatchType_ThreeQuarterHowell:
      return Template_ThreeQuarterHowell(count, m, deal_mode);
    case MatchType_TeamAmericanWhist:
      return Template_AmericanWhist(count, m, deal_mode);
    case MatchType_TeamRoundRobin:
      return Template_TeamRoundRobin(count, m, deal_mode, language);
    case MatchType_IndividualSheet:
      return Template_Individual(count, m, deal_mode, language);
    // The movement text stays empty for these types.
    case MatchType_PairSwiss:
    case MatchType_TeamSwiss:
    case MatchType_TeamKnockout:
    case MatchType_IndividualSwiss:
      // Drawn round by round: only the boards are laid out in advance.
      return {BoardGroupText_Build(DealMode_LoopGroupCount(deal_mode), m, false), {}};
    // The message takes the place of the board-group text, so a caller gets it in the same field
    // as a real layout.
    default:
      return {Text_SelectLanguage(kTemplate_UnsupportedMatchType, language), {}};
  }
}
