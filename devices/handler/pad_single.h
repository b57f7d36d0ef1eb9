#pragma once
// The single-pad protocol (one pad per room of a table): registration, movement sheet,
// main screen, line-up, board details, board input and the call-by-call auction, the check
// of a room and the director's functions at the table. Every handler runs on the device
// server's dispatch thread with the match mutex held by the message entry.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/time_value.h"
#include "devices/handler/device_handler.h"
#include "model/td_log.h"

class FieldOne_kk;
class GroupOne_kk;
class SessionOne_kk;
class HistoryOne_newkk;

// Pad texts shared with the tests and the other handlers.
inline constexpr const char* kText_PadEndOfEntry = "本桌录入结束.||End of entry on this table[cn:本桌录入结束].||<其它>";
inline constexpr const char* kText_PadTDPassword = "裁判密码不对.||The referee password is incorrect[cn:裁判密码不对.]||<其它>";
inline constexpr const char* kText_PadNotSinglePad = "不是单平板牌桌.||Not a single-pad table[cn:不是单平板牌桌].||<其它>";
inline constexpr const char* kText_PadNotFourPads = "不是4平板牌桌.||Not a 4-pad table[cn:不是4平板牌桌].||<其它>";

// The notes one table (room) may add to the director's log in a minute (their length is
// bounded with every other value a pad sends, devices/handler/device_msg_bounds.h).
inline constexpr int kPadNotes_PerMinute = 10;
// The players' changes to complete results of one table (room) the log shows one by one in a
// minute; the others of that minute are counted in one entry (kText_PadChangesNotLogged).
inline constexpr int kPadChanges_PerMinute = 10;

// The single-pad messages whose replies wait for the match file to hold what they change.
bool PadMsg_StoresResult(int id);

class WndField_PadSingle {
 public:
  explicit WndField_PadSingle(WndField_DeviceHandler& handler);
  // Registers every single-pad id with the handler's dispatch table.
  void RegisterHandlers();

  // Where a pad request lands: its table, section, field, session and room. The proof of the
  // lock the message is handled under goes beside it, never into it.
  struct Place {
    SocketId socket = 0;
    TableOne_TableNum pad;
    TableOne_kk* table = nullptr;
    SessionOne_kk* session = nullptr;
    GroupOne_kk* group = nullptr;
    FieldOne_kk* field = nullptr;
    int room = 0;
    int match_type = 0;
    int language = 1;
  };

