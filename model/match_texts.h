#pragma once
// Texts of tables, rooms and sides that windows, sheets and pads of several libraries show,
// each kept once here so a wording fix is one edit.

#include "core/core_texts.h"  // the seat and side names

inline constexpr const char* kText_HomeTeam = "主队||Home||<其它>";
inline constexpr const char* kText_AwayTeam = "客队||Away||<其它>";
// "Table" after a table number ("3桌") and as a column heading.
inline constexpr const char* kText_TableWord = "桌||Table||<其它>";
// A table by its number; %1 the number.
inline constexpr const char* kText_TableNumber = "%1桌||Table %1||<其它>";
// The heading of a column of table numbers.
inline constexpr const char* kText_TableNumberColumn = "桌号||Table||<其它>";
inline constexpr const char* kText_OpenRoomName = "开室||Open||<其它>";
inline constexpr const char* kText_ClosedRoomName = "闭室||Closed||<其它>";
inline constexpr const char* kText_Scorecard = "记分表||Scorecard[cn:记分表]||<其它>";
inline constexpr const char* kText_TimeLabel = "时间||Time||<其它>";
inline constexpr const char* kText_ByeWord = "轮空||Bye||<其它>";
// The word alone, as in "Start new round" (a round or session by number is kText_RoundName).
inline constexpr const char* kText_RoundWord = "轮||round||<其它>";
inline constexpr const char* kText_SessionWord = "节||session||<其它>";
// The limit of a match file's name, kept by the new-file command and by files the centre sends.
inline constexpr const char* kText_FileNameTooLong =
    "文件名不能大于68个字符||The file name cannot be greater than 68 characters(cn:文件名不能大于68个字符)||<其它>";
