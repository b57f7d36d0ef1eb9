/*
 * Checks sums that an entry draws from the tables it played at, not just from its own fields.
 * TableMatch sets up four named entries and adds tables to sessions by round code; the tests then
 * read penalty totals, standing texts, rankings and export lines that must take those tables into
 * account.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry_fixture.h"
#include "model/session.h"
#include "model/table.h"
#include "model_helpers.h"

namespace {

// Section "A" of a field of the given type with entries 1..4 and tables added per session.
struct TableMatch : EntryMatch {
  explicit TableMatch(int match_type) : EntryMatch(match_type) {
    for (int n = 1; n <= 4; ++n) list().AddEntry(held, n)->Set_Name(held, "T" + std::to_string(n));
  }
  // The session is created on the first table with its code and reused after that, so two tables
  // given code 20 share one session.
  TableOne_kk* Table(int code, int number, int entry_a, int entry_b) {
    SessionOne_kk* session = a->FindSession(RSnum_kk::FromCode(code));
    if (!session) session = FileNewSession(held, *a, RSnum_kk::FromCode(code));
    return session->AddTable(held, number, entry_a, entry_b, 0, 0, "", field->Get_MatchType());
  }
  SignupOne_kk* E(int n) { return list().FindEntry(n); }
};

// Penalties are charged by size whatever their sign, and the total comes back negative. Keys 0 and
// -1 take every round; a positive key takes the rounds up to and including it, so 30 covers codes
// 10 and 20 but not 31.
TEST(EntryTableSums, TablePenaltiesUpToTheRoundKey) {
  TableMatch m(51);
  m.E(1)->Set_Penalty(m.held, 100);
  m.Table(10, 1, 1, 2)->Set_Penalty(m.held, 50, 70);
  m.Table(20, 1, 2, 1)->Set_Penalty(m.held, -30, 40);   // entry 1 sits "b": "N" counts
  m.Table(31, 1, 1, 3)->Set_Penalty(m.held, 5, 0);
  EXPECT_EQ(m.E(1)->PenaltyTotal(0), -(100 + 50 + 40 + 5));
  EXPECT_EQ(m.E(1)->PenaltyTotal(-1), -(100 + 50 + 40 + 5));
  EXPECT_EQ(m.E(1)->PenaltyTotal(10), -(100 + 50));
  EXPECT_EQ(m.E(1)->PenaltyTotal(30), -(100 + 50 + 40));
  EXPECT_EQ(m.E(2)->PenaltyTotal(0), -(70 + 30));
  EXPECT_EQ(m.E(4)->PenaltyTotal(0), 0);
}

// The entry's own penalty of 10 counts under each type; the 300 from the table is added only for
// the five types listed in charged.
TEST(EntryTableSums, OnlyTheRoundByRoundTypesChargeTablePenalties) {
  for (int type : {18, 26, 31, 51, 53, 15, 55, 59, 11}) {
    TableMatch m(type);
    m.E(1)->Set_Penalty(m.held, -10);
    m.Table(10, 1, 1, 2)->Set_Penalty(m.held, 300, 0);
    const bool charged = type == 18 || type == 26 || type == 31 || type == 51 || type == 53;
    EXPECT_EQ(m.E(1)->PenaltyTotal(0), charged ? -310 : -10) << type;
  }
}

// Entry 1 drops from 1000 to 800 through its table penalty, shown as "8" and below the 900 of
// entry 2. Mode 3 ignores penalties, so entry 1 leads again there.
TEST(EntryTableSums, StandingTextsAndRankingCountTablePenalties) {
  TableMatch m(51);
  m.E(1)->Set_Total(m.held, 1000);
  m.E(2)->Set_Total(m.held, 900);
  m.Table(10, 1, 1, 2)->Set_Penalty(m.held, 200, 0);
  std::string second;
  EXPECT_EQ(m.E(1)->Total_Text(For::Peer, 17, second, 0), "8");
  std::vector<SignupOne_kk*> v{m.E(1), m.E(2)};
  SignupVector_SortRanking(v, 2, 17);
  EXPECT_EQ(v[0], m.E(2));
  SignupVector_SortRanking(v, 3, 17);
  EXPECT_EQ(v[0], m.E(1));
}

// Entry 1 gets 500 from its second meeting with entry 2 and 1750 against entry 3, so 2250 is
// written as 22.5; the 1200 of the first meeting is dropped. With the export limited to entries 1
// and 2, just the 500 remains.
TEST(EntryTableSums, ExportModeThreeCountsTheLatestMeetingOnly) {
  TableMatch m(51);
  TableOne_kk* t = m.Table(10, 1, 1, 2);
  t->Set_ScoreA(m.held, 1200);
  t->Set_ScoreB(m.held, 800);
  t = m.Table(20, 1, 2, 1);  // they meet again: this one counts
  t->Set_ScoreA(m.held, 1500);
  t->Set_ScoreB(m.held, 500);
  t = m.Table(20, 2, 3, 4);
  t->Set_ScoreA(m.held, 1000);
  t->Set_ScoreB(m.held, 1000);
  t = m.Table(30, 1, 1, 3);
  t->Set_ScoreA(m.held, 1750);
  t->Set_ScoreB(m.held, 250);

  std::vector<SignupOne_kk*> all{m.E(1), m.E(2), m.E(3), m.E(4)};
  std::string numbers;
  EXPECT_EQ(SignupList_kk::ExportText(3, {}, all, false, 100, numbers),
            "1,T1;;22.5\r\n2,T2;;15\r\n3,T3;;12.5\r\n4,T4;;10");
  // Opponents left out of the export do not count.
  EXPECT_EQ(SignupList_kk::ExportText(3, {1, 2}, all, false, 100, numbers), "1,T1;;5\r\n2,T2;;15");
  EXPECT_EQ(numbers, "1,2");
}

}  // namespace
