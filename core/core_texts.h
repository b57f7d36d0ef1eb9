#pragma once
// Texts that libraries from the core up show in several places, each kept once here so a
// wording fix is one edit.

// The seats' names.
inline constexpr const char* kText_SeatNameNorth = "北||North||<其它>";
inline constexpr const char* kText_SeatNameEast = "东||East||<其它>";
inline constexpr const char* kText_SeatNameSouth = "南||South||<其它>";
inline constexpr const char* kText_SeatNameWest = "西||West||<其它>";
// A seat as a page writes it before a contract or at the head of a column ("北 3NT-1", "N 3NT-1").
inline constexpr const char* kText_SeatMarkNorth = "北||N||<其它>";
inline constexpr const char* kText_SeatMarkEast = "东||E||<其它>";
inline constexpr const char* kText_SeatMarkSouth = "南||S||<其它>";
inline constexpr const char* kText_SeatMarkWest = "西||W||<其它>";
// North-South and East-West as a side, a column, a label or an entry's side ("南北2"): a Chinese
// page names them in Chinese.
inline constexpr const char* kText_SideNS = "南北||NS||<其它>";
inline constexpr const char* kText_SideEW = "东西||EW||<其它>";

// Units and names of the scoring methods.
inline constexpr const char* kText_SectionPointUnit = "场分||Section point||<其它>";
inline constexpr const char* kText_IMPSectionPoint = "IMP场分||IMP section point[cn:IMP场分]||<其它>";
inline constexpr const char* kText_VP = "VP||VP||<其它>";
// A cancelled call, and the cancel button of the application's own boxes.
inline constexpr const char* kText_Cancel = "取消||Cancel||<其它>";
// Sheet names that menus, dialogs and the sheets' own titles share.
inline constexpr const char* kText_MovementSheet = "轮转表||Movement sheet(cn:轮转表)||<其它>";
inline constexpr const char* kText_SignupSheet = "参赛表||Signup sheet(cn:参赛表)||<其它>";
inline constexpr const char* kText_MatchScores = "成绩表||Match Scores(cn:成绩表)||<其它>";
inline constexpr const char* kText_RealtimeScore = "实时成绩||Realtime score(cn:实时成绩)||<其它>";
inline constexpr const char* kText_MatchScheduleSheet = "对阵表||Match schedule sheet(cn:对阵表)||<其它>";
inline constexpr const char* kText_TableDirectionSheet = "桌位表||Table direction sheet[cn:桌位表(按队号排序)]||<其它>";
inline constexpr const char* kText_SetMatchID = "[在线发布]设置MatchID||[Online] Set MatchID(cn:设置MatchID)...||<其它>";
// The labels of a start and an end time, which a refused time names too.
inline constexpr const char* kText_StartTimeLabel = "开始时间||Start time||<其它>";
inline constexpr const char* kText_EndTimeLabel = "结束时间||End time||<其它>";
// The director's-log entries of a carry-over or penalty the director typed: %1 before, %2 after,
// %3 whose (a table's side, or an entry of the entry list).
inline constexpr const char* kText_CarryChangedLog = "修改带分(%3): %1 改为 %2||Carry-over (%3) changed: %1 to %2||<其它>";
inline constexpr const char* kText_PenaltyChangedLog = "修改罚分(%3): %1 改为 %2||Penalty (%3) changed: %1 to %2||<其它>";

// The tail of a text from a peer that was cut before it was shown (%1: characters left out).
inline constexpr const char* kText_PeerTextCut =
    " ……(后面还有 %1 个字未显示)|| ... (%1 more characters not shown)||<其它>";
