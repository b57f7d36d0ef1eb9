/*
 * Checks how a screen job is turned into a CommMsg_kk message and what is left out of it. The
 * fixture freezes the clock at g_now, so the seconds in a countdown are exact, and Countdown()
 * supplies a job with known times for the tests to vary. ScreenJob_CountdownToMsg fills in the
 * countdown's fields, while ScreenJob_ToMsg and ScreenSender_BuildMessage also settle the message
 * kind. Zero, empty and false values are left out of the message, which is why many checks use
 * isMember. A picture passes through the encoder and travels as the attachment.
 */
#include <gtest/gtest.h>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "screen_test_fakes.h"
#include "screens/screen_job.h"
#include "screens/screen_sender.h"

namespace {

// Global because the clock hook takes a plain function pointer, which cannot carry state of its
// own.
TimeValue g_now = 1'700'000'000;
TimeValue FixedNow() { return g_now; }

class ScreenJobTest : public ::testing::Test {
 protected:
  void SetUp() override { Time_SetNowFunction(&FixedNow); }
  // Takes the hook away again so that the frozen clock is not left installed for tests that run
  // later.
  void TearDown() override { Time_SetNowFunction(nullptr); }

  // Started 600 seconds ago and ending in 1200, so a message built from it has 1200 seconds left
  // and a length of 1800.
  ScreenJob_one Countdown() {
    ScreenJob_one job;
    job.countdown = true;
    job.start_time = g_now - 600;
    job.end_time = g_now + 1200;
    return job;
  }

  FakeJpegEncoder encoder;
};

TEST_F(ScreenJobTest, DefaultCountdownWritesItsPlacementAndColours) {
  ScreenJob_one job = Countdown();
  CommMsg_kk msg(kScreenMsg_Countdown);
  ScreenJob_CountdownToMsg(job, msg, encoder);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_X), 50);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_Y), 50);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_DigitHeight), 40);
  EXPECT_EQ(Json_GetString(msg, kScreenKey_Background), "232,232,232");
  EXPECT_EQ(Json_GetString(msg, kScreenKey_TitleColour), "248,248,232");
  EXPECT_EQ(Json_GetString(msg, kScreenKey_CountdownColour), "248,248,248");
  EXPECT_EQ(Json_GetString(msg, kScreenKey_OvertimeColour), "255,64,64");
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_SecondsLeft), 1200);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_Length), 1800);
  // Empty texts, false switches and no picture leave nothing.
  for (const char* key : {kScreenKey_Title, kScreenKey_BoardText, kScreenKey_BoardNumbers,
                          kScreenKey_RoundText, kScreenKey_ShowAtTop, kScreenKey_SmallBackground})
    EXPECT_FALSE(msg.isMember(key)) << key;
  EXPECT_EQ(msg.AttachmentLength(), 0);
  // The low byte is red: 0x4040FF splits into red 0xFF = 255, green 0x40 = 64 and blue 0x40 = 64.
  EXPECT_EQ(ScreenColour_ToText(0x4040FF), "255,64,64");
}

TEST_F(ScreenJobTest, PlacementIsClampedInTheMessageAndTheJob) {
  ScreenJob_one job = Countdown();
  // 150 is cut to 100, -5 is raised to 0 and the height 2 is raised to 5. The y of 0 then has no
  // key in the message.
  job.x_percent = 150;
  job.y_percent = -5;
  job.height_percent = 2;
  CommMsg_kk msg(kScreenMsg_Countdown);
  ScreenJob_CountdownToMsg(job, msg, encoder);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_X), 100);
  EXPECT_FALSE(msg.isMember(kScreenKey_Y));
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_DigitHeight), 5);
  // The job is passed by reference and is corrected too, so the caller keeps the values that were
  // sent.
  EXPECT_EQ(job.x_percent, 100);
  EXPECT_EQ(job.y_percent, 0);
  EXPECT_EQ(job.height_percent, 5);
}

// A range may run downwards ("3~1" gives 3,2,1), repeats are kept, and a semicolon separates like
// a comma but comes out as one. Text that gives no numbers is still sent as board text, just
// without the numbers key.
TEST_F(ScreenJobTest, BoardTextGivesItsNumbers) {
  struct Case {
    const char* text;
    const char* numbers;  // nullptr: no "15"
  } cases[] = {
      {"3~1", "3,2,1"}, {"1~3,2", "1,2,3,2"}, {"1~2;5", "1,2,5"}, {"一~二", nullptr},
      {"abc", nullptr},
  };
  for (const Case& c : cases) {
    ScreenJob_one job = Countdown();
    job.board_text = c.text;
    // A new message for each case, so a numbers key from an earlier row cannot be mistaken for
    // this row's result.
    CommMsg_kk msg(kScreenMsg_Countdown);
    ScreenJob_CountdownToMsg(job, msg, encoder);
    EXPECT_EQ(Json_GetString(msg, kScreenKey_BoardText), c.text);
    if (c.numbers)
      EXPECT_EQ(Json_GetString(msg, kScreenKey_BoardNumbers), c.numbers) << c.text;
    else
      EXPECT_FALSE(msg.isMember(kScreenKey_BoardNumbers)) << c.text;
  }
}

