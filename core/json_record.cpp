/*
 * Stores typed fields as members of a JsonCpp value, reads them back, and turns whole values into
 * text and text into values. The keyed readers look a member up through Find, which tolerates a
 * record that is no object, and the setters go through AsObject, which makes it one. The Json_IO
 * functions join a setter and a getter behind one `write` flag, so a record's save and load share
 * one list of fields. Text is mended to valid UTF-8 on both ways, after writing and before
 * parsing.
 */
#include "core/json_record.h"

#include <climits>
#include <cmath>
#include <memory>
#include <sstream>

#include "core/json_line_reader.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"

namespace {

// Whatever a record of another type held is lost here, so the setters call this only once they
// have something to store.
Json::Value& AsObject(Json::Value& record) {
  if (!record.isObject()) record = Json::Value(Json::objectValue);
  return record;
}

// JsonCpp's own find refuses a value that is neither an object nor null, hence the type test
// first. The pointer leads into the record and holds only while that member stays in place.
const Json::Value* Find(const Json::Value& record, const std::string& key) {
  if (!record.isObject()) return nullptr;
  return record.find(key.data(), key.data() + key.size());
}

std::string Key(int key) { return Int_ToText(key, true); }

// Integers beyond 32 bits, texts, arrays and objects read as 0.
int MemberToInt(const Json::Value& v) {
  switch (v.type()) {
    case Json::intValue:
    case Json::uintValue:
      // asInt throws outside int's range, so isInt is asked first: 3000000000 reads as 0.
      return v.isInt() ? v.asInt() : 0;
    case Json::realValue: {
      // The fraction is cut before the range test, so 2147483647.9 still gives 2147483647. A NaN
      // fails both comparisons and gives 0.
      const double d = std::trunc(v.asDouble());
      return (d >= INT_MIN && d <= INT_MAX) ? static_cast<int>(d) : 0;
    }
    case Json::booleanValue:
      return v.asBool() ? 1 : 0;
    default:
      return 0;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of a "\uXXXX" escape at `at`, or -1.
int EscapedUnit(const std::string& text, size_t at) {
  // The length is tested before any character is read, so a caller may pass a position at or past
  // the end, as the look for a low half does.
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  int unit = 0;
  for (size_t i = at + 2; i < at + 6; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return -1;
    // Four hex digits build the unit from the left: "00e9" goes 0, 0, 14, then 14 * 16 + 9 = 233.
    unit = unit * 16 + digit;
  }
  return unit;
}

bool IsHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The first escaped surrogate at or after `from` that is not a high half followed by a low
// half; npos when none. Backslashes appear only in strings (and comments), so stepping from
// escape to escape stays in step with the strings.
size_t FindUnpairedSurrogateEscape(const std::string& text, size_t from) {
  for (size_t at = text.find('\\', from); at != std::string::npos; at = text.find('\\', at)) {
    const int unit = EscapedUnit(text, at);
    if (IsHighSurrogate(unit) && IsLowSurrogate(EscapedUnit(text, at + 6))) {
      // A proper pair is two escapes of six characters, skipped together so that its low half is
      // not met alone.
      at += 12;
      continue;
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) return at;
    at += unit >= 0 ? 6 : 2;
  }
  return std::string::npos;
}

// Each unpaired surrogate escape becomes "\ufffd", in place. The reader would otherwise keep a
// lone half as bytes that are not UTF-8, pair a high half with whatever escape follows it, or
// refuse the whole text for a high half that ends a string.
void MendSurrogateEscapes(std::string& text) {
  // The replacement is as long as the escape it overwrites, so the search goes on six characters
  // further and never sees the same place twice.
  for (size_t at = FindUnpairedSurrogateEscape(text, 0); at != std::string::npos;
       at = FindUnpairedSurrogateEscape(text, at + 6))
    text.replace(at + 2, 4, "fffd");
}

}  // namespace

// Zero removes the member, so an older value does not survive; Json_GetInt reads the absent key as
// 0 again. With zero, a record that is not an object stays as it is.
void Json_SetInt(Json::Value& record, const std::string& key, int value) {
  if (value == 0) {
    if (record.isObject()) record.removeMember(key);
    return;
  }
  AsObject(record)[key] = value;
}
void Json_SetInt_byInt(Json::Value& record, int key, int value) { Json_SetInt(record, Key(key), value); }

// The empty text is treated as zero is in Json_SetInt: the member goes, and Json_GetString gives
// the empty text for it.
void Json_SetString(Json::Value& record, const std::string& key, const std::string& value) {
  if (value.empty()) {
    if (record.isObject()) record.removeMember(key);
    return;
  }
  AsObject(record)[key] = value;
}
void Json_SetString_byInt(Json::Value& record, int key, const std::string& value) {
  Json_SetString(record, Key(key), value);
}

// False therefore removes the member and true stores the integer 1, which is the form Json_GetBool
// looks for.
void Json_SetBool(Json::Value& record, const std::string& key, bool value) {
  Json_SetInt(record, key, value ? 1 : 0);
}
void Json_SetBool_byInt(Json::Value& record, int key, bool value) { Json_SetBool(record, Key(key), value); }

void Json_SetTime(Json::Value& record, const std::string& key, TimeValue value) {
  Json_SetString(record, key, Time_ToCompactText(value));
}
void Json_SetTime_byInt(Json::Value& record, int key, TimeValue value) { Json_SetTime(record, Key(key), value); }

// Unlike a zero or an empty text in the setters above, a null leaves a member already stored under
// the key in place.
void Json_SetMember(Json::Value& record, const std::string& key, const Json::Value& value) {
  if (value.isNull()) return;
  AsObject(record)[key] = value;
}
void Json_SetMember_byInt(Json::Value& record, int key, const Json::Value& value) {
  Json_SetMember(record, Key(key), value);
}
void Json_SetMember(Json::Value& record, const std::string& key, Json::Value&& value) {
  if (value.isNull()) return;
  AsObject(record)[key] = std::move(value);
}
void Json_SetMember_byInt(Json::Value& record, int key, Json::Value&& value) {
  Json_SetMember(record, Key(key), std::move(value));
}

// A member that holds null counts as present, so the Json_IO readers with a default give 0 or the
// empty text for it, not their default.
bool Json_HasMember(const Json::Value& record, const std::string& key) { return Find(record, key) != nullptr; }

int Json_GetInt(const Json::Value& record, const std::string& key) {
  const Json::Value* v = Find(record, key);
  return v ? MemberToInt(*v) : 0;
}
int Json_GetInt_byInt(const Json::Value& record, int key) { return Json_GetInt(record, Key(key)); }

std::string Json_GetString(const Json::Value& record, const std::string& key) {
  const Json::Value* v = Find(record, key);
  return (v && v->isString()) ? v->asString() : std::string();
}
std::string Json_GetString_byInt(const Json::Value& record, int key) { return Json_GetString(record, Key(key)); }

// Only integers above zero read as true. A JSON true reads as false here; Json_GetExactBool is the
// reader for that type.
bool Json_GetBool(const Json::Value& record, const std::string& key) {
  const Json::Value* v = Find(record, key);
  if (!v || !(v->type() == Json::intValue || v->type() == Json::uintValue)) return false;
  // isUInt64 is false for a negative integer, so asUInt64 is not asked for a value it would throw
  // on.
  return v->isUInt64() ? v->asUInt64() > 0 : false;
}

TimeValue Json_GetTime(const Json::Value& record, const std::string& key) {
  const std::string text = Json_GetString(record, key);
  if (text.empty()) return Time_Now();
  TimeValue value;
  Time_FromCompactText(value, text);
  return value;
}
TimeValue Json_GetTime_byInt(const Json::Value& record, int key) { return Json_GetTime(record, Key(key)); }

// isInt also accepts a real with a whole value in range: 3.0 gives 3, while 3.5 and 2147483648
// give nullopt.
std::optional<int> Json_ExactInt(const Json::Value& value) {
  if (value.isBool() || !value.isInt()) return std::nullopt;
  return value.asInt();
}

std::optional<std::string> Json_Text(const Json::Value& value) {
  if (!value.isString()) return std::nullopt;
  return value.asString();
}

std::optional<int> Json_GetExactInt(const Json::Value& record, const std::string& key) {
  const Json::Value* v = Find(record, key);
  return v ? Json_ExactInt(*v) : std::nullopt;
}

std::optional<double> Json_GetNumber(const Json::Value& record, const std::string& key) {
  const Json::Value* v = Find(record, key);
  if (!v || v->isBool() || !v->isNumeric()) return std::nullopt;
  return v->asDouble();
}

std::optional<bool> Json_GetExactBool(const Json::Value& record, const std::string& key) {
  const Json::Value* v = Find(record, key);
  if (!v || !v->isBool()) return std::nullopt;
  return v->asBool();
}

// Copies the member with everything below it; Json_TakeMember spares that where the record may
// lose it.
Json::Value Json_GetMember(const Json::Value& record, const std::string& key) {
  const Json::Value* v = Find(record, key);
  return v ? *v : Json::Value();
}
Json::Value Json_GetMember_byInt(const Json::Value& record, int key) { return Json_GetMember(record, Key(key)); }

Json::Value Json_TakeMember(Json::Value& record, const std::string& key) {
  Json::Value taken;
  // `taken` stays null when the key is absent. The type test is needed because removeMember
  // expects an object.
  if (record.isObject()) record.removeMember(key.data(), key.data() + key.size(), &taken);
  return taken;
}

// A field equal to `def` writes nothing and an absent key reads back as `def`: with `def` 5, a
// field of 5 leaves no member, and 7 is stored as 7. Writing the default does not remove a member
// already there, so the record should start without the key.
void Json_IO_Int(Json::Value& record, const std::string& key, int& field, bool write, int def) {
  if (write) {
    if (field != def) Json_SetInt(record, key, field);
    return;
  }
  field = Json_HasMember(record, key) ? Json_GetInt(record, key) : def;
}
void Json_IO_Int_byInt(Json::Value& record, int key, int& field, bool write) {
  Json_IO_Int(record, Key(key), field, write, 0);
}

// Going through signed char makes the stored number the same whether plain char is signed or not:
// the byte 0xE9 is stored as -23, and on reading -23 & 0xFF gives 233, which is 0xE9 again.
void Json_IO_Char(Json::Value& record, const std::string& key, char& field, bool write, char def) {
  int value = static_cast<signed char>(field);
  Json_IO_Int(record, key, value, write, static_cast<signed char>(def));
  if (!write) field = static_cast<char>(value & 0xFF);
}
void Json_IO_Char_byInt(Json::Value& record, int key, char& field, bool write) {
  Json_IO_Char(record, Key(key), field, write, 0);
}

void Json_IO_String(Json::Value& record, const std::string& key, std::string& field, bool write,
                    const std::string& def) {
  if (write) {
    if (field != def) Json_SetString(record, key, field);
    return;
  }
  field = Json_HasMember(record, key) ? Json_GetString(record, key) : def;
}
// With no default to compare against, an empty field goes straight to the setter, which removes an
// older member.
void Json_IO_String_byInt(Json::Value& record, int key, std::string& field, bool write) {
  if (write)
    Json_SetString_byInt(record, key, field);
  else
    field = Json_GetString_byInt(record, key);
}

void Json_IO_Bool(Json::Value& record, const std::string& key, bool& field, bool write) {
  if (write)
    Json_SetBool(record, key, field);
  else
    field = Json_GetBool(record, key);
}
void Json_IO_Bool_byInt(Json::Value& record, int key, bool& field, bool write) {
  Json_IO_Bool(record, Key(key), field, write);
}

// Reading an absent time gives the current time, so such a field differs from one load to the
// next.
void Json_IO_Time(Json::Value& record, const std::string& key, TimeValue& field, bool write) {
  if (write)
    Json_SetTime(record, key, field);
  else
    field = Json_GetTime(record, key);
}

void Json_IO_StringList_byInt(Json::Value& record, int key, std::vector<std::string>& list, bool write) {
  if (write) {
    // Starts null and becomes an object at the first entry that is not empty. A list without such
    // an entry stays null, and Json_SetMember then stores nothing.
    Json::Value items;
    for (size_t i = 0; i < list.size(); ++i) Json_SetString_byInt(items, static_cast<int>(i), list[i]);
    Json_SetMember_byInt(record, key, items);
    return;
  }
  // Cleared before the type test, so a missing or mistyped member gives an empty list, not the old
  // one.
  list.clear();
  const Json::Value items = Json_GetMember_byInt(record, key);
  if (!items.isObject()) return;
  // Up to the highest key present, so a gap left by an empty entry keeps the entries after it.
  int last = -1;
  for (const auto& name : items.getMemberNames()) {
    // Only names of one to six digits count as positions, which holds `last` to 999999 and so
    // bounds the loop below whatever keys the text brings.
    if (name.empty() || name.size() > 6 || name.find_first_not_of("0123456789") != std::string::npos) continue;
    // Names come in text order, "10" before "2", so the highest has to be searched for.
    last = std::max(last, Text_ToInt(name));
  }
  // {"a", "", "c"} is stored under "0" and "2"; `last` is 2 and the missing "1" reads as the empty
  // text. Empty entries at the end of a list are not restored.
  for (int i = 0; i <= last; ++i) list.push_back(Json_GetString_byInt(items, i));
}

namespace {

std::string Json_Write(const Json::Value& value, const char* indentation) {
  Json::StreamWriterBuilder builder;
  // An empty indentation makes JsonCpp put the whole value on one line.
  builder["indentation"] = indentation;
  builder["emitUTF8"] = true;
  std::string text = Json::writeString(builder, value);
  // Texts are written as they are held; one that is not UTF-8 (cut inside a character, say)
  // must not make the whole record unreadable to a pad or to the next open.
  Utf8_Mend(text);
  text += '\n';
  return text;
}

}  // namespace

std::string Json_ToText(const Json::Value& value) { return Json_Write(value, ""); }
std::string Json_ToIndentedText(const Json::Value& value) { return Json_Write(value, "  "); }

bool Json_FromText(const std::string& text, Json::Value& value) {
  Json_TextReader reader;
  return reader.Read(text, value);
}

// The JsonCpp parser kept from one Read to the next.
struct Json_TextReader::Reader {
  std::unique_ptr<Json::CharReader> reader;
};

Json_TextReader::Json_TextReader() : reader_(std::make_unique<Reader>()) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  // The root may be a bare number or text, not only an object or array.
  builder["strictRoot"] = false;
  builder["collectComments"] = false;
  // Nesting beyond this depth makes the parser throw, which Read turns into false.
  builder["stackLimit"] = 200;
  builder["failIfExtra"] = true;
  // Of two members with the same key, the later one wins.
  builder["rejectDupKeys"] = false;
  reader_->reader.reset(builder.newCharReader());
}

// Defined here because unique_ptr needs the complete Reader type to delete it.
Json_TextReader::~Json_TextReader() = default;

bool Json_TextReader::Read(const std::string& text, Json::Value& value) {
  // Null from the start, so each failing return leaves it null; a half-parsed result stays behind
  // in `parsed`.
  value = Json::Value();
  // Text from a file or a pad reaches the match only as UTF-8: bad bytes and unpaired
  // surrogates become U+FFFD here, so one bad character neither refuses a whole match file
  // nor is ever written back. The text is copied only when something needs mending.
  std::string mended;
  const std::string* source = &text;
  if (!Utf8_IsValid(text) || FindUnpairedSurrogateEscape(text, 0) != std::string::npos) {
    mended = text;
    Utf8_Mend(mended);
    MendSurrogateEscapes(mended);
    source = &mended;
  }
  std::string errors;
  Json::Value parsed;
  try {
    if (!reader_->reader->parse(source->data(), source->data() + source->size(), &parsed, &errors)) return false;
  } catch (const std::exception&) {
    return false;
  }
  value = std::move(parsed);
  return true;
}
