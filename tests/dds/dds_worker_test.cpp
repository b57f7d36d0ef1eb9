// The double-dummy worker over a real match with a recording host.
#include "dds/dds_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "dds/dds_solver.h"
#include "dds_reference_fixture.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "tests/model/model_helpers.h"

namespace {

// Each hand one whole suit: North spades, East hearts, South diamonds, West clubs.
const std::string kSolidDeal = std::string("WXYZ[\\]^_`abc") + "JKLMNOPQRSTUV" +
                               "=>?@ABCDEFGHI" + "0123456789:;<";
// Eight 7s among twenty characters: each side can make all the tricks in either of its two whole
// suits, from either of its hands, which is 2 sides x 2 suits x 2 declarers = 8. In no-trumps the
// leader runs the thirteen cards of his own suit, so no declarer makes anything.
const std::string kSolidResult = "-7-7-7-7---7-7-7-7--";
// The hardest deal of the solver's regression set; solving it takes minutes.
const char* const kHardDeal = "N:KT74..Q853.AJ962 .Q853.AJ962.KT74 Q853.AJ962.KT74. AJ962.KT74..Q853";
// Guards against a hang only.
constexpr auto kGuard = std::chrono::seconds(120);

// The solid deal with its hands moved `seats` places clockwise: a different deal that is
// solved as fast.
std::string RotatedSolid(int seats) {
  std::string text;
  // Place h takes the hand that stood `seats` places before it; the + 4 keeps the dividend from
  // going negative. With seats = 1, North (h = 0) takes hand 3, the clubs, and East (h = 1) takes
  // hand 0, the spades.
  for (int h = 0; h < 4; ++h) text += kSolidDeal.substr(((h + 4 - seats) % 4) * 13, 13);
  return text;
}

std::string RandomDealText(unsigned seed) {
  std::mt19937 rng(seed);
  return DealToCodes(RandomDeal(rng, 13));
}

// Gives the expected result by calling the solver directly, past the worker and its match. A
// failed status fails the test but still returns the string, so the comparison in the caller runs
// as well.
std::string Solved(const std::string& dealText) {
  std::string result;
  EXPECT_EQ(DDS_Status_Ok, DDS_SolveDealText(dealText, result));
  return result;
}

// The worker's thread calls in here while the test thread waits, so the record lists are filled
// under recordMutex and a change is announced through `changed`. The fixture guards its own solve
// counters with the same mutex, which lets one WaitUntil condition look at both.
class RecordingHost : public DDS_WorkerHost {
 public:
  RecordingHost() : match(std::make_unique<MatchFile_kk>()) {}
  FieldList_kk& Match() override { return *match; }
  std::atomic<bool>& StopFlag() override { return stop; }
  void SetStatusText(const std::string& text) override {
    {
      std::lock_guard<std::mutex> lock(recordMutex);
      statuses.push_back(text);
    }
    changed.notify_all();
  }
  void SetPendingNotice(const std::string& text) override {
    {
      std::lock_guard<std::mutex> lock(recordMutex);
      notices.push_back(text);
    }
    changed.notify_all();
  }
  int LanguageIndex() const override { return language; }
  int language = Lang_English;

  // Waits (under the record mutex) until the condition holds; false after the guard.
  bool WaitUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds guard = std::chrono::duration_cast<std::chrono::milliseconds>(kGuard)) {
    std::unique_lock<std::mutex> lock(recordMutex);
    // The condition is checked before the first sleep, so an event recorded earlier is not missed,
    // and it runs with recordMutex held, so it must not lock that mutex itself.
    return changed.wait_for(lock, guard, done);
  }
  void Notify() { changed.notify_all(); }

  std::unique_ptr<MatchFile_kk> match;
  std::atomic<bool> stop{false};
  std::mutex recordMutex;
  std::condition_variable changed;
  std::vector<std::string> statuses;
  std::vector<std::string> notices;
};

