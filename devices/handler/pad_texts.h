#pragma once
// Texts that the single-pad and the four-pad handlers both send, each kept once here.

inline constexpr const char* kText_CallNoBoard =
    "不能获取牌, 无法叫牌.||Unable to obtain board , not bidding[cn:不能获取牌, 无法叫牌.]||<其它>";
inline constexpr const char* kText_BiddingEnded = "叫牌已经结束.||The bidding has ended[cn:叫牌已经结束].||<其它>";
inline constexpr const char* kText_SeatNotCalled = "此位置未叫过牌.||This seat has not bid yet[cn:此位置未叫过牌].||<其它>";
