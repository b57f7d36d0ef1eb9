#pragma once
// The messages of the line-up and seating checks of a session (SessionOne_kk, session.h).

inline constexpr const char* kText_PlayerNameEmpty = "牌手名不能为空.||The player name cannot be empty[cn:牌手名不能为空]||<其它>";
inline constexpr const char* kText_RepeatedNames = "重复的牌手名.||Repeated player names[cn:重复的牌手名]||<其它>";
// %1 the names already seated, %2 the table they sit at.
inline constexpr const char* kText_RepeatedInTable =
    "%1: 已在%2桌, 重复的牌手名.||%1: already seated at table %2[cn:重复的牌手名].||<其它>";
inline constexpr const char* kText_RepeatedInClosed =
    "%1: 已在%2桌闭室, 重复的牌手名.||%1: already seated at table %2, closed room[cn:重复的牌手名].||<其它>";
inline constexpr const char* kText_LineUpOk = "出场表ok||Line-up OK.[cn:出场表ok]||<其它>";
inline constexpr const char* kText_SeatClosedRoom = "闭室||closed room||<其它>";
// %1 the table, %2 the seat (with its room in a team match), %3 the player.
inline constexpr const char* kText_LineUpEmpty = "%1桌, %2: 出场表为空.||Table %1, %2: the line-up is empty.||<其它>";
inline constexpr const char* kText_RepeatOnStage = "%1桌, %2: %3 重复上场.||Table %1, %2: %3 is seated twice.||<其它>";
inline constexpr const char* kText_NotOnTeam = "%1桌, %2: %3 不在这个队中.||Table %1, %2: %3 is not on this team.||<其它>";
inline constexpr const char* kText_MaxByes = "轮空最多%1个||Too many byes (at most %1)[cn:轮空最多%1个]||<其它>";
inline constexpr const char* kText_TeamSeatedTwice = "队号%1,在这轮多次出现.||Team %1 plays more than once in this round[cn:队号%1,在这轮多次出现]||<其它>";
inline constexpr const char* kText_IndividualNotChecked = "个人赛,不检查||An individual event is not searched||<其它>";
inline constexpr const char* kText_PlayerNotFound = "没有找到\r\n||Not found\r\n||<其它>";
