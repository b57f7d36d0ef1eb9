#pragma once
// Rows that the window menus of several libraries show, each kept once here.

inline constexpr const char* kText_WindowMenuPrint = "打印...||Print...||<其它>";
inline constexpr const char* kText_WindowMenuClose = "关闭(回到主窗口)||Close (Back to the main window)||<其它>";
// The caption of a window's options button.
inline constexpr const char* kText_WindowOptionsCaption = "-操作-||Options||<其它>";
