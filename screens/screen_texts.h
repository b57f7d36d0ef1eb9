#pragma once
// Texts that several big-screen dialogs and menus show, each kept once here.

inline constexpr const char* kText_ShowTextCaption = "在大屏上显示文字||Show text on the screens||<其它>";
inline constexpr const char* kText_ShowTextLabel = "文字||Text||<其它>";
inline constexpr const char* kText_CountdownCaption = "倒计时||Countdown||<其它>";
inline constexpr const char* kText_PleaseSelectScreen = "请选择大屏||Please select the screens(cn:请选择大屏)||<其它>";
inline constexpr const char* kText_StaticPublishMenu =
    "静态发布到大屏...||Publish a snapshot to big screens[cn:静态发布到大屏]...||<其它>";
