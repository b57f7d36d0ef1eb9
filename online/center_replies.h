#pragma once
// The centre's replies as the director's centre link brings them, on its receive thread. They
// only hand values over (the backup names for the window's timer) or show a text; nothing
// here touches a widget or waits. Replies on the relay link are ignored but for a notice.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "model/match_texts.h"
#include "model/round_number.h"
#include "model/tree_node.h"
#include "model/upload_records.h"
#include "online/center_links.h"
#include "online/online_texts.h"

inline constexpr int kCenterReply_Notice = 999;

inline constexpr const char* kReplyText_NoSection = "没有找到这个组.||This section was not found.||<其它>";
inline constexpr const char* kReplyText_ImportDone = "导入成功.||Import success[cn:导入成功].||<其它>";
inline constexpr const char* kReplyText_NoFile = "文件不存在!||The file does not exist.(cn:文件不存在)||<其它>";
inline constexpr const char* kReplyText_FileExists =
    "文件名已经存在,不能保存||The file name already exists. Cannot save.(cn:文件名已经存在,不能保存)||<其它>";
inline constexpr const char* kReplyText_NameEmpty =
    "文件名不能为空, 没有保存.||The file name is empty; it was not saved.||<其它>";
// What the centre sent and could not be used, told to the director: %1 what did not arrive,
// %2 why.
inline constexpr const char* kReplyText_Unusable =
    "%1没有收到: %2.||%1 did not arrive: %2.||<其它>";
inline constexpr const char* kReplyWhy_Unreadable =
    "在线中心的回答不是可读的消息, 已丢弃||the online center's answer was not a readable message and was dropped||<其它>";
inline constexpr const char* kReplyWhy_TooLarge =
    "在线中心的回答超过 %1 MB 的上限, 连接已断开||the online center's answer was over the limit of %1 MB and the "
    "connection was closed||<其它>";
inline constexpr const char* kReplyWhy_CutShort =
    "在线中心在回答完整之前断开了连接||the online center closed the connection before its answer was whole||<其它>";
inline constexpr const char* kReplyWhy_NoAnswer =
    "在线中心没有回答就断开了连接||the online center closed the connection without an answer||<其它>";
// A silence past the read deadline (%1 seconds); the link is closed.
inline constexpr const char* kReplyWhy_Silent =
    "在线中心 %1 秒内没有回答, 连接已断开||the online center did not answer within %1 seconds and the connection was "
    "closed||<其它>";
inline constexpr const char* kReplyWhy_Stalled =
    "在线中心送出一部分回答后 %1 秒没有再送, 连接已断开||the online center sent part of its answer and then nothing for "
    "%1 seconds, and the connection was closed||<其它>";
// The program closed the link for a newer request before the answer came.
inline constexpr const char* kReplyWhy_Replaced =
    "等待期间有新的请求, 这个连接已关闭||a newer request to the online center closed the connection it was awaited "
    "on||<其它>";
// An answer that names another match, section, round or session than its request, or that
// cannot be used: nothing is changed (%1 what was refused, %2 why).
inline constexpr const char* kReplyText_Refused = "%1没有采用: %2.||%1 was refused: %2.||<其它>";
inline constexpr const char* kReplyWhy_OtherMatch =
    "它属于比赛 %1, 本比赛是 %2||it is for match %1, this match is %2||<其它>";
inline constexpr const char* kReplyWhy_OtherSection =
    "它属于组 %1, 请求的是组 %2||it is for section %1, the request was for section %2||<其它>";
inline constexpr const char* kReplyWhy_OtherSession =
    "它属于%1, 请求的是%2||it is for %1, the request was for %2||<其它>";
inline constexpr const char* kReplyWhy_OtherTeams =
    "它的%1桌是 %2 队对 %3 队, 本轮这桌是 %4 队对 %5 队||its table %1 is team %2 against team %3, this session's table %1 "
    "is team %4 against team %5||<其它>";
