#pragma once
// Texts of tables, rooms and sides that windows, sheets and pads of several libraries show,
// each kept once here so a wording fix is one edit.

inline constexpr const char* kText_HomeTeam = "主队||Home||<其它>";
inline constexpr const char* kText_AwayTeam = "客队||Away||<其它>";
// "Table" after a table number ("3桌") and as a column heading.
inline constexpr const char* kText_TableWord = "桌||Table||<其它>";
// The heading of a column of table numbers.
inline constexpr const char* kText_TableNumberColumn = "桌号||Table||<其它>";
inline constexpr const char* kText_OpenRoomName = "开室||Open||<其它>";
inline constexpr const char* kText_ClosedRoomName = "闭室||Closed||<其它>";
inline constexpr const char* kText_Scorecard = "记分表||Scorecard[cn:记分表]||<其它>";
