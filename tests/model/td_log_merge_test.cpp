#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/td_log.h"
#include "model/td_log_file.h"
#include "model/td_log_merge.h"

namespace {

// A file as the merge sees it: each line one of the entries 'A', 'B', 'C', or '?' for a damaged
// line (which entry it was cannot be told from it, so one kind stands for every damaged line).
constexpr char kDamaged = '?';

bool Fit(char x, char y) { return x == kDamaged || y == kDamaged || x == y; }

// The merge as its rule says, written plainly for files of a few lines. Where the files' next
// lines are the same they stand against each other. From where they part, every way of lining
// the rest up is weighed: most pairs first (a damaged line pairs with any line), then fewest
// damaged lines without a whole line against them; where ways are alike, a pair, else the log's
// line first. Each pair gives one line, whole where either is; a line alone stands as it is. An
// entry alone in both files is one line moved: the log's first lone copies go.
std::string PlainMerge(const std::string& log, const std::string& copy) {
  std::size_t same = 0;
  while (same < log.size() && same < copy.size() && log[same] != kDamaged && log[same] == copy[same]) ++same;
  const std::string a = log.substr(same);
  const std::string b = copy.substr(same);
  struct Worth {
    int pairs = 0;
    int lost = 0;
    bool operator==(const Worth&) const = default;
    bool Better(const Worth& other) const { return pairs != other.pairs ? pairs > other.pairs : lost < other.lost; }
  };
  auto lone = [](char line) { return line == kDamaged ? 1 : 0; };
  // best[i][j]: the best way of lining up a from i with b from j.
  std::vector<std::vector<Worth>> best(a.size() + 1, std::vector<Worth>(b.size() + 1));
  auto paired = [&](std::size_t i, std::size_t j) {
    return Worth{best[i + 1][j + 1].pairs + 1, best[i + 1][j + 1].lost + (a[i] == kDamaged && b[j] == kDamaged)};
  };
  auto a_alone = [&](std::size_t i, std::size_t j) { return Worth{best[i + 1][j].pairs, best[i + 1][j].lost + lone(a[i])}; };
  auto b_alone = [&](std::size_t i, std::size_t j) { return Worth{best[i][j + 1].pairs, best[i][j + 1].lost + lone(b[j])}; };
  for (std::size_t i = a.size() + 1; i-- > 0;) {
    for (std::size_t j = b.size() + 1; j-- > 0;) {
      if (i == a.size() && j == b.size()) continue;
      std::vector<Worth> ways;
      if (i < a.size() && j < b.size() && Fit(a[i], b[j])) ways.push_back(paired(i, j));
      if (i < a.size()) ways.push_back(a_alone(i, j));
      if (j < b.size()) ways.push_back(b_alone(i, j));
      Worth top = ways[0];
      for (const Worth& way : ways)
        if (way.Better(top)) top = way;
      best[i][j] = top;
    }
  }
  struct Kept {
    char line;
    char from;  // 'p' a pair, 'a' the log alone, 'b' the copy alone
  };
  std::vector<Kept> kept;
  for (std::size_t i = 0, j = 0; i < a.size() || j < b.size();) {
    if (i < a.size() && j < b.size() && Fit(a[i], b[j]) && paired(i, j) == best[i][j])
      kept.push_back({a[i] != kDamaged ? a[i] : b[j], 'p'}), ++i, ++j;
    else if (i < a.size() && a_alone(i, j) == best[i][j])
      kept.push_back({a[i++], 'a'});
    else
      kept.push_back({b[j++], 'b'});
  }
  std::string merged = log.substr(0, same);
  for (const char entry : {'A', 'B', 'C'}) {
    auto alone_in = [&](char from) {
      return std::count_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.line == entry && k.from == from; });
    };
    auto moved = std::min(alone_in('a'), alone_in('b'));
    for (Kept& k : kept)
      if (moved > 0 && k.line == entry && k.from == 'a') k.from = 'x', --moved;
  }
  for (const Kept& k : kept)
    if (k.from != 'x') merged += k.line;
  return merged;
}

TDLog_MergeLines MergeLines(const std::string& file, std::uint8_t id) {
  TDLog_MergeLines lines;
  for (std::size_t i = 0; i < file.size(); ++i) {
    TDLog_MergeLine line;
    line.at = i;
    line.file = id;
    line.whole = file[i] != kDamaged;
    line.key = line.whole ? static_cast<std::uint64_t>(file[i]) : 0;
    lines.push_back(line);
  }
  return lines;
}

// The merge's lines as a file of the kinds above.
std::string Merged(const std::string& log, const std::string& copy) {
  const TDLog_MergeLines merged = TDLog_MergeWalk(MergeLines(log, 0), MergeLines(copy, 1));
  std::string text;
  for (const TDLog_MergeLine& line : merged) text += line.whole ? (line.file == 0 ? log : copy)[line.at] : kDamaged;
  return text;
}

// The file as TDLog_ReadFile gives it, each entry 'A'..'C' a line "entry A".., a damaged line "cut".
TDLog_FileRead FileRead(const std::string& file) {
  TDLog_FileRead read;
  read.status = TDLog_FileRead::Status::Ok;
  for (const char kind : file) {
    if (kind == kDamaged) {
      read.status = TDLog_FileRead::Status::Damaged;
      read.lines.push_back({false, "cut", {}});
      continue;
    }
    Log_TD_list::Log_TD_one entry;
    entry.Set_LogGroupId(7);
    entry.Set_LogKind(TDLog_PadChange);
    entry.Set_LogText(std::string("entry ") + kind);
    std::string line = TDLog_EntryLine(entry);
    line.pop_back();
    read.lines.push_back({true, line, entry});
    read.entries.push_back(entry);
  }
  return read;
}

