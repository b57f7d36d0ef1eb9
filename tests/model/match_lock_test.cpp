// Every operation that changes the match checks that its caller holds that match's own mutex,
// and the match tree's links are checked after a file is opened.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/owner_mutex.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "pad_match.h"
#include "recorded_violations.h"
#include "tests/model/model_helpers.h"

namespace {

using pad_match::Match;

std::string Refused(const std::string& operation) {
  return "refused: " + operation + " changes the match without the calling thread holding that match's mutex";
}

struct ProofChange {
  const char* operation;
  std::function<void(Match&, const MatchLock&)> run;
};

// Changes that take the proof of the lock, one or more of each node class.
const std::vector<ProofChange>& ProofChanges() {
  static const std::vector<ProofChange> changes = {
      {"Set_PlayerName", [](Match& m, const MatchLock& held) { m.table->Set_PlayerName(held, 0, "王芳"); }},
      {"FileHistory",
       [](Match& m, const MatchLock& held) { m.table->FileHistory(held, std::make_unique<HistoryOne_newkk>(9), 1); }},
      {"SetFather", [](Match& m, const MatchLock& held) { m.Result(1)->SetFather(held, m.table); }},
      {"Set_LineUp",
       [](Match& m, const MatchLock& held) {
         const std::string names[8] = {"A", "B", "C", "D", "E", "F", "G", "H"};
         m.table->Set_LineUp(held, names);
       }},
      {"Set_RoomLineUp",
       [](Match& m, const MatchLock& held) {
         const std::string names[4] = {"A", "B", "C", "D"};
         m.table->Set_RoomLineUp(held, names, 1);
       }},
      {"Set_ModifiedScore", [](Match& m, const MatchLock& held) { m.table->Set_ModifiedScore(held, 0, "12"); }},
      {"Set_Carry", [](Match& m, const MatchLock& held) { m.table->Set_Carry(held, 300, -300); }},
      {"Set_Penalty", [](Match& m, const MatchLock& held) { m.table->Set_Penalty(held, 100, 0); }},
      {"Set_SignupA", [](Match& m, const MatchLock& held) { m.table->Set_SignupA(held, 9); }},
      {"Set_RoomComplete", [](Match& m, const MatchLock& held) { m.table->Set_RoomComplete(held, 0, 1); }},
      {"Add_Boards",
       [](Match& m, const MatchLock& held) {
         m.table->Add_Boards(held, {1, 2, 3});
       }},
      {"Set_PadState",
       [](Match& m, const MatchLock& held) { m.table->Set_PadState(held, 0, Pad4_TableBase_Realtime()); }},
      {"Drop_PadPlayedDeal", [](Match& m, const MatchLock& held) { m.table->Drop_PadPlayedDeal(held, 0); }},
      {"Release_PadSeat",
       [](Match& m, const MatchLock& held) {
         std::vector<int> others;
         (void)m.table->Release_PadSeat(held, 0, 5, others);
       }},
      {"Set_MiddleData", [](Match& m, const MatchLock& held) { m.table->Set_MiddleData(held, IMP_calc_MiddleData()); }},
      {"Set_Auction", [](Match& m, const MatchLock& held) { m.Result(1)->Set_Auction(held, Auction_vx()); }},
      {"Set_Play", [](Match& m, const MatchLock& held) { m.Result(1)->Set_Play(held, PlayList_vx()); }},
      {"Set_GroupName", [](Match& m, const MatchLock& held) { m.group->Set_GroupName(held, "B"); }},
      {"Set_InputMode", [](Match& m, const MatchLock& held) { m.group->Set_InputMode(held, 1); }},
      {"Set_PauseRecorders", [](Match& m, const MatchLock& held) { m.group->Set_PauseRecorders(held, true); }},
      {"Set_StartTableNum", [](Match& m, const MatchLock& held) { m.group->Set_StartTableNum(held, 5); }},
      {"Set_MovementText", [](Match& m, const MatchLock& held) { m.group->Set_MovementText(held, "1:-1"); }},
      {"Set_RealtimePolicy", [](Match& m, const MatchLock& held) { m.group->Set_RealtimePolicy(held, 1); }},
      {"Set_OnlineId", [](Match& m, const MatchLock& held) { m.group->Set_OnlineId(held, 3); }},
      {"AddEntry", [](Match& m, const MatchLock& held) { (void)m.group->SignupList(held).AddEntry(held, 9); }},
      {"Set_DealGroups", [](Match& m, const MatchLock& held) { m.group->Set_DealGroups(held, DealGroupMap()); }},
      {"Set_RoundTimes", [](Match& m, const MatchLock& held) { m.group->Set_RoundTimes(held, RoundStartEnd_list()); }},
      {"Set_RecorderMap", [](Match& m, const MatchLock& held) { m.group->Set_RecorderMap(held, RecorderNumberMap()); }},
      {"Set_Countdown", [](Match& m, const MatchLock& held) { m.group->Set_Countdown(held, "R2", {"10.0.0.2"}); }},
      {"Set_ButlerData", [](Match& m, const MatchLock& held) { m.group->Set_ButlerData(held, Calc_butler_datum()); }},
      {"Take_ButlerData", [](Match& m, const MatchLock& held) { (void)m.group->Take_ButlerData(held); }},
      {"Set_Settings", [](Match& m, const MatchLock& held) { m.root.Set_Settings(held, BridgeScoreSetting_kk()); }},
      {"FileSession",
       [](Match& m, const MatchLock& held) { m.group->FileSession(held, std::make_unique<SessionOne_kk>()); }},
      {"DeleteSession", [](Match& m, const MatchLock& held) { m.group->DeleteSession(held, RSnum_kk(2, 0)); }},
      {"ClearSessions", [](Match& m, const MatchLock& held) { m.group->ClearSessions(held); }},
      {"FileTable",  // also the way of a table added from a round line
       [](Match& m, const MatchLock& held) { m.session->AddTable(held, 5, 3, 4, 0, 0, "1", 15); }},
      {"DeleteTable_byNum", [](Match& m, const MatchLock& held) { m.session->DeleteTable_byNum(held, 1); }},
      {"ClearTables", [](Match& m, const MatchLock& held) { m.session->ClearTables(held); }},
      {"Set_StartTime", [](Match& m, const MatchLock& held) { m.session->Set_StartTime(held, 0); }},
      {"Set_Name", [](Match& m, const MatchLock& held) { m.session->Set_Name(held, "Final"); }},
      {"RemoveGroup", [](Match& m, const MatchLock& held) { (void)m.field->RemoveGroup(held, m.group); }},
      {"DeleteField", [](Match& m, const MatchLock& held) { (void)m.root.DeleteField(held, m.field); }},
  };
  return changes;
}

}  // namespace

