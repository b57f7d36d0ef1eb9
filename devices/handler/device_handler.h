#pragma once
// The device part of the main match window: every pad and kiosk message enters here on the
// device server's dispatch thread and is handled under the match mutex; pad requests are
// checked (application version, access code, recorder number), tied to exactly one table
// and handed to the handler registered for their id. The window owns one of these; it owns
// the running device server in turn.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <thread>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/bridge_codes.h"
#include "core/group_commit.h"
#include "core/guarded.h"
#include "core/match_types.h"
#include "devices/device_server.h"
#include "devices/handler/device_handler_host.h"
#include "devices/handler/recorder_index.h"
#include "model/round_number.h"
#include "model/tree_node.h"

class Net_setting_vx;
class HistoryOne_newkk;
class TableOne_kk;
class TDLog_Journal;

// Pad message ids of this part.
inline constexpr int kPadMsg_Register = 101;
inline constexpr int kPadMsg_Ignored = 109;
inline constexpr int kPadMsg_SeatFreed = 163;
inline constexpr int kPadMsg_First = 101;
inline constexpr int kPadMsg_Last = 198;
// Handling that takes at least this long is told on the status line.
inline constexpr std::int64_t kDeviceMsg_SlowMs = 150;

// Header keys of every pad request.
inline constexpr const char* kPadKey_AppVersion = "99";
inline constexpr const char* kPadKey_Language = "97";
inline constexpr const char* kPadKey_AccessCode = "2";
inline constexpr const char* kPadKey_RecorderNum = "21";
inline constexpr const char* kPadKey_FreedName = "118";
// The board number of a board's messages; a result's input record, and the board in it.
inline constexpr const char* kPadKey_BoardNum = "25";
inline constexpr const char* kPadKey_InputRecord = "85";
inline constexpr const char* kPadKey_InputBoard = "3";

inline constexpr const char* kPad_ValidOk = "Recorder OK";
// The lowest pad application accepted.
inline constexpr const char* kPad_MinAppVersion = "0.15";
inline constexpr const char* kText_PadAppTooOld = "录分器程序版本低,请更新.||Please update the recorder app[cn:录分器程序版本低,请更新].||<其它>";
inline constexpr const char* kText_PadCodeWrong = "接入码不正确.||connect password not valid[cn:接入码不正确].||<其它>";
inline constexpr const char* kText_PadNumberZero = "录分器编号不等于0||The recorder number is not 0||<其它>";
inline constexpr const char* kText_PadNoTable = "没有匹配到牌桌或录入结束.||No match to the table, or Input end[cn:没有匹配到牌桌或录入结束].||<其它>";
inline constexpr const char* kText_PadManyTables = "匹配了多个牌桌.||Matches multiple tables[cn:匹配了多个牌桌].||<其它>";
// The status line after a slow message: %1 the milliseconds, %2 the message id.
inline constexpr const char* kText_SlowMessage =
    "消息函数用时:%1ms,消息值:%2=========||Message %2 took %1 ms.||<其它>";
inline constexpr const char* kText_PadNotSaved = "比赛文件保存失败, 结果未被确认, 请通知裁判.||The match file could not be saved: the result is not confirmed. "
    "Please call the director.||<其它>";

// The pad's language ("97"): absent or the integer 0 Chinese, anything else English (the third
// column, 2, holds only a placeholder), so a pad never gets the whole bilingual text.
int Pad_LanguageOf(const CommMsg_base& msg);

// The table a pad request belongs to.
class TableOne_TableNum {
 public:
  virtual ~TableOne_TableNum() = default;
  virtual int Get_RecorderNum() const { return recorder_num_; }
  virtual void Set_RecorderNum(int number) { recorder_num_ = number; }

  TableOne_kk* table = nullptr;
  int section_id = 0;     // the table's section and session, to name it after the mutex is free
  int rs_code = 0;
  int table_num = 0;      // signed: negative for the closed room
  int seat = Seat_None;   // Seat_None one pad for the room, else the seat of a four-pad
  int Room() const { return table_num < 0 ? Room_Closed : Room_Open; }

 private:
  int recorder_num_ = 0;
};

// Where a four-pad connection sits.
struct Pad4_Position {
  int field_id = 0;
  int group_id = 0;
  RSnum_kk rs;
  int table_num = 0;  // positive
  int room = Room_Open;
  int language = 0;   // of the pad's last message, for what the server tells it unasked
};

// The board a pad message is about: its board number, or the one of its input record; 0 for
// none (a message about a whole room).
int PadMsg_BoardOf(const CommMsg_base& msg);

