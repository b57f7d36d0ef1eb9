#pragma once
// The director's operation log: every correction of a table's boards made in the main window
// and every board cleared or cancelled from a score pad with a director's password. Kept
// beside the match file in the ".TD_log1" side file.
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/time_value.h"
#include "model/table_key.h"

// Kinds of an entry, which also say who made the change.
// A pad's clear (message 197) is kind 8, its cancel (198) kind 4; a pad's change to a complete
// result is kind 2, the director's change at a pad with the referee password (191, 193) kind
// 16, both written by the server with the old and the new result; kind 1 is the director's
// result at the program.
enum : int {
  TDLog_ServerChange = 1,
  TDLog_PadChange = 2,
  TDLog_PadCancel = 4,
  TDLog_PadClear = 8,
  TDLog_PadDirectorChange = 16,
  // No entry: a line of the files saying that the entries of its section and round/session
  // written before it are dropped (a round or section deleted). A drop is written so before
  // both files are written whole without those entries, so a whole write that fails never
  // brings them back; a read applies it and keeps no entry of it.
  TDLog_Dropped = 64,
};
// The round/session code of the entries that belong to a section and to none of its rounds (an
// entry's carry-over or penalty): no round has it, so deleting a round never takes them.
inline constexpr int TDLog_SectionCode = 0;
// Kinds whose text the server wrote itself: kept and shown as they stand. The others carry
// what a pad typed, with the director's password before the first "=".
bool TDLog_KindIsServerText(int kind);
// The one entry (kind TDLog_PadChange) of a table's pad changes in one minute beyond the bound:
// "%1" how many. It is written again each time it grows, stamped with the time of its minute's
// first such change, so what it counts is on disk when the changes are; of the lines of one
// table and time the last written stands (Log_TD_list::Add and every read).
inline constexpr const char* kText_PadChangesNotLogged =
    "平板另有%1次修改未逐条记录||%1 more pad changes not logged one by one||<其它>";

class TDLog_Journal;

class Log_TD_list {
 public:
  class Log_TD_one {
   public:
    Log_TD_one();
    virtual ~Log_TD_one() = default;
    Log_TD_one(const Log_TD_one&) = default;
    Log_TD_one& operator=(const Log_TD_one&) = default;
    // Moved, not copied, when a list of entries grows: a long log's texts were copied at each growth.
    Log_TD_one(Log_TD_one&&) noexcept = default;
    Log_TD_one& operator=(Log_TD_one&&) noexcept = default;

    virtual int Get_LogGroupId() const { return group_id_; }
    virtual void Set_LogGroupId(int id) { group_id_ = id; }
    virtual int Get_LogRSCode() const { return rs_code_; }
    virtual void Set_LogRSCode(int code) { rs_code_ = code; }
    virtual int Get_LogTableNum() const { return table_; }
    virtual void Set_LogTableNum(int table) { table_ = table; }
    virtual std::string Get_LogBoards() const { return boards_; }
    virtual void Set_LogBoards(const std::string& boards) { boards_ = boards; }
    virtual TimeValue Get_LogTime() const { return time_; }
    virtual void Set_LogTime(TimeValue time) { time_ = time; }
    virtual int Get_LogKind() const { return kind_; }
    virtual void Set_LogKind(int kind) { kind_ = kind; }
    virtual std::string Get_LogText() const { return text_; }
    virtual void Set_LogText(const std::string& text) { text_ = text; }

    // "1" section, "3" round/session, "5" table, "B" boards, "D" time, "F" kind, "H" text.
    void JsonIO(Json::Value& value, bool write);
    // The operation shown in `language`: the text the server wrote (bilingual, "中文||English||<其它>",
    // or a single text as older logs hold it) in that language; other kinds the part after the
    // first "=" of the text followed by the part before it masked as "(***)", one "*" per byte.
    std::string Text(int language) const;
    // The numbers of the boards field in the order written, a range by its two ends ("1~8":
    // 1, 8): what the log view orders the boards by.
    std::vector<int> BoardNumbers() const;
    // The order in which the log received it (not saved).
    std::uint64_t Sequence() const { return sequence_; }
    void Set_Sequence(std::uint64_t sequence) { sequence_ = sequence; }

   private:
    std::uint64_t sequence_ = 0;
    int group_id_ = 0;
    int rs_code_ = 0;
    int table_ = 0;
    std::string boards_;
    TimeValue time_;
    int kind_ = 0;
    std::string text_;
  };

  using EntryList = std::vector<Log_TD_one>;
  using EntryMap = std::unordered_map<std::string, EntryList, Fnv1a_Hash>;

  Log_TD_list();

