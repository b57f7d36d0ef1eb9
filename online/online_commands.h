#pragma once
// The director's online commands of the section and round menus: each asks what it must ask,
// builds its message from the match under the match mutex, then connects and sends it once
// on a new centre link with no lock held. The menus call these functions and build no
// message themselves. Dialogs, boxes and the links are reached through the host, so the
// commands run without a screen in the tests.
#include <json/json.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/core_texts.h"
#include "core/owner_mutex.h"
#include "devices/comm_msg.h"
#include "model/round_number.h"
#include "online/center_header.h"
#include "online/center_links.h"
#include "online/live_feed.h"
#include "online/online_dialogs.h"
#include "platform/prompt.h"

class FieldList_kk;
class FieldOne_kk;
class GroupOne_kk;
class CenterRequests;

inline constexpr int kCenterMsg_SignupList = 521;
inline constexpr int kCenterReply_SignupList = 522;
inline constexpr int kCenterMsg_MatchSchedule = 523;
inline constexpr int kCenterMsg_TableDirection = 525;
inline constexpr int kCenterMsg_OpenLineUp = 527;
inline constexpr int kCenterMsg_ImportLineUp = 528;
inline constexpr int kCenterMsg_Schedule = 532;
inline constexpr int kCenterMsg_Results = 538;
inline constexpr int kCenterMsg_MovementSheet = 551;
inline constexpr int kCenterMsg_BackupDownload = 595;
inline constexpr int kCenterMsg_BackupDelete = 597;
inline constexpr int kRelayMsg_Live = 711;

// Texts of the commands.
inline constexpr const char* kOnlineText_ConfirmRound = "要上传么?||Do you want to upload it?[cn:要上传么?]||<其它>";
inline constexpr const char* kOnlineText_ConfirmSection = "要上传么?||Do you want to upload it?(cn:要上传么?)||<其它>";
inline constexpr const char* kOnlineText_ConfirmImport =
    "此操作会覆盖这轮的出场表, 要操作么?||Do you want to operate?[cn:此操作会覆盖这轮的出场表, 要操作么?]||<其它>";
inline constexpr const char* kOnlineText_FillSchedule =
    "请先填写日程表!||Please fill in the schedule first!(cn:请先填写日程表).||<其它>";
inline constexpr const char* kOnlineText_RegistrationHint =
    "主页上访问此比赛的报名列表，拷贝到参赛表即可!||Visit the registration list for this competition on the homepage "
    "and copy it to the competition form.(cn:主页上访问此比赛的报名列表，拷贝到参赛表即可).||<其它>";
inline constexpr const char* kOnlineText_UnfinishedTables =
    "有牌桌未录入完成,谨慎上传, 你要继续么?||Some tables are not finished, upload with care. Continue?"
    "[cn:有牌桌未录入完成,谨慎上传, 你要继续么?]||<其它>";
inline constexpr const char* kOnlineText_PairsNotFound =
    "仙鹤下蛋,有未形成复式的牌桌,不能上传!||Some tables do not form a duplicate pair, cannot upload!"
    "[cn:仙鹤下蛋,有未形成复式的牌桌,不能上传!]||<其它>";
inline constexpr const char* kOnlineText_RepeatedNumbers =
    "队号重复,不能上传!||Repeated team numbers, cannot upload![cn:队号重复,不能上传!]||<其它>";
inline constexpr const char* kOnlineText_LogInFirst = "请先登录!||Please log in first(cn:请先登录).||<其它>";

// How a command ended.
enum OnlineCmd_Result : int {
  // Built and handed to the links' worker, which connects and sends without holding the
  // window; what does not go out is told there by notice.
  OnlineCmd_Sent = 0,
  OnlineCmd_Stopped = 1,   // the director said no, or cancelled a dialog
  OnlineCmd_Refused = 2,   // a box told why; nothing sent
  OnlineCmd_NoLink = 3,    // the link's notice was given; nothing sent
};

// The five upload switches of a field as its record keeps them.
UploadSwitches UploadSwitches_FromBits(int bits);
int UploadSwitches_ToBits(const UploadSwitches& switches);

// The section whose online id stands for `section`: the field's first section when the field
// ranks across its sections, else the section itself.
GroupOne_kk& Online_RepresentativeSection(GroupOne_kk& section);
int Online_IdOf(const GroupOne_kk& section);

// What the commands need of the main match window. The UI calls run on the UI thread and
// are never called with the match mutex held.
class OnlineCommands_Host {
 public:
  virtual ~OnlineCommands_Host() = default;
  virtual FieldList_kk& Match() = 0;
  virtual int LanguageIndex() = 0;
  virtual CenterAccount Account() = 0;
  virtual CenterLinks& Links() = 0;
  // Where the requests that await an answer are noted (528, 595); null: none noted.
  virtual CenterRequests* Requests() { return nullptr; }

