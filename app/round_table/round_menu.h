#pragma once
// The round menu of the field tree (click on a round or session header) without its widget:
// the values read when it opens, the rows with their greying and ticks, and every command.
// Each command finds the section again by id and the session by number under the match
// mutex, so a session deleted meanwhile changes nothing; dialogs, questions, messages, the
// views of other parts and the online commands run through the hooks with the mutex free.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/prompt.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/round_number.h"
#include "model/seating_checks.h"
#include "online/online_texts.h"
#include "ui_kit/model/popup_menu_model.h"

class CDlgFindPlayer;
class CDlgGroupNum_Selected;
class CDlgModifyRoundName;
class CDlgRoundStart_SetRoundTime;
class FieldList_kk;
class PageOne_TableLineUo;

enum RoundMenuId {
  RoundMenuCmd_ExpandAll = 2002,
  RoundMenuCmd_RenameRound = 2004,
  RoundMenuCmd_InputContract = 2012,
  RoundMenuCmd_BoardContrast = 2016,
  RoundMenuCmd_CheckLineUp = 2022,
  RoundMenuCmd_TDLog = 2023,
  RoundMenuCmd_FindPlayer = 2024,
  RoundMenuCmd_OnlineLineUp = 2026,
  RoundMenuCmd_ImportLineUp = 2027,
  RoundMenuCmd_RoundTime = 2029,
  RoundMenuCmd_Countdown = 2030,
  RoundMenuCmd_MatchSchedule = 2033,
  RoundMenuCmd_TableDirection = 2034,
  RoundMenuCmd_TableNumCards = 2037,
  RoundMenuCmd_LineUpCards = 2039,
  RoundMenuCmd_UploadSchedule = 2074,
  RoundMenuCmd_UploadDirection = 2076,
  RoundMenuCmd_UploadResults = 2082,
};

inline constexpr const char* kText_RoundExpandAll = "展开全部轮节||Expand all rounds and sessions(cn:展开全部轮节)...||<其它>";
inline constexpr const char* kText_RoundRename = "修改轮名||Modify round name(cn:修改轮名)...||<其它>";
inline constexpr const char* kText_RoundBoardContrast = "单副对比||Board contrast(cn:单副对比)...||<其它>";
inline constexpr const char* kText_RoundCheckLineUp = "检查出场表||Check line-up(cn:检查出场表)...||<其它>";
inline constexpr const char* kText_RoundTDLog = "查看裁判操作日志||View TD log(cn:查看裁判操作日志)...||<其它>";
inline constexpr const char* kText_RoundFindPlayer = "查找牌手座位||Find the player's seat(cn:查找牌手座位)...||<其它>";
inline constexpr const char* kText_RoundTime = "修改轮时间||Modify round time(cn:修改轮时间)...||<其它>";
inline constexpr const char* kText_RoundCountdown = "倒计时||Count down(cn:倒计时)...||<其它>";
inline constexpr const char* kText_RoundTableNumCards = "打印桌号卡...||Print table number cards[cn:打印桌号卡]...||<其它>";
inline constexpr const char* kText_RoundLineUpCards = "打印出场表桌卡...||Print line-up cards[cn:打印出场表桌卡]...||<其它>";
inline constexpr const char* kText_RoundWbfMenu = "导出到WBF||Export to WBF||<其它>";
inline constexpr const char* kText_RoundOnlineLineUp =
    "开启在线填写出场表||Open online line-up entry(cn:开启在线填写出场表)...||<其它>";
inline constexpr const char* kText_RoundImportLineUp = "导入在线出场表||Import the online line-up(cn:导入出场表)...||<其它>";
inline constexpr const char* kText_RoundUploadSchedule =
    "[在线发布]上传对阵表||[Online] Upload match schedule sheet[cn:上传对阵表]...||<其它>";
// The upload command with the match's online id after it.
inline constexpr const char* kText_RoundUploadScheduleOfMatch = "%1 (当前MatchID: %2)||%1 (MatchID: %2)||<其它>";
inline constexpr const char* kText_RoundUploadDirection =
    "[在线发布]上传桌位表||[Online] Upload table direction sheet[cn:上传桌位表]...||<其它>";
