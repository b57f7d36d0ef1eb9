#include "devices/process_objects.h"

#include <json/json.h>

JsonLibraryStatics::JsonLibraryStatics() { (void)Json::Value::nullSingleton(); }

ProcessObjects::ProcessObjects() {
  // The settings are complete before the application object and the first window exist.
  net_setting.LoadSave(false);
}

ProcessObjects& Process_Objects() {
  static ProcessObjects objects;
  return objects;
}
