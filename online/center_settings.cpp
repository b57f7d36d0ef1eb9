/*
 * Moves the centre and relay addresses between the settings struct and a JSON record, with one
 * list of fields serving both directions through the write flag, and loads them from the data
 * folder.
 */
#include "online/center_settings.h"

#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"

namespace {

void PortIO(Json::Value& record, const char* key, int& port, int fallback, bool write) {
  if (write) {
    Json_SetInt(record, key, port);
    return;
  }
  // An absent value becomes 0, which the range check rejects, so a missing key and a stored 70000
  // both end as the fallback.
  const int read = Json_GetExactInt(record, key).value_or(0);
  port = (read >= 1 && read <= 65535) ? read : fallback;
}

void TextIO(Json::Value& record, const char* key, std::string& text, bool write) {
  if (write) {
    Json_SetString(record, key, text);
    return;
  }
  text = Json_GetString(record, key);
}

}  // namespace

void CenterAddress_Settings::JsonIO(Json::Value& record, bool write) {
  if (write && !record.isObject()) record = Json::Value(Json::objectValue);
  TextIO(record, "centre_host", centre_host, write);
  TextIO(record, "centre_fallback_ip", centre_fallback, write);
  TextIO(record, "relay_ip", relay_ip, write);
  PortIO(record, "upload_port", upload_port, kCenter_PortUpload, write);
  PortIO(record, "download_port", download_port, kCenter_PortDownload, write);
  PortIO(record, "relay_port", relay_port, kRelay_Port, write);
}

std::string CenterSettings_Path() { return DataFolder_Path() + kCenterSettings_FileName; }

bool CenterSettings_Load(CenterAddress_Settings& settings) {
  const std::string text = File_ReadText(CenterSettings_Path());
  if (text.empty()) {
    // The whole struct is reset, both wait times included, whereas a parsed file leaves those
    // waits as the caller had them.
    settings = CenterAddress_Settings();
    return true;
  }
  Json::Value root;
  if (!Json_FromText(text, root) || !root.isObject()) return false;
  settings.JsonIO(root, false);
  return true;
}
