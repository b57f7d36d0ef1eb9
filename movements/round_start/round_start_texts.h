#pragma once
// Texts that several round-start dialogs show, each kept once here.

inline constexpr const char* kText_WinLoseSwap = "输赢互换||Swap winner and loser(cn:输赢互换)||<其它>";
inline constexpr const char* kText_SelectOneTable = "请选择一桌.||Please select a table(cn:请选择一桌).||<其它>";
inline constexpr const char* kText_WinnerCannotBeZero =
    "赢的队号不能为0.||The winning team number cannot be 0(cn:赢的队号不能为0).||<其它>";
// What a draw's box takes when it holds no pairing.
inline constexpr const char* kText_SomePairing = "至少一行“主队:客队”||at least one line home:away||<其它>";
