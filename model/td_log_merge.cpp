#include "model/td_log_merge.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <utility>

namespace {

using Ref = TDLog_MergeLine;
using Refs = TDLog_MergeLines;

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

struct Scanned {
  bool read = false;
  TDLog_FileRead::Status status = TDLog_FileRead::Status::Missing;
  Refs lines;
};

std::function<std::uint64_t(const std::string&)>& LineKeyHook() {
  static std::function<std::uint64_t(const std::string&)> hook;
  return hook;
}

// The lines of a file's first `size` bytes as places and keys; not read for the old format.
Scanned Scan(const TDLog_MergeFile& file, std::uint8_t id, const std::atomic<bool>* stop) {
  Scanned scanned;
  if (file.path.empty()) {
    scanned.read = true;
    return scanned;
  }
  TDLog_PrefixLines lines(file.path, file.size);
  if (!lines.Open()) return scanned;
  scanned.status = TDLog_FileRead::Status::Ok;
  bool begun = false;
  std::string line;
  bool ended = false;
  for (std::uint64_t at = 0; lines.Next(line, ended); at += line.size() + 1) {
    if (!begun) {
      const std::size_t first = line.find_first_not_of(" \t\r");
      if (first != std::string::npos && line[first] == '[') return scanned;  // written whole before lines
      begun = first != std::string::npos;
    }
    if (scanned.lines.size() % 65536 == 0 && stop != nullptr && stop->load()) return scanned;
    Ref ref;
    ref.at = at;
    ref.size = static_cast<std::uint32_t>(line.size());
    ref.file = id;
    ref.whole = ended && TDLog_LineChecks(line);
    if (ref.whole) {
      ref.key = TDLog_LineKey(line);
      ref.check = TDLog_LineCheck(line);
    } else {
      scanned.status = TDLog_FileRead::Status::Damaged;
    }
    scanned.lines.push_back(ref);
  }
  scanned.read = true;
  return scanned;
}

// What a whole line is known by: its key and its own check.
using Id = std::pair<std::uint64_t, std::uint32_t>;
Id IdOf(const Ref& line) { return {line.key, line.check}; }

// The whole lines of a file by key and check, then place: the next place of a line.
class KeyIndex {
 public:
  explicit KeyIndex(const Refs& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].whole) keys_.push_back({IdOf(lines[i]), i});
    std::sort(keys_.begin(), keys_.end());
  }
  std::size_t Next(const Ref& line, std::size_t from) const {
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), Entry{IdOf(line), from});
    return it != keys_.end() && it->id == IdOf(line) ? it->at : kNone;
  }

 private:
  struct Entry {
    Id id;
    std::size_t at;
    bool operator<(const Entry& other) const { return id != other.id ? id < other.id : at < other.at; }
  };
  std::vector<Entry> keys_;
};

bool Same(const Ref& x, const Ref& y) { return x.whole && y.whole && x.key == y.key && x.check == y.check; }

// Two lines that may stand against each other: the same line, or either damaged.
bool Fit(const Ref& x, const Ref& y) { return !x.whole || !y.whole || Same(x, y); }

// A line of each file standing against each other, or a line alone (the other kNone).
struct Lined {
  std::size_t a;
  std::size_t b;
};

// Where the files part they are lined up as a whole up to the next place they run alike for
// this many lines; past so many places to weigh, each line stands alone.
constexpr std::size_t kAlikeRun = 8;
constexpr std::size_t kMostPlaces = std::size_t{1} << 22;

std::size_t AlikeFrom(const Refs& a, std::size_t i, const Refs& b, std::size_t j, std::size_t most) {
  std::size_t run = 0;
  while (run < most && i + run < a.size() && j + run < b.size() && Same(a[i + run], b[j + run])) ++run;
  return run;
}

