#pragma once
// The toolkit's own bilingual literals, each kept once.
#include "core/text_bilingual.h"
#include "ui_kit/model/window_menu_texts.h"

inline constexpr const char* UiKitText_Close = "X";
// A window tree start-up gave no prompt or file chooser asked: the rule report's text.
inline constexpr const char* UiKitText_WindowWithoutPrompt =
    "拒绝: 窗口%1请求了%2, 但它的窗口树没有得到提示||refused: the window %1 asked for %2, but its window tree "
    "was given no prompt||<其它>";
inline constexpr const char* UiKitText_WindowWithoutFiles =
    "拒绝: 窗口%1请求了%2, 但它的窗口树没有得到文件选择器||refused: the window %1 asked for %2, but its window "
    "tree was given no file chooser||<其它>";