class WndField_DeviceHandler : public CTipProcBase_IOCP_bc {
 public:
  // Registration (101) gets a default TableOne_TableNum (no table); the others the matched one.
  // A handler runs with the match's lock held and changes the match under the proof it is given.
  using PadHandler = std::function<void(const MatchLock&, SocketId, const CommMsg_base&, const TableOne_TableNum&)>;
  using KioskEntry = std::function<void(const MatchLock&, SocketId, const CommMsg_base&)>;
  using Clock = std::function<std::int64_t()>;

  // `settings` null: the process-wide device settings.
  explicit WndField_DeviceHandler(DeviceHandler_Host& host, const Net_setting_vx* settings = nullptr);
  ~WndField_DeviceHandler() override;
  WndField_DeviceHandler(const WndField_DeviceHandler&) = delete;
  WndField_DeviceHandler& operator=(const WndField_DeviceHandler&) = delete;

  DeviceHandler_Host& Host() const { return host_; }

  // --- Dispatch thread ---
  void OnDeviceMessage(SocketId socket, const CommMsg_base& received) override;
  void OnDeviceSocketClosed(SocketId socket) override;

  // The rest runs with the match mutex held.
  // `handled`: the id has a row of bounds; otherwise the header is checked and the table
  // matched, and no handler runs.
  void Pad_Message(const MatchLock& held, SocketId socket, const CommMsg_base& msg, bool handled = true);
  // kPad_ValidOk, or the refusal in the pad's language.
  std::string Pad_Validate(const std::string& app_version, const std::string& access_code, int recorder_num,
                           int language) const;
  // The one table of the recorder number; none (table null) after the refusal was sent.
  TableOne_TableNum Pad_MatchTable(int recorder_num, SocketId socket);

  // Handlers by id; ids outside 101..198 are refused (false). A later one replaces.
  bool RegisterPadHandler(int id, PadHandler handler);
  bool HasPadHandler(int id) const;
  void SetKioskEntry(KioskEntry entry) { kiosk_entry_ = std::move(entry); }

  // Replies, through the running server; nothing when it is stopped.
  void Send(SocketId socket, const CommMsg_base& msg);
  void Send(const std::vector<SocketId>& sockets, const CommMsg_base& msg);
  // Message 999 without toast.
  void SendNotice(SocketId socket, const std::string& text);
  // Closes the connection once what was sent to it is written (held replies too).
  void CloseSocket(SocketId socket);
  // The message in hand changed what the match file keeps (a result entered, changed,
  // cleared or cancelled, a board closed): its replies wait until the match file holding
  // the change is on disk. Later replies to the same pads keep their order behind them.
  // When that save fails the pads get kText_PadNotSaved instead.
  void MarkStored() { stored_ = true; }
  // A pad completed a board the director had cleared for the pads to enter again (table number
  // negative for the closed room): one entry in the director's log, as the clearing has, and
  // the result's mark goes. Nothing for any other result.
  void LogBoardEnteredAgain(const MatchLock& held, const TableOne_kk& table, int signed_table,
                            HistoryOne_newkk& result);

  // Four-pad connections: the seat handler records one when a pad takes a seat.
  std::unordered_map<SocketId, Pad4_Position>& Pad4_Connections() { return pad4_connections_; }
  // The table of a four-pad connection, null when it is gone from the match.
  TableOne_kk* Pad4_Table(const MatchLock& held, const Pad4_Position& position) const;
  // Runs after every pad message's handler, before its replies go (the four pads' news of a
  // board the message cleared goes out with them).
  void SetAfterPadMessage(std::function<void(const MatchLock&)> after) { after_pad_message_ = std::move(after); }

  // --- Any thread but the dispatch thread; they take the match mutex themselves ---
  // Rebuilds the number index; a duplicate is also given to the host as a notice.
  std::string Rebuild_RecNumIndex();
  // The current field's name, empty when there is none.
  std::string CurrentFieldName();
  // The check of the recorder-to-table correspondence: built under the mutex, its text.
  std::string RecNumTableCheck_Report();
  // The required number of recorders, built under the mutex.
  std::pair<int, std::string> RecorderCount_Report();
  // Valid until the next rebuild; under the match mutex.
  const Index_RecNum_TableInfo& RecNumIndex() const { return rec_num_index_; }

  // Milliseconds for the slow-message line; Clock_Milliseconds unless replaced (tests).
  void SetClock(Clock clock);

