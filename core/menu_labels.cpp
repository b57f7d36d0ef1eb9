/*
 * Defines the shared captions as functions that each pick one language's wording out of a single
 * bilingual literal. They keep no state, so they can be called in any order. Some literals are
 * written here and others are named kText_ constants, so changing such a constant changes the menu
 * caption too.
 */
#include "core/menu_labels.h"

#include "core/core_texts.h"
#include "core/text_bilingual.h"

// Expands to a whole function definition, so uses need no semicolon. A name missing from the
// header still compiles here, but other files cannot call it.
#define MENU_LABEL(name, literal) \
  std::string name(int language) { return Text_SelectLanguage(literal, language); }

// Two bars split the Chinese, English and closing parts; language 1 gives "Rebuild board
// numbers(cn:重新生成用牌集合)...".
MENU_LABEL(MenuLabel_RebuildBoards, "重新生成用牌集合||Rebuild board numbers(cn:重新生成用牌集合)...||<其它>")
MENU_LABEL(MenuLabel_ModifyMatchScore,
           "修改比赛分(积分编排/循环)||Modify match score (Swiss/round robin)[cn:修改比赛分(瑞士/循环)]||<其它>")
MENU_LABEL(MenuLabel_SetSignupNum,
           "调整参赛号(含轮空或弃权)||Set entry numbers (or bye or waiver)[cn:调整参赛号(含轮空或弃权)]||<其它>")
MENU_LABEL(MenuLabel_AddTable, "追加一桌||Add a table at the end(cn:追加一桌)...||<其它>")
MENU_LABEL(MenuLabel_Penalty, "罚分||Penalty[cn:罚分]||<其它>")
MENU_LABEL(MenuLabel_CarryOver, "(淘汰赛)带分||Knockout carry-over[cn:(淘汰赛)带分]||<其它>")
MENU_LABEL(MenuLabel_FillLineUp, "填写出场表||Fill line-up(cn:填写出场表)...||<其它>")
MENU_LABEL(MenuLabel_MovementSheet, kText_MovementSheet)
MENU_LABEL(MenuLabel_SignupSheet, kText_SignupSheet)
MENU_LABEL(MenuLabel_MatchScores, kText_MatchScores)
MENU_LABEL(MenuLabel_RealtimeScore, kText_RealtimeScore)
MENU_LABEL(MenuLabel_TeamNums, "修改初始队号列表...||Modify the entry numbers(cn:修改初始队号列表)...||<其它>")
MENU_LABEL(MenuLabel_RematchStartRound,
           "[积分编排]重新对阵的起始轮...||[Swiss] The round rematches start from(cn:重新对阵的起始轮)...||<其它>")
MENU_LABEL(MenuLabel_BridgeSettings, "桥牌设置...||Bridge settings...||<其它>")
MENU_LABEL(MenuLabel_ReplaceSignupNum,
           "替换参赛号||Replace an entry number[cn:替换参赛号(参赛表/牌桌/轮转表)]||<其它>")
MENU_LABEL(MenuLabel_MatchSchedule, kText_MatchScheduleSheet)
MENU_LABEL(MenuLabel_TableDirection, kText_TableDirectionSheet)
MENU_LABEL(MenuLabel_InputContract, "录入定约和结果||Input contract and result(cn:录入定约和结果)||<其它>")
MENU_LABEL(MenuLabel_SetMatchID, kText_SetMatchID)
MENU_LABEL(MenuLabel_IMPSheet, "IMP(国际比赛分)换算表||IMP sheet||<其它>")

#undef MENU_LABEL
