#pragma once
// The messages of the line-up and seating checks of a session (SessionOne_kk, session.h).

extern const char* const kText_PlayerNameEmpty;     // "牌手名不能为空.||..."
extern const char* const kText_RepeatedNames;       // "重复的牌手名.||..."
extern const char* const kText_RepeatedInTable;     // "桌,重复的牌手名.||..."
extern const char* const kText_RepeatedInClosed;    // "桌闭,重复的牌手名.||..."
extern const char* const kText_LineUpOk;            // "出场表ok||Line up ok.[cn:出场表ok]||<其它>"
extern const char* const kText_SeatClosedRoom;      // "(闭室)||(Closed)||<其它>"
extern const char* const kText_SeatTableHead;       // "牌桌 = ||Table = ||<其它>"
extern const char* const kText_LineUpEmpty;         // "出场表为空 = || line-up is empty. ||<其它>"
extern const char* const kText_RepeatOnStage;       // ", 重复上场. ||Repeat on stage. ||<其它>"
extern const char* const kText_NotOnTeam;           // ", 不在这个队中.||Not on this team. ||<其它>"
extern const char* const kText_MaxByes;             // "轮空最多%1个||..."
extern const char* const kText_TeamSeatedTwice;     // "队号%1,在这轮多次出现.||..."
extern const char* const kText_IndividualNotChecked;  // "个人赛,不检查" (plain)
extern const char* const kText_PlayerNotFound;      // "Not found\r\n" (plain)
