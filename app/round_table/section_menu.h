#pragma once
// The section menu of the field tree (click on a section's header row) without its widget:
// the values read when it opens, the rows with their greying, and every command. Each command
// finds the section again by id under the match mutex, so a section deleted meanwhile changes
// nothing; dialogs, questions, views, connections and uploads run through the hooks or the
// current prompt with the mutex free.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompt.h"
#include "app/round_table/round_start_ops.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "dialogs/model/section_wizard.h"  // DialogRunner
#include "ui_kit/model/popup_menu_model.h"

class CDlg_RecoderNumMap;
class CDlgCreateGroup_InputGroupNum;
class CDlgGroupNum_Selected;
class CDlgModifyMovement;
class CDlgRoundStart_Elimination;
class CDlgSignupNumReplace;
class FieldList_kk;
class GroupOne_kk;
class MatchLock;
class PrintLog;

enum SectionMenuId {
  SectionMenuCmd_NewRound = 2002,
  SectionMenuCmd_NewSession = 2003,
  SectionMenuCmd_StartTable = 2004,
  SectionMenuCmd_StartRank = 2005,
  SectionMenuCmd_TeamNums = 2006,
  SectionMenuCmd_ReplaceSignup = 2007,
  SectionMenuCmd_RematchRound = 2008,
  SectionMenuCmd_RandomRound = 2009,
  SectionMenuCmd_UShapedRound = 2010,
  SectionMenuCmd_AllWinRound = 2012,
  SectionMenuCmd_AllWinURound = 2013,
  SectionMenuCmd_StartAllRounds = 2016,
  SectionMenuCmd_AllSectionsRound = 2017,
  SectionMenuCmd_DeleteLastRound = 2018,
  SectionMenuCmd_BoardGroups = 2022,
  SectionMenuCmd_Movement = 2023,
  SectionMenuCmd_ExportText = 2030,
  SectionMenuCmd_Rename = 2032,
  SectionMenuCmd_DeleteSection = 2034,
  SectionMenuCmd_MoveTop = 2036,
  SectionMenuCmd_RecorderMap = 2038,
  SectionMenuCmd_RecorderMap4 = 2039,
  SectionMenuCmd_InputMode0 = 2042,  // .. 2047
  SectionMenuCmd_PauseRecorders = 2052,
  SectionMenuCmd_PauseSelfPrint = 2053,
  SectionMenuCmd_PrintStartRound = 2056,
  SectionMenuCmd_MovementSheet = 2060,
  SectionMenuCmd_TeamList = 2062,
  SectionMenuCmd_LineUpRate = 2064,
  SectionMenuCmd_SectionSchedule = 68,
  SectionMenuCmd_FieldSchedule = 69,
  SectionMenuCmd_SectionDeals = 2072,
  SectionMenuCmd_FieldDeals = 2073,
  SectionMenuCmd_SetMatchId = 2102,
  SectionMenuCmd_UpSchedule = 2104,
  SectionMenuCmd_UpSignupList = 2106,
  SectionMenuCmd_Registration = 2108,
  SectionMenuCmd_Realtime = 2110,
  SectionMenuCmd_UpMovement = 2202,
  SectionMenuCmd_StartLive = 2802,
  SectionMenuCmd_LiveScores = 2902,
  SectionMenuCmd_ScoreMatrix = 2908,
  SectionMenuCmd_Scores = 2910,  // 2910 + round for knockout rounds
};

inline constexpr const char* kText_LeadOver20VP =
    "第1名超过第2名20VP,要继续么?||Do you continue?[cn:第1名超过第2名20VP,要继续么?]||<其它>";
inline constexpr const char* kText_AmericanWhistMax =
    "仙鹤下蛋最多只能N-1轮.||American Whist movement: N-1 rounds at most.[cn:仙鹤下蛋最多只能N-1轮.]||<其它>";
inline constexpr const char* kText_AskAllSectionsRound =
    "要开始所有组的新一轮么?||Do you want to start new rounds for all sections?[cn:要开始所有组的新一轮么?]||<其它>";
inline constexpr const char* kText_AlreadyHasRound =
    "已经有轮了, 不能开始所有轮!||There's already a round, Cannot start all rounds!(cn:已经有轮了, 不能开始所有轮)||<其它>";
inline constexpr const char* kText_AskAllRounds = "要开始所有轮么?||Do you want to start all rounds?(cn:要开始所有轮么)||<其它>";
inline constexpr const char* kText_AskMove = "要移动么?||Do you want to move?(cn:要移动么)||<其它>";
inline constexpr const char* kText_AskDeleteSection = "谨慎! 要删除组么?||Careful! Delete the section?[cn:谨慎! 要删除组么?]||<其它>";
inline constexpr const char* kText_DeleteRoundCode =
    "删除轮节输入密码: 46913||Type the password 46913 to delete a round or session[cn:删除轮节输入密码46913]||<其它>";
inline constexpr const char* kText_AskDeleteRound =
    "谨慎! 要删除最后轮(节)么?||Careful! Delete the last round/session?[cn:谨慎! 要删除最后轮(节)么?]||<其它>";
