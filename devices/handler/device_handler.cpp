#include "devices/handler/device_handler.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_set>

#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "devices/handler/device_msg_bounds.h"
#include "devices/handler/pad_texts.h"
#include "devices/handler/td_log_updates.h"
#include "devices/net_setting.h"
#include "devices/server_log.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "model/board_result.h"

int Pad_LanguageOf(const CommMsg_base& msg) {
  if (!Json_HasMember(msg, kPadKey_Language)) return Lang_Chinese;
  // The third column holds no text of its own, so 2, like any value but the integer 0, reads
  // as English; a text "0" or 0.5 is no language index either.
  return Json_GetExactInt(msg, kPadKey_Language) == Lang_Chinese ? Lang_Chinese : Lang_English;
}

WndField_DeviceHandler::WndField_DeviceHandler(DeviceHandler_Host& host, const Net_setting_vx* settings)
    : host_(host), settings_(settings), clock_([] { return Clock_Milliseconds(); }) {
  log_flush_.Start();
}

// The server goes first, so that no event reaches a handler half destroyed; the log's lines
// still waiting are written after it.
WndField_DeviceHandler::~WndField_DeviceHandler() {
  DeleteDeviceServer();
  log_flush_.Stop();
}

const Net_setting_vx& WndField_DeviceHandler::Settings() const {
  return settings_ != nullptr ? *settings_ : NetSetting();
}

void WndField_DeviceHandler::SetClock(Clock clock) {
  if (clock) clock_ = std::move(clock);
}

bool WndField_DeviceHandler::RegisterPadHandler(int id, PadHandler handler) {
  if (id < kPadMsg_First || id > kPadMsg_Last) return false;
  pad_handlers_[id] = std::move(handler);
  return true;
}

bool WndField_DeviceHandler::HasPadHandler(int id) const { return pad_handlers_.count(id) != 0; }

void WndField_DeviceHandler::SetDeviceServer(std::unique_ptr<CIOCPclass2016BC> server) {
  if (CIOCPclass2016BC* going = DeviceServer()) {
    // A pad whose result was stored hears so before its connection closes (a quit, a SIGTERM,
    // the director's stop): the messages taken are handled, then their save is waited for.
    const auto until = std::chrono::steady_clock::now() + kDeviceServer_DrainWait;
    going->Drain(until);
    if (!outbox_->WaitDelivered(until)) ServerLog("replies still held for a save at the stop are dropped");
  }
  {
    std::lock_guard<std::mutex> lock(outbox_->mutex);
    outbox_->server = nullptr;  // replies still held for a save are dropped with their server
  }
  CIOCPclass2016BC* now = server.get();
  CTipProcBase_IOCP_bc::SetDeviceServer(std::move(server));
  std::lock_guard<std::mutex> lock(outbox_->mutex);
  outbox_->server = now;
}

int PadMsg_BoardOf(const CommMsg_base& msg) {
  const int board = Json_GetInt(msg, kPadKey_BoardNum);
  if (board != 0) return board;
  return Json_GetInt(Json_GetMember(msg, kPadKey_InputRecord), kPadKey_InputBoard);
}

void WndField_DeviceHandler::Outbox::Deliver(CIOCPclass2016BC& server, const Outgoing& out) {
  if (out.close) {
    for (SocketId socket : out.sockets) server.CloseSocket(socket);
  } else if (out.sockets.size() == 1) {
    server.SendFrameToSocket(out.sockets.front(), out.msg);
  } else {
    server.SendFrame(out.sockets, out.msg);
  }
}

void WndField_DeviceHandler::Emit(Outgoing out) {
  if (collecting_.load() == std::this_thread::get_id()) {
    replies_.push_back(std::move(out));
    return;
  }
  if (CIOCPclass2016BC* server = DeviceServer()) Outbox::Deliver(*server, out);
}

