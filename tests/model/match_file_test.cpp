/*
 * Drives a match root through its text form: text goes in by OpenText, is inspected through the
 * getters and comes out by SaveText, WrittenText or WrittenRecord. The cases cover refusal of
 * expired or damaged text, what a second open replaces or keeps, and wrongly typed members that
 * fall back to defaults. Setters, OpenText and SaveText take a MatchLock of the same root, here a
 * temporary that lives for one statement. The clock is replaced while a test runs, because an
 * absent create time is read as now.
 */
#include <gtest/gtest.h>

#include "core/json_record.h"
#include "core/time_value.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model_helpers.h"

namespace {

// A fixed moment, 14:30:07 on 5 March 2024, so that a time taken from the clock can be compared
// exactly.
TimeValue FixedNow() {
  TimeValue t;
  Time_FromFields(t, 2024, 3, 5, 14, 30, 7);
  return t;
}

class MatchFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Time_SetNowFunction(&FixedNow); }
  // The clock function outlives the test object, so it is reset here; otherwise tests run later in
  // the same process would still get the fixed moment.
  void TearDown() override { Time_SetNowFunction(nullptr); }
};

}  // namespace

TEST_F(MatchFileTest, NewRootWritesExactRecord) {
  MatchFile_kk root;
  // A new root does not take its create time from the clock: "4" holds the text that
  // SettingsStayWhenTheFileHasNone reads back as the Time_Set2000 value. Empty texts and an empty
  // field list leave no member, while "8" shows the starting IMP maximum of 15.
  EXPECT_EQ(WrittenText(root), "{\"1\":\"0.12\",\"4\":\"000110\",\"8\":{\"8\":15}}\n");
  // The temporary lock is released at the end of the statement. A named lock held across these
  // lines would make the next MatchLock on this root a second lock by the same thread.
  root.Set_MatchName(MatchLock(root), "Club night");
  BridgeScoreSetting_kk settings = root.Settings();
  settings.Set_SwissWithPenalty(true);
  // The settings were edited in a local copy, so the root changes at this call and not at the
  // setter before it. The penalty flag then shows up as "1":1 inside "8".
  root.Set_Settings(MatchLock(root), settings);
  EXPECT_EQ(WrittenText(root), "{\"1\":\"0.12\",\"4\":\"000110\",\"5\":\"Club night\",\"8\":{\"1\":1,\"8\":15}}\n");
  root.Set_CreateVersion(MatchLock(root), "7.26.79");
  root.Set_Creator(MatchLock(root), "Club");
  root.Set_CreateTime(MatchLock(root), FixedNow());
  root.Set_CurFieldIndex(MatchLock(root), 2);
  root.Set_FilePath(MatchLock(root), u"/x/a.dbx");
  // The current field index and the file path were set too but have no member in the record: they
  // belong to the running program, not to the saved match.
  EXPECT_EQ(WrittenText(root),
            "{\"1\":\"0.12\",\"2\":\"7.26.79\",\"3\":\"Club\",\"4\":\">N753H\",\"5\":\"Club night\","
            "\"8\":{\"1\":1,\"8\":15}}\n");
}

// The version has to be a text of at least "0.12": "0.13" and "1.0" are read too, while "0.11", a
// missing version, "12" without a point and the number 12 count as expired. Valid JSON that is not
// an object, such as [1,2,3], counts as damaged.
TEST_F(MatchFileTest, FormatVersionDecidesWhatIsRead) {
  // An old or unversioned file is refused as expired; one that does not parse as damaged.
  const char* const old = kText_FileVersionExpired;
  const char* const damaged = kText_FileDamaged;
  struct Case {
    const char* text;
    const char* refusal;  // null: read
  } cases[] = {
      {R"({"1":"0.11","5":"old"})", old}, {R"({"1":"0.12","5":"m"})", nullptr}, {R"({"1":"0.13","5":"m"})", nullptr},
      {R"({"1":"1.0","5":"m"})", nullptr}, {R"({"5":"m"})", old},             {R"({"1":"12","5":"m"})", old},
      {R"({"1":12,"5":"m"})", old},        {"[1,2,3]", damaged},              {R"({"1":"0.12","5":)", damaged},
      {"not json at all", damaged},
  };
  for (const auto& c : cases) {
    MatchFile_kk root;
    // A name set beforehand tells the two outcomes apart: a successful open replaces it with "m",
    // a refused one must leave both it and the empty path untouched.
    root.Set_MatchName(MatchLock(root), "before");
    std::string refusal;
    EXPECT_EQ(root.OpenText(MatchLock(root), c.text, u"/m.dbx", refusal), c.refusal == nullptr) << c.text;
    if (c.refusal == nullptr) {
      EXPECT_EQ(refusal, "");
      EXPECT_EQ(root.Get_MatchName(), "m");
      EXPECT_EQ(root.Get_FilePath(), u"/m.dbx");
    } else {
      EXPECT_EQ(refusal, c.refusal) << c.text;
      EXPECT_EQ(root.Get_MatchName(), "before");
      EXPECT_EQ(root.Get_FilePath(), u"");
    }
  }
  // The loop compares the refusals with the constants themselves, so a changed wording would pass
  // there; these two checks pin the exact text, including the language parts split by "||".
  EXPECT_EQ(std::string(kText_FileVersionExpired),
            "文件版本已经过期,无法读取.||The file version has expired.(cn:文件版本已经过期,无法读取)||<其它>");
  EXPECT_EQ(std::string(kText_FileDamaged),
            "比赛文件已损坏, 无法读取.||The match file is damaged and cannot be read.||<其它>");
}

