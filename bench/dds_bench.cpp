// Solves the full 20-result table of every deal in a file (one PBN deal per line, such as
// "N:AKQ2.T9.... ...", lines starting with '#' skipped), prints each result, then deals per
// second and peak memory.
//   dds_bench FILE [--oracle]      also time the system libdds (single thread), print the ratio
//                                  (DDS_BENCH_PER_DEAL=1: each deal's two times to stderr)
//   dds_bench --generate N [SEED]  print N random deals in that form
//   dds_bench --slowest N SEED K   time the oracle alone on N random deals, print the K slowest
//                                  (how the hard set in bench/ was picked; each deal's time
//                                  also goes to stderr as it comes)
//   dds_bench --worker [SEED]      the background worker over a match of 36 random deals: time
//                                  until all are solved, longest hold of the match mutex, and
//                                  the time from Stop to the join during a hard solve
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/bridge_deal.h"
#include "dds/dds_solver.h"
#include "dds/dds_worker.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "tests/model/model_helpers.h"

#ifdef HAVE_ORACLE_DDS
#include <dds/dll.h>
#endif

namespace {

using Cards = std::vector<uint16_t>;  // 16 masks, (hand, suit)

bool ParsePbn(const std::string& line, Cards& cards) {
  cards.assign(16, 0);
  size_t start = line.find(':');
  if (start == std::string::npos || start == 0) return false;
  const char* seats = "NESW";
  const char* seatChar = std::strchr(seats, std::toupper(static_cast<unsigned char>(line[start - 1])));
  if (!seatChar) return false;
  int hand = static_cast<int>(seatChar - seats);
  int suit = 3;
  int count = 0;
  for (size_t i = start + 1; i < line.size(); ++i) {
    char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
    if (ch == '.') {
      --suit;
    } else if (ch == ' ') {
      hand = (hand + 1) & 3;
      suit = 3;
    } else if (ch == '\r' || ch == '"') {
      continue;
    } else {
      const char* ranks = "23456789TJQKA";
      const char* found = std::strchr(ranks, ch);
      if (!found || !*found || suit < 0) return false;
      cards[hand * 4 + suit] |= static_cast<uint16_t>(1u << (found - ranks + 2));
      ++count;
    }
  }
  return count == 52;
}

std::string ToPbn(const Cards& cards) { return DealMasks_ToPbnText(cards.data()); }

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

#ifdef HAVE_ORACLE_DDS
std::string OracleTable(const Cards& cards) {
  ddTableDeal deal{};
  // Oracle suits: 0 spades .. 3 clubs.
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) deal.cards[h][3 - s] = cards[h * 4 + s];
  ddTableResults table{};
  if (CalcDDtable(deal, &table) != RETURN_NO_FAULT) return "error";
  std::string result;
  for (int declarer = 0; declarer < 4; ++declarer)
    for (int strain = 0; strain < 5; ++strain) {
      int oracleStrain = strain == 4 ? 4 : 3 - strain;
      int tricks = table.resTable[oracleStrain][declarer];
      result += tricks <= 6 ? '-' : static_cast<char>('0' + tricks - 6);
    }
  return result;
}
#endif

std::string ToDealText(const Cards& cards) {
  std::string text;
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s)
      for (int r = 2; r <= 14; ++r)
        if (cards[h * 4 + s] & (1u << r)) text += static_cast<char>('0' + 13 * s + r - 2);
  return text;
}

Cards RandomCards(std::mt19937& rng) {
  std::vector<int> pack(52);
  for (int c = 0; c < 52; ++c) pack[c] = c;
  std::shuffle(pack.begin(), pack.end(), rng);
  Cards cards(16, 0);
  for (int c = 0; c < 52; ++c)
    cards[(c % 4) * 4 + pack[c] / 13] |= static_cast<uint16_t>(1u << (pack[c] % 13 + 2));
  return cards;
}

class BenchHost : public DDS_WorkerHost {
 public:
  FieldList_kk& Match() override { return match; }
  std::atomic<bool>& StopFlag() override { return stop; }
  void SetStatusText(const std::string&) override { ++statuses; }
  void SetPendingNotice(const std::string& text) override {
    std::printf("notice: %s\n", text.c_str());
  }
  MatchFile_kk match;
  OwnerMutex& mutex = match.Mutex();
  std::atomic<bool> stop{false};
  std::atomic<int> statuses{0};
};

