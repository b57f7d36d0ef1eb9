// The line-up checks, the schedule record built from the controls and the manual-score rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "movements/table_dialog_rules.h"

namespace {

TEST(NameListPartner, OnlyATwoNameListGivesThePartner) {
  const std::vector<std::string> pair = {"3.Ann", "3.Bob"};
  EXPECT_EQ(NameList_Partner(pair, "3.Ann"), "3.Bob");
  EXPECT_EQ(NameList_Partner(pair, "3.Bob"), "3.Ann");
  EXPECT_EQ(NameList_Partner(pair, "3.ann"), "");  // compared exactly
  EXPECT_EQ(NameList_Partner(pair, ""), "");
  EXPECT_EQ(NameList_Partner({"3.Ann", "3.Bob", "3.Cid"}, "3.Ann"), "");
  EXPECT_EQ(NameList_Partner({"3.Ann"}, "3.Ann"), "");
}

TEST(LineUpRules, RoomsAndPartnerFillByMatchType) {
  for (int type : {51, 53, 55}) EXPECT_TRUE(LineUp_HasClosedRoom(type)) << type;
  for (int type : {11, 31, 59, 71, 73}) EXPECT_FALSE(LineUp_HasClosedRoom(type)) << type;
  for (int type : {11, 15, 16, 17, 18, 19, 21, 22, 23, 26, 31}) EXPECT_TRUE(LineUp_FillsPartner(type)) << type;
  for (int type : {51, 53, 55, 59, 71, 73}) EXPECT_FALSE(LineUp_FillsPartner(type)) << type;
}

TEST(LineUpRules, EmptyOpenSeatIsRefusedBeforeRepeats) {
  const std::string names[8] = {"1.A", "2.B", "", "2.B", "", "", "", ""};
  const LineUp_Fault fault = LineUp_CheckNames(names, 0);
  EXPECT_EQ(fault.message, "请选择牌手.");
  EXPECT_EQ(fault.seat_index, 2);
  EXPECT_EQ(LineUp_CheckNames(names, 1).message, "Please select player(cn:请选择牌手).");
}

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

// The refusal of a start time typed as `typed` ("hour:minute"), in Chinese.
std::string Refused(const std::string& typed) {
  return "开始时间: \"" + typed + "\" 不是 00:00 到 23:59 之间的时间, 原值未改.";
}

ScheduleEntry_Controls Controls(int round, const std::string& hour, const std::string& minute,
                                const std::string& length) {
  ScheduleEntry_Controls c;
  c.round = round;
  c.name = "半决赛";
  c.year = 2026, c.month = 12, c.day = 13;
  c.hour_text = hour;
  c.minute_text = minute;
  c.length_text = length;
  return c;
}

TEST(ScheduleEntryRules, FaultsInOrderInTheLanguage) {
  struct Case {
    ScheduleEntry_Controls controls;
    ScheduleEntry_FaultBox box;
    std::string message;
  };
  const Case cases[] = {
      {Controls(-9999, "24", "60", "5"), ScheduleEntry_FaultBox::Round, "请选择轮次."},
      {Controls(3, "24", "60", "5"), ScheduleEntry_FaultBox::Hour, Refused("24:60")},
      {Controls(3, "-1", "00", "60"), ScheduleEntry_FaultBox::Hour, Refused("-1:00")},
      {Controls(3, "23", "60", "5"), ScheduleEntry_FaultBox::Minute, Refused("23:60")},
      {Controls(3, "7", "30", "5"), ScheduleEntry_FaultBox::Length, "一轮至少10分钟."},
      {Controls(3, "7", "30", "9分钟"), ScheduleEntry_FaultBox::Length, "一轮至少10分钟."},
      {Controls(3, "7", "30", "45分钟"), ScheduleEntry_FaultBox::None, ""},
      {Controls(3, "７", "３０", "４５"), ScheduleEntry_FaultBox::None, ""},
      // A time that does not read is refused, never taken as 0.
      {Controls(3, "", "", "10"), ScheduleEntry_FaultBox::Hour, Refused(":")},
      {Controls(3, "7", "3o", "10"), ScheduleEntry_FaultBox::Minute, Refused("7:3o")},
      {Controls(3, "7：30", "", "10"), ScheduleEntry_FaultBox::Hour, Refused("7：30:")},
      {Controls(3, "２", "\u3000０５ ", "45"), ScheduleEntry_FaultBox::None, ""},
      {Controls(3, "7", "30", "abc"), ScheduleEntry_FaultBox::Length, "时长: \"abc\" 不是数字, 原值未改."},
  };
  for (const Case& c : cases) {
    ScheduleEntry_Record record;
    std::string message;
    EXPECT_EQ(ScheduleEntry_Build(c.controls, 0, record, message), c.box) << c.controls.hour_text;
    EXPECT_EQ(message, c.message);
  }
  ScheduleEntry_Record record;
  std::string message;
  ASSERT_EQ(ScheduleEntry_Build(Controls(-9999, "7", "0", "60"), 1, record, message), ScheduleEntry_FaultBox::Round);
  EXPECT_EQ(message, "Please select round(cn:请选择轮次).");
  // The time messages in English, a length with the English unit read too.
  const Case english[] = {
      {Controls(3, "24", "0", "60"), ScheduleEntry_FaultBox::Hour,
       "Start time: \"24:0\" is not a time from 00:00 to 23:59; the old value is kept."},
      {Controls(3, "23", "60", "5"), ScheduleEntry_FaultBox::Minute,
       "Start time: \"23:60\" is not a time from 00:00 to 23:59; the old value is kept."},
      {Controls(3, "7", "30", "9 Minute"), ScheduleEntry_FaultBox::Length, "A round lasts at least 10 minutes."},
      {Controls(3, "7", "30", "45 Minute"), ScheduleEntry_FaultBox::None, ""},
  };
  for (const Case& c : english) {
    EXPECT_EQ(ScheduleEntry_Build(c.controls, 1, record, message), c.box) << c.controls.length_text;
    EXPECT_EQ(message, c.message);
  }
}

TEST(ScheduleEntryRules, RecordOfRoundSessionStartAndLength) {
  ScheduleEntry_Controls c = Controls(3, "7", "05", "45分钟");
  ScheduleEntry_Record record;
  std::string message;
  ASSERT_EQ(ScheduleEntry_Build(c, 0, record, message), ScheduleEntry_FaultBox::None);
  EXPECT_EQ(record.round, 3);
  EXPECT_EQ(record.session, 0);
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
  const std::string saved = old ? old : "";
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  ScheduleEntry_Controls c = Controls(1, "14", "00", "60");
  c.month = 7, c.day = 14;
  ScheduleEntry_Record record;
  std::string message;
  ASSERT_EQ(ScheduleEntry_Build(c, 0, record, message), ScheduleEntry_FaultBox::None);
  EXPECT_EQ(Time_ToHourMinute(record.start), "14:00");
  EXPECT_EQ(record.start, 1784030400);  // 2026-07-14 12:00 UTC
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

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
  EXPECT_EQ(ManualScore_ToStore({"", "", "30", "10"}), (MatchScore_Texts{"", "", "", ""}));
  EXPECT_EQ(ManualScore_ToStore({"18", "", "30", "x"}), (MatchScore_Texts{"18", "", "30", "x"}));
  EXPECT_EQ(ManualScore_ToStore({"", "abc", "", ""}), (MatchScore_Texts{"", "abc", "", ""}));
  const MatchScore_Texts shown = {"12.5", "7.5", "3", "-3"};
  EXPECT_FALSE(ManualScore_Changed(shown, shown));
  EXPECT_TRUE(ManualScore_Changed(shown, {"12.5", "7.5", "3", "-2"}));
}

}  // namespace