  static std::string KeyText(int section_id, int round_session_code, int table) {
    return TableKey_Text(section_id, round_session_code, table);
  }

  const EntryMap& Entries() const { return entries_; }
  bool IsEmpty() const { return entries_.empty(); }
  void Clear();

  // Every text is stored as given, a pad's note too (Log_TD_one::Text hides its head). With a
  // journal the entry's line waits in it for the next flush.
  void Add(int section_id, int round_session_code, int table, int kind, const std::string& boards,
           const std::string& text, TimeValue time);
  // Replaces the log with these entries, in this order (a log read from its file).
  void Load(EntryList entries);
  // Adds these entries after those it holds, in this order (a long log read a part at a time).
  void LoadMore(EntryList entries);
  // The match just opened: its log's files are read aside (TDLog_ReadBeside) while this list
  // takes what is added meanwhile, through a journal that appends it after whatever the files
  // hold. The entries this list holds already count as added. Under the match mutex.
  void BeginLoad(const std::string& log_path);
  // Between BeginLoad and TakeRead.
  bool Loading() const { return loading_; }
  // The log read from its files takes the place in front of the entries this one received
  // meanwhile, which follow in their order; the journal stays (the read ended it), and what
  // was dropped meanwhile is dropped from the read too. Under the match mutex.
  void TakeRead(Log_TD_list read);
  // Every entry in the order the log received them.
  EntryList Entries_inOrder() const;
  // The files this log is written to from now on; `on_disk`: they hold the log as it is.
  void AttachJournal(const std::string& log_path, bool on_disk);
  // The same with the files' text known already: `text` is what TDLog_FileText gives of the
  // log, lines as read from its files.
  void AttachJournal(const std::string& log_path, std::string text, bool on_disk);
  // AttachJournal unless the log is written to that file already, or was kept from files.
  void EnsureJournal(const std::string& log_path);
  // Both files are written whole from the log at the next flush; while the log loads, once it
  // is read (they hold what they held and what was added, never less).
  void RewriteFiles();
  // The log is written nowhere until the next AttachJournal (a damaged file left in place).
  void KeepFromFiles() {
    journal_.reset();
    kept_from_files_ = true;
  }
  // Null when the log is written nowhere (no match file). Taken under the match mutex,
  // flushed without it.
  std::shared_ptr<TDLog_Journal> Journal() const { return journal_; }
  // Removes every entry of the section's round/session.
  void Collect_byKey(int section_id, int round_session_code);
  // The section's round/session entries ordered by time and, within a second, by operation
  // text; entries equal in both (and in table and boards) show once, the later received.
  EntryList Entries_forRound(int section_id, int round_session_code) const;
  // The same with the section's own entries (TDLog_SectionCode) among them, in one order: what
  // the log view of a round shows, so the director finds those in the view of any round.
  EntryList Entries_forRoundView(int section_id, int round_session_code) const;
  // (server side, pad side): the last entry of each side with the boards of all that side's
  // entries joined with ",".
  std::pair<Log_TD_one, Log_TD_one> LastEntries_forTable(int section_id, int round_session_code,
                                                         int table) const;
  std::pair<std::string, std::string> Texts_forTable(int section_id, int round_session_code, int table) const;
  // Those boards as numbers, each once (none for a side whose text would not read).
  std::pair<std::vector<int>, std::vector<int>> Boards_forTable(int section_id, int round_session_code,
                                                                int table) const;
  // An array of entry records. Read replaces the whole log.
  void JsonIO(Json::Value& value, bool write);
  // The side-file text: empty for an empty log, else compact JSON. Read replaces the log;
  // a text of fewer than 3 bytes or not JSON leaves it empty.
  void JsonText(std::string& text, bool write);

 private:
  void Insert(Log_TD_one entry);
  // The section's entries of these two round/session codes (the same twice for one), ordered as
  // Entries_forRound says.
  EntryList Entries_ofCodes(int section_id, int code, int other_code) const;
  // A count of pad changes takes the place of the count of its table and time before it.
  void DropCountBefore(EntryList& list, const Log_TD_one& count);
  void Drop(int section_id, int round_session_code);
  EntryMap entries_;
  std::uint64_t next_sequence_ = 0;
  std::shared_ptr<TDLog_Journal> journal_;
  bool kept_from_files_ = false;
  // While loading: what the read is to lose too, and whether the files are written whole after it.
  bool loading_ = false;
  std::vector<std::pair<int, int>> dropped_while_loading_;
  bool rewrite_after_load_ = false;
};

// Whether an entry is a count of pad changes beyond the bound (kText_PadChangesNotLogged).
bool TDLog_IsChangeCount(const Log_TD_list::Log_TD_one& entry);
