#pragma once
// What a typed box shows, for tests that check a dialog's opening or a step that fills it: the
// program itself never reads it but through the box's typed reader (it may only ask whether the
// box shows a given text), so the test takes it from the box's report.
#include <sstream>
#include <string>

#include "dialogs/model/dialog_model.h"

struct TypedBoxText_Peek {
  static std::string Text(const DlgControl& box) {
    std::ostringstream shown;
    shown << box.typed;
    return shown.str();
  }
};
