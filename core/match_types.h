#pragma once
// Match types (how entries meet) and scoring methods (how results become scores).
#include <string>

// The numbers are the stored and transmitted codes; files and pads keep speaking numbers.
enum MatchType : int {
  MatchType_None = 0,
  MatchType_PairCommunication = 11,
  MatchType_Mitchell = 15,
  MatchType_ByeStandMitchell = 16,
  MatchType_MitchellRover = 17,
  MatchType_MitchellSameBoards = 18,
  MatchType_ScrambledMitchell = 19,
  MatchType_CompleteHowell = 21,
  MatchType_ShortHowell = 22,
  MatchType_ThreeQuarterHowell = 23,
  MatchType_HowellSameBoards = 26,
  MatchType_PairSwiss = 31,
  MatchType_TeamSwiss = 51,
  MatchType_TeamRoundRobin = 53,
  MatchType_TeamKnockout = 55,
  MatchType_TeamAmericanWhist = 59,
  MatchType_IndividualSheet = 71,
  MatchType_IndividualSwiss = 73,
};

enum ScoringMethod : int {
  ScoringMethod_None = 0,
  ScoringMethod_MatchPoints = 2,
  ScoringMethod_MatchPointsSection = 3,
  ScoringMethod_TrickMatchPoints = 8,
  ScoringMethod_TrickDifference = 9,
  ScoringMethod_ButlerIMP = 11,
  ScoringMethod_CrossIMP = 12,
  ScoringMethod_IMPSection = 13,
  ScoringMethod_PairVP = 17,
  ScoringMethod_TeamIMP = 31,
  ScoringMethod_TeamVP = 33,
  ScoringMethod_TeamSection = 34,
  ScoringMethod_BoardAMatch = 35,
  ScoringMethod_TeamTricks = 39,
};

// Rooms of a table: the open room, and for two-room team types the closed room.
enum TableRoom : int { Room_Open = 0, Room_Closed = 1 };

std::string MatchType_Name(int match_type, int language);
std::string ScoringMethod_Name(int scoring_method, int language);
std::string ScoringMethod_Unit(int scoring_method, int language);
std::string ScoringMethod_BoardUnitCode(int scoring_method);

bool MatchType_IsPair(int match_type);
bool MatchType_IsPairMovement(int match_type);
bool MatchType_IsFixedMovement(int match_type);
bool MatchType_IsRoundByRound(int match_type);
// Fixed movements and the team American whist: a pad goes to the earliest session whose table
// of its number is not done for pads; other types go to the last session.
bool MatchType_PadsFollowSessions(int match_type);
bool MatchType_IsPairOrTeamRoundByRound(int match_type);
bool MatchType_IsPairOrTeamSwiss(int match_type);
bool MatchType_IsTeam(int match_type);
// The word a count of entries goes under: "队数||Teams", "对数||Pairs" or "人数||Players", so a
// pairs section never reads "队数" (teams).
const char* MatchType_EntryCountWord(int match_type);
// Other names of the same predicates, as the views and pad code call them.
inline bool MatchType_IsSwissDraw(int match_type) { return MatchType_IsPairOrTeamSwiss(match_type); }
inline bool MatchType_IsLiveScored(int match_type) { return MatchType_IsPairOrTeamRoundByRound(match_type); }
bool MatchType_IsTeamMatch(int match_type);
bool MatchType_IsIndividual(int match_type);
// Types whose sides are the two entries in seats "a" and "b" (every type but the individual ones).
bool MatchType_IsPairOrTeam(int match_type);
bool MatchType_IsTeamImpScored(int match_type, int scoring_method);

bool ScoringMethod_IsSectionPoints(int scoring_method);
// The section-point methods of pairs (3, 13, 17), ranked on the second total, and of teams (33, 34).
bool ScoringMethod_IsPairSectionPoints(int scoring_method);
bool ScoringMethod_IsTeamSectionPoints(int scoring_method);
bool ScoringMethod_IsVP(int scoring_method);
bool ScoringMethod_IsWinTrick(int scoring_method);
// The field's section-point scale converts its scores: match points or IMPs to section points
// (3, 13) at the tables of a pair or individual event played round by round (18, 26, 31, 73), a
// team match's margin (34) in a team event. Elsewhere the scale is not read; a fixed movement
// sums its boards.
bool MatchType_UsesPointsScale(int match_type, int scoring_method);
// Victory points or section points of a team league (51, 53, 59): the entries' third value is
// their IMP quotient; in every other event it is the IMPs against, or nothing.
bool MatchType_KeepsImpQuotient(int match_type, int scoring_method);
// The raw scores that the total points of an entry sum are duplicate points; in the pair trick
// methods 8 and 9 they are tricks, which make no won/lost quotient.
bool ScoringMethod_RawIsPoints(int scoring_method);
