#include "model/td_log_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <thread>

#include "core/cipher.h"
#include "core/json_line_reader.h"
#include "core/file_staged.h"
#include "core/json_record.h"
#include "core/owner_mutex.h"
#include "model/match_root.h"
#include "model/td_log_merge.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"

namespace {

constexpr char kCopySuffix[] = "_back";

std::string RecordText(Log_TD_list::Log_TD_one entry) {
  Json::Value record(Json::objectValue);
  entry.JsonIO(record, true);
  std::string text = Json_ToText(record);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string CrcText(const std::string& text) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(Text_Crc32(text)));
  return hex;
}

// Whether the check after the tab is the CRC of what stands before it, read without copies.
bool CheckHolds(const std::string& line, std::size_t tab) {
  if (line.size() - tab - 1 != 8) return false;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(Text_Crc32(line.data(), tab)));
  return line.compare(tab + 1, 8, hex, 8) == 0;
}

// The entry of one line without its "\n"; false when the line is not one this program wrote.
// One reader serves every line of a file: a reader made for each line cost more than its line.
bool ReadLine(Json_TextReader& reader, const std::string& line, Log_TD_list::Log_TD_one& entry) {
  const std::size_t tab = line.rfind('\t');
  if (tab == std::string::npos || !CheckHolds(line, tab)) return false;
  Json::Value record;
  if (!reader.Read(line.substr(0, tab), record) || !record.isObject()) return false;
  entry.JsonIO(record, false);  // sets every field
  return true;
}


// Runs `work` over [0, count) in a few stretches on threads of their own: one thread reading
// 200,000 records held the opening for seconds. Each is joined before it returns.
void InStretches(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work) {
  const std::size_t threads = TDLog_ReadThreads(count);
  std::vector<std::thread> workers;
  const std::size_t stretch = (count + threads - 1) / threads;
  for (std::size_t k = 1; k < threads; ++k)
    workers.emplace_back(work, std::min(count, k * stretch), std::min(count, (k + 1) * stretch));
  work(0, std::min(count, stretch));
  for (std::thread& worker : workers) worker.join();
}

}  // namespace

std::string TDLog_WriteFailure(const std::string& path, int error) {
  const std::string reason = File_ErrorText(error);
  std::string halves[2];
  for (int language : {Lang_Chinese, Lang_English})
    halves[language] = Text_Fill(kText_TDLogWriteFailed, language, {path, Text_SelectLanguage(reason, language)});
  return Text_Bilingual(halves[Lang_Chinese], halves[Lang_English]);
}

std::string TDLog_JoinNotices(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return first.empty() ? second : first;
  std::string halves[2];
  for (int language : {Lang_Chinese, Lang_English})
    halves[language] = Text_SelectLanguage(first, language) + "\n" + Text_SelectLanguage(second, language);
  return Text_Bilingual(halves[Lang_Chinese], halves[Lang_English]);
}

std::string TDLog_CopyPath(const std::string& log_path) { return log_path + kCopySuffix; }

std::string TDLog_EntryLine(const Log_TD_list::Log_TD_one& entry) {
  const std::string record = RecordText(entry);
  return record + "\t" + CrcText(record) + "\n";
}

std::string TDLog_FileText(const Log_TD_list& log) {
  std::string text;
  for (const Log_TD_list::Log_TD_one& entry : log.Entries_inOrder()) text += TDLog_EntryLine(entry);
  return text;
}

TDLog_FileRead TDLog_ReadFile(const std::string& path) {
  ByteBuffer bytes;
  if (!File_ReadBytes(path, bytes)) return {};
  return TDLog_ReadText(bytes.bytes());
}

bool TDLog_ReadWholeLines(const std::string& bytes, Log_TD_list& log, const std::atomic<bool>* stop) {
  log.Clear();
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  if ((first != std::string::npos && bytes[first] == '[') || (!bytes.empty() && bytes.back() != '\n')) return false;
  // A part at a time, so no more than a part's entries stand beside the log's.
  constexpr std::size_t kPartLines = std::size_t{1} << 16;
  std::vector<std::pair<std::size_t, std::size_t>> places;
  for (std::size_t at = 0; at < bytes.size();) {
    places.clear();
    for (; at < bytes.size() && places.size() < kPartLines; at = places.back().second + 1)
      places.emplace_back(at, bytes.find('\n', at));
    Log_TD_list::EntryList entries(places.size());
    std::atomic<bool> whole{true};
    InStretches(places.size(), [&](std::size_t from, std::size_t to) {
      Json_TextReader reader;
      std::string line;
      for (std::size_t i = from; i < to && whole.load(); ++i) {
        line.assign(bytes, places[i].first, places[i].second - places[i].first);
        if (!ReadLine(reader, line, entries[i])) whole.store(false);
      }
    });
    if (!whole.load() || (stop != nullptr && stop->load())) {
      log.Clear();
      return false;
    }
    log.LoadMore(std::move(entries));
  }
  return true;
}

