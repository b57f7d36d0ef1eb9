#pragma once
// The toolkit's own bilingual literals, each kept once.
#include "core/text_bilingual.h"
#include "ui_kit/model/window_menu_texts.h"

// The options button's text until its caption is set.
inline const char* const UiKitText_OptionsInitial = "操作";
inline const char* const UiKitText_Close = "X";