void WndField_DeviceHandler::Send(SocketId socket, const CommMsg_base& msg) { Emit({{socket}, msg, false}); }

void WndField_DeviceHandler::Send(const std::vector<SocketId>& sockets, const CommMsg_base& msg) {
  Emit({sockets, msg, false});
}

void WndField_DeviceHandler::CloseSocket(SocketId socket) { Emit({{socket}, CommMsg_base(), true}); }

std::vector<WndField_DeviceHandler::Outgoing> WndField_DeviceHandler::ReleaseReplies(
    int language, std::shared_ptr<TDLog_Journal> logged) {
  collecting_.store(std::thread::id());
  std::vector<Outgoing> replies = std::move(replies_);
  replies_.clear();
  const bool stored = stored_;
  stored_ = false;
  std::vector<UnsavedResult> places = std::move(stored_places_);
  stored_places_.clear();
  if (replies.empty()) {
    // Nobody to tell; the lines still go (the save, with no reply to wait, is the autosave's).
    if (logged != nullptr) log_flush_.Add({std::move(logged), nullptr});
    return {};
  }
  std::shared_ptr<Outbox> outbox = outbox_;
  auto held = std::make_shared<Held>();
  held->left = (stored ? 1 : 0) + (logged != nullptr ? 1 : 0);
  held->language = language;
  {
    std::lock_guard<std::mutex> lock(outbox->mutex);
    // A pad with replies held gets the next ones behind them, never before.
    bool behind = false;
    for (const Outgoing& out : replies)
      for (SocketId socket : out.sockets) behind = behind || outbox->held.count(socket) != 0;
    if (held->left == 0 && !behind) return replies;
    for (const Outgoing& out : replies)
      for (SocketId socket : out.sockets) ++outbox->held[socket];
    held->replies = std::move(replies);
    outbox->pending.push_back(held);
    if (held->left == 0) outbox->DeliverReady();
  }
  if (stored) {
    DeviceHandler_Host* host = &host_;
    host_.AfterMatchSaved([outbox, held, host, places = std::move(places)](bool saved) {
      // A change the file does not hold is not acknowledged: each pad the replies were for gets
      // the refusal instead (the change stays in the match for the next save).
      if (!saved && !places.empty()) host->ResultsNotSaved(places);
      outbox->Arrive(*held, !saved);
    });
  }
  // Every message waiting shares one flush of the log, beside the save of the match file (which
  // names the file only once the log holds the lines, and tells whether it does).
  if (logged != nullptr) log_flush_.Add({std::move(logged), [outbox, held] { outbox->Arrive(*held, false); }});
  return {};
}

void WndField_DeviceHandler::SendNow(const std::vector<Outgoing>& replies) {
  if (replies.empty()) return;
  std::lock_guard<std::mutex> lock(outbox_->mutex);
  if (outbox_->server != nullptr)
    for (const Outgoing& out : replies) Outbox::Deliver(*outbox_->server, out);
}

bool WndField_DeviceHandler::Outbox::WaitDelivered(std::chrono::steady_clock::time_point until) {
  std::unique_lock<std::mutex> lock(mutex);
  return delivered.wait_until(lock, until, [this] { return pending.empty(); });
}

void WndField_DeviceHandler::Outbox::Arrive(Held& waiting, bool refused) {
  std::lock_guard<std::mutex> lock(mutex);
  waiting.refused = waiting.refused || refused;
  --waiting.left;
  DeliverReady();
}