namespace {

// The lines taken, read into `log` and appended to `text`; false when one does not read.
bool TakeLines(std::vector<std::string>& lines, Log_TD_list& log, std::string& text) {
  Log_TD_list::EntryList entries(lines.size());
  std::atomic<bool> whole{true};
  InStretches(lines.size(), [&](std::size_t from, std::size_t to) {
    Json_TextReader reader;
    for (std::size_t i = from; i < to && whole.load(); ++i)
      if (!ReadLine(reader, lines[i], entries[i])) whole.store(false);
  });
  if (!whole.load()) return false;
  for (const std::string& line : lines) (text += line) += '\n';
  lines.clear();
  log.LoadMore(std::move(entries));
  return true;
}

}  // namespace

bool TDLog_LineChecks(const std::string& line) {
  const std::size_t tab = line.rfind('\t');
  return tab != std::string::npos && CheckHolds(line, tab);
}

TDLog_PrefixLines::TDLog_PrefixLines(const std::string& path, std::size_t size)
    : in_(path, std::ios::binary), left_(size) {}

bool TDLog_PrefixLines::Next(std::string& line, bool& ended) {
  line.clear();
  for (;;) {
    const std::size_t end = buffer_.find('\n', at_);
    if (end != std::string::npos) {
      line.append(buffer_, at_, end - at_);
      at_ = end + 1;
      ended = true;
      return true;
    }
    line.append(buffer_, at_, std::string::npos);
    at_ = 0;
    buffer_.resize(std::min(left_, std::size_t{1} << 20));
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.resize(static_cast<std::size_t>(in_.gcount()));
    left_ = buffer_.empty() ? 0 : left_ - buffer_.size();
    if (buffer_.empty()) {
      ended = false;
      return !line.empty();
    }
  }
}

TDLog_PairRead TDLog_ReadPair(const std::string& log_path, std::size_t log_size, const std::string& copy_path,
                              std::size_t copy_size, Log_TD_list& log, std::string& text,
                              const std::atomic<bool>* stop) {
  TDLog_PairRead pair;
  log.Clear();
  text.clear();
  TDLog_PrefixLines a(log_path, log_size);
  TDLog_PrefixLines b(copy_path, copy_size);
  if (!a.Open() || !b.Open()) return pair;
  text.reserve(std::max(log_size, copy_size));
  constexpr std::size_t kPartLines = std::size_t{1} << 16;
  std::vector<std::string> taken;
  std::string x;
  std::string y;
  bool x_ended = false;
  bool y_ended = false;
  for (;;) {
    const bool has_x = a.Next(x, x_ended);
    if (has_x != b.Next(y, y_ended) || (stop != nullptr && stop->load())) break;
    if (!has_x) {
      pair.read = TakeLines(taken, log, text);
      break;
    }
    const bool x_whole = x_ended && TDLog_LineChecks(x);
    const bool y_whole = y_ended && TDLog_LineChecks(y);
    // A copy's last line cut short where its log holds it whole: the copy is only behind.
    const bool y_behind = !y_ended && x_whole && y.size() <= x.size() && x.compare(0, y.size(), y) == 0;
    // Two whole lines that differ, or a line damaged in both: left to the merge.
    if ((x_whole && y_whole && x != y) || (!x_whole && !y_whole)) break;
    std::string& line = x_whole ? x : y;
    pair.log_damaged = pair.log_damaged || !x_whole;
    pair.copy_damaged = pair.copy_damaged || (!y_whole && !y_behind);
    pair.copy_behind = y_behind;
    taken.push_back(std::move(line));
    if (taken.size() == kPartLines && !TakeLines(taken, log, text)) break;
  }
  if (!pair.read) {
    log.Clear();
    std::string().swap(text);
  }
  return pair;
}

TDLog_CopyIs TDLog_CompareCopy(const std::string& copy_path, std::size_t size, const std::string& log_bytes) {
  if (size > log_bytes.size()) return TDLog_CopyIs::Other;
  std::ifstream in(copy_path, std::ios::binary);
  if (!in) return TDLog_CopyIs::Other;
  std::vector<char> part(std::size_t{1} << 20);
  for (std::size_t at = 0; at < size;) {
    const std::size_t n = std::min(part.size(), size - at);
    if (!in.read(part.data(), static_cast<std::streamsize>(n)) || log_bytes.compare(at, n, part.data(), n) != 0)
      return TDLog_CopyIs::Other;
    at += n;
  }
  if (size == log_bytes.size()) return TDLog_CopyIs::Same;
  return size == 0 || log_bytes[size - 1] == '\n' ? TDLog_CopyIs::Beginning : TDLog_CopyIs::Other;
}

