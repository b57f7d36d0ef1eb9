#pragma once
// The windows of the sheet views the desktop owns by control id: the desktop asks here on
// first use of a view and keeps what it gets.
#include <memory>

#include "ui_kit/bridge_wnd_base.h"

// A new window of the view's class, not yet created as a child; nullptr for the ids whose
// windows are not built here.
std::unique_ptr<BridgeWnd_base> SheetView_Create(int control_id);
