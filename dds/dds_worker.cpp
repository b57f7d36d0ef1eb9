// The double-dummy worker thread: pick under the match mutex, solve without it, store under it.
#include "dds/dds_worker.h"

#include <memory>
#include <utility>

#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "dds/dds_solver.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"

namespace {

std::string BoardText(const char* literal, int board, int language) {
  return Text_Fill(literal, language, {std::to_string(board)});
}

}  // namespace

DDS_Worker::DDS_Worker(DDS_WorkerHost& host) : host_(host) {}

DDS_Worker::~DDS_Worker() { Stop(); }

void DDS_Worker::Start() {
  if (thread_.joinable()) return;
  host_.StopFlag().store(false);
  // The memory check is made again by the next solve; bad deals stay passed over.
  solvingStopped_ = false;
  stats_ = DDS_WorkerStats();
  thread_ = std::thread(&DDS_Worker::Run, this);
}

void DDS_Worker::Stop() {
  {
    // Under the wait mutex, so that a wait cannot miss the flag between its test and its sleep.
    std::lock_guard<std::mutex> lock(waitMutex_);
    host_.StopFlag().store(true);
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool DDS_Worker::Wait(std::chrono::milliseconds duration) {
  std::unique_lock<std::mutex> lock(waitMutex_);
  return !wake_.wait_for(lock, duration, [this] { return host_.StopFlag().load(); });
}

void DDS_Worker::Run() {
  if (!Wait(settings_.startDelay)) return;
  while (!host_.StopFlag().load()) {
    if (!Wait(settings_.pollInterval)) break;
    // After a failed memory check nothing more is solved; the thread idles until stopped.
    if (solvingStopped_) continue;
    DDS_data_dealOne job;
    if (PickJob(job)) SolveJob(job);
  }
}

DDS_Worker::JobKey DDS_Worker::KeyOf(const DDS_data_dealOne& job) {
  return JobKey(job.Get_FieldName(), job.Get_GroupId(), job.Get_DealGroupKey(),
                job.deal.GetBoardNumber(), job.deal.GetDealText());
}

void DDS_Worker::NoteHold(std::chrono::steady_clock::time_point since) {
  const auto held = std::chrono::steady_clock::now() - since;
  if (held > stats_.longestMatchHold) stats_.longestMatchHold = held;
}

bool DDS_Worker::PickJob(DDS_data_dealOne& job) {
  if (host_.StopFlag().load()) return false;
  const MatchLock lock(host_.Match());
  const auto since = std::chrono::steady_clock::now();
  job = host_.Match().NextDDSJob(
      [this](const DDS_data_dealOne& candidate) { return skipped_.count(KeyOf(candidate)) > 0; });
  if (job.Get_Found())
    host_.SetStatusText(BoardText(DDS_Status_Solving, job.deal.GetBoardNumber(), host_.LanguageIndex()));
  NoteHold(since);
  return job.Get_Found();
}

void DDS_Worker::SolveJob(const DDS_data_dealOne& job) {
  const std::string dealText = job.deal.GetDealText();
  const int board = job.deal.GetBoardNumber();
  // A text that is no whole deal (short, a missing card '/', a stray byte, a card twice) never
  // reaches the solver: its cleared records would read as seven tricks for every declarer.
  uint16_t cards[4][4];
  if (DDS_DealTextToCards(dealText, cards) != DDS_Status_Ok) {
    skipped_.insert(KeyOf(job));
    host_.SetStatusText(BoardText(DDS_Status_BadDeal, board, host_.LanguageIndex()));
    return;
  }
  std::string result;
  const int status = solveStep_ ? solveStep_(dealText, result) : SolveDealText(dealText, result);
  switch (status) {
    case DDS_Status_Ok:
      if (result.size() == 20) {
        StoreResult(job, result);
        ++stats_.solved;
      }
      return;
    case DDS_Status_Aborted:
      return;  // stopped: nothing stored, nothing to tell
    case DDS_Status_MemoryCheck:
      solvingStopped_ = true;
      host_.SetPendingNotice(Text_SelectLanguage(DDS_Notice_MemoryCheck, host_.LanguageIndex()));
      return;
    case DDS_Status_OutOfMemory:
      skipped_.insert(KeyOf(job));
      host_.SetPendingNotice(BoardText(DDS_Notice_OutOfMemory, board, host_.LanguageIndex()));
      return;
    default:
      skipped_.insert(KeyOf(job));
      host_.SetStatusText(BoardText(DDS_Status_BadDeal, board, host_.LanguageIndex()));
      return;
  }
}

void DDS_Worker::StoreResult(const DDS_data_dealOne& job, const std::string& result) {
  const MatchLock lock(host_.Match());
  const auto since = std::chrono::steady_clock::now();
  const std::string dealText = job.deal.GetDealText();
  const int board = job.deal.GetBoardNumber();
  for (const auto& field : host_.Match().Fields()) {
    if (field->Get_FieldName() != job.Get_FieldName()) continue;
    GroupOne_kk* group = job.Get_GroupId() != 0 ? field->FindGroup_byId(job.Get_GroupId()) : nullptr;
    if (job.Get_GroupId() != 0 && !group) continue;
    DealGroupMap groups = group ? group->DealGroups() : field->DealGroups();
    auto list = groups.find(job.Get_DealGroupKey());
    if (list == groups.end()) continue;
    // Every deal of that board with the text solved: a list can hold a board twice (two files
    // imported together), and a deal edited meanwhile keeps no result of the old text.
    bool solved = false;
    for (DealList_kk::DealOne_kk& deal : list->second.Deals()) {
      if (deal.GetBoardNumber() != board || deal.GetDealText() != dealText) continue;
      deal.SetDDSText(result);
      solved = true;
    }
    if (!solved) continue;
    if (group)
      group->Set_DealGroups(lock, std::move(groups));
    else
      field->Set_DealGroups(lock, std::move(groups));
  }
  NoteHold(since);
}

int DDS_Worker::SolveDealText(const std::string& dealText, std::string& result) const {
  // Tables of 8192 entries and 50 plies: far too large for a thread's stack.
  auto solver = std::make_unique<DDS_Solver>();
  const int init = settings_.physicalMemoryBytes ? solver->InitTables(settings_.physicalMemoryBytes)
                                                 : solver->InitTables();
  if (init != DDS_Status_Ok) return init;
  if (settings_.poolChunkSize > 0 && settings_.poolChunkLimit > 0)
    solver->SetPoolLimits(settings_.poolChunkSize, settings_.poolChunkLimit);
  if (settings_.memoryBudgetBytes > 0) solver->SetMemoryBudget(settings_.memoryBudgetBytes);
  solver->SetAbortFlag(&host_.StopFlag());
  return DDS_SolveDealText(*solver, dealText, result);
}
