#pragma once
// Texts that several online commands show, each kept once here.

inline constexpr const char* kText_OnlinePublish = "在线发布||Online publish||<其它>";
inline constexpr const char* kText_FileNotSaved = "文件保存失败||The file was not saved||<其它>";

// Refusals of the line-up upload.
inline constexpr const char* kText_LineUpTeamMissing = "参赛表中没有对阵里的队||A team of the draw is not in the entry list.||<其它>";
inline constexpr const char* kText_LineUpTeamUnnamed = "有队没有队名||A team has no name.||<其它>";

// What a message to the centre or the relay carries, named when it does not arrive.
inline constexpr const char* kSentName_Schedule = "日程表||The schedule||<其它>";
inline constexpr const char* kSentName_MovementSheet = "轮转表||The movement sheet||<其它>";
inline constexpr const char* kSentName_SignupList = "参赛表||The entry list||<其它>";
inline constexpr const char* kSentName_MatchSchedule = "对阵表||The match schedule||<其它>";
inline constexpr const char* kSentName_TableDirection = "桌位表||The table directions||<其它>";
inline constexpr const char* kSentName_OpenLineUp = "在线出场表||The online line-up||<其它>";
inline constexpr const char* kSentName_ImportLineUp = "导入在线出场表的请求||The request for the online line-up||<其它>";
// The results upload names the round's results, which always go, and each part ticked with them.
inline constexpr const char* kSentName_RoundResults = "本轮成绩||The round's results||<其它>";
inline constexpr const char* kSentName_ResultsParts[] = {
    "参赛表/最新总分/最新名次||the entry list with the totals and ranks||<其它>",
    "打牌数据||the play data||<其它>", "PBN牌型||the PBN deals||<其它>", "Butler||the Butler list||<其它>",
    "Datum||the datum||<其它>"};
inline constexpr const char* kSentName_BackupList =
    "在线备份文件列表的请求||The request for the list of online backups||<其它>";
inline constexpr const char* kSentName_BackupDownload =
    "下载在线备份文件的请求||The request to download the online backup||<其它>";
inline constexpr const char* kSentName_BackupDelete =
    "删除在线备份文件的请求||The request to delete the online backup||<其它>";
inline constexpr const char* kSentName_Live = "直播||The live broadcast||<其它>";