inline constexpr const char* kText_RoundUploadResults =
    "[在线发布]上传打牌数据/PBN牌型/Butler/Datum||[Online] Upload Play data/PBN deal/Butler/Datum"
    "(cn:上传打牌数据/PBN牌型/Butler/Datum)...||<其它>";
inline constexpr const char* kText_EntryNotListed =
    "%1桌的队号%2, 不在参赛表中.||Team number %2 of Table %1 is not listed in the Teamlist"
    "(cn:%1桌的队号%2, 不在参赛表中).||<其它>";
inline constexpr const char* kText_LineUpCardTeamMissing =
    "%1桌,主队或客队不在参赛表中!||Table %1: the home or away team is not in the Teamlist"
    "[cn:%1桌,主队或客队不在参赛表中!]||<其它>";

// What the menu shows of the session, read under the mutex when it opens.
struct RoundMenu_State {
  int section_id = 0;
  RSnum_kk number;
  std::string section_name;
  std::string field_name;
  int match_type = 0;
  int scoring_method = 0;
  int match_id = 0;  // of the section that carries it for the field
  bool show_all = false;
  bool last_session = false;
  std::string time_range;  // with its date
};

// The section by name in the current field and its session. False (and no menu) when either
// is gone, or when a table seats an entry missing from the entry list: `refusal` then holds
// the message in `language`.
[[nodiscard]] bool RoundMenu_Read(FieldList_kk& match, const std::string& section_name,
                                  const RSnum_kk& number, int language, RoundMenu_State& state,
                                  std::string& refusal);

PopupMenu_Model RoundMenu_Build(const RoundMenu_State& state, int language);

// The dialogs and windows the commands open; an unset hook leaves its command doing nothing.
struct RoundMenu_Hooks {
  explicit RoundMenu_Hooks(Prompt& window_prompt) : prompt(window_prompt) {}
  // Its questions and messages: the prompt of the window running the menu.
  Prompt_Hooks prompt;
  std::function<bool(CDlgModifyRoundName&)> rename_dialog;
  std::function<bool(CDlgFindPlayer&)> find_player_dialog;
  std::function<bool(CDlgRoundStart_SetRoundTime&)> round_time_dialog;
  std::function<bool(CDlgGroupNum_Selected&)> sections_dialog;
  // The entry window over every table of the session.
  std::function<void(const std::string& section_name, const RSnum_kk&)> open_contract_entry;
  std::function<void(int section_id, const RSnum_kk&)> open_board_contrast;
  std::function<void(int section_id, const RSnum_kk&)> open_td_log;
  // The versus sheet, or with `direction` the table-direction sheet, of the chosen sections.
  std::function<void(int section_id, const std::vector<int>& sections, const RSnum_kk&, bool last_round,
                     bool direction)>
      open_match_schedule;
  // The big-screen countdown; title and screens edited in place; true on OK.
  std::function<bool(std::string& title, const std::string& round_text, TimeValue start, TimeValue end,
                     const std::string& board_text, std::vector<std::string>& ips)>
      countdown;
  std::function<void(const std::string& title, const std::string& subtitle, const std::string& range_text,
                     int match_type)>
      open_table_cards;
  std::function<void(const std::string& first_title, const std::string& second_title,
                     const std::vector<PageOne_TableLineUo>& pages)>
      open_lineup_cards;
  // A notice with the program version.
  std::function<void(const std::string&)> show_notice;
  // The online commands (2026, 2027, 2074, 2076, 2082) and the WBF exports by their id.
  std::function<void(int id, int section_id, const RSnum_kk&)> online;
  // Re-lay out and repaint the field tree.
  std::function<void()> refresh;
};

// Runs the chosen command on the session of `state`. True when the match was changed.
bool RoundMenu_Run(int id, const RoundMenu_State& state, FieldList_kk& match, int language,
                   const RoundMenu_Hooks& hooks);

// 2039: the cards of the session, open rooms in table order then closed rooms; bye tables
// skipped. False with `refusal` (in `language`) when a table's team is not in the entry list.
[[nodiscard]] bool RoundMenu_LineUpPages(FieldList_kk& match, const RoundMenu_State& state,
                                         int language, std::string& title, std::vector<PageOne_TableLineUo>& pages,
                                         std::string& refusal);
