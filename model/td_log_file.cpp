#include "model/td_log_file.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <memory>

#include "core/cipher.h"
#include "core/json_record.h"
#include "core/owner_mutex.h"
#include "model/match_root.h"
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

// The entry of one line without its "\n"; false when the line is not one this program wrote.
// One reader serves every line of a file: a reader made for each line cost more than its line.
bool ReadLine(Json_TextReader& reader, const std::string& line, Log_TD_list::Log_TD_one& entry) {
  const std::size_t tab = line.rfind('\t');
  if (tab == std::string::npos) return false;
  const std::string record_text = line.substr(0, tab);
  if (line.compare(tab + 1, std::string::npos, CrcText(record_text)) != 0) return false;
  Json::Value record;
  if (!reader.Read(record_text, record) || !record.isObject()) return false;
  entry = Log_TD_list::Log_TD_one();
  entry.JsonIO(record, false);
  return true;
}


}  // namespace

std::string TDLog_WriteFailure(const std::string& path, int error) {
  const std::string reason = File_ErrorText(error);
  std::string halves[2];
  for (int language : {Lang_Chinese, Lang_English})
    halves[language] = Text_Fill(kText_TDLogWriteFailed, language, {path, Text_SelectLanguage(reason, language)});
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

TDLog_FileRead TDLog_ReadText(const std::string& text) {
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
  Json_TextReader reader;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    TDLog_FileRead::Line line;
    // A last line without its "\n" was cut short.
    const bool ended = end != std::string::npos;
    if (!ended) end = text.size();
    line.text = text.substr(at, end - at);
    line.whole = ended && ReadLine(reader, line.text, line.entry);
    if (line.whole)
      read.entries.push_back(line.entry);
    else
      read.status = TDLog_FileRead::Status::Damaged;
    read.lines.push_back(std::move(line));
    at = end + 1;
  }
  return read;
}

namespace {

// Where each whole line's text stands in a file, to find a line again further on.
class LinePlaces {
 public:
  explicit LinePlaces(const std::vector<TDLog_FileRead::Line>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].whole) places_[lines[i].text].push_back(i);
  }
  // The first place at or after `from` of a whole line with this text, or npos.
  std::size_t Next(const std::string& text, std::size_t from) const {
    const auto it = places_.find(text);
    if (it == places_.end()) return std::string::npos;
    const auto place = std::lower_bound(it->second.begin(), it->second.end(), from);
    return place == it->second.end() ? std::string::npos : *place;
  }

 private:
  std::unordered_map<std::string, std::vector<std::size_t>> places_;
};

std::vector<std::string> WholeTexts(const TDLog_FileRead& read) {
  std::vector<std::string> texts;
  for (const TDLog_FileRead::Line& line : read.lines)
    if (line.whole) texts.push_back(line.text);
  return texts;
}

}  // namespace

namespace {

// Two files' lines walked side by side: every whole line of either in their order, a line
// damaged in one taken from the other; one damaged in both stays in its place as damaged, so a
// third file mended after them may still hold it whole.
std::vector<TDLog_FileRead::Line> MergeLines(const std::vector<TDLog_FileRead::Line>& a,
                                             const std::vector<TDLog_FileRead::Line>& b) {
  using Line = TDLog_FileRead::Line;
  std::vector<Line> merged;
  const LinePlaces a_places(a);
  const LinePlaces b_places(b);
  // A line is kept no more often than the file that holds it most often has it: a line one
  // file holds elsewhere (swapped or moved) is found once, not twice.
  std::unordered_map<std::string, std::size_t> most;
  for (const std::vector<Line>* file : {&a, &b}) {
    std::unordered_map<std::string, std::size_t> count;
    for (const Line& line : *file)
      if (line.whole) ++count[line.text];
    for (const auto& [text, n] : count) most[text] = std::max(most[text], n);
  }
  std::unordered_map<std::string, std::size_t> kept;
  auto take = [&](const Line& line) {
    if (line.whole) {
      std::size_t& times = kept[line.text];
      if (times == most[line.text]) return;
      ++times;
    }
    merged.push_back(line);
  };
  // Both files received the same lines in the same order: they are walked side by side, and
  // where they part (a line lost, two lines run together) each is taken up again at the next
  // line both hold.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    if (i == a.size()) {
      take(b[j++]);
      continue;
    }
    if (j == b.size()) {
      take(a[i++]);
      continue;
    }
    const Line& x = a[i];
    const Line& y = b[j];
    if (x.whole && y.whole) {
      if (x.text == y.text) {
        take(x);
        ++i;
        ++j;
        continue;
      }
      const std::size_t x_in_b = b_places.Next(x.text, j + 1);
      const std::size_t y_in_a = a_places.Next(y.text, i + 1);
      if (x_in_b != std::string::npos && (y_in_a == std::string::npos || x_in_b - j <= y_in_a - i)) {
        while (j < x_in_b) take(b[j++]);  // the copy holds lines the log lost
      } else if (y_in_a != std::string::npos) {
        while (i < y_in_a) take(a[i++]);
      } else {
        take(x);  // two different lines at one place: both are kept
        take(y);
        ++i;
        ++j;
      }
      continue;
    }
    if (!x.whole && !y.whole) {
      take(x);  // the same line damaged in both
      ++i;
      ++j;
      continue;
    }
    // One whole line against a damaged one: the damaged line is its counterpart, unless it is
    // one more line of its own file before the counterpart.
    if (x.whole) {
      if (j + 1 < b.size() && b[j + 1].whole && b[j + 1].text == x.text) {
        take(y);
        ++j;
      } else {
        take(x);
        ++i;
        ++j;
      }
    } else {
      if (i + 1 < a.size() && a[i + 1].whole && a[i + 1].text == y.text) {
        take(x);
        ++i;
      } else {
        take(y);
        ++i;
        ++j;
      }
    }
  }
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

