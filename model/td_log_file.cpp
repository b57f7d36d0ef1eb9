#include "model/td_log_file.h"

#include <cstdio>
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
bool ReadLine(const std::string& line, Log_TD_list::Log_TD_one& entry) {
  const std::size_t tab = line.rfind('\t');
  if (tab == std::string::npos) return false;
  const std::string record_text = line.substr(0, tab);
  if (line.substr(tab + 1) != CrcText(record_text)) return false;
  Json::Value record;
  if (!Json_FromText(record_text, record) || !record.isObject()) return false;
  entry = Log_TD_list::Log_TD_one();
  entry.JsonIO(record, false);
  return true;
}

std::string WriteFailure(const std::string& path, int error) {
  const std::string reason = File_ErrorText(error);
  std::string halves[2];
  for (int language : {Lang_Chinese, Lang_English})
    halves[language] = Text_Fill(kText_TDLogWriteFailed, language, {path, Text_SelectLanguage(reason, language)});
  return Text_Bilingual(halves[Lang_Chinese], halves[Lang_English]);
}

}  // namespace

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
  TDLog_FileRead read;
  ByteBuffer bytes;
  if (!File_ReadBytes(path, bytes)) return read;
  const std::string text(bytes.data(), static_cast<std::size_t>(bytes.size()));
  read.status = TDLog_FileRead::Status::Ok;
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && text[first] == '[') {
    // Written whole before the log had lines: it is whole when it reads.
    read.old_format = true;
    Json::Value array;
    if (!Json_FromText(text, array) || !array.isArray()) {
      read.status = TDLog_FileRead::Status::Damaged;
      return read;
    }
    Log_TD_list log;
    log.JsonIO(array, false);
    read.entries = log.Entries_inOrder();
    return read;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    Log_TD_list::Log_TD_one entry;
    // A last line without its "\n" was cut short.
    if (end == std::string::npos || !ReadLine(text.substr(at, end - at), entry)) {
      read.status = TDLog_FileRead::Status::Damaged;
      return read;
    }
    read.entries.push_back(std::move(entry));
    at = end + 1;
  }
  return read;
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
    return WriteFailure(path_, error);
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