int RunWorkerBench(unsigned seed) {
  using Clock = std::chrono::steady_clock;
  const int kBoards = 36;
  BenchHost host;
  {
    // Built before the worker can lock the match.
    const MatchLock built = MatchLock::ForUnshared(host.match);
    auto field = std::make_unique<FieldOne_kk>();
    field->Set_FieldName(built, "Bench");
    FieldOne_kk* f = host.match.AddField(built, std::move(field));
    std::mt19937 rng(seed);
    ChangeDealGroups(built, *f->AddGroup(built, 1, "A", "", "", ""), [&](DealGroupMap& groups) {
      for (int b = 1; b <= kBoards; ++b) groups[0].Add(b, ToDealText(RandomCards(rng)), "");
    });
  }

  DDS_Worker worker(host);
  const auto start = Clock::now();
  worker.Start();
  for (;;) {
    {
      std::lock_guard<OwnerMutex> lock(host.mutex);
      if (!host.match.NextDDSJob().Get_Found()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const double total = std::chrono::duration<double>(Clock::now() - start).count();
  worker.Stop();
  const DDS_WorkerStats stats = worker.Stats();
  std::printf("worker: %d deals solved in %.2f s (with the 200 ms start and 10 ms polls), "
              "%.3f s per deal; longest hold of the match mutex %.1f us\n",
              stats.solved, total, total / kBoards,
              std::chrono::duration<double, std::micro>(stats.longestMatchHold).count());

  // Stop during a hard solve.
  BenchHost hardHost;
  FieldOne_kk* h = nullptr;
  {
    const MatchLock built = MatchLock::ForUnshared(hardHost.match);
    auto hardField = std::make_unique<FieldOne_kk>();
    hardField->Set_FieldName(built, "Hard");
    h = hardHost.match.AddField(built, std::move(hardField));
    Cards hard;
    ParsePbn("N:KT74..Q853.AJ962 .Q853.AJ962.KT74 Q853.AJ962.KT74. AJ962.KT74..Q853", hard);
    ChangeDealGroups(built, *h, [&](DealGroupMap& groups) { groups[0].Add(1, ToDealText(hard), ""); });
  }
  DDS_Worker hardWorker(hardHost);
  hardWorker.Start();
  while (hardHost.statuses.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::seconds(2));  // deep in the search
  const auto stopAt = Clock::now();
  hardWorker.Stop();
  std::printf("stop to join during a hard solve: %.1f ms; result stored: \"%s\"\n",
              std::chrono::duration<double, std::milli>(Clock::now() - stopAt).count(),
              h->DealGroups().at(0).Deals()[0].DDSText().c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace

#ifdef HAVE_ORACLE_DDS
int RunSlowest(int n, unsigned seed, int keep) {
  SetResources(1000, 1);
  std::mt19937 rng(seed);
  std::vector<std::pair<double, std::string>> timed;
  for (int i = 0; i < n; ++i) {
    const Cards cards = RandomCards(rng);
    const auto start = std::chrono::steady_clock::now();
    (void)OracleTable(cards);
    timed.emplace_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
        ToPbn(cards));
    // Every time as it comes, so that a long run can be cut short.
    std::fprintf(stderr, "%s  (%.3f s)\n", timed.back().second.c_str(), timed.back().first);
  }
  std::sort(timed.rbegin(), timed.rend());
  for (int i = 0; i < keep && i < static_cast<int>(timed.size()); ++i)
    std::printf("%s  (%.3f s)\n", timed[i].second.c_str(), timed[i].first);
  std::fflush(stdout);
  _exit(0);
}
#endif

int main(int argc, char** argv) {
#ifdef HAVE_ORACLE_DDS
  if (argc >= 5 && std::strcmp(argv[1], "--slowest") == 0)
    return RunSlowest(std::atoi(argv[2]), static_cast<unsigned>(std::atoi(argv[3])),
                      std::atoi(argv[4]));
#endif
  if (argc >= 2 && std::strcmp(argv[1], "--worker") == 0)
    return RunWorkerBench(argc >= 3 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
  if (argc >= 3 && std::strcmp(argv[1], "--generate") == 0) {
    int n = std::atoi(argv[2]);
    std::mt19937 rng(argc >= 4 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u);
    for (int i = 0; i < n; ++i) std::cout << ToPbn(RandomCards(rng)) << "\n";
    return 0;
  }
  if (argc < 2) {
    std::cerr << "usage: dds_bench FILE [--oracle] | --generate N [SEED] | --slowest N SEED K"
                 " | --worker [SEED]\n";
    return 2;
  }
  bool oracle = argc >= 3 && std::strcmp(argv[2], "--oracle") == 0;
  std::ifstream in(argv[1]);
  std::vector<Cards> deals;
  std::string line;
  while (std::getline(in, line)) {
    Cards cards;
    if (line.empty() || line[0] == '#') continue;  // comments say where deals came from
    if (!ParsePbn(line, cards)) {
      std::cerr << "skipped: " << line << "\n";
      continue;
    }
    deals.push_back(cards);
  }
  if (deals.empty()) {
    std::cerr << "no deals\n";
    return 1;
  }

  // With the oracle, each deal is solved by both in turn, so that load changes on the machine
  // weigh on both timings alike.
#ifndef HAVE_ORACLE_DDS
  if (oracle) std::printf("oracle library not available in this build\n");
  oracle = false;
#else
  if (oracle) SetResources(1000, 1);
#endif
  auto solver = std::make_unique<DDS_Solver>();
  if (solver->InitTables() != DDS_Status_Ok) return 1;
  double oursSeconds = 0, oracleSeconds = 0;
  int mismatches = 0;
  for (size_t i = 0; i < deals.size(); ++i) {
    uint16_t cards[4][4];
    for (int h = 0; h < 4; ++h)
      for (int s = 0; s < 4; ++s) cards[h][s] = deals[i][h * 4 + s];
    std::string ours;
    auto start = std::chrono::steady_clock::now();
    const uint64_t reclaimsBefore = solver->ReclaimCount();
    int status = DDS_SolveTable(*solver, cards, ours);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    oursSeconds += seconds;
    if (status != DDS_Status_Ok) ours = "status " + std::to_string(status);
    // Slow deals also show their time and how often the table was reclaimed.
    if (seconds >= 1.0)
      std::printf("%s  (%.1f s, table reclaimed %llu times)\n", ours.c_str(), seconds,
                  static_cast<unsigned long long>(solver->ReclaimCount() - reclaimsBefore));
    else
      std::printf("%s\n", ours.c_str());
#ifdef HAVE_ORACLE_DDS
    if (oracle) {
      start = std::chrono::steady_clock::now();
      std::string theirs = OracleTable(deals[i]);
      const double theirSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      oracleSeconds += theirSeconds;
      if (std::getenv("DDS_BENCH_PER_DEAL"))
        std::fprintf(stderr, "deal %zu ours %.4f oracle %.4f ratio %.2f\n", i, seconds,
                     theirSeconds, seconds / theirSeconds);
      if (theirs != ours) {
        ++mismatches;
        std::printf("MISMATCH %s oracle %s\n", ToPbn(deals[i]).c_str(), theirs.c_str());
      }
    }
#endif
    std::fflush(stdout);
  }
  const double n = static_cast<double>(deals.size());
  std::printf("ours: %zu deals in %.2f s, %.3f deals/s, %.3f s/deal, %.0f nodes/deal, "
              "peak memory %.1f MB\n",
              deals.size(), oursSeconds, n / oursSeconds, oursSeconds / n,
              static_cast<double>(solver->TotalNodeCount()) / n, PeakMegabytes());
  if (oracle)
    std::printf("oracle: %.2f s, %.3f deals/s, %.3f s/deal; ratio ours/oracle %.2f; "
                "mismatches %d\n",
                oracleSeconds, n / oracleSeconds, oracleSeconds / n, oursSeconds / oracleSeconds,
                mismatches);
  std::fflush(stdout);
  // The oracle library's exit-time clean-up crashes; leave without it.
  _exit(mismatches == 0 ? 0 : 3);
}
