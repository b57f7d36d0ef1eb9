#include "model/td_log_merge.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <utility>

namespace {

using Ref = TDLog_MergeLine;
using Refs = TDLog_MergeLines;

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

// The whole lines of a file by key and check, then place: the next place of a line, and how
// often it is there.
class KeyIndex {
 public:
  explicit KeyIndex(const Refs& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].whole) keys_.push_back({IdOf(lines[i]), i});
    std::sort(keys_.begin(), keys_.end());
  }
  std::size_t Next(const Ref& line, std::size_t from) const {
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), Entry{IdOf(line), from});
    return it != keys_.end() && it->id == IdOf(line) ? it->at : std::string::npos;
  }
  // Where the line's places begin in the index, and how many there are.
  std::pair<std::size_t, std::size_t> Range(const Ref& line) const {
    const auto first = std::lower_bound(keys_.begin(), keys_.end(), Entry{IdOf(line), 0});
    auto last = first;
    while (last != keys_.end() && last->id == IdOf(line)) ++last;
    return {static_cast<std::size_t>(first - keys_.begin()), static_cast<std::size_t>(last - first)};
  }
  std::size_t Size() const { return keys_.size(); }

 private:
  struct Entry {
    Id id;
    std::size_t at;
    bool operator<(const Entry& other) const { return id != other.id ? id < other.id : at < other.at; }
  };
  std::vector<Entry> keys_;
};

bool Same(const Ref& x, const Ref& y) { return x.whole && y.whole && x.key == y.key && x.check == y.check; }

}  // namespace

TDLog_MergeLines TDLog_MergeWalk(const TDLog_MergeLines& a, const TDLog_MergeLines& b) {
  Refs merged;
  merged.reserve(std::max(a.size(), b.size()));
  const KeyIndex a_keys(a);
  const KeyIndex b_keys(b);
  // How often each line is kept so far, counted at its first place in a, or else in b.
  std::vector<std::uint32_t> kept_a(a_keys.Size());
  std::vector<std::uint32_t> kept_b(b_keys.Size());
  // The damaged lines of each file that stood for a whole line of the other: one more of it there.
  std::map<Id, std::size_t> stood_a;
  std::map<Id, std::size_t> stood_b;
  auto stood = [](const std::map<Id, std::size_t>& in, const Ref& line) {
    const auto it = in.find(IdOf(line));
    return it == in.end() ? std::size_t{0} : it->second;
  };
  auto take = [&](const Ref& line) {
    if (line.whole) {
      const auto [a_at, in_a] = a_keys.Range(line);
      const auto [b_at, in_b] = b_keys.Range(line);
      std::uint32_t& times = in_a > 0 ? kept_a[a_at] : kept_b[b_at];
      if (times >= std::max(in_a + stood(stood_a, line), in_b + stood(stood_b, line))) return;
      ++times;
    }
    merged.push_back(line);
  };
  // A whole line taken where the other file's line at its place is damaged: that damaged line was it.
  auto take_for = [&](const Ref& line, std::map<Id, std::size_t>& damaged_in) {
    ++damaged_in[IdOf(line)];
    take(line);
  };
  // Whether the lines from these places on still pair: either file at its end, a damaged line, or the same line.
  auto pair_on = [&](std::size_t p, std::size_t q) {
    return p >= a.size() || q >= b.size() || !a[p].whole || !b[q].whole || Same(a[p], b[q]);
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    if (i == a.size()) {
      take(b[j++]);
    } else if (j == b.size()) {
      take(a[i++]);
    } else if (a[i].whole && b[j].whole) {
      if (Same(a[i], b[j])) {
        take(a[i]);
        ++i;
        ++j;
        continue;
      }
      const std::size_t x_in_b = b_keys.Next(a[i], j + 1);
      const std::size_t y_in_a = a_keys.Next(b[j], i + 1);
      if (x_in_b != std::string::npos && (y_in_a == std::string::npos || x_in_b - j <= y_in_a - i)) {
        while (j < x_in_b) take(b[j++]);
      } else if (y_in_a != std::string::npos) {
        while (i < y_in_a) take(a[i++]);
      } else {
        take(a[i++]);
        take(b[j++]);
      }
    } else if (!a[i].whole && !b[j].whole) {
      take(a[i]);
      ++i;
      ++j;
    } else if (a[i].whole) {
      // The damaged line is one b holds more, unless the lines after the two still pair: then
      // it stands for a[i] (an entry held twice, each file with a different copy damaged).
      if (j + 1 < b.size() && Same(b[j + 1], a[i]) && !pair_on(i + 1, j + 1)) {
        take(b[j++]);
      } else {
        take_for(a[i++], stood_b);
        ++j;
      }
    } else {
      if (i + 1 < a.size() && Same(a[i + 1], b[j]) && !pair_on(i + 1, j + 1)) {
        take(a[i++]);
      } else {
        take_for(b[j++], stood_a);
        ++i;
      }
    }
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
  std::size_t longest = 0;
  for (std::size_t f = 0; f < files.size(); ++f) {
    scanned.push_back(Scan(files[f], static_cast<std::uint8_t>(f), stop));
    if (!scanned.back().read) return merged;
    longest = std::max(longest, scanned.back().lines.size());
  }
  Refs walked = TDLog_MergeWalk(scanned[0].lines, scanned[1].lines);
  for (std::size_t f = 2; f < scanned.size(); ++f) {
    walked = TDLog_MergeWalk(walked, scanned[f].lines);
    Refs().swap(scanned[f].lines);
  }
  const std::size_t damaged = static_cast<std::size_t>(
      std::count_if(walked.begin(), walked.end(), [](const Ref& line) { return !line.whole; }));
  merged.kept = walked.size() - damaged;
  merged.left_out = std::min(damaged, longest > merged.kept ? longest - merged.kept : 0);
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
