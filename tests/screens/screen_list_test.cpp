/*
 * Exercises the list of screens: its file, lookups by address, size updates, reordering and the
 * row texts. The operations are free functions on a ScreenList with the IP as key, and the last
 * argument of ScreenList_LoadSave and ScreenList_Serialize picks the direction, true for writing.
 * An unknown address is not an error; it leaves the list alone or gives a blank or minimum result.
 * Tests that touch the disk use the fixture, since they share one path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/json_record.h"
#include "core/text_file.h"
#include "screens/screen_list.h"
#include "test_root.h"

namespace {

class ScreenListFile : public ::testing::Test {
 protected:
  // std::filesystem::remove returns false for a file that does not exist, so this also works when
  // nothing was saved before.
  void SetUp() override { std::filesystem::remove(ScreenList_Path()); }
  void TearDown() override { std::filesystem::remove(ScreenList_Path()); }
};

TEST_F(ScreenListFile, SavesCompactRecordsAndLoadsThemBack) {
  ScreenList list;
  ScreenList_Add(list, "192.168.1.20", 1920, 1080, "Hall A");
  // The zero width and the empty description get no key in the file, and reading the record back
  // restores them as 0 and empty.
  ScreenList_Add(list, "192.168.1.21", 0, 720, "");
  ScreenList_LoadSave(list, true);
  EXPECT_EQ(File_ReadText(ScreenList_Path()),
            "{\"_o\":[{\"1\":\"192.168.1.20\",\"3\":1920,\"5\":1080,\"7\":\"Hall A\"},"
            "{\"1\":\"192.168.1.21\",\"5\":720}]}\n");
  ScreenList loaded;
  ScreenList_LoadSave(loaded, false);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].Description(), "Hall A");
  EXPECT_EQ(loaded[1].Width(), 0);
  int w = 0, h = 0;
  // GetSize raises each side to at least 100, so the stored width 0 comes out as 100 while Width()
  // still says 0.
  ScreenList_GetSize(loaded, "192.168.1.21", w, h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 720);
}

TEST_F(ScreenListFile, EmptyListIsNeverWritten) {
  ScreenList list;
  ScreenList_Add(list, "10.0.0.1", 800, 600, "");
  ScreenList_LoadSave(list, true);
  // Deleting the last screen and saving leaves the earlier file in place, so the deleted screen is
  // back after the next load.
  ScreenList_Delete(list, "10.0.0.1");
  ASSERT_TRUE(list.empty());
  ScreenList_LoadSave(list, true);
  ScreenList again;
  ScreenList_LoadSave(again, false);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].IP(), "10.0.0.1");
}

TEST_F(ScreenListFile, MissingEmptyOrBadFiles) {
  ScreenList list;
  ScreenList_Add(list, "kept", 1, 1, "");
  ScreenList_LoadSave(list, false);  // missing: left as it was
  EXPECT_EQ(list.size(), 1u);
  WriteRaw(ScreenList_Path(), "");
  ScreenList_LoadSave(list, false);
  EXPECT_EQ(list.size(), 1u);
  // Unlike a missing or empty file, one with unusable content replaces the list: "old" is gone.
  // The last text has two array elements, hence at most two entries, and those must be blank.
  for (const char* text : {"not json", "{\"_o\":5}", "[1,2]", "{\"_o\":[7,{\"3\":\"x\"}]}"}) {
    WriteRaw(ScreenList_Path(), text);
    ScreenList read;
    ScreenList_Add(read, "old", 1, 1, "");
    ScreenList_LoadSave(read, false);
    for (const ScreenOne_setting& s : read) {
      EXPECT_EQ(s.IP(), "") << text;
      EXPECT_EQ(s.Width(), 0) << text;
    }
    EXPECT_LE(read.size(), 2u) << text;
    EXPECT_FALSE(ScreenList_Contains(read, "old")) << text;
  }
}

TEST(ScreenList, DuplicatesActOnTheFirst) {
  Json::Value root;
  ASSERT_TRUE(Json_FromText(
      "{\"_o\":[{\"1\":\"10.0.0.5\",\"3\":50,\"5\":2000,\"7\":\"first\"},"
      "{\"1\":\"10.0.0.5\",\"3\":640,\"5\":480,\"7\":\"second\"}]}",
      root));
  ScreenList list;
  ScreenList_Serialize(list, root, false);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(ScreenList_Find(list, "10.0.0.5").Description(), "first");
  int w = 0, h = 0;
  ScreenList_GetSize(list, "10.0.0.5", w, h);
  // The first entry's width 50 is raised to 100 and its height 2000 is kept; the second entry's
  // 640x480 plays no part.
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(100, 2000));
  ScreenList_GetSize(list, "10.0.0.6", w, h);
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(100, 100));
  EXPECT_EQ(ScreenList_Find(list, "10.0.0.6").IP(), "");

  ScreenList_Modify(list, "10.0.0.5", ScreenOne_setting("10.0.0.7", 1, 2, "moved"));
  EXPECT_EQ(list[0].IP(), "10.0.0.7");
  EXPECT_EQ(list[1].Description(), "second");
  ScreenList_Modify(list, "nobody", ScreenOne_setting("x", 1, 1, ""));
  ScreenList_Delete(list, "10.0.0.5");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].IP(), "10.0.0.7");
}

// A change counts from 10 pixels on either side: 1911x1071 is 9 off on both and ignored, while
// 1910x1080 is 10 off in width and stored. Both sides are stored together.
TEST(ScreenList, UpdateSizeIgnoresSmallChanges) {
  struct Case {
    int w, h;
    bool changed;
  } cases[] = {{1911, 1071, false}, {1910, 1080, true}, {1920, 1090, true}, {1929, 1089, false}};
  for (const Case& c : cases) {
    ScreenList list;
    ScreenList_Add(list, "S", 1920, 1080, "");
    EXPECT_EQ(ScreenList_UpdateSize(list, "S", c.w, c.h), c.changed) << c.w << "x" << c.h;
    EXPECT_EQ(list[0].Width(), c.changed ? c.w : 1920);
    EXPECT_EQ(list[0].Height(), c.changed ? c.h : 1080);
  }
  ScreenList none;
  EXPECT_FALSE(ScreenList_UpdateSize(none, "S", 1, 1));
}

TEST(ScreenList, MovingStopsAtTheEnds) {
  ScreenList list;
  for (const char* ip : {"A", "B", "C"}) ScreenList_Add(list, ip, 1, 1, ip);
  EXPECT_FALSE(ScreenList_MoveUp(list, "A"));
  EXPECT_FALSE(ScreenList_MoveDown(list, "C"));
  EXPECT_FALSE(ScreenList_MoveUp(list, "Z"));
  // From A, B, C: moving C up gives A, C, B, and moving A down then gives C, A, B.
  EXPECT_TRUE(ScreenList_MoveUp(list, "C"));
  EXPECT_TRUE(ScreenList_MoveDown(list, "A"));
  std::string order;
  // Joining address and description shows that an entry moves as a whole.
  for (const auto& s : list) order += s.IP() + s.Description();
  EXPECT_EQ(order, "CCAABB");
}

TEST(ScreenList, ItemTextsAndRows) {
  const ScreenOne_setting hall("192.168.1.20", 1920, 1080, "Hall A");
  EXPECT_EQ(ScreenList_ItemText(hall), "192.168.1.20 (Hall A 1920x1080)");
  EXPECT_EQ(ScreenList_ItemText(ScreenOne_setting("1.2.3.4", 0, 0, "")), "1.2.3.4 (0x0)");
  EXPECT_EQ(ScreenList_IpOfItemText("192.168.1.20 (Hall A 1920x1080)"), "192.168.1.20");
  // The address ends at the first opening bracket, so brackets inside a description do no harm.
  // Text without a bracket is taken whole.
  EXPECT_EQ(ScreenList_IpOfItemText("192.168.1.20 (Hall (A) 1920x1080)"), "192.168.1.20");
  EXPECT_EQ(ScreenList_IpOfItemText("10.0.0.1"), "10.0.0.1");
  EXPECT_EQ(ScreenList_IpOfItemText(ScreenList_ItemText(hall)), "192.168.1.20");

  ScreenList list;
  ScreenList_Add(list, "A", 1, 2, "");
  ScreenList_Add(list, "B", 3, 4, "x");
  ScreenList_Add(list, "C", 5, 6, "");
  // Filling appends: the row already present stays in front.
  std::vector<ScreenList_Item> rows{{"old", false, false}};
  const std::vector<std::string> checked{"C"};
  ScreenList_FillListCtrl(list, rows, "B", &checked);
  // The first flag is set for the address passed in (B) and for a checked one (C), the second only
  // for the checked one.
  const std::vector<ScreenList_Item> expected{{"old", false, false},
                                              {"A (1x2)", false, false},
                                              {"B (x 3x4)", true, false},
                                              {"C (5x6)", true, true}};
  EXPECT_EQ(rows, expected);
  EXPECT_TRUE(TextList_Contains(checked, "C"));
  EXPECT_FALSE(TextList_Contains(checked, "c"));
}

}  // namespace
