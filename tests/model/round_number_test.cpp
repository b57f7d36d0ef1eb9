/*
 * Pins the integer code of a round and session, ten times the round plus the session, in both
 * directions, and the display names built from it in English and Chinese.
 */
#include <gtest/gtest.h>

#include "core/text_bilingual.h"
#include "model/round_number.h"

TEST(RoundNumber, CodeAndBack) {
  struct Case {
    int code, round, session;
  } cases[] = {{0, 0, 0}, {30, 3, 0}, {31, 3, 1}, {109, 10, 9}, {123, 12, 3}};
  for (const auto& c : cases) {
    const RSnum_kk n = RSnum_kk::FromCode(c.code);
    EXPECT_EQ(n.Get_Round(), c.round);
    EXPECT_EQ(n.Get_Session(), c.session);
    EXPECT_EQ(RSnum_kk(c.round, c.session).Code(), c.code);
  }
  RSnum_kk n;
  n.SetCode(31);
  EXPECT_TRUE(n == RSnum_kk(3, 1));
  // Codes 29 and 30: the round decides before the session.
  EXPECT_TRUE(RSnum_kk(2, 9) < RSnum_kk(3, 0));
}

TEST(RoundNumber, DisplayNames) {
  struct Case {
    int language;
    int code;
    const char* custom;
    const char* name;
  } cases[] = {
      {Lang_English, 30, "", "Round 3"},
      {Lang_Chinese, 30, "", "第3轮"},
      {Lang_English, 31, "", "Round 3 Session 2"},
      {Lang_Chinese, 31, "", "第3轮 第2节"},
      {Lang_English, 31, "Final", "Final Session 2"},
      {Lang_English, 30, "Final %1", "Final %1"},
      {Lang_English, 32, "Final %1", "Final 3 Session 3"},
  };
  // Session 0 shows no session part, and then %1 stays as typed; code 32 fills it with 3 and shows
  // stored session 2 as Session 3.
  for (const auto& c : cases) {
    const RSnum_kk n = RSnum_kk::FromCode(c.code);
    EXPECT_EQ(RoundSession_DisplayName(c.language, n, c.custom), c.name);
  }
}