std::string TDLog_LinesText(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

std::size_t TDLog_ReadThreads(std::size_t lines) {
  constexpr std::size_t LinesPerThread = 20000;
  return std::min<std::size_t>({4, std::max(1u, std::thread::hardware_concurrency()), lines / LinesPerThread + 1});
}

TDLog_FileRead TDLog_ReadText(const std::string& text, const TDLog_FileRead* like, const std::atomic<bool>* stop) {
  TDLog_FileRead read;
  read.status = TDLog_FileRead::Status::Ok;
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && text[first] == '[') {
    // Written whole before the log had lines: it is whole when it reads.
    read.old_format = true;
    Json::Value array;
    if (!Json_FromText(text, array) || !array.isArray()) {
      read.status = TDLog_FileRead::Status::Damaged;
      read.lines.push_back({false, text, {}});
      return read;
    }
    Log_TD_list log;
    log.JsonIO(array, false);
    read.entries = log.Entries_inOrder();
    for (const Log_TD_list::Log_TD_one& entry : read.entries) {
      std::string line = TDLog_EntryLine(entry);
      line.pop_back();
      read.lines.push_back({true, std::move(line), entry});
    }
    return read;
  }
  // Where each line stands; a last line without its "\n" was cut short.
  struct Place {
    std::size_t at, end;
    bool ended;
  };
  std::vector<Place> places;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      places.push_back({at, text.size(), false});
      break;
    }
    places.push_back({at, end, true});
    at = end + 1;
  }
  read.lines.resize(places.size());
  auto read_lines = [&](std::size_t from, std::size_t to) {
    Json_TextReader reader;
    for (std::size_t i = from; i < to && !(i % 4096 == 0 && stop != nullptr && stop->load()); ++i) {
      TDLog_FileRead::Line& line = read.lines[i];
      line.text = text.substr(places[i].at, places[i].end - places[i].at);
      if (places[i].ended && like != nullptr && i < like->lines.size() && like->lines[i].whole &&
          like->lines[i].text == line.text) {
        line.whole = true;  // the same line, whole, in the same place of the other file
        line.entry = like->lines[i].entry;
      } else {
        line.whole = places[i].ended && ReadLine(reader, line.text, line.entry);
      }
    }
  };
  InStretches(places.size(), read_lines);
  if (stop != nullptr && stop->load()) return {};
  read.entries.reserve(read.lines.size());
  for (const TDLog_FileRead::Line& line : read.lines) {
    if (line.whole)
      read.entries.push_back(line.entry);
    else
      read.status = TDLog_FileRead::Status::Damaged;
  }
  return read;
}

namespace {

// The lines of the reads walked as TDLog_MergeWalk walks files (each line standing as its read
// and its place there), and given back as lines. The texts are at hand, so each whole line is
// known by its text itself: lines count as one only where their texts are the same.
std::vector<TDLog_FileRead::Line> MergeReads(const std::vector<const TDLog_FileRead*>& reads) {
  std::unordered_map<std::string_view, std::uint64_t> ids;
  std::vector<TDLog_MergeLines> files;
  for (std::size_t f = 0; f < reads.size(); ++f) {
    TDLog_MergeLines& lines = files.emplace_back();
    for (std::size_t i = 0; i < reads[f]->lines.size(); ++i) {
      const TDLog_FileRead::Line& line = reads[f]->lines[i];
      TDLog_MergeLine ref;
      ref.at = i;
      ref.file = static_cast<std::uint8_t>(f);
      ref.whole = line.whole;
      if (line.whole) ref.key = ids.emplace(line.text, ids.size() + 1).first->second;
      lines.push_back(ref);
    }
  }
  TDLog_MergeLines walked = TDLog_MergeWalk(files[0], files[1]);
  for (std::size_t f = 2; f < files.size(); ++f) walked = TDLog_MergeWalk(walked, files[f]);
  std::vector<TDLog_FileRead::Line> merged;
  merged.reserve(walked.size());
  for (const TDLog_MergeLine& line : walked) merged.push_back(reads[line.file]->lines[line.at]);
  return merged;
}

}  // namespace

namespace {

// The usual log: whole, its copy missing or whole and the log or a beginning of it. Nothing
// to merge, so the log is taken as it stands without the merge's indexes of every line.
bool CopyBeginsWholeLog(const TDLog_FileRead& log, const TDLog_FileRead& copy) {
  using Status = TDLog_FileRead::Status;
  if (log.status != Status::Ok || copy.status == Status::Damaged) return false;
  if (copy.lines.size() > log.lines.size()) return false;
  for (const TDLog_FileRead::Line& line : log.lines)
    if (!line.whole) return false;
  for (std::size_t i = 0; i < copy.lines.size(); ++i)
    if (!copy.lines[i].whole || copy.lines[i].text != log.lines[i].text) return false;
  return true;
}

}  // namespace

