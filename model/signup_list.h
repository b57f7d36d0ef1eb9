#pragma once
// The entry list of a section: entries keyed by entry number, with lookups, the random draw
// of numbers, the plain-text import and export, and the ranking queries.
#include <json/json.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/signup_one.h"
#include "model/tree_node.h"

inline constexpr const char* kText_ByeRow = "0(轮空)||0 (bye)||<其它>";

// Why a line of an entry-list text was not taken, or what of a taken line was ignored.
enum SignupImportFault : int {
  ImportFault_BadText = 1,      // not taken: not valid UTF-8
  ImportFault_BadNumber,        // not taken: the entry number is not a whole number that fits
  ImportFault_TooManyFields,    // taken: the fields after the fifth before the first ";" ignored
  ImportFault_TooManyGroups,    // taken: the groups after the fourth ignored
  ImportFault_BadCarryOver,     // taken: group 3 is not a decimal number, its leading number counts
  ImportFault_BadPenalty,       // taken: group 4 is not a decimal number, its leading number counts
  ImportFault_NumberTaken,      // not taken: replace mode, the number was given before
  ImportFault_CarryOutOfRange,  // not taken: the carry-over (with what it adds to) is beyond a score
  ImportFault_QuoteNotClosed,   // not taken: a quoted field never closes, so its fields cannot be told apart
  ImportFault_TabsAndCommas,    // taken: the fields of one part are cut both at tabs and at commas
  ImportFault_QuoteKept,        // taken: a name keeps quote marks (a doubled or unpaired one)
  ImportFault_TabRemoved,       // taken: a quoted name held a tab, which names cannot hold
  ImportFault_MemberSeparator,  // not taken: a peer would cut a member at its joiner (the detail)
  ImportFault_CellKeepsQuotes,  // not taken: a cell of a spreadsheet's save keeps quote marks (the detail)
  ImportFault_SheetLine,        // not taken: a spreadsheet's save of the line cannot be turned back into it, or its
                                //   cells no longer fit the line's parts
  ImportFault_SheetError,       // not taken: a cell holds a spreadsheet's error value (the detail)
  ImportFault_SheetValue,       // not taken: a spreadsheet rewrote a cell as a date or truth value (the detail)
  ImportFault_AppendOnlyCarry,  // taken in part: appending to an entry the list has, only the carry-over is added and
                                //   the line's names, members and penalty are not
  ImportFault_AppendNothing,    // not taken: appending to an entry the list has, with no carry-over to add, nothing of
                                //   the line is taken
};

struct SignupImportProblem {
  int line = 0;  // from 1, counting every line of the text
  std::string text;
  int fault = 0;
  std::string detail;  // of a taken line: the ignored text, or the value that counts
  int entry = 0;       // the entry number an appended line is about (ImportFault_AppendOnlyCarry, _AppendNothing), else 0
};

inline constexpr const char* kText_ImportProblemLine = "第%1行(%2): %3||Line %1 (%2): %3||<其它>";
// The bilingual reason of a fault ("%4" stands for the problem's detail); "" for an unknown one.
const char* SignupImport_FaultLiteral(int fault);
// One line per problem ("Line 3 (...): text"), joined with "\r\n"; empty when none.
std::string SignupImport_ProblemText(const std::vector<SignupImportProblem>& problems, int language);

// A name, leader, coach, phone or member as an entry-list line writes it: as it stands, or,
// when it holds a separator of the line ("," ";" ":", their full-width forms, a tab or a line
// break) or quote marks the reader would take for quoting, in double quotes with each quote
// doubled, as a spreadsheet writes it, so that it reads back whole.
std::string EntryListField_Text(const std::string& value);
// The parts of an entry-list line (head, members, carry-over, penalty) cut at ";" or ":" as
// the import cuts them (quoted fields whole), each as written.
std::vector<std::string> EntryListLine_Groups(const std::string& line);
// One line of an entry-list text from its groups of fields (head, members, carry-over,
// penalty), each field quoted where it must be and each spreadsheet cell in the form a
// spreadsheet writes it back.
std::string EntryListLine_Text(const std::vector<std::vector<std::string>>& groups);

// Snake-order grouping of ranked entry lines (as the entry-list export writes them) into
// `groups` groups (1..16), each line's carry-over replaced by `percent` per cent of it.
std::string Serpentine_Build(const std::string& source, int groups, int percent);

class SignupList_kk : public CellBaseNode_withFatherNode {
 public:
  using EntryMap = std::map<int, std::unique_ptr<SignupOne_kk>>;

  SignupList_kk() = default;
  ~SignupList_kk() override;

