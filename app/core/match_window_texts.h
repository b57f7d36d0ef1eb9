#pragma once

#include "model/match_texts.h"
// Texts of the main match window's file commands and status line, each kept once here.
// The open command's refusal while a file is open is kText_CloseCurrentFileFirst
// (model/match_file_io.h); the new command has its own, slightly different one.

inline constexpr const char* MatchWndText_CloseFirst_New =
    "请先关闭当前文件.||Please close the current file first(cn:请先关闭当前文件).||<其它>";
inline constexpr const char* MatchWndText_NameExists =
    "文件名已经存在,不能新建||The file name already exists. Cannot create.(cn:文件名已经存在,不能新建)||<其它>";
inline constexpr const char* MatchWndText_NewFileDone =
    "新建文件成功.\n\n您可以用 [赛段]->[创建比赛组] 创建具体的一组或多组||New file created successfully, "
    "\n\nYou can create a section or sections with [Field] -> [create section](cn:新建文件成功.\n\n您可以用 "
    "[赛段]->[创建比赛组] 创建具体的一组或多组)||<其它>";
// Longest file name (name and extension) a new match file may have, in characters.
inline constexpr int kMatchFile_MaxNameChars = 68;

// Status line texts.
inline constexpr const char* MatchWndText_StatusNewFile = "新建文件: ||New file: ||<其它>";
inline constexpr const char* MatchWndText_StatusOpenFile = "打开文件: ||Open file: ||<其它>";
inline constexpr const char* MatchWndText_StatusCloseFile = "关闭文件.||Close file.||<其它>";
// A save of the match file that failed; the cause follows. The next cycle tries again.
inline constexpr const char* MatchWndText_SaveFailed =
    "比赛文件没有保存成功, 10秒后再试: ||The match file was not saved; trying again in 10 seconds: ||<其它>";

// One writer per match file.
inline constexpr const char* MatchWndText_FileInUse =
    "这个比赛文件已经被另一个程序打开, 不能同时使用.||This match file is open in another program; it cannot be "
    "used by two at once.||<其它>";
inline constexpr const char* MatchWndText_LockFailed =
    "无法锁定比赛文件, 文件夹可能是只读的.||The match file cannot be locked; its folder may be read "
    "only.||<其它>";

// Seconds between two online backup snapshots (more than this since the last one).
inline constexpr int kOnlineBackupQuietSeconds = 569;