  // The prompt of the window that runs the commands.
  virtual Prompt& HostPrompt() = 0;
  // The prompts; by default asked of the host's prompt, language parts chosen.
  // A message box with the language part of the literal (a plain text shows as it is).
  virtual void ShowBox(const std::string& literal);
  // OK/Cancel question, Cancel the default; true on OK.
  virtual bool Confirm(const std::string& literal);
  // Yes/No question, No the default; true on Yes.
  virtual bool AskYesNo(const std::string& text);
  virtual bool RunUpSetting(CDlgUp_Setting& dialog) = 0;
  virtual bool RunTeamListSetting(CDlgp_Setting_TeamList& dialog) = 0;
  virtual bool RunLineUpStart(CDlgLineUp_OnLine_Start& dialog) = 0;
  // The line-up password of the logon settings ("6"); the setter also saves the file.
  virtual std::string LineUpPassword() = 0;
  virtual void SaveLineUpPassword(const std::string& password) = 0;
  // The movement sheet's board-groups text and HTML (the sheets own them).
  virtual std::pair<std::string, std::string> MovementSheetHtml(int match_type, const std::string& movement_text,
                                                                const std::string& board_groups, int first_table,
                                                                int language) = 0;
  virtual bool RunRealtimeStart(CDlgRealScore_online_start& /*dialog*/) { return false; }
  // The WBF export's text in its dialog (362).
  virtual void ShowExportText(const std::string& /*text*/) {}
  // The live feed's table choice; false when cancelled.
  virtual bool RunLiveStart(CDlgBridgeLiveStart& dialog) = 0;
};

// 532: the section's round times.
OnlineCmd_Result OnlineCmd_UploadSchedule(OnlineCommands_Host& host, int section_id);
// 551: the movement sheet, "25" the board groups and "101" the HTML.
OnlineCmd_Result OnlineCmd_UploadMovementSheet(OnlineCommands_Host& host, int section_id);
// 521: the entry list after its dialog (the menu has recomputed the field).
OnlineCmd_Result OnlineCmd_UploadSignupList(OnlineCommands_Host& host, int section_id);
// The registration hint: a box, nothing sent.
void OnlineCmd_RegistrationHint(OnlineCommands_Host& host);
// 523 and 525 for a session of the section.
OnlineCmd_Result OnlineCmd_UploadMatchSchedule(OnlineCommands_Host& host, int section_id, const RSnum_kk& session);
OnlineCmd_Result OnlineCmd_UploadTableDirection(OnlineCommands_Host& host, int section_id, const RSnum_kk& session);
// 527: the line-up dialog, then the list of the session's tables.
OnlineCmd_Result OnlineCmd_OpenLineUp(OnlineCommands_Host& host, int section_id, const RSnum_kk& session);
// 528: asks the centre for the line-up; its answer is taken only on this link.
OnlineCmd_Result OnlineCmd_ImportLineUp(OnlineCommands_Host& host, int section_id, const RSnum_kk& session);
// 538: play data, deals, Butler and datum of a session after the upload dialog.
OnlineCmd_Result OnlineCmd_UploadResults(OnlineCommands_Host& host, int section_id, const RSnum_kk& session);

// The real-time switch: a section publishing is switched off; otherwise 336 asks for the
// policy and the section becomes due at once. Nothing selected changes nothing.
OnlineCmd_Result OnlineCmd_RealtimeSwitch(OnlineCommands_Host& host, int section_id);
// 2091..2097, 98, 99: the record's text in the export dialog.
OnlineCmd_Result OnlineCmd_ExportWbf(OnlineCommands_Host& host, int section_id, const RSnum_kk& session, int command);
// 711: the chosen tables of the latest session to the live relay.
OnlineCmd_Result OnlineCmd_StartLive(OnlineCommands_Host& host, int section_id);

// The message builders (the caller holds the match mutex; nothing is sent).
void OnlineMsg_BuildSchedule(CommMsg_base& msg, const GroupOne_kk& section, const CenterAccount& account, int language);
void OnlineMsg_BuildSignupList(CommMsg_base& msg, const GroupOne_kk& section, bool hide_numbers,
                               const CenterAccount& account, int language);
// 523 or 525; false when the session is missing.
bool OnlineMsg_BuildSessionList(CommMsg_base& msg, int id, const GroupOne_kk& section, const RSnum_kk& session,
                                const CenterAccount& account, int language);
// The "85" object of 538 for the first participating section (X, Y read the totals as the
// last recomputes left them; see OnlineCmd_UploadResults).
void OnlineMsg_ResultsHead(Json::Value& results, const FieldList_kk& match, const GroupOne_kk& section,
                           const RSnum_kk& session, const UploadSwitches& switches, const Json::Value& list_x,
                           const Json::Value& list_y, int language);
// Butler, datum and play data of one participating section.
void OnlineMsg_ResultsSection(Json::Value& results, const GroupOne_kk& chosen, const GroupOne_kk& section,
                              const RSnum_kk& session, const UploadSwitches& switches, int language);
