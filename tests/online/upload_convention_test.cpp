// The rules every upload record shares, as one table of cases over the records: what a
// default writes, how times, flags, text lists and row lists go out and come back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/json_record.h"
#include "core/time_value.h"
#include "model/upload_records.h"
#include "online/published_lists.h"
#include "online/self_print.h"
#include "compact_json.h"

namespace {

// A constant clock, so a time that falls back to "now" can be compared exactly.
TimeValue FixedNow() { return 1700000000; }

// Computes the text of the 2000 value that an unset time holds, so the expected strings below need
// not spell it out.
std::string NotSetText() {
  TimeValue t = 0;
  Time_Set2000(t);
  return Time_ToCompactText(t);
}

template <class Row>
std::string WrittenRow(Row row) {
  // Starting from an object value makes a row that writes nothing come out as "{}"; a default
  // Json::Value would be null. The flag passed to JsonIO() chooses the direction: true writes,
  // false reads.
  Json::Value object(Json::objectValue);
  row.JsonIO(object, true);
  return CompactJson(object);
}

Json::Value Parse(const std::string& text) {
  Json::Value value;
  // A text that does not parse is reported with its content, but the case still runs on with
  // whatever value is left.
  EXPECT_TRUE(Json_FromText(text, value)) << text;
  return value;
}

// Both sides are functions, so a case does its work when the loop at the end reaches it.
struct ConventionCase {
  const char* what;
  std::function<std::string()> run;
  std::function<std::string()> expected;
};

// The clock is a global hook. It is set before the test and taken out afterwards, so that the
// fixed time does not reach other tests in the same program.
class UploadConvention : public ::testing::Test {
 protected:
  void SetUp() override { Time_SetNowFunction(&FixedNow); }
  void TearDown() override { Time_SetNowFunction(nullptr); }
};

TEST_F(UploadConvention, TableOfCases) {
  // Turns a constant into a function for the expected column; the inner lambda keeps its own copy
  // of the string, so it outlives the argument.
  const auto fixed = [](std::string s) { return [s] { return s; }; };
  const ConventionCase cases[] = {
      {"entry-list row defaults",
       [] {
         // This row is written through ToJson() and not JsonIO(), so WrittenRow() cannot serve
         // here.
         Json::Value o(Json::objectValue);
         SignupList_Publish::SignupOne_Publish().ToJson(o);
         return CompactJson(o);
       },
       fixed("{}")},
      {"match-schedule row defaults", [] { return WrittenRow(Online_MatchSchedule::TableOne_Schedule()); },
       fixed("{}")},
      {"table-direction row defaults", [] { return WrittenRow(Online_TableDirection::TableDirection_one()); },
       fixed("{}")},
      {"line-up row defaults", [] { return WrittenRow(Online_LineUp_TableList::LineUp_Table_one()); },
       fixed("{}")},
      {"kiosk row defaults", [] { return WrittenRow(SelfPrint_vx::SignupList_SelfPrint::SignupOne_SelfPrint()); },
       fixed("{}")},
      {"not-set time still written, no rows no key",
       [] {
         // Unlike the default members of a row, the unset time is written, under "3", while the
         // empty list of rows leaves no key at all.
         Json::Value o(Json::objectValue);
         Online_MatchSchedule().ToJson(o);
         return CompactJson(o);
       },
       [] { return "{\"3\":\"" + NotSetText() + "\"}"; }},
      {"table direction without rows",
       [] {
         Json::Value o(Json::objectValue);
         Online_TableDirection().ToJson(o);
         return CompactJson(o);
       },
       [] { return "{\"3\":\"" + NotSetText() + "\"}"; }},
      {"line-up list without rows",
       [] {
         Json::Value o(Json::objectValue);
         // Two times are written here, under "5" and "6", and both are unset.
         Online_LineUp_TableList().Serialize(o, true);
         return CompactJson(o);
       },
       [] { return "{\"5\":\"" + NotSetText() + "\",\"6\":\"" + NotSetText() + "\"}"; }},
      {"kiosk list without rows",
       [] {
         Json::Value o(Json::objectValue);
         SelfPrint_vx::SignupList_SelfPrint().ToJson(o);
         return CompactJson(o);
       },
       fixed("{}")},
      {"missing times read as now",
       [] {
         // Reading an empty object sets both deadlines to the clock's 1700000000, not to the 2000
         // value that an unset time is written as.
         Json::Value o(Json::objectValue);
         Online_LineUp_TableList list;
         list.Serialize(o, false);
         return std::to_string(list.Get_HomeDeadline()) + " " + std::to_string(list.Get_AwayDeadline());
       },
       [] { return std::to_string(FixedNow()) + " " + std::to_string(FixedNow()); }},
      {"flag stored 2 reads true, text \"1\" false",
       [] {
         std::string out;
         // Numbers count as set when not zero, and a text never does: 2, "1", 1 and 0 give 1, 0,
         // 1, 0.
         for (const char* stored : {R"({"9":2})", R"({"9":"1"})", R"({"9":1})", R"({"9":0})"}) {
           SelfPrint_vx::SignupList_SelfPrint::SignupOne_SelfPrint row;
           Json::Value o = Parse(stored);
           row.JsonIO(o, false);
           out += row.Get_Flag() ? "1" : "0";
         }
         return out;
       },
       fixed("1010")},
      {"three names as \"0\" to \"2\"",
       [] {
         Online_LineUp_TableList::LineUp_Table_one row;
         // The names go out as an object keyed by position, not as a JSON array.
         row.home_members = {PeerText_Plain("1.Ann"), PeerText_Plain("1.Bob"), PeerText_Plain("1.Cat")};
         return WrittenRow(row);
       },
       fixed(R"({"8":{"0":"1.Ann","1":"1.Bob","2":"1.Cat"}})")},
      {"three names read back in order",
       [] {
         Online_LineUp_TableList::LineUp_Table_one row;
         // The same JSON as the case above expects, so the two together cover the round trip. A
         // ";" after each name makes count and order visible.
         Json::Value o = Parse(R"({"8":{"0":"1.Ann","1":"1.Bob","2":"1.Cat"}})");
         row.JsonIO(o, false);
         std::string out;
         for (const auto& name : row.home_members) out += name.Text() + ";";
         return out;
       },
       fixed("1.Ann;1.Bob;1.Cat;")},
      {"reading replaces rows",
       [] {
         Online_LineUp_TableList list;
         // Three rows are there before one is read. Appending would leave four and filling in
         // place three; the result must be the single row with table 7.
         list.Tables().resize(3);
         Json::Value o = Parse(R"({"_V":[{"1":7}]})");
         list.Serialize(o, false);
         return std::to_string(list.Tables().size()) + ":" + std::to_string(list.Tables()[0].Get_TableNum());
       },
       fixed("1:7")},
      {"reading a list without its key empties it",
       [] {
         Online_LineUp_TableList list;
         // With no "_V" in the object the two old rows must go, not survive the read.
         list.Tables().resize(2);
         Json::Value o(Json::objectValue);
         list.Serialize(o, false);
         return std::to_string(list.Tables().size());
       },
       fixed("0")},
      {"mistyped members read as defaults",
       [] {
         Online_MatchSchedule::TableOne_Schedule row;
         // Each member has a wrong type: text for the number, then a number, null and an array for
         // texts. They read as 0 and three empty texts, hence "0|||".
         Json::Value o = Parse(R"({"1":"x","2":5,"3":null,"4":[1]})");
         row.JsonIO(o, false);
         return std::to_string(row.Get_TableNum()) + "|" + row.Get_SectionName().Text() + "|" +
                row.Get_Seat(0).Text() + "|" + row.Get_Seat(1).Text();
       },
       fixed("0|||")},
  };
  // EXPECT lets the remaining cases run after a failure, and the case's description says which one
  // failed.
  for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected()) << c.what;
}

}  // namespace
