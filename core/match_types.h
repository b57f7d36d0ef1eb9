#pragma once
// Match types (how entries meet) and scoring methods (how results become scores).
#include <string>

std::string MatchType_Name(int match_type, int language);
std::string ScoringMethod_Name(int scoring_method, int language);
std::string ScoringMethod_Unit(int scoring_method, int language);
std::string ScoringMethod_BoardUnitCode(int scoring_method);

bool MatchType_IsPair(int match_type);
bool MatchType_IsPairMovement(int match_type);
bool MatchType_IsFixedMovement(int match_type);
bool MatchType_IsRoundByRound(int match_type);
bool MatchType_IsPairOrTeamRoundByRound(int match_type);
bool MatchType_IsPairOrTeamSwiss(int match_type);
bool MatchType_IsTeam(int match_type);
// Other names of the same predicates, as the views and pad code call them.
inline bool MatchType_IsSwissDraw(int match_type) { return MatchType_IsPairOrTeamSwiss(match_type); }
inline bool MatchType_IsLiveScored(int match_type) { return MatchType_IsPairOrTeamRoundByRound(match_type); }
bool MatchType_IsTeamMatch(int match_type);
bool MatchType_IsIndividual(int match_type);
bool MatchType_IsTeamImpScored(int match_type, int scoring_method);

bool ScoringMethod_IsSectionPoints(int scoring_method);
bool ScoringMethod_IsWinTrick(int scoring_method);