// A worker with a solve seam that checks the match mutex is free, runs an optional edit of the
// match (as another thread would, under the mutex) and counts the finished solves.
class WorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DDS_WorkerSettings settings;
    settings.startDelay = std::chrono::milliseconds(1);
    settings.pollInterval = std::chrono::milliseconds(1);
    worker.SetSettings(settings);
    // This step runs on the worker's thread. It first probes the match mutex and applies the edit,
    // then records the start, then solves, so an edit falls between the pick of a deal and the
    // storing of its result.
    worker.SetSolveStep([this](const std::string& text, std::string& result) {
      {
        bool free_now = false;
        {
          // Only tries the lock: a worker still holding the mutex is noted in mutexHeldDuringSolve
          // for the test to check, where a blocking lock could hang.
          std::unique_lock<OwnerMutex> free(host.match->Mutex(), std::try_to_lock);
          free_now = free.owns_lock();
        }
        if (!free_now) {
          mutexHeldDuringSolve = true;
        } else if (editDuringSolve) {
          const MatchLock held(*host.match);
          editDuringSolve(held, *host.match);
          // One edit per assignment: without this the second solve would edit the match again, and
          // the lists of expected solves would no longer hold.
          editDuringSolve = nullptr;
        }
      }
      {
        std::lock_guard<std::mutex> lock(host.recordMutex);
        // Recorded before the solving begins, so a test can wait for a non-empty list and act
        // while the solve is still going on.
        solvesStarted.push_back(text);
      }
      host.Notify();
      const int status = replaceSolve ? replaceSolve(text, result) : worker.SolveDealText(text, result);
      {
        std::lock_guard<std::mutex> lock(host.recordMutex);
        // Counts finished solves of any status, failed ones too. The worker stores the result only
        // after this step returns, so a reached count alone does not mean that the result is in
        // the match.
        ++solvesDone;
      }
      host.Notify();
      return status;
    });
  }

  // The field's own deals (key 0) get one more under the match's lock, as an import adds them.
  static void AddDeal(FieldOne_kk* field, int board, const std::string& text, const std::string& dds) {
    // The temporary lock lives to the end of the full expression, so it is held until the change
    // is complete.
    ChangeDealGroups(MatchLock(*field), *field, [&](DealGroupMap& groups) { groups[0].Add(board, text, dds); });
  }

  FieldOne_kk* AddField(const std::string& name) {
    auto field = std::make_unique<FieldOne_kk>();
    field->Set_FieldName(MatchLock(*field), name);
    return host.match->AddField(MatchLock(*host.match), std::move(field));
  }

  // Runs until `count` solves have finished, then stops (the last store is done by then).
  void RunSolves(int count) {
    worker.Start();
    // solvesDone goes on counting from earlier runs, so a test that runs again either sets it to 0
    // first or asks for the total.
    EXPECT_TRUE(host.WaitUntil([&] { return solvesDone >= count; })) << solvesDone;
    worker.Stop();
  }

  RecordingHost host;
  // Declared after the host and so destroyed before it: the destructor stops a running thread,
  // which still needs the host.
  DDS_Worker worker{host};
  std::function<void(const MatchLock&, FieldList_kk&)> editDuringSolve;
  std::function<int(const std::string&, std::string&)> replaceSolve;
  bool mutexHeldDuringSolve = false;
  std::vector<std::string> solvesStarted;
  // Shared with the worker's thread like solvesStarted: used under host.recordMutex while it runs,
  // freely once Stop has returned.
  int solvesDone = 0;
};

}  // namespace

TEST(DdsWorkerEncoding, LeadersGiveDeclarersOnTheirRight) {
  RecordingHost host;
  DDS_Worker worker(host);
  std::string result;
  // Called on the test's thread without Start. The two sides make their slams in different suits,
  // so results filed under the leader in place of the declarer would swap the sides and give
  // another string.
  ASSERT_EQ(DDS_Status_Ok, worker.SolveDealText(kSolidDeal, result));
  EXPECT_EQ(result, kSolidResult);
  EXPECT_EQ(result, Solved(kSolidDeal));
}

