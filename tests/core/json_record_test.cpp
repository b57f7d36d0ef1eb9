/*
 * Checks the helpers that move fields in and out of jsoncpp records. The Json_IO functions serve
 * both directions through one flag: true writes the field to the record, false reads it back. A
 * field at its default is not written and an absent key reads as the default, so the two
 * directions agree although the record says nothing. The later tests cover what happens at the
 * edges: members of the wrong type, texts that do not parse, and bytes that are not UTF-8. Strict
 * readers and a reusable line reader are checked against the same rules.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/json_line_reader.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"

// Writing only defaults must leave the record null, not an empty object. Json_SetMember then skips
// the null child, so a nested record with nothing to say leaves no trace in its parent either.
TEST(JsonRecord, DefaultsLeaveNoKey) {
  Json::Value r;
  int zero = 0;
  std::string empty;
  bool off = false;
  Json_IO_Int(r, "1", zero, true, 0);
  Json_IO_String(r, "2", empty, true, "");
  Json_IO_Bool(r, "3", off, true);
  EXPECT_TRUE(r.isNull());

  Json::Value parent;
  Json_SetMember(parent, "c", r);
  EXPECT_TRUE(parent.isNull());
}

TEST(JsonRecord, SettingDefaultRemovesMember) {
  Json::Value r;
  Json_SetInt(r, "a", 5);
  Json_SetString(r, "b", "x");
  Json_SetBool(r, "c", true);
  EXPECT_EQ(Json_ToText(r), "{\"a\":5,\"b\":\"x\",\"c\":1}\n");
  Json_SetInt(r, "a", 0);
  Json_SetString(r, "b", "");
  Json_SetBool(r, "c", false);
  // Removing the last member leaves an empty object, unlike a record that was never written to,
  // which stays null.
  EXPECT_EQ(Json_ToText(r), "{}\n");
}

TEST(JsonRecord, NumericKeysAndOrder) {
  Json::Value r;
  Json_SetString_byInt(r, 2, "x");
  Json_SetInt_byInt(r, 10, 5);
  Json_SetInt_byInt(r, 0, 1);
  Json_SetInt_byInt(r, -3, 1);
  // Keys are ordered as text, not as numbers: '-' sorts before '0', and "10" before "2".
  EXPECT_EQ(Json_ToText(r), "{\"-3\":1,\"0\":1,\"10\":5,\"2\":\"x\"}\n");
  EXPECT_EQ(Json_ToText(Json::Value()), "null\n");
}

TEST(JsonRecord, MistypedMembersReadAsEmpty) {
  Json::Value r;
  ASSERT_TRUE(Json_FromText(R"({"s2":2,"sm":-1,"ss":"1","st":true,"n":5,"big":99999999999,"arr":[1],"real":-2.7})", r));
  EXPECT_TRUE(Json_GetBool(r, "s2"));
  EXPECT_FALSE(Json_GetBool(r, "sm"));
  EXPECT_FALSE(Json_GetBool(r, "ss"));
  EXPECT_FALSE(Json_GetBool(r, "st"));
  EXPECT_EQ(Json_GetString(r, "n"), "");
  // 99999999999 does not fit an int; jsoncpp's own asInt would throw here, while the helper gives
  // 0.
  EXPECT_EQ(Json_GetInt(r, "big"), 0);
  EXPECT_EQ(Json_GetInt(r, "arr"), 0);
  EXPECT_EQ(Json_GetInt(r, "ss"), 0);
  // Fractions are cut toward zero. The member "st" shows the two readers differ: true counts as 1
  // for an int but not as a set flag.
  EXPECT_EQ(Json_GetInt(r, "real"), -2);
  EXPECT_EQ(Json_GetInt(r, "st"), 1);

  // Member access on values that are not objects gives defaults, never an exception.
  for (const char* text : {"[1,2]", "5", "\"x\"", "null"}) {
    Json::Value v;
    ASSERT_TRUE(Json_FromText(text, v));
    EXPECT_EQ(Json_GetInt(v, "1"), 0);
    EXPECT_EQ(Json_GetString(v, "1"), "");
    EXPECT_TRUE(Json_GetMember(v, "1").isNull());
  }
}

TEST(JsonRecord, ReadingAbsentKeyGivesDefault) {
  Json::Value r;
  Json_SetInt(r, "z", 0);
  // Starts at neither 0 nor 3, so the check proves that the read overwrites the field with the
  // given default.
  int field = 7;
  Json_IO_Int(r, "k", field, false, 3);
  EXPECT_EQ(field, 3);
  Json_SetMember(r, "k", Json::Value());  // null member changes nothing
  EXPECT_FALSE(Json_HasMember(r, "k"));
  char c = 'D';
  Json_IO_Char(r, "c", c, true, 0);
  // A char is stored as its code, 'D' being 68, not as a one-letter string.
  EXPECT_EQ(Json_GetInt(r, "c"), 68);
  char back = 0;
  Json_IO_Char(r, "c", back, false, 0);
  EXPECT_EQ(back, 'D');
}

TEST(JsonRecord, StringListKeyedByPosition) {
  Json::Value r;
  std::vector<std::string> list{"a", "", "c"};
  Json_IO_StringList_byInt(r, 4, list, true);
  // The empty entry at position 1 is left out, but the key "2" still fixes the place of "c", so
  // reading back restores the gap.
  EXPECT_EQ(Json_ToText(r), "{\"4\":{\"0\":\"a\",\"2\":\"c\"}}\n");
  std::vector<std::string> back;
  Json_IO_StringList_byInt(r, 4, back, false);
  EXPECT_EQ(back, (std::vector<std::string>{"a", "", "c"}));

  Json::Value none;
  // A list holding only an empty text writes nothing at all, so its length cannot be told from the
  // record.
  std::vector<std::string> empties{""};
  Json_IO_StringList_byInt(none, 4, empties, true);
  EXPECT_TRUE(none.isNull());
}

namespace {

struct NumberRow {
  int number = 0;
  // Row 0 writes no member, so its record stays null; this is the case Json_AppendRows has to turn
  // into an object.
  void ToJson(Json::Value& record) const { Json_SetInt(record, "1", number); }
};

}  // namespace

TEST(JsonRecord, RowsAppendAsObjectsEvenWhenEmpty) {
  Json::Value array(Json::arrayValue);
  array.append(1);
  // Row 0 must appear as {} to keep the position of the rows after it. The element already in the
  // array stays in front.
  Json_AppendRows(array, std::vector<NumberRow>{{0}, {3}});
  EXPECT_EQ(Json_ToText(array), "[1,{},{\"1\":3}]\n");
}

TEST(JsonRecord, ParseFailuresAreReported) {
  Json::Value v;
  EXPECT_FALSE(Json_FromText("", v));
  EXPECT_TRUE(v.isNull());
  EXPECT_FALSE(Json_FromText("{\"1\":3,\"2\":", v));
  // The text breaks off after a complete member, yet nothing of "1":3 may remain in the result.
  EXPECT_TRUE(v.isNull());
  // Deep nesting has to end in a plain false, not in an exception from jsoncpp's nesting limit.
  EXPECT_FALSE(Json_FromText(std::string(5000, '['), v));
  EXPECT_FALSE(Json_FromText("{} trailing", v));
  EXPECT_TRUE(Json_FromText("// note\n{\"a\":\"中\"}\n", v));
  EXPECT_EQ(Json_ToText(v), "{\"a\":\"中\"}\n");
}

TEST(JsonRecord, ParsedTextsAreAlwaysUtf8) {
  // U+FFFD in UTF-8, the replacement character. An unpaired surrogate escape becomes one of them,
  // while raw bad bytes become one per byte, so the three bytes ED B0 80 give three.
  const std::string r = "\xEF\xBF\xBD";
  struct Case { std::string text; std::string expected; };
  const Case cases[] = {
      {R"({"a":"\udc00"})", r},
      {R"({"a":"x\ud800"})", "x" + r},  // jsoncpp alone refuses this whole text
      {R"({"a":"\ud800\u0041"})", r + "A"},  // and pairs this into a wrong character
      {R"({"a":"\udc00\ud800\udc00z"})", r + "\xF0\x90\x80\x80z"},
      {R"({"a":"\ud83d\ude00"})", "\xF0\x9F\x98\x80"},
      {R"({"a":"\\udc00"})", "\\udc00"},  // an escaped backslash, then plain letters
      {"{\"a\":\"\xED\xB0\x80\"}", r + r + r},
      {"{\"a\":\"\xFF\xFE\"}", r + r},
  };
  for (const auto& c : cases) {
    Json::Value v;
    ASSERT_TRUE(Json_FromText(c.text, v)) << c.text;
    EXPECT_EQ(Json_GetString(v, "a"), c.expected) << c.text;
    const std::string written = Json_ToText(v);
    EXPECT_TRUE(Utf8_IsValid(written)) << c.text;
  }
  Json::Value keyed;
  // Member names are repaired like values, so the key is found under the replacement character.
  ASSERT_TRUE(Json_FromText(R"({"\udc00":1})", keyed));
  EXPECT_EQ(Json_GetInt(keyed, r), 1);
}

TEST(JsonRecord, WrittenTextIsAlwaysUtf8) {
  Json::Value v;
  Json_SetString(v, "a", "ab\xE4\xB8");  // cut inside a character
  Json_SetString(v, "\xED\xB0\x80", "x");
  const std::string written = Json_ToText(v);
  EXPECT_TRUE(Utf8_IsValid(written));
  Json::Value back;
  ASSERT_TRUE(Json_FromText(written, back));
  // Both bytes of the cut character are replaced separately, and the three bytes of the key
  // likewise.
  EXPECT_EQ(Json_GetString(back, "a"), "ab\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(Json_GetString(back, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"), "x");
}

// The integer-key forms every record uses: the key is the decimal text, defaults are not
// written, a flag reads on only from a positive integer, and absent keys read as defaults.
TEST(JsonRecord, IntegerKeyFormsFollowTheTextKeyRules) {
  Json::Value r;
  int count = 12;
  std::string name = "Lee";
  bool on = true;
  Json_IO_Int_byInt(r, 21, count, true);
  Json_IO_String_byInt(r, 99, name, true);
  Json_SetBool_byInt(r, 118, on);
  EXPECT_EQ(Json_ToText(r), "{\"118\":1,\"21\":12,\"99\":\"Lee\"}\n");
  EXPECT_EQ(Json_GetInt_byInt(r, 21), 12);
  bool back = false;
  Json_IO_Bool_byInt(r, 118, back, false);
  EXPECT_TRUE(back);

  int zero = 0;
  std::string empty;
  Json::Value defaults;
  Json_IO_Int_byInt(defaults, 21, zero, true);
  Json_IO_String_byInt(defaults, 99, empty, true);
  Json_SetBool_byInt(defaults, 118, false);
  EXPECT_TRUE(defaults.isNull());
  Json_SetBool_byInt(r, 118, false);  // off removes the member
  EXPECT_FALSE(Json_HasMember(r, "118"));
  Json_SetInt_byInt(r, 21, 0);  // so does zero
  EXPECT_FALSE(Json_HasMember(r, "21"));

  // Filled with other values first, so a read that left the fields untouched would fail.
  int read_count = 5;
  std::string read_name = "x";
  Json_IO_Int_byInt(defaults, 21, read_count, false);
  Json_IO_String_byInt(defaults, 99, read_name, false);
  EXPECT_EQ(read_count, 0);
  EXPECT_EQ(read_name, "");
  EXPECT_EQ(Json_GetInt_byInt(defaults, 7), 0);

  struct Flag {
    const char* text;
    bool on;
  };
  const Flag flags[] = {{R"({"3":1})", true},  {R"({"3":7})", true},    {R"({"3":0})", false},
                        {R"({"3":-1})", false}, {R"({"3":"1"})", false}, {R"({"3":true})", false},
                        {R"({})", false}};
  for (const auto& f : flags) {
    Json::Value v;
    ASSERT_TRUE(Json_FromText(f.text, v)) << f.text;
    // Starts as the opposite of the expected answer, so the reader has to set it in both
    // directions.
    bool read = !f.on;
    Json_IO_Bool_byInt(v, 3, read, false);
    EXPECT_EQ(read, f.on) << f.text;
  }
}

// The strict readers count a member only with its exact type: the pad's language, a port, a
// column switch read so take a text "0", a fraction or a bool as no value at all.
TEST(JsonRecord, StrictReadersTakeOnlyTheirExactType) {
  Json::Value record;
  ASSERT_TRUE(Json_FromText(R"({"int":7,"whole":3.0,"half":0.5,"big":4294967296,"bool":true,"text":"0",)"
                            R"("neg":-2,"null":null,"list":[1]})",
                            record));
  struct Case {
    const char* key;
    std::optional<int> exact_int;
    std::optional<double> number;
    // No value and false are different answers here: a missing or mistyped member gives no value.
    std::optional<bool> exact_bool;
  };
  // 3.0 counts as an int because it is whole. 4294967296 is 2^32, too large for an int, so only
  // the number reader takes it. A bool is not a number, though the lenient int reader makes it 1.
  const Case cases[] = {
      {"int", 7, 7.0, std::nullopt},
      {"whole", 3, 3.0, std::nullopt},
      {"half", std::nullopt, 0.5, std::nullopt},
      {"big", std::nullopt, 4294967296.0, std::nullopt},
      {"bool", std::nullopt, std::nullopt, true},
      {"text", std::nullopt, std::nullopt, std::nullopt},
      {"neg", -2, -2.0, std::nullopt},
      {"null", std::nullopt, std::nullopt, std::nullopt},
      {"list", std::nullopt, std::nullopt, std::nullopt},
      {"absent", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Json_GetExactInt(record, c.key), c.exact_int);
    EXPECT_EQ(Json_GetNumber(record, c.key), c.number);
    EXPECT_EQ(Json_GetExactBool(record, c.key), c.exact_bool);
    // Reading through the member itself must agree with reading by key, also for the null value an
    // absent key gives.
    EXPECT_EQ(Json_ExactInt(Json_GetMember(record, c.key)), c.exact_int);
  }
  EXPECT_EQ(Json_Text(Json_GetMember(record, "text")), std::optional<std::string>("0"));
  EXPECT_EQ(Json_Text(Json_GetMember(record, "int")), std::nullopt);
  // A record that is no object has no members.
  EXPECT_EQ(Json_GetExactInt(Json::Value(7), "int"), std::nullopt);
}

// One reader for the lines of a file reads each as Json_FromText does, a text it refuses
// leaving the next one read whole.
TEST(JsonRecord, OneReaderReadsManyTextsAsFromTextDoes) {
  // Refused texts stand between good ones, so anything the shared reader kept from a failure would
  // show in the next result.
  const std::string texts[] = {"{\"1\":3,\"H\":\"李裁判\"}", "{\"1\":", "[1,2]", "{\"1\":1} {\"1\":2}",
                               "{\"H\":\"\\udc00x\"}", std::string("{\"H\":\"a\xff\"}"), "{\"B\":\"5,6\"}", ""};
  Json_TextReader reader;
  for (const std::string& text : texts) {
    Json::Value one;
    Json::Value many;
    const bool alone = Json_FromText(text, one);
    EXPECT_EQ(reader.Read(text, many), alone) << text;
    // Compared after a refusal too: the value left behind must be the same in both ways of
    // reading.
    EXPECT_EQ(many, one) << text;
  }
}
