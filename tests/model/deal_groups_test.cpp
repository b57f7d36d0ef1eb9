/*
 * Checks the search for the next deal that lacks a double-dummy result, and the JSON form of the
 * deal lists and of the rounds' start and end times. The search is tried on a bare DealGroupMap
 * first, then through a whole match, where solving or skipping one deal must bring up the next in
 * order. The round-time tests use fixed times, a replaced clock for the proposed span, and the
 * running clock for records read without times.
 */
#include <gtest/gtest.h>

#include "core/json_record.h"
#include "core/time_value.h"
#include "model/deal_groups.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model_helpers.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// Twenty characters, the length the search takes as a finished result; an empty or shorter text
// leaves the deal waiting.
const char* const kSolved = "77777666665555544444";

// All times fall on one fixed day with zero seconds, so spans can be compared for equality.
TimeValue At(int hour, int minute) {
  TimeValue t;
  Time_FromFields(t, 2024, 3, 5, hour, minute, 0);
  return t;
}

}  // namespace

// Key 10 is filled after key 20 yet searched first, so keys decide before insertion order. A bare
// map has no owner to name, hence section 0 and an empty field name.
TEST(DealGroups, FindUnsolvedWalksKeysThenListOrder) {
  DealGroupMap groups;
  EXPECT_FALSE(groups.FindUnsolved().Get_Found());
  groups[20].Add(5, "", "");
  groups[10].Add(1, "", kSolved);
  groups[10].Add(2, "", "7777766666");  // rows that do not make 20 characters
  DDS_data_dealOne job = groups.FindUnsolved();
  EXPECT_TRUE(job.Get_Found());
  EXPECT_EQ(job.Get_DealGroupKey(), 10);
  EXPECT_EQ(job.deal.GetBoardNumber(), 2);
  EXPECT_EQ(job.Get_GroupId(), 0);
  EXPECT_EQ(job.Get_FieldName(), "");
}

// Deals are added to the sections and the second field before the first field's own list, so the
// expected order cannot come from the order of adding. Each step solves the deal just found and
// asks again.
TEST(DealGroups, NextJobSearchesFieldThenItsSections) {
  MatchFile_kk root;
  FieldOne_kk* first = root.AddField(MatchLock(root), std::make_unique<FieldOne_kk>());
  first->Set_FieldName(MatchLock(*first), "F1");
  FieldOne_kk* second = root.AddField(MatchLock(root), std::make_unique<FieldOne_kk>());
  second->Set_FieldName(MatchLock(*second), "F2");
  GroupOne_kk* a = first->AddGroup(MatchLock(*first), 3, "A", "", "", "");
  GroupOne_kk* b = first->AddGroup(MatchLock(*first), 4, "B", "", "", "");
  ChangeDealGroups(MatchLock(*a), *a, [&](DealGroupMap& groups) { groups[0].Add(1, "", kSolved); });
  ChangeDealGroups(MatchLock(*b), *b, [&](DealGroupMap& groups) { groups[0].Add(8, "", ""); });
  ChangeDealGroups(MatchLock(*second), *second, [&](DealGroupMap& groups) { groups[0].Add(9, "", ""); });
  ChangeDealGroups(MatchLock(*first), *first, [&](DealGroupMap& groups) { groups[0].Add(1, "", kSolved); });
  ChangeDealGroups(MatchLock(*first), *first, [&](DealGroupMap& groups) { groups[0].Add(2, "", ""); });
  ChangeDealGroups(MatchLock(*first), *first, [&](DealGroupMap& groups) { groups[0].Add(3, "", kSolved); });

  // Section 0 means the field's own list. Its board 1 is solved, so board 2 comes up ahead of
  // board 8 in section 4.
  DDS_data_dealOne job = root.NextDDSJob();
  ASSERT_TRUE(job.Get_Found());
  EXPECT_EQ(job.Get_FieldName(), "F1");
  EXPECT_EQ(job.Get_GroupId(), 0);
  EXPECT_EQ(job.Get_DealGroupKey(), 0);
  EXPECT_EQ(job.deal.GetBoardNumber(), 2);

  // Index 1 is board 2 of the list 1, 2, 3. With it solved, the field's list and section 3 have
  // nothing left, and section 4 is reached.
  ChangeDealGroups(MatchLock(*first), *first, [&](DealGroupMap& groups) { groups[0].Deals()[1].SetDDSText(kSolved); });
  job = root.NextDDSJob();
  EXPECT_EQ(job.Get_FieldName(), "F1");
  EXPECT_EQ(job.Get_GroupId(), 4);
  EXPECT_EQ(job.deal.GetBoardNumber(), 8);

  ChangeDealGroups(MatchLock(*b), *b, [&](DealGroupMap& groups) { groups[0].Deals()[0].SetDDSText(kSolved); });
  job = root.NextDDSJob();
  EXPECT_EQ(job.Get_FieldName(), "F2");
  EXPECT_EQ(job.Get_GroupId(), 0);
  EXPECT_EQ(job.deal.GetBoardNumber(), 9);

  ChangeDealGroups(MatchLock(*second), *second, [&](DealGroupMap& groups) { groups[0].Deals()[0].SetDDSText(kSolved); });
  EXPECT_FALSE(root.NextDDSJob().Get_Found());
}