void WndField_DeviceHandler::Outbox::DeliverReady() {
  std::unordered_set<SocketId> behind;  // pads with earlier replies still held
  for (auto it = pending.begin(); it != pending.end();) {
    const Held& next = **it;
    bool ready = next.left == 0;
    for (const Outgoing& out : next.replies)
      for (SocketId socket : out.sockets) ready = ready && behind.count(socket) == 0;
    if (!ready) {
      for (const Outgoing& out : next.replies) behind.insert(out.sockets.begin(), out.sockets.end());
      ++it;
      continue;
    }
    const std::vector<Outgoing> refusals = next.refused ? NotSaved(next.replies, next.language) : std::vector<Outgoing>();
    if (server != nullptr)
      for (const Outgoing& out : next.refused ? refusals : next.replies) Deliver(*server, out);
    for (const Outgoing& out : next.replies)
      for (SocketId socket : out.sockets)
        if (--held[socket] <= 0) held.erase(socket);
    it = pending.erase(it);
  }
  delivered.notify_all();
}

std::vector<WndField_DeviceHandler::Outgoing> WndField_DeviceHandler::Outbox::NotSaved(
    const std::vector<Outgoing>& replies, int language) {
  std::vector<SocketId> told;
  std::vector<Outgoing> closes;
  for (const Outgoing& out : replies) {
    if (out.close) {
      closes.push_back(out);
      continue;
    }
    for (SocketId socket : out.sockets)
      if (std::find(told.begin(), told.end(), socket) == told.end()) told.push_back(socket);
  }
  const CommMsg_base notice(false, Text_SelectLanguage(kText_PadNotSaved, language));
  std::vector<Outgoing> sent;
  for (SocketId socket : told) sent.push_back({{socket}, notice, false});
  sent.insert(sent.end(), closes.begin(), closes.end());
  return sent;
}

void WndField_DeviceHandler::SendNotice(SocketId socket, const std::string& text) {
  Send(socket, CommMsg_base(false, text));
}

void WndField_DeviceHandler::OnDeviceMessage(SocketId socket, const CommMsg_base& received) {
  const int id = received.MsgID();
  if (id == kPadMsg_Ignored) return;
  const std::int64_t started = clock_();
  const bool pad = id / 100 == 1;
  const int pad_language = pad ? Pad_LanguageOf(received) : Lang_English;
  // Every value is checked once, here; the handlers see only the keys of the message's row,
  // and an id without a row reaches none.
  const DeviceMsg_Checked checked = DeviceMsg_Check(received);
  const CommMsg_base& msg = checked.msg;
  std::shared_ptr<TDLog_Journal> journal;
  std::uint64_t queued_before = 0;
  {
    const MatchLock lock(host_.Match());
    if (const Log_TD_list* log = host_.TDLog()) journal = log->Journal();
    if (journal != nullptr) queued_before = journal->Queued();
    collecting_.store(std::this_thread::get_id());
    stored_ = false;
    if (!checked.known && checked.refusal == nullptr && !pad) {
      // Nothing the server handles: left unanswered; a kiosk's connection still ends.
      if (id / 100 == 2 && kiosk_entry_) CloseSocket(socket);
    } else if (checked.refusal != nullptr) {
      ServerLog("device message " + std::to_string(id) + " refused, value of key " + checked.key +
                " out of bounds: socket " + std::to_string(socket) + " peer " + PeerText(socket));
      SendNotice(socket, checked.RefusalText(pad ? pad_language : host_.LanguageIndex()));
      if (!pad) CloseSocket(socket);  // a kiosk's connection carries one request
    } else if (pad) {
      // An id without a handler is still checked and matched, so its pad hears why first.
      Pad_Message(lock, socket, msg, checked.known);
    } else if (id / 100 == 2 && kiosk_entry_) {
      kiosk_entry_(lock, socket, msg);
    }
    const Log_TD_list* log = host_.TDLog();
    std::shared_ptr<TDLog_Journal> after = log != nullptr ? log->Journal() : nullptr;
    // Lines queued by this message (to a journal made by it too): their flush is waited for.
    if (after != nullptr && (after != journal || after->Queued() != queued_before))
      journal = std::move(after);
    else
      journal = nullptr;
  }
  // The mutex is free, and the next message is taken at once: a held reply waits for a save
  // that takes the change and for the flush of the log lines it queued, each shared with every
  // message waiting (the save names the match file only once the log holds the lines); the
  // other replies go now.
  SendNow(ReleaseReplies(pad ? pad_language : 0, std::move(journal)));
  const std::int64_t took = std::llabs(clock_() - started);
  if (took >= kDeviceMsg_SlowMs)
    host_.SetStatusText(
        Text_Fill(kText_SlowMessage, host_.LanguageIndex(), {std::to_string(took), std::to_string(id)}));
}