namespace {

// Two files of as many lines, one of them whole, the other the same but where its lines are
// damaged (the usual repair): lined up line for line, the whole file's lines are what the merge
// finds, found without its indexes of every line.
const std::vector<TDLog_FileRead::Line>* WholeOfPair(const TDLog_FileRead& a, const TDLog_FileRead& b) {
  if (a.lines.size() != b.lines.size()) return nullptr;
  const auto all_whole = [](const TDLog_FileRead& read) {
    return std::all_of(read.lines.begin(), read.lines.end(), [](const auto& line) { return line.whole; });
  };
  const TDLog_FileRead* whole = all_whole(a) ? &a : all_whole(b) ? &b : nullptr;
  if (whole == nullptr) return nullptr;
  const std::vector<TDLog_FileRead::Line>& w = whole->lines;
  const std::vector<TDLog_FileRead::Line>& other = whole == &a ? b.lines : a.lines;
  for (std::size_t i = 0; i < w.size(); ++i)
    if (other[i].whole && other[i].text != w[i].text) return nullptr;
  return &w;
}

// Whether the whole lines of a read are `lines`, in order.
bool WholeTextsAre(const TDLog_FileRead& read, const std::vector<std::string>& lines, bool or_a_beginning) {
  std::size_t at = 0;
  for (const TDLog_FileRead::Line& line : read.lines) {
    if (!line.whole) continue;
    if (at == lines.size() || line.text != lines[at]) return false;
    ++at;
  }
  return or_a_beginning || at == lines.size();
}

// A copy whose one damaged line is its last, a beginning of the mended line at its place (an
// append cut short: a full disk, a kill), is behind its log, not damaged.
bool CutShortBehind(const TDLog_FileRead& copy, const std::vector<std::string>& lines) {
  if (copy.lines.empty() || copy.lines.back().whole) return false;
  for (std::size_t k = 0; k + 1 < copy.lines.size(); ++k)
    if (!copy.lines[k].whole) return false;
  const std::size_t at = copy.lines.size() - 1;
  const std::string& cut = copy.lines.back().text;
  return at < lines.size() && lines[at].size() >= cut.size() && lines[at].compare(0, cut.size(), cut) == 0;
}

std::size_t WholeCount(const TDLog_FileRead& read) {
  return static_cast<std::size_t>(
      std::count_if(read.lines.begin(), read.lines.end(), [](const auto& line) { return line.whole; }));
}

}  // namespace

TDLog_Mended TDLog_Mend(const TDLog_FileRead& log, const TDLog_FileRead& copy,
                        const std::vector<TDLog_FileRead>& more) {
  std::vector<TDLog_FileRead::Line> walked;
  const std::vector<TDLog_FileRead::Line>* merged = nullptr;
  if (more.empty()) {
    if (CopyBeginsWholeLog(log, copy))
      merged = &log.lines;
    else
      merged = WholeOfPair(log, copy);
  }
  if (merged == nullptr) {
    std::vector<const TDLog_FileRead*> reads{&log, &copy};
    for (const TDLog_FileRead& other : more) reads.push_back(&other);
    walked = MergeReads(reads);
    merged = &walked;
  }
  TDLog_Mended mended;
  mended.entries.reserve(merged->size());
  mended.lines.reserve(merged->size());
  std::size_t damaged = 0;
  for (const TDLog_FileRead::Line& line : *merged) {
    if (!line.whole) {
      ++damaged;
      continue;
    }
    mended.entries.push_back(line.entry);
    mended.lines.push_back(line.text);
  }
  mended.left_out = damaged;
  using Status = TDLog_FileRead::Status;
  // A missing file is written anew from the other without a word: nothing of it is lost.
  mended.log_damaged =
      log.status == Status::Damaged || (log.status == Status::Ok && !WholeTextsAre(log, mended.lines, false));
  const bool copy_begins = WholeTextsAre(copy, mended.lines, true);
  mended.copy_damaged = copy.status != Status::Missing &&
                        (!copy_begins || (copy.status == Status::Damaged && !CutShortBehind(copy, mended.lines)));
  mended.copy_behind = !mended.copy_damaged && WholeCount(copy) < mended.lines.size();
  return mended;
}

bool TDLog_WriteSynced(File_Staged& staged, const std::string& text, const std::atomic<bool>* stop) {
  // Sent to the disk a part at a time: a long file's dirty pages flushed in one go held the disk
  // for seconds, and the match file's save before a pad's reply waited behind them. Written
  // back, not synced: each sync of a part was a commit of the file system that the save's own
  // sync then waited behind; the caller's sync or commit makes the whole durable.
  for (std::size_t at = 0; at < text.size(); at += kTDLog_WritePart) {
    if (stop != nullptr && stop->load()) return false;
    if (!staged.Write(text.data() + at, std::min(kTDLog_WritePart, text.size() - at)) || !staged.WriteBack())
      return false;
  }
  return true;
}

namespace {

std::function<void()>& RewriteStepHook() {
  static std::function<void()> hook;
  return hook;
}

std::atomic<std::size_t>& RewriteAside() {
  static std::atomic<std::size_t> bytes{kTDLog_RewriteAsideBytes};
  return bytes;
}

}  // namespace

