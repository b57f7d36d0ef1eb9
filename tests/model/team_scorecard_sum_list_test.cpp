/*
 * Checks that one method of the sum list works both ways: given text, it replaces the rows and
 * returns an empty string; given an empty string, it returns the rows as text and keeps them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/table_texts.h"

namespace {

TEST(TeamScorecardSumList, TextFormBothWays) {
  // The third text takes all that follows the second comma, so "a,b,c,d" ends in "c,d". A closing
  // ";" adds no row.
  struct Case {
    const char* text;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"a,b;c", {{"a", "b", ""}, {"c", "", ""}}},
      {"a,b,c,d", {{"a", "b", "c,d"}}},
      {"IMP,10,0;VP,15,5;", {{"IMP", "10", "0"}, {"VP", "15", "5"}}},
      {";", {{"", "", ""}}},
  };
  for (const Case& c : cases) {
    TeamScorecard_sum_List list;
    // With this row already there, the size check fails if reading appends instead of replacing.
    list.Add("old", "1", "2");
    EXPECT_EQ(list.FromText(c.text), "") << c.text;
    ASSERT_EQ(list.Rows().size(), c.rows.size()) << c.text;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(list.Rows()[i].Get_Label(), c.rows[i][0]) << c.text;
      EXPECT_EQ(list.Rows()[i].Get_TextA(), c.rows[i][1]) << c.text;
      EXPECT_EQ(list.Rows()[i].Get_TextB(), c.rows[i][2]) << c.text;
    }
  }
  TeamScorecard_sum_List list;
  EXPECT_EQ(list.FromText(""), "");
  list.Add("IMP", "10", "0");
  list.Add("VP", "", "5");
  EXPECT_EQ(list.FromText(""), "IMP,10,0;VP,,5");
  EXPECT_EQ(list.Rows().size(), 2u);
}

}  // namespace
