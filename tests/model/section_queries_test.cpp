#include <gtest/gtest.h>

#include <memory>

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/field.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/upload_records.h"

namespace {

constexpr int kCn = 0;
constexpr int kEn = 1;

SessionOne_kk* AddSession(GroupOne_kk& group, int round, int session) {
  auto owned = std::make_unique<SessionOne_kk>();
  owned->Set_RSnum(RSnum_kk(round, session));
  return group.FileSession(std::move(owned));
}

TimeValue At(int day, int hour, int minute) {
  TimeValue t;
  Time_FromFields(t, 2024, 3, day, hour, minute, 0);
  return t;
}

}  // namespace

TEST(RSnumName, SessionPartOnlyWhenSplitOrAsked) {
  EXPECT_EQ(RSnum_NameText(RSnum_kk(3, 0), false, kCn), "第3轮");
  EXPECT_EQ(RSnum_NameText(RSnum_kk(3, 0), false, kEn), "Round No3");
  EXPECT_EQ(RSnum_NameText(RSnum_kk(3, 0), true, kEn), "Round No3 Session No1");
  EXPECT_EQ(RSnum_NameText(RSnum_kk(3, 1), false, kCn), "第3轮 第2节");
}

TEST(SectionSessions, LastAndNextNumbers) {
  GroupOne_kk group;
  EXPECT_EQ(group.LastSession(), nullptr);
  EXPECT_EQ(group.LastRoundNum(), 0);
  EXPECT_EQ(group.NextRSnum(false).Code(), 10);
  EXPECT_EQ(group.NextRSnum(true).Code(), 1);
  EXPECT_TRUE(group.SessionsForPublish().empty());

  SessionOne_kk* r1 = AddSession(group, 1, 0);
  AddSession(group, 2, 0);
  SessionOne_kk* r2s1 = AddSession(group, 2, 1);
  EXPECT_EQ(group.FindRound(1), r1);
  EXPECT_EQ(group.FindRound(3), nullptr);
  EXPECT_EQ(group.LastSession(), r2s1);
  EXPECT_EQ(group.LastRSnum().Code(), 21);
  EXPECT_EQ(group.LastRoundNum(), 2);
  EXPECT_EQ(group.NextRSnum(true).Code(), 22);
  EXPECT_EQ(group.NextRSnum(false).Code(), 30);

  std::map<int, int> counts{{2, 5}};
  group.Count_SessionsPerRound(counts);
  EXPECT_EQ(counts, (std::map<int, int>{{1, 1}, {2, 7}}));

  ASSERT_EQ(group.SessionsForPublish().size(), 1u);
  EXPECT_EQ(group.SessionsForPublish()[0], r2s1);
  group.Set_AllRoundsStarted(true);
  EXPECT_EQ(group.SessionsForPublish().size(), 3u);
}

TEST(SectionSchedule, DateOnlyOnFirstRowOfEachDay) {
  Time_SetNowFunction([] { return At(1, 8, 0); });
  FieldOne_kk field;
  GroupOne_kk* group = field.AddGroup(1, "A", "", "", "");
  field.RoundTimes().Add(RSnum_kk(1, 0), "", At(5, 9, 0), 120);
  field.RoundTimes().Add(RSnum_kk(2, 0), "Final", At(5, 13, 0), 90);
  field.RoundTimes().Add(RSnum_kk(3, 0), "", At(6, 9, 5), 60);

  ScheduleList_Publish rows;
  rows.AddRound(99, 0, 0, "", "", "");
  group->RoundTimeList(rows, kEn);
  ASSERT_EQ(rows.Rows().size(), 4u);
  const auto& head = rows.Rows()[0];
  EXPECT_EQ(head.Get_Number(), 1);
  EXPECT_EQ(head.Get_Start(), At(1, 8, 0));
  EXPECT_EQ(head.Get_Name(), "A");
  EXPECT_EQ(head.Get_Date(), "Date");
  EXPECT_EQ(head.Get_Time(), "Time");
  EXPECT_EQ(rows.Rows()[1].Get_Number(), 10);
  EXPECT_EQ(rows.Rows()[1].Get_Name(), "Round No1");
  EXPECT_EQ(rows.Rows()[1].Get_Date(), "2024-03-05");
  EXPECT_EQ(rows.Rows()[1].Get_Time(), "09:00-11:00");
  EXPECT_EQ(rows.Rows()[2].Get_Name(), "Final");
  EXPECT_EQ(rows.Rows()[2].Get_Date(), "");
  EXPECT_EQ(rows.Rows()[3].Get_Date(), "2024-03-06");
  EXPECT_EQ(rows.Rows()[3].Get_Time(), "09:05-10:05");

  // The section's own times win over the field's; a split round names every session.
  group->RoundTimes().Add(RSnum_kk(1, 1), "", At(7, 10, 0), 30);
  group->RoundTimeList(rows, kCn);
  ASSERT_EQ(rows.Rows().size(), 2u);
  EXPECT_EQ(rows.Rows()[0].Get_Date(), "日期");
  EXPECT_EQ(rows.Rows()[1].Get_Name(), "第1轮 第2节");
  EXPECT_EQ(group->RoundTime_Get(RSnum_kk(1, 1)).first, At(7, 10, 0));
  EXPECT_EQ(group->RoundTime_Get(RSnum_kk(2, 0)).first, At(5, 13, 0));
  Time_SetNowFunction(nullptr);
}

TEST(SectionField, StandInSectionAndOnlineId) {
  FieldOne_kk field;
  field.Set_MatchType(15);
  GroupOne_kk* a = field.AddGroup(1, "A", "", "", "");
  GroupOne_kk* b = field.AddGroup(2, "B", "", "", "");
  EXPECT_EQ(Node_FieldType(b), 15);
  EXPECT_EQ(Node_FieldType(&field), 15);
  EXPECT_EQ(Node_FieldType(nullptr), 0);
  EXPECT_EQ(Node_CurrentSession(b), b);
  Node_CurrentSessionCall(b, 77);
  EXPECT_EQ(b->Get_OnlineId(), 77);
  field.Set_AcrossField(true);
  EXPECT_EQ(Node_CurrentSession(b), a);
  Node_CurrentSessionCall(b, 88);
  EXPECT_EQ(a->Get_OnlineId(), 88);
  EXPECT_EQ(Node_CurrentSessionArg(b), 88);
}

TEST(UploadPolicy, Names) {
  const std::pair<int, const char*> cases[] = {{-1, "不上传"}, {0, "全部打完"}, {1, "差1副"},
                                               {2, "差2副"},   {9, "不限制"},   {3, "error"}};
  for (const auto& [policy, text] : cases) EXPECT_EQ(UploadPolicy_Text(policy), text) << policy;
}
