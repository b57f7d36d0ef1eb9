#include "core/match_types.h"

#include <initializer_list>

#include "core/text_bilingual.h"

namespace {

struct MatchTypeEntry {
  int code;
  const char* name;
};

const MatchTypeEntry kMatchTypes[] = {
    {11, "双人-全国通讯赛||Pair-communication||<其它>"},
    {15, "双人-米切尔移位||Pair-Mitchell||<其它>"},
    {16, "双人-轮空台米切尔(接力台米切尔)||Pair-Bye-stand Mitchell||<其它>"},
    {17, "双人-漫游者米切尔||Pair-Mitchell Rover||<其它>"},
    {18, "双人-特殊米切尔(独立轮,同轮同牌)||Howell(Same board)||<其它>"},
    {19, "双人-不规则米切尔||Pair-Mitchell Scrambled||<其它>"},
    {21, "双人-豪威尔||Pair-Complete Howell||<其它>"},
    {22, "双人-短豪威尔(11轮)||Pair-Short Howell(11 round)||<其它>"},
    {23, "双人-四分之三式豪威尔(13轮)||Pair-Three-Quarter Howell(13 round)||<其它>"},
    {26, "双人-特殊豪威尔(独立轮,同轮同牌)||Howell(Same board)||<其它>"},
    {31, "双人-积分编排(瑞士移位)||Pair-Swiss||<其它>"},
    {51, "队式-积分编排(瑞士移位)||Team-Swiss||<其它>"},
    {53, "队式-循环赛||Team-Round Robin(UK:League)||<其它>"},
    {55, "队式-淘汰赛||Team-Single Knockout||<其它>"},
    {59, "队式-单场移位赛(仙鹤下蛋)||Team-American Wihst Movement||<其它>"},
    {71, "个人赛-查表法||Individual-Movement sheet||<其它>"},
    {73, "个人赛-积分编排(瑞士移位)||Individual-Swiss||<其它>"},
};

struct ScoringMethodEntry {
  int code;
  const char* name;
  const char* unit;
  const char* board_unit;
};

// Names and units without "||" read the same in every language.
const ScoringMethodEntry kScoringMethods[] = {
    {0, "null", "null", "none"},
    {2, "MP%", "%", "none"},
    {3, "MP%场分||Section point||<其它>", "场分||Section point||<其它>", "%"},
    {8, "赢墩%||win trick%[cn:赢墩%]||<其它>", "%", "none"},
    {9, "墩差分||Trick difference||<其它>", "墩", "none"},
    {11, "ButlerIMP", "IMP", "none"},
    {12, "CrossIMP", "IMP", "none"},
    {13, "IMP场分||IMP changfen[cn:IMP场分]||<其它>", "场分", "IMP"},
    {17, "VP||VP||<其它>", "VP||VP||<其它>", "IMP"},
    {31, "IMP", "IMP", "IMP"},
    {33, "VP", "VP", "IMP"},
    {34, "IMP场分", "场分", "IMP"},
    {35, "BAM(一副一比)||BAM(Board-A-Match)||<其它>", "分||Point||<其它>", "BAT"},
    {39, "队式墩差分||Team trick difference||<其它>", "墩分||Trick score(cn:墩分)||<其它>", "Dun"},
};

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

std::string MatchType_Name(int match_type, int language) {
  if (match_type == 0) return "(null)";
  for (const auto& e : kMatchTypes)
    if (e.code == match_type) return Text_SelectLanguage(e.name, language);
  return "";
}

std::string ScoringMethod_Name(int scoring_method, int language) {
  const ScoringMethodEntry* e = FindScoringMethod(scoring_method);
  return e ? Text_SelectLanguage(e->name, language) : "";
}

std::string ScoringMethod_Unit(int scoring_method, int language) {
  const ScoringMethodEntry* e = FindScoringMethod(scoring_method);
  return e ? Text_SelectLanguage(e->unit, language) : "";
}

std::string ScoringMethod_BoardUnitCode(int scoring_method) {
  const ScoringMethodEntry* e = FindScoringMethod(scoring_method);
  return e ? e->board_unit : "none";
}

bool MatchType_IsPair(int t) { return OneOf(t, {11, 15, 16, 17, 18, 19, 21, 22, 23, 26, 31}); }
bool MatchType_IsPairMovement(int t) { return OneOf(t, {11, 15, 16, 17, 19, 21, 22, 23}); }
bool MatchType_IsFixedMovement(int t) { return OneOf(t, {11, 15, 16, 17, 19, 21, 22, 23, 71}); }
bool MatchType_IsRoundByRound(int t) { return OneOf(t, {18, 26, 31, 51, 53, 55, 73}); }
bool MatchType_IsPairOrTeamRoundByRound(int t) { return OneOf(t, {18, 26, 31, 51, 53, 55}); }
bool MatchType_IsPairOrTeamSwiss(int t) { return OneOf(t, {31, 51}); }
bool MatchType_IsTeam(int t) { return OneOf(t, {51, 53, 55, 59}); }
bool MatchType_IsTeamMatch(int t) { return OneOf(t, {51, 53, 55}); }
bool MatchType_IsIndividual(int t) { return OneOf(t, {71, 73}); }
bool MatchType_IsTeamImpScored(int t, int s) { return MatchType_IsTeam(t) && OneOf(s, {31, 33, 34}); }

bool ScoringMethod_IsSectionPoints(int s) { return OneOf(s, {3, 13, 17, 33, 34}); }
bool ScoringMethod_IsWinTrick(int s) { return OneOf(s, {8, 9, 39}); }
