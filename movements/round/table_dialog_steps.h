#pragma once
// The match side of the table menu's line-up and manual match score dialogs and of the
// schedule entry dialog: each dialog's inputs read under the match mutex, and its result
// applied under the mutex again. No dialog runs while the mutex is held; a table is found
// again by section, round/session and number, so one deleted meanwhile changes nothing.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "model/round_number.h"
#include "movements/table_dialog_rules.h"

class FieldList_kk;
class MatchLock;
class RoundStartEnd_list;
class MatchLock;
class TableOne_kk;

inline constexpr const char* kText_NoSignupOne = "无法获取报名对象||The entry cannot be found(cn:无法获取报名对象).||<其它>";
inline constexpr const char* kText_TableGone = "该桌已不存在.||The table no longer exists.||<其它>";

// Where a table sits: section id, round/session and table number.
struct TableDialog_Key {
  int group_id = 0;
  RSnum_kk number;
  int table_num = 0;
};

// The table under the key; null when the section, the session or the table is gone.
TableOne_kk* TableDialog_Find(const FieldList_kk& match, const TableDialog_Key& key);

// --- Line-up ---

struct LineUpDialog_Inputs {
  int match_type = 0;
  std::string heading;  // in the language
  std::string table_title;
  std::string names[8];  // North, East, South, West of the open room, then the closed room
  std::vector<std::string> home_list;  // "3.Ann": the home entry's members
  std::vector<std::string> away_list;
};

// Under the mutex: the table's seat names and both entries' member lists. Refused (message in
// the language) when the table or one of its two entries is missing.
[[nodiscard]] std::string LineUp_Read(const FieldList_kk& match, const TableDialog_Key& key,
                                      int language, LineUpDialog_Inputs& inputs);
// Under the mutex: the eight names into the table; false when the table is gone.
bool LineUp_Apply(FieldList_kk& match, const TableDialog_Key& key,
                  const std::string (&names)[8]);

// --- Manual match score ---

// What the match-score dialog tells of the two sides' earlier rounds; %1 the table's round,
// %2 and %3 the home and away sides' records (GroupOne_kk::RecordText).
inline constexpr const char* kText_MatchScoreRecords =
    "第%1轮之前:\r\n主队或南北: %2\r\n客队或东西: %3\r\n||Before round %1:\r\nHome or NS: %2\r\nAway or EW: %3\r\n||<其它>";

// Asked before a typed score takes the place of the one that the pads' confirmed results give:
// %1 the table, %2 the score they give, %3 how many boards, %4 the typed score.
inline constexpr const char* kText_MatchScoreOverPads =
    "%1桌的比赛分 %2 由录分器确认的%3副牌的成绩算出. 改为 %4, 不再由这些成绩计算吗?||The match score %2 of table %1 is "
    "that of the results of %3 boards the pads confirmed. Replace it with %4, so that those results no longer "
    "count?||<其它>";

// Asked before a typed score takes the place of one the director typed over the pads' confirmed
// results before: %1 the table, %2 the score typed before, %3 how many boards, %4 the new one.
inline constexpr const char* kText_MatchScoreTypedOverPads =
    "%1桌的比赛分 %2 是手工录入的, 代替了录分器确认的%3副牌的成绩. 改为 %4 吗?||The match score %2 of table %1 "
    "was typed over the results of %3 boards the pads confirmed. Replace it with %4?||<其它>";

// The director's-log entry of a typed match score: %1 what the table counted before, %2 after.
inline constexpr const char* kText_MatchScoreChangedLog = "修改比赛分: %1 改为 %2||Match score changed: %1 to %2||<其它>";

struct MatchScoreDialog_Inputs {
  int scoring_method = 0;
  int pad_boards = 0;  // boards of the table (either room) whose result the pads confirmed
  bool typed = false;  // the table counts a score typed before, not its results
  std::string home_label;
  std::string away_label;
  MatchScore_Texts scores;  // as the dialog opens with them
  std::string info;         // kText_MatchScoreRecords filled in the dialog's language
};

// Under the mutex: recomputes the table, then the side names, the four score texts (typed or
// computed) and both entries' records of the rounds before. Refused when the table is gone.
[[nodiscard]] std::string MatchScore_Read(FieldList_kk& match, const TableDialog_Key& key,
                                          int language, MatchScoreDialog_Inputs& inputs);
// A table's score as the director reads it: "16.9 : 3.1", the second score after it in
// brackets where the scoring method has one; empty when the first score is.
std::string MatchScore_Text(const MatchScore_Texts& scores, int scoring_method);
// The score the table holds now (typed, else computed), as MatchScore_Text gives it.
std::string MatchScore_TableText(const TableOne_kk& table);
// Under the match mutex, after a typed score changed what the table counts: what it counted
// before and counts now (MatchScore_Text), for the director's log.
using MatchScore_LogChange =
    std::function<void(const MatchLock& held, const TableOne_kk& table, const std::string& before, const std::string& after)>;
// Under the mutex, when some text differs from those shown: stores the texts as the table's
// manual scores (both first ones empty clear all four) and recomputes the section's field,
// so the totals and ranks show the change at once; a change of what the table counts goes to
// `log` when given. True when something was stored.
bool MatchScore_Apply(FieldList_kk& match, const TableDialog_Key& key,
                      const MatchScore_Texts& shown, const MatchScore_Texts& typed,
                      const MatchScore_LogChange& log = {});

// --- Schedule entry ---

// What the schedule entry dialog writes through: the schedule view of a field or section.
class ScheduleView_Target {
 public:
  virtual ~ScheduleView_Target() = default;
  // The match the view's list belongs to; null without one.
  virtual const FieldList_kk* ViewMatch() = 0;
  // The round-time list the view shows; null when its field or section is gone. Only used
  // with the match mutex held, which `held` proves.
  virtual const RoundStartEnd_list* RoundTimes(const MatchLock& held) = 0;
  // Stores the changed list in its field or section; false when it is gone.
  virtual bool Set_RoundTimes(const MatchLock& held, const RoundStartEnd_list& list) = 0;
  // Refills the view's grid from its list; called with the match mutex free.
  virtual void Fill() = 0;
};

// The round after the view's last record (1 for none), read under the mutex; 1 without a list.
int ScheduleView_ProposedRound(ScheduleView_Target& view);
// Under the mutex the record goes into the view's list (replacing one of the same code); the
// mutex released, the view refills. False, with nothing stored, when the list is gone.
bool ScheduleView_AddRecord(ScheduleView_Target& view, const ScheduleEntry_Record& record);