TEST_F(ScreenJobTest, SecondsLeftFollowsTheClock) {
  ScreenJob_one job = Countdown();
  CommMsg_kk msg(kScreenMsg_Countdown);
  // Ending exactly now leaves 0 seconds, and the zero is omitted.
  job.end_time = g_now;
  ScreenJob_CountdownToMsg(job, msg, encoder);
  EXPECT_FALSE(msg.isMember(kScreenKey_SecondsLeft));
  // Past the end the seconds turn negative. The length is still end minus start: -75 + 600 = 525.
  job.end_time = g_now - 75;
  ScreenJob_CountdownToMsg(job, msg, encoder);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_SecondsLeft), -75);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_Length), -75 + 600);
}

TEST_F(ScreenJobTest, TextsSwitchesAndBackgroundPicture) {
  ScreenJob_one job = Countdown();
  job.title = "第三轮";
  job.round_text = "Round 3";
  job.show_at_top = true;
  job.small_background = true;
  job.picture = TestPage(7);
  CommMsg_kk msg(kScreenMsg_Countdown);
  ScreenJob_CountdownToMsg(job, msg, encoder);
  EXPECT_EQ(Json_GetString(msg, kScreenKey_Title), "第三轮");
  EXPECT_EQ(Json_GetString(msg, kScreenKey_RoundText), "Round 3");
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_ShowAtTop), 1);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_SmallBackground), 1);
  ASSERT_EQ(msg.AttachmentLength(), 200);
  // The page was made with 7, and that number coming back in the attachment shows that this
  // picture was the one encoded.
  EXPECT_EQ(msg.Attachment()[4], 7);
}

TEST_F(ScreenJobTest, WholeMessagesOfEveryKind) {
  ScreenJob_one countdown = Countdown();
  // The sent flag does not stop a countdown message from being built.
  countdown.sent = true;
  // Starts with id 0 and is reused for every kind below, so each build has to set the id and clear
  // what the previous one left.
  CommMsg_kk msg(0);
  ScreenJob_ToMsg(countdown, msg, Lang_English, encoder);
  EXPECT_EQ(msg.MsgID(), kScreenMsg_Countdown);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_Language), Lang_English);
  // Chinese is expressed by having no language key, so the English value from the previous build
  // must be gone.
  ScreenJob_ToMsg(countdown, msg, Lang_Chinese, encoder);
  EXPECT_FALSE(msg.isMember(kScreenKey_Language));

  // Without the countdown flag the job becomes a picture message, which carries no language even
  // when English is asked for.
  ScreenJob_one picture;
  picture.picture = TestPage(3);
  ScreenJob_ToMsg(picture, msg, Lang_English, encoder);
  EXPECT_EQ(msg.MsgID(), kScreenMsg_Picture);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_PictureKind), 10);
  EXPECT_FALSE(msg.isMember(kScreenKey_ClearFirst));
  EXPECT_FALSE(msg.isMember(kScreenKey_Language));
  ASSERT_GE(msg.AttachmentLength(), 100);
  // 0xFF 0xD8 is the marker that opens a JPEG stream.
  EXPECT_EQ(msg.Attachment()[0], 0xFF);
  EXPECT_EQ(msg.Attachment()[1], 0xD8);
  picture.clear = true;
  ScreenJob_ToMsg(picture, msg, Lang_English, encoder);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_ClearFirst), 1);
  EXPECT_EQ(msg.size(), 3u);  // id, "75", "79"

  // Only an address is filled in, with no job to show, and that yields a bare clear message. The
  // attachment of the picture built just before must be gone as well.
  ScreenSender_Taken clear;
  clear.address = "10.0.0.1";
  ScreenSender_BuildMessage(clear, msg, Lang_English, encoder);
  EXPECT_EQ(msg.MsgID(), kScreenMsg_Clear);
  EXPECT_EQ(msg.getMemberNames(), std::vector<std::string>{kKey_MsgID});
  EXPECT_EQ(msg.AttachmentLength(), 0);
}

TEST(ScreenJobCopy, CopySettingsLeavesFlagsAndPicture) {
  ScreenJob_one from;
  from.sent = from.countdown = from.clear = true;
  from.screen_address = "10.0.0.9";
  from.title = "T";
  from.x_percent = 10;
  from.overtime_colour = 0x123456;
  from.picture = TestPage(1);
  ScreenJob_one to;
  // Copies address, texts, placement and colours, but the flags and the picture belong to the
  // single job and stay at the target's defaults.
  to.CopySettings(from);
  EXPECT_EQ(to.screen_address, "10.0.0.9");
  EXPECT_EQ(to.title, "T");
  EXPECT_EQ(to.x_percent, 10);
  EXPECT_EQ(to.overtime_colour, 0x123456u);
  EXPECT_FALSE(to.sent || to.countdown || to.clear);
  EXPECT_FALSE(to.picture);
}

}  // namespace
