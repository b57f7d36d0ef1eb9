/*
 * Checks a text form for 32-bit numbers: base 64, lowest digit first, each digit written as the
 * character '0' + digit, with a leading '/' for minus. Fixed examples pin the format and the
 * reading of odd input; the loops then encode whole ranges, looking for separators or decoding the
 * text back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "core/compact_num.h"

TEST(CompactNum, Examples) {
  struct Case { int32_t value; const char* text; };
  // 100 is 36 + 1*64, so '0' + 36 = 'T' comes first, then '1'. INT32_MAX is five digits of 63 and
  // a last digit of 1.
  const Case cases[] = {{0, "0"}, {1, "1"}, {27, "K"}, {63, "o"}, {64, "01"},
                        {100, "T1"}, {4096, "001"}, {-5, "/5"}, {INT32_MAX, "ooooo1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CompactNum_Encode(c.value), c.text) << c.value;
    EXPECT_EQ(CompactNum_Decode(c.text), c.value) << c.text;
  }
}

TEST(CompactNum, NeverUsesSeparators) {
  for (int32_t v = -5000; v <= 300000; ++v) {
    const std::string t = CompactNum_Encode(v);
    ASSERT_EQ(t.find_first_of("}~"), std::string::npos) << v;
  }
}

TEST(CompactNum, DecodeIsLenient) {
  EXPECT_EQ(CompactNum_Decode(""), 0);
  EXPECT_EQ(CompactNum_Decode("/"), 0);
  EXPECT_EQ(CompactNum_Decode("00"), 0);
  EXPECT_EQ(CompactNum_Decode("/0"), 0);
  // 'Z' is 90 - 48 = 42, so this is 42 + 42*64.
  EXPECT_EQ(CompactNum_Decode("ZZ"), 2730);
  EXPECT_EQ(CompactNum_Decode("0000001"), 0);  // seventh character has weight 0
  EXPECT_EQ(CompactNum_Decode("\xFF"), -1 - 48);  // bytes count as signed
  EXPECT_EQ(CompactNum_Decode(std::string(1000, 'o')), CompactNum_Decode("oooooo"));
}

// Every value with up to three digit characters, every group boundary, and a walk over the
// whole range with a stride that hits every residue of 64.
TEST(CompactNum, RoundTripsEveryAllowedValue) {
  for (int32_t v = -262144; v <= 262144; ++v) ASSERT_EQ(CompactNum_Decode(CompactNum_Encode(v)), v) << v;
  for (int64_t p = 64; p <= INT32_MAX; p *= 64)
    for (int64_t d : {-1, 0, 1})
      for (int64_t s : {1, -1}) {
        const int32_t v = static_cast<int32_t>(s * (p + d));
        ASSERT_EQ(CompactNum_Decode(CompactNum_Encode(v)), v) << v;
      }
  // The 64-bit counter can step past INT32_MAX without overflow. The walk ends 2302 short of
  // INT32_MAX, so that end is checked on its own below.
  for (int64_t v = -INT32_MAX; v <= INT32_MAX; v += 4099)
    ASSERT_EQ(CompactNum_Decode(CompactNum_Encode(static_cast<int32_t>(v))), v) << v;
  EXPECT_EQ(CompactNum_Decode(CompactNum_Encode(INT32_MAX)), INT32_MAX);
  EXPECT_EQ(CompactNum_Decode(CompactNum_Encode(-INT32_MAX)), -INT32_MAX);
}