void TDLog_SetRewriteStepHook(std::function<void()> hook, std::size_t aside_from_bytes) {
  RewriteStepHook() = std::move(hook);
  RewriteAside().store(aside_from_bytes);
}

std::size_t TDLog_Journal::RewriteAsideBytes() { return RewriteAside().load(); }

void TDLog_Journal::RewriteStep() {
  if (RewriteStepHook()) RewriteStepHook()();
}

TDLog_Journal::TDLog_Journal(std::string path, bool reading)
    : path_(std::move(path)), copy_path_(TDLog_CopyPath(path_)) {
  files_.Lock()->reading = reading;
  // While reading, the queue holds only what is added: nothing is ever written whole then.
  queue_.Lock()->whole = !reading;
  waiting_.store(!reading);
}

void TDLog_Journal::Append(const std::string& line) {
  auto queue = queue_.Lock();
  if (queue->holding) {
    queue->held += line;
    queue->held_total += line.size();
    return;
  }
  queue->text += line;
  waiting_.store(true);
  ++queued_;
}

void TDLog_Journal::HoldForSave(bool hold) { queue_.Lock()->holding = hold; }

std::uint64_t TDLog_Journal::HeldMark() { return queue_.Lock()->held_total; }

TDLog_HeldForSave::TDLog_HeldForSave(const Log_TD_list& log) : journal_(log.Journal()) {
  if (journal_) journal_->HoldForSave(true);
}

TDLog_HeldForSave::~TDLog_HeldForSave() {
  if (journal_) journal_->HoldForSave(false);
}

void TDLog_Journal::AppendBeforeWhole(const std::string& line) {
  auto queue = queue_.Lock();
  queue->before_whole += line;
  waiting_.store(true);
  ++queued_;
}

std::string TDLog_Journal::AppendBeforeWholeLines(Files& files) {
  std::string lines;
  {
    auto queue = queue_.Lock();
    // Not before the whole write is asked for: an append meanwhile would find them in its place.
    const bool asked = files.rewriting ? queue->generation != files.rewrite_generation : queue->whole;
    if (!asked) return {};
    lines.swap(queue->before_whole);
  }
  if (lines.empty()) return {};
  // While a whole write runs the old files are as long as its appends left them; else as long
  // as what both hold.
  std::string failure;
  bool both = true;
  FileAppend appends[2];
  for (int f = 0; f < 2; ++f)
    appends[f] = {f == 0 ? path_ : copy_path_, files.rewriting ? files.size[f] : files.written, lines};
  File_AppendEach(appends);
  for (int f = 0; f < 2; ++f) {
    const FileAppendResult appended = appends[f].result;
    both = both && appended == FileAppendResult::Ok;
    if (appended == FileAppendResult::Ok && files.rewriting) files.size[f] += lines.size();
    // A file not as this journal left it is written whole anyway, without what was dropped.
    if (appended == FileAppendResult::Failed && failure.empty())
      failure = TDLog_WriteFailure(appends[f].path, appends[f].error == 0 ? EIO : appends[f].error);
  }
  // Until the whole write, both files hold that much more (its appends go after it).
  if (both && !files.rewriting) {
    files.written += lines.size();
    files.written_of.reset();
  }
  return failure;
}

void TDLog_Journal::Replace(std::string text, bool on_disk) {
  auto queue = queue_.Lock();
  queue->head = std::make_shared<const std::string>(std::move(text));
  std::string().swap(queue->text);
  std::string().swap(queue->held);  // the new head holds their entries
  queue->whole = !on_disk;
  queue->replaced = !on_disk;
  queue->on_disk.reset();
  if (on_disk) queue->on_disk = 0;
  ++queue->generation;
  waiting_.store(true);
}

void TDLog_Journal::LookOnce(Files& files) {
  if (files.look_taken) return;
  files.look_taken = true;
  const std::string* paths[2] = {&path_, &copy_path_};
  for (int f = 0; f < 2; ++f) {
    std::error_code error;
    files.there[f] = std::filesystem::is_regular_file(*paths[f], error);
    const std::uintmax_t size = files.there[f] ? std::filesystem::file_size(*paths[f], error) : 0;
    files.size[f] = error ? 0 : static_cast<std::size_t>(size);
    files.looked[f] = files.size[f];
  }
}

TDLog_Journal::FilesLook TDLog_Journal::Look() {
  auto files = files_.Lock();
  LookOnce(*files);
  return {files->there[0], files->there[1], files->looked[0], files->looked[1]};
}

std::string TDLog_Journal::FlushWhileReading(Files& files, const std::string& text) {
  LookOnce(files);
  // After whatever each file holds, read or not yet: nothing of it is written over.
  return AppendLacking(files, text, true);
}