// The nearest place past (i, j) from which the files run alike for kAlikeRun lines, or their ends.
std::pair<std::size_t, std::size_t> NextAlikeRun(const Refs& a, std::size_t i, const Refs& b, std::size_t j,
                                                 const KeyIndex& b_keys) {
  std::pair<std::size_t, std::size_t> found{a.size(), b.size()};
  std::size_t nearest = kNone;
  for (std::size_t p = i; p < a.size() && p - i < nearest; ++p) {
    if (!a[p].whole) continue;
    // A line many times in the copy: its first few places are weighed.
    std::size_t q = b_keys.Next(a[p], j);
    for (int tries = 0; q != kNone && tries < 8 && (p - i) + (q - j) < nearest; ++tries, q = b_keys.Next(a[p], q + 1)) {
      if (AlikeFrom(a, p, b, q, kAlikeRun) == kAlikeRun) {
        found = {p, q};
        nearest = (p - i) + (q - j);
      }
    }
  }
  return found;
}

// a[i0, i1) and b[j0, j1) lined up by the rule (TDLog_MergeWalk), weighed place by place: each
// pair of lines is worth more than every damaged line left without a whole one against it.
void LineUpApart(const Refs& a, std::size_t i0, std::size_t i1, const Refs& b, std::size_t j0, std::size_t j1,
                 std::vector<Lined>& lined) {
  const std::size_t n = i1 - i0;
  const std::size_t m = j1 - j0;
  if ((n + 1) * (m + 1) > kMostPlaces) {
    for (std::size_t i = i0; i < i1; ++i) lined.push_back({i, kNone});
    for (std::size_t j = j0; j < j1; ++j) lined.push_back({kNone, j});
    return;
  }
  const auto pair = static_cast<std::int64_t>(n + m + 1);
  auto alone = [](const Ref& line) { return line.whole ? std::int64_t{0} : std::int64_t{-1}; };
  auto paired = [&](const Ref& x, const Ref& y) { return pair + (x.whole || y.whole ? 0 : -1); };
  // best[i][j]: the worth of lining up a[i0 + i, i1) with b[j0 + j, j1).
  std::vector<std::int64_t> best((n + 1) * (m + 1), 0);
  auto at = [&](std::size_t i, std::size_t j) -> std::int64_t& { return best[i * (m + 1) + j]; };
  for (std::size_t i = n + 1; i-- > 0;) {
    for (std::size_t j = m + 1; j-- > 0;) {
      if (i == n && j == m) continue;
      std::int64_t worth = std::numeric_limits<std::int64_t>::min();
      if (i < n && j < m && Fit(a[i0 + i], b[j0 + j])) worth = paired(a[i0 + i], b[j0 + j]) + at(i + 1, j + 1);
      if (i < n) worth = std::max(worth, alone(a[i0 + i]) + at(i + 1, j));
      if (j < m) worth = std::max(worth, alone(b[j0 + j]) + at(i, j + 1));
      at(i, j) = worth;
    }
  }
  // Where ways are worth alike: a pair, else the log's line first.
  for (std::size_t i = 0, j = 0; i < n || j < m;) {
    if (i < n && j < m && Fit(a[i0 + i], b[j0 + j]) &&
        paired(a[i0 + i], b[j0 + j]) + at(i + 1, j + 1) == at(i, j)) {
      lined.push_back({i0 + i++, j0 + j++});
    } else if (i < n && alone(a[i0 + i]) + at(i + 1, j) == at(i, j)) {
      lined.push_back({i0 + i++, kNone});
    } else {
      lined.push_back({kNone, j0 + j++});
    }
  }
}

}  // namespace

