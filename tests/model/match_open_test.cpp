// Opening a match file: a file whose board results hold what no result can hold is refused
// whole (nothing of it reaches the open match, and its refusal comes up through every level of
// the tree); an accepted file gets the pad input of its unfinished rooms restored.
#include <gtest/gtest.h>

#include <map>

#include "core/json_record.h"
#include "model/board_result.h"
#include "model/child_list.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "match_fixture.h"
#include "model_helpers.h"
#include "pad_match.h"

namespace {

Json::Value FixtureRecord() {
  auto match = MatchFixture_Build();
  Json::Value root = WrittenRecord(*match);
  return root;
}

// The result records of one room: field f, section 0, session s, table t.
Json::Value& RoomRecords(Json::Value& root, int field, int session, int table, const char* room) {
  return root["_o"][field]["_o"][0]["_o"][session]["_o"][table][room];
}

struct BadRecordCase {
  const char* what;
  int field, session, table;
  const char* room;
  std::string record;  // the record text put in place of the room's first result
  const char* refusal;
};

std::vector<BadRecordCase> BadRecordCases() {
  return {
      // '<' holds 60 - 43 = 17 tricks over the contract.
      {"result too high", 0, 0, 0, "_V", "1}=2}<", kText_ResultOutOfRange},
      // Below 30 a character holds result + 13: 22 gives +9.
      {"old result form too high", 0, 0, 1, "_V", std::string("1}=2}") + char(22), kText_ResultOutOfRange},
      {"contract code 100", 1, 0, 0, "_V", "1}1d}+", kText_ContractOutOfRange},
      {"declarer 8", 1, 0, 0, "_C", "1}92}+", kText_ContractOutOfRange},
      {"contract of three bytes", 1, 1, 0, "_C", "5}=22}+", kText_ResultRecordBad},
      {"auction cut in a call", 1, 1, 0, "_V", "5}}2}(", kText_ResultRecordBad},
  };
}

}  // namespace

TEST(MatchOpenRefusal, BadResultRecordRefusesTheFileAndKeepsTheOpenMatch) {
  for (const BadRecordCase& c : BadRecordCases()) {
    Json::Value root = FixtureRecord();
    Json::Value& records = RoomRecords(root, c.field, c.session, c.table, c.room);
    ASSERT_TRUE(records.isArray() && !records.empty()) << c.what;
    records[0]["1"] = c.record;

    MatchFile_kk match;
    std::string refusal;
    ASSERT_TRUE(match.OpenText(MatchLock(match), R"({"1":"0.12","5":"Open one","_o":[{"1":"Kept"}]})", u"/kept.dbx", refusal));
    EXPECT_FALSE(match.OpenText(MatchLock(match), Json_ToText(root), u"/bad.dbx", refusal)) << c.what;
    EXPECT_EQ(refusal, c.refusal) << c.what;
    // Nothing of the refused file: the open match, its name and its path stay.
    EXPECT_EQ(match.Get_FilePath(), u"/kept.dbx") << c.what;
    EXPECT_EQ(match.Get_MatchName(), "Open one") << c.what;
    ASSERT_EQ(match.Fields().size(), 1u) << c.what;
    EXPECT_EQ(match.Fields()[0]->Get_FieldName(), "Kept") << c.what;
    EXPECT_EQ(match.Fields()[0]->Father(), &match) << c.what;
  }
}

TEST(MatchOpenRefusal, ReadingTheTreeReportsTheRefusalAndStoresNoBadValue) {
  Json::Value root = FixtureRecord();
  RoomRecords(root, 0, 0, 0, "_V")[0]["1"] = "1}=2}<";
  FieldList_kk read;
  Json::Value whole = root;  // reading takes the child records out of the record
  EXPECT_EQ(read.JsonIO(MatchLock(read), whole, false), kText_ResultOutOfRange);
  // The rest of the match is read; the refused result keeps no result.
  ASSERT_EQ(read.Fields().size(), 2u);
  EXPECT_EQ(read.Get_MatchName(), "Spring Cup");
  const TableOne_kk* table = read.Fields()[0]->Groups()[0]->Sessions().begin()->second->GetTable(1);
  ASSERT_NE(table, nullptr);
  const HistoryOne_newkk* result = table->FindHistory_byBoard(1, 0);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Get_Result(), kResult_None);
  EXPECT_EQ(result->Get_ContractCode(), 50);  // four spades, read from its own piece
  EXPECT_NE(table->FindHistory_byBoard(2, 0), nullptr);

  // Each level hands the first refusal up; a clean record gives none.
  Json::Value field = root["_o"][0];
  FieldOne_kk one;
  EXPECT_EQ(one.JsonIO(MatchLock(one), field, false), kText_ResultOutOfRange);
  Json::Value section = root["_o"][0]["_o"][0];
  GroupOne_kk group;
  EXPECT_EQ(group.JsonIO(MatchLock(group), section, false), kText_ResultOutOfRange);
  Json::Value clean = FixtureRecord();
  FieldList_kk fine;
  EXPECT_EQ(fine.JsonIO(MatchLock(fine), clean, false), "");
}

