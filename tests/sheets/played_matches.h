#pragma once
// Small matches played by contract, one per kind of event the sheets show, shared by the sheet,
// scorecard and opener tests and their grabs. Every result is entered as the entry window and
// the pads enter it (contract, doubling, declarer, tricks against the contract) and the match
// is then recomputed; the figures a sheet must show are worked out by hand beside each match
// from the scoring laws (standard vulnerability: board 1 none, 2 NS, 3 EW, 4 both).
#include <memory>
#include <string>

#include "core/match_types.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "scoring/field_recompute.h"
#include "tests/scoring/match_builder.h"
#include "tests/support/match_held.h"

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

struct Played {
  MatchFile_kk match;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* section = nullptr;

  Played(const std::string& field_name, int match_type, int method, int section_id, const std::string& section_name) {
    auto owned = std::make_unique<FieldOne_kk>();
    owned->Set_FieldId(1);
    owned->Set_FieldName(field_name);
    owned->Set_MatchType(match_type);
    owned->Set_ScoringMethod(method);
    owned->Set_VulSetting(0);
    field = match.AddField(std::move(owned));
    section = field->AddGroup(section_id, section_name, "", "", "");
  }
  SignupOne_kk* Team(int number, const std::string& name, const std::string& a, const std::string& b) {
    SignupOne_kk* entry = section->SignupList().AddEntry(number);
    entry->Set_Name(name);
    entry->Set_Members({a, b});
    return entry;
  }
  SessionOne_kk* Session(int round, int session = 0) {
    if (SessionOne_kk* found = section->FindSession(RSnum_kk(round, session))) return found;
    auto owned = std::make_unique<SessionOne_kk>();
    owned->Set_RSnum(RSnum_kk(round, session));
    return section->FileSession(std::move(owned));
  }
  TableOne_kk* Table(SessionOne_kk* session, int number, int a, int b, const std::string& boards) {
    return session->AddTable(number, a, b, 0, 0, boards, field->Get_MatchType());
  }
  void Recalc() {
    const MatchHeld held;  // as every caller of the recompute
    RecalcFields(match, 0, -1, nullptr, 0);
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
  m->Team(1, "Lions", "Ann", "Bob");
  m->Team(2, "Wolves", "Cid", "Dee");
  TableOne_kk* first = m->Table(m->Session(1, 0), 1, 1, 2, "1~2");
  Play(first, 0, 1, Bid(3, kNT), kNorth, 0);
  Play(first, 1, 1, Bid(3, kNT), kNorth, -1);
  Play(first, 0, 2, Bid(4, kH), kNorth, 0);
  Play(first, 1, 2, Bid(4, kH), kNorth, 0);
  first->Set_Carry(0, 500);
  TableOne_kk* second = m->Table(m->Session(1, 1), 1, 1, 2, "3~4");
  Play(second, 0, 3, Bid(2, kS), kNorth, 1);
  Play(second, 1, 3, Bid(4, kS), kNorth, 0);
  Play(second, 0, 4, Bid(6, kNT), kSouth, 0);
  Play(second, 1, 4, Bid(3, kNT), kSouth, 3);
  second->Set_Penalty(100, 0);
  for (TableOne_kk* t : {first, second}) {
    t->Set_RoomComplete(0, 1);
    t->Set_RoomComplete(1, 1);
  }
  m->Recalc();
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
  m->Team(1, "Lions", "Ann", "Bob");
  m->Team(2, "Tigers", "Cid", "Dee");
  m->Team(3, "Bears", "Eve", "Fay");
  m->Team(4, "Wolves", "Gus", "Hal");
  SessionOne_kk* round = m->Session(1, 0);
  TableOne_kk* first = m->Table(round, 1, 1, 2, "1~2");
  Play(first, 0, 1, Bid(4, kS), kNorth, 0);
  Play(first, 1, 1, Bid(4, kS), kNorth, -1);
  Play(first, 0, 2, Bid(3, kNT), kNorth, 0);
  Play(first, 1, 2, Bid(3, kNT), kNorth, 1);
  TableOne_kk* second = m->Table(round, 2, 3, 4, "1~2");
  Play(second, 0, 1, Bid(2, kH), kNorth, 1);
  Play(second, 1, 1, Bid(2, kH), kNorth, 1);
  Play(second, 0, 2, Bid(1, kNT), kNorth, 0);
  Play(second, 1, 2, Bid(3, kNT), kNorth, 0);
  for (TableOne_kk* t : {first, second}) {
    t->Set_RoomComplete(0, 1);
    t->Set_RoomComplete(1, 1);
  }
  m->Recalc();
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
  m->Team(1, "", "Ann", "Bob");
  m->Team(2, "", "Cid", "Dee");
  m->Team(-1, "", "Eve", "Fay");
  m->Team(-2, "", "Gus", "Hal");
  SessionOne_kk* round = m->Session(1, 0);
  TableOne_kk* first = m->Table(round, 1, 1, -1, "1~2");
  TableOne_kk* second = m->Table(round, 2, 2, -2, "1~2");
  Play(first, 0, 1, Bid(4, kS), kNorth, 0);
  Play(second, 0, 1, Bid(4, kS), kNorth, 1);
  Play(first, 0, 2, Bid(3, kNT), kNorth, 0);
  Play(second, 0, 2, Bid(3, kNT), kNorth, 0);
  for (TableOne_kk* t : {first, second}) t->Set_RoomComplete(0, 1);
  m->Recalc();
  return m;
}

}  // namespace played_match