TEST_F(WorkerTest, SolvesEveryListInJobOrder) {
  FieldOne_kk* first = AddField("Open");
  GroupOne_kk* a = first->AddGroup(MatchLock(*first), 3, "A", "", "", "");
  GroupOne_kk* b = first->AddGroup(MatchLock(*first), 4, "B", "", "", "");
  FieldOne_kk* second = AddField("Teams");
  const std::string random = RandomDealText(7);
  // The lists are filled out of order, and the board numbers give the expected turn: the field's
  // own list first, then section A with key 11 before key 21, then section B, then the next field.
  ChangeDealGroups(MatchLock(*b), *b, [&](DealGroupMap& groups) { groups[0].Add(4, RotatedSolid(3), ""); });
  ChangeDealGroups(MatchLock(*a), *a, [&](DealGroupMap& groups) { groups[21].Add(3, RotatedSolid(2), ""); });
  ChangeDealGroups(MatchLock(*a), *a, [&](DealGroupMap& groups) { groups[11].Add(2, random, ""); });
  ChangeDealGroups(MatchLock(*first), *first, [&](DealGroupMap& groups) { groups[0].Add(1, RotatedSolid(1), ""); });
  ChangeDealGroups(MatchLock(*first), *first, [&](DealGroupMap& groups) { groups[0].Add(9, kSolidDeal, kSolidResult); });  // already solved: never picked
  ChangeDealGroups(MatchLock(*second), *second, [&](DealGroupMap& groups) { groups[0].Add(5, kSolidDeal, ""); });

  RunSolves(5);
  EXPECT_FALSE(mutexHeldDuringSolve);
  const std::vector<std::string> picked = {"Board 1 DDS...", "Board 2 DDS...", "Board 3 DDS...",
                                           "Board 4 DDS...", "Board 5 DDS..."};
  EXPECT_EQ(host.statuses, picked);
  EXPECT_TRUE(host.notices.empty());
  EXPECT_EQ(first->DealGroups().at(0).Deals()[0].DDSText(), Solved(RotatedSolid(1)));
  EXPECT_EQ(a->DealGroups().at(11).Deals()[0].DDSText(), Solved(random));
  EXPECT_EQ(a->DealGroups().at(21).Deals()[0].DDSText(), Solved(RotatedSolid(2)));
  EXPECT_EQ(b->DealGroups().at(0).Deals()[0].DDSText(), Solved(RotatedSolid(3)));
  EXPECT_EQ(second->DealGroups().at(0).Deals()[0].DDSText(), kSolidResult);
  EXPECT_FALSE(host.match->NextDDSJob().Get_Found());
  EXPECT_EQ(worker.Stats().solved, 5);
}

TEST_F(WorkerTest, BoardTwiceInOneListIsSolvedOncePerText) {
  FieldOne_kk* field = AddField("F");
  AddDeal(field, 5, RotatedSolid(1), "");
  AddDeal(field, 5, RotatedSolid(2), "");
  AddDeal(field, 5, RotatedSolid(1), "");
  AddDeal(field, 6, kSolidDeal, "");
  // Board 6 is reached only once every deal of board 5 has its result.
  RunSolves(3);
  EXPECT_EQ(field->DealGroups().at(0).Deals()[3].DDSText(), kSolidResult);
  // Four deals but three solves: the first result also goes to the third deal, which has the same
  // board and text, while the second deal differs in text and needs its own.
  EXPECT_EQ(solvesStarted, (std::vector<std::string>{RotatedSolid(1), RotatedSolid(2), kSolidDeal}));
  EXPECT_EQ(field->DealGroups().at(0).Deals()[0].DDSText(), Solved(RotatedSolid(1)));
  EXPECT_EQ(field->DealGroups().at(0).Deals()[1].DDSText(), Solved(RotatedSolid(2)));
  EXPECT_EQ(field->DealGroups().at(0).Deals()[2].DDSText(), Solved(RotatedSolid(1)));
}

