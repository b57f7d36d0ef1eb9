#pragma once
// Small matches played by contract, one per kind of event the sheets show, shared by the sheet,
// scorecard, opener and upload tests and their grabs. Every result is entered as the entry window and
// the pads enter it (contract, doubling, declarer, tricks against the contract) and the match
// is then recomputed; the figures a sheet must show are worked out by hand beside each match
// from the scoring laws (standard vulnerability: board 1 none, 2 NS, 3 EW, 4 both).
#include <initializer_list>
#include <memory>
#include <string>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "scoring/field_recompute.h"
#include "tests/scoring/match_builder.h"

namespace played_match {

using scoring_test::Bid;
using scoring_test::kC;
using scoring_test::kD;
using scoring_test::kEast;
using scoring_test::kH;
using scoring_test::kNorth;
using scoring_test::kNT;
using scoring_test::kS;
using scoring_test::kSouth;
using scoring_test::kWest;
using scoring_test::Play;

// A field of the type and method filed into `root`, numbered 1.
inline FieldOne_kk* AddField(const MatchLock& held, FieldList_kk& root, const std::string& name, int match_type,
                             int method, int vul_setting = 0) {
  auto owned = std::make_unique<FieldOne_kk>();
  owned->Set_FieldId(held, 1);
  owned->Set_FieldName(held, name);
  owned->Set_MatchType(held, match_type);
  owned->Set_ScoringMethod(held, method);
  owned->Set_VulSetting(held, vul_setting);
  return root.AddField(held, std::move(owned));
}

// The section's session of the round, filed when it has none yet.
inline SessionOne_kk* SessionOf(const MatchLock& held, GroupOne_kk& section, int round, int session = 0) {
  if (SessionOne_kk* found = section.FindSession(RSnum_kk(round, session))) return found;
  return FileNewSession(held, section, RSnum_kk(round, session));
}

struct Played {
  MatchFile_kk match;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* section = nullptr;
  OwnerMutex& recalc_mutex = match.Mutex();

