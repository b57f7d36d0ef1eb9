#pragma once
// A root window that answers the desktop's services from plain fields, for tests of windows
// before the desktop exists. It has no options button, as the desktop.
#include "ui_kit/bridge_wnd_base.h"

class BridgeWnd_DesktopDouble : public BridgeWnd_base, public DesktopServices_Double {
 public:
  BridgeWnd_DesktopDouble() { CreateChild(nullptr, 0); }
  int ButtonPlacement() override { return ButtonPlacement_None; }
};