TEST_F(WorkerTest, ChangesDuringTheSolveDropTheResult) {
  const std::string r1 = RotatedSolid(1), r2 = RotatedSolid(2), solid = kSolidDeal;
  struct Case {
    const char* name;
    std::function<void(const MatchLock&, FieldList_kk&)> edit;
    std::vector<std::string> solves;  // a dropped result shows as the deal solved again
  };
  // Each edit hits while the deal of board 7 is being solved for text r1. Three of them (text,
  // board number, field name) leave a deal without a result, so there is a second solve before the
  // solid one; the other three take the deal away, so only the solid one follows.
  const Case cases[] = {
      {"deal text edited",
       [&](const MatchLock& held, FieldList_kk& m) {
         ChangeDealGroups(held, *m.FindGroup_byId(3), [&](DealGroupMap& groups) { groups[10].Deals()[0].SetDealText(r2); });
       },
       {r1, r2, solid}},
      {"deal removed",
       [](const MatchLock& held, FieldList_kk& m) {
         ChangeDealGroups(held, *m.FindGroup_byId(3), [](DealGroupMap& groups) { groups[10].Deals().clear(); });
       },
       {r1, solid}},
      {"board renumbered",
       [](const MatchLock& held, FieldList_kk& m) {
         ChangeDealGroups(held, *m.FindGroup_byId(3), [&](DealGroupMap& groups) { groups[10].Deals()[0].SetBoardNumber(8); });
       },
       {r1, r1, solid}},
      {"list removed",
       [](const MatchLock& held, FieldList_kk& m) {
         ChangeDealGroups(held, *m.FindGroup_byId(3), [](DealGroupMap& groups) { groups.erase(10); });
       },
       {r1, solid}},
      {"section removed",
       [](const MatchLock& held, FieldList_kk& m) {
         // The section goes in the middle of its own solve, so a pointer to it kept from the pick
         // could not be relied on for the store.
         FieldOne_kk* field = m.FindField_byName("F");
         field->RemoveGroup(held, field->FindGroup_byId(3));
       },
       {r1, solid}},
      {"field renamed",
       [](const MatchLock& held, FieldList_kk& m) { m.FindField_byName("F")->Set_FieldName(held, "G"); },
       {r1, r1, solid}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The match can be exchanged here because RunSolves of the case before has stopped the worker;
    // a running one could still be using the old object.
    host.match = std::make_unique<MatchFile_kk>();
    solvesStarted.clear();
    solvesDone = 0;
    FieldOne_kk* field = AddField("F");
    GroupOne_kk* section = field->AddGroup(MatchLock(*field), 3, "A", "", "", "");
    ChangeDealGroups(MatchLock(*section), *section, [&](DealGroupMap& groups) { groups[10].Add(7, r1, ""); });
    // A later deal of another section shows that the worker went on.
    GroupOne_kk* other = field->AddGroup(MatchLock(*field), 4, "B", "", "", "");
    ChangeDealGroups(MatchLock(*other), *other, [&](DealGroupMap& groups) { groups[0].Add(9, solid, ""); });
    editDuringSolve = c.edit;
    RunSolves(static_cast<int>(c.solves.size()));
    EXPECT_FALSE(mutexHeldDuringSolve);
    EXPECT_EQ(solvesStarted, c.solves);
    EXPECT_EQ(other->DealGroups().at(0).Deals()[0].DDSText(), kSolidResult);
    // Where section, list and deal are still there, the result must belong to the text the deal
    // has now: after the text edit that is the result of r2, not of r1.
    if (GroupOne_kk* kept = host.match->FindGroup_byId(3)) {
      auto list = kept->DealGroups().find(10);
      if (list != kept->DealGroups().end() && list->second.Count() == 1) {
        const DealList_kk::DealOne_kk& deal = list->second.Deals()[0];
        EXPECT_EQ(deal.DDSText(), Solved(deal.GetDealText()));
      }
    }
  }
}

TEST_F(WorkerTest, BadDealTextsAreSkippedAndNamedUntilCorrected) {
  std::string missingCard = kSolidDeal;
  // '/' is one below '0', the lowest card code in kSolidDeal.
  missingCard[20] = '/';
  std::string strayByte = kSolidDeal;
  // 'd' is one above 'c', the highest card code.
  strayByte[3] = 'd';
  std::string cardTwice = kSolidDeal;
  // Still 52 valid codes, but 'J' comes twice and 'W' is missing.
  cardTwice[0] = cardTwice[13];
  const std::string texts[] = {kSolidDeal.substr(0, 51), missingCard, strayByte, cardTwice};
  FieldOne_kk* field = AddField("F");
  for (int i = 0; i < 4; ++i) AddDeal(field, i + 1, texts[i], "");
  AddDeal(field, 5, kSolidDeal, "");
  RunSolves(1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(field->DealGroups().at(0).Deals()[i].DDSText(), "") << i;
  EXPECT_EQ(solvesStarted, std::vector<std::string>{kSolidDeal});
  EXPECT_EQ(host.statuses,
            (std::vector<std::string>{"Board 1 DDS...", "Board 1: the deal is not whole and was not analysed",
                                      "Board 2 DDS...", "Board 2: the deal is not whole and was not analysed",
                                      "Board 3 DDS...", "Board 3: the deal is not whole and was not analysed",
                                      "Board 4 DDS...", "Board 4: the deal is not whole and was not analysed",
                                      "Board 5 DDS..."}));
  EXPECT_TRUE(host.notices.empty());

  // A corrected text is a new deal to the worker.
  ChangeDealGroups(MatchLock(*field), *field, [](DealGroupMap& groups) {
    groups[0].Deals()[1].SetDealText(RotatedSolid(2));
  });
  solvesDone = 0;
  RunSolves(1);
  EXPECT_EQ(field->DealGroups().at(0).Deals()[1].DDSText(), Solved(RotatedSolid(2)));
  EXPECT_EQ(field->DealGroups().at(0).Deals()[0].DDSText(), "");
}

// The status lines speak the director's language.
TEST_F(WorkerTest, StatusLinesInChinese) {
  host.language = Lang_Chinese;
  FieldOne_kk* field = AddField("F");
  AddDeal(field, 1, kSolidDeal.substr(0, 51), "");
  AddDeal(field, 2, kSolidDeal, "");
  RunSolves(1);
  EXPECT_EQ(host.statuses, (std::vector<std::string>{"第1副牌双明手分析...", "第1副牌不是完整的牌, 没有做双明手分析",
                                                     "第2副牌双明手分析..."}));
}

TEST_F(WorkerTest, FailedMemoryCheckGivesOneNoticeAndStopsSolving) {
  DDS_WorkerSettings settings;
  settings.startDelay = settings.pollInterval = std::chrono::milliseconds(1);
  settings.physicalMemoryBytes = 48801791;
  worker.SetSettings(settings);
  FieldOne_kk* field = AddField("F");
  ChangeDealGroups(MatchLock(*field), *field, [&](DealGroupMap& groups) { groups[0].Add(1, kSolidDeal, ""); });
  ChangeDealGroups(MatchLock(*field), *field, [&](DealGroupMap& groups) { groups[0].Add(2, RotatedSolid(1), ""); });
  worker.Start();
  ASSERT_TRUE(host.WaitUntil([&] { return !host.notices.empty(); }));
  // No further pick, solve or notice follows while it keeps running.
  EXPECT_FALSE(host.WaitUntil([&] { return host.notices.size() > 1 || host.statuses.size() > 1; },
                              std::chrono::milliseconds(100)));
  EXPECT_TRUE(worker.Running());
  worker.Stop();
  EXPECT_EQ(host.notices, std::vector<std::string>{Text_SelectLanguage(DDS_Notice_MemoryCheck, Lang_English)});
  EXPECT_EQ(host.statuses, std::vector<std::string>{"Board 1 DDS..."});
  EXPECT_EQ(field->DealGroups().at(0).Deals()[0].DDSText(), "");

  // One byte more passes the check.
  settings.physicalMemoryBytes = 48801792;
  worker.SetSettings(settings);
  solvesDone = 0;
  RunSolves(2);
  EXPECT_EQ(field->DealGroups().at(0).Deals()[0].DDSText(), kSolidResult);
  EXPECT_EQ(field->DealGroups().at(0).Deals()[1].DDSText(), Solved(RotatedSolid(1)));
  EXPECT_EQ(host.notices.size(), 1u);
}

TEST_F(WorkerTest, ExhaustedPoolFailsThatDealOnly) {
  FieldOne_kk* field = AddField("F");
  const std::string random = RandomDealText(11);
  AddDeal(field, 1, random, "");
  AddDeal(field, 2, RotatedSolid(1), "");
  // Pools too small for even one stored position, for the first deal only.
  replaceSolve = [&](const std::string& text, std::string& result) {
    if (text != random) return worker.SolveDealText(text, result);
    // A solver of its own, so the tiny limits cannot carry over to the worker's solver.
    auto solver = std::make_unique<DDS_Solver>();
    EXPECT_EQ(solver->InitTables(), DDS_Status_Ok);
    solver->SetPoolLimits(1, 1);
    return DDS_SolveDealText(*solver, text, result);
  };
  RunSolves(2);
  EXPECT_EQ(field->DealGroups().at(0).Deals()[0].DDSText(), "");
  EXPECT_EQ(field->DealGroups().at(0).Deals()[1].DDSText(), Solved(RotatedSolid(1)));
  // The failed deal keeps an empty result and yet is not picked again before board 2.
  EXPECT_EQ(solvesStarted, (std::vector<std::string>{random, RotatedSolid(1)}));
  EXPECT_EQ(host.notices,
            std::vector<std::string>{"Board 1: the double-dummy analysis ran out of memory; the board has no result."});
}

TEST_F(WorkerTest, StopDuringAHardSolveStoresNothingAndTellsNothing) {
  FieldOne_kk* field = AddField("F");
  uint16_t unused[4][4];
  const std::string hard = DealToCodes(DealFromText(kHardDeal));
  // Proves that the text is a whole deal, so that the stop below, not a bad text, is what ends the
  // solve.
  ASSERT_EQ(DDS_Status_Ok, DDS_DealTextToCards(hard, unused));
  ChangeDealGroups(MatchLock(*field), *field, [&](DealGroupMap& groups) { groups[0].Add(1, hard, ""); });
  int statuses = -1;
  replaceSolve = [&](const std::string& text, std::string& result) {
    statuses = worker.SolveDealText(text, result);
    return statuses;
  };
  worker.Start();
  // The start is recorded before the solver is called, so Stop comes long before the solve could
  // finish.
  ASSERT_TRUE(host.WaitUntil([&] { return !solvesStarted.empty(); }));
  worker.Stop();  // returns once the solver has seen the flag
  EXPECT_FALSE(worker.Running());
  EXPECT_EQ(statuses, DDS_Status_Aborted);
  EXPECT_EQ(field->DealGroups().at(0).Deals()[0].DDSText(), "");
  EXPECT_TRUE(host.notices.empty());
}

TEST_F(WorkerTest, StartAndStopAnyNumberOfTimes) {
  FieldOne_kk* field = AddField("F");
  AddDeal(field, 1, kSolidDeal, "");
  worker.Stop();  // never started
  worker.Start();
  worker.Start();  // already running: nothing happens
  worker.Stop();
  worker.Stop();
  // The flag stays set after Stop, and the run below solves a deal all the same, so a new Start is
  // not held back by it.
  EXPECT_TRUE(host.stop.load());
  RunSolves(1);
  EXPECT_EQ(field->DealGroups().at(0).Deals()[0].DDSText(), kSolidResult);
  AddDeal(field, 2, RotatedSolid(1), "");  // under the match's lock, as an import adds it
  worker.Start();
  ASSERT_TRUE(host.WaitUntil([&] { return solvesDone >= 2; }));
  // The destructor stops a running worker.
  auto other = std::make_unique<DDS_Worker>(host);
  // Both workers use the same host and stop flag, so the first is stopped before the second
  // starts.
  worker.Stop();
  other->Start();
  other.reset();
  EXPECT_TRUE(host.stop.load());
}
