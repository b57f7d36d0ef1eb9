#pragma once
// What a typed box shows, for tests that check a dialog's opening or a step that fills it: the
// program itself never reads it but through the box's typed reader.
#include <string>

#include "dialogs/model/dialog_model.h"

struct TypedBoxText_Peek {
  static const std::string& Text(const DlgControl& box) { return box.typed.text_; }
};
