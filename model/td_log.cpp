#include "model/td_log.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string>

#include "core/json_record.h"
#include "core/number_list.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"
#include "core/text_language_part.h"
#include "core/text_util.h"
#include "model/td_log_file.h"

namespace {

// 2000-01-01 00:00 local time, worked out once for each zone the process is in: every new entry,
// and every line of a log read, asked the zone rules for it anew, which with 200,000 lines and
// the rules' lock held the opening of a match for seconds.
TimeValue LocalTime2000() {
  static std::mutex mutex;
  static std::string zone;
  static bool known = false;
  static TimeValue value = 0;
  const char* tz = std::getenv("TZ");
  const std::string now = tz != nullptr ? std::string("=") + tz : std::string();
  const std::lock_guard<std::mutex> lock(mutex);
  if (!known || now != zone) {
    Time_Set2000(value);
    zone = now;
    known = true;
  }
  return value;
}

}  // namespace

Log_TD_list::Log_TD_one::Log_TD_one() : time_(LocalTime2000()) {}

void Log_TD_list::Log_TD_one::JsonIO(Json::Value& value, bool write) {
  Json_IO_Int(value, "1", group_id_, write, 0);
  Json_IO_Int(value, "3", rs_code_, write, 0);
  Json_IO_Int(value, "5", table_, write, 0);
  Json_IO_String(value, "B", boards_, write, "");
  Json_IO_Time(value, "D", time_, write);
  Json_IO_Int(value, "F", kind_, write, 0);
  Json_IO_String(value, "H", text_, write, "");
}

bool TDLog_KindIsServerText(int kind) {
  return kind == TDLog_ServerChange || kind == TDLog_PadChange || kind == TDLog_PadDirectorChange;
}

std::vector<int> Log_TD_list::Log_TD_one::BoardNumbers() const {
  std::vector<int> numbers;
  std::size_t i = 0;
  while (i < boards_.size()) {
    if (boards_[i] < '0' || boards_[i] > '9') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < boards_.size() && boards_[i] >= '0' && boards_[i] <= '9') ++i;
    numbers.push_back(Text_ToInt(boards_.substr(start, i - start)));
  }
  return numbers;
}

std::string Log_TD_list::Log_TD_one::Text(int language) const {
  // Older logs hold the server's text in one language, which Text_SelectLanguage gives whole.
  if (TDLog_KindIsServerText(kind_)) return text_.empty() ? text_ : Text_SelectLanguage(text_, language);
  // A director's note is shown as written; a password the pad sends before "=" is shown masked,
  // never in clear. A note without "=" holds no password: masked whole, it said nothing.
  if (text_.find('=') == std::string::npos) return text_;
  std::string rest = text_;
  const std::string head = Text_TakeToken(rest, "=");
  std::string shown = rest;
  if (!head.empty()) shown += (shown.empty() ? "(" : " (") + std::string(head.size(), '*') + ")";
  return shown;
}

Log_TD_list::Log_TD_list() { Clear(); }

void Log_TD_list::Clear() {
  EntryMap fresh;
  fresh.rehash(8);
  entries_.swap(fresh);
}

void Log_TD_list::Add(int section_id, int round_session_code, int table, int kind, const std::string& boards,
                      const std::string& text, TimeValue time) {
  Log_TD_one entry;
  entry.Set_LogGroupId(section_id);
  entry.Set_LogRSCode(round_session_code);
  entry.Set_LogTableNum(table);
  entry.Set_LogKind(kind);
  entry.Set_LogBoards(boards);
  // A pad's note is kept as the pad sent it; only its showing hides the part before "=".
  entry.Set_LogText(text);
  entry.Set_LogTime(time);
  if (journal_) journal_->Append(TDLog_EntryLine(entry));
  Insert(std::move(entry));
}

void Log_TD_list::Insert(Log_TD_one entry) {
  if (entry.Get_LogKind() == TDLog_Dropped) {
    Drop(entry.Get_LogGroupId(), entry.Get_LogRSCode());
    return;
  }
  entry.Set_Sequence(next_sequence_++);
  const std::string key = KeyText(entry.Get_LogGroupId(), entry.Get_LogRSCode(), entry.Get_LogTableNum());
  EntryList& list = entries_[key];
  if (TDLog_IsChangeCount(entry)) DropCountBefore(list, entry);
  list.push_back(std::move(entry));
}

void Log_TD_list::DropCountBefore(EntryList& list, const Log_TD_one& count) {
  // The count before it is near the list's end: a minute's own changes at most stand after it.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->Get_LogTime() < count.Get_LogTime()) return;
    if (it->Get_LogTime() == count.Get_LogTime() && TDLog_IsChangeCount(*it)) {
      list.erase(std::next(it).base());
      return;
    }
  }
}