void WndField_DeviceHandler::FlushTDLogs(std::vector<LogWaiter>& group) {
  std::vector<TDLog_Journal*> flushed;
  for (const LogWaiter& waiter : group) {
    TDLog_Journal* journal = waiter.journal.get();
    if (std::find(flushed.begin(), flushed.end(), journal) != flushed.end()) continue;
    flushed.push_back(journal);
    const std::string failure = journal->Flush();
    bool tell = false;
    {
      // One notice when writing starts to fail (or fails otherwise), not one per flush.
      auto told = log_failure_.Lock();
      tell = !failure.empty() && failure != *told;
      *told = failure;
    }
    // Before the replies: the director hears of the failure no later than the pads.
    if (tell) host_.ShowNoticeWithVersion(Text_SelectLanguage(failure, host_.LanguageIndex()));
  }
  for (const LogWaiter& waiter : group)
    if (waiter.then) waiter.then();
}

void WndField_DeviceHandler::Pad_Message(const MatchLock& held, SocketId socket, const CommMsg_base& msg,
                                         bool handled) {
  const int id = msg.MsgID();
  const std::string version = Json_GetString(msg, kPadKey_AppVersion);
  const int language = Pad_LanguageOf(msg);
  const std::string code = Json_GetString(msg, kPadKey_AccessCode);
  const int recorder = Json_GetInt(msg, kPadKey_RecorderNum);

  const char* refusal = PadRefusal(version, code, recorder);
  if (refusal != nullptr) {
    if (refusal == kText_PadCodeWrong)
      ServerLog("access code refused: socket " + std::to_string(socket) + " peer " + PeerText(socket) +
                " recorder " + std::to_string(recorder));
    SendNotice(socket, Text_SelectLanguage(refusal, language));
    return;
  }

  TableOne_TableNum place;
  place.Set_RecorderNum(recorder);
  if (id == kPadMsg_Register) {
    ServerLog("pad registration: socket " + std::to_string(socket) + " peer " + PeerText(socket) + " recorder " +
              std::to_string(recorder));
  } else {
    place = Pad_MatchTable(recorder, socket);
    if (place.table == nullptr) return;
    place.table->Set_PadActive(held, place.Room(), 1);
  }
  if (!handled || id < kPadMsg_First || id > kPadMsg_Last) return;
  auto it = pad_handlers_.find(id);
  if (it == pad_handlers_.end() || !it->second) return;
  if (place.table != nullptr && RefuseClosedBoards(socket, msg, place, language)) return;
  const bool stored_before = stored_;
  it->second(held, socket, msg, place);
  if (after_pad_message_) after_pad_message_(held);
  if (stored_ && !stored_before && place.table != nullptr)
    stored_places_.push_back({place.section_id, place.rs_code, std::abs(place.table_num), place.Room(),
                              PadMsg_BoardOf(msg), recorder});
}

bool WndField_DeviceHandler::RefuseClosedBoards(SocketId socket, const CommMsg_base& msg,
                                                const TableOne_TableNum& place, int language) {
  const DeviceMsgBounds* row = DeviceMsg_FindBounds(msg.MsgID());
  if (row == nullptr) return false;
  const int room = place.Room();
  const TableOne_kk& table = *place.table;
  // The handler tells the end of entry once the players have confirmed the room.
  const bool confirmed = table.Room_Confirmed(room);
  if (row->finished_room_first && confirmed) return false;
  const int room_deal = table.PadState(room).CurrentDeal().GetBoardNumber();
  for (int board : DeviceMsg_WrittenBoards(*row, msg, room_deal)) {
    const HistoryOne_newkk* result = table.FindHistory_byBoard(board, room);
    if (result == nullptr || !table.Board_ClosedToPads(*result, room)) continue;
    SendNotice(socket, Text_Fill(kText_PadBoardClosed, language, {std::to_string(board)}));
    return true;
  }
  return false;
}