inline constexpr const char* kReplyWhy_NoLineUp = "它没有带出场表||it carries no line-up||<其它>";
inline constexpr const char* kReplyWhy_NoText = "它没有带所需的内容||it carries nothing to use||<其它>";
inline constexpr const char* kReplyWhy_NotAsked =
    "这个连接上没有在等它的请求||no request on this connection waits for it||<其它>";
inline constexpr const char* kReplyWhy_NoSection = "本比赛没有组 %1||this match has no section %1||<其它>";
inline constexpr const char* kReplyWhy_NoSession = "这个组没有%1||this section has no %1||<其它>";
// A line-up none of whose rows names a table of the session: nothing was imported.
inline constexpr const char* kReplyWhy_NoTableOfSession =
    "它的桌都不是%1的桌, 没有导入||none of its tables is a table of %1, so nothing was imported||<其它>";
inline constexpr const char* kReplyText_NoBackups = "在线中心没有备份文件.||The online center holds no backups.||<其它>";
// A line-up from the centre with a seat name longer than a line (%1 characters): nothing taken.
inline constexpr const char* kReplyText_LineUpNameTooLong =
    "在线出场表没有导入: 有名字超过 %1 个字.||The online line-up was not imported: a name has more than %1 "
    "characters.||<其它>";
// Names of what an answer brings.
inline constexpr const char* kAwaitedName_Answer = "在线中心的回答||The online center's answer||<其它>";
inline constexpr const char* kAwaitedName_SignupList = "参赛表上传的回答||The answer to the entry list||<其它>";
inline constexpr const char* kAwaitedName_BackupList = "在线备份文件列表||The list of online backups||<其它>";
inline constexpr const char* kAwaitedName_Backup = "在线备份文件 %1||The online backup %1||<其它>";
inline constexpr const char* kAwaitedName_BackupFile = "在线备份文件||The online backup||<其它>";
inline constexpr const char* kAwaitedName_Notice = "在线中心的通知||The online center's notice||<其它>";
// A downloaded backup refused before anything is written (%1 the file asked for).
inline constexpr const char* kReplyText_OtherBackup =
    "在线中心送来的是另一个文件 (%2), 不是所选的 %1; 没有保存.||The online center sent another file (%2), not the "
    "chosen %1; nothing was saved.||<其它>";
inline constexpr const char* kReplyText_BackupUnreadable =
    "下载的在线备份 %1 不是可读的比赛文件, 没有保存:\r\n%2||The downloaded online backup %1 is not a readable match "
    "file; nothing was saved:\r\n%2||<其它>";
// Some of the centre's backup names were left out of the list (%1 how many): too long to be
// a file's name, or past the most the list shows.
inline constexpr const char* kReplyText_BackupNamesLeftOut =
    "在线备份文件列表中有 %1 个名字太长或超出显示的数目, 没有列出.||%1 names of the list of online backups were too "
    "long or past the most the list shows, and were left out.||<其它>";
// The most names the backup list shows, and the longest name it takes (in characters).
inline constexpr std::size_t kBackupList_MaxNames = 1000;
inline constexpr std::size_t kBackupList_MaxNameChars = 200;

// What a request asked for, to hold its answer against: the match (the online id its header
// carries), the section and the round and session it names; 0 where it names none.
struct CenterAsked {
  std::string detail;   // the backup file's name asked for
  int online_id = 0;    // "5"
  int section_id = 0;   // "11": the section asked for
  int section_id_alt = 0;  // another section the answer may name for it (the one holding its online id)
  int round_key = 0;    // "12": round * 10 + session
};

// The requests whose answer is awaited (522, 528, 593, 595), each on the link it went out on:
// an answer nobody asked for on this link is refused. What each asked for is kept, and its
// answer is held against it. Any thread.
class CenterRequests {
 public:
  void Expect(SocketId socket, int id, CenterAsked wanted = {});
  // True, and the request taken, when one of that id waits on that link.
  bool Take(SocketId socket, int id, CenterAsked* wanted = nullptr);
  // True while a request other than an upload's (522) waits on that link: a download, a
  // line-up or a list the director waits for.
  bool AwaitsAnswer(SocketId socket);
  // The online id of the last message sent on a link, the centre's or the relay's (its
  // notices are held against it); 0 for a link nothing was noted on.
  void NoteSent(SocketId socket, int online_id);
  int SentOnlineId(SocketId socket);

