#pragma once
// The process-wide objects, built in this order and destroyed in the reverse order:
//   (1 the brush cache belongs to the window layer)
//   2-4 the message key texts: constants in core/process_objects.h
//   5-6 the server log's lock and lines
//   7   the JSON library's own statics
//   8   the remembered section choice of the select-sections dialog
//   9   the remembered screen choice of the countdown dialog
//   10  the device-server settings, loaded from "NetTCPsetting.txt" at once
//   (11 the application object and 12 the contract statistics belong to the layers above)
// The program calls Process_Objects() first thing in main, before the application object and
// before any thread starts; every thread that uses these objects is joined before main returns.
#include <string>
#include <vector>

#include "devices/net_setting.h"
#include "devices/server_log.h"

// Builds jsoncpp's shared null value before anything that may outlive it uses it.
struct JsonLibraryStatics {
  JsonLibraryStatics();
};

struct ProcessObjects {
  ProcessObjects();

  ServerLog_lines server_log;
  JsonLibraryStatics json_statics;
  std::vector<int> remembered_sections;
  std::vector<std::string> remembered_screens;
  Net_setting_vx net_setting;
};

// The one instance, built on the first call.
ProcessObjects& Process_Objects();