TDLog_MergeLines TDLog_MergeWalk(const TDLog_MergeLines& a, const TDLog_MergeLines& b) {
  std::vector<Lined> lined;
  lined.reserve(std::max(a.size(), b.size()));
  {
    const KeyIndex b_keys(b);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
      if (Same(a[i], b[j])) {
        lined.push_back({i++, j++});
        continue;
      }
      const auto [p, q] = NextAlikeRun(a, i, b, j, b_keys);
      LineUpApart(a, i, p, b, j, q, lined);
      i = p;
      j = q;
    }
    for (; i < a.size(); ++i) lined.push_back({i, kNone});
    for (; j < b.size(); ++j) lined.push_back({kNone, j});
  }
  // A whole line alone in both files (moved in one) is one line: of an entry alone in the log k
  // times and in the copy l times, the log's first min(k, l) go, so it keeps the copy's place.
  struct Lone {
    Id id;
    std::size_t at;
    bool in_a;
    bool operator<(const Lone& other) const { return id != other.id ? id < other.id : at < other.at; }
  };
  std::vector<Lone> lone;
  for (std::size_t k = 0; k < lined.size(); ++k) {
    const Lined& l = lined[k];
    if (l.b == kNone && a[l.a].whole) lone.push_back({IdOf(a[l.a]), k, true});
    if (l.a == kNone && b[l.b].whole) lone.push_back({IdOf(b[l.b]), k, false});
  }
  std::sort(lone.begin(), lone.end());
  std::vector<bool> moved(lined.size(), false);
  for (std::size_t first = 0; first < lone.size();) {
    std::size_t last = first;
    std::size_t in_a = 0;
    for (; last < lone.size() && lone[last].id == lone[first].id; ++last) in_a += lone[last].in_a ? 1 : 0;
    std::size_t drop = std::min(in_a, (last - first) - in_a);
    for (std::size_t k = first; k < last && drop > 0; ++k)
      if (lone[k].in_a) {
        moved[lone[k].at] = true;
        --drop;
      }
    first = last;
  }
  Refs merged;
  merged.reserve(lined.size());
  for (std::size_t k = 0; k < lined.size(); ++k) {
    if (moved[k]) continue;
    const Lined& l = lined[k];
    merged.push_back(l.a != kNone && (a[l.a].whole || l.b == kNone || !b[l.b].whole) ? a[l.a] : b[l.b]);
  }
  return merged;
}

namespace {

// Whether the whole lines of a file are those of `merged`, in order (or a beginning of them).
bool WholeLinesAre(const Refs& file, const Refs& merged, bool or_a_beginning) {
  std::size_t at = 0;
  for (const Ref& line : file) {
    if (!line.whole) continue;
    while (at < merged.size() && !merged[at].whole) ++at;
    if (at == merged.size() || !Same(merged[at], line)) return false;
    ++at;
  }
  while (at < merged.size() && !merged[at].whole) ++at;
  return or_a_beginning || at == merged.size();
}

// `size` bytes of a file from `at`; empty when they cannot be read.
std::string BytesAt(const std::string& path, std::uint64_t at, std::size_t size) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(size, '\0');
  if (!in.seekg(static_cast<std::streamoff>(at)) || !in.read(bytes.data(), static_cast<std::streamsize>(size))) return {};
  return bytes;
}

// A copy whose one damaged line is its last, a beginning of the mended line at its place (an
// append cut short: a full disk, a kill), is behind its log, not damaged: that line is whole in
// the log. Its whole lines are a beginning of the mended log already.
bool CutShortBehind(const std::vector<TDLog_MergeFile>& files, const Refs& copy, const Refs& merged) {
  if (copy.empty() || copy.back().whole) return false;
  for (std::size_t k = 0; k + 1 < copy.size(); ++k)
    if (!copy[k].whole) return false;
  std::size_t whole = copy.size() - 1;
  for (const Ref& line : merged) {
    if (!line.whole) continue;
    if (whole-- > 0) continue;
    if (line.size < copy.back().size) return false;
    const std::string cut = BytesAt(files[copy.back().file].path, copy.back().at, copy.back().size);
    return cut.size() == copy.back().size &&
           BytesAt(files[line.file].path, line.at, copy.back().size) == cut;
  }
  return false;
}

