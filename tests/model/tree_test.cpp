/*
 * Builds small match trees in memory and checks how their nodes find, own and lose one another.
 * Nodes made by the tests are handed to their father in a unique_ptr, and the father returns a
 * plain pointer for further use; changes take a MatchLock. Upward searches and father links are
 * tested on a built tree and on one read back from JSON. The deletion test uses node types that
 * write to a shared log as they die, so the order can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/json_record.h"
#include "model/board_result.h"
#include "model/entries.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model_helpers.h"

namespace {

// root -> field -> section -> session 1.0 -> table 3 -> result of board 7 (room 0)
struct Tree {
  // Owns the nodes that the pointers below refer to, so those pointers are good only while this
  // root lives and keeps them.
  MatchFile_kk root;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* group = nullptr;
  SessionOne_kk* session = nullptr;
  TableOne_kk* table = nullptr;
  HistoryOne_newkk* result = nullptr;

  // Builds from the top down, going on with the pointer that the step before returned. After
  // std::move the local unique_ptr is empty, so the table and the result can be reached only
  // through the pointers the filing calls give back.
  Tree() {
    const MatchLock held = MatchLock::ForUnshared(root);
    field = root.AddField(held, std::make_unique<FieldOne_kk>());
    group = field->AddGroup(held, 1, "A", "", "", "");
    session = FileNewSession(held, *group, RSnum_kk(1, 0));
    auto t = std::make_unique<TableOne_kk>();
    t->Set_TableNum(MatchLock(*t), 3);  // not filed yet: nothing to lock
    table = session->FileTable(held, std::move(t));
    auto r = std::make_unique<HistoryOne_newkk>();
    r->Set_BoardNum(MatchLock(*r), 7);
    result = table->FileHistory(held, std::move(r), 0);
  }
};

}  // namespace

TEST(MatchTree, KindTestsAnswerOnlyTheirOwnKind) {
  Tree t;
  const CellBaseNode_withFatherNode* nodes[] = {&t.root, t.field, t.group, t.session, t.table, t.result,
                                                &t.group->SignupList()};
  // The result and the signup list, last in the array, are none of the five kinds tested, so both
  // must give an empty string.
  const char* expected[] = {"R", "F", "G", "S", "T", "", ""};
  for (int i = 0; i < 7; ++i) {
    // The letters of all positive answers are gathered, so a node that claims two kinds, say "GS",
    // fails just like one that claims none.
    std::string kinds;
    if (nodes[i]->Is_Root()) kinds += "R";
    if (nodes[i]->Is_Field()) kinds += "F";
    if (nodes[i]->Is_Group()) kinds += "G";
    if (nodes[i]->Is_Session()) kinds += "S";
    if (nodes[i]->Is_Table()) kinds += "T";
    EXPECT_EQ(kinds, expected[i]) << i;
  }
}

TEST(MatchTree, AncestorSearchesStartAtTheNodeItself) {
  Tree t;
  EXPECT_EQ(t.group->Find_Group(), t.group);
  EXPECT_EQ(t.result->Find_Group(), t.group);
  EXPECT_EQ(t.root.Find_Group(), nullptr);
  // The table is not the first base of its class: the search gives the whole object.
  TableOne_kk* found = t.result->Find_Table();
  EXPECT_EQ(found, t.table);
  EXPECT_EQ(found->Get_TableNum(), 3);
  // The cast moves the pointer to the base part inside the table, which is the address the
  // result's father link holds.
  EXPECT_EQ(static_cast<CellBaseNode_withFatherNode*>(found), t.result->Father());
  EXPECT_EQ(t.result->Find_Session(), t.session);
  EXPECT_EQ(t.result->Find_Field(), t.field);
  EXPECT_EQ(t.table->Find_Field(), t.field);
  // Searches go upward only: the session holds table 3 below it, but has no table above it.
  EXPECT_EQ(t.session->Find_Table(), nullptr);
  EXPECT_EQ(t.group->SignupList().Father(), t.group);
  EXPECT_EQ(t.group->SignupList().Find_Field(), t.field);
  EXPECT_EQ(t.field->Father(), &t.root);
  EXPECT_EQ(t.root.Father(), nullptr);
}

TEST(MatchTree, FatherLinksAfterReadingAFile) {
  Tree t;
  {
    const MatchLock held(t.root);
    t.group->SignupList(held).AddEntry(held, 5);
  }
  Json::Value v = WrittenRecord(t.root);
  // A second root, so the nodes are looked up again by id and number; the pointers in t still lead
  // into the first tree.
  MatchFile_kk back;
  // An empty string means the reading went well. The temporary lock lasts to the end of the full
  // expression, so it is held for the whole read.
  EXPECT_EQ(back.JsonIO(MatchLock(back), v, false), "");
  ASSERT_EQ(back.Fields().size(), 1u);
  FieldOne_kk* f = back.Fields()[0].get();
  GroupOne_kk* g = f->FindGroup_byId(1);
  ASSERT_NE(g, nullptr);
  SessionOne_kk* s = g->FindSession(RSnum_kk(1, 0));
  ASSERT_NE(s, nullptr);
  TableOne_kk* table = s->GetTable(3);
  ASSERT_NE(table, nullptr);
  HistoryOne_newkk* r = table->FindHistory_byBoard(7, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Find_Table(), table);
  EXPECT_EQ(r->Find_Group(), g);
  EXPECT_EQ(f->Father(), &back);
  // An entry's father is the list that holds it, not the section, which is one step further up.
  EXPECT_EQ(g->SignupList().FindEntry(5)->Father(), &g->SignupList());
}

namespace {

// Where the Logged types below write when they are destroyed. They use it without a null test, so
// it must point to a living vector whenever one of them dies.
std::vector<std::string>* g_log = nullptr;

// The base destructor is virtual, so deleting through a base pointer still runs this one, and runs
// it first. Its body can read the number because the base part stays whole until the body ends.
// The three types below work the same way.
struct LoggedSession : SessionOne_kk {
  explicit LoggedSession(int code) { Set_RSnum(MatchLock::ForUnshared(*this), RSnum_kk::FromCode(code)); }
  ~LoggedSession() override { g_log->push_back("session " + std::to_string(Get_RSnum().Code())); }
};
struct LoggedTable : TableOne_kk {
  explicit LoggedTable(int n) { Set_TableNum(MatchLock(*this), n); }
  ~LoggedTable() override { g_log->push_back("table " + std::to_string(Get_TableNum())); }
};
struct LoggedResult : HistoryOne_newkk {
  explicit LoggedResult(int b) { Set_BoardNum(MatchLock(*this), b); }
  ~LoggedResult() override { g_log->push_back("result " + std::to_string(Get_BoardNum())); }
};
struct LoggedField : FieldOne_kk {
  explicit LoggedField(int id) { Set_FieldId(MatchLock(*this), id); }
  ~LoggedField() override { g_log->push_back("field " + std::to_string(Get_FieldId())); }
};

}  // namespace

TEST(MatchTree, ParentsDeleteChildrenInOrder) {
  std::vector<std::string> log;
  g_log = &log;
  {
    auto root = std::make_unique<MatchFile_kk>();
    // Declared after root, so at the end of the block the lock goes before the match it was made
    // for.
    const MatchLock held(*root);
    root->AddField(held, std::make_unique<LoggedField>(1));
    FieldOne_kk* field = root->AddField(held, std::make_unique<LoggedField>(2));
    GroupOne_kk* group = field->AddGroup(held, 1, "A", "", "", "");
    // From here nodes are filed out of order: session 20 before 10, table 2 before 1, boards 9, 4,
    // 3. The log therefore shows the order in which the fathers keep them, not the order of
    // filing.
    group->FileSession(held, std::make_unique<LoggedSession>(20));
    SessionOne_kk* s = group->FileSession(held, std::make_unique<LoggedSession>(10));
    TableOne_kk* t2 = s->FileTable(held, std::make_unique<LoggedTable>(2));
    s->FileTable(held, std::make_unique<LoggedTable>(1));
    t2->FileHistory(held, std::make_unique<LoggedResult>(9), 1);
    t2->FileHistory(held, std::make_unique<LoggedResult>(4), 0);
    t2->FileHistory(held, std::make_unique<LoggedResult>(3), 0);
    root->Set_MatchName(held, "M");
    root->ClearFields(held, false);
    EXPECT_EQ(root->Get_MatchName(), "M");
    EXPECT_TRUE(root->Fields().empty());
  }
  // Reset only after the block, when the root and its nodes are gone; sooner, a destructor could
  // write through null.
  g_log = nullptr;
  // Each node logs before its base deletes its children. Fields in list order; a section's
  // sessions by key; tables by number; room 0 before room 1.
  const std::vector<std::string> expected = {"field 1", "field 2",  "session 10", "table 1",   "table 2",
                                             "result 3", "result 4", "result 9",   "session 20"};
  EXPECT_EQ(log, expected);
}

TEST(MatchTree, CurrentFieldRepairsItsIndex) {
  MatchFile_kk root;
  EXPECT_EQ(root.CurrentField(), nullptr);
  root.Set_CurFieldIndex(MatchLock(root), 3);
  EXPECT_EQ(root.CurrentField(), nullptr);
  EXPECT_EQ(root.Get_CurFieldIndex(), 3);  // untouched without fields
  FieldOne_kk* first = root.AddField(MatchLock(root), std::make_unique<FieldOne_kk>());
  FieldOne_kk* second = root.AddField(MatchLock(root), std::make_unique<FieldOne_kk>());
  // With two fields the valid indexes are 0 and 1, so 5 lies past the end and -1 before the start.
  for (int index : {5, -1}) {
    root.Set_CurFieldIndex(MatchLock(root), index);
    // A reader is given the first field and leaves the index; the changer's access repairs it.
    EXPECT_EQ(std::as_const(root).CurrentField(), first);
    EXPECT_EQ(root.Get_CurFieldIndex(), index);
    EXPECT_EQ(root.CurrentField(MatchLock(root)), first);
    EXPECT_EQ(root.Get_CurFieldIndex(), 0);
  }
  root.Set_CurFieldIndex(MatchLock(root), 1);
  EXPECT_EQ(root.CurrentField(), second);
}

TEST(MatchTree, RootQueries) {
  MatchFile_kk root;
  FieldOne_kk* pairs = root.AddField(MatchLock(root), std::make_unique<FieldOne_kk>());
  pairs->Set_FieldName(MatchLock(*pairs), "Open Pairs");
  pairs->Set_MatchType(MatchLock(*pairs), 15);
  pairs->AddGroup(MatchLock(*pairs), 4, "P", "", "", "");
  FieldOne_kk* teams = root.AddField(MatchLock(root), std::make_unique<FieldOne_kk>());
  teams->Set_MatchType(MatchLock(*teams), 51);
  teams->AddGroup(MatchLock(*teams), 7, "T1", "", "", "");
  teams->AddGroup(MatchLock(*teams), 4, "T2", "", "", "");
  FieldOne_kk* whist = root.AddField(MatchLock(root), std::make_unique<FieldOne_kk>());
  whist->Set_MatchType(MatchLock(*whist), 59);
  whist->AddGroup(MatchLock(*whist), 9, "W", "", "", "");

  // The name is compared without regard to case but as a whole, so "open" does not find "Open
  // Pairs".
  EXPECT_EQ(root.FindField_byName("open pairs"), pairs);
  EXPECT_EQ(root.FindField_byName("open"), nullptr);
  EXPECT_EQ(root.FindGroup_byId(4)->Get_GroupName(), "P");  // first match wins
  EXPECT_EQ(root.FindGroup_byId(9)->Get_GroupName(), "W");
  EXPECT_EQ(root.FindGroup_byId(8), nullptr);
  // The sections of the type 51 field come in the order they were added, 7 before 4. Those of
  // types 15 and 59 are left out, even though id 4 also occurs in the pairs field.
  const std::vector<std::pair<int, std::string>> team_groups = {{7, "T1"}, {4, "T2"}};
  EXPECT_EQ(root.TeamGroups(), team_groups);
}

TEST(MatchTree, EntryListRefusesTakenNumbers) {
  SignupList_kk list;
  const MatchLock held(list);  // filed in no match
  ASSERT_NE(list.AddEntry(held, 3), nullptr);
  // A number already taken gives null, so a caller has to test the result before using it.
  EXPECT_EQ(list.AddEntry(held, 3), nullptr);
  EXPECT_EQ(list.FindEntry(0), nullptr);
  EXPECT_EQ(list.FindEntry(3)->Father(), &list);
  Json::Value v = WrittenRecord(list);
  EXPECT_EQ(Json_ToText(v), "{\"1\":[{\"1\":3}]}\n");
  SignupList_kk empty;
  Json::Value none = WrittenRecord(empty);
  // A list without entries leaves the record null rather than writing an empty array.
  EXPECT_TRUE(none.isNull());
}