bool TDLog_IsChangeCount(const Log_TD_list::Log_TD_one& entry) {
  if (entry.Get_LogKind() != TDLog_PadChange) return false;
  const std::string text = entry.Get_LogText();
  // Most changes are no count: their text's end tells at once (a long log reads every entry here).
  static const std::string sample = Text_FillBoth(kText_PadChangesNotLogged, {"0"});
  static const std::size_t tail = sample.size() - sample.rfind('0') - 1;
  if (text.size() <= tail || text.compare(text.size() - tail, tail, sample, sample.size() - tail, tail) != 0)
    return false;
  // Read from its English half, then the whole text made again from the count: any other text fails.
  const std::string english = Text_SelectLanguage(text, Lang_English);
  const std::size_t digits = english.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string::npos || digits > 9) return false;
  return text == Text_FillBoth(kText_PadChangesNotLogged, {english.substr(0, digits)});
}

void Log_TD_list::Load(EntryList entries) {
  Clear();
  LoadMore(std::move(entries));
}

void Log_TD_list::LoadMore(EntryList entries) {
  for (Log_TD_one& entry : entries) Insert(std::move(entry));
}

void Log_TD_list::BeginLoad(const std::string& log_path) {
  journal_ = std::make_shared<TDLog_Journal>(log_path, true);
  journal_->Append(TDLog_FileText(*this));
  kept_from_files_ = false;
  loading_ = true;
  dropped_while_loading_.clear();
  rewrite_after_load_ = false;
}

void Log_TD_list::TakeRead(Log_TD_list read) {
  EntryList meanwhile = Entries_inOrder();
  entries_ = std::move(read.entries_);
  next_sequence_ = read.next_sequence_;
  for (Log_TD_one& e : meanwhile) Insert(std::move(e));
  for (const auto& [section_id, code] : dropped_while_loading_) {
    Drop(section_id, code);
    rewrite_after_load_ = true;
  }
  loading_ = false;
  dropped_while_loading_.clear();
  kept_from_files_ = read.kept_from_files_;
  if (kept_from_files_) journal_.reset();
  if (rewrite_after_load_) RewriteFiles();
  rewrite_after_load_ = false;
}

void Log_TD_list::RewriteFiles() {
  if (loading_)
    rewrite_after_load_ = true;
  else if (journal_)
    journal_->Replace(TDLog_FileText(*this), false);
}

Log_TD_list::EntryList Log_TD_list::Entries_inOrder() const {
  EntryList all;
  for (const auto& [key, list] : entries_) all.insert(all.end(), list.begin(), list.end());
  std::sort(all.begin(), all.end(),
            [](const Log_TD_one& a, const Log_TD_one& b) { return a.Sequence() < b.Sequence(); });
  return all;
}

void Log_TD_list::AttachJournal(const std::string& log_path, bool on_disk) {
  AttachJournal(log_path, TDLog_FileText(*this), on_disk);
}

void Log_TD_list::AttachJournal(const std::string& log_path, std::string text, bool on_disk) {
  kept_from_files_ = false;
  journal_ = std::make_shared<TDLog_Journal>(log_path);
  journal_->Replace(std::move(text), on_disk);
}

void Log_TD_list::EnsureJournal(const std::string& log_path) {
  if (kept_from_files_) return;
  if (!journal_ || journal_->Path() != log_path) AttachJournal(log_path, false);
}

void Log_TD_list::Drop(int section_id, int round_session_code) {
  EntryList kept;
  for (const Log_TD_one& entry : Entries_inOrder())
    if (entry.Get_LogGroupId() != section_id || entry.Get_LogRSCode() != round_session_code) kept.push_back(entry);
  Clear();
  for (Log_TD_one& e : kept) Insert(std::move(e));
}

void Log_TD_list::Collect_byKey(int section_id, int round_session_code) {
  Drop(section_id, round_session_code);
  // The entries still being read lose it when they come.
  if (loading_) dropped_while_loading_.emplace_back(section_id, round_session_code);
  if (journal_) {
    // The drop's own line reaches the files as they stand before they are written whole.
    Log_TD_one dropped;
    dropped.Set_LogGroupId(section_id);
    dropped.Set_LogRSCode(round_session_code);
    dropped.Set_LogKind(TDLog_Dropped);
    if (loading_)
      journal_->Append(TDLog_EntryLine(dropped));
    else
      journal_->AppendBeforeWhole(TDLog_EntryLine(dropped));
  }
  RewriteFiles();
}

Log_TD_list::EntryList Log_TD_list::Entries_forRound(int section_id, int round_session_code) const {
  return Entries_ofCodes(section_id, round_session_code, round_session_code);
}

Log_TD_list::EntryList Log_TD_list::Entries_forRoundView(int section_id, int round_session_code) const {
  return Entries_ofCodes(section_id, round_session_code, TDLog_SectionCode);
}

