#pragma once
// A helper in a file of its own that sets a dialog's focus by hand (used by a plant).
#include "dialogs/model/dialog_model.h"

inline int RefuseInOwnWords(DialogModel& dialog, int box) {
  dialog.focus = box;
  return box;
}