  struct Pending {
    SocketId socket;
    int id;
    CenterAsked request;
  };
  // Every request still waiting on that link, taken (its link is gone).
  std::vector<Pending> TakeAll(SocketId socket);

 private:
  std::mutex mu_;
  struct Sent {
    SocketId socket;
    int online_id;
  };
  std::vector<Pending> pending_;
  std::vector<Sent> sent_;  // the last message of each link, newest last; a few links at most
};

// Why an answer is not for the match that asked: it names ("5") another match than
// `asked_online_id`, the online id of the message it answers; "" when either names none.
// Every link's answers are held against it: the centre link's, the relay's and the one-shot
// client's of the real-time scores.
std::string CenterAnswer_OtherMatch(const CommMsg_base& answer, int asked_online_id, int language);
// What the director is told of an answer refused (`name` what it was, `why` in `language`),
// logged as it is told.
std::string CenterAnswer_RefusalText(const std::string& name, const std::string& why, int language);

// Longest file name (name and extension, in characters) a downloaded backup may be saved as.
inline constexpr std::size_t kBackupFile_MaxNameChars = 68;

// The last path component of a name the centre proposes, without control characters, "." or
// ".." alone: nothing it sends can point the save outside the folder the director picks.
std::string BackupFile_SafeName(const std::string& proposed);
// "" when a downloaded backup may be saved under the chosen path, else the literal of the box:
// a file name that is empty before ".dbx" (which would make a hidden file) or longer than
// kBackupFile_MaxNameChars.
std::string BackupFile_NameRefusal(const std::string& path);
// Writes the enciphered match text to a file that must not exist yet, as every file is written
// (`File_CreateWhole`: whole and synced before it takes its name, never over a file of that name,
// even one that appeared after any check). "" when written, else the literal of the box to show.
[[nodiscard]] std::string BackupFile_WriteNew(const std::string& path, const std::string& text);

// What the replies need of the main match window; every call may come from any thread
// unless it says otherwise.
class CenterReplies_Host {
 public:
  virtual ~CenterReplies_Host() = default;
  // True for the director's centre link (not the relay).
  virtual bool IsCenterSocket(SocketId socket) = 0;
  // For the window's 1-second timer, which opens the backup list.
  virtual void SetBackupFileList(std::vector<std::string> names) = 0;
  // The status line (the version appended there; a text longer than it shows is cut there).
  virtual void SetStatusText(const std::string& text) = 0;
  // The desktop's notice with the version appended.
  virtual void ShowNoticeWithVersion(const std::string& text) = 0;

  // Queues a call on the UI thread; never blocks. Without one, boxes and dialogs are dropped.
  virtual void PostToUi(std::function<void()> /*call*/) {}
  // 522's hand-over for the timer: the text and its section.
  virtual void SetPendingSheet(const std::string& /*text*/, int /*section_id*/) {}
  // Whether the match holds the section (takes the match mutex itself).
  virtual bool HasSection(int /*section_id*/) { return false; }
  // Copies the line-up into the session's tables under the match mutex: "" when done, else
  // why it was refused, in `language` (OnlineLineUp_Import).
  virtual std::string ImportLineUp(int section_id, const RSnum_kk& /*number*/,
                                   const Online_LineUp_TableList& /*list*/, int language) {
    return Text_Fill(kReplyWhy_NoSection, language, {std::to_string(section_id)});
  }
  // The desktop's pending notice.
  virtual void SetPendingNoticeText(const std::string& /*text*/) {}
  virtual int ReplyLanguage() { return 0; }
  // UI thread: a box with the language part of the literal.
  virtual void ShowReplyBox(const std::string& /*literal*/) {}
  // UI thread: the save dialog for a downloaded match file; false when cancelled.
  virtual bool AskBackupSavePath(const std::string& /*proposed_name*/, std::string& /*path*/) { return false; }
  // The requests this host's commands noted; null: 528 and 595 are never taken.
  virtual CenterRequests* Requests() { return nullptr; }
};

