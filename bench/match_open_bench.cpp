// Time and peak memory of opening a match file of about 1, 10 and 100 MB, and of refusing a
// hostile one (a single table with a million copies of one result).
//
// Each file is generated as a real match file (enciphered), then opened in a fresh process
// of this program so that its peak resident memory (VmHWM) is the open's alone:
//   match_open_bench [folder] [sizes in MB...]   (default: a folder under /tmp; 1 10 100)
//   match_open_bench --open <file>               (one open; prints one line)
//   match_open_bench --parse <file>              (the JSON parse alone, for comparison)
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/cipher.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "model/match_root.h"

namespace {

// A pair field of 50 tables a session and 10 sessions a section, 27 boards a table; each
// board result carries its auction, lead and play as a pad leaves it. Sections are added
// until the text reaches the size asked for (about 0.7 MB a section).
constexpr int kTablesPerSession = 50;
constexpr int kSessionsPerSection = 10;
constexpr int kBoardsPerTable = 27;

Json::Value Table(int number, int first_board) {
  Json::Value table;
  table["1"] = number;
  table["a"] = number;
  table["b"] = number + kTablesPerSession;
  Json::Value results(Json::arrayValue);
  for (int b = 0; b < kBoardsPerTable; ++b) {
    Json::Value one;
    one["1"] = std::to_string(first_board + b) + "}32},}  C #!C 2 C C C*~8@4D}8";
    results.append(std::move(one));
  }
  table["_V"] = std::move(results);
  return table;
}

Json::Value Section(int id) {
  Json::Value section;
  section["0"] = "S" + std::to_string(id);
  section["1"] = id;
  Json::Value entries(Json::arrayValue);
  for (int e = 1; e <= 2 * kTablesPerSession; ++e) {
    Json::Value one;
    one["1"] = e;
    one["2"] = "Player " + std::to_string(e) + " / 选手 " + std::to_string(e);
    entries.append(std::move(one));
  }
  section["a"]["1"] = std::move(entries);
  Json::Value sessions(Json::arrayValue);
  for (int s = 1; s <= kSessionsPerSection; ++s) {
    Json::Value session;
    session["1"] = s * 10;
    session["3"] = "Round " + std::to_string(s);
    session["5"] = "90014J";
    session["6"] = "<N014J";
    Json::Value tables(Json::arrayValue);
    for (int t = 1; t <= kTablesPerSession; ++t) tables.append(Table(t, 1 + ((s - 1) * kBoardsPerTable) % 100));
    session["_o"] = std::move(tables);
    sessions.append(std::move(session));
  }
  section["_o"] = std::move(sessions);
  return section;
}

std::string MatchText(double megabytes) {
  const std::string one_section = Json_ToText(Section(1));
  const int sections = std::max(1, static_cast<int>(megabytes * 1e6 / static_cast<double>(one_section.size()) + 0.5));
  Json::Value field;
  field["1"] = "Open Pairs";
  field["2"] = 1;
  field["3"] = 11;
  field["4"] = 1;
  Json::Value list(Json::arrayValue);
  for (int g = 1; g <= sections; ++g) list.append(Section(g));
  field["_o"] = std::move(list);
  Json::Value root;
  root["1"] = "0.12";
  root["5"] = "Bench Cup";
  root["_o"].append(std::move(field));
  return Json_ToText(root);
}

// A single table whose room holds a million copies of one result.
std::string HostileText() {
  std::string results;
  for (int i = 0; i < 1000000; ++i) results += std::string(i ? "," : "") + R"({"1":"1}32},}  C #!C 2 C C C*~8@4D}8"})";
  return R"({"1":"0.12","_o":[{"1":"F","3":11,"_o":[{"0":"A","1":1,"_o":[{"1":10,"_o":[{"1":1,"_V":[)" + results +
         "]}]}]}]}]}\n";
}

double MiBFromStatus(const char* key) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kib = 0;
  const size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, n) == 0) kib = std::atof(line + n);
  std::fclose(f);
  return kib / 1024.0;
}

