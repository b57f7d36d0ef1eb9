#pragma once
// Texts that several online commands show, each kept once here.

inline constexpr const char* kText_OnlinePublish = "在线发布||Online publish||<其它>";
inline constexpr const char* kText_FileNotSaved = "文件保存失败||The file was not saved||<其它>";