inline constexpr const char* kText_RepeatedVS =
    "有重复的对阵,请使用常规成绩表!||Some teams meet more than once; use the regular score table.||<其它>";
// A confirmation that the director means it, not a secret: typed exactly, nothing else.
inline constexpr const char* kRoundDelete_Code = "46913";

// What the menu shows of the section, read under the mutex when it opens.
struct SectionMenu_State {
  int group_id = 0;
  std::string name;
  int match_type = 0;
  int scoring_method = 0;
  bool across_field = false;
  int section_count = 0;
  int session_count = 0;
  int start_table = 0;
  int start_rank = 0;
  int print_start_round = 0;
  int input_mode = 0;
  bool recorders_paused = false;
  bool self_print_paused = false;
  bool movement_empty = true;
  int match_id = 0;  // the first section's in a field scored across its sections
  int realtime_policy = -1;
  bool online_account = false;
  // Knockout: (round, its name) of every round with sessions, ascending.
  std::vector<std::pair<int, std::string>> rounds;
};

// The section of that name in the current field; false (and no menu) when it is gone.
[[nodiscard]] bool SectionMenu_Read(FieldList_kk& match, const std::string& section_name,
                                    int language, SectionMenu_State& state);

PopupMenu_Model SectionMenu_Build(const SectionMenu_State& state, int language);

// The windows and dialogs the commands open; an unset hook leaves its command doing nothing.
struct SectionMenu_Hooks {
  explicit SectionMenu_Hooks(Prompt& window_prompt) : prompt(window_prompt) {}
  // `question`, when given, asks the one-line questions in place of the window's prompt.
  SectionMenu_Hooks(Prompt& window_prompt, std::optional<TypedAsk> question) : prompt(window_prompt, std::move(question)) {}
  // Its questions and messages: the prompt of the window running the menu; its one-line
  // questions only through TypedValue_Ask (prompt.Asker()), so a command gets the value read.
  Prompt_Hooks prompt;
  // Recompute the field holding the section. Called with the match mutex held, as every
  // recompute hook is (the entry list's too): it must not lock it again.
  std::function<void(const MatchLock& held, int group_id)> recalc;
  std::function<RoundStart_Outcome(int group_id, const RoundStart_Switches&)> start_round;
  std::function<void(int group_id)> start_all_sections;
  std::function<void(int group_id)> start_all_rounds;
  // Scoring setting "8": penalties take part in the Swiss pairing.
  bool swiss_with_penalty = false;
  DialogRunner<CDlgRoundStart_Elimination> knockout_dialog;
  DialogRunner<CDlg_RecoderNumMap> recorder_map_dialog;
  DialogRunner<CDlgModifyMovement> movement_dialog;
  DialogRunner<CDlgCreateGroup_InputGroupNum> name_dialog;
  DialogRunner<CDlgSignupNumReplace> replace_dialog;
  DialogRunner<CDlgGroupNum_Selected> sections_dialog;
  // Takes the mutex itself.
  std::function<void()> rebuild_recorder_index;
  // Under the match mutex, with the dropped session: the device map forgets the pads at the
  // session's tables; the director's log drops its entries once the match without it is saved.
  std::function<void(int group_id, int round_key)> drop_session_logs;
  // Under the match mutex, with the deleted section: the director's log drops the section's own
  // entries (its entries' scores), which a section made later with its id would show, once
  // the match without the section is saved.
  std::function<void(int group_id)> drop_section_logs;
  // Under the match mutex: a table's score the director set, for the log (a knockout winner
  // swapped against the results).
  RoundStart_LogScore log_score;
  PrintLog* print_log = nullptr;
  // Under the mutex: the print marks changed; written once the match is saved.
  std::function<void()> save_print_log;
  // Views (mutex free; the texts were copied under it).
  std::function<void(const std::string& title, int match_type, const std::string& movement,
                     const std::string& board_groups, int first_table)>
      open_movement_sheet;
  std::function<void(int group_id)> show_team_list;
  // Section id 0: the whole field (the name is then the field's).
  std::function<void(const std::string& field, int section_id, const std::string& name)> open_schedule;
  std::function<void(const std::string& field, int section_id, const std::string& section_name)> open_deals;
  std::function<void(const std::string& field, const std::string& section, int round, bool matrix)> show_scores;
  std::function<void(const std::string& field, const std::vector<int>& sections)> show_realtime_scores;
  std::function<void(const std::string&)> show_notice;
  // 2030: the results text export of the section (its own box, save dialog and write).
  std::function<void(int group_id)> export_results;
  // The online commands (2102, 2104, 2106, 2108, 2110, 2202, 2802) for the section.
  std::function<void(int id, int group_id)> online;
  std::function<void()> refresh;
};

// Runs the chosen command on the section of `state`. True when the match was changed.
bool SectionMenu_Run(int id, const SectionMenu_State& state, FieldList_kk& match,
                     int language, const SectionMenu_Hooks& hooks);

// 2018 after its code and question: the last session goes with its logs and print marks.
bool SectionMenu_DeleteLastSession(FieldList_kk& match, int group_id,
                                   const SectionMenu_Hooks& hooks);