std::string TDLog_Journal::AppendLacking(Files& files, const std::string& text, bool unlike_fails) {
  std::vector<FileAppend> appends;
  std::vector<int> of;
  for (int f = 0; f < 2; ++f) {
    if (files.held[f] >= text.size()) continue;
    appends.push_back({f == 0 ? path_ : copy_path_, files.size[f], std::string_view(text).substr(files.held[f])});
    of.push_back(f);
  }
  File_AppendEach(appends);
  std::string failure;
  for (std::size_t i = 0; i < appends.size(); ++i) {
    const FileAppend& append = appends[i];
    const int f = of[i];
    if (append.result == FileAppendResult::Ok) {
      files.size[f] += append.bytes.size();
      files.held[f] = text.size();
    } else if ((append.result == FileAppendResult::Failed || unlike_fails) && failure.empty()) {
      failure = TDLog_WriteFailure(append.path, append.error == 0 ? EIO : append.error);
    }
  }
  return failure;
}

std::string TDLog_Journal::ReplaceWhileReading(bool copy, const std::string& text, const std::atomic<bool>* stop) {
  const auto stopped = [stop] { return stop != nullptr && stop->load(); };
  const std::string& path = copy ? copy_path_ : path_;
  std::string added;
  std::uint64_t generation = 0;
  {
    auto queue = queue_.Lock();
    added = queue->text;
    generation = queue->generation;
  }
  // The bulk under another name, a part at a time, so a stop is heard between parts.
  File_Staged staged(path);
  (void)TDLog_WriteSynced(staged, text, stop);
  if (stopped()) return {};
  if (!staged.Write(added.data(), added.size()) || !staged.Sync()) return TDLog_WriteFailure(path, staged.Error());
  std::size_t taken = added.size();
  bool ok = true;
  File_Staged* const staged_files[] = {&staged};
  {
    std::string rest;
    FilesHeld files = LockCaughtUp(staged_files, generation, taken, rest, ok);
    if (!ok) return TDLog_WriteFailure(path, staged.Error());
    LookOnce(*files);
    if (!staged.Commit(rest.data(), rest.size(), File_Staged::FolderSync::Later))
      return TDLog_WriteFailure(path, staged.Error());
    const int f = copy ? 1 : 0;
    files->there[f] = true;
    files->held[f] = taken + rest.size();
    files->size[f] = text.size() + files->held[f];
  }
  return staged.Stored() == FileWriteResult::Ok ? std::string() : TDLog_WriteFailure(path, staged.Error());
}

TDLog_Journal::FilesHeld TDLog_Journal::LockCaughtUp(std::span<File_Staged* const> staged, std::uint64_t generation,
                                                     std::size_t& taken, std::string& rest, bool& ok) {
  constexpr int kRounds = 8;
  for (int round = 0;; ++round) {
    std::string more;
    {
      FilesHeld files = files_.Lock();
      auto queue = queue_.Lock();
      // A line queued from now on is on no file yet: its flush, waiting for the lock, appends it
      // to the new files.
      if (!ok || queue->generation != generation || queue->text.size() <= taken) return files;
      if (round == kRounds) {
        rest = queue->text.substr(taken);
        return files;
      }
      more = queue->text.substr(taken);
    }
    for (File_Staged* file : staged) ok = ok && file->Write(more.data(), more.size()) && file->Sync();
    taken += more.size();
  }
}

std::string TDLog_Journal::EndRead(std::string text, ReadEnd end) {
  auto files = files_.Lock();
  std::string meanwhile;
  {
    auto queue = queue_.Lock();
    meanwhile = queue->text;
  }
  // The lines added meanwhile reach every file that lacks them before the read is over.
  const std::string appended = FlushWhileReading(*files, meanwhile);
  files->reading = false;
  files->nowhere = end == ReadEnd::Nowhere;
  auto queue = queue_.Lock();
  queue->head = std::make_shared<const std::string>(std::move(text));
  ++queue->generation;
  files->written = queue->head->size() + meanwhile.size();
  queue->whole = end != ReadEnd::OnDisk || !appended.empty();
  files->written_of.reset();
  files->old_end_of.reset();
  if (!queue->whole) {
    files->written_of = queue->generation;
  } else if (appended.empty()) {
    // Both files end with the lines added meanwhile, whatever they hold before them.
    files->rewrite_from = meanwhile.size();
    files->old_end_of = queue->generation;
  }
  waiting_.store(queue->whole || queue->text.size() > meanwhile.size());
  return appended;
}

namespace {

// The queue's head and text from `from` on.
std::string QueuedFrom(const std::string& head, const std::string& text, std::size_t from) {
  if (from >= head.size()) return text.substr(from - head.size());
  return head.substr(from) + text;
}

}  // namespace

namespace {

// What a flush tells: a failure kept from before, then its own.
std::string TellBoth(const std::string& told, const std::string& failure) {
  return failure.empty() || failure == told ? told : TDLog_JoinNotices(told, failure);
}

}  // namespace

std::string TDLog_Journal::Flush() { return FlushHere(true); }