  // Registration, screens and line-up.
  void Pad_Register(SocketId socket, const CommMsg_base& msg, const TableOne_TableNum& pad);
  void Pad_MovementSheet(const Place& at, const CommMsg_base& msg);
  void Pad_MainScreen(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad_LineUpForm(const Place& at);
  void Pad_PlayerNames(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad_SendBoardList(const MatchLock& held, const Place& at, const std::string& notice, bool straight,
                         bool passed_back);
  void Pad_SendCheckList(const MatchLock& held, const Place& at, bool flag);
  bool Pad_LineUpNeeded(const MatchLock& held, const Place& at);
  void Pad_SendLineUpForm(const Place& at);
  // Board details and input.
  void Pad_BoardDetails(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad_SendBoardDetails(const Place& at, int board);
  void Pad_BoardInput(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad_Call(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad_UndoLastCall(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad_MarkSeatCall(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  // The check and the director's functions.
  void Pad_CheckCompleted(const MatchLock& held, const Place& at);
  void Pad_ClearCheckFlag(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad_TDView(const Place& at, const CommMsg_base& msg);
  void Pad_TDViewBoards(const Place& at, const CommMsg_base& msg);
  void Pad_CancelBoards(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad_TDClearBoards(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad_TDResetBoard(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad_TDFetchContract(const Place& at, const CommMsg_base& msg);
  void Pad_CallTD(const Place& at);
  void Pad_TDNotes(const MatchLock& held, const Place& at, const CommMsg_base& msg);

  // True when the section's input method fits; otherwise the toast refusal went out.
  bool Pad_CheckTableKind(SocketId socket, const GroupOne_kk& group, bool four_pads, int language);

  // When one kind of call handler last saved the bidding times; unset until its first call.
  struct BidSave_Clock {
    TimeValue last = 0;
    bool started = false;
  };
  // The call at `call_index` of the board took the seconds since the room's clock was
  // stamped (-1 never); the clock is stamped now. The side file is saved when the clock's
  // last save is more than ten seconds old or the auction has just finished.
  void Pad_RecordBidTime(const MatchLock& held, const Place& at, int board, int call_index, bool auction_finished,
                         BidSave_Clock& clock);

  // Milliseconds of the notes' rate; Clock_Milliseconds unless replaced (tests).
  void SetNoteClock(std::function<std::int64_t()> clock) { note_clock_ = std::move(clock); }

  // The request's place; the table and its ancestors may be null.
  Place MakePlace(const MatchLock& held, SocketId socket, const CommMsg_base& msg, const TableOne_TableNum& pad) const;

  // What a result held before a pad changed it; the director's log needs it when it was complete.
  struct ResultBefore {
    bool complete = false;
    std::string record;
    std::string text;
  };
  ResultBefore Before(const Place& at, const HistoryOne_newkk& result) const;
  // A pad changed a result that was complete: one director's-log entry with the old and the
  // new result (in both languages, so the log shows the director's), saying who changed it (`kind`: the players, or the
  // director with the referee password). Nothing when it was not complete or nothing changed;
  // the players' changes beyond kPadChanges_PerMinute a minute only counted.
  void LogPadChange(const Place& at, const HistoryOne_newkk& result, const ResultBefore& before,
                    int kind = TDLog_PadChange);
  // Each table's count of changes not logged one by one is in the log from the first such
  // change on, written again as it grows (so a kill loses none). This ends the counts whose
  // minute is over, or with `match_ends` every one (the match is closed or the program ends);
  // a count whose round was deleted meanwhile is filed at once under its section, its round's
  // entries gone. The match's minutes of changes and notes end with it, so the next match
  // counts afresh. Under the match mutex, as every log change.
  void LogOverflow(const MatchLock& held, bool match_ends);

 private:
  using Handler = std::function<void(const MatchLock&, const Place&, const CommMsg_base&)>;
  void Register(int id, Handler handler);
  void Notice(const Place& at, const char* literal, bool server_language = false);
  bool RoomFinished(const Place& at) const;
  bool IsBye(const Place& at) const;
  bool PasswordOk(const std::string& password) const;
  // The result as the director's log shows it, in both languages.
  std::string ResultText_forLog(const Place& at, const HistoryOne_newkk& result) const;
  // A change made without a password: connection, peer, recorder, table and boards.
  void LogUnguarded(const Place& at, const std::string& what, const std::string& boards) const;
  std::string FillLineUpForm(const Place& at, Json::Value& form);

  // True when the table may add one more note to the director's log this minute (taken).
  bool NoteRate_Take(const Place& at);
  // True when the table's change of `board` is logged on its own; false: counted in the
  // minute's one entry, which is written again with the new count.
  bool ChangeRate_Take(const Place& at, int board);
  std::int64_t NowMs() const;
  static std::string RateKey(const Place& at);
  // The boards of a count, joined with ",".
  static std::string BoardsText(const std::set<int>& boards);
  // True, and the time taken, when fewer than `per_minute` times lie within the last minute.
  static bool RateWindow_Take(std::deque<std::int64_t>& times, int per_minute, std::int64_t now);

  WndField_DeviceHandler& handler_;
  BidSave_Clock bid_save_;
  std::function<std::int64_t()> note_clock_;
  // The times of each table's recent notes, by section, session and signed table number; these
  // and the changes below belong to the open match (LogOverflow ends them with it).
  std::map<std::string, std::deque<std::int64_t>> note_times_;
  // The players' changes of each table in its last minute, and those not logged one by one.
  struct ChangeRate {
    std::deque<std::int64_t> times;
    int overflow = 0;
    std::int64_t since = 0;
    TimeValue since_time = 0;  // the count's entry's time
    std::set<int> boards;
    int section_id = 0;
    int rs_code = 0;
    int table_num = 0;
  };
  std::map<std::string, ChangeRate> change_rates_;
  TimeValue section_count_time_ = 0;  // the last count filed under its section
};