std::string WndField_DeviceHandler::PeerText(SocketId socket) const {
  CIOCPclass2016BC* server = DeviceServer();
  const std::string peer = server != nullptr ? server->PeerAddress(socket) : std::string();
  return peer.empty() ? "?" : peer;
}

const char* WndField_DeviceHandler::PadRefusal(const std::string& app_version, const std::string& access_code,
                                               int recorder_num) const {
  if (Version_ToNumber(app_version) < Version_ToNumber(kPad_MinAppVersion)) return kText_PadAppTooOld;
  if (!Settings().AccessCode_Matches(access_code)) return kText_PadCodeWrong;
  if (recorder_num == 0) return kText_PadNumberZero;
  return nullptr;
}

std::string WndField_DeviceHandler::Pad_Validate(const std::string& app_version, const std::string& access_code,
                                                 int recorder_num, int language) const {
  const char* refusal = PadRefusal(app_version, access_code, recorder_num);
  return refusal != nullptr ? Text_SelectLanguage(refusal, language) : std::string(kPad_ValidOk);
}

TableOne_TableNum WndField_DeviceHandler::Pad_MatchTable(int recorder_num, SocketId socket) {
  std::vector<TableOne_TableNum> found;
  for (const auto& field : host_.Match().Fields()) {
    const int match_type = field->Get_MatchType();
    for (const auto& group : field->Groups()) {
      if (group->Get_PauseRecorders()) continue;
      int table_num = recorder_num;
      int seat = Seat_None;
      if (!group->RecorderMap().empty()) {
        auto it = group->RecorderMap().find(recorder_num);
        if (it == group->RecorderMap().end()) continue;
        table_num = it->second.table;
        seat = it->second.seat;
      }
      // No table has the number 0, nor one whose negative (the closed room) is out of reach.
      if (table_num == 0 || table_num == INT_MIN) continue;
      TableOne_TableNum candidate;
      candidate.Set_RecorderNum(recorder_num);
      candidate.table_num = table_num;
      candidate.seat = seat;
      candidate.section_id = group->Get_GroupId();
      if (MatchType_PadsFollowSessions(match_type)) {
        for (const auto& [key, session] : group->Sessions()) {
          // The number as it is: these movements have no closed room, so a negative one
          // matches no table.
          TableOne_kk* table = table_num > 0 ? session->GetTable(table_num) : nullptr;
          if (table == nullptr || table->Is_Bye(match_type) || table->Room_DoneForPads(Room_Open)) continue;
          candidate.table = table;
          candidate.rs_code = session->Get_RSnum().Code();
          found.push_back(candidate);
          break;  // the earliest unfinished session only
        }
        continue;
      }
      const SessionOne_kk* last = group->LastSession();
      TableOne_kk* table = last != nullptr ? last->GetTable(std::abs(table_num)) : nullptr;
      if (table == nullptr || table->Is_Bye(match_type)) continue;
      candidate.table = table;
      candidate.rs_code = last->Get_RSnum().Code();
      found.push_back(candidate);
    }
  }
  if (found.size() == 1) return found.front();
  SendNotice(socket, Text_SelectLanguage(found.empty() ? kText_PadNoTable : kText_PadManyTables,
                                         host_.LanguageIndex()));
  TableOne_TableNum none;
  none.Set_RecorderNum(recorder_num);
  return none;
}

