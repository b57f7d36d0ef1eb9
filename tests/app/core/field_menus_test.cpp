/*
 * Checks the file and field menus and the actions behind them without a window. The tests build a
 * menu model from a few flags, a language and, for the field menu, a match, then compare row ids,
 * labels and check marks. The actions run on in-memory matches and are judged by the state they
 * leave. Questions go to a scripted prompt, which is given its answer before the call and keeps
 * what was asked.
 */
#include "app/core/field_menus.h"

#include <gtest/gtest.h>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "platform/prompt.h"
#include "tests/app/core/field_tree_fixture.h"

namespace {

// The ids come out in row order, so comparing them with a literal vector checks the order of the
// menu as well as the greying.
std::vector<int> Ids(const PopupMenu_Model& menu, bool enabled) {
  std::vector<int> ids;
  for (const auto& row : menu.Rows())
    if (!row.separator && row.enabled == enabled) ids.push_back(row.id);
  return ids;
}

TEST(FileMenu, GreyingFollowsTheOpenFileAndTheAccount) {
  // The first flag says whether a file is open, the second whether there is an online account.
  // Rows 1001, 1003 and 1012 go grey while a file is open, 1008, 1009, 1011 and 1091 while none
  // is; 1018 depends on the account alone.
  const PopupMenu_Model closed = FileMenu_Build(false, true, Lang_English);
  EXPECT_EQ(Ids(closed, false), (std::vector<int>{1008, 1009, 1011, 1091}));
  EXPECT_EQ(Ids(closed, true), (std::vector<int>{1001, 1003, 1012, 1018, 1093, 1095, 1096, 1999}));
  const PopupMenu_Model open = FileMenu_Build(true, true, Lang_Chinese);
  EXPECT_EQ(Ids(open, false), (std::vector<int>{1001, 1003, 1012}));
  // No online account: the download is greyed, with or without a file.
  EXPECT_EQ(Ids(FileMenu_Build(true, false, Lang_English), false), (std::vector<int>{1001, 1003, 1012, 1018}));
  EXPECT_EQ(Ids(FileMenu_Build(false, false, Lang_English), false), (std::vector<int>{1008, 1009, 1011, 1018, 1091}));
  EXPECT_EQ(open.Find(1091)->label, "桥牌设置...");
  EXPECT_EQ(open.Find(1096)->label, "WBF 20VP换算表");
  EXPECT_EQ(closed.Find(1096)->label, "WBF 20 VP sheet");
  EXPECT_EQ(open.Find(1999)->label, "退出");
}

TEST(FieldMenu, RowsChecksAndGreying) {
  auto match = field_tree_fixture::Build();
  // Field rows are numbered from 1031 by position: 1031 is field 0 and 1032 is field 1, which the
  // fixture makes current, hence the check mark.
  PopupMenu_Model menu = FieldMenu_Build(*match, true, false, Lang_English);
  EXPECT_TRUE(menu.Find(1001)->enabled);
  EXPECT_EQ(menu.Find(1031)->label, "Open Pairs (1)");
  EXPECT_FALSE(menu.Find(1031)->checked);
  EXPECT_TRUE(menu.Find(1032)->checked);
  EXPECT_EQ(Ids(menu, true), (std::vector<int>{1001, 1031, 1032, 1009, 1015, 1017}));
  // A true third argument or a false second one is enough by itself to grey 1001.
  EXPECT_FALSE(FieldMenu_Build(*match, true, true, Lang_English).Find(1001)->enabled);
  EXPECT_FALSE(FieldMenu_Build(*match, false, false, Lang_English).Find(1001)->enabled);
  // A file without a field: settings on (it creates one), New section and Delete off.
  MatchFile_kk empty;
  menu = FieldMenu_Build(empty, true, false, Lang_Chinese);
  EXPECT_EQ(Ids(menu, true), (std::vector<int>{1001, 1015}));
  EXPECT_EQ(menu.Find(1009)->label, "新建比赛组...");
  EXPECT_TRUE(FieldMenu_SelectField(*match, 0));
  EXPECT_FALSE(FieldMenu_SelectField(*match, 2));
  EXPECT_EQ(match->CurrentField()->Get_FieldName(), "Open Pairs");
}

TEST(FieldMenu, DeleteCurrentField) {
  ScriptedPrompt prompt;
  auto match = field_tree_fixture::Build();
  EXPECT_FALSE(FieldMenu_DeleteCurrent(*match, Lang_English, Prompt_Hooks(prompt)));
  EXPECT_EQ(prompt.asked().back().text,
            "The field already has sections and cannot be deleted!(cn:赛段中已经有组,不能删除).");
  // A field without sections gets past the refusal above. It has to be made current, index 2,
  // because the deletion takes no field argument. The locks are temporaries that end with their
  // statements, so the test holds none while the deletion runs.
  auto field = std::make_unique<FieldOne_kk>();
  field->Set_FieldName(MatchLock(*field), "Empty");
  match->AddField(MatchLock(*match), std::move(field));
  match->Set_CurFieldIndex(MatchLock(*match), 2);
  prompt.Answer(false);
  EXPECT_FALSE(FieldMenu_DeleteCurrent(*match, Lang_English, Prompt_Hooks(prompt)));
  EXPECT_EQ(prompt.asked().back().kind, ScriptedPrompt::Asked::OkCancel);
  EXPECT_EQ(match->Fields().size(), 3u);
  prompt.Answer(true);
  EXPECT_TRUE(FieldMenu_DeleteCurrent(*match, Lang_English, Prompt_Hooks(prompt)));
  EXPECT_EQ(match->Fields().size(), 2u);
  // With the last of three fields gone, index 2 would point past the end; the index returns to 0,
  // not to the neighbour at 1.
  EXPECT_EQ(match->Get_CurFieldIndex(), 0);
}

TEST(FieldMenu, NewSectionPauses) {
  struct Case {
    int type;
    bool self_print;
  } cases[] = {{MatchType_PairCommunication, true}, {MatchType_Mitchell, true},      {MatchType_ThreeQuarterHowell, true},
               {MatchType_TeamAmericanWhist, true}, {MatchType_IndividualSheet, true}, {MatchType_MitchellSameBoards, false},
               {MatchType_TeamSwiss, false},        {MatchType_IndividualSwiss, false}};
  for (const Case& c : cases) {
    MatchFile_kk match;
    auto field = std::make_unique<FieldOne_kk>();
    field->Set_MatchType(MatchLock(*field), c.type);
    FieldOne_kk* f = match.AddField(MatchLock(match), std::move(field));
    GroupOne_kk* first = f->AddGroup(MatchLock(*f), 1, "A", "", "", "");
    // Called right after each section is added: the first leaves the recorders running and the
    // second pauses them, whatever the type. The self-print pause differs by type and is checked
    // on the first section.
    FieldMenu_NewSectionPauses(match, *first, c.type);
    EXPECT_EQ(first->Get_PauseSelfPrint(), c.self_print) << c.type;
    EXPECT_FALSE(first->Get_PauseRecorders());
    GroupOne_kk* second = f->AddGroup(MatchLock(*f), 2, "B", "", "", "");
    FieldMenu_NewSectionPauses(match, *second, c.type);
    EXPECT_TRUE(second->Get_PauseRecorders());
  }
}

TEST(FileMenu, FileInfoText) {
  MatchFile_kk match;
  match.Set_Creator(MatchLock(match), "Club");
  match.Set_CreateVersion(MatchLock(match), "2.1");
  TimeValue t = 0;
  Time_FromFields(t, 2026, 1, 31, 18, 5, 9);
  match.Set_CreateTime(MatchLock(match), t);
  match.Set_FilePath(MatchLock(match), u"/m/a.dbx");
  EXPECT_EQ(FileMenu_FileInfoText(match, Lang_English),
            "Creator: Club\r\nCreated with version: 2.1\r\nCreated: 2026-01-31 18:05:09\r\n\r\n/m/a.dbx\r\n");
  EXPECT_EQ(FileMenu_FileInfoText(match, Lang_Chinese),
            "创建者: Club\r\n创建版本: 2.1\r\n创建时间: 2026-01-31 18:05:09\r\n\r\n/m/a.dbx\r\n");
  // A new match's creation time is the date that means "not set", and no creator is named:
  // neither is shown as a value.
  MatchFile_kk fresh;
  TimeValue not_set = 0;
  Time_Set2000(not_set);
  fresh.Set_CreateTime(MatchLock(fresh), not_set);
  fresh.Set_CreateVersion(MatchLock(fresh), "2.1");
  fresh.Set_FilePath(MatchLock(fresh), u"/m/b.dbx");
  const std::string info = FileMenu_FileInfoText(fresh, Lang_English);
  EXPECT_EQ(info, "Created with version: 2.1\r\n\r\n/m/b.dbx\r\n");
  EXPECT_EQ(info.find("2000-01-01"), std::string::npos);
}

}  // namespace