// The names the list shows, split on "##" with empty pieces kept ("a####b" -> "a", "", "b";
// an empty text gives none): at most kBackupList_MaxNames, none longer than
// kBackupList_MaxNameChars (a cut name would ask for a file that is not there); `left_out`
// counts the rest. Linear in the text's size.
std::vector<std::string> BackupList_ShownNames(const std::string& text, std::size_t& left_out);
// True when the name the centre's download carries is the listed name asked for, as it is or
// with the extension ".dbx" (any case).
bool BackupFile_SameName(const std::string& sent, const std::string& chosen_name);
// "" when a downloaded backup's text reads as a match file, else the bilingual refusal the
// opener would give (read aside; no match is touched).
std::string BackupFile_ContentRefusal(const std::string& text);

class CenterReplies : public CenterReply_Handler {
 public:
  explicit CenterReplies(CenterReplies_Host& host) : host_(host) {}
  // WndField_vx::OnCenterMessage: an awaited 522 leaves its section for the timer ("Not find
  // section." in a box), an awaited 528 imports the line-up, an awaited 593 stores the backup
  // names, an awaited 595 saves the backup through the UI thread. Each is held against what
  // its request asked for: one that names another match ("5"), section ("11"), round and
  // session ("12", the line-up's "1") or teams at a table, that carries nothing to use, or
  // that nobody asked for on that link, changes nothing and is told, naming what was refused
  // and why. 999 shows its "pub_Notes" ("pub_Notes_Toast" above 0: the status line, else the
  // notice) unless it names another match than the last message of its link, the centre's or
  // the relay's; any other id is ignored. Nothing here touches a widget or waits on the UI.
  void OnCenterReply(SocketId socket, const CommMsg_base& msg) override;
  // What the centre link had to drop: the director is told, naming the downloads that waited
  // on it (or the centre's answer) and why.
  void OnCenterUnusable(SocketId socket, ClientLink_Fault fault, int answer_wait_seconds) override;
  // The centre closed the link: the downloads still waiting on it are told as not arrived.
  void OnCenterLinkClosed(SocketId socket) override;
  // The program closed the link for a newer request: the same.
  void OnCenterLinkDropped(SocketId socket) override;
  bool AwaitsAnswer(SocketId socket) override;

 private:
  // The notice of what did not arrive, in the reply language.
  void TellNotArrived(const std::vector<CenterRequests::Pending>& waiting, const std::string& why);
  // The downloads still waiting on a link that is gone, told with `why` (a literal).
  void TellGone(SocketId socket, const char* why);
  // The notice of an answer refused: `name` what it was, `why` in the reply language.
  void TellRefused(const std::string& name, const std::string& why);
  // Takes the request this reply answers; false, told as refused, when none waits on that link.
  bool Asked(SocketId socket, int id, CenterAsked* wanted = nullptr);
  // Why the answer is not the one asked for ("" when it is): another match, section, round
  // and session than `wanted`.
  std::string Foreign(const CommMsg_base& msg, const CenterAsked& wanted, int language);
  void OnLineUp(SocketId socket, const CommMsg_base& msg);
  void OnBackupFile(SocketId socket, const CommMsg_base& msg);

  CenterReplies_Host& host_;
};

class FieldList_kk;
// Reply 528's change: the line-up into the session's tables; the caller holds the match
// mutex. "" when done, else why nothing was changed in `language`: no such section or
// session, a row whose teams ("3", "4", when given) are not those of the table of its number,
// or no row for a table of the session (a row for a table the session lacks is left out).
std::string OnlineLineUp_Import(const MatchLock& held, FieldList_kk& match, int section_id,
                                const RSnum_kk& number, const Online_LineUp_TableList& list, int language);