namespace {

// A match text with one record in every list but the named one, which holds `n` records.
std::string MatchWithList(const std::string& which, Json::ArrayIndex n) {
  auto list = [&](const std::string& name, auto make) {
    Json::Value records(Json::arrayValue);
    const Json::ArrayIndex count = name == which ? n : 1;
    for (Json::ArrayIndex i = 1; i <= count; ++i) records.append(make(static_cast<int>(i)));
    return records;
  };
  Json::Value table;
  table["1"] = 1;
  table["_V"] = list("results", [](int i) {
    Json::Value r;
    r["1"] = std::to_string(i) + "}}2";
    return r;
  });
  Json::Value session;
  session["1"] = 10;
  session["_o"] = list("tables", [&](int i) {
    Json::Value t = table;
    t["1"] = i;
    return t;
  });
  Json::Value section;
  section["0"] = "A";
  section["1"] = 1;
  section["a"]["1"] = list("entries", [](int i) {
    Json::Value e;
    e["1"] = i;
    return e;
  });
  section["_o"] = list("sessions", [&](int i) {
    Json::Value s = session;
    s["1"] = i * 10;
    return s;
  });
  Json::Value field;
  field["1"] = "F";
  field["3"] = 11;
  field["_o"] = list("sections", [&](int i) {
    Json::Value g = section;
    g["1"] = i;
    return g;
  });
  Json::Value root;
  root["1"] = "0.12";
  root["_o"] = list("fields", [&](int i) {
    Json::Value f = field;
    f["1"] = "F" + std::to_string(i);
    return f;
  });
  return Json_ToText(root);
}

}  // namespace

TEST(MatchOpenRefusal, ListsBeyondAnyTournamentRefuseTheFileAndKeepTheOpenMatch) {
  const struct {
    const char* which;
    Json::ArrayIndex limit;
  } cases[] = {
      {"fields", kMatchMax_Fields},     {"sections", kMatchMax_Sections}, {"sessions", kMatchMax_Sessions},
      {"tables", kMatchMax_Tables},     {"results", kMatchMax_ResultsPerRoom}, {"entries", kMatchMax_Entries},
  };
  for (const auto& c : cases) {
    MatchFile_kk match;
    std::string refusal;
    ASSERT_TRUE(match.OpenText(MatchLock(match), R"({"1":"0.12","5":"Open one","_o":[{"1":"Kept"}]})", u"/kept.dbx", refusal));
    EXPECT_FALSE(match.OpenText(MatchLock(match), MatchWithList(c.which, c.limit + 1), u"/big.dbx", refusal)) << c.which;
    EXPECT_EQ(refusal, kText_MatchListTooLong) << c.which;
    EXPECT_EQ(match.Get_FilePath(), u"/kept.dbx") << c.which;
    EXPECT_EQ(match.Get_MatchName(), "Open one") << c.which;
    ASSERT_EQ(match.Fields().size(), 1u) << c.which;
    EXPECT_EQ(match.Fields()[0]->Get_FieldName(), "Kept") << c.which;

    // A list right at the bound is a match like any other.
    MatchFile_kk full;
    EXPECT_TRUE(full.OpenText(MatchLock(full), MatchWithList(c.which, c.limit), u"/full.dbx", refusal)) << c.which << refusal;
  }
}

TEST(MatchOpenRefusal, CleanFixtureOpensWithEveryNodeFiledUnderTheMatch) {
  MatchFile_kk match;
  std::string refusal;
  ASSERT_TRUE(match.OpenText(MatchLock(match), Json_ToText(FixtureRecord()), u"/cup.dbx", refusal));
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(match.Get_FilePath(), u"/cup.dbx");
  EXPECT_EQ(match.Get_MatchName(), "Spring Cup");
  EXPECT_EQ(match.Settings().Get_PairImpMaxPerBoard(), 18);
  EXPECT_TRUE(match.Settings().Get_SwissWithPenalty());
  EXPECT_EQ(match.Get_CreateTime(), MatchFixture_CreateTime());
  ASSERT_EQ(match.Fields().size(), 2u);
  for (const auto& field : match.Fields()) {
    EXPECT_EQ(field->Father(), &match);
    for (const auto& group : field->Groups())
      for (const auto& [code, session] : group->Sessions())
        for (const auto& [number, table] : session->Tables()) {
          EXPECT_EQ(table->Find_Field(), field.get());
          EXPECT_TRUE(table->Find_Field()->Father()->Is_Root());
        }
  }
  // Written again, the opened match is the fixture.
  Json::Value again = WrittenRecord(match);
  EXPECT_EQ(Json_ToText(again), Json_ToText(FixtureRecord()));
}

