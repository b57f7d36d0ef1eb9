#pragma once

#include "model/match_texts.h"
// Texts of the main match window's file commands and status line, each kept once here.
// The open command's refusal while a file is open is kText_CloseCurrentFileFirst
// (model/match_file_io.h); the new command has its own, slightly different one.

inline constexpr const char* MatchWndText_CloseFirst_New =
    "请先关闭当前文件.||Please close the current file first(cn:请先关闭当前文件).||<其它>";
// A new match file's name, as its refusals name it, and what it takes: %1 the most characters.
inline constexpr const char* MatchWndText_NewFileName = "新建文件名||New file name||<其它>";
inline constexpr const char* MatchWndText_NewFileNameTakes = "最多%1个字符的文件名||a name of at most %1 characters||<其它>";
inline constexpr const char* MatchWndText_NewFileNameFree = "文件夹中尚无文件用的文件名||a name no file of the folder has||<其它>";
// The menu path names the Field menu's own "New section..." command.
inline constexpr const char* MatchWndText_NewFileDone =
    "新建文件成功.\n\n您可以用 [赛段] -> [新建比赛组] 创建一组或多组比赛.||The new file is created.\n\n"
    "Create one or more sections with [Field] -> [New section...].||<其它>";
// Longest file name (name and extension) a new match file may have, in characters.
inline constexpr int kMatchFile_MaxNameChars = 68;

// Status line texts.
inline constexpr const char* MatchWndText_StatusNewFile = "新建文件: ||New file: ||<其它>";
inline constexpr const char* MatchWndText_StatusOpenFile = "打开文件: ||Open file: ||<其它>";
inline constexpr const char* MatchWndText_StatusCloseFile = "关闭文件.||Close file.||<其它>";
// A save of the match file that failed; the cause follows. The next cycle tries again.
inline constexpr const char* MatchWndText_SaveFailed =
    "比赛文件没有保存成功, 10秒后再试: ||The match file was not saved; trying again in 10 seconds: ||<其它>";
// The notice of saves that fail, line by line, and the one once a save works again.
inline constexpr const char* MatchWndText_SaveFailedTitle =
    "比赛文件没有保存成功!||The match file could not be saved!||<其它>";
inline constexpr const char* MatchWndText_SaveFailedReason = "原因: ||Reason: ||<其它>";
inline constexpr const char* MatchWndText_SaveFailedFile = "文件: ||File: ||<其它>";
inline constexpr const char* MatchWndText_NotOnDiskSince =
    "还没有存到磁盘上的: 这个时间以后的所有改动:||Not yet on disk: every change since||<其它>";
inline constexpr const char* MatchWndText_NotOnDiskSinceOpen =
    "还没有存到磁盘上的: 打开文件以后的所有改动||Not yet on disk: every change since the file was opened||<其它>";
inline constexpr const char* MatchWndText_NotOnDiskNamed = "也就是:||Namely:||<其它>";
inline constexpr const char* MatchWndText_UnsavedBoard = "第%1副牌||board %1||<其它>";
// %1 the pad's recorder number.
inline constexpr const char* MatchWndText_PadRefused = "(已拒绝记分器 %1)||(refused to pad %1)||<其它>";
inline constexpr const char* MatchWndText_EnteredHere = "(在录入窗口录入)||(entered at this desk)||<其它>";
// Line by line: the notice window does not wrap.
inline constexpr const char* MatchWndText_SaveFailedTail =
    "程序每10秒再试一次.\n在保存成功之前, 这些成绩只在内存里, 不要关闭程序;\n请腾出磁盘空间或者改正文件夹的权限."
    "||The program tries again every 10 seconds.\nUntil a save works these results are in memory only:\ndo not "
    "close the program; free disk space or mend the folder's permissions.||<其它>";
// The entry window's title bar while saves fail; the cause follows.
inline constexpr const char* MatchWndText_NotSavedShort = "没有保存到磁盘: ||Not saved to disk: ||<其它>";
inline constexpr const char* MatchWndText_SavedAgain =
    "比赛文件又保存成功了, 所有的改动都已经存到磁盘上.||The match file is saved again; every change is on "
    "disk.||<其它>";