bool TDLog_Journal::FlushBeforeSave(std::uint64_t held_mark) {
  {
    // The held lines of the changes the match file takes: on disk before it takes its name.
    auto queue = queue_.Lock();
    const std::uint64_t released = queue->held_total - queue->held.size();
    if (held_mark > released) {
      const std::size_t lines = static_cast<std::size_t>(std::min<std::uint64_t>(held_mark - released, queue->held.size()));
      queue->text.append(queue->held, 0, lines);
      queue->held.erase(0, lines);
      waiting_.store(true);
    }
  }
  { auto files = files_.Lock(); }  // another thread's flush under way has ended
  const std::string failure = FlushHere(true, false);
  KeepToTell(failure);
  return failure.empty();
}

void TDLog_Journal::KeepToTell(const std::string& failure) {
  if (failure.empty()) return;
  auto queue = queue_.Lock();
  if (queue->untold.find(failure) == std::string::npos) queue->untold = TDLog_JoinNotices(queue->untold, failure);
  waiting_.store(true);
}

std::string TDLog_Journal::Close() {
  std::string told;
  for (bool ended = false; !ended;) {
    {
      auto files = files_.Lock();
      ended = !files->rewriting;
      if (ended) {
        // Past its last use of the lock (its folder's sync left): joined at once.
        if (rewriter_.joinable()) rewriter_.join();
        auto queue = queue_.Lock();
        told.swap(queue->untold);
        std::string().swap(queue->held);  // their changes were never stored
      }
    }
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return TellBoth(told, FlushHere(false));
}

std::string TDLog_Journal::FlushHere(bool aside, bool tell) {
  if (!waiting_.load()) return {};
  Snapshot snapshot;
  std::string told;
  {
    auto files = files_.Lock();
    if (tell) told.swap(queue_.Lock()->untold);  // told once, by this flush
    if (files->nowhere) return told;
    std::string failure;
    if (files->reading) {
      std::string text;
      {
        auto queue = queue_.Lock();
        text = queue->text;
        waiting_.store(false);
      }
      failure = FlushWhileReading(*files, text);
      if (!failure.empty()) waiting_.store(true);
      return TellBoth(told, failure);
    }
    const std::string dropped = AppendBeforeWholeLines(*files);
    if (files->rewriting) {
      failure = AppendWhileRewriting(*files);
      if (failure.empty()) failure = dropped;
      return TellBoth(told, failure);
    }
    told = TellBoth(told, dropped);
    if (!AppendAfterRead(*files, failure)) return TellBoth(told, failure);
    snapshot = BeginRewrite(*files);
    // Before the whole write, so a kill while it runs finds them (and a save waits for them).
    told = TellBoth(told, AppendWhileRewriting(*files));
    if (aside && snapshot.head->size() + snapshot.text.size() >= RewriteAsideBytes()) {
      // A long log is written whole on a thread of its own: neither a pad's reply nor the
      // window's tick waits for it.
      if (rewriter_.joinable()) rewriter_.join();  // it let go of the lock: it has ended
      rewriter_ = std::thread([this, snapshot] { (void)Rewrite(snapshot, true); });
      return told;
    }
  }
  return TellBoth(told, Rewrite(snapshot, false));
}

TDLog_Journal::~TDLog_Journal() {
  if (rewriter_.joinable()) rewriter_.join();
}

bool TDLog_Journal::AppendAfterRead(Files& files, std::string& failure) {
  std::string part;
  std::size_t target = 0;
  std::uint64_t generation = 0;
  {
    auto queue = queue_.Lock();
    if (queue->on_disk) {
      files.written = queue->head->size() + *queue->on_disk;
      files.written_of = queue->generation;
      queue->on_disk.reset();
    }
    if (queue->whole) return true;
    generation = queue->generation;
    waiting_.store(false);
    target = queue->head->size() + queue->text.size();
    if (files.written == target) return false;
    part = QueuedFrom(*queue->head, queue->text, files.written);
  }
  int error = 0;
  bool failed = false;
  bool unlike = false;
  const std::string* failed_path = &path_;
  FileAppend appends[2] = {{path_, files.written, part}, {copy_path_, files.written, part}};
  File_AppendEach(appends);
  for (const FileAppend& append : appends) {
    if (append.result == FileAppendResult::Failed && !failed) {
      failed_path = &append.path;
      error = append.error == 0 ? EIO : append.error;  // the first failure's reason, not a later success's
    }
    failed = failed || append.result == FileAppendResult::Failed;
    unlike = unlike || append.result == FileAppendResult::Mismatch;
  }
  if (!failed && !unlike) {
    files.written = target;
    files.written_of = generation;
    return false;
  }
  auto queue = queue_.Lock();
  queue->whole = true;
  waiting_.store(true);
  if (!failed) return true;  // a file not as this journal left it: both are written whole now
  failure = TDLog_WriteFailure(*failed_path, error);  // and whole at the next flush
  return false;
}

TDLog_Journal::Snapshot TDLog_Journal::BeginRewrite(Files& files) {
  Snapshot snapshot;
  auto queue = queue_.Lock();
  snapshot.head = queue->head;
  snapshot.text = queue->text;
  snapshot.generation = queue->generation;
  queue->whole = false;
  waiting_.store(false);
  files.rewriting = true;
  // The lines on no disk yet (all added since a new head, those past what both files hold
  // after a failed write) go to the old files first; where what they hold is not known, none.
  const std::size_t head = snapshot.head->size();
  const bool known = !queue->replaced && files.written_of == snapshot.generation && files.written >= head &&
                     files.written - head <= snapshot.text.size();
  // Else the lines added since go after those the old files end with, each at its length.
  const bool go_on = !known && !queue->replaced && files.old_end_of == snapshot.generation &&
                     files.rewrite_from <= snapshot.text.size();
  if (known) {
    files.rewrite_from = files.written - head;
  } else if (!go_on) {
    files.rewrite_from = queue->replaced ? 0 : snapshot.text.size();
    files.written_of.reset();  // what comes meanwhile goes after something else
  }
  queue->replaced = false;
  files.old_end_of.reset();
  files.rewrite_generation = snapshot.generation;
  // Until the new files take their names, what comes meanwhile is appended to the old ones
  // where they are as this journal left them (File_AppendEach looks), so no line waits on disk
  // for the whole write.
  files.look_taken = true;
  for (int f = 0; f < 2; ++f) {
    if (!go_on) files.size[f] = files.written;
    files.held[f] = 0;
  }
  return snapshot;
}

std::string TDLog_Journal::AppendWhileRewriting(Files& files) {
  std::string added;
  {
    auto queue = queue_.Lock();
    if (queue->generation != files.rewrite_generation) return {};  // the next whole write takes it
    added = queue->text.substr(files.rewrite_from);
  }
  // The new files take these lines when they take their names. A file not as this journal left
  // it is left to them; a write that fails is told now, as the whole write may fail too and a
  // kill meanwhile would lose the lines.
  return AppendLacking(files, added, false);
}

std::string TDLog_Journal::Rewrite(const Snapshot& snapshot, bool aside) {
  RewriteStep();
  const std::string* paths[2] = {&path_, &copy_path_};
  std::unique_ptr<File_Staged> staged[2];
  bool ok = true;
  for (int f = 0; f < 2 && ok; ++f) {
    staged[f] = std::make_unique<File_Staged>(*paths[f]);
    ok = TDLog_WriteSynced(*staged[f], *snapshot.head) &&
         staged[f]->Write(snapshot.text.data(), snapshot.text.size()) && staged[f]->Sync();
  }
  std::size_t taken = snapshot.text.size();
  File_Staged* const staged_files[] = {staged[0].get(), staged[1].get()};
  bool stale = false;
  {
    std::string rest;
    FilesHeld files = LockCaughtUp(ok ? std::span<File_Staged* const>(staged_files) : std::span<File_Staged* const>(),
                                   snapshot.generation, taken, rest, ok);
    files->rewriting = false;
    stale = queue_.Lock()->generation != snapshot.generation;  // a log replaced meanwhile
    for (int f = 0; f < 2 && ok && !stale; ++f)
      ok = staged[f]->Commit(rest.data(), rest.size(), File_Staged::FolderSync::Later);
    if (ok && !stale) {
      files->written = snapshot.head->size() + taken + rest.size();
      files->written_of = snapshot.generation;
    } else {
      // Written whole at the next flush.
      {
        auto queue = queue_.Lock();
        queue->whole = true;
        waiting_.store(true);
      }
      // The old files stay, as long as the appends meanwhile left them: the next whole write's
      // appends, and a drop's line, go after that.
      if (files->size[0] == files->size[1])
        files->written = files->size[0];
      else
        files->written_of.reset();
      if (!stale && files->held[0] == files->held[1]) {
        files->rewrite_from += files->held[0];
        files->old_end_of = snapshot.generation;
      }
    }
  }
  // Past the lock: the names given are synced into the folder (a file that took its name
  // before the other failed too); stored only when both are.
  int error = 0;
  for (const auto& file : staged)
    if (file != nullptr && error == 0) error = file->Error();  // the first failure's reason
  bool stored = true;
  for (const auto& file : staged) {
    const bool file_stored = file != nullptr && file->Stored() == FileWriteResult::Ok;
    if (!file_stored && file != nullptr && error == 0) error = file->Error();
    stored = stored && file_stored;
  }
  std::string failure;
  if (!ok || (!stale && !stored)) failure = TDLog_WriteFailure(path_, error == 0 ? EIO : error);
  if (aside) KeepToTell(failure);
  return failure;
}

std::string TDLog_Flush(const FieldList_kk& match, const Log_TD_list& log) {
  std::shared_ptr<TDLog_Journal> journal;
  {
    const MatchLock lock(match);
    journal = log.Journal();
  }
  return journal ? journal->Flush() : std::string();
}
