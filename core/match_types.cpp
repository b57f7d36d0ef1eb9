/*
 * Gives the names and units of match types and scoring methods and sorts both into the groups the
 * rest of the program asks about. Names and units come from two constant tables searched by code;
 * the language is chosen as a text is handed out, so the tables hold all languages in one string.
 * The group tests compare against short lists of codes, and the wider groups are built from the
 * narrower ones, so a change to one list reaches each test that rests on it. Nothing here keeps
 * state.
 */
#include "core/match_types.h"

#include <initializer_list>

#include "core/core_texts.h"
#include "core/text_bilingual.h"

namespace {

// `name` holds the wordings of several languages, separated by "||", for Text_SelectLanguage to
// choose from.
struct MatchTypeEntry {
  int code;
  const char* name;
};

// Searched by code, so the order of rows does not matter to the lookup. MatchType_None has no row;
// MatchType_Name answers it before the search.
const MatchTypeEntry kMatchTypes[] = {
    {MatchType_PairCommunication, "双人-全国通讯赛||Pair-communication||<其它>"},
    {MatchType_Mitchell, "双人-米切尔移位||Pair-Mitchell||<其它>"},
    {MatchType_ByeStandMitchell, "双人-轮空台米切尔(接力台米切尔)||Pair-Bye-stand Mitchell||<其它>"},
    {MatchType_MitchellRover, "双人-漫游者米切尔||Pair-Mitchell Rover||<其它>"},
    {MatchType_MitchellSameBoards, "双人-特殊米切尔(独立轮,同轮同牌)||Mitchell (Same board)||<其它>"},
    {MatchType_ScrambledMitchell, "双人-不规则米切尔||Pair-Mitchell Scrambled||<其它>"},
    {MatchType_CompleteHowell, "双人-豪威尔||Pair-Complete Howell||<其它>"},
    {MatchType_ShortHowell, "双人-短豪威尔(11轮)||Pair-Short Howell (11 rounds)||<其它>"},
    {MatchType_ThreeQuarterHowell, "双人-四分之三式豪威尔(13轮)||Pair-Three-Quarter Howell (13 rounds)||<其它>"},
    {MatchType_HowellSameBoards, "双人-特殊豪威尔(独立轮,同轮同牌)||Howell (Same board)||<其它>"},
    {MatchType_PairSwiss, "双人-积分编排(瑞士移位)||Pair-Swiss||<其它>"},
    {MatchType_TeamSwiss, "队式-积分编排(瑞士移位)||Team-Swiss||<其它>"},
    {MatchType_TeamRoundRobin, "队式-循环赛||Team-Round Robin (UK:League)||<其它>"},
    {MatchType_TeamKnockout, "队式-淘汰赛||Team-Single Knockout||<其它>"},
    {MatchType_TeamAmericanWhist, "队式-单场移位赛(仙鹤下蛋)||Team-American Whist Movement||<其它>"},
    {MatchType_IndividualSheet, "个人赛-查表法||Individual-Movement sheet||<其它>"},
    {MatchType_IndividualSwiss, "个人赛-积分编排(瑞士移位)||Individual-Swiss||<其它>"},
};

// `name` and `unit` go through Text_SelectLanguage, while `board_unit` is a code handed out as it
// stands, the same in every language.
struct ScoringMethodEntry {
  int code;
  const char* name;
  const char* unit;
  const char* board_unit;
};

// Names and units without "||" read the same in every language.
const ScoringMethodEntry kScoringMethods[] = {
    {ScoringMethod_None, "null", "null", "none"},
    {ScoringMethod_MatchPoints, "MP%", "%", "none"},
    {ScoringMethod_MatchPointsSection, "MP%场分||Section point||<其它>", kText_SectionPointUnit, "%"},
    {ScoringMethod_TrickMatchPoints, "赢墩%||win trick%[cn:赢墩%]||<其它>", "%", "none"},
    {ScoringMethod_TrickDifference, "墩差分||Trick difference||<其它>", "墩|| tricks||<其它>", "none"},
    {ScoringMethod_ButlerIMP, "ButlerIMP", "IMP", "none"},
    {ScoringMethod_CrossIMP, "CrossIMP", "IMP", "none"},
    {ScoringMethod_IMPSection, kText_IMPSectionPoint, kText_SectionPointUnit, "IMP"},
    {ScoringMethod_PairVP, kText_VP, kText_VP, "IMP"},
    {ScoringMethod_TeamIMP, "IMP", "IMP", "IMP"},
    {ScoringMethod_TeamVP, "VP", "VP", "IMP"},
    {ScoringMethod_TeamSection, kText_IMPSectionPoint, kText_SectionPointUnit, "IMP"},
    {ScoringMethod_BoardAMatch, "BAM(一副一比)||BAM (Board-A-Match)||<其它>", "分||Point||<其它>", "BAT"},
    {ScoringMethod_TeamTricks, "队式墩差分||Team trick difference||<其它>", "墩分||Trick score(cn:墩分)||<其它>", "Dun"},
};

// Null for a code without a row; each caller tests for it and gives its own fallback. The pointer
// leads into the constant table and stays valid.
const ScoringMethodEntry* FindScoringMethod(int code) {
  for (const auto& e : kScoringMethods)
    if (e.code == code) return &e;
  return nullptr;
}

bool OneOf(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

}  // namespace

// "(null)" stands for no type chosen, the empty text for a code the table does not know, so a
// caller can tell them apart.
std::string MatchType_Name(int match_type, int language) {
  if (match_type == MatchType_None) return "(null)";
  for (const auto& e : kMatchTypes)
    if (e.code == match_type) return Text_SelectLanguage(e.name, language);
  return "";
}

// ScoringMethod_None has a row of its own and gives "null"; only an unknown code gives the empty
// text.
std::string ScoringMethod_Name(int scoring_method, int language) {
  const ScoringMethodEntry* e = FindScoringMethod(scoring_method);
  return e ? Text_SelectLanguage(e->name, language) : "";
}

std::string ScoringMethod_Unit(int scoring_method, int language) {
  const ScoringMethodEntry* e = FindScoringMethod(scoring_method);
  return e ? Text_SelectLanguage(e->unit, language) : "";
}

// An unknown code gives the same "none" as the methods whose row says so, so the result does not
// tell whether the code exists.
std::string ScoringMethod_BoardUnitCode(int scoring_method) {
  const ScoringMethodEntry* e = FindScoringMethod(scoring_method);
  return e ? e->board_unit : "none";
}

// Each type listed here is also in exactly one of MatchType_IsPairMovement and
// MatchType_IsPairOrTeamRoundByRound. A new pair type needs adding in both places, or the tests
// disagree about it.
bool MatchType_IsPair(int t) {
  return OneOf(t, {MatchType_PairCommunication, MatchType_Mitchell, MatchType_ByeStandMitchell,
                   MatchType_MitchellRover, MatchType_MitchellSameBoards, MatchType_ScrambledMitchell,
                   MatchType_CompleteHowell, MatchType_ShortHowell, MatchType_ThreeQuarterHowell,
                   MatchType_HowellSameBoards, MatchType_PairSwiss});
}
// The pair types without the two same-board ones and the Swiss, which count as round by round.
bool MatchType_IsPairMovement(int t) {
  return OneOf(t, {MatchType_PairCommunication, MatchType_Mitchell, MatchType_ByeStandMitchell,
                   MatchType_MitchellRover, MatchType_ScrambledMitchell, MatchType_CompleteHowell,
                   MatchType_ShortHowell, MatchType_ThreeQuarterHowell});
}
// No type is both fixed and round by round. MatchType_TeamAmericanWhist is neither, so one test
// being false does not mean the other is true.
bool MatchType_IsFixedMovement(int t) { return MatchType_IsPairMovement(t) || t == MatchType_IndividualSheet; }
bool MatchType_IsRoundByRound(int t) {
  return MatchType_IsPairOrTeamRoundByRound(t) || t == MatchType_IndividualSwiss;
}

// Adds the one team type that stands outside both groups to the fixed movements.
bool MatchType_PadsFollowSessions(int match_type) {
  return MatchType_IsFixedMovement(match_type) || match_type == MatchType_TeamAmericanWhist;
}
bool MatchType_IsPairOrTeamRoundByRound(int t) {
  return OneOf(t, {MatchType_MitchellSameBoards, MatchType_HowellSameBoards, MatchType_PairSwiss,
                   MatchType_TeamSwiss, MatchType_TeamRoundRobin, MatchType_TeamKnockout});
}
bool MatchType_IsPairOrTeamSwiss(int t) { return OneOf(t, {MatchType_PairSwiss, MatchType_TeamSwiss}); }
bool MatchType_IsTeam(int t) { return MatchType_IsTeamMatch(t) || t == MatchType_TeamAmericanWhist; }
// MatchType_TeamAmericanWhist is left out here and added by MatchType_IsTeam, so the two are not
// interchangeable.
bool MatchType_IsTeamMatch(int t) {
  return OneOf(t, {MatchType_TeamSwiss, MatchType_TeamRoundRobin, MatchType_TeamKnockout});
}
bool MatchType_IsIndividual(int t) { return OneOf(t, {MatchType_IndividualSheet, MatchType_IndividualSwiss}); }
bool MatchType_IsPairOrTeam(int t) { return MatchType_IsPair(t) || MatchType_IsTeam(t); }
// Both halves must hold: a team type scored by ScoringMethod_BoardAMatch or
// ScoringMethod_TeamTricks is false, and so is a pair type with ScoringMethod_TeamIMP.
bool MatchType_IsTeamImpScored(int t, int s) {
  return MatchType_IsTeam(t) && OneOf(s, {ScoringMethod_TeamIMP, ScoringMethod_TeamVP, ScoringMethod_TeamSection});
}

// The VP methods count as section points too, since each of the two lists below includes its own.
bool ScoringMethod_IsSectionPoints(int s) {
  return ScoringMethod_IsPairSectionPoints(s) || ScoringMethod_IsTeamSectionPoints(s);
}
bool ScoringMethod_IsPairSectionPoints(int s) {
  return OneOf(s, {ScoringMethod_MatchPointsSection, ScoringMethod_IMPSection, ScoringMethod_PairVP});
}
bool ScoringMethod_IsTeamSectionPoints(int s) { return OneOf(s, {ScoringMethod_TeamVP, ScoringMethod_TeamSection}); }
bool ScoringMethod_IsVP(int s) { return OneOf(s, {ScoringMethod_PairVP, ScoringMethod_TeamVP}); }
// The two pair methods need a round-by-round type that is no team:
// ScoringMethod_MatchPointsSection is true with MatchType_PairSwiss, false with MatchType_Mitchell
// or MatchType_TeamSwiss. ScoringMethod_TeamSection takes any team type. The VP methods are false
// throughout.
bool MatchType_UsesPointsScale(int match_type, int scoring_method) {
  if (OneOf(scoring_method, {ScoringMethod_MatchPointsSection, ScoringMethod_IMPSection}))
    return MatchType_IsRoundByRound(match_type) && !MatchType_IsTeam(match_type);
  return scoring_method == ScoringMethod_TeamSection && MatchType_IsTeam(match_type);
}
// MatchType_TeamKnockout is the one team type left out. MatchType_TeamSwiss is true with
// ScoringMethod_TeamVP but false with ScoringMethod_TeamIMP, which is not a section-point method.
bool MatchType_KeepsImpQuotient(int match_type, int scoring_method) {
  return ScoringMethod_IsTeamSectionPoints(scoring_method) &&
         OneOf(match_type, {MatchType_TeamSwiss, MatchType_TeamRoundRobin, MatchType_TeamAmericanWhist});
}
// Not the opposite of ScoringMethod_IsWinTrick: ScoringMethod_TeamTricks is true in both.
bool ScoringMethod_RawIsPoints(int s) {
  return !OneOf(s, {ScoringMethod_TrickMatchPoints, ScoringMethod_TrickDifference});
}
bool ScoringMethod_IsWinTrick(int s) {
  return OneOf(s, {ScoringMethod_TrickMatchPoints, ScoringMethod_TrickDifference, ScoringMethod_TeamTricks});
}

// Returns the text with all its languages, so the caller still has to select one. Any code that is
// neither team nor individual, MatchType_None included, gets the word for pairs.
const char* MatchType_EntryCountWord(int match_type) {
  if (MatchType_IsTeam(match_type)) return "队数||Teams||<其它>";
  if (MatchType_IsIndividual(match_type)) return "人数||Players||<其它>";
  return "对数||Pairs||<其它>";
}