// The entries TDLog_Mend keeps of the files, then '?' for each it counts left out: its ways
// past the merge (a copy that begins its whole log, two files of as many lines each whole where
// the other is not) keep what the merge keeps.
std::string Mended(const TDLog_FileRead& log, const TDLog_FileRead& copy) {
  const TDLog_Mended mended = TDLog_Mend(log, copy);
  std::string kept;
  for (const auto& entry : mended.entries) kept += entry.Get_LogText().back();
  return kept + std::string(mended.left_out, kDamaged);
}

std::string WholeThenDamaged(const std::string& file) {
  std::string whole;
  for (const char kind : file)
    if (kind != kDamaged) whole += kind;
  return whole + std::string(static_cast<std::size_t>(std::count(file.begin(), file.end(), kDamaged)), kDamaged);
}

// Every file of up to five lines, each line one of the three entries or damaged.
std::vector<std::string> SmallFiles() {
  std::vector<std::string> files{""};
  for (std::size_t from = 0; from < files.size(); ++from)
    if (files[from].size() < 5)
      for (const char line : {'A', 'B', 'C', kDamaged}) files.push_back(files[from] + line);
  return files;
}

// Entries named in the order they first appear: pairs that differ only in the names merge alike.
bool NamedInOrder(const std::string& log, const std::string& copy) {
  char next = 'A';
  for (const std::string* file : {&log, &copy})
    for (const char line : *file) {
      if (line == kDamaged || line < next) continue;
      if (line > next) return false;
      ++next;
    }
  return true;
}

std::size_t CountOf(const std::string& file, char line) {
  return static_cast<std::size_t>(std::count(file.begin(), file.end(), line));
}

}  // namespace

// Every pair of small files merges as the plain merge above does, line for line: each entry
// comes back as often as the file holding it most often has it (a damaged line counting as the
// line against it), never less often than either file holds it whole, and every damaged line
// without a whole line against it is counted left out, so every line of either file is kept or
// counted.
TEST(TDLogMendTest, EveryPairOfSmallFilesMergesAsThePlainMergeDoes) {
  const std::vector<std::string> files = SmallFiles();
  ASSERT_EQ(files.size(), 1365u);
  std::size_t pairs = 0;
  std::size_t unlike = 0;
  std::size_t miscounted = 0;  // an entry lost or made up, or a line neither kept nor counted
  std::vector<TDLog_FileRead> reads;
  for (const std::string& file : files) reads.push_back(FileRead(file));
  for (std::size_t l = 0; l < files.size(); ++l) {
    const std::string& log = files[l];
    for (std::size_t c = 0; c < files.size(); ++c) {
      const std::string& copy = files[c];
      if (!NamedInOrder(log, copy)) continue;
      ++pairs;
      const std::string merged = Merged(log, copy);
      const std::string plain = PlainMerge(log, copy);
      bool counted = merged.size() >= std::max(log.size(), copy.size());
      for (const char entry : {'A', 'B', 'C'}) {
        const std::size_t held = std::max(CountOf(log, entry), CountOf(copy, entry));
        const std::size_t could_be =
            std::max(CountOf(log, entry) + CountOf(log, kDamaged), CountOf(copy, entry) + CountOf(copy, kDamaged));
        counted = counted && CountOf(merged, entry) >= held && CountOf(merged, entry) <= could_be;
      }
      miscounted += counted ? 0 : 1;
      // Where TDLog_Mend may keep the lines without the merge: files of as many lines, or a copy
      // without a damaged line.
      const bool mend_alike = (log.size() != copy.size() && copy.find(kDamaged) != std::string::npos) ||
                              Mended(reads[l], reads[c]) == WholeThenDamaged(plain);
      if ((merged != plain || !counted || !mend_alike) && ++unlike <= 10)
        ADD_FAILURE() << "log " << log << ", copy " << copy << ": merged " << merged << ", plainly " << plain
                      << ", mended " << Mended(reads[l], reads[c]);
    }
  }
  EXPECT_EQ(unlike, 0u) << "of " << pairs << " pairs";
  EXPECT_EQ(miscounted, 0u) << "of " << pairs << " pairs";
  EXPECT_GT(pairs, 300000u);
}

// An entry held twice, a different copy of it damaged in each file, beside a line one file
// lacks: it comes back twice and nothing is counted left out. A log whose last line was cut
// short with its copy behind it does not take that line for the one before it.
TEST(TDLogMendTest, AnEntryTwiceBesideALineOneFileLacksComesBackTwice) {
  const struct {
    const char* log;
    const char* copy;
    const char* merged;
  } cases[] = {
      {"B?A", "A?", "BAA"},   {"BA?", "?A", "BAA"},   {"B?A", "A?B", "AAB"},
      {"BC?A", "A?", "BCAA"}, {"B?AC", "A?", "BAAC"}, {"A?", "?A", "AA"},
      {"BA?", "BA", "BA?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.log) + " / " + c.copy);
    EXPECT_EQ(Merged(c.log, c.copy), c.merged);
    EXPECT_EQ(PlainMerge(c.log, c.copy), c.merged);
  }
}
