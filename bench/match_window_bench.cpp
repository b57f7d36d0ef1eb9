// For a match of about 2,000 board results: how long one autosave snapshot holds the match
// mutex (the JSON build), and how long one cycle's writes take (match file, back copy,
// rolling and timed copies, each enciphered and replaced whole with fsync).
//   match_window_bench [folder]   (default: a folder under /tmp)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/match_window_core.h"
#include "core/cipher.h"
#include "core/json_record.h"
#include "model/match_file_io.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"

namespace {

constexpr int kSessions = 4;
constexpr int kTables = 20;
constexpr int kBoards = 25;  // 4 x 20 x 25 = 2,000 results
constexpr int kRuns = 30;

// Builds the match from the inside out (results, tables, sessions, section, field) and returns it
// as JSON text, so the core opens it like any stored match.
std::string MatchText() {
  Json::Value section;
  section["0"] = "A";
  section["1"] = 1;
  Json::Value entries(Json::arrayValue);
  // Two entries for each table, 40 in all, because a table below refers to entry t and entry t +
  // 20.
  for (int e = 1; e <= 2 * kTables; ++e) {
    Json::Value one;
    one["1"] = e;
    one["2"] = "Player " + std::to_string(e) + " / 选手 " + std::to_string(e);
    entries.append(std::move(one));
  }
  section["a"]["1"] = std::move(entries);
  Json::Value sessions(Json::arrayValue);
  for (int s = 1; s <= kSessions; ++s) {
    Json::Value session;
    session["1"] = s * 10;
    Json::Value tables(Json::arrayValue);
    for (int t = 1; t <= kTables; ++t) {
      Json::Value table;
      table["1"] = t;
      table["a"] = t;
      // Table 3 seats entries 3 and 23, so no entry sits at two tables of one session.
      table["b"] = t + kTables;
      Json::Value results(Json::arrayValue);
      for (int b = 0; b < kBoards; ++b) {
        Json::Value one;
        one["1"] = std::to_string(1 + b) + "}32},}  C #!C 2 C C C*~8@4D}8";
        // Moved, not copied: otherwise each level would copy the whole subtree beneath it.
        results.append(std::move(one));
      }
      table["_V"] = std::move(results);
      tables.append(std::move(table));
    }
    session["_o"] = std::move(tables);
    sessions.append(std::move(session));
  }
  section["_o"] = std::move(sessions);
  Json::Value field;
  field["1"] = "Open Pairs";
  field["2"] = 1;
  field["3"] = 11;
  field["4"] = 1;
  // Appending to a null value turns it into an array, so this one-element list needs no
  // arrayValue.
  field["_o"].append(std::move(section));
  Json::Value root;
  root["1"] = "0.12";
  root["5"] = "Bench Cup";
  root["_o"].append(std::move(field));
  return Json_ToText(root);
}

// The core without its window: nothing here asks, and a question would go to the program's
// prompt (its defaults).
class BenchCore : public MatchWindowCore {
 public:
  using MatchWindowCore::MatchWindowCore;

 protected:
  Prompt& DirectorPrompt() override { return Prompt_Current(); }
  FileChooser& DirectorFiles() override { return FileChooser_Current(); }
};

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes the vector by value, so sorting leaves the caller's order alone. It must not be empty,
// since front and back are read unchecked. With 30 runs the median is element 15, the upper of the
// two middle values.
void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s min %8.3f ms   median %8.3f ms   max %8.3f ms\n", what, ms.front(), ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder =
      argc > 1 ? std::string(argv[1]) : std::filesystem::temp_directory_path().string() + "/match_window_bench";
  std::filesystem::create_directories(folder);
  // Set before the core is built, so whatever it reads from this variable points into the bench
  // folder; the final 1 replaces a value inherited from the shell.
  setenv("BRIDGE_ROOT", (folder + "/").c_str(), 1);
  const std::string path = folder + "/bench.dbx";
  // A file left by an earlier run is cleared first; a missing one is no error here.
  std::filesystem::remove(path);
  if (!StoredText_Saved(File_WriteStoredText(path, MatchText()))) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  MatchWindow_Settings settings;
  settings.start_dds_worker = false;
  BenchCore core(settings);
  if (!core.OpenFileAt(path)) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  std::vector<double> hold;
  std::vector<double> writes;
  // Outlives the loop because the last snapshot's size is printed after it.
  std::string text;
  for (int i = 0; i < kRuns; ++i) {
    std::string snapshot_path;
    const auto start = std::chrono::steady_clock::now();
    {
      // The lock lasts to the end of this block, so the writes below run with the mutex free, and
      // only building the text and choosing the path count as held time.
      const MatchLock lock(core.Match());
      text = core.MatchSnapshotText(lock);
      // An empty path is passed on when the match has no file of its own.
      snapshot_path = core.MatchRoot().Get_FilePath().empty() ? std::string() : path;
    }
    // Read after the block closes, so releasing the lock is included; the same instant starts the
    // write timing.
    const auto held = std::chrono::steady_clock::now();
    // A non-empty answer means failure. The cycle is reported but still counted, so its time stays
    // in the figures.
    if (!core.AutoSave().Run(snapshot_path, text).empty()) std::fprintf(stderr, "a write failed\n");
    const auto written = std::chrono::steady_clock::now();
    hold.push_back(Ms(held - start));
    writes.push_back(Ms(written - held));
  }
  std::printf("match of %d results, text %zu bytes, %d cycles\n", kSessions * kTables * kBoards, text.size(), kRuns);
  Report("match mutex held for a snapshot", hold);
  Report("one cycle's writes (4 copies)", writes);
  // Comes after the report, so stopping the core adds nothing to the timings.
  core.Shutdown();
  return 0;
}
