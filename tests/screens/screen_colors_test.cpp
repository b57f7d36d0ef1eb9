/*
 * Checks how big screen colours are looked up, changed and kept in a JSON file at one fixed path.
 * The fixture deletes that file around each test, so a test starts with none, and `File()` parses
 * it afresh from disk to compare what was stored with what the table returns.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/json_record.h"
#include "core/text_file.h"
#include "screens/screen_colors.h"
#include "test_root.h"

namespace {

class ScreenColors : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove(BigScreenColor_Path()); }
  void TearDown() override { std::filesystem::remove(BigScreenColor_Path()); }

  Json::Value File() {
    Json::Value v;
    EXPECT_TRUE(Json_FromText(File_ReadText(BigScreenColor_Path()), v));
    return v;
  }
};

// Key 11 holds the background and key 1 the grid. The grid's colour is 0, which is left out of the
// file and still reads back as 0.
TEST_F(ScreenColors, FirstLookupWritesTheProjectorScheme) {
  ScreenColor_Table table;
  EXPECT_EQ(table.ScreenColor(ScreenColor_Background), 0xFFFFFFu);
  EXPECT_EQ(table.ScreenColor(ScreenColor_Title), 0xCC5821u);
  EXPECT_EQ(table.ScreenColor(ScreenColor_Grid), 0u);
  EXPECT_EQ(table.ScreenColor(ScreenColor_GridHome), 0x0000D8u);
  EXPECT_EQ(table.ScreenColor(ScreenColor_GridAway), 0xC00000u);
  const Json::Value file = File();
  EXPECT_EQ(Json_GetInt(file, "11"), 0xFFFFFF);
  EXPECT_FALSE(file.isMember("1"));
}

TEST_F(ScreenColors, SchemesAndSingleColours) {
  ScreenColor_Table table;
  table.ApplyScreenColorScheme(true);
  EXPECT_EQ(table.ScreenColor(ScreenColor_Grid), 0xD4D4D4u);
  EXPECT_EQ(table.ScreenColor(ScreenColor_Background), 0x800000u);
  EXPECT_EQ(Json_GetInt(File(), "1"), 0xD4D4D4);
  table.ApplyScreenColorScheme(false);
  EXPECT_EQ(table.ScreenColor(ScreenColor_Grid), 0u);
  EXPECT_FALSE(File().isMember("1"));

  // With `true` the call stores the given colour and returns 0, not the colour.
  EXPECT_EQ(table.ScreenColor(ScreenColor_Title, true, 0x4040FF), 0u);
  EXPECT_EQ(Json_GetInt(File(), "5"), 0x4040FF);
  // A fresh desktop reads the file.
  ScreenColor_Table later;
  EXPECT_EQ(later.ScreenColor(ScreenColor_Title), 0x4040FFu);
  // Storing 0 removes the key.
  EXPECT_EQ(later.ScreenColor(ScreenColor_Title, true, 0), 0u);
  EXPECT_FALSE(File().isMember("5"));
}

TEST_F(ScreenColors, UnparsableFileReadsZeroAndIsReadAgain) {
  WriteRaw(BigScreenColor_Path(), "{broken");
  ScreenColor_Table table;
  EXPECT_EQ(table.ScreenColor(ScreenColor_Background), 0u);
  EXPECT_EQ(File_ReadText(BigScreenColor_Path()), "{broken");
  // 8388608 is 0x800000. The same table finds it, so the failed read was not remembered.
  WriteRaw(BigScreenColor_Path(), "{\"11\":8388608}");
  EXPECT_EQ(table.ScreenColor(ScreenColor_Background), 0x800000u);
}

}  // namespace