void WndField_DeviceHandler::LogBoardEnteredAgain(const MatchLock& held, const TableOne_kk& table, int signed_table,
                                                  HistoryOne_newkk& result) {
  if (!result.Get_ClearedForPads() || !result.Is_ValidResult()) return;
  const char* literal = result.Get_AddedForPads() ? kText_PadEnteredAddedLog : kText_PadEnteredAgainLog;
  result.Set_ClearedForPads(held, false);
  Log_TD_list* log = host_.TDLog();
  const GroupOne_kk* group = table.Find_Group();
  const SessionOne_kk* session = table.Find_Session();
  const FieldOne_kk* field = table.Find_Field();
  if (log == nullptr || group == nullptr || session == nullptr || field == nullptr) return;
  std::string halves[2];
  for (const int language : {Lang_Chinese, Lang_English}) {
    // An adjustment kept from before the clearing rides on this result: named with it.
    halves[language] = Text_Fill(literal, language, {result.Log_Text(field->Get_ScoringMethod(), language)});
  }
  WndField_TDLog_Add(host_.OpenMatchFile(), *log, group->Get_GroupId(), session->Get_RSnum().Code(), signed_table,
                     TDLog_PadChange, std::to_string(result.Get_BoardNum()),
                     Text_Bilingual(halves[Lang_Chinese], halves[Lang_English]));
}

void WndField_DeviceHandler::OnDeviceSocketClosed(SocketId socket) {
  const MatchLock lock(host_.Match());
  auto it = pad4_connections_.find(socket);
  if (it == pad4_connections_.end()) return;
  const Pad4_Position position = it->second;
  pad4_connections_.erase(it);

  TableOne_kk* table = Pad4_Table(lock, position);
  if (table == nullptr) return;

  std::vector<int> others;
  const std::string name = table->Release_PadSeat(lock, position.room, socket, others);
  if (name.empty() || others.empty()) return;
  CommMsg_kk freed(kPadMsg_SeatFreed);
  Json_SetString(freed, kPadKey_FreedName, name);
  Send(std::vector<SocketId>(others.begin(), others.end()), freed);
  host_.RequestRepaint();
}

TableOne_kk* WndField_DeviceHandler::Pad4_Table(const MatchLock& held, const Pad4_Position& position) const {
  (void)held;  // the tree is read under the mutex
  const FieldOne_kk* field = nullptr;
  for (const auto& f : host_.Match().Fields())
    if (f->Get_FieldId() == position.field_id) field = f.get();
  const GroupOne_kk* group = field != nullptr ? field->FindGroup_byId(position.group_id) : nullptr;
  const SessionOne_kk* session = group != nullptr ? group->FindSession(position.rs) : nullptr;
  return session != nullptr ? session->GetTable(position.table_num) : nullptr;
}

std::string WndField_DeviceHandler::Rebuild_RecNumIndex() {
  std::string report;
  {
    const MatchLock lock(host_.Match());
    report = WndField_Rebuild_RecNumIndex(rec_num_index_, host_.Match(), host_.LanguageIndex());
  }
  if (!report.empty()) host_.ShowNoticeWithVersion(report);
  return report;
}

std::string WndField_DeviceHandler::CurrentFieldName() {
  const MatchLock lock(host_.Match());
  const FieldOne_kk* field = host_.Match().CurrentField();
  return field != nullptr ? field->Get_FieldName() : std::string();
}

std::string WndField_DeviceHandler::RecNumTableCheck_Report() {
  const MatchLock lock(host_.Match());
  WndField_Build_RecNumTableCheck(rec_num_index_, host_.Match(), host_.LanguageIndex());
  return rec_num_index_.ReportText(host_.LanguageIndex());
}

std::pair<int, std::string> WndField_DeviceHandler::RecorderCount_Report() {
  const MatchLock lock(host_.Match());
  return WndField_RecorderCount_Report(host_.Match(), host_.LanguageIndex());
}
