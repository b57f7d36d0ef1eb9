#include <gtest/gtest.h>

#include "core/text_bilingual.h"
#include "core/text_list.h"

// A list reads as each language writes one; empty items leave no doubled separator.
TEST(TextList, EachLanguageItsSeparator) {
  EXPECT_EQ(Text_JoinNumbers({3, 5, 7}, Lang_English), "3, 5, 7");
  EXPECT_EQ(Text_JoinNumbers({3, 5, 7}, Lang_Chinese), "3、5、7");
  EXPECT_EQ(Text_JoinNumbers({12}, Lang_Chinese), "12");
  EXPECT_EQ(Text_JoinNumbers({}, Lang_English), "");
  EXPECT_EQ(Text_JoinList({"张伟", "", "Ann Lee"}, Lang_Chinese), "张伟、Ann Lee");
  EXPECT_EQ(Text_JoinList({"", "Ann", "Bob"}, Lang_English), "Ann, Bob");
}

// Runs of numbers keep their "~" and are listed as the language lists.
TEST(TextList, RunsOfNumbers) {
  EXPECT_EQ(IntList_ToRangeList({3, 4, 5, 7}, Lang_English), "3~5, 7");
  EXPECT_EQ(IntList_ToRangeList({3, 4, 5, 7}, Lang_Chinese), "3~5、7");
  EXPECT_EQ(IntList_ToRangeList({}, Lang_Chinese), "");
  EXPECT_EQ(IntList_ToSortedRangeList({1, 2, 4, -1, -2, -4}, Lang_English), "1~2, 4, -1~-2, -4");
  EXPECT_EQ(IntList_ToSortedRangeList({1, 2, 4, -1, -2, -4}, Lang_Chinese), "1~2、4、-1~-2、-4");
}
