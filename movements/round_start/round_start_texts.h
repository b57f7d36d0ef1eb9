#pragma once
// Texts that several round-start dialogs show, each kept once here.

inline constexpr const char* kText_WinLoseSwap = "输赢互换||Swap winner and loser(cn:输赢互换)||<其它>";
inline constexpr const char* kText_SelectOneTable = "请选择一桌.||Please select a table(cn:请选择一桌).||<其它>";
inline constexpr const char* kText_WinnerCannotBeZero =
    "赢的队号不能为0.||The winning team number cannot be 0(cn:赢的队号不能为0).||<其它>";
// What a draw's box takes when it holds no pairing.
inline constexpr const char* kText_SomePairing = "至少一行“主队:客队”||at least one line home:away||<其它>";
// Asked before a win/lose swap takes the win from the side a table's results give it: %1 the
// table, %2 that side, %3 the table's score, %4 the side that would win.
inline constexpr const char* kText_SwapOverResultsAsk =
    "%1桌的成绩判 %2 获胜 (%3). 改判 %4 获胜吗?||The results of table %1 give the win to %2 (%3). Give it to "
    "%4?||<其它>";
// The winner of a table whose results give none.
inline constexpr const char* kText_NoWinner = "无胜队||no winner||<其它>";
// The director's-log entry of a winner the director changed: %1 the results' winner, %2 the one set.
inline constexpr const char* kText_WinnerChangedLog = "修改胜队: %1 改为 %2||Winner changed: %1 to %2||<其它>";