// The mended lines read back from their files, a part of a file at a time.
bool ReadBack(const std::vector<TDLog_MergeFile>& files, const Refs& merged, std::string& text) {
  std::vector<std::ifstream> in;
  for (const TDLog_MergeFile& file : files) in.emplace_back(file.path, std::ios::binary);
  std::vector<std::string> part(files.size());
  std::vector<std::uint64_t> part_at(files.size(), 0);
  constexpr std::size_t kPart = std::size_t{1} << 20;
  for (const Ref& line : merged) {
    if (!line.whole) continue;
    std::string& bytes = part[line.file];
    std::uint64_t& from = part_at[line.file];
    if (line.at < from || line.at + line.size > from + bytes.size()) {
      std::ifstream& file = in[line.file];
      file.clear();
      file.seekg(static_cast<std::streamoff>(line.at));
      bytes.resize(std::max<std::size_t>(kPart, line.size));
      file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      bytes.resize(static_cast<std::size_t>(file.gcount()));
      from = line.at;
      if (bytes.size() < line.size) return false;
    }
    text.append(bytes, static_cast<std::size_t>(line.at - from), line.size);
    text += '\n';
  }
  return true;
}

}  // namespace

void TDLog_SetLineKeyHook(std::function<std::uint64_t(const std::string&)> key) { LineKeyHook() = std::move(key); }

std::uint32_t TDLog_LineCheck(const std::string& line) {
  const std::size_t tab = line.rfind('\t');
  return tab == std::string::npos ? 0 : static_cast<std::uint32_t>(std::strtoul(line.c_str() + tab + 1, nullptr, 16));
}

std::uint64_t TDLog_LineKey(const std::string& line) {
  if (LineKeyHook()) return LineKeyHook()(line);
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : line) hash = (hash ^ c) * 1099511628211ull;
  return hash ^ (static_cast<std::uint64_t>(line.size()) * 0x9E3779B97F4A7C15ull);
}

TDLog_Merged TDLog_MergeFiles(const std::vector<TDLog_MergeFile>& files, const std::atomic<bool>* stop) {
  TDLog_Merged merged;
  if (files.size() < 2 || files.size() > 255) return merged;
  std::vector<Scanned> scanned;
  for (std::size_t f = 0; f < files.size(); ++f) {
    scanned.push_back(Scan(files[f], static_cast<std::uint8_t>(f), stop));
    if (!scanned.back().read) return merged;
  }
  Refs walked = TDLog_MergeWalk(scanned[0].lines, scanned[1].lines);
  for (std::size_t f = 2; f < scanned.size(); ++f) {
    walked = TDLog_MergeWalk(walked, scanned[f].lines);
    Refs().swap(scanned[f].lines);
  }
  merged.left_out = static_cast<std::size_t>(
      std::count_if(walked.begin(), walked.end(), [](const Ref& line) { return !line.whole; }));
  merged.kept = walked.size() - merged.left_out;
  using Status = TDLog_FileRead::Status;
  const Scanned& log = scanned[0];
  const Scanned& copy = scanned[1];
  merged.log_status = log.status;
  merged.copy_status = copy.status;
  merged.log_damaged = log.status == Status::Damaged || (log.status == Status::Ok && !WholeLinesAre(log.lines, walked, false));
  const bool copy_begins = WholeLinesAre(copy.lines, walked, true);
  merged.copy_damaged = copy.status != Status::Missing &&
                        (!copy_begins || (copy.status == Status::Damaged && !CutShortBehind(files, copy.lines, walked)));
  const std::size_t copy_whole = static_cast<std::size_t>(
      std::count_if(copy.lines.begin(), copy.lines.end(), [](const Ref& line) { return line.whole; }));
  merged.copy_behind = !merged.copy_damaged && copy_whole < merged.kept;
  scanned.clear();
  std::size_t size = 0;
  for (const TDLog_MergeFile& file : files) size = std::max(size, file.size);
  merged.text.reserve(size);
  if ((stop != nullptr && stop->load()) || !ReadBack(files, walked, merged.text)) return {};
  merged.read = true;
  return merged;
}
