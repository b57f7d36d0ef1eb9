#pragma once
// What a self-print kiosk is told and what the system remembers of it: the range text that
// narrows a request to some sections and entries, the list of entries sent back, and the log
// of printed scorecards kept in the match's ".T_Print" side file.
#include <json/json.h>

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/reader_text.h"

class PrintLog;

struct SelfPrint_vx {
  // "a#1~3;b": section A entries 1 to 3, and any entry of section B.
  class PartialMatchingPrinting_list {
   public:
    class PartialMatchingPrinting_one {
     public:
      std::string section;  // upper case; empty: every section
      std::set<int> entries;  // empty: every entry
      // A number text that would expand beyond the number-list bound matches nothing,
      // rather than every entry.
      bool refused = false;
    };

    // Replaces the list; full-width "；" and "～" count as ";" and "~", blanks are dropped
    // (model/peer_joiners.h keeps its joiners).
    void ParseText(const std::string& range_text);
    // True for an empty list; otherwise when any item covers the section and the entry. The
    // section is named as the kiosk read it (SectionName_ForKiosk), its blanks not counted.
    bool Matches(int entry, const std::string& section_name) const;
    const std::vector<PartialMatchingPrinting_one>& Items() const { return items_; }

   private:
    std::vector<PartialMatchingPrinting_one> items_;
  };

  class SignupList_SelfPrint {
   public:
    class SignupOne_SelfPrint {
     public:
      SignupOne_SelfPrint() = default;
      SignupOne_SelfPrint(const SignupOne_SelfPrint&) = default;
      SignupOne_SelfPrint& operator=(const SignupOne_SelfPrint&) = default;
      virtual ~SignupOne_SelfPrint() = default;

      virtual int Get_SectionId() const { return section_id_; }
      virtual void Set_SectionId(int id) { section_id_ = id; }
      virtual PeerText Get_SectionName() const { return section_name_; }
      virtual void Set_SectionName(const PeerText& text) { section_name_ = text; }
      virtual int Get_EntryNum() const { return entry_; }
      virtual void Set_EntryNum(int number) { entry_ = number; }
      virtual PeerText Get_EntryName() const { return entry_name_; }
      virtual void Set_EntryName(const PeerText& text) { entry_name_ = text; }
      virtual bool Get_Flag() const { return flag_; }
      virtual void Set_Flag(bool on) { flag_ = on; }

      // "4", "5", "6", "7", "9".
      void JsonIO(Json::Value& record, bool write);

     private:
      int section_id_ = 0;
      PeerText section_name_;
      int entry_ = 0;
      PeerText entry_name_;
      bool flag_ = false;
    };

    // The printed list (`printed_wanted`, message 215) or the unprinted one (216): the entries
    // whose logged state is the one wanted; "9" stays clear.
    void AddFiltered(int section_id, int entry, const PartialMatchingPrinting_list* range, const PrintLog& log,
                     int round_key, bool printed_wanted, const PeerText& section_name,
                     const PeerText& entry_name);
    // The login list (203): every entry in range, "9" set while it is not printed yet.
    void AddMarked(int section_id, int entry, const PartialMatchingPrinting_list* range, const PrintLog& log,
                   int round_key, const PeerText& section_name, const PeerText& entry_name);
    // The rows under "_o"; no "_o" without rows.
    void ToJson(Json::Value& record) const;
    const std::vector<SignupOne_SelfPrint>& Rows() const { return rows_; }

   private:
    void Add(int section_id, int entry, const PeerText& section_name, const PeerText& entry_name, bool flag);

    std::vector<SignupOne_SelfPrint> rows_;
  };
};

// Printed scorecards by key: section id "#" round × 10 + session "#" entry number. Owned by
// the main match window for the open match.
class PrintLog {
 public:
  std::unordered_map<std::string, bool> keys;
};

void PrintLog_MarkPrinted(PrintLog& log, int section_id, int entry, int round_key);
bool PrintLog_IsPrinted(const PrintLog& log, int section_id, int entry, int round_key);
void PrintLog_Erase(PrintLog& log, int section_id, int round_key, int entry);
void PrintLog_EraseEntries(PrintLog& log, int section_id, int round_key, const std::set<int>& entries);
// The key under which a table's prints are logged: the session's for the round-by-round
// match types, 0 (the whole event) for the others.
int PrintLog_TableRoundKey(int match_type, int session_key);
// Write (true): one {"1": key, "3": 1} per key appended to `array`. Read: the log replaced by
// the "1" texts of the array's objects; anything else reads as an empty log.
void PrintLog_JsonIO(PrintLog& log, Json::Value& array, bool write);
// Write: "" for an empty log, else the compact JSON text. Read: the log replaced; a text
// under 3 bytes or one that is not a JSON array leaves it empty.
void PrintLog_Serialize(PrintLog& log, std::string& text, bool write);
