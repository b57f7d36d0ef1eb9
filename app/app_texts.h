#pragma once

#include "core/core_texts.h"
#include "dialogs/model/dialog_texts.h"
// Texts of the application shell, each kept once here.

// The single-instance question, asked in the system's language before any logon.
inline constexpr const char* AppText_AlreadyRunning =
    "vxBridge算分服务器已经运行.\n再运行的这个不能通过wifi设备录分。\n\n还要再运行一个么?||"
    "The scoring server is already running; this copy cannot take scores from the wireless devices.\n\n"
    "Do you want to run another one?||<其它>";

// Shown when the desktop cannot make a window of scores.
inline constexpr const char* AppText_NoScoresWindow = "无法打开成绩表窗口。||Cannot open the window of scores.||<其它>";

// First part of the frame caption.
inline constexpr const char* AppText_Caption = "算分服务器||Scoring Server||<其它>";

// The question before the program closes; 16 spaces follow it in the box.
inline constexpr const char* AppText_AskExit = "你要退出么?||Do you want to exit?||<其它>";

// The logon settings dialog.
inline constexpr const char* AppText_LogonCaption = "登录设置||Logon settings||<其它>";
inline constexpr const char* AppText_LogonLanguage = "界面语言||Language||<其它>";
inline constexpr const char* AppText_LogonClub = "俱乐部名称||Club name||<其它>";
inline constexpr const char* AppText_LogonSaveFailed = "登录设置没能保存: ||The logon settings were not saved: ||<其它>";
inline constexpr const char* AppText_Ok = "确定||OK||<其它>";
