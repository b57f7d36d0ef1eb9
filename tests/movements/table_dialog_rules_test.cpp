// The line-up checks, the schedule record built from the controls and the manual-score rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "movements/table_dialog_rules.h"
#include "tests/support/as_typed.h"

namespace {

// An empty result stands alike for a name that is not in the list, an empty name, and a list of
// one or three names, so a caller cannot tell these cases apart.
TEST(NameListPartner, OnlyATwoNameListGivesThePartner) {
  const std::vector<std::string> pair = {"3.Ann", "3.Bob"};
  EXPECT_EQ(NameList_Partner(pair, "3.Ann"), "3.Bob");
  EXPECT_EQ(NameList_Partner(pair, "3.Bob"), "3.Ann");
  EXPECT_EQ(NameList_Partner(pair, "3.ann"), "");  // compared exactly
  EXPECT_EQ(NameList_Partner(pair, ""), "");
  EXPECT_EQ(NameList_Partner({"3.Ann", "3.Bob", "3.Cid"}, "3.Ann"), "");
  EXPECT_EQ(NameList_Partner({"3.Ann"}, "3.Ann"), "");
}

// Match types are passed as plain numbers. The closed-room and partner groups do not overlap, and
// 59, 71 and 73 belong to neither, so one answer cannot be derived by negating the other.
TEST(LineUpRules, RoomsAndPartnerFillByMatchType) {
  for (int type : {51, 53, 55}) EXPECT_TRUE(LineUp_HasClosedRoom(type)) << type;
  for (int type : {11, 31, 59, 71, 73}) EXPECT_FALSE(LineUp_HasClosedRoom(type)) << type;
  for (int type : {11, 15, 16, 17, 18, 19, 21, 22, 23, 26, 31}) EXPECT_TRUE(LineUp_FillsPartner(type)) << type;
  for (int type : {51, 53, 55, 59, 71, 73}) EXPECT_FALSE(LineUp_FillsPartner(type)) << type;
}

// Seat 2 is empty while "2.B" sits at seats 1 and 3, so the array holds both faults and the
// expected index 2 shows which check wins. Language 0 gives the Chinese text, language 1 the
// English text with the Chinese in brackets.
TEST(LineUpRules, EmptyOpenSeatIsRefusedBeforeRepeats) {
  const std::string names[8] = {"1.A", "2.B", "", "2.B", "", "", "", ""};
  const LineUp_Fault fault = LineUp_CheckNames(names, 0);
  EXPECT_EQ(fault.message, "请选择牌手.");
  EXPECT_EQ(fault.seat_index, 2);
  EXPECT_EQ(LineUp_CheckNames(names, 1).message, "Please select player(cn:请选择牌手).");
}

// The reported seat is the first one holding the repeated name: 0 for "1.Ann" at seats 0 and 7,
// and 2 for "1.Bob" at seats 2 and 3. Seat order does not choose the name, since "2.Eve" repeats
// from seat 0 in the second case and is passed over. An accepted line-up gives an empty message
// with seat -1.
TEST(LineUpRules, RepeatedNameFirstInByteOrderIsReported) {
  struct Case {
    std::string names[8];
    std::string message;
    int seat;
  };
  const Case cases[] = {
      // The same player North in the open room and West in the closed room.
      {{"1.Ann", "2.Eve", "1.Bob", "2.Fay", "2.Gus", "1.Cid", "2.Hal", "1.Ann"}, "1.Ann,不能重名.", 0},
      // Two names repeat: "1.Bob" < "2.Eve" in byte order.
      {{"2.Eve", "2.Eve", "1.Bob", "1.Bob", "", "", "", ""}, "1.Bob,不能重名.", 2},
      // Empty closed-room seats pass and are never counted as repeats.
      {{"1.Ann", "2.Eve", "1.Bob", "2.Fay", "", "", "", ""}, "", -1},
  };
  for (const Case& c : cases) {
    const LineUp_Fault fault = LineUp_CheckNames(c.names, 0);
    EXPECT_EQ(fault.message, c.message);
    EXPECT_EQ(fault.seat_index, c.seat);
  }
  const std::string twice[8] = {"1.Ann", "1.Ann", "1.Bob", "2.Fay", "", "", "", ""};
  EXPECT_EQ(LineUp_CheckNames(twice, 1).message, "1.Ann,Cannot have the same name(cn:不能重名).");
}

// Leaves session_number and multi_session at their defaults, on which the record test relies when
// it expects session 0. A round of -9999 stands for no round chosen.
ScheduleEntry_Controls Controls(int round, int hour, int minute, int minutes) {
  ScheduleEntry_Controls c;
  c.round = round;
  c.name = "半决赛";
  c.year = 2026, c.month = 12, c.day = 13;
  c.start = {hour, minute};
  c.minutes = minutes;
  return c;
}

// The first case has both faults, no round and a length of 5, and expects Round, so the round is
// checked before the length. The pair 9 and 10 fixes the lower limit as inclusive. The refused
// length is quoted back with the unit of the chosen language.
TEST(ScheduleEntryRules, FaultsInOrderInTheLanguage) {
  struct Case {
    ScheduleEntry_Controls controls;
    int language;
    ScheduleEntry_FaultBox box;
    std::string message;
  };
  const Case cases[] = {
      {Controls(-9999, 7, 0, 5), Lang_Chinese, ScheduleEntry_FaultBox::Round, "请选择轮次."},
      {Controls(-9999, 7, 0, 60), Lang_English, ScheduleEntry_FaultBox::Round, "Please select round(cn:请选择轮次)."},
      {Controls(3, 7, 30, 9), Lang_Chinese, ScheduleEntry_FaultBox::Length, "时长: \"9分钟\" 不是 10 到 2147483647 之间的整数."},
      {Controls(3, 7, 30, 9), Lang_English, ScheduleEntry_FaultBox::Length,
       "Length: \"9 minutes\" is not a whole number from 10 to 2147483647."},
      {Controls(3, 7, 30, 10), Lang_Chinese, ScheduleEntry_FaultBox::None, ""},
  };
  for (const Case& c : cases) {
    // Both outputs are fresh for each case, so the empty message expected of the accepted entry
    // cannot be hidden by text left from the case before.
    ScheduleEntry_Record record;
    std::string message;
    EXPECT_EQ(ScheduleEntry_Build(c.controls, c.language, record, message), c.box) << c.message;
    EXPECT_EQ(message, c.message);
  }
}

// Full-width digits are read like plain ones: "１０分钟" gives 10, while "９分钟" fails only because 9 is
// below the minimum of 10. The unit has to be complete, so "45分" is refused, and a unit without a
// number gives no value.
TEST(ScheduleEntryRules, LengthReadsWithOrWithoutTheUnitAndNothingElse) {
  const struct {
    std::string typed;
    std::optional<int> minutes;
  } cases[] = {
      {"45", 45},          {"45分钟", 45},    {"45 分钟", 45},     {"60 minutes", 60}, {"60 Minute", 60},
      {"９分钟", std::nullopt}, {"１０分钟", 10}, {" ４５ ", 45},   {"abc", std::nullopt}, {"", std::nullopt}, {"45分", std::nullopt},
      {"4５x", std::nullopt}, {"分钟", std::nullopt}, {"45.5", std::nullopt},
  };
  const TypedReader<int> reader = ScheduleEntry_LengthReader();
  for (const auto& c : cases) {
    std::string fault;
    EXPECT_EQ(reader.read(c.typed, fault), c.minutes) << c.typed;
  }
}

TEST(ScheduleEntryRules, RecordOfRoundSessionStartAndLength) {
  ScheduleEntry_Controls c = Controls(3, 7, 5, 45);
  ScheduleEntry_Record record;
  std::string message;
  ASSERT_EQ(ScheduleEntry_Build(c, 0, record, message), ScheduleEntry_FaultBox::None);
  EXPECT_EQ(record.round, 3);
  EXPECT_EQ(record.session, 0);
  // The code agrees with ten times the round plus the stored session: 3 * 10 + 0 = 30 here, and 3
  // * 10 + 2 = 32 once session number 3 is ticked below.
  EXPECT_EQ(record.code, 30);
  EXPECT_EQ(record.name, "半决赛");
  EXPECT_EQ(record.minutes, 45);
  EXPECT_EQ(Time_ToDateHourMinute(record.start), "2026-12-13 07:05");
  // A session is stored as its number minus one, and only with multi-session ticked.
  c.session_number = 3;
  ASSERT_EQ(ScheduleEntry_Build(c, 0, record, message), ScheduleEntry_FaultBox::None);
  EXPECT_EQ(record.code, 30);
  c.multi_session = true;
  ASSERT_EQ(ScheduleEntry_Build(c, 0, record, message), ScheduleEntry_FaultBox::None);
  EXPECT_EQ(record.session, 2);
  EXPECT_EQ(record.code, 32);
}

TEST(ScheduleEntryRules, SummerTimeKeepsTheClockTime) {
  const char* old = std::getenv("TZ");
  // Copied into a string before setenv runs, because changing the variable may invalidate the
  // pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  ScheduleEntry_Controls c = Controls(1, 14, 0, 60);
  c.month = 7, c.day = 14;
  ScheduleEntry_Record record;
  std::string message;
  ASSERT_EQ(ScheduleEntry_Build(c, 0, record, message), ScheduleEntry_FaultBox::None);
  EXPECT_EQ(Time_ToHourMinute(record.start), "14:00");
  // Berlin is two hours ahead of UTC in July, so 14:00 on the clock is 12:00 UTC. Building the
  // time with the winter offset would give a value 3600 seconds larger and show 15:00.
  EXPECT_EQ(record.start, 1784030400);  // 2026-07-14 12:00 UTC
  // A variable that was not set has to be removed again, because an empty TZ does not mean the
  // same as a missing one. The tzset call afterwards makes the C library read the restored value.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// Both lists run from the widest stage to the final, each stage followed by its first session, so
// equal positions name the same stage: "1/16决赛" has sixteen matches and is the round of 32.
TEST(ScheduleEntryRules, NamePresetsByLanguage) {
  using V = std::vector<std::string>;
  EXPECT_EQ(ScheduleEntry_NamePresets(Lang_Chinese),
            (V{"1/16决赛", "1/16决赛 第1节", "1/8决赛", "1/8决赛 第1节", "1/4决赛", "1/4决赛 第1节", "半决赛",
               "半决赛 第1节", "决赛", "决赛 第1节"}));
  EXPECT_EQ(ScheduleEntry_NamePresets(Lang_English),
            (V{"Round of 32", "Round of 32, session 1", "Round of 16", "Round of 16, session 1", "Quarterfinal",
               "Quarterfinal, session 1", "Semifinal", "Semifinal, session 1", "Final", "Final, session 1"}));
}

TEST(ManualScoreRules, SecondScoreMethodsClearingAndChange) {
  for (int method : {3, 13, 17, 33, 34}) EXPECT_TRUE(ManualScore_HasSecondScore(method)) << method;
  for (int method : {2, 8, 9, 11, 12, 31, 35, 39}) EXPECT_FALSE(ManualScore_HasSecondScore(method)) << method;
  // The second pair of texts is cleared only when both texts of the first pair are empty. One
  // filled text is enough to keep all four, and they are kept as typed, even "x" or "abc".
  EXPECT_EQ(ManualScore_ToStore({"", "", "30", "10"}), (MatchScore_Texts{"", "", "", ""}));
  EXPECT_EQ(ManualScore_ToStore({"18", "", "30", "x"}), (MatchScore_Texts{"18", "", "30", "x"}));
  EXPECT_EQ(ManualScore_ToStore({"", "abc", "", ""}), (MatchScore_Texts{"", "abc", "", ""}));
  const MatchScore_Texts shown = {"12.5", "7.5", "3", "-3"};
  EXPECT_FALSE(ManualScore_Changed(shown, shown));
  EXPECT_TRUE(ManualScore_Changed(shown, {"12.5", "7.5", "3", "-2"}));
}

}  // namespace