TDLog_Mended TDLog_Mend(const TDLog_FileRead& log, const TDLog_FileRead& copy,
                        const std::vector<TDLog_FileRead>& more) {
  if (more.empty() && CopyBeginsWholeLog(log, copy)) {
    TDLog_Mended mended;
    mended.entries.reserve(log.lines.size());
    mended.lines.reserve(log.lines.size());
    for (const TDLog_FileRead::Line& line : log.lines) {
      mended.entries.push_back(line.entry);
      mended.lines.push_back(line.text);
    }
    mended.copy_behind = copy.lines.size() < log.lines.size();
    return mended;
  }
  std::vector<TDLog_FileRead::Line> merged = MergeLines(log.lines, copy.lines);
  for (const TDLog_FileRead& other : more) merged = MergeLines(merged, other.lines);
  TDLog_Mended mended;
  std::size_t damaged = 0;
  for (TDLog_FileRead::Line& line : merged) {
    if (!line.whole) {
      ++damaged;
      continue;
    }
    mended.entries.push_back(line.entry);
    mended.lines.push_back(std::move(line.text));
  }
  // A damaged line the walk met beside a line it had taken already (lines out of order) may be
  // that line: no more are counted lost than the longest file holds lines beyond those kept.
  std::size_t longest = std::max(log.lines.size(), copy.lines.size());
  for (const TDLog_FileRead& other : more) longest = std::max(longest, other.lines.size());
  mended.left_out = std::min(damaged, longest > mended.lines.size() ? longest - mended.lines.size() : 0);
  using Status = TDLog_FileRead::Status;
  // A missing file is written anew from the other without a word: nothing of it is lost.
  mended.log_damaged =
      log.status == Status::Damaged || (log.status == Status::Ok && WholeTexts(log) != mended.lines);
  const std::vector<std::string> copy_texts = WholeTexts(copy);
  const bool copy_begins = copy_texts.size() <= mended.lines.size() &&
                           std::equal(copy_texts.begin(), copy_texts.end(), mended.lines.begin());
  mended.copy_damaged = copy.status == Status::Damaged || (copy.status == Status::Ok && !copy_begins);
  mended.copy_behind = !mended.copy_damaged && copy_texts.size() < mended.lines.size();
  return mended;
}

TDLog_Journal::TDLog_Journal(std::string path) : path_(std::move(path)), copy_path_(TDLog_CopyPath(path_)) {}

void TDLog_Journal::Append(const std::string& line) {
  std::lock_guard lock(queue_mutex_);
  text_ += line;
}

void TDLog_Journal::Replace(std::string text, bool on_disk) {
  std::lock_guard lock(queue_mutex_);
  text_ = std::move(text);
  whole_ = !on_disk;
  if (on_disk) written_ = text_.size();
}

std::string TDLog_Journal::Flush() {
  std::lock_guard writing(file_mutex_);
  std::string part;
  bool whole = false;
  std::size_t target = 0;
  {
    std::lock_guard lock(queue_mutex_);
    whole = whole_;
    if (!whole && written_ == text_.size()) return {};
    part = whole ? text_ : text_.substr(written_);
    target = text_.size();
    whole_ = false;
  }
  const std::size_t from = whole ? 0 : written_;
  int error = 0;
  bool ok = true;
  for (const std::string* path : {&path_, &copy_path_}) {
    FileAppendResult appended = FileAppendResult::Mismatch;
    if (!whole) appended = File_AppendAt(*path, from, part.data(), part.size(), &error);
    if (appended == FileAppendResult::Ok) continue;
    if (appended == FileAppendResult::Failed) {
      ok = false;
      continue;
    }
    // Written whole: a Replace, or a file that is not as this journal left it.
    std::string all;
    if (whole) {
      all = part;
    } else {
      std::lock_guard lock(queue_mutex_);
      all = text_.substr(0, target);
    }
    if (File_ReplaceWhole(*path, all.data(), all.size(), &error) != FileWriteResult::Ok) ok = false;
  }
  std::lock_guard lock(queue_mutex_);
  if (!ok) {
    whole_ = true;  // the next flush writes both files whole
    return TDLog_WriteFailure(path_, error);
  }
  if (!whole_) written_ = target;
  return {};
}

std::string TDLog_Flush(const FieldList_kk& match, const Log_TD_list& log) {
  std::shared_ptr<TDLog_Journal> journal;
  {
    const MatchLock lock(match);
    journal = log.Journal();
  }
  return journal ? journal->Flush() : std::string();
}
