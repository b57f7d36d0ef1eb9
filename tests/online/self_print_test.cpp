// The kiosk's range text, the print lists it gets back and the log of printed scorecards.
#include <gtest/gtest.h>

#include <string>

#include "core/json_record.h"
#include "core/match_types.h"
#include "model/table_pad_state.h"
#include "model/upload_records.h"
#include "online/self_print.h"
#include "compact_json.h"

namespace {

using Range = SelfPrint_vx::PartialMatchingPrinting_list;
using PrintList = SelfPrint_vx::SignupList_SelfPrint;

TEST(SelfPrintRange, ParsesFullWidthAndLowerCase) {
  Range range;
  // Full-width "～" and "；" work like "~" and ";". Each part is a section, optionally followed by
  // "#" and its entries.
  range.ParseText("a#1～3；b");
  ASSERT_EQ(range.Items().size(), 2u);
  EXPECT_EQ(range.Items()[0].section, "A");
  EXPECT_EQ(range.Items()[0].entries, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(range.Items()[1].section, "B");
  // An empty set of entries stands for the whole section, not for no entries.
  EXPECT_TRUE(range.Items()[1].entries.empty());
}

TEST(SelfPrintRange, Matches) {
  // A part without a section name applies to any section, and a blank text matches everything.
  // Parts are alternatives, so one match is enough, and empty parts are skipped. A reversed range
  // such as 3~1 still covers 2, while the huge range matches nothing, not even its first entry. A
  // section name has to match in full: "open" does not find "Open A".
  const struct {
    const char* text;
    int entry;
    const char* section;
    bool matches;
  } cases[] = {
      {"a#1～3；b", 2, "A", true},   {"a#1～3；b", 4, "A", false}, {"a#1～3；b", 40, "b", true},
      {"a#1～3；b", 1, "C", false},  {"#5", 5, "A", true},          {"#5", 5, "Z", true},
      {"#5", 6, "A", false},         {"   ", 7, "Q", true},         {"", 7, "Q", true},
      {"X#1;a#2", 2, "A", true},     {"X#1;a#2", 1, "A", false},    {"A#3~1#9", 2, "A", true},
      {"a#1;;b#2", 2, "B", true},    {"A#1~999999999", 1, "A", false},
      // The range text loses its blanks; the section's name is matched without them too.
      {"open a#1", 1, "Open A", true}, {"OPENA", 3, "Open  A", true}, {"open#1", 1, "Open A", false},
  };
  for (const auto& c : cases) {
    Range range;
    range.ParseText(c.text);
    EXPECT_EQ(range.Matches(c.entry, c.section), c.matches) << c.text << " " << c.entry << " " << c.section;
  }
}

TEST(PrintLog, KeysAndJson) {
  PrintLog log;
  PrintLog_MarkPrinted(log, 12, 7, 21);
  // The arguments are section, entry, round key, but the stored key puts the round key in the
  // middle: 12, 7, 21 becomes "12#21#7".
  EXPECT_EQ(log.keys.count("12#21#7"), 1u);
  PrintLog_MarkPrinted(log, 3, 5, 0);
  EXPECT_EQ(log.keys.count("3#0#5"), 1u);
  EXPECT_TRUE(PrintLog_IsPrinted(log, 3, 5, 0));
  // The round key is part of the mark, so a scorecard printed under 0 is not printed under 11.
  EXPECT_FALSE(PrintLog_IsPrinted(log, 3, 5, 11));

  PrintLog one;
  PrintLog_MarkPrinted(one, 12, 7, 21);
  std::string text;
  // The last argument gives the direction: true writes the log into the text, false fills the log
  // from it.
  PrintLog_Serialize(one, text, true);
  Json::Value array;
  ASSERT_TRUE(Json_FromText(text, array));
  EXPECT_EQ(CompactJson(array), R"([{"1":"12#21#7","3":1}])");
}

TEST(PrintLog, SerializeEdgeCases) {
  PrintLog empty;
  std::string text = "stale";
  PrintLog_Serialize(empty, text, true);
  // An empty log overwrites the text with an empty string instead of leaving the old content or
  // writing "[]".
  EXPECT_EQ(text, "");
  for (const char* stored : {"", "[]", "not json", "{\"1\":\"3#0#5\"}", "[1,\"x\",{\"3\":1}]"}) {
    PrintLog log;
    // The log starts with a mark to show that loading replaces the content, even when the text is
    // empty, malformed, not an array or has no usable rows.
    PrintLog_MarkPrinted(log, 1, 1, 1);
    std::string in = stored;
    PrintLog_Serialize(log, in, false);
    EXPECT_TRUE(log.keys.empty()) << stored;
  }
  PrintLog log;
  std::string in = R"([{"1":"3#0#5","3":1},{"1":"12#21#7"}])";
  PrintLog_Serialize(log, in, false);
  // The second stored row has no "3" and is still read as printed; the key in "1" is enough.
  EXPECT_TRUE(PrintLog_IsPrinted(log, 3, 5, 0));
  EXPECT_TRUE(PrintLog_IsPrinted(log, 12, 7, 21));
}

TEST(PrintLog, EraseAndEraseEntries) {
  PrintLog log;
  for (int entry : {1, 2, 3}) PrintLog_MarkPrinted(log, 4, entry, 11);
  PrintLog_MarkPrinted(log, 4, 1, 21);
  // Here the round key comes before the entry, the reverse of PrintLog_MarkPrinted. All are plain
  // ints, so a swap would compile and miss the mark.
  PrintLog_Erase(log, 4, 11, 1);
  EXPECT_FALSE(PrintLog_IsPrinted(log, 4, 1, 11));
  EXPECT_TRUE(PrintLog_IsPrinted(log, 4, 1, 21));
  PrintLog_Erase(log, 4, 11, 9);  // absent: nothing happens
  PrintLog_EraseEntries(log, 4, 11, {2, 3});
  // Four marks less entry 1 and then entries 2 and 3 of round key 11 leave entry 1 under 21.
  EXPECT_EQ(log.keys.size(), 1u);
}

TEST(PrintLog, DeletedTableLosesItsMarksAcrossSaveAndReopen) {
  const struct {
    int type;
    int key;
  } cases[] = {{MatchType_TeamSwiss, 21}, {MatchType_Mitchell, 0}};
  for (const auto& c : cases) {
    PrintLog log;
    // Marking and erasing must use the same mapped key. For the Mitchell type 21 becomes 0, so
    // erasing with a plain 21 would look for "1#21#5" while the log holds "1#0#5".
    const int logged = PrintLog_TableRoundKey(c.type, 21);
    EXPECT_EQ(logged, c.key);
    PrintLog_MarkPrinted(log, 1, 5, logged);
    PrintLog_MarkPrinted(log, 1, 6, logged);
    PrintLog_MarkPrinted(log, 1, 7, logged);
    // The table seating 5 and 6 is deleted; the side file is written again.
    PrintLog_EraseEntries(log, 1, PrintLog_TableRoundKey(c.type, 21), {5, 6});
    std::string side_file;
    PrintLog_Serialize(log, side_file, true);
    PrintLog reopened;
    PrintLog_Serialize(reopened, side_file, false);
    EXPECT_FALSE(PrintLog_IsPrinted(reopened, 1, 5, logged));
    EXPECT_FALSE(PrintLog_IsPrinted(reopened, 1, 6, logged));
    // Entry 7 was not at the deleted table, so its mark has to survive the save and the reload.
    EXPECT_TRUE(PrintLog_IsPrinted(reopened, 1, 7, logged));
  }
}

TEST(SelfPrintList, PrintedUnprintedAndLoginLists) {
  PrintLog log;
  PrintLog_MarkPrinted(log, 1, 5, 21);
  Range range;
  range.ParseText("a");
  PrintList printed;    // 215
  PrintList unprinted;  // 216
  PrintList login;      // 203
  for (int entry : {5, 6}) {
    // AddFiltered keeps the entries whose printed state equals the flag; a null range, as in the
    // next call, sets no limit. AddMarked keeps both states and flags them, but still drops
    // section B, which is outside the range "a".
    printed.AddFiltered(1, entry, &range, log, 21, true, PeerText_Plain("A"), PeerText_Plain("E" + std::to_string(entry)));
    unprinted.AddFiltered(1, entry, nullptr, log, 21, false, PeerText_Plain("A"), PeerText_Plain("E" + std::to_string(entry)));
    login.AddMarked(1, entry, &range, log, 21, PeerText_Plain("A"), PeerText_Plain("E" + std::to_string(entry)));
    login.AddMarked(2, entry, &range, log, 21, PeerText_Plain("B"), PeerText_Plain("out of range"));
  }
  Json::Value record(Json::objectValue);
  printed.ToJson(record);
  EXPECT_EQ(CompactJson(record), R"({"_o":[{"4":1,"5":"A","6":5,"7":"E5"}]})");
  record = Json::Value(Json::objectValue);
  unprinted.ToJson(record);
  EXPECT_EQ(CompactJson(record), R"({"_o":[{"4":1,"5":"A","6":6,"7":"E6"}]})");
  record = Json::Value(Json::objectValue);
  login.ToJson(record);
  // The "9" marks the entry that is not printed yet; the printed entry 5 goes without it.
  EXPECT_EQ(CompactJson(record), R"({"_o":[{"4":1,"5":"A","6":5,"7":"E5"},{"4":1,"5":"A","6":6,"7":"E6","9":1}]})");

  // Once the log is emptied nothing is listed as printed, and the reply has no "_o".
  std::string none;
  // Loading from an empty text is what empties the log here.
  PrintLog_Serialize(log, none, false);
  PrintList after;
  after.AddFiltered(1, 5, nullptr, log, 21, true, PeerText_Plain("A"), PeerText_Plain("E5"));
  record = Json::Value(Json::objectValue);
  after.ToJson(record);
  EXPECT_EQ(CompactJson(record), "{}");
}

TEST(BoardHistoryToPad, PassedOutBoardWritesNoScore) {
  std::vector<BoardHistoryList_toPad::BoardHistory_one> list;
  // Four spades with an overtrick, not vulnerable, scores 420 + 30 = 450.
  BoardHistoryList_toPad::AddOne(list, 3, PeerText_Plain("4SN+1"), 450);
  BoardHistoryList_toPad::AddOne(list, 4, PeerText_Plain("Pass"), 0);
  Json::Value array(Json::arrayValue);
  BoardHistoryList_toPad::ToJson(list, array);
  // A score of 0 is left out, so the passed-out board has no "5" at all.
  EXPECT_EQ(CompactJson(array), R"([{"1":3,"3":"4SN+1","5":450},{"1":4,"3":"Pass"}])");
}

}  // namespace