  const EntryMap& Entries() const { return entries_; }
  // Null for a non-zero number that an entry already has.
  SignupOne_kk* AddEntry(const MatchLock& held, int number);
  // Null for 0 and for a number no entry has.
  SignupOne_kk* FindEntry(int number) const;
  // Gives the entry numbered `old_number` the new number and files it under it. False, with
  // nothing changed, for 0 on either side, for an old number no entry has, and for a new
  // number another entry has.
  bool RenumberEntry(const MatchLock& held, int old_number, int new_number);
  // Deletes every entry in number order.
  void Clear(const MatchLock& held);
  // Deletes every entry in number order but those numbered in `kept`.
  void ClearExcept(const MatchLock& held, const std::set<int>& kept);
  // Appends the entries in number order (their ranking groups are the recompute's, see
  // GroupOne_Calc_Totals).
  void Entries_toVector(std::vector<SignupOne_kk*>& list, bool clear_first) const;
  // Adds 1 under every entry number (to find numbers used twice over several sections).
  void Count_EntryNums(std::map<int, int>& counts) const;
  // For the Mitchell types, true when any entry has a negative (East-West) number.
  bool HasEWPairs(int match_type) const;
  // The entry's numbered name as every page writes it (SignupOne_kk::NumberedName); "-" for 0
  // or a number no entry has.
  std::string NumberedName_ofNum(int number, int match_type, int language) const;
  // What names a seat where no player is typed: the entry's display name, else its number (with
  // its side, in the reader's language, where the list has East-West numbers); empty for the bye.
  std::string NameOrNumber(int number, int match_type, int language) const;
  // The random draw: every entry whose number is not in `kept` gets one of those entries'
  // numbers at random.
  void EntryNums_Except(const MatchLock& held, const std::vector<int>& kept);

  // The section stores this under "a": an object whose "1" is the array of entries.
  void JsonIO(const MatchLock& held, Json::Value& record, bool write);

  // Reads an entry-list text, in the list's own form or as a spreadsheet saved it with ",",
  // ";" or tabs between its cells: replaces the list, or with `append` adds to it (an entry
  // already present only gains the line's carry-over plus the batch). Header lines (no
  // leading number) and empty lines are skipped; lines that cannot be read are left out
  // whole and returned, and so are the lines taken without a part they held (the fields
  // and groups beyond the format, a carry-over or penalty that is not a number, appending, the
  // names, members and penalty of an entry the list has that differ from its own). A refused
  // line never stands in the way of a later line of its number. Replacing, an entry whose line
  // is refused stays as it was unless another line of its number is taken.
  std::vector<SignupImportProblem> ImportText(const MatchLock& held, const std::string& text, bool append, const std::string& batch_text);
  // What replacing the list by `text` would do, nothing changed: the problems ImportText would
  // return, the numbers of the entries it removes (no line of theirs taken nor refused) and of
  // those it keeps as they are (their lines refused).
  std::vector<SignupImportProblem> ReplacePreview(const std::string& text, std::vector<int>& removed,
                                                  std::vector<int>& kept) const;
  // Writes the entries in the order given, one line each; `numbers` gets the written
  // entries' numbers joined with ",". Modes: 0 stored values, 1 standing total × percent,
  // 2 as 1 with ranks in place of numbers, 3 scores against the other written entries.
  static std::string ExportText(int mode, const std::vector<int>& include, const std::vector<SignupOne_kk*>& entries,
                                bool blank_lines, double percent, std::string& numbers);
  // Lines "number.name: member" for every member that contains the searched text.
  std::string FindPlayerText(const std::string& searched, int language) const;
  // Selection rows of every entry, headed with `with_bye` by the bye row (0).
  std::vector<std::pair<int, std::string>> ByeText(int match_type, bool with_bye, int language) const;

  // The numbers of the entries still in play (not eliminated, preset rank not negative) in
  // ranking order for pairing round `round`.
  std::vector<int> RankedActiveNums(int round, int scoring_method, bool with_penalties) const;
  // The ranked entry with the highest standing total, or without `leader` the highest of
  // the others; ties go to the smaller number.
  SignupOne_kk* Leader_orRunnerUp(bool leader) const;
  // Victory-point methods: the leader is more than 20.00 ahead of the runner-up.
  bool LeadOver2000(int scoring_method) const;

 private:
  EntryMap entries_;
};

// Ranking order. Modes: 0 ranking group, 2 standing with penalties, 3 without
// penalties, 7 given ranks first; any other mode by section and number only.
void SignupVector_SortRanking(std::vector<SignupOne_kk*>& entries, int mode, int scoring_method);