TEST_F(MatchFileTest, DeepNestingIsRefused) {
  std::string text = "{\"1\":\"0.12\",\"_o\":";
  // With 5000 arrays opened inside "_o", a parser that recurses for each level could exhaust the
  // stack. The open has to end in an ordinary refusal instead.
  for (int i = 0; i < 5000; ++i) text += "[";
  MatchFile_kk root;
  std::string refusal;
  EXPECT_FALSE(root.OpenText(MatchLock(root), text, u"d", refusal));
  EXPECT_EQ(refusal, kText_FileDamaged);
}

TEST_F(MatchFileTest, SavesOnlyWhileAFileIsOpen) {
  MatchFile_kk root;
  // Filled beforehand so that the check for "" proves that a refused save empties the caller's
  // text and does not just leave it alone.
  std::string text = "x";
  EXPECT_FALSE(root.SaveText(MatchLock(root), text));
  EXPECT_EQ(text, "");
  std::string refusal;
  ASSERT_TRUE(root.OpenText(MatchLock(root), R"({"1":"0.12","4":"000110","5":"Cup"})", u"/m.dbx", refusal));
  ASSERT_TRUE(root.SaveText(MatchLock(root), text));
  // The opened text had no "8", yet the save writes one: the root still held its starting
  // settings, and these are written with the rest.
  EXPECT_EQ(text, "{\"1\":\"0.12\",\"4\":\"000110\",\"5\":\"Cup\",\"8\":{\"8\":15}}\n");
}

TEST_F(MatchFileTest, ShortTextIsIgnoredSilently) {
  MatchFile_kk root;
  root.Set_MatchName(MatchLock(root), "kept");
  std::string refusal = "x";
  // False with an empty refusal is a third outcome beside success and a refusal with a reason. A
  // caller that shows the refusal must expect it to be empty; the "x" put in beforehand proves
  // that it is cleared.
  EXPECT_FALSE(root.OpenText(MatchLock(root), "{}", u"/m.dbx", refusal));
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(root.Get_MatchName(), "kept");
}

TEST_F(MatchFileTest, SettingsStayWhenTheFileHasNone) {
  MatchFile_kk root;
  std::string refusal;
  ASSERT_TRUE(root.OpenText(MatchLock(root), R"({"1":"0.12","8":{"8":20,"1":1}})", u"a", refusal));
  EXPECT_EQ(root.Settings().Get_PairImpMaxPerBoard(), 20);
  EXPECT_TRUE(root.Settings().Get_SwissWithPenalty());
  // Opening a second file over the first: without an "8" the settings of the previous file stay,
  // so 20 and the penalty flag carry over although the name is replaced.
  ASSERT_TRUE(root.OpenText(MatchLock(root), R"({"1":"0.12","5":"next"})", u"b", refusal));
  EXPECT_EQ(root.Settings().Get_PairImpMaxPerBoard(), 20);
  EXPECT_TRUE(root.Settings().Get_SwissWithPenalty());
  // Absent create time reads as now; present ones are kept.
  EXPECT_EQ(root.Get_CreateTime(), FixedNow());
  // An "8" that is present but empty is different from a missing one: it replaces the settings,
  // and its absent members read as 0 and false.
  ASSERT_TRUE(root.OpenText(MatchLock(root), R"({"1":"0.12","4":"000110","8":{}})", u"c", refusal));
  EXPECT_EQ(root.Settings().Get_PairImpMaxPerBoard(), 0);
  // The stored 0 stays as read; only the value used for scoring is moved to 15.
  EXPECT_EQ(root.Settings().PairImpMaxPerBoard_InRange(), 15);
  EXPECT_FALSE(root.Settings().Get_SwissWithPenalty());
  TimeValue unset;
  Time_Set2000(unset);
  EXPECT_EQ(root.Get_CreateTime(), unset);
}

