// Must not build: a typed box has no accessor of its raw text.
#include "dialogs/model/dialog_model.h"

std::string Typed(const DlgControl& box) { return box.typed.Text(); }
