#pragma once
// The toolkit's own bilingual literals, each kept once.
#include "core/text_bilingual.h"
#include "ui_kit/model/window_menu_texts.h"

// The options button's text until its caption is set.
inline constexpr const char* UiKitText_OptionsInitial = "操作";
inline constexpr const char* UiKitText_Close = "X";