// Asked after the damaged-file message when the file still reads.
inline constexpr const char* MatchWndText_GoOnDamaged =
    "仍然打开这个损坏的文件吗? 打开后, 自动保存会用它覆盖上面的副本.||Open the damaged file all the same? Once it "
    "is open, the autosave writes it over the copies above.||<其它>";

// One writer per match file.
// %1 the holder's match file, %2 its process id, %3 its user, %4 its computer, %5 since when.
inline constexpr const char* MatchWndText_FileInUse =
    "这个文件正被另一个程序(或另一个比赛窗口)使用: 它是那个程序的比赛文件, 或者是它保存的副本.\n"
    "那个程序的比赛文件: %1\n进程号 %2, 用户 %3, 计算机 %4, 从 %5 开始使用.\n"
    "请先在那个程序里关闭它, 或者把这个文件复制成一个新名字再打开.||"
    "This file is in use by another program (or match window): it is that program's match file or one of the "
    "copies it keeps.\nIts match file: %1\nProcess %2 of user %3 on %4, holding it since %5.\n"
    "Close it first, or open a copy under a new name.||<其它>";
// %1 the other program's match file.
inline constexpr const char* MatchWndText_CopiesHeldElsewhere =
    "这个比赛在备份文件夹里的副本和另一个程序的比赛同名, 正由那个程序写入 (它的比赛文件: %1).\n"
    "本程序不写这些副本, 直到那个程序关闭它; 比赛文件和旁边的_back副本照常保存.||"
    "This match's copies in the backup folder have the same names as another program's match, which writes "
    "them (its match file: %1).\nThis program leaves them alone until that one closes it; the match file and "
    "its _back copy beside it are saved as usual.||<其它>";
// The match file was taken from this program while it held the match: "%1" the match file,
// "%2" where the match as this program holds it was saved instead.
inline constexpr const char* MatchWndText_TakenAway =
    "比赛文件在本程序打开它期间被另一个程序替换或改写了(或者它的锁被另一个程序拿走了): %1\n"
    "本程序不再写入它和它的_back副本, 以免覆盖对方的内容. 本程序中的比赛(包括已经确认的全部结果)另存为:\n%2\n"
    "请核对这两个文件, 然后关闭本比赛, 打开正确的那个.||"
    "The match file was replaced or written by another program while this program held it (or another program "
    "took its lock): %1\nThis program no longer writes it or its back copy, so as not to write over what the other "
    "wrote. The match as this program holds it (every acknowledged result included) was saved as:\n%2\nCompare the "
    "two files, then close this match and open the right one.||<其它>";
// A match whose folder cannot be written: "%1" the match file.
inline constexpr const char* MatchWndText_OpenedReadOnly =
    "这个比赛所在的文件夹不能写入, 比赛只能查看: %1\n保存都会失败, 每次失败都会告诉您; 没有保存的内容不会当作已经保存.||"
    "The folder of this match cannot be written, so the match is open for reading only: %1\nIts saves will fail, and "
    "you will be told each time; nothing that is not saved is taken as saved.||<其它>";
// The log view asked for while the match's director's log is still read.
inline constexpr const char* MatchWndText_LogLoading =
    "裁判操作日志还在读入, 读完后才能查看. 请稍后再打开.||The director's log is not read yet; it can be viewed once it "
    "is read. Open it again later.||<其它>";
// A close that stopped the director's log read while it was writing a file.
inline constexpr const char* MatchWndText_LogReadEndsAside =
    "裁判操作日志的读取已经停止. 它正在写的文件会在后台写完; 日志的每条记录都已在磁盘上, 下次打开比赛时会重新读入.||"
    "The reading of the director's log was stopped. The file it was writing is finished in the background; every "
    "entry of the log is on disk and is read again when the match is next opened.||<其它>";
// An opening or the program's end waiting for that file.
inline constexpr const char* MatchWndText_LogReadAsideWait =
    "正在等待上一个比赛的裁判操作日志写完...||The program waits until the director's log of the last match is written...||<其它>";
inline constexpr const char* MatchWndText_LockFailed =
    "无法锁定比赛文件, 文件夹可能是只读的.||The match file cannot be locked; its folder may be read "
    "only.||<其它>";

// Seconds between two online backup snapshots (more than this since the last one).
inline constexpr int kOnlineBackupQuietSeconds = 569;