TEST(DealGroups, NextJobPassesOverSkippedDealsWithTheirWholeJob) {
  MatchFile_kk root;
  FieldOne_kk* field = root.AddField(MatchLock(root), std::make_unique<FieldOne_kk>());
  field->Set_FieldName(MatchLock(*field), "F");
  GroupOne_kk* a = field->AddGroup(MatchLock(*field), 3, "A", "", "", "");
  ChangeDealGroups(MatchLock(*field), *field, [&](DealGroupMap& groups) { groups[0].Add(1, "", ""); });
  ChangeDealGroups(MatchLock(*a), *a, [&](DealGroupMap& groups) { groups[10].Add(1, "", ""); });
  ChangeDealGroups(MatchLock(*a), *a, [&](DealGroupMap& groups) { groups[10].Add(2, "", ""); });
  std::vector<std::string> seen;
  // Board 1 of the field's own list and board 1 of section 3 are passed over.
  DDS_data_dealOne job = root.NextDDSJob([&](const DDS_data_dealOne& candidate) {
    std::ostringstream where;
    where << candidate.Get_FieldName() << '/' << candidate.Get_GroupId() << '/'
          << candidate.Get_DealGroupKey() << '/' << candidate.deal.GetBoardNumber();
    // The candidate must already carry its field, section and key here, since two different deals
    // are both board 1 and only the whole job tells them apart.
    seen.push_back(where.str());
    return candidate.deal.GetBoardNumber() == 1;
  });
  ASSERT_TRUE(job.Get_Found());
  EXPECT_EQ(job.Get_GroupId(), 3);
  EXPECT_EQ(job.Get_DealGroupKey(), 10);
  EXPECT_EQ(job.deal.GetBoardNumber(), 2);
  // Each candidate is offered once, and the search stops at the first one the callback does not
  // skip.
  EXPECT_EQ(seen, (std::vector<std::string>{"F/0/0/1", "F/3/10/1", "F/3/10/2"}));
  // Skipping everything ends the search with nothing found.
  EXPECT_FALSE(root.NextDDSJob([](const DDS_data_dealOne&) { return true; }).Get_Found());
}

TEST(DealGroups, JsonKeepsKeysAndLaterDuplicatesWin) {
  DealGroupMap groups;
  groups[0].Add(1, "", "");
  // Key 0 is left out of the record, so only the list under "2" is written.
  Json::Value v = WrittenRecord(groups);
  EXPECT_EQ(Json_ToText(v), "[{\"2\":[{\"1\":1}]}]\n");
  DealGroupMap back;
  back.JsonIO(v, false);
  ASSERT_EQ(back.count(0), 1u);
  EXPECT_EQ(back[0].Count(), 1);

  // The second record for key 21 replaces the first: two deals remain, not three. Keys() still
  // gives 1 for that key, so its value is not the number of deals.
  ASSERT_TRUE(Json_FromText(R"([{"1":21,"2":[{"1":1}]},{"1":21,"2":[{"1":5},{"1":6}]},{"2":[]}])", v));
  back.JsonIO(v, false);
  EXPECT_EQ(back.Keys(), (std::map<int, int>{{0, 1}, {21, 1}}));
  EXPECT_EQ(back[21].Count(), 2);

  DealGroupMap empty;
  // An empty map is written as null, not as an empty array.
  Json::Value none = WrittenRecord(empty);
  EXPECT_TRUE(none.isNull());
}

