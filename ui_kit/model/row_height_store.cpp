/*
 * Answers and changes row heights through one JSON object held in memory for the process. Both
 * asking and setting go through Loaded, which reads the file on first use; a set changes the
 * object and then writes it out whole.
 */
#include "ui_kit/model/row_height_store.h"

#include <json/json.h>

#include <optional>

#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"

namespace {

std::optional<Json::Value>& Store() {
  static std::optional<Json::Value> store;
  return store;
}

std::string StorePath() { return DataFolder_Path() + RowHeight_FileName; }

Json::Value& Loaded() {
  auto& store = Store();
  // An empty optional means not read yet, unlike an empty object, which is a finished read that
  // found nothing usable.
  if (!store) {
    Json::Value value(Json::objectValue);
    const std::string text = File_ReadText(StorePath());
    if (text.empty() || !Json_FromText(text, value) || !value.isObject()) {
      value = Json::Value(Json::objectValue);
    }
    store = std::move(value);
  }
  return *store;
}

}  // namespace

int RowHeight_Access(int window_id, int value, int default_height) {
  Json::Value& store = Loaded();
  if (value < 1) {
    const int stored = Json_GetInt_byInt(store, window_id);
    return stored < 1 ? default_height : stored;
  }
  const bool in_range = value >= RowHeight_Min && value <= RowHeight_Max;
  // A height such as 400 is passed on as 0, and a stored value below 1 is answered with the
  // default.
  Json_SetInt_byInt(store, window_id, in_range ? value : 0);
  // A write failure leaves the height in force for this process; nothing to tell the user.
  (void)File_WriteText(StorePath(), Json_ToText(store), Lang_English);
  return 0;
}

void RowHeight_ForgetForTests() { Store().reset(); }