  Played(const std::string& field_name, int match_type, int method, int section_id, const std::string& section_name,
         int vul_setting = 0) {
    const MatchLock built = MatchLock::ForUnshared(match);
    field = AddField(built, match, field_name, match_type, method, vul_setting);
    section = field->AddGroup(built, section_id, section_name, "", "", "");
  }
  SignupOne_kk* Team(const MatchLock& held, int number, const std::string& name, const std::string& a,
                     const std::string& b) {
    SignupOne_kk* entry = section->SignupList(held).AddEntry(held, number);
    entry->Set_Name(held, name);
    entry->Set_Members(held, {a, b});
    return entry;
  }
  SessionOne_kk* Session(const MatchLock& held, int round, int session = 0) {
    return SessionOf(held, *section, round, session);
  }
  TableOne_kk* Table(const MatchLock& held, SessionOne_kk* session, int number, int a, int b,
                     const std::string& boards) {
    return session->AddTable(held, number, a, b, 0, 0, boards, field->Get_MatchType());
  }
  // Every room of the tables checked, as the pads' last check does, then the recompute.
  void Checked(std::initializer_list<TableOne_kk*> tables) {
    const bool two_rooms = MatchType_IsTeamMatch(field->Get_MatchType());
    {
      const MatchLock held(match);  // released before the recompute locks it
      for (TableOne_kk* t : tables) {
        t->Set_RoomComplete(held, 0, 1);
        if (two_rooms) t->Set_RoomComplete(held, 1, 1);
      }
    }
    Recalc();
  }
  void Recalc() {
    const MatchLock held(match);  // as every caller of the recompute
    RecalcFields(held, match, 0, -1, nullptr, 0);
  }
};

// Knockout (55, IMP) field "KO", section "K": Lions (1, home) against Wolves (2) in round 1,
// table 1, over two sessions. Lions sit North-South in the open room (room 0), Wolves in the
// closed room (room 1).
//
// Session 1, boards 1~2:
//   board 1 (none vul): open 3NT N made +400 Lions; closed 3NT N one down, Lions +50.
//           Lions +450 = 10 IMPs (430-490).
//   board 2 (NS vul): 4H N made +620 in both rooms: 0.
//   Lions 10, Wolves 0. Wolves start with a carry-over of 5 IMPs, given at this table.
// Session 2, boards 3~4:
//   board 3 (EW vul): open 2S N one over +140 Lions; closed 4S N made +420 Wolves.
//           Wolves +280 = 7 IMPs (270-310).
//   board 4 (both vul): open 6NT S made +1440 Lions; closed 3NT S three over +690 Wolves.
//           Lions +750 = 13 IMPs (750-890).
//   Lions 13, Wolves 7. Lions are fined 1 IMP at this table.
// Match: Lions 10 + 13 - 1 = 22, Wolves 5 + 0 + 7 = 12; Lions win. Boards won: Lions 2 (1, 4),
// Wolves 1 (3). Total points of the boards won: Lions 450 + 750 = 1200, Wolves 280.
inline std::unique_ptr<Played> Knockout() {
  auto m = std::make_unique<Played>("KO", MatchType_TeamKnockout, ScoringMethod_TeamIMP, 1, "K");
  auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
  m->Team(*held, 1, "Lions", "Ann", "Bob");
  m->Team(*held, 2, "Wolves", "Cid", "Dee");
  TableOne_kk* first = m->Table(*held, m->Session(*held, 1, 0), 1, 1, 2, "1~2");
  Play(*held, first, 0, 1, Bid(3, kNT), kNorth, 0);
  Play(*held, first, 1, 1, Bid(3, kNT), kNorth, -1);
  Play(*held, first, 0, 2, Bid(4, kH), kNorth, 0);
  Play(*held, first, 1, 2, Bid(4, kH), kNorth, 0);
  first->Set_Carry(*held, 0, 500);
  TableOne_kk* second = m->Table(*held, m->Session(*held, 1, 1), 1, 1, 2, "3~4");
  Play(*held, second, 0, 3, Bid(2, kS), kNorth, 1);
  Play(*held, second, 1, 3, Bid(4, kS), kNorth, 0);
  Play(*held, second, 0, 4, Bid(6, kNT), kSouth, 0);
  Play(*held, second, 1, 4, Bid(3, kNT), kSouth, 3);
  second->Set_Penalty(*held, 100, 0);
  held.reset();
  m->Checked({first, second});
  return m;
}

// Team Swiss (51, IMP) field "Swiss", section "S": round 1 of four teams, boards 1~2, home
// teams North-South in the open room.
//
// Table 1, Lions (1) against Tigers (2):
//   board 1 (none vul): open 4S N made +420 Lions; closed 4S N one down, Lions +50.
//           Lions +470 = 10 IMPs (430-490).
//   board 2 (NS vul): open 3NT N made +600 Lions; closed 3NT N one over +630 Tigers.
//           Tigers +30 = 1 IMP (20-40).
//   Lions 10, Tigers 1.
// Table 2, Bears (3) against Wolves (4):
//   board 1: 2H N one over +140 in both rooms: 0.
//   board 2: open 1NT N made +90 Bears (vul); closed 3NT N made +600 Wolves.
//           Wolves +510 = 11 IMPs (490-590).
//   Bears 0, Wolves 11.
// Ranking: Wolves 11, Lions 10, Tigers 1, Bears 0.
inline std::unique_ptr<Played> TeamSwiss() {
  auto m = std::make_unique<Played>("Swiss", MatchType_TeamSwiss, ScoringMethod_TeamIMP, 1, "S");
  auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
  m->Team(*held, 1, "Lions", "Ann", "Bob");
  m->Team(*held, 2, "Tigers", "Cid", "Dee");
  m->Team(*held, 3, "Bears", "Eve", "Fay");
  m->Team(*held, 4, "Wolves", "Gus", "Hal");
  SessionOne_kk* round = m->Session(*held, 1, 0);
  TableOne_kk* first = m->Table(*held, round, 1, 1, 2, "1~2");
  Play(*held, first, 0, 1, Bid(4, kS), kNorth, 0);
  Play(*held, first, 1, 1, Bid(4, kS), kNorth, -1);
  Play(*held, first, 0, 2, Bid(3, kNT), kNorth, 0);
  Play(*held, first, 1, 2, Bid(3, kNT), kNorth, 1);
  TableOne_kk* second = m->Table(*held, round, 2, 3, 4, "1~2");
  Play(*held, second, 0, 1, Bid(2, kH), kNorth, 1);
  Play(*held, second, 1, 1, Bid(2, kH), kNorth, 1);
  Play(*held, second, 0, 2, Bid(1, kNT), kNorth, 0);
  Play(*held, second, 1, 2, Bid(3, kNT), kNorth, 0);
  held.reset();
  m->Checked({first, second});
  return m;
}

// Pairs Mitchell (15, match points) field "Pairs", section "M": one round of two tables playing
// the same boards 1~2, North-South pairs 1 and 2, East-West pairs -1 and -2.
//   board 1 (none vul): table 1 4S N made +420; table 2 4S N one over +450.
//           NS2 beats NS1 (EW1 beats EW2): the top to NS2 and EW1, nothing to NS1 and EW2.
//   board 2 (NS vul): 3NT N made +600 at both tables: half the top each.
// Over the two boards: NS2 and EW1 75 %, NS1 and EW2 25 %.
inline std::unique_ptr<Played> PairsMitchell() {
  auto m = std::make_unique<Played>("Pairs", MatchType_Mitchell, ScoringMethod_MatchPoints, 1, "M");
  auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
  m->Team(*held, 1, "", "Ann", "Bob");
  m->Team(*held, 2, "", "Cid", "Dee");
  m->Team(*held, -1, "", "Eve", "Fay");
  m->Team(*held, -2, "", "Gus", "Hal");
  SessionOne_kk* round = m->Session(*held, 1, 0);
  TableOne_kk* first = m->Table(*held, round, 1, 1, -1, "1~2");
  TableOne_kk* second = m->Table(*held, round, 2, 2, -2, "1~2");
  Play(*held, first, 0, 1, Bid(4, kS), kNorth, 0);
  Play(*held, second, 0, 1, Bid(4, kS), kNorth, 1);
  Play(*held, first, 0, 2, Bid(3, kNT), kNorth, 0);
  Play(*held, second, 0, 2, Bid(3, kNT), kNorth, 0);
  held.reset();
  m->Checked({first, second});
  return m;
}

// Complete Howell (21, match points) field "Howell", section "H": pairs 1..4 over two rounds of
// two tables, the first-named pair North-South; each board is played at both tables, so its top
// is the one other result. Rounds 1 (boards 1~2): table 1 pair 1 v 2, table 2 pair 3 v 4.
// Round 2 (boards 3~4): table 1 pair 3 v 1, table 2 pair 2 v 4.
//   board 1 (none vul): table 1 4S N made +420; table 2 4S N one down -50.
//           The top to pairs 1 and 4, nothing to 2 and 3.
//   board 2 (NS vul): table 1 3NT N one over +630; table 2 3NT N made +600.
//           The top to pairs 1 and 4.
//   board 3 (EW vul): table 1 4H E made, NS -620; table 2 4H E one down, NS +100.
//           The top to pairs 2 (NS at table 2) and 1 (EW at table 1).
//   board 4 (both vul): 2S N made +110 at both tables: half the top each.
// One ranking over both directions, per cent of the tops over four boards:
//   pair 1 (100+100+100+50)/4 = 87.5, pair 4 (100+100+0+50)/4 = 62.5,
//   pair 2 (0+0+100+50)/4 = 37.5, pair 3 (0+0+0+50)/4 = 12.5.
inline std::unique_ptr<Played> PairsHowell() {
  auto m = std::make_unique<Played>("Howell", MatchType_CompleteHowell, ScoringMethod_MatchPoints, 1, "H");
  auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
  m->Team(*held, 1, "", "Ann", "Bob");
  m->Team(*held, 2, "", "Cid", "Dee");
  m->Team(*held, 3, "", "Eve", "Fay");
  m->Team(*held, 4, "", "Gus", "Hal");
  SessionOne_kk* first = m->Session(*held, 1, 0);
  TableOne_kk* t11 = m->Table(*held, first, 1, 1, 2, "1~2");
  TableOne_kk* t12 = m->Table(*held, first, 2, 3, 4, "1~2");
  Play(*held, t11, 0, 1, Bid(4, kS), kNorth, 0);
  Play(*held, t12, 0, 1, Bid(4, kS), kNorth, -1);
  Play(*held, t11, 0, 2, Bid(3, kNT), kNorth, 1);
  Play(*held, t12, 0, 2, Bid(3, kNT), kNorth, 0);
  SessionOne_kk* second = m->Session(*held, 2, 0);
  TableOne_kk* t21 = m->Table(*held, second, 1, 3, 1, "3~4");
  TableOne_kk* t22 = m->Table(*held, second, 2, 2, 4, "3~4");
  Play(*held, t21, 0, 3, Bid(4, kH), kEast, 0);
  Play(*held, t22, 0, 3, Bid(4, kH), kEast, -1);
  Play(*held, t21, 0, 4, Bid(2, kS), kNorth, 0);
  Play(*held, t22, 0, 4, Bid(2, kS), kNorth, 0);
  held.reset();
  m->Checked({t11, t12, t21, t22});
  return m;
}

// Individual (71, match points) field "Solo", section "I": players 1..8, each table seating
// North, East, South, West in that order, two rounds of two tables.
// Round 1 (boards 1~2): table 1 1-3 v 2-4, table 2 5-7 v 6-8.
// Round 2 (boards 3~4): table 1 1-5 v 2-6, table 2 3-7 v 4-8.
//   board 1 (none vul): table 1 4S N made +420; table 2 4S N one down -50.
//           The top to 1, 3 (NS table 1) and 6, 8 (EW table 2).
//   board 2 (NS vul): table 1 1NT S one over +120; table 2 1NT S made +90.
//           The top to 1, 3, 6, 8.
//   board 3 (EW vul): table 1 3NT W made, NS -600; table 2 3NT W two down, NS +200.
//           The top to 3, 7 (NS table 2) and 2, 6 (EW table 1).
//   board 4 (both vul): 4D S doubled one down, NS -200, at both tables: half the top each.
// Per cent of the tops over four boards: players 3 and 6 (100+100+100+50)/4 = 87.5,
// 1 and 8 (100+100+0+50)/4 = 62.5, 2 and 7 (0+0+100+50)/4 = 37.5, 4 and 5 (0+0+0+50)/4 = 12.5.
inline std::unique_ptr<Played> Individual() {
  auto m = std::make_unique<Played>("Solo", MatchType_IndividualSheet, ScoringMethod_MatchPoints, 1, "I");
  auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
  const char* names[8] = {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal"};
  for (int n = 1; n <= 8; ++n) m->section->SignupList(*held).AddEntry(*held, n)->Set_Members(*held, {names[n - 1]});
  SessionOne_kk* first = m->Session(*held, 1, 0);
  TableOne_kk* t11 = first->AddTable(*held, 1, 1, 2, 3, 4, "1~2", MatchType_IndividualSheet);
  TableOne_kk* t12 = first->AddTable(*held, 2, 5, 6, 7, 8, "1~2", MatchType_IndividualSheet);
  Play(*held, t11, 0, 1, Bid(4, kS), kNorth, 0);
  Play(*held, t12, 0, 1, Bid(4, kS), kNorth, -1);
  Play(*held, t11, 0, 2, Bid(1, kNT), kSouth, 1);
  Play(*held, t12, 0, 2, Bid(1, kNT), kSouth, 0);
  SessionOne_kk* second = m->Session(*held, 2, 0);
  TableOne_kk* t21 = second->AddTable(*held, 1, 1, 2, 5, 6, "3~4", MatchType_IndividualSheet);
  TableOne_kk* t22 = second->AddTable(*held, 2, 3, 4, 7, 8, "3~4", MatchType_IndividualSheet);
  Play(*held, t21, 0, 3, Bid(3, kNT), kWest, 0);
  Play(*held, t22, 0, 3, Bid(3, kNT), kWest, -2);
  Play(*held, t21, 0, 4, Bid(4, kD), kSouth, -1, Call_Double);
  Play(*held, t22, 0, 4, Bid(4, kD), kSouth, -1, Call_Double);
  held.reset();
  m->Checked({t11, t12, t21, t22});
  return m;
}

// Team round robin (53, VPs) field "League", section "L": four teams, two rounds of two tables,
// two boards a match, home teams North-South in the open room. Victory points on the continuous
// 20-point scale over two boards: 10 + 10 (1 - t^(m / (15 x sqrt 2))) / (1 - t), t = sqrt 5 - 2,
// rounded to hundredths, the loser 20 minus the winner's (a drawn match 10 each).
//
// Round 1 (boards 1~2):
// Table 1, Lions (1) against Tigers (2):
//   board 1 (none vul): open 4H N made +420 Lions; closed 2H N two over +170 Tigers.
//           Lions +250 = 6 IMPs (220-260).
//   board 2 (NS vul): 3NT N one down -100 in both rooms: Lions +100 -100 = 0.
//   Lions 6, Tigers 0: 14.39 (14.388) and 5.61 VPs.
// Table 2, Bears (3) against Wolves (4):
//   board 1: 3NT N made +400 in both rooms: 0.
//   board 2 (NS vul): open 4S N doubled one down -200 Bears; closed 4S N made +620 Wolves.
//           Wolves +820 = 13 IMPs (750-890).
//   Bears 0, Wolves 13: 2.31 and 17.69 (17.686) VPs.
// Round 2 (boards 3~4):
// Table 1, Lions (1) against Bears (3):
//   board 3 (EW vul): open 2S N made +110 Lions; closed 2S N one over +140 Bears.
//           Bears +30 = 1 IMP (20-40).
//   board 4 (both vul): 1NT N made +90 in both rooms: 0.
//   Lions 0, Bears 1: 9.14 and 10.86 (10.861) VPs.
// Table 2, Tigers (2) against Wolves (4): boards 3 and 4 3C S made +110 in both rooms: a draw,
//   10 VPs each.
// Totals: Wolves 17.69 + 10 = 27.69, Lions 14.39 + 9.14 = 23.53, Tigers 5.61 + 10 = 15.61,
// Bears 2.31 + 10.86 = 13.17.
inline std::unique_ptr<Played> TeamRoundRobin() {
  auto m = std::make_unique<Played>("League", MatchType_TeamRoundRobin, ScoringMethod_TeamVP, 1, "L");
  auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
  m->Team(*held, 1, "Lions", "Ann", "Bob");
  m->Team(*held, 2, "Tigers", "Cid", "Dee");
  m->Team(*held, 3, "Bears", "Eve", "Fay");
  m->Team(*held, 4, "Wolves", "Gus", "Hal");
  SessionOne_kk* first = m->Session(*held, 1, 0);
  TableOne_kk* t11 = m->Table(*held, first, 1, 1, 2, "1~2");
  Play(*held, t11, 0, 1, Bid(4, kH), kNorth, 0);
  Play(*held, t11, 1, 1, Bid(2, kH), kNorth, 2);
  Play(*held, t11, 0, 2, Bid(3, kNT), kNorth, -1);
  Play(*held, t11, 1, 2, Bid(3, kNT), kNorth, -1);
  TableOne_kk* t12 = m->Table(*held, first, 2, 3, 4, "1~2");
  Play(*held, t12, 0, 1, Bid(3, kNT), kNorth, 0);
  Play(*held, t12, 1, 1, Bid(3, kNT), kNorth, 0);
  Play(*held, t12, 0, 2, Bid(4, kS), kNorth, -1, Call_Double);
  Play(*held, t12, 1, 2, Bid(4, kS), kNorth, 0);
  SessionOne_kk* second = m->Session(*held, 2, 0);
  TableOne_kk* t21 = m->Table(*held, second, 1, 1, 3, "3~4");
  Play(*held, t21, 0, 3, Bid(2, kS), kNorth, 0);
  Play(*held, t21, 1, 3, Bid(2, kS), kNorth, 1);
  Play(*held, t21, 0, 4, Bid(1, kNT), kNorth, 0);
  Play(*held, t21, 1, 4, Bid(1, kNT), kNorth, 0);
  TableOne_kk* t22 = m->Table(*held, second, 2, 2, 4, "3~4");
  for (int room : {0, 1})
    for (int board : {3, 4}) Play(*held, t22, room, board, Bid(3, kC), kSouth, 0);
  held.reset();
  m->Checked({t11, t12, t21, t22});
  return m;
}

// The shortened Howell: seven pairs, a complete Howell of four tables (pair 8 is missing, so
// table 1 is the sit-out) and seven groups of three boards, stopped after round 4 of 7. Round 1 is the template's
// first line "8:1>1; 6:3>4; 7:2>6; 4:5>7"; each later round moves pairs 1..7 and groups on
// by one (7 after 6 comes back to 1), pair 8 stays. Groups: 1 = boards 1~3, 2 = 4~6,
// 3 = 7~9, 4 = 10~12, 5 = 13~15, 6 = 16~18, 7 = 19~21.
//
//   round   table 1 (sit-out)   table 2        table 3        table 4
//   1       - v 1  group 1      6 v 3  grp 4   7 v 2  grp 6   4 v 5  grp 7
//   2       - v 2  group 2      7 v 4  grp 5   1 v 3  grp 7   5 v 6  grp 1
//   3       - v 3  group 3      1 v 5  grp 6   2 v 4  grp 1   6 v 7  grp 2
//   4       - v 4  group 4      2 v 6  grp 7   3 v 5  grp 2   7 v 1  grp 3
//
// Played at the three real tables: group 7 three times, groups 1, 2 and 6 twice, groups 3, 4
// and 5 once (boards 7~15). The board maximum N is 3, so a board played twice is scaled up
// (N <= 5: m' = m + (m + 1) x (N - n) / (N - 1), c = N - 1 = 2, top 4): the better North-South
// m = 2 -> 3.5 of 4 = 87.5 %, the worse m = 0 -> 0.5 of 4 = 12.5 %.
//
// Results (North-South score; the same contract on each board of the group):
//   group 1: R2 T4 5 v 6 1NT N +1 +120; R3 T3 2 v 4 1NT N = +90
//            -> NS5 87.5, EW6 12.5, NS2 12.5, EW4 87.5
//   group 2: R3 T4 6 v 7 1NT N +1 +120; R4 T3 3 v 5 1NT N = +90
//            -> NS6 87.5, EW7 12.5, NS3 12.5, EW5 87.5
//   group 6: R1 T3 7 v 2 1NT N +1 +120; R3 T2 1 v 5 1NT N = +90
//            -> NS7 87.5, EW2 12.5, NS1 12.5, EW5 87.5
//   group 7: R1 T4 4 v 5 1NT N +2 +150; R2 T3 1 v 3 +120; R4 T2 2 v 6 +90 (c = 2, top 4)
//            -> NS4 100, EW5 0; NS1 50, EW3 50; NS2 0, EW6 100
//   group 3 (R4 T4, 7 v 1): 7 3NT N = +600 (both vul); 8 4S E = -420; 9 passed out, 0
//   group 4 (R1 T2, 6 v 3): 10 2H S = +110; 11 2H S = +110; 12 1NT N -1 -100 (NS vul)
//   group 5 (R2 T2, 7 v 4): 13 4H N = +620 (both vul); 14 1NT W = -90; 15 3NT N +1 +630
//
// Averages over the compared boards only (three boards a group, so over the groups):
//   pair 4: 100, 87.5 (group 5 not compared)           = 93.75 over 6 boards, rank 1
//   pair 6: 12.5, 87.5, 100 (group 4 not compared)     = 66.67 over 9, rank 2
//   pair 5: 0, 87.5, 87.5, 87.5                        = 65.625 -> 65.63 over 12, rank 3
//   pair 7: 87.5, 12.5 (groups 3 and 5 not compared)   = 50 over 6, rank 4
//   pair 1: 50, 12.5 (group 3 not compared)            = 31.25 over 6, rank 5
//   pair 3: 50, 12.5 (group 4 not compared)            = 31.25 over 6, rank 5
//   pair 2: 12.5, 12.5, 0                              = 8.33 over 9, rank 7
// Counting the uncompared boards as 0 % would give pair 5 (65.63) the win over pair 4 (62.5)
// and pair 7 25 %.
//
// Total points (positive North-South scores to North-South, negative ones to East-West) and
// their quotient won / lost, to two decimals:
//   pair 1: won 360 + 270 + 420 = 1050, lost 600              -> 1.75
//   pair 2: won 270 + 270 = 540, lost 360                      -> 1.5
//   pair 3: won 100 + 270 = 370, lost 220 + 360 = 580          -> 0.64
//   pair 4: won 450 + 90 = 540, lost 1250 + 270 = 1520         -> 0.36
//   pair 5: won 360, lost 450 + 270 + 270 = 990                -> 0.36
//   pair 6: won 220 + 360 = 580, lost 100 + 360 + 270 = 730    -> 0.79
//   pair 7: won 360 + 1250 + 600 = 2210, lost 90 + 360 + 420 = 870 -> 2.54
struct Seating {
  int round, table, ns, ew;
  const char* boards;
};
inline const Seating kSeats[] = {
    {1, 1, 0, 1, "1~3"},   {1, 2, 6, 3, "10~12"}, {1, 3, 7, 2, "16~18"}, {1, 4, 4, 5, "19~21"},
    {2, 1, 0, 2, "4~6"},   {2, 2, 7, 4, "13~15"}, {2, 3, 1, 3, "19~21"}, {2, 4, 5, 6, "1~3"},
    {3, 1, 0, 3, "7~9"},   {3, 2, 1, 5, "16~18"}, {3, 3, 2, 4, "1~3"},   {3, 4, 6, 7, "4~6"},
    {4, 1, 0, 4, "10~12"}, {4, 2, 2, 6, "19~21"}, {4, 3, 3, 5, "4~6"},   {4, 4, 7, 1, "7~9"},
};

inline std::unique_ptr<Played> ShortenedHowell(int method = ScoringMethod_MatchPoints) {
  auto m = std::make_unique<Played>("Howell", MatchType_CompleteHowell, method, 1, "A");
  auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
  m->Team(*held, 1, "", "王伟", "李娜");
  m->Team(*held, 2, "", "张敏", "刘洋");
  m->Team(*held, 3, "", "Ann", "Bob");
  m->Team(*held, 4, "", "陈静", "杨帆");
  m->Team(*held, 5, "", "Eve", "Fay");
  m->Team(*held, 6, "", "赵磊", "孙丽");
  m->Team(*held, 7, "", "Gus", "Hal");
  std::vector<TableOne_kk*> tables;
  for (const Seating& s : kSeats)
    tables.push_back(m->Table(*held, m->Session(*held, s.round), s.table, s.ns, s.ew, s.boards));
  auto at = [&](int round, int table) { return tables[(round - 1) * 4 + (table - 1)]; };
  auto group = [&held](TableOne_kk* t, int first, int tricks) {
    for (int board = first; board < first + 3; ++board) Play(*held, t, 0, board, Bid(1, kNT), kNorth, tricks);
  };
  group(at(2, 4), 1, 1);
  group(at(3, 3), 1, 0);
  group(at(3, 4), 4, 1);
  group(at(4, 3), 4, 0);
  group(at(1, 3), 16, 1);
  group(at(3, 2), 16, 0);
  group(at(1, 4), 19, 2);
  group(at(2, 3), 19, 1);
  group(at(4, 2), 19, 0);
  Play(*held, at(4, 4), 0, 7, Bid(3, kNT), kNorth, 0);
  Play(*held, at(4, 4), 0, 8, Bid(4, kS), kEast, 0);
  scoring_test::Special(*held, at(4, 4), 0, 9, Call_Pass);
  Play(*held, at(1, 2), 0, 10, Bid(2, kH), kSouth, 0);
  Play(*held, at(1, 2), 0, 11, Bid(2, kH), kSouth, 0);
  Play(*held, at(1, 2), 0, 12, Bid(1, kNT), kNorth, -1);
  Play(*held, at(2, 2), 0, 13, Bid(4, kH), kNorth, 0);
  Play(*held, at(2, 2), 0, 14, Bid(1, kNT), kWest, 0);
  Play(*held, at(2, 2), 0, 15, Bid(3, kNT), kNorth, 1);
  std::vector<TableOne_kk*> played;
  for (TableOne_kk* t : tables)
    if (t->Get_SignupA() != 0) played.push_back(t);
  for (TableOne_kk* t : played) t->Set_RoomComplete(*held, 0, 1);
  held.reset();
  m->Recalc();
  return m;
}


// A two-table Mitchell, North-South pairs 1 and 2, East-West -1 and -2: boards 1 and 2 as the
// played Mitchell (+420 v +450, +600 v +600), board 3 at table 1 only (2H S =, +110), which
// carries the director's North-South and East-West adjustment texts given (none when empty).
struct MitchellPlayedOnce {
  std::unique_ptr<Played> m;
  HistoryOne_newkk* once = nullptr;
  TableOne_kk* first = nullptr;

  MitchellPlayedOnce(int method, const std::string& ns_adjust = "", const std::string& ew_adjust = "")
      : m(std::make_unique<Played>("Pairs", MatchType_Mitchell, method, 1, "M")) {
    auto held = std::make_unique<MatchLock>(m->match);  // released before the recompute locks it
    m->Team(*held, 1, "", "Ann", "Bob");
    m->Team(*held, 2, "", "Cid", "Dee");
    m->Team(*held, -1, "", "Eve", "Fay");
    m->Team(*held, -2, "", "Gus", "Hal");
    SessionOne_kk* round = m->Session(*held, 1, 0);
    first = m->Table(*held, round, 1, 1, -1, "1~3");
    TableOne_kk* second = m->Table(*held, round, 2, 2, -2, "1~2");
    Play(*held, first, 0, 1, Bid(4, kS), kNorth, 0);
    Play(*held, second, 0, 1, Bid(4, kS), kNorth, 1);
    Play(*held, first, 0, 2, Bid(3, kNT), kNorth, 0);
    Play(*held, second, 0, 2, Bid(3, kNT), kNorth, 0);
    once = Play(*held, first, 0, 3, Bid(2, kH), kSouth, 0);
    once->Set_Adjust(*held, 0, ns_adjust);
    once->Set_Adjust(*held, 1, ew_adjust);
    held.reset();
    m->Checked({first, second});
  }
};

}  // namespace played_match