// Scoring takes a per-board IMP maximum outside 10..24 as 15, as the settings dialog does.
TEST_F(MatchFileTest, ImpMaximumOutsideTheDialogRangeCountsAsFifteen) {
  // Both ends are tested with their outer neighbours: 10 and 24 are used as they are, 9 and 25
  // become 15. An outside value is not clamped to the nearer end, so 25 gives 15 and not 24.
  const std::pair<int, int> cases[] = {{0, 15}, {9, 15}, {10, 10}, {15, 15}, {24, 24}, {25, 15}, {-12, 15}};
  for (const auto& [stored, used] : cases) {
    BridgeScoreSetting_kk settings;
    settings.Set_PairImpMaxPerBoard(stored);
    EXPECT_EQ(settings.PairImpMaxPerBoard_InRange(), used) << stored;
    EXPECT_EQ(settings.Get_PairImpMaxPerBoard(), stored) << "the stored value stays as read";
  }
}

// Settings that write no member (IMP maximum 0, no Swiss penalty) still survive a save and
// reopen; a mistyped "8" reads as such settings. Both found by fuzzing.
TEST_F(MatchFileTest, EmptySettingsSurviveSaveAndReopen) {
  for (const char* text : {R"({"1":"0.12","8":{}})", R"({"1":"0.12","8":"0x"})"}) {
    MatchFile_kk root;
    std::string refusal;
    ASSERT_TRUE(root.OpenText(MatchLock(root), text, u"a", refusal)) << text;
    ASSERT_EQ(root.Settings().Get_PairImpMaxPerBoard(), 0);
    std::string saved;
    ASSERT_TRUE(root.SaveText(MatchLock(root), saved));
    MatchFile_kk again;
    ASSERT_TRUE(again.OpenText(MatchLock(again), saved, u"a", refusal)) << saved;
    // Would be 15 if the save had left out an "8" without members: the new root starts with 15,
    // and a missing "8" keeps what is there. The writer therefore has to write the empty object.
    EXPECT_EQ(again.Settings().Get_PairImpMaxPerBoard(), 0) << saved;
    std::string saved2;
    ASSERT_TRUE(again.SaveText(MatchLock(again), saved2));
    // Saving what was just reopened must give the same text, so a repeated save and open cannot
    // drift.
    EXPECT_EQ(saved2, saved);
  }
}

TEST_F(MatchFileTest, OpenResetsIndexAndCloseKeepsCreator) {
  MatchFile_kk root;
  std::string refusal;
  ASSERT_TRUE(root.OpenText(MatchLock(root), 
      R"({"1":"0.12","2":"7.26.79","3":"Club","5":"Cup","_o":[{"1":"Pairs","2":3},{"1":"Teams","2":4}]})", u"p",
      refusal));
  EXPECT_EQ(root.Fields().size(), 2u);
  EXPECT_EQ(root.Get_CurFieldIndex(), 0);
  root.Set_CurFieldIndex(MatchLock(root), 1);
  ASSERT_TRUE(root.OpenText(MatchLock(root), R"({"1":"0.12","_o":[{"1":"A"},{"1":"B"}]})", u"p", refusal));
  // Index 1 would still be valid among the two new fields, so 0 here shows a real reset and not a
  // range correction.
  EXPECT_EQ(root.Get_CurFieldIndex(), 0);
  ASSERT_TRUE(root.OpenText(MatchLock(root), 
      R"({"1":"0.12","2":"7.26.79","3":"Club","5":"Cup","_o":[{"1":"Pairs","2":3}]})", u"p", refusal));
  // Closing: the path goes, the fields and the name go, the rest stays.
  root.Set_FilePath(MatchLock(root), u"");
  // Passing true makes the match name go with the fields; version and creator are not touched.
  root.ClearFields(MatchLock(root), true);
  EXPECT_TRUE(root.Fields().empty());
  EXPECT_EQ(root.Get_MatchName(), "");
  EXPECT_EQ(root.Get_CreateVersion(), "7.26.79");
  EXPECT_EQ(root.Get_Creator(), "Club");
}