  // The server is held through the outbox too, so replies sent after a save find it (or
  // find it gone). A server let go answers first what it took: its messages are handled and
  // the replies held for their save sent before its connections close (bounded by
  // kDeviceServer_DrainWait).
  void SetDeviceServer(std::unique_ptr<CIOCPclass2016BC> server) override;

  const Net_setting_vx& Settings() const;
  // The peer address kept at accept, for the log; never the access code.
  std::string PeerText(SocketId socket) const;

 private:
  // Replies of one message: to these sockets (close: closing that one socket).
  struct Outgoing {
    std::vector<SocketId> sockets;
    CommMsg_base msg;
    bool close = false;
  };
  // The replies of one message held until what they acknowledge is on disk: the save of the
  // match file and the flush of the director's log it waits for.
  struct Held {
    std::vector<Outgoing> replies;
    int left = 0;          // the save and the log's flush not yet done
    bool refused = false;  // its save failed: each pad gets the refusal instead
    int language = 0;      // the pad's, for the refusal
  };
  // What the held replies go out through: the server of the moment (null when none) and the
  // replies still held, in the order their messages came. Shared with the save's and the
  // flush's callbacks, which may outlive this handler.
  struct Outbox {
    std::mutex mutex;  // leaf
    std::condition_variable delivered;  // held replies went out
    CIOCPclass2016BC* server = nullptr;
    std::deque<std::shared_ptr<Held>> pending;
    std::unordered_map<SocketId, int> held;  // sockets with replies in `pending`
    // Returns once no reply is held, or at `until`; false then.
    bool WaitDelivered(std::chrono::steady_clock::time_point until);
    // One of what `held` waits for is done (`refused`: a save that failed).
    void Arrive(Held& held, bool refused);
    // Under the mutex: every message's replies that wait for nothing more and follow no reply
    // still held for one of their pads go out, in order.
    void DeliverReady();
    static void Deliver(CIOCPclass2016BC& server, const Outgoing& out);
    // What replaces the replies of a change whose save failed: one refusal notice to each
    // pad they were for, then the closings.
    static std::vector<Outgoing> NotSaved(const std::vector<Outgoing>& replies, int language);
  };
  // Lines of the director's log a message queued, and what waits for them on disk.
  struct LogWaiter {
    std::shared_ptr<TDLog_Journal> journal;
    std::function<void()> then;  // none: the lines only go
  };
  void Emit(Outgoing out);
  // After a message: its replies held until the host's save when it stored (`language` is the
  // pad's, for the refusal when that save fails) and until the flush of the log lines it queued
  // to `logged` (none: it queued none), and behind the replies held for their pads; else
  // returned, for SendNow.
  std::vector<Outgoing> ReleaseReplies(int language, std::shared_ptr<TDLog_Journal> logged);
  void SendNow(const std::vector<Outgoing>& replies);

  // True, and the pad told to call the director in its language, when the message would change
  // a board the director holds (its row's boards, TableOne_kk::Board_ClosedToPads).
  bool RefuseClosedBoards(SocketId socket, const CommMsg_base& msg, const TableOne_TableNum& place, int language);
  // One flush of the director's log for every message waiting (the log's group thread), each
  // failure told once.
  void FlushTDLogs(std::vector<LogWaiter>& group);
  // The refusal literal of the header, null when the pad may go on.
  const char* PadRefusal(const std::string& app_version, const std::string& access_code, int recorder_num) const;
  DeviceHandler_Host& host_;
  const Net_setting_vx* settings_;
  Clock clock_;
  std::map<int, PadHandler> pad_handlers_;
  KioskEntry kiosk_entry_;
  std::function<void(const MatchLock&)> after_pad_message_;
  std::unordered_map<SocketId, Pad4_Position> pad4_connections_;
  Index_RecNum_TableInfo rec_num_index_;
  std::shared_ptr<Outbox> outbox_ = std::make_shared<Outbox>();
  // The thread handling a message (none between messages): its sends are collected; sends
  // of other threads go out at once.
  std::atomic<std::thread::id> collecting_{};
  // Dispatch thread: the replies of the message in hand and whether it stored.
  bool stored_ = false;
  // What the message in hand stored, for the host when its save fails.
  std::vector<UnsavedResult> stored_places_;
  std::vector<Outgoing> replies_;
  // The last failure to write the director's log, told once.
  Guarded<std::string> log_failure_;
  // Last: its thread, which tells the host and the outbox, ends first.
  Group_Commit<LogWaiter> log_flush_{[this](std::vector<LogWaiter>& group) { FlushTDLogs(group); }};
};
