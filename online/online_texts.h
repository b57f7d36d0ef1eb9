#pragma once
// Texts that several online commands show, each kept once here.

inline constexpr const char* kText_OnlinePublish = "在线发布||Online publish||<其它>";
inline constexpr const char* kText_FileNotSaved = "文件保存失败||The file was not saved||<其它>";

// Refusals of the line-up upload.
inline constexpr const char* kText_LineUpTeamMissing = "参赛表中没有对阵里的队||A team of the draw is not in the entry list.||<其它>";
inline constexpr const char* kText_LineUpTeamUnnamed = "有队没有队名||A team has no name.||<其它>";