TEST(RoundTimes, AddGetAndQueries) {
  RoundStartEnd_list times;
  EXPECT_EQ(times.NextRound(), 1);
  times.Add(RSnum_kk(2, 0), "R2", At(9, 0), 90);
  EXPECT_EQ(times.Get(RSnum_kk(2, 0)), std::make_pair(At(9, 0), At(10, 30)));
  // Adding the same round again replaces its record: 9:00 plus 60 minutes now ends at 10:00
  // instead of 10:30, and the count stays at one.
  times.Add(RSnum_kk(2, 0), "R2", At(9, 0), 60);
  EXPECT_EQ(times.Get(RSnum_kk(2, 0)).second, At(10, 0));
  EXPECT_EQ(times.Records().size(), 1u);

  times.Add(RSnum_kk(1, 0), "", At(8, 0), 30);
  // The records (1, 0) and (2, 0) do not count here although both hold times; adding (3, 1) turns
  // the answer true.
  EXPECT_FALSE(times.AnyTimeSet());
  times.Add(RSnum_kk(3, 1), "", At(11, 0), 30);
  EXPECT_TRUE(times.AnyTimeSet());
  EXPECT_EQ(times.NextRound(), 4);

  // Without a record a real span is proposed: the next ten-minute mark and an hour, never a
  // zero-length span a round-start dialog would take.
  Time_SetNowFunction([] {
    TimeValue t;
    Time_FromFields(t, 2024, 3, 5, 14, 3, 20);
    return t;
  });
  const auto proposed = times.Get(RSnum_kk(7, 0));
  // The replaced clock would otherwise stay in force after this test. The proposal was already
  // taken at 14:03:20, giving 14:10 to 15:10.
  Time_SetNowFunction(nullptr);
  EXPECT_EQ(proposed, std::make_pair(At(14, 10), At(15, 10)));
}

TEST(RoundTimes, JsonRoundTripAndMissingTimesReadAsNow) {
  RoundStartEnd_list times;
  times.Add(RSnum_kk(1, 0), "Morning", At(9, 0), 90);
  times.Add(RSnum_kk(0, 0), "", At(8, 0), 10);
  // Records are written in order of their code, so (0, 0), added second, comes first; (1, 0) is
  // filed under code 10.
  Json::Value v = WrittenRecord(times);
  ASSERT_TRUE(v.isArray());
  EXPECT_FALSE(v[0].isMember("1"));  // code 0 is left out
  EXPECT_EQ(v[1]["7"].asString(), "Morning");
  RoundStartEnd_list back;
  back.JsonIO(v, false);
  EXPECT_EQ(back.Get(RSnum_kk(1, 0)), times.Get(RSnum_kk(1, 0)));
  EXPECT_EQ(back.Records().at(10).Get_Name(), "Morning");
  EXPECT_EQ(back.Records().at(10).Get_Number(), 0);

  // Taken before the read, so times filled in from the clock cannot be earlier. Reading also drops
  // the two records held before, leaving only code 20.
  TimeValue before;
  Time_Now(before);
  ASSERT_TRUE(Json_FromText(R"([{"1":20,"7":"x"}])", v));
  back.JsonIO(v, false);
  EXPECT_EQ(back.Records().size(), 1u);
  EXPECT_GE(back.Records().at(20).Get_Start(), before);
  EXPECT_GE(back.Records().at(20).Get_End(), before);

  // A newly made record has no times set; the current time comes in only through reading.
  RoundStartEnd_list::RoundStartEnd_one fresh;
  EXPECT_FALSE(Time_IsSet(fresh.Get_Start()));
  EXPECT_FALSE(Time_IsSet(fresh.Get_End()));
}
