// Json_FromText and the record readers: never throw, and a parsed value prints to a text that
// parses back to the same value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/json_record.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Json::Value value;
  if (!Json_FromText(text, value)) {
    Fuzz_Check(value.isNull(), "refused text leaves a non-null value", text);
    return 0;
  }
  // Every reader on every member, and on a few keys that are not there.
  std::vector<std::string> keys = {"0", "1", "2", "3", "x"};
  if (value.isObject())
    for (const auto& k : value.getMemberNames()) keys.push_back(k);
  for (const auto& k : keys) {
    (void)Json_HasMember(value, k);
    (void)Json_GetInt(value, k);
    (void)Json_GetString(value, k);
    (void)Json_GetBool(value, k);
    (void)Json_GetTime(value, k);
    (void)Json_GetMember(value, k);
    Json::Value copy = value;
    int i = 0;
    char c = 0;
    std::string s;
    bool b = false;
    TimeValue t = 0;
    Json_IO_Int(copy, k, i, false, 0);
    Json_IO_Char(copy, k, c, false, 0);
    Json_IO_String(copy, k, s, false, "");
    Json_IO_Bool(copy, k, b, false);
    Json_IO_Time(copy, k, t, false);
  }
  for (int k = -1; k < 4; ++k) {
    (void)Json_GetInt_byInt(value, k);
    (void)Json_GetString_byInt(value, k);
    Json::Value copy = value;
    std::vector<std::string> list;
    Json_IO_StringList_byInt(copy, k, list, false);
  }
  const std::string printed = Json_ToText(value);
  Json::Value again;
  Fuzz_Check(Json_FromText(printed, again), "printed value does not parse", text, printed);
  Fuzz_Check(Json_ToText(again) == printed, "printed value changes on a second print", printed,
             Json_ToText(again));
  return 0;
}
