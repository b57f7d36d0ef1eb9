/*
 * Checks how moments are kept in JSON as short text and what a read gives when no usable text is
 * there. The fixture pins the time zone and the clock, so expected strings and the "now" fallback
 * are the same on each machine. The zone must be set before fields are turned into a moment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/json_record.h"

namespace {

TimeValue g_now = 0;
TimeValue FixedNow() { return g_now; }

class JsonTime : public testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "CST-8", 1);
    tzset();
    Time_SetNowFunction(&FixedNow);
    Time_FromFields(g_now, 2024, 5, 6, 7, 8, 9);
  }
  void TearDown() override {
    Time_SetNowFunction(nullptr);
    unsetenv("TZ");
    tzset();
  }
};

}  // namespace

TEST_F(JsonTime, StoredAsCompactText) {
  TimeValue t;
  Time_FromFields(t, 2024, 3, 5, 14, 30, 7);
  Json::Value r;
  Json_SetTime(r, "t", t);
  Json_SetTime_byInt(r, 3, t);
  EXPECT_EQ(Json_ToText(r), "{\"3\":\">N753H\",\"t\":\">N753H\"}\n");
  EXPECT_EQ(Json_GetTime(r, "t"), t);
  EXPECT_EQ(Json_GetTime_byInt(r, 3), t);

  // The "not set" moment is written like any other time.
  TimeValue not_set;
  Time_Set2000(not_set);
  Json::Value r2;
  // The last argument picks the direction: true writes the variable into the record, false fills
  // it from the record.
  Json_IO_Time(r2, "c", not_set, true);
  EXPECT_EQ(Json_GetString(r2, "c"), "000110");
  TimeValue back = 0;
  Json_IO_Time(r2, "c", back, false);
  EXPECT_EQ(back, not_set);
}

TEST_F(JsonTime, MissingEmptyOrMistypedReadsAsNow) {
  Json::Value r;
  ASSERT_TRUE(Json_FromText(R"({"e":"","n":5,"o":{},"z":null})", r));
  for (const char* key : {"absent", "e", "n", "o", "z"}) EXPECT_EQ(Json_GetTime(r, key), g_now) << key;
  // Starts at 1 so that the overwrite with the current time shows.
  TimeValue field = 1;
  Json_IO_Time(r, "absent", field, false);
  EXPECT_EQ(field, g_now);
  EXPECT_EQ(Json_GetTime(Json::Value("text"), "t"), g_now);
}
