// The online line-up sent for a team session, and the centre's reply applied to the tables.
#include <gtest/gtest.h>

#include <string>

#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "online/lineup_upload.h"
#include "tests/scoring/score_match.h"
#include "compact_json.h"

namespace {

constexpr int kEnglish = 1;

// Entries 1 to 3 carry names and only entry 1 has members, so a test picks a bye, an unlisted team
// or an unnamed one by the numbers it gives AddTable. The session is round 2, session 1, whose
// code is 2 x 10 + 1 = 21, the value key "1" of the record must hold.
struct LineUpMatch : ScoreMatch {
  SessionOne_kk* session;
  LineUpMatch() : ScoreMatch(MatchType_TeamSwiss, ScoringMethod_TeamVP) {
    {
      const MatchLock held(*Entry(1));
      Entry(held, 1)->Set_Name(held, "Lions");
      // The blank second member must leave no gap: the three others are expected under "0", "1"
      // and "2", with "1." in front of each name.
      Entry(1)->Set_Members(held, {"Ann", "", "Bob", "Cat"});
      Entry(held, 2)->Set_Name(held, "Tigers");
      Entry(held, 3)->Set_Name(held, "Bears");
    }
    session = Session(2, 1);
  }
  std::string Build(Online_LineUp_TableList& list, int language = kEnglish) {
    return Online_LineUp_TableList_Build(list, *group, *session, language, 1700000000, 1700003600, PeerText_Plain("pw"));
  }
};

TEST(OnlineLineUp, RowsSkipByesAndTagMembers) {
  LineUpMatch m;
  m.session->AddTable(MatchLock(m.root), 1, 1, 2, 0, 0, "", MatchType_TeamSwiss);
  // Away 0 is a bye. Team 3 has a name, so nothing but the bye can keep this table out of the
  // rows.
  m.session->AddTable(MatchLock(m.root), 2, 3, 0, 0, 0, "", MatchType_TeamSwiss);
  Online_LineUp_TableList list;
  ASSERT_EQ(m.Build(list), "");
  Json::Value record(Json::objectValue);
  list.Serialize(record, true);
  EXPECT_EQ(Json_GetInt(record, "1"), 21);
  EXPECT_EQ(Json_GetString(record, "2"), m.session->RoundSessionText(kEnglish));
  EXPECT_EQ(Json_GetString(record, "9"), "pw");
  const Json::Value rows = Json_GetMember(record, "_V");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(CompactJson(rows[0]), R"({"1":1,"3":1,"4":2,"6":"Lions","7":"Tigers","8":{"0":"1.Ann","1":"1.Bob","2":"1.Cat"}})");
}

TEST(OnlineLineUp, AllByesWriteNoRows) {
  LineUpMatch m;
  m.session->AddTable(MatchLock(m.root), 1, 1, 0, 0, 0, "", MatchType_TeamSwiss);
  // Here the home side is 0, so a bye counts from either side. With no row left the key "_V" is
  // absent, not an empty array.
  m.session->AddTable(MatchLock(m.root), 2, 0, 2, 0, 0, "", MatchType_TeamSwiss);
  Online_LineUp_TableList list;
  ASSERT_EQ(m.Build(list), "");
  Json::Value record(Json::objectValue);
  list.Serialize(record, true);
  EXPECT_FALSE(record.isMember("_V"));
}

TEST(OnlineLineUp, MissingOrUnnamedTeamRefuses) {
  const struct {
    int home;
    int away;
    int language;
    const char* refusal;
  } cases[] = {{1, 9, Lang_English, "A team of the draw is not in the entry list."},
               {9, 1, Lang_English, "A team of the draw is not in the entry list."},
               {9, 1, Lang_Chinese, "参赛表中没有对阵里的队"},
               {1, 4, Lang_English, "A team has no name."},
               {1, 4, Lang_Chinese, "有队没有队名"}};
  for (const auto& c : cases) {
    LineUpMatch m;
    {
      const MatchLock held(m.root);
      m.Entry(held, 4);  // no name
    }
    // A good table comes first, so the checks below prove that a refusal at table 2 leaves nothing
    // of table 1 in the list and its code still 0.
    m.session->AddTable(MatchLock(m.root), 1, 2, 3, 0, 0, "", MatchType_TeamSwiss);
    m.session->AddTable(MatchLock(m.root), 2, c.home, c.away, 0, 0, "", MatchType_TeamSwiss);
    Online_LineUp_TableList list;
    EXPECT_EQ(m.Build(list, c.language), c.refusal);
    EXPECT_TRUE(list.Tables().empty());
    EXPECT_EQ(list.Get_RSCode(), 0);
  }
}

TEST(OnlineLineUp, ReplyClearsSeatsItLeavesEmptyAndSkipsUnknownTables) {
  LineUpMatch m;
  TableOne_kk* t2 = m.session->AddTable(MatchLock(m.root), 2, 1, 2, 0, 0, "", MatchType_TeamSwiss);
  {
    const MatchLock held(*t2);
    for (int i = 0; i < 8; ++i) t2->Set_PlayerName(held, i, "old" + std::to_string(i));
  }
  Json::Value reply;
  // Table 5 is not in the session and must be passed over without being created. The row for table
  // 2 names two of the eight seats, so the six old names left must be cleared, not kept.
  ASSERT_TRUE(Json_FromText(R"({"1":21,"_V":[{"1":5,"K":"x"},{"1":2,"K":"1.Ann","L":"1.Bob"}]})", reply));
  Online_LineUp_TableList list;
  list.Serialize(reply, false);
  {
    const MatchLock held(*m.session);  // as the import runs: under the match's lock
    m.session->Import_OnlineLineUp(held, list);
  }
  // Room 0 North, East, South, West; room 1 the same. "K" is open South, "L" open North.
  EXPECT_EQ(t2->Get_PlayerName(0), "1.Bob");
  EXPECT_EQ(t2->Get_PlayerName(2), "1.Ann");
  for (int i : {1, 3, 4, 5, 6, 7}) EXPECT_EQ(t2->Get_PlayerName(i), "") << i;
  EXPECT_EQ(m.session->Tables().size(), 1u);
}

}  // namespace
