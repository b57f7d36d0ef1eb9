#pragma once
// Column headings and texts that several sheets show, each kept once here.

inline constexpr const char* kText_BoardNoColumn = "牌号||No.||<其它>";
inline constexpr const char* kText_BoardsLabel = "牌号||Board||<其它>";
// The heading of a column of entry numbers: an entry is no board.
inline constexpr const char* kText_EntryNoColumn = "参赛号||No.||<其它>";
inline constexpr const char* kText_TeamColumn = "队||Team||<其它>";
inline constexpr const char* kText_NSPlayers = "南北||NS players||<其它>";
inline constexpr const char* kText_EWPlayers = "东西||EW players||<其它>";
// Between the two teams of a match.
inline constexpr const char* kText_Versus = "对||vs||<其它>";
inline constexpr const char* kText_PlayedColumn = "完成||Played||<其它>";
inline constexpr const char* kText_CarryColumn = "带分||Carry||<其它>";
inline constexpr const char* kText_ScoreColumn = "成绩||Score||<其它>";
inline constexpr const char* kText_RankColumn = "名次||Rank||<其它>";
inline constexpr const char* kText_ContractColumn = "定约||Contract||<其它>";
inline constexpr const char* kText_LeadColumn = "首攻||Lead||<其它>";
inline constexpr const char* kText_ResultColumn = "结果||Rs.||<其它>";
inline constexpr const char* kText_BoardScoreColumn = "比分||score||<其它>";
// The headings of a list of entries to choose from, the entry's column and its rank's.
inline constexpr const char* kText_SignupRankHeading = "报名\t名次||Entry\tRank||<其它>";