// A change that takes the proof (a result's link, a table's, a section's, a session's, the entry
// list's, a field's or the root's, the filing and removal of children among them) reports, by
// name, a proof of another match and one used on a thread that does not hold it; the match's
// own proof on its own thread passes quietly.
TEST(MatchLock, EveryProofIsCheckedAgainstTheChangedMatch) {
  for (const ProofChange& change : ProofChanges()) {
    SCOPED_TRACE(change.operation);
    const std::string refused = Refused(change.operation);
    RecordedViolations violations;
    {
      Match m;
      Match other;
      const MatchLock elsewhere(other.root);
      change.run(m, elsewhere);
      EXPECT_EQ(violations.Taken(), std::vector<std::string>{refused});
    }
    {
      Match m;
      const MatchLock held(m.root);
      std::thread([&] { change.run(m, held); }).join();
    }
    EXPECT_EQ(violations.Taken(), std::vector<std::string>{refused});
    {
      Match m;
      const MatchLock held(*m.table);
      change.run(m, held);
    }
    EXPECT_TRUE(violations.Taken().empty());
  }
}

// A branch filed in no match yet belongs to nobody else: it is built without a lock.
TEST(MatchLock, ABranchNotYetFiledNeedsNoLock) {
  RecordedViolations violations;
  TableOne_kk table(1, 1, 2, 0, 0, "1~2", false);
  const MatchLock held(table);  // no mutex to lock: the proof covers the branch
  table.Set_PlayerName(held, 0, "Ann");
  table.Set_Carry(held, 1, 2);
  EXPECT_TRUE(violations.Taken().empty());
  EXPECT_EQ(&table.Top(), &table);
}

// A change whose proof does not cover its node is reported and not made, whatever it returns:
// the match stays as it was, and what the caller is told says nothing was done.
TEST(MatchLock, ARefusedChangeIsNotMade) {
  RecordedViolations violations;
  Match m;
  Match other;
  const std::string name = m.table->Get_PlayerName(0);
  const std::size_t sessions = m.group->Sessions().size();
  {
    const MatchLock elsewhere(other.root);
    m.table->Set_PlayerName(elsewhere, 0, "王芳");
    EXPECT_FALSE(m.Result(1)->Set_Result(elsewhere, Call_FirstBid, 0, Seat_North, 0));
    EXPECT_EQ(m.group->FileSession(elsewhere, std::make_unique<SessionOne_kk>()), nullptr);
    EXPECT_EQ(m.group->SignupList(elsewhere).AddEntry(elsewhere, 9), nullptr);
    m.group->Set_RoundTimes(elsewhere, RoundStartEnd_list());
    Json::Value record;
    EXPECT_NE(m.group->JsonIO(elsewhere, record, false), "");
  }
  EXPECT_EQ(violations.Taken().size(), 6u);
  EXPECT_EQ(m.table->Get_PlayerName(0), name);
  EXPECT_FALSE(m.Result(1)->Is_ValidResult() && m.Result(1)->Get_ContractCode() == Call_FirstBid);
  EXPECT_EQ(m.group->Sessions().size(), sessions);
  EXPECT_EQ(m.group->SignupList().FindEntry(9), nullptr);
}