double Ms(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// The parse alone, for comparison: what any reader of the text must pay.
int ParseOnce(const std::string& path) {
  const double base = MiBFromStatus("VmRSS:");
  const std::string text = File_ReadStoredText(path);
  const auto start = std::chrono::steady_clock::now();
  Json::Value root;
  const bool parsed = Json_FromText(text, root);
  const double ms = Ms(start);
  std::printf("%8.1f %10s %12.0f %10s %9s %10.0f  %s\n", static_cast<double>(text.size()) / 1e6, "", ms, "", "",
              MiBFromStatus("VmHWM:") - base, parsed ? "parse only" : "parse failed");
  return 0;
}

int OpenOnce(const std::string& path) {
  const double base = MiBFromStatus("VmRSS:");
  const auto start = std::chrono::steady_clock::now();
  const std::string text = File_ReadStoredText(path);
  const double read_ms = Ms(start);
  const double read_peak = MiBFromStatus("VmHWM:") - base;
  const auto open_start = std::chrono::steady_clock::now();
  MatchFile_kk match;
  std::string refusal;
  // Under the match's lock, as the program opens a file.
  const bool opened = match.OpenText(MatchLock(match), text, Utf8_ToWide(path), refusal);
  const double open_ms = Ms(open_start);
  const double peak = MiBFromStatus("VmHWM:") - base;
  // What the open match itself holds (the text still held included).
  const double kept = static_cast<double>(::mallinfo2().uordblks + ::mallinfo2().hblkhd) / (1024.0 * 1024.0);
  const double mb = static_cast<double>(text.size()) / 1e6;
  std::printf("%8.1f %10.0f %12.0f %10.0f %9.0f %10.0f %9.1f %9.0f  %s\n", mb, read_ms, open_ms, read_ms + open_ms,
              read_peak, peak, peak / (mb > 0 ? mb : 1), kept,
              opened ? "opened" : Text_SelectLanguage(refusal, Lang_English).c_str());
  return 0;
}

void RunChild(const std::string& self, const char* mode, const std::string& path) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl(self.c_str(), self.c_str(), mode, path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("   (open of %s failed: status %d)\n", path.c_str(), status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--open") == 0) return OpenOnce(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--parse") == 0) return ParseOnce(argv[2]);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string folder = "/tmp/match_open_bench_" + std::to_string(::getpid());
  std::vector<double> sizes;
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    const double mb = std::strtod(argv[i], &end);
    if (end && *end == '\0' && mb > 0)
      sizes.push_back(mb);
    else
      folder = argv[i];
  }
  if (sizes.empty()) sizes = {1, 10, 100};
  std::filesystem::create_directories(folder);

  std::printf("%8s %10s %12s %10s %9s %10s %9s %9s\n", "text MB", "read ms", "open ms", "total ms", "read MiB",
              "peak MiB", "MiB/MB", "kept MiB");
  std::printf("  (read: file and decipher; open: parse and tree; memory above the process's start)\n");
  for (double mb : sizes) {
    const std::string path = folder + "/bench_" + std::to_string(static_cast<int>(mb)) + "mb.dbx";
    const std::string status = File_WriteStoredText(path, MatchText(mb));
    if (!StoredText_Saved(status)) {
      std::printf("cannot write %s: %s\n", path.c_str(), status.c_str());
      return 1;
    }
    RunChild(self, "--parse", path);
    RunChild(self, "--open", path);
    if (!std::getenv("MATCH_OPEN_BENCH_KEEP")) std::filesystem::remove(path);
  }
  const std::string hostile = folder + "/hostile.dbx";
  if (StoredText_Saved(File_WriteStoredText(hostile, HostileText()))) {
    std::printf("hostile: one table, a million copies of one result\n");
    RunChild(self, "--open", hostile);
    std::filesystem::remove(hostile);
  }
  std::error_code ec;
  if (!std::getenv("MATCH_OPEN_BENCH_KEEP")) std::filesystem::remove(folder, ec);
  return 0;
}
