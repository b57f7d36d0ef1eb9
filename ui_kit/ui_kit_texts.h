#pragma once
// The toolkit's own bilingual literals, each kept once.
#include "core/text_bilingual.h"
#include "ui_kit/model/window_menu_texts.h"

inline constexpr const char* UiKitText_Close = "X";