TEST(MatchOpen, RestoresThePadInputOfUnfinishedRoomsOnly) {
  auto built = MatchFixture_Build();
  FieldOne_kk* pairs = built->Fields()[0].get();
  FieldOne_kk* teams = built->Fields()[1].get();
  for (int board = 1; board <= 3; ++board) ChangeDealGroups(MatchLock(*pairs), *pairs, [&](DealGroupMap& groups) { groups[0].Add(board, pad_match::DealText(), ""); });
  for (int board = 1; board <= 4; ++board) ChangeDealGroups(MatchLock(*teams), *teams, [&](DealGroupMap& groups) { groups[10].Add(board, pad_match::DealText(), ""); });
  for (int board = 5; board <= 6; ++board) ChangeDealGroups(MatchLock(*teams), *teams, [&](DealGroupMap& groups) { groups[11].Add(board, pad_match::DealText(), ""); });
  Json::Value root = WrittenRecord(*built);
  // A pair table whose record also holds an unfinished closed room: never restored.
  Json::Value closed(Json::arrayValue);
  closed.append(Json::Value(Json::objectValue));
  closed[0]["1"] = "1}}2";
  RoomRecords(root, 0, 0, 1, "_C") = closed;

  MatchFile_kk match;
  std::string refusal;
  ASSERT_TRUE(match.OpenText(MatchLock(match), Json_ToText(root), u"/cup.dbx", refusal)) << refusal;
  auto table = [&match](int field, int code, int number) {
    const GroupOne_kk* group = match.Fields()[field]->Groups()[0].get();
    return group->FindSession(RSnum_kk::FromCode(code))->GetTable(number);
  };
  struct Case {
    int field, code, table, room;
    int board;  // the board dealt to the pads; 0 for a room left alone
  } cases[] = {
      {0, 10, 1, 0, 0},  // every board complete
      {0, 10, 2, 0, 3},  // cancelled, cancelled, empty
      {0, 10, 2, 1, 0},  // a pair field's closed room
      {1, 10, 1, 0, 4},  {1, 10, 1, 1, 0}, {1, 10, 2, 0, 2},
      {1, 10, 2, 1, 1},  {1, 11, 1, 0, 5}, {1, 11, 1, 1, 6},
  };
  for (const Case& c : cases) {
    const TableOne_kk* t = table(c.field, c.code, c.table);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->PadState(c.room).CurrentDeal().GetBoardNumber(), c.board)
        << c.field << " " << c.code << " " << c.table << " " << c.room;
  }
}

TEST(FieldBoardColumns, CountsOpenRoomBoardsOfTheChosenSectionsAndSessions) {
  auto match = MatchFixture_Build();
  const FieldOne_kk* teams = match->Fields()[1].get();
  struct Case {
    const char* name;
    RSnum_kk number;
    std::map<int, int> counts;
  } cases[] = {
      // Session 10: tables 1 and 2 on boards 1~4; session 11: table 1 on boards 5~6.
      {"", RSnum_kk(0, 0), {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {6, 1}}},
      {"T", RSnum_kk(1, 0), {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {"T", RSnum_kk(1, 1), {{5, 1}, {6, 1}}},
      {"T", RSnum_kk(2, 0), {}},
      {"t", RSnum_kk(0, 0), {}},  // names match byte for byte
      {"A", RSnum_kk(0, 0), {}},  // a section of another field
  };
  for (const Case& c : cases) {
    std::map<int, int> counts;
    teams->Count_BoardColumns(counts, c.name, c.number);
    EXPECT_EQ(counts, c.counts) << c.name << " " << c.number.Code();
  }
  // The map is added to, not cleared.
  std::map<int, int> counts{{1, 5}};
  teams->Count_BoardColumns(counts, "T", RSnum_kk(1, 1));
  EXPECT_EQ(counts, (std::map<int, int>{{1, 5}, {5, 1}, {6, 1}}));
}
