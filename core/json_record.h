#pragma once
// The one convention for putting record fields into a Json::Value and taking them out:
// decimal-text keys, defaults leave no member, switches are the integer 1, and reading
// never throws whatever the member holds.
#include <json/json.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/time_value.h"

// Writers. A record that is not an object becomes one on the first member set.
void Json_SetInt(Json::Value& record, const std::string& key, int value);
void Json_SetInt_byInt(Json::Value& record, int key, int value);
void Json_SetString(Json::Value& record, const std::string& key, const std::string& value);
void Json_SetString_byInt(Json::Value& record, int key, const std::string& value);
void Json_SetBool(Json::Value& record, const std::string& key, bool value);
void Json_SetBool_byInt(Json::Value& record, int key, bool value);
// A time is stored as its CompactTimeText.
void Json_SetTime(Json::Value& record, const std::string& key, TimeValue value);
void Json_SetTime_byInt(Json::Value& record, int key, TimeValue value);
// A null value changes nothing.
void Json_SetMember(Json::Value& record, const std::string& key, const Json::Value& value);
void Json_SetMember_byInt(Json::Value& record, int key, const Json::Value& value);
// The same, moving the value in: writers hand up whole lists of the match without a copy.
void Json_SetMember(Json::Value& record, const std::string& key, Json::Value&& value);
void Json_SetMember_byInt(Json::Value& record, int key, Json::Value&& value);

// Readers: absent, null or mistyped members give 0, the empty text or false.
bool Json_HasMember(const Json::Value& record, const std::string& key);
int Json_GetInt(const Json::Value& record, const std::string& key);
int Json_GetInt_byInt(const Json::Value& record, int key);
std::string Json_GetString(const Json::Value& record, const std::string& key);
std::string Json_GetString_byInt(const Json::Value& record, int key);
bool Json_GetBool(const Json::Value& record, const std::string& key);
// An absent, empty or non-text member reads as the current time (Time_Now).
TimeValue Json_GetTime(const Json::Value& record, const std::string& key);
TimeValue Json_GetTime_byInt(const Json::Value& record, int key);
Json::Value Json_GetMember(const Json::Value& record, const std::string& key);
Json::Value Json_GetMember_byInt(const Json::Value& record, int key);
// Strict readers, for a member read only when it has one exact type; nullopt for any other.
// An integer: a number with a whole value in int's range (3 or 3.0), never a bool, a text or
// a fraction.
std::optional<int> Json_GetExactInt(const Json::Value& record, const std::string& key);
// A number, whole or not, never a bool or a text.
std::optional<double> Json_GetNumber(const Json::Value& record, const std::string& key);
// A JSON true or false.
std::optional<bool> Json_GetExactBool(const Json::Value& record, const std::string& key);
// The same of a value itself (a member already taken, an element of a list).
std::optional<int> Json_ExactInt(const Json::Value& value);
std::optional<std::string> Json_Text(const Json::Value& value);
// Moves the member out of the record, which loses it: readers that consume a record take
// big members this way rather than copy them. Null when absent or the record is no object.
Json::Value Json_TakeMember(Json::Value& record, const std::string& key);

// Two-way fields: `write` true stores the field, false reads it back.
void Json_IO_Int(Json::Value& record, const std::string& key, int& field, bool write, int def);
void Json_IO_Int_byInt(Json::Value& record, int key, int& field, bool write);
void Json_IO_Char(Json::Value& record, const std::string& key, char& field, bool write, char def);
void Json_IO_Char_byInt(Json::Value& record, int key, char& field, bool write);
void Json_IO_String(Json::Value& record, const std::string& key, std::string& field, bool write,
                    const std::string& def);
void Json_IO_String_byInt(Json::Value& record, int key, std::string& field, bool write);
void Json_IO_Bool(Json::Value& record, const std::string& key, bool& field, bool write);
void Json_IO_Bool_byInt(Json::Value& record, int key, bool& field, bool write);
void Json_IO_Time(Json::Value& record, const std::string& key, TimeValue& field, bool write);
// A list of texts as an object keyed "0", "1", ...; empty entries leave their key out.
void Json_IO_StringList_byInt(Json::Value& record, int key, std::vector<std::string>& list,
                              bool write);

// Appends one object per row, in order, to `array` (which must be an array); each row fills
// its object through `ToJson(Json::Value&) const`.
template <class Rows>
void Json_AppendRows(Json::Value& array, const Rows& rows) {
  for (const auto& row : rows) {
    Json::Value object(Json::objectValue);
    row.ToJson(object);
    array.append(std::move(object));
  }
}

// Compact text followed by one line feed; UTF-8 written as it is, and always UTF-8: bytes of
// a held text that are not become U+FFFD.
std::string Json_ToText(const Json::Value& value);
// The same value laid out for a person to read: one member a line, indented by its depth.
std::string Json_ToIndentedText(const Json::Value& value);
// Parses into `value`. False (and `value` null) when the text is not one whole JSON value
// or nests too deeply; never throws. Bytes that are not UTF-8 and escaped surrogates that are
// not a pair ("\udc00") read as U+FFFD, so every parsed text is UTF-8.
[[nodiscard]] bool Json_FromText(const std::string& text, Json::Value& value);