TEST_F(MatchFileTest, WholeMatchRoundTrips) {
  const char* text =
      R"({"1":"0.13","2":"7.26.79","3":"Club","4":">N753H","5":"Cup","8":{"1":1,"8":18},)"
      R"("_o":[{"1":"Teams","2":2,"3":51,"4":33,"5":1,"6":"2=5~1000;0=-5~-1000","7":2,"8":1250,"9":300,"k":1,)"
      R"("f":[{"2":[{"1":1,"2":"x"}]},{"1":10,"2":[{"1":2}]}],"g":[{"1":10,"3":"09@53H","5":":0053H","7":"R1"}],)"
      R"("_o":[{"0":"A","1":5,"2":77,"4":1,"5":1,"X":3,"21":1,"x":4,"6":11,"61":5,"11":3,"c":"11,13;17,18",)"
      R"("7":"1~8","8":"1-4;5-8","9":"1,2;3,4","33":"1=1;-1=2|2=3,4,5,6","a":{"1":[{"1":1,"2":"Lions"},{"1":2}]},)"
      R"("f":[{"1":10,"2":[{"1":3,"3":"77777666665555544444"}]}],"e":[{"1":11,"3":"09@53H","5":":0053H"}],)"
      R"("_o":[{"1":10,"5":"09@53J","6":"0:@53J","_o":[{"1":1,"a":1,"b":2,"_V":[{"1":"1}=2}*"}],"_C":[{"1":"1}}2"}]}]}]}]}]})";
  // The expected record is parsed from the same text, and both sides are turned back into text by
  // Json_ToText, so the layout of the literal does not matter. A member that is dropped, added or
  // altered on the way through the model shows as a difference.
  Json::Value v;
  ASSERT_TRUE(Json_FromText(text, v));
  MatchFile_kk root;
  std::string refusal;
  ASSERT_TRUE(root.OpenText(MatchLock(root), text, u"m", refusal));
  Json::Value out = WrittenRecord(root);
  v["1"] = "0.12";  // the writer always writes its own format version
  EXPECT_EQ(Json_ToText(out), Json_ToText(v));
}

// These texts are well-formed JSON with a readable version, so OpenText must accept them; the
// wrong types lie deeper and cost just the member concerned.
TEST_F(MatchFileTest, HostileJsonGivesDefaultsNeverACrash) {
  const char* texts[] = {
      R"({"1":"0.12","_o":5})",
      R"({"1":"0.12","_o":{"a":1}})",
      R"({"1":"0.12","_o":[null,1,"x",[],{"_o":"s"}]})",
      R"({"1":"0.12","2":7,"3":[],"4":99,"5":{},"8":5})",
      R"({"1":"0.12","_o":[{"1":5,"2":"7","3":1e300,"7":-99999999999,"f":{"1":2},"g":7,"_o":[1,{"1":"x","33":5,"a":[1],"f":[7,{"2":"x"}],"e":[{"1":1e20,"3":5}],"_o":[{"_o":[{"_V":{"x":1},"_C":[5,{"1":7}]}]}]}]}]})",
      R"({"1":"0.12","_o":[{"_o":[{"a":{"1":[{"1":1},{"1":1},5,{"1":"2"}]},"33":"|||;;;===,,,\t\t-0=5;x=y"}]}]})",
  };
  for (const char* text : texts) {
    MatchFile_kk root;
    std::string refusal;
    ASSERT_TRUE(root.OpenText(MatchLock(root), text, u"h", refusal)) << text;
    Json::Value out = WrittenRecord(root);  // writing back what was read must not fail either
    EXPECT_TRUE(out.isObject());
  }
  MatchFile_kk root;
  std::string refusal;
  // Index 4 is the fifth text, the one with wrong types at several depths; the checks below depend
  // on its place in the array.
  ASSERT_TRUE(root.OpenText(MatchLock(root), texts[4], u"h", refusal));
  FieldOne_kk* field = root.Fields()[0].get();
  EXPECT_EQ(field->Get_FieldName(), "");  // a number where a text belongs
  EXPECT_EQ(field->Get_MatchType(), 0);   // a real too big for an int
  EXPECT_EQ(field->Get_VulSetting(), 0);
  EXPECT_TRUE(field->DealGroups().empty());
  EXPECT_TRUE(field->RoundTimes().Empty());
  // The bare 1 in "_o" still becomes a section with default values, so the object after it stays
  // at index 1.
  ASSERT_EQ(field->GroupCount(), 2);
  GroupOne_kk* second = field->Groups()[1].get();
  EXPECT_EQ(second->Get_GroupName(), "");
  EXPECT_TRUE(second->RecorderMap().empty());
  EXPECT_EQ(second->DealGroups().size(), 1u);  // both elements under key 0, the later kept
  EXPECT_EQ(second->DealGroups().at(0).Count(), 0);
}
