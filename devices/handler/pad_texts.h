#pragma once
// Texts that the single-pad and the four-pad handlers both send, each kept once here.

inline constexpr const char* kText_CallNoBoard =
    "不能获取牌, 无法叫牌.||Unable to obtain board , not bidding[cn:不能获取牌, 无法叫牌.]||<其它>";
inline constexpr const char* kText_BiddingEnded = "叫牌已经结束.||The bidding has ended[cn:叫牌已经结束].||<其它>";
inline constexpr const char* kText_SeatNotCalled = "此位置未叫过牌.||This seat has not bid yet[cn:此位置未叫过牌].||<其它>";

// A pad without the referee password asked to change a board the director entered, corrected
// or checked ("%1" the board number); nothing was stored.
inline constexpr const char* kText_PadBoardClosed =
    "第%1副牌已由裁判录入或核对, 平板不能修改, 请叫裁判.||Board %1 was entered or checked by the director and "
    "cannot be changed from the pad. Please call the director.||<其它>";
// The director's-log entry of a pad's change to a complete result: "%1" before, "%2" after.
inline constexpr const char* kText_PadChangeLog = "平板修改: %1 改为 %2||Changed at a pad: %1 to %2||<其它>";
// The same made by the director with the referee password.
inline constexpr const char* kText_PadDirectorChangeLog =
    "裁判在平板修改: %1 改为 %2||Changed by the director at a pad: %1 to %2||<其它>";
// The one entry of a minute's further changes at a table is the log's: kText_PadChangesNotLogged
// (model/td_log.h), which reads it back.
// The director's-log entry of a pad's entry of a board the director cleared for the pads: "%1"
// the result entered.
inline constexpr const char* kText_PadEnteredAgainLog =
    "裁判清除后平板重新录入: %1||Entered again at a pad after the director cleared it: %1||<其它>";
// The same of a board the director added to a room its pads had finished.
inline constexpr const char* kText_PadEnteredAddedLog =
    "裁判加入牌副后平板首次录入: %1||Entered at a pad after the director added the board: %1||<其它>";
// The movement sheet's header at a single pad (message 103), each a column the pad lays out by
// these words: fixed as the pads read them, not a page's wording ("南北" and "Table 1" belong to
// the printed sheet).
inline constexpr const char* kPeer_SheetSouthNorth = "S-N||S-N||<其它>";
inline constexpr const char* kPeer_SheetTableBoard = "桌(牌)||Table(Board)||<其它>";
inline constexpr const char* kPeer_SheetEastWest = "E-W||E-W||<其它>";