// The proof a change takes: a lock covers the nodes of its own match on its own thread; a
// builder's proof covers a match no thread has locked yet, and is refused from the first lock
// on; either covers a branch filed in no match.
TEST(MatchLock, TheProofCoversOnlyItsOwnMatch) {
  const std::string refused = Refused("Covers");
  auto check = [](const MatchLock& held, const CellBaseNode_withFatherNode& node) {
    (void)held.Check(node, "Covers");
  };
  RecordedViolations violations;
  Match m;
  Match other;
  TableOne_kk loose(1, 1, 2, 0, 0, "1~2", false);
  {
    const MatchLock built = MatchLock::ForUnshared(m.root);
    check(built, *m.table);
    check(built, loose);
    EXPECT_TRUE(violations.Taken().empty());
    check(built, *other.table);
    EXPECT_EQ(violations.Taken(), std::vector<std::string>{refused});
  }
  {
    const MatchLock held(m.root);
    check(held, *m.Result(1));
    check(held, loose);
    EXPECT_TRUE(violations.Taken().empty());
    check(held, *other.group);
    EXPECT_EQ(violations.Taken(), std::vector<std::string>{refused});
    std::thread([&] { check(held, *m.table); }).join();
    EXPECT_EQ(violations.Taken(), std::vector<std::string>{refused});
  }
  // Locked once, the match may be reached by other threads: a builder's proof no longer covers it.
  const MatchLock late = MatchLock::ForUnshared(m.root);
  EXPECT_EQ(violations.Taken(), std::vector<std::string>{"refused: the match was changed as one no other thread holds, yet "
                                                         "a thread has already locked its mutex"});
  check(late, *m.table);
  EXPECT_EQ(violations.Taken(), std::vector<std::string>{refused});
}

// A helper lock taken twice on one thread is the re-lock the mutex reports.
TEST(MatchLock, LockingTheSameMatchTwiceIsReported) {
  RecordedViolations violations;
  Match m;
  {
    const MatchLock outer(m.root);
    const MatchLock inner(*m.group);
  }
  EXPECT_EQ(violations.Taken().size(), 1u);
  EXPECT_FALSE(m.root.Mutex().HeldByThisThread());
}

TEST(MatchTree, BrokenLinksAreNamed) {
  {
    Match m;
    EXPECT_EQ(MatchTree_BrokenLink(m.root), "");
  }
  const std::pair<const char*, std::function<void(Match&)>> breaks[] = {
      {"field \"Open\" is not fathered by the match", [](Match& m) { m.field->SetFather(MatchLock(m.root), nullptr); }},
      {"section \"A\" is not fathered by its field \"Open\"",
       [](Match& m) { m.group->SetFather(MatchLock(m.root), nullptr); }},
      {"section \"A\" session 20 is not fathered by its section",
       [](Match& m) { m.session->SetFather(MatchLock(m.root), m.field); }},
      {"section \"A\" session 20 is filed under a code that is not its own round number 30",
       [](Match& m) { m.session->Set_RSnum(MatchLock::ForUnshared(m.root), RSnum_kk(3, 0)); }},
      {"section \"A\" session 20 table 1 is not inside its session",
       [](Match& m) { m.table->SetFather(MatchLock(m.root), m.group); }},
      {"section \"A\" session 20 table 1 is filed under another table's number",
       [](Match& m) { m.table->Set_TableNum(MatchLock(m.root), 4); }},
      {"section \"A\" session 20 table 1 board 2 is not fathered by its table",
       [](Match& m) { m.Result(2)->SetFather(MatchLock(m.root), m.session); }},
  };
  for (const auto& [named, fault] : breaks) {
    SCOPED_TRACE(named);
    Match m;
    fault(m);
    EXPECT_EQ(Text_SelectLanguage(MatchTree_BrokenLink(m.root), Lang_English), named);
    RecordedViolations violations;
    MatchTree_CheckLinks(m.root, "开始新一轮||a round start||<其它>");
    EXPECT_EQ(violations.Taken(), std::vector<std::string>{std::string("match tree after a round start: ") + named});
  }
}

// The director's notice names the broken link in the director's language.
TEST(MatchTree, ABrokenLinkIsNamedInEachLanguage) {
  Match m;
  m.table->Set_TableNum(MatchLock(m.root), 4);
  EXPECT_EQ(MatchTree_BrokenLink(m.root),
            "组\"A\" 轮节20 1桌存放在另一张桌的桌号下||section \"A\" session 20 table 1 is filed under another "
            "table's number||<其它>");
}

// An opened file is rebuilt with every link in place: the check after opening stays quiet.
TEST(MatchTree, AnOpenedFileHoldsTogether) {
  Match m;
  std::string text;
  m.root.Set_FilePath(MatchLock(m.root), u"/nonexistent/a.dbx");
  {
    const MatchLock held(m.root);
    ASSERT_TRUE(m.root.SaveText(held, text));
  }
  RecordedViolations violations;
  MatchFile_kk again;
  std::string refusal;
  {
    const MatchLock held(again);
    ASSERT_TRUE(again.OpenText(held, text, u"/nonexistent/a.dbx", refusal)) << refusal;
  }
  EXPECT_TRUE(violations.Taken().empty());
  EXPECT_EQ(MatchTree_BrokenLink(again), "");
}