Log_TD_list::EntryList Log_TD_list::Entries_ofCodes(int section_id, int code, int other_code) const {
  // In time, then among the entries of one second by operation text, table and boards: the table
  // and boards close the text, so one change logged for several boards in one second ("Board
  // removed" of boards 4, 5 and 6) is several entries, not one. The texts are made only for the
  // entries that share their second: made for every entry of a long log they cost several sorts.
  struct Item {
    TimeValue time;
    std::uint64_t sequence;
    const Log_TD_one* entry;
  };
  std::vector<Item> items;
  for (const auto& [key, list] : entries_)
    for (const Log_TD_one& entry : list)
      if (entry.Get_LogGroupId() == section_id && (entry.Get_LogRSCode() == code || entry.Get_LogRSCode() == other_code))
        items.push_back({entry.Get_LogTime(), entry.Sequence(), &entry});
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.time != b.time ? a.time < b.time : a.sequence < b.sequence;
  });
  EntryList result;
  result.reserve(items.size());
  std::vector<std::pair<std::string, const Log_TD_one*>> second;
  for (std::size_t i = 0; i < items.size();) {
    std::size_t end = i + 1;
    while (end < items.size() && items[end].time == items[i].time) ++end;
    if (end == i + 1) {
      result.push_back(*items[i++].entry);
      continue;
    }
    second.clear();
    for (; i < end; ++i) {
      const Log_TD_one& e = *items[i].entry;
      // A text the server wrote is its Chinese part (what Text shows), cut from the one copy.
      std::string key = TDLog_KindIsServerText(e.Get_LogKind()) ? e.Get_LogText() : e.Text(Lang_Chinese);
      if (TDLog_KindIsServerText(e.Get_LogKind()) && !key.empty()) {
        const std::string_view part = Text_LanguagePart(key, Lang_Chinese);
        key.erase(static_cast<std::size_t>(part.data() + part.size() - key.data()));
        key.erase(0, static_cast<std::size_t>(part.data() - key.data()));
      }
      key += '\x1f';
      key += std::to_string(e.Get_LogTableNum());
      key += '\x1f';
      key += e.Get_LogBoards();
      second.emplace_back(std::move(key), &e);
    }
    std::stable_sort(second.begin(), second.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t j = 0; j < second.size(); ++j) {
      // Of entries with one text in one second the later shows.
      if (j + 1 < second.size() && second[j + 1].first == second[j].first) continue;
      result.push_back(*second[j].second);
    }
  }
  return result;
}

std::pair<Log_TD_list::Log_TD_one, Log_TD_list::Log_TD_one> Log_TD_list::LastEntries_forTable(
    int section_id, int round_session_code, int table) const {
  std::pair<Log_TD_one, Log_TD_one> result;
  const auto it = entries_.find(KeyText(section_id, round_session_code, table));
  if (it == entries_.end()) return result;
  std::string server_boards;
  std::string pad_boards;
  const Log_TD_one* last_server = nullptr;
  const Log_TD_one* last_pad = nullptr;
  for (const Log_TD_one& entry : it->second) {
    const bool server = entry.Get_LogKind() == TDLog_ServerChange;
    std::string& boards = server ? server_boards : pad_boards;
    if (!boards.empty()) boards += ",";
    boards += entry.Get_LogBoards();
    (server ? last_server : last_pad) = &entry;
  }
  // The joined boards are given once, at the end: the field tree asks on every paint, and a
  // copy of the text so far for each entry grew with the square of a long log.
  if (last_server != nullptr) {
    result.first = *last_server;
    result.first.Set_LogBoards(server_boards);
  }
  if (last_pad != nullptr) {
    result.second = *last_pad;
    result.second.Set_LogBoards(pad_boards);
  }
  return result;
}

std::pair<std::string, std::string> Log_TD_list::Texts_forTable(int section_id, int round_session_code,
                                                                int table) const {
  const auto last = LastEntries_forTable(section_id, round_session_code, table);
  return {last.first.Get_LogBoards(), last.second.Get_LogBoards()};
}

std::pair<std::vector<int>, std::vector<int>> Log_TD_list::Boards_forTable(int section_id, int round_session_code,
                                                                          int table) const {
  const auto texts = Texts_forTable(section_id, round_session_code, table);
  std::pair<std::vector<int>, std::vector<int>> boards;
  if (!Text_ParseNumberList(boards.first, texts.first, true)) boards.first.clear();
  if (!Text_ParseNumberList(boards.second, texts.second, true)) boards.second.clear();
  return boards;
}

void Log_TD_list::JsonIO(Json::Value& value, bool write) {
  if (write) {
    if (!value.isArray()) value = Json::Value(Json::arrayValue);
    for (Log_TD_one entry : Entries_inOrder()) {
      Json::Value record;
      entry.JsonIO(record, true);
      value.append(record);
    }
    return;
  }
  Clear();
  if (!value.isArray()) return;
  for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
    Json::Value element = value[i];
    Log_TD_one e;
    e.JsonIO(element, false);
    Insert(std::move(e));
  }
}

void Log_TD_list::JsonText(std::string& text, bool write) {
  if (write) {
    text.clear();
    if (IsEmpty()) return;
    Json::Value array(Json::arrayValue);
    JsonIO(array, true);
    text = Json_ToText(array);
    return;
  }
  Clear();
  if (text.size() < 3) return;
  Json::Value value;
  if (!Json_FromText(text, value)) return;
  JsonIO(value, false);
}
