#pragma once
// Which recorder number (score pad) stands for which table: the index of the sections'
// recorder-number maps with its duplicate report, the check of every recorder against the
// tables of the last sessions, the count of recorders a match needs, and the table's
// description text that pad replies and reports show. All read the match under its mutex.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/reader_text.h"
#include "model/round_number.h"

class FieldList_kk;
class TableOne_kk;

// %1 the recorder's number, %2 the section that holds it again.
inline constexpr const char* kText_RecNumDuplicated =
    "录分器编号 %1 重复 (%2)||Recorder number %1 is used twice (section %2)[cn:录分器编号重复]||<其它>";
// A line of the recorder report: %1 the recorder's number, %2 its section, %3 its table; the
// round follows when the section's map gives one.
inline constexpr const char* kText_RecorderAtTable = "录分器 %1: %2 %3桌||Recorder %1: section %2, table %3||<其它>";
inline constexpr const char* kText_RecorderAtOpen = "录分器 %1: 开室 %2 %3桌||Recorder %1: open room, section %2, table %3||<其它>";
inline constexpr const char* kText_RecorderAtClosed =
    "录分器 %1: 闭室 %2 %3桌||Recorder %1: closed room, section %2, table %3||<其它>";
inline constexpr const char* kText_RecorderAtRound = " %1||, %1||<其它>";

// The recorder-number index of the main match window.
class Index_RecNum_TableInfo {
 public:
  // One recorder number of the check.
  class Index_RecNum_One {
   public:
    virtual ~Index_RecNum_One() = default;
    virtual int Get_GroupId() const { return group_id_; }
    virtual void Set_GroupId(int id) { group_id_ = id; }
    virtual std::string Get_GroupName() const { return group_name_; }
    virtual void Set_GroupName(const std::string& name) { group_name_ = name; }
    virtual int Get_TableNum() const { return table_num_; }
    virtual void Set_TableNum(int number) { table_num_ = number; }
    RSnum_kk rs;  // zero when the section has no map
    bool two_rooms = false;  // a team table: its number's sign is its room

   private:
    int group_id_ = 0;
    std::string group_name_;
    int table_num_ = 0;
  };

  // Recorder number -> id of the section whose map holds it (the later section of a duplicate).
  std::map<int, int> number_index;
  std::map<int, Index_RecNum_One> check_entries;
  std::vector<std::string> duplicate_messages;

  // Stores the entry, or, when the number has one, adds the duplicate message in the language.
  void Add(int recorder_num, const Index_RecNum_One& entry, int language);
  // "Recorders: <n>\r\n", one line per entry "<num>=<name>(<id>),<round*10+session>,<table>\r\n",
  // then "------------------\r\n" and each duplicate message with "\r\n".
  std::string ReportText(int language) const;
};

// The duplicate text followed by "(<section>:<number>)".
std::string RecNum_DuplicateText(const std::string& group_name, int number, int language);

// Clears and fills the number index from every unpaused section with a map; the text of the
// last duplicate found, empty when there is none.
std::string WndField_Rebuild_RecNumIndex(Index_RecNum_TableInfo& index, const FieldList_kk& match, int language);
// Fills the check entries and duplicate messages (cleared first).
void WndField_Build_RecNumTableCheck(Index_RecNum_TableInfo& index, const FieldList_kk& match, int language);
// (total, text): per unpaused section with a session, the complete tables of its last
// session (twice for the two-room team types), "<name> : <count>" lines and a sum line.
std::pair<int, std::string> WndField_RecorderCount_Report(const FieldList_kk& match, int language);
// Which table a pad sits at, as a caption; %1 the section's name, %2 the table's number,
// %3 the round's name. The team types say the room first.
inline constexpr const char* kText_TableInfo = "%1%2桌  %3||Section %1, Table %2, %3||<其它>";
inline constexpr const char* kText_TableInfoOpen = "开室%1%2桌  %3||Open room, Section %1, Table %2, %3||<其它>";
inline constexpr const char* kText_TableInfoClosed = "闭室%1%2桌  %3||Closed room, Section %1, Table %2, %3||<其它>";
std::string WndField_TableInfoText(const TableOne_kk& table, int signed_table_num, int language);
// The pad's caption: the same description in the pad's language.
PeerText WndField_TableInfoText(ForPeer reader, const TableOne_kk& table, int signed_table_num, int language);
// The same place as the director reads it in a call: one blank between its parts in Chinese
// too ("闭室 T 3桌 第3轮"), a number joined to the word before it by a no-break space so the
// call box never parts them; the pads' caption above keeps the form they are sent.
std::string WndField_TableCallText(const TableOne_kk& table, int signed_table_num, int language);
