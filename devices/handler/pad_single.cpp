/*
 * Answers the messages of the single pads: line-up, board list, board details, results, auction
 * calls, the check and the director's functions. Register wraps the handlers, all but the
 * registration, so that each gets a Place with the pad's table, room, section, session and
 * language. A handler refuses with a notice and returns; otherwise it works on the room's
 * HistoryOne_newkk of the board and replies. Where a change belongs in the director's log, Before
 * has to be taken ahead of the change and LogPadChange called after it. The rate windows in
 * change_rates_ and note_times_ live on between messages and bound what one table can write to
 * that log.
 */
#include "devices/handler/pad_single.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/cipher.h"
#include "core/json_record.h"
#include "core/peer_text_join.h"
#include "core/match_types.h"
#include "core/number_list.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "devices/handler/device_msg_bounds.h"
#include "devices/handler/pad_records.h"
#include "devices/handler/pad_texts.h"
#include "devices/handler/recorder_index.h"
#include "devices/handler/td_log_updates.h"
#include "devices/net_setting.h"
#include "devices/server_log.h"
#include "model/bid_use_time.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/match_texts.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "movements/lineup_list.h"
#include "movements/movement_text.h"
#include "movements/round/next_round.h"


namespace {

// A side of the movement sheet as the pad reads it: "NS1", an individual's "1,3".
std::string SheetSide_Text(int entry, int partner, bool ew, bool individual) {
  const std::string side = Score_SideText(entry, ew);
  return individual ? side + "," + std::to_string(partner) : side;
}

// In these texts "||" parts the Chinese half from the English one, and Text_SelectLanguage picks
// the half to send. A text with %1 goes through Text_Fill instead.
constexpr const char* kText_Registered = "设置成功.||Setting successfully[cn:设置成功]||<其它>";
constexpr const char* kText_NoMovement = "没有轮转表.||No movement sheet[cn:没有轮转表].||<其它>";
constexpr const char* kText_IndividualNoLineUp = "个人赛不用出场表.||No line-up in an individual event.||<其它>";
constexpr const char* kText_ByeNoLineUp =
    "轮空牌桌不用填写出场表.||This operation cannot be performed on the wheel bye table[cn:轮空牌桌不用填写出场表].||<其它>";
constexpr const char* kText_IndividualNotSet =
    "个人赛,不用填写出场表.||Individual competition, not set player[cn:个人赛,不用填写出场表].||<其它>";
constexpr const char* kText_TeamMissing = "参赛表中,无法获取%1队.||Team list, Not %1 team[cn:参赛表中,无法获取%1队].||<其它>";
constexpr const char* kText_NoNeedNames = "无需填写.||No need to fill in [cn:无需填写.]||<其它>";
constexpr const char* kText_SameNames = "牌手名称不能相同.||The player name cannot be the same\n[cn:牌手名称不能相同.]||<其它>";
constexpr const char* kText_NamesStored = "填写成功.||Completed successfully[cn:填写成功.]||<其它>";
constexpr const char* kText_NameInOtherRoom =
    "在另一桌重复填写，请仔细检查.||also entered in the other room, please check.||<其它>";
constexpr const char* kText_Home = "主队:||Home:||<其它>";
constexpr const char* kText_Away = "客队:||Away:||<其它>";
constexpr const char* kText_NoDetails = "不能获取牌详细||Unable to obtain board details[cn:不能获取牌详细]||<其它>";
constexpr const char* kText_BidListError =
    "叫牌过程和服务器上的不一致,请回到主界面重新选择牌号.||Bid list error.[cn:叫牌过程和服务器上的不一致,请回到主界面重新选择牌号.]||<其它>";
constexpr const char* kText_NoBoard = "不能获取牌.||Unable to obtain board[cn:不能获取牌.]||<其它>";
constexpr const char* kText_NoBoardMark = "不能获取牌.||Unable to obtain board , not bidding[cn:不能获取牌.]||<其它>";
constexpr const char* kText_NoBoardFetch = "不能获取牌.||Unable to obtain board [cn:不能获取牌.]||<其它>";
constexpr const char* kText_BoardNotInput = "有未录入的牌.||Board not input[cn:有未录入的牌].||<其它>";
constexpr const char* kText_CheckCompleted = "核对完成.||Check completed[cn:核对完成].||<其它>";
constexpr const char* kText_CheckCleared = "清除了核对完成标志.||Check flag cleared.[cn:清除了核对完成标志.]||<其它>";
constexpr const char* kText_SelectBoards = "请选择牌号.||Please select the boards[cn:请选择牌号.]||<其它>";
constexpr const char* kText_Cleared = "清除成功.||Clear successfully[cn:清除成功.]||<其它>";
constexpr const char* kText_NotesCleared = "清除牌副成功.||Clear successfully[cn:清除牌副成功.]||<其它>";
constexpr const char* kText_NotesCancelled = "取消牌副成功.||Boards cancelled successfully[cn:取消牌副成功.]||<其它>";
constexpr const char* kText_CallTDOff =
    "没开这个,你还是喊裁判吧.||This function is not enabled[cn:没开这个,你还是喊一声裁判吧.]||<其它>";
// %1 the table's description in the director's language.
constexpr const char* kText_CallTD = "%1, 招请裁判.||%1: the players call the referee[cn:招请裁判].||<其它>";
constexpr const char* kText_CallTDDone = "招请成功,请稍候.||Call succeeded, please wait[cn:呼叫成功,请稍候.]||<其它>";

constexpr const char* kText_LogTooFast =
    "这张牌桌一分钟内写给裁判日志的备注太多, 请稍后再试.||Too many notes for the director's log from this table in "
    "one minute; please try again later.||<其它>";

// Bidding times are saved at most this often, and when an auction ends.
constexpr int kBidSave_Seconds = 10;

// This list and the next one differ: 59 counts as a team type here but not as a two-room type, so
// its tables show home and away names while Pad_PlayerNames does not compare the two rooms.
bool IsTeamType(int match_type) {
  return match_type == MatchType_TeamSwiss || match_type == 53 || match_type == 55 || match_type == 59;
}
bool IsTeamTwoRooms(int match_type) { return match_type == 51 || match_type == 53 || match_type == 55; }
bool IsIndividualType(int match_type) { return match_type == 71 || match_type == 73; }
// These methods replace the field's game type by 7 for scores and vulnerability, switch the tray
// off and add the deal's points to the board details.
bool IsTrickScoring(int method) { return method == 8 || method == 9 || method == 39; }

// The values a result can hold, a pad's board input checked before any is stored.
bool PadInput_Valid(const BoardOne_InputData& in) {
  // The code is widened through unsigned char because a plain char may be signed, and a code above
  // 127 would then turn negative before the range check.
  const int code = static_cast<unsigned char>(in.Get_ContractCode());
  if (!ContractCode_InRange(code)) return false;
  const char dbl = in.Get_Doubling();
  if (dbl != 0 && dbl != Call_Double && dbl != Call_Redouble) return false;
  // -1 stands for no declarer, 0 to 3 are the seats.
  if (in.Get_Declarer() < -1 || in.Get_Declarer() > 3) return false;
  const int result = in.Get_Result();
  if (result != kResult_None) {
    if (result < kResult_Min || result > kResult_Max) return false;
    // The result counts from the contract, so the tricks taken are 6 + level + result and must lie
    // in 0 to 13. At level 4, -10 gives 0 tricks and +3 gives 13, both accepted; +4 would give 14
    // and is refused. A contract code that is not a bid has no level and skips this test.
    if (Call_IsBid(code)) {
      const int level = Call_Level(code);
      if (6 + level + result < 0 || 6 + level + result > 13) return false;
    }
  }
  const char lead = in.Get_Lead();
  // A pad without a lead may send 0 or kLead_None; both pass, and Pad_BoardInput turns the 0 into
  // kLead_None when it stores.
  return lead == 0 || lead == kLead_None || Card_IsValid(lead);
}

// Everything of a result that a pad's change can touch, to tell whether it changed.
std::string ResultFields_Text(const HistoryOne_newkk& result) {
  // The auction and the play are left out, so a change to them alone does not count as a changed
  // result in LogPadChange. The char codes are written as numbers, which keeps a zero code from
  // ending up as a null character in the text.
  return std::to_string(static_cast<unsigned char>(result.Get_ContractCode())) + "," +
         std::to_string(static_cast<unsigned char>(result.Get_Doubled())) + "," +
         std::to_string(result.Get_Declarer()) + "," + std::to_string(result.Get_Result()) + "," +
         std::to_string(static_cast<unsigned char>(result.Get_Lead())) + "," + result.Get_AdjustNS() + "," +
         result.Get_AdjustEW();
}

// A seat's player name as the players gave it (seats 0-7: the open room's, then the closed room's).
PeerText PlayerName_Text(const TableOne_kk& table, int index) { return PeerText_Plain(table.Get_PlayerName(index)); }

}  // namespace

// Register asks this once for each id and, where it is true, calls MarkStored before the handler
// runs. A new message whose change has to be saved ahead of its reply must be added here. The
// auction messages 151, 153 and 155 are not in the list.
bool PadMsg_StoresResult(int id) {
  switch (id) {
    case 115:  // the room checked
    case 116:  // its check cleared
    case 118:  // boards cancelled
    case 123:  // player names
    case 141:  // a board's result
    case 191:  // a board reset by the director
    case 193:  // boards cleared by the director
    case 197:  // boards cleared with a note
    case 198:  // boards cancelled with a note
      return true;
    default:
      return false;
  }
}

WndField_PadSingle::WndField_PadSingle(WndField_DeviceHandler& handler) : handler_(handler) {}

// The stored function captures this object, so the object has to outlive the dispatch table that
// can call it. Whether the id stores a result is settled here once, not at each message.
void WndField_PadSingle::Register(int id, Handler handler) {
  const bool stores = PadMsg_StoresResult(id);
  const bool ok = handler_.RegisterPadHandler(
      id, [this, stores, handler = std::move(handler)](const MatchLock& held, SocketId socket,
                                                       const CommMsg_base& msg, const TableOne_TableNum& pad) {
        const Place at = MakePlace(held, socket, msg, pad);
        // A message from a pad without a table, or from a table that is not in a session, section
        // and field, is dropped without a reply. The handlers rely on this and use the four
        // pointers unchecked.
        if (at.table == nullptr || at.group == nullptr || at.field == nullptr || at.session == nullptr) return;
        // A refusal waits for the save too: cheaper than telling apart what changed.
        if (stores) handler_.MarkStored();
        // Counts older than a minute are closed before the handler runs, so a change it makes past
        // the limit starts a new count and is not added to the old one.
        LogOverflow(held, false);
        handler(held, at, msg);
      });
  (void)ok;
}

void WndField_PadSingle::RegisterHandlers() {
  // The registration goes around Register: it needs the pad's recorder number and no Place, so the
  // test for a table, section, field and session does not apply to it.
  const bool ok = handler_.RegisterPadHandler(
      kPadMsg_Register,
      [this](const MatchLock&, SocketId socket, const CommMsg_base& msg, const TableOne_TableNum& pad) {
        Pad_Register(socket, msg, pad);
      });
  (void)ok;
  using M = const CommMsg_base&;
  using P = const Place&;
  using H = const MatchLock&;
  Register(103, [this](H, P at, M msg) { Pad_MovementSheet(at, msg); });
  Register(111, [this](H held, P at, M msg) { Pad_MainScreen(held, at, msg); });
  Register(121, [this](H, P at, M) { Pad_LineUpForm(at); });
  Register(123, [this](H held, P at, M msg) { Pad_PlayerNames(held, at, msg); });
  Register(131, [this](H held, P at, M msg) { Pad_BoardDetails(held, at, msg); });
  Register(141, [this](H held, P at, M msg) { Pad_BoardInput(held, at, msg); });
  Register(151, [this](H held, P at, M msg) { Pad_Call(held, at, msg); });
  Register(153, [this](H held, P at, M msg) { Pad_UndoLastCall(held, at, msg); });
  Register(155, [this](H held, P at, M msg) { Pad_MarkSeatCall(held, at, msg); });
  Register(115, [this](H held, P at, M) { Pad_CheckCompleted(held, at); });
  Register(116, [this](H held, P at, M msg) { Pad_ClearCheckFlag(held, at, msg); });
  Register(117, [this](H, P at, M msg) { Pad_TDView(at, msg); });
  Register(118, [this](H held, P at, M msg) { Pad_CancelBoards(held, at, msg); });
  Register(159, [this](H, P at, M msg) { Pad_TDFetchContract(at, msg); });
  Register(181, [this](H, P at, M) { Pad_CallTD(at); });
  Register(191, [this](H held, P at, M msg) { Pad_TDResetBoard(held, at, msg); });
  Register(193, [this](H held, P at, M msg) { Pad_TDClearBoards(held, at, msg); });
  Register(196, [this](H, P at, M msg) { Pad_TDViewBoards(at, msg); });
  // 197 and 198 share one handler, which tells clearing from cancelling by the message id.
  Register(197, [this](H held, P at, M msg) { Pad_TDNotes(held, at, msg); });
  Register(198, [this](H held, P at, M msg) { Pad_TDNotes(held, at, msg); });
}

// The pointers are looked up anew for each message and belong to the match that the lock guards,
// so a Place must not be kept after the handler returns.
WndField_PadSingle::Place WndField_PadSingle::MakePlace(const MatchLock& held, SocketId socket, const CommMsg_base& msg,
                                                        const TableOne_TableNum& pad) const {
  Place at;
  at.socket = socket;
  at.pad = pad;
  at.table = pad.table;
  at.room = pad.Room();
  at.language = Pad_LanguageOf(msg);
  // The place points into the match for the handler's changes: a proof that does not cover the
  // pad's table is reported, and the place holds no table.
  if (at.table != nullptr && !held.Check(*at.table, __func__)) at.table = nullptr;
  // The match type is taken from the field; without a field the Place keeps its default, and
  // Register's wrapper turns the message away.
  if (at.table != nullptr) {
    at.session = at.table->Find_Session();
    at.group = at.table->Find_Group();
    at.field = at.table->Find_Field();
    if (at.field != nullptr) at.match_type = at.field->Get_MatchType();
  }
  return at;
}

// With server_language set the text goes out in the program's language instead of the pad's; the
// end-of-entry notices and the bye refusal of the line-up form use this.
void WndField_PadSingle::Notice(const Place& at, const char* literal, bool server_language) {
  handler_.SendNotice(at.socket,
                      Text_SelectLanguage(literal, server_language ? handler_.Host().LanguageIndex() : at.language));
}

bool WndField_PadSingle::RoomFinished(const Place& at) const {
  return at.table->Room_Confirmed(at.room);
}

// An entry number of 0 is an empty place. Two entries fill a table in most events, but an
// individual event needs four, so there a missing third or fourth player makes the table a bye as
// well.
bool WndField_PadSingle::IsBye(const Place& at) const {
  if (at.table->Get_SignupA() == 0 || at.table->Get_SignupB() == 0) return true;
  return IsIndividualType(at.match_type) && (at.table->Get_SignupC() == 0 || at.table->Get_SignupD() == 0);
}

// The account is looked up by the password alone. An empty one is refused before the lookup, so a
// message that lacks the key cannot match an account.
bool WndField_PadSingle::PasswordOk(const std::string& password) const {
  return !password.empty() && !handler_.Settings().TD_FindAccountInSettings(password).empty();
}

std::string WndField_PadSingle::ResultText_forLog(const Place& at, const HistoryOne_newkk& result) const {
  // The adjustments too: one kept under a cleared result, or taken away with it, is named.
  return Text_Bilingual(result.Log_Text(at.field->Get_ScoringMethod(), Lang_Chinese),
                        result.Log_Text(at.field->Get_ScoringMethod(), Lang_English));
}

// Holds copies of the texts, not a pointer to the result, because the caller goes on to change
// that same result. Taken after the change, it would equal the new state and LogPadChange would
// write nothing.
WndField_PadSingle::ResultBefore WndField_PadSingle::Before(const Place& at, const HistoryOne_newkk& result) const {
  ResultBefore before;
  before.complete = result.Is_ValidResult();
  before.record = ResultFields_Text(result);
  before.text = ResultText_forLog(at, result);
  return before;
}

void WndField_PadSingle::LogPadChange(const Place& at, const HistoryOne_newkk& result, const ResultBefore& before,
                                      int kind) {
  // The director's changes always show (an adjustment kept or taken away with them included);
  // the players' only where a complete result changed.
  if (!before.complete && kind != TDLog_PadDirectorChange) return;
  // A pad that sends the same result again leaves the fields equal and ends here. This stands
  // before the rate test, so repeats do not use up the table's allowance for the minute.
  if (ResultFields_Text(result) == before.record) return;
  Log_TD_list* log = handler_.Host().TDLog();
  if (log == nullptr) return;
  // The players' own changes are bounded per table and minute; the director's always show.
  if (kind == TDLog_PadChange && !ChangeRate_Take(at, result.Get_BoardNum())) return;
  const char* literal = kind == TDLog_PadDirectorChange ? kText_PadDirectorChangeLog : kText_PadChangeLog;
  const std::string after = ResultText_forLog(at, result);
  // The old and the new result are themselves bilingual, so each language is built from its own
  // half. Filling the whole text into a placeholder would mix both languages in one entry.
  const std::string text = Text_Bilingual(
      Text_Fill(literal, Lang_Chinese,
                {Text_SelectLanguage(before.text, Lang_Chinese), Text_SelectLanguage(after, Lang_Chinese)}),
      Text_Fill(literal, Lang_English,
                {Text_SelectLanguage(before.text, Lang_English), Text_SelectLanguage(after, Lang_English)}));
  // In the log once the change is stored, with the save that stores it.
  const TDLog_HeldForSave held(*log);
  WndField_TDLog_Add(handler_.Host().OpenMatchFile(), *log, at.group->Get_GroupId(), at.session->Get_RSnum().Code(),
                     at.pad.table_num, kind, std::to_string(result.Get_BoardNum()), text);
}

// A clock set in note_clock_ takes the place of the system clock for the rate windows; both count
// in milliseconds. The times written into the log come from Time_Now and are not affected.
std::int64_t WndField_PadSingle::NowMs() const { return note_clock_ ? note_clock_() : Clock_Milliseconds(); }

// The room is not part of the key, so the open and the closed room of a table share one allowance.
// Section 12, round code 3, table 5 gives "12/3/5".
std::string WndField_PadSingle::RateKey(const Place& at) {
  return std::to_string(at.group->Get_GroupId()) + "/" + std::to_string(at.session->Get_RSnum().Code()) + "/" +
         std::to_string(at.pad.table_num);
}

// A sliding window with the oldest time in front. With a limit of 3 and entries at 0, 10000 and
// 20000 ms, a request at 30000 is refused, while at 60000 the first entry drops out and the
// request is taken. A refused request is not stored, so trying again does not lengthen the wait.
bool WndField_PadSingle::RateWindow_Take(std::deque<std::int64_t>& times, int per_minute, std::int64_t now) {
  // A clock set back counts as a minute gone.
  while (!times.empty() && (now - times.front() >= 60000 || now < times.front())) times.pop_front();
  if (static_cast<int>(times.size()) >= per_minute) return false;
  times.push_back(now);
  return true;
}

// True when the change may have a log entry of its own. Past the limit it is counted instead: the
// boards are collected, and the running total is written with the same since_time for as long as
// the count lasts.
bool WndField_PadSingle::ChangeRate_Take(const Place& at, int board) {
  const std::int64_t now = NowMs();
  ChangeRate& rate = change_rates_[RateKey(at)];
  if (RateWindow_Take(rate.times, kPadChanges_PerMinute, now)) return true;
  // The first change over the limit fixes the start of the count and the place it belongs to.
  // LogOverflow needs them later, when it walks the map without a Place.
  if (rate.overflow == 0) {
    rate.since = now;
    rate.section_id = at.group->Get_GroupId();
    rate.rs_code = at.session->Get_RSnum().Code();
    rate.table_num = at.pad.table_num;
  }
  ++rate.overflow;
  rate.boards.insert(board);
  if (rate.overflow == 1) {
    // One table's counts are told apart by their time: a new minute's never takes the last one's.
    rate.since_time = std::max(Time_Now(), rate.since_time + 1);
  }
  // On disk with the change it counts, by the save that stores it, before the reply.
  if (Log_TD_list* log = handler_.Host().TDLog()) {
    const TDLog_HeldForSave held(*log);
    WndField_TDLog_Add(handler_.Host().OpenMatchFile(), *log, rate.section_id, rate.rs_code, rate.table_num,
                       TDLog_PadChange, BoardsText(rate.boards),
                       Text_FillBoth(kText_PadChangesNotLogged, {std::to_string(rate.overflow)}), rate.since_time);
  }
  return false;
}

// The set sorts the boards and keeps each once, so changes to boards 3, 1 and 3 give "1,3".
std::string WndField_PadSingle::BoardsText(const std::set<int>& boards) {
  std::string text;
  for (int board : boards) text += (text.empty() ? "" : ",") + std::to_string(board);
  return text;
}

// Closes the counts that ChangeRate_Take has opened. Called before each wrapped handler with
// match_ends false, it closes those whose minute is over; with match_ends true it closes every one
// and forgets the windows.
void WndField_PadSingle::LogOverflow(const MatchLock&, bool match_ends) {
  const std::int64_t now = NowMs();
  Log_TD_list* log = handler_.Host().TDLog();
  for (auto& [key, rate] : change_rates_) {
    if (rate.overflow == 0) continue;
    // A round deleted within the minute took its entries, the count among them: the count is
    // the section's then, so it neither dangles under a gone round nor comes back with a new
    // one of its code.
    const GroupOne_kk* section = handler_.Host().Match().FindGroup_byId(rate.section_id);
    const bool round_there = section != nullptr && section->FindSession(RSnum_kk::FromCode(rate.rs_code)) != nullptr;
    // A count stays open while its round exists, the match goes on and less than a minute has
    // passed since it began. A clock that now reads earlier than the start closes it, as otherwise
    // it could stay open until the clock caught up.
    if (round_there && !match_ends && now - rate.since < 60000 && now >= rate.since) continue;
    // With the round still there nothing is written here, since ChangeRate_Take wrote the total at
    // each counted change.
    if (!round_there && log != nullptr) {
      // Every such count of a section shares its key: a second of its own keeps each apart.
      section_count_time_ = std::max(Time_Now(), section_count_time_ + 1);
      WndField_TDLog_Add(handler_.Host().OpenMatchFile(), *log, rate.section_id, TDLog_SectionCode, 0,
                         TDLog_PadChange, BoardsText(rate.boards),
                         Text_FillBoth(kText_PadChangesNotLogged, {std::to_string(rate.overflow)}),
                         section_count_time_);
    }
    // The entry stays in the map with its since_time, which the next count of this table needs to
    // get a later time than this one.
    rate.overflow = 0;
    rate.boards.clear();
  }
  // The keys hold section, round and table numbers but nothing of the match itself, so windows
  // left over would count against the next match that has the same numbers.
  if (match_ends) {
    change_rates_.clear();
    note_times_.clear();
  }
}

// This goes to the server's own log, not to the director's log, and names the pad by socket, peer
// and recorder number so that the change can be traced.
void WndField_PadSingle::LogUnguarded(const Place& at, const std::string& what, const std::string& boards) const {
  ServerLog(what + " without password: socket " + std::to_string(at.socket) + " peer " + handler_.PeerText(at.socket) +
            " recorder " + std::to_string(at.pad.Get_RecorderNum()) + " section " + at.group->Get_GroupName() +
            " table " + std::to_string(at.pad.table_num) + " boards " + boards);
}

// Input modes 0 to 2 belong to single pads and 3 and up to four pads, so a mode suits one kind of
// pad. On false the refusal is already sent and the caller just returns.
bool WndField_PadSingle::Pad_CheckTableKind(SocketId socket, const GroupOne_kk& group, bool four_pads, int language) {
  const int method = group.Get_InputMode();
  const char* refusal = nullptr;
  if (four_pads && method < 3) refusal = kText_PadNotFourPads;
  if (!four_pads && method > 2) refusal = kText_PadNotSinglePad;
  if (refusal == nullptr) return true;
  handler_.Send(socket, CommMsg_base(true, Text_SelectLanguage(refusal, language)));
  return false;
}

// Used by the four-pad handlers too, with a BidSave_Clock of their own, so the two kinds of pad do
// not delay each other's saves.
void WndField_PadSingle::Pad_RecordBidTime(const MatchLock& held, const Place& at, int board, int call_index,
                                           bool auction_finished, BidSave_Clock& clock) {
  // The time since the last stamp is read before the clock is stamped again; the other way round
  // each call would seem to take no time.
  const int seconds = at.table->RoomClock_Seconds(at.room);
  at.table->Set_RoomClock(held, at.room);
  const int rs_code = at.session->Get_RSnum().Code();
  BidUseTime_list* times = handler_.Host().BidUseTimes();
  if (times != nullptr) times->Add(at.group->Get_GroupId(), rs_code, at.pad.table_num, board, call_index, seconds);
  const TimeValue now = Time_Now();
  // The first call starts the interval and does not save by itself, unless it ends the auction.
  if (!clock.started) {
    clock.started = true;
    clock.last = now;
  }
  // Keeps a busy field from writing the file at every call. With the last save at second 100, a
  // call at 110 is kept in memory and one at 111 is saved; the end of an auction saves at once.
  if (auction_finished || Time_Subtract(now, clock.last) > kBidSave_Seconds) {
    const MatchFile_kk* file = handler_.Host().OpenMatchFile();
    if (times != nullptr && file != nullptr) {
      const std::string failure = SideFile_BidUseTime(*file, *times, true);
      (void)failure;
    }
    clock.last = now;
  }
}

// --- Registration, movement sheet, main screen and line-up ---

void WndField_PadSingle::Pad_Register(SocketId socket, const CommMsg_base& msg, const TableOne_TableNum& pad) {
  const int language = Pad_LanguageOf(msg);
  CommMsg_kk reply(kPadMsg_Register);
  Json_SetInt(reply, kPadKey_RecorderNum, pad.Get_RecorderNum());
  Json_SetString(reply, kPadKey_AccessCode, Cipher_EncryptHex(handler_.Settings().Get_AccessCode()));
  // This is the program's language, while the notice that follows is in the language of the pad's
  // message.
  Json_SetInt(reply, "91", handler_.Host().LanguageIndex());
  Json_SetString(reply, kKey_Notes, Text_SelectLanguage(kText_Registered, language));
  handler_.Send(socket, reply);
}

void WndField_PadSingle::Pad_MovementSheet(const Place& at, const CommMsg_base& msg) {
  int round = Json_GetInt(msg, "12");
  // Without a round in the message the pad gets the current one, or the next when its room is
  // finished, since the players then want to know where to go.
  if (round < 1) {
    round = at.session->Get_RSnum().Get_Round();
    if (RoomFinished(at)) ++round;
  }
  const std::string movement = at.group->Get_MovementText();
  // A board group text of fewer than five characters is treated like a missing movement.
  if (movement.empty() || Utf8_CharCount(at.group->Get_BoardGroupText()) < 5) {
    Notice(at, kText_NoMovement);
    return;
  }
  const int rounds = MovementText_RoundCount(movement);
  // Asking past the end shows the last round: in a movement of 7 rounds a room finished in round 7
  // asks for 8 and gets 7. A round count of 0 leaves the number as it is.
  if (rounds > 0 && round > rounds) round = rounds;
  const VSList list = MovementText_RoundToVSList(movement, round, at.group->Get_BoardGroupText());
  // The pad reads the sides in letters whatever its language ("NS1", "EW1"); it lays the sheet
  // out itself.
  const bool ew = at.group->SignupList().HasEWPairs(at.match_type);
  const bool individual = IsIndividualType(at.match_type);
  // The records carry no table number, so it is counted from the section's first table. With a
  // start of 21 the third record is table 23; a section without a start counts from 1.
  int table_num = at.group->Get_StartTableNum() > 0 ? at.group->Get_StartTableNum() : 1;
  Movement_Sheet_recorder_toPad sheet;
  for (const auto& record : list) {
    // The table's word in the pad's language, the boards as stored, as the pad lays out.
    const PeerText table_word = PeerText_Joined(
        {PeerText_Plain(std::to_string(table_num)), Text_SelectLanguage(For::Peer, kText_TableWord, at.language)});
    const PeerText middle = record.Get_Boards().empty()
                                ? table_word
                                : PeerText_Joined({table_word, "(", PeerText_Plain(record.Get_Boards()), ")"});
    sheet.AddLine(PeerText_Plain(SheetSide_Text(record.Get_Home(), record.Get_Third(), ew, individual)), middle,
                  PeerText_Plain(SheetSide_Text(record.Get_Away(), record.Get_Fourth(), ew, individual)));
    ++table_num;
  }
  const bool teams = IsTeamTwoRooms(at.match_type);
  // The three column captions travel as one text parted by semicolons, in the order left, middle,
  // right of the sheet's lines.
  const std::string header =
      Text_SelectLanguage(teams ? kText_HomeTeam : kPeer_SheetSouthNorth, at.language) + ";" +
      Text_SelectLanguage(teams ? kText_TableWord : kPeer_SheetTableBoard, at.language) + ";" +
      Text_SelectLanguage(teams ? kText_AwayTeam : kPeer_SheetEastWest, at.language);
  CommMsg_kk reply(103);
  Json_SetString(reply, "88", header);
  Json_SetInt(reply, "13", rounds);
  Json_SetInt(reply, "12", round);
  Json_SetInt(reply, "10", at.pad.table_num);
  Json::Value lines(Json::arrayValue);
  sheet.ToJson(lines);
  Json_SetMember(reply, "85", std::move(lines));
  handler_.Send(at.socket, reply);
}

void WndField_PadSingle::Pad_MainScreen(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  if (!Pad_CheckTableKind(at.socket, *at.group, false, at.language)) return;
  // Key 82 asks for the board list directly, which passes over both the line-up form and the
  // switch to the check list.
  if (Json_GetBool(msg, "82")) {
    Pad_SendBoardList(held, at, "", true, Json_GetBool(msg, "89"));
    return;
  }
  // Missing line-ups come before the boards: the pad gets the form in place of the list until the
  // names are there.
  if (Pad_LineUpNeeded(held, at)) {
    Pad_SendLineUpForm(at);
    return;
  }
  Pad_SendBoardList(held, at, "", false, false);
}

// Picks the screen that fits the room's state. A confirmed room gets the end notice, a room with
// every board valid gets the check list unless the list was asked for straight, and any other room
// gets the board list. Handlers that end here after a change therefore move the pad on by
// themselves when the last board is in.
void WndField_PadSingle::Pad_SendBoardList(const MatchLock& held, const Place& at, const std::string& notice,
                                           bool straight, bool passed_back) {
  TableOne_kk& table = *at.table;
  if (RoomFinished(at)) {
    Notice(at, kText_PadEndOfEntry, true);
    return;
  }
  // The test for an empty room keeps a room without boards on the board list; there is nothing in
  // it to check.
  if (!straight && !table.Room(at.room).empty() && table.Room_AllValid(at.room)) {
    Pad_SendCheckList(held, at, true);
    return;
  }
  std::string home, away;
  // Other events send both texts empty. In a team event an entry that cannot be found leaves just
  // the label.
  if (IsTeamType(at.match_type)) {
    home = Text_SelectLanguage(kText_Home, at.language);
    away = Text_SelectLanguage(kText_Away, at.language);
    if (const SignupOne_kk* a = at.group->SignupList().FindEntry(table.Get_SignupA())) home += a->Get_Name();
    if (const SignupOne_kk* b = at.group->SignupList().FindEntry(table.Get_SignupB())) away += b->Get_Name();
  }
  Json::Value boards;
  table.Build_BoardNumList_toPad(boards, IsBye(at), at.room, at.match_type);
  CommMsg_kk reply(111);
  Json_SetString(reply, "87", WndField_TableInfoText(table, at.pad.table_num, at.language));
  if (!notice.empty()) Json_SetString(reply, "92", notice);
  Json_SetString(reply, "121", home);
  Json_SetString(reply, "122", away);
  Json_SetMember(reply, "85", std::move(boards));
  Json_SetBool(reply, "82", straight);
  Json_SetBool(reply, "89", passed_back);
  handler_.Send(at.socket, reply);
}

// The scores of both rooms are worked out before the lines are built, so the pad does not see
// scores of results that have changed since.
void WndField_PadSingle::Pad_SendCheckList(const MatchLock& held, const Place& at, bool flag) {
  const int game_type = IsTrickScoring(at.field->Get_ScoringMethod()) ? 7 : at.field->GameType();
  HistoryMap_CalcScores(held, at.table->Room(Room_Open), game_type);
  HistoryMap_CalcScores(held, at.table->Room(Room_Closed), game_type);
  Json::Value lines(Json::arrayValue);
  at.table->BoardHistories_toPad(lines, at.room, at.language);
  CommMsg_kk reply(115);
  Json_SetString(reply, "87", WndField_TableInfoText(*at.table, at.pad.table_num, at.language));
  Json_SetMember(reply, "85", std::move(lines));
  Json_SetBool(reply, "82", flag);
  handler_.Send(at.socket, reply);
}

bool WndField_PadSingle::Pad_LineUpNeeded(const MatchLock& held, const Place& at) {
  // The names the entries give are stored, so the line-up form shows them.
  GroupOne_FillTableNames_fromSignups(held, *at.group, at.match_type, *at.table);
  return TableOne_LineUpNeeded(*at.group, at.match_type, *at.table, at.room);
}

// Returns "" with json filled, or the refusal in the pad's language with json untouched, so a
// caller must look at the text before it uses the form.
std::string WndField_PadSingle::FillLineUpForm(const Place& at, Json::Value& json) {
  if (IsIndividualType(at.match_type)) return Text_SelectLanguage(kText_IndividualNotSet, at.language);
  const TableOne_kk& table = *at.table;
  const PeerText caption = WndField_TableInfoText(For::Peer, table, at.pad.table_num, at.language);
  // The sides change places between the rooms. With entries A = 3 and B = 8, entry 3 sits
  // North-South in the open room and East-West in the closed one.
  const int ns_entry = at.room == Room_Open ? table.Get_SignupA() : table.Get_SignupB();
  const int ew_entry = at.room == Room_Open ? table.Get_SignupB() : table.Get_SignupA();
  const SignupOne_kk* ns = at.group->SignupList().FindEntry(ns_entry);
  const SignupOne_kk* ew = at.group->SignupList().FindEntry(ew_entry);
  if (ns == nullptr || ew == nullptr)
    return Text_Fill(kText_TeamMissing, at.language, {std::to_string(ns == nullptr ? ns_entry : ew_entry)});
  // Player names 0 to 3 are the open room's and 4 to 7 the closed room's, each in the order North,
  // East, South, West. The form has its own order, so the names are set by seat and not copied in
  // a row.
  const int base = at.room == Room_Open ? 0 : 4;
  Set_Line_up_toPad form;
  form.Set_NorthName(PlayerName_Text(table, base + 0));
  form.Set_EastName(PlayerName_Text(table, base + 1));
  form.Set_SouthName(PlayerName_Text(table, base + 2));
  form.Set_WestName(PlayerName_Text(table, base + 3));
  const int round = at.session->Get_RSnum().Get_Round();
  // This applies from round 2 on and when both East and West are still empty, so a name already
  // given is not overwritten. The names go into the form alone; the table stores them when the pad
  // sends the form back.
  if (MatchType_IsPairMovement(at.match_type) && round > 1 && form.Get_EastName().Text().empty() &&
      form.Get_WestName().Text().empty()) {
    // The East-West pair sat East-West at the same table number last round: its names carry over.
    const SessionOne_kk* previous = at.group->FindRound(round - 1);
    const TableOne_kk* before = previous != nullptr ? previous->GetTable(table.Get_TableNum()) : nullptr;
    // The table of the last round counts if the same entry was B there and neither side was empty.
    // Its open-room names 1 and 3 are East and West.
    if (before != nullptr && before->Get_SignupB() == ew_entry && before->Get_SignupA() != 0 &&
        before->Get_SignupB() != 0) {
      form.Set_EastName(PlayerName_Text(*before, 1));
      form.Set_WestName(PlayerName_Text(*before, 3));
    }
  }
  form.Set_Caption(caption);
  if (IsTeamType(at.match_type)) {
    if (const SignupOne_kk* a = at.group->SignupList().FindEntry(table.Get_SignupA()))
      form.Set_HomeText(a->NumberedName(For::Peer, at.match_type, false));
    if (const SignupOne_kk* b = at.group->SignupList().FindEntry(table.Get_SignupB()))
      form.Set_AwayText(b->NumberedName(For::Peer, at.match_type, false));
  }
  form.ns_members = ns->TaggedMembers(For::Peer);
  form.ew_members = ew->TaggedMembers(For::Peer);
  form.ToJson(json);
  return "";
}

// A form that cannot be filled goes out as a notice with the reason, so the pad does not open an
// empty form.
void WndField_PadSingle::Pad_SendLineUpForm(const Place& at) {
  Json::Value form;
  const std::string error = FillLineUpForm(at, form);
  if (!error.empty()) {
    handler_.SendNotice(at.socket, error);
    return;
  }
  CommMsg_kk reply(121);
  Json_SetMember(reply, "85", std::move(form));
  handler_.Send(at.socket, reply);
}

void WndField_PadSingle::Pad_LineUpForm(const Place& at) {
  if (IsIndividualType(at.match_type)) return Notice(at, kText_IndividualNoLineUp);
  // Individual events have left above, so the first two entries are enough to tell a bye here.
  if (at.table->Get_SignupA() == 0 || at.table->Get_SignupB() == 0) return Notice(at, kText_ByeNoLineUp, true);
  if (RoomFinished(at)) return Notice(at, kText_PadEndOfEntry, true);
  Pad_SendLineUpForm(at);
}

void WndField_PadSingle::Pad_PlayerNames(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  if (IsIndividualType(at.match_type)) return Notice(at, kText_NoNeedNames);
  const std::string names[4] = {Json_GetString(msg, "110"), Json_GetString(msg, "111"), Json_GetString(msg, "112"),
                                Json_GetString(msg, "113")};  // North, East, South, West
  // The names run North, East, South, West, so 0 and 2, and 1 and 3, are partners. Two empty names
  // do not count as the same.
  if ((!names[0].empty() && names[0] == names[2]) || (!names[1].empty() && names[1] == names[3]))
    return Notice(at, kText_SameNames);
  // A player already in the other room empties the table's line-ups, so the new one is stored
  // with a warning and the other room is asked for its line-up again; a refusal below puts the
  // names back.
  std::string repeated;
  // All eight names are kept, not just this room's four, because RoomPlayerNames below can change
  // the other room as well.
  std::string before[8];
  for (int i = 0; i < 8; ++i) before[i] = at.table->Get_PlayerName(i);
  if (IsTeamTwoRooms(at.match_type)) repeated = at.table->RoomPlayerNames(held, names, at.room != Room_Open);
  // The check of the session comes after the change to the other room, which is why a refusal has
  // to write all eight names back before it returns.
  const std::string refusal = at.session->Check_RepeatedNames(names, at.table, at.room != Room_Open, at.language);
  if (!refusal.empty()) {
    for (int i = 0; i < 8; ++i) at.table->Set_PlayerName(held, i, before[i]);
    handler_.SendNotice(at.socket, refusal);
    return;
  }
  at.table->Set_RoomLineUp(held, names, at.room);
  std::string text = Text_SelectLanguage(kText_NamesStored, at.language);
  // The names found in the other room stand in brackets before the warning. They do not stop the
  // storing; the players are just asked to look again.
  if (!repeated.empty()) text += "[" + repeated + "]," + Text_SelectLanguage(kText_NameInOtherRoom, at.language);
  handler_.SendNotice(at.socket, text);
}

// --- Board details, input and auction ---

void WndField_PadSingle::Pad_BoardDetails(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  if (!Pad_CheckTableKind(at.socket, *at.group, false, at.language)) return;
  if (Pad_LineUpNeeded(held, at)) return Pad_SendLineUpForm(at);
  const int board = Json_GetInt(msg, "25");
  // Board -1 is no board: the pad asks for the check list with it, and the room clock is not
  // touched.
  if (board == -1) return Pad_SendCheckList(held, at, true);
  // Stamped before the reply leaves, so a pad's first call can never be timed from earlier.
  at.table->Set_RoomClock(held, at.room);
  Pad_SendBoardDetails(at, board);
}

void WndField_PadSingle::Pad_SendBoardDetails(const Place& at, int board) {
  const HistoryOne_newkk* result = at.table->FindHistory_byBoard(board, at.room);
  if (result == nullptr) return Notice(at, kText_NoDetails);
  const int method = at.group->Get_InputMode();
  const bool tricks = IsTrickScoring(at.field->Get_ScoringMethod());
  const bool mini = at.field->GameType() == 2;
  BoardOne_InputData data;
  // The tray is for input modes 1 and 2, and mode 2 sets the screen flag too. Trick scoring and
  // game type 2 have no tray whatever the mode.
  data.Set_Tray((method == 1 || method == 2) && !tricks && !mini);
  data.Set_Screen(method == 2);
  data.Set_MiniBridge(mini);
  data.Set_TrickScoring(tricks);
  data.Set_BoardNum(board);
  // Trick scoring takes the vulnerability of game type 7, the same type Pad_SendCheckList scores
  // with, so both screens agree.
  data.Set_Vul(Vul_OfBoard(board, tricks ? 7 : at.field->GameType()));
  data.Set_ContractCode(result->Get_ContractCode());
  data.Set_Doubling(result->Get_Doubled());
  data.Set_Declarer(result->Get_Declarer());
  // A board that has a result but no lead is sent with '0', while a board without a result keeps
  // the stored kLead_None. The pad can thus tell the two apart.
  data.Set_Lead(result->Get_Result() != kResult_None && result->Get_Lead() == kLead_None ? '0' : result->Get_Lead());
  data.Set_Result(result->Get_Result());
  data.Set_AuctionText(PeerText_Plain(Auction_ToText(result->Auction())));
  const int base = at.room == Room_Open ? 0 : 4;
  data.Set_NorthName(PlayerName_Text(*at.table, base + 0));
  data.Set_SouthName(PlayerName_Text(*at.table, base + 2));
  data.Set_EastName(PlayerName_Text(*at.table, base + 1));
  data.Set_WestName(PlayerName_Text(*at.table, base + 3));
  // The record starts at 0, which is a seat number, so -1 has to be set for a board without a
  // known leader.
  data.Set_PointsLeader(-1);
  if (tricks) {
    if (const DealList_kk* deals = at.field->DealList_forGroup(at.group->Get_GroupId(), at.session->Get_RSnum().Code())) {
      const DealList_kk::DealOne_kk deal = deals->FindByBoard(board);
      const std::string summary = deal.PointsSummaryText();
      if (!summary.empty()) {
        // "<leader>;<North-South>;<East-West>"
        const auto first = summary.find(';');
        // For "2;23;17" the separators are at 1 and 4, which gives leader 2, North-South 23 and
        // East-West 17. Without a second separator the leader alone is set and both points texts
        // stay empty.
        const auto second = first == std::string::npos ? first : summary.find(';', first + 1);
        data.Set_PointsLeader(std::atoi(summary.substr(0, first).c_str()));
        if (second != std::string::npos) {
          data.Set_NSPoints(PeerText_Plain(summary.substr(first + 1, second - first - 1)));
          data.Set_EWPoints(PeerText_Plain(summary.substr(second + 1)));
        }
      }
    }
  }
  Json::Value json;
  data.JsonIO(json, true);
  CommMsg_kk reply(131);
  Json_SetMember(reply, "85", std::move(json));
  handler_.Send(at.socket, reply);
}

void WndField_PadSingle::Pad_BoardInput(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  BoardOne_InputData in;
  Json::Value record = Json_GetMember(msg, "85");
  // A message without a proper record is read as an empty object. Its board number is then 0, and
  // the lookup below decides whether such a board exists.
  if (!record.isObject()) record = Json::Value(Json::objectValue);
  in.JsonIO(record, false);
  HistoryOne_newkk* result = at.table->FindHistory_byBoard(in.Get_BoardNum(), at.room);
  if (result == nullptr) return Notice(at, kText_NoDetails);
  // A pad's values reach the scoring as they are, so what no result can hold is refused here.
  if (!PadInput_Valid(in)) return Notice(at, kText_PadBadInput);
  // The state is kept before Set_Result: the old fields for the log, and the adjustments and the
  // room's check state to be put back afterwards.
  const ResultBefore before = Before(at, *result);
  const std::string adjust_ns = result->Get_AdjustNS();
  const std::string adjust_ew = result->Get_AdjustEW();
  const uint8_t complete = at.table->RoomComplete(at.room);
  if (!result->Set_Result(held, static_cast<unsigned char>(in.Get_ContractCode()), in.Get_Doubling(), in.Get_Declarer(),
                          in.Get_Result()))
    return Notice(at, kText_PadBadInput);
  result->Set_Lead(held, in.Get_Lead() == 0 ? kLead_None : in.Get_Lead());
  // The players enter contract and tricks. The director's adjustments and the room's check state
  // are put back, so a pad's input does not alter them.
  result->Set_AdjustNS(held, adjust_ns);
  result->Set_AdjustEW(held, adjust_ew);
  at.table->Set_RoomComplete(held, at.room, complete);
  // Runs after the pad's values are stored, so on a board with a finished auction the contract of
  // the auction stands over the one the pad sent.
  if (Auction_IsFinished(result->Auction())) result->Apply_AuctionContract(held);
  LogPadChange(at, *result, before);
  handler_.LogBoardEnteredAgain(held, *at.table, at.pad.table_num, *result);
  // If this was the last missing board, the list becomes the check list.
  Pad_SendBoardList(held, at, "", false, false);
}

void WndField_PadSingle::Pad_Call(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  const int board = Json_GetInt(msg, "25");
  const int code = Json_GetInt(msg, "27");
  const bool flag = Json_GetBool(msg, "82");
  std::string pad_text = Json_GetString(msg, "83");
  HistoryOne_newkk* result = at.table->FindHistory_byBoard(board, at.room);
  if (result == nullptr) return Notice(at, kText_CallNoBoard);
  if (Auction_IsFinished(result->Auction())) return Notice(at, kText_BiddingEnded);
  // The pad may send the auction as it shows it. If that cannot be read or differs from the stored
  // calls, the call is refused, since it was chosen on another auction than the server's. Without
  // the text the comparison is left out.
  if (!pad_text.empty()) {
    Auction_vx pad_auction;
    if (!Auction_TextIO(pad_auction, pad_text, false).empty() || !Auction_SameCalls(pad_auction, result->Auction()))
      return Notice(at, kText_BidListError);
  }
  // The range is checked before the code is narrowed to a char. Otherwise 261 would usually shrink
  // to 5 and pass as another call.
  if (code < 0 || code > 127) return Notice(at, Auction_Msg_NotACall);
  const std::string refusal = Auction_CheckCall(result->Auction(), static_cast<char>(code));
  if (!refusal.empty()) {
    handler_.SendNotice(at.socket, Text_SelectLanguage(refusal, at.language));
    return;
  }
  const ResultBefore before = Before(at, *result);
  // A new call makes the stored contract and result void, so both are emptied and the room loses
  // its check mark. The old state is already in before, which lets the log show what was lost.
  const bool cleared = result->Set_Result(held, 0, 0, -1, kResult_None);
  (void)cleared;
  at.table->Set_RoomComplete(held, at.room, 0);
  Auction_vx auction = result->Auction();
  Auction_Append(auction, static_cast<char>(code), flag);
  auction.back().SetTime(Time_Now());
  result->Set_Auction(held, std::move(auction));

  const bool finished = Auction_IsFinished(result->Auction());
  // The index counts from 0, so after the first call, with one in the list, it is 0. When the
  // auction is finished the times are saved at once.
  Pad_RecordBidTime(held, at, board, static_cast<int>(result->Auction().size()) - 1, finished, bid_save_);
  const bool cleared_again = result->Set_Result(held, 0, 0, -1, kResult_None);
  (void)cleared_again;
  at.table->Set_RoomComplete(held, at.room, 0);
  // The contract is taken from the auction after the result was emptied; in the other order the
  // emptying would remove it again.
  if (finished) result->Apply_AuctionContract(held);
  LogPadChange(at, *result, before);
  handler_.LogBoardEnteredAgain(held, *at.table, at.pad.table_num, *result);

  CommMsg_kk reply(151);
  // The accepted call is sent back with its flag. On a refusal the pad gets a notice instead of
  // this echo.
  Json_SetInt(reply, "27", code);
  Json_SetBool(reply, "82", flag);
  handler_.Send(at.socket, reply);
}

void WndField_PadSingle::Pad_UndoLastCall(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  const int board = Json_GetInt(msg, "25");
  const bool no_password = Json_GetBool(msg, "82");
  if (!no_password && !PasswordOk(Json_GetString(msg, "23"))) return Notice(at, kText_PadTDPassword);
  HistoryOne_newkk* result = at.table->FindHistory_byBoard(board, at.room);
  if (result == nullptr) return Notice(at, kText_NoBoard);
  // Taking back a call from an empty auction is no error: nothing changes, and the pad gets the
  // board as it is.
  if (!result->Auction().empty()) {
    Auction_vx auction = result->Auction();
    auction.pop_back();
    result->Set_Auction(held, std::move(auction));
    if (no_password) LogUnguarded(at, "last call taken back", std::to_string(board));
  }
  // The whole board goes back, so the pad draws the auction from the server's state and not from
  // its own copy.
  Pad_SendBoardDetails(at, board);
}

void WndField_PadSingle::Pad_MarkSeatCall(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  const int board = Json_GetInt(msg, "25");
  const int seat = Json_GetInt(msg, "14");
  HistoryOne_newkk* result = at.table->FindHistory_byBoard(board, at.room);
  if (result == nullptr) return Notice(at, kText_NoBoardMark);
  if (Auction_IsFinished(result->Auction())) return Notice(at, kText_BiddingEnded);
  Auction_vx auction = result->Auction();
  // The mark is set on a copy. If the seat has not called yet, the refusal leaves the stored
  // auction as it was.
  if (!Auction_MarkLastCallOfSeat(auction, board, seat)) return Notice(at, kText_SeatNotCalled);
  result->Set_Auction(held, std::move(auction));
  CommMsg_kk reply(155);
  Json_SetInt(reply, "14", seat);
  handler_.Send(at.socket, reply);
}

// --- The check and the director's functions ---

void WndField_PadSingle::Pad_CheckCompleted(const MatchLock& held, const Place& at) {
  // A room the director verified is confirmed whatever it holds: its empty boards were not played.
  if (!at.table->Room_Confirmed(at.room) && !at.table->Room_AllValid(at.room))
    return Notice(at, kText_BoardNotInput);
  // 1 marks the room as checked. A further call in the room's auction sets it back to 0 in
  // Pad_Call.
  at.table->Set_RoomComplete(held, at.room, 1);
  handler_.Send(at.socket, CommMsg_base(true, Text_SelectLanguage(kText_CheckCompleted, at.language)));
}

void WndField_PadSingle::Pad_ClearCheckFlag(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  if (!PasswordOk(Json_GetString(msg, "23"))) return Notice(at, kText_PadTDPassword);
  // The director reopens the room: the boards entered at the program are the pads' again too.
  at.table->Room_OpenToPads(held, at.room);
  Notice(at, kText_CheckCleared);
  // The change came from a pad, so the program's window has to be asked to draw the table again.
  handler_.Host().RequestRepaint();
  Pad_SendCheckList(held, at, true);
}

void WndField_PadSingle::Pad_TDView(const Place& at, const CommMsg_base& msg) {
  const std::string password = Json_GetString(msg, "23");
  if (!PasswordOk(password)) return Notice(at, kText_PadTDPassword);
  Json::Value boards;
  at.table->Build_BoardNumList_toPad(boards, IsBye(at), at.room, at.match_type);
  // The pad names in key 81 the message id it wants as the reply, so one request can serve several
  // of its screens.
  CommMsg_base reply(Json_GetInt(msg, "81"));
  Json_SetString(reply, "87", WndField_TableInfoText(*at.table, at.pad.table_num, at.language));
  Json_SetMember(reply, "85", std::move(boards));
  Json_SetString(reply, "23", password);
  handler_.Send(at.socket, reply);
}

void WndField_PadSingle::Pad_TDViewBoards(const Place& at, const CommMsg_base& msg) {
  if (RoomFinished(at)) return Notice(at, kText_PadEndOfEntry, true);
  const std::string password = Json_GetString(msg, "23");
  if (!PasswordOk(password)) return Notice(at, kText_PadTDPassword);
  Json::Value boards;
  at.table->Build_BoardNumList_toPad(boards, false, at.room, at.match_type);
  CommMsg_kk reply(196);
  Json_SetString(reply, "87", WndField_TableInfoText(*at.table, at.pad.table_num, at.language));
  Json_SetMember(reply, "85", std::move(boards));
  // Here key 81 is handed back as it came and the reply is always 196, unlike in Pad_TDView, where
  // it is the reply's id.
  if (Json_HasMember(msg, "81")) Json_SetMember(reply, "81", msg["81"]);
  Json_SetString(reply, "23", password);
  handler_.Send(at.socket, reply);
}

namespace {

// A board the director reset with the referee password is the pads' to enter again, as a board
// the director cleared at the program: the room is theirs again, and their entry of it is logged.
void ReopenToPads(const MatchLock& held, const WndField_PadSingle::Place& at, HistoryOne_newkk& result,
                  bool had_entry) {
  at.table->Room_GiveBackToPads(held, at.room, result, had_entry);
}

void CancelResult(const MatchLock& held, HistoryOne_newkk& result) {
  // The clear takes the auction along and comes first, so the toggle starts from a cleared result
  // even when the board was already cancelled.
  result.Clear_Result(held, true);
  const bool cancelled = result.Toggle_Contract(held, Call_Cancelled);
  (void)cancelled;
}

}  // namespace

void WndField_PadSingle::Pad_CancelBoards(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  if (RoomFinished(at)) return Notice(at, kText_PadEndOfEntry, true);
  const std::string text = Json_GetString(msg, "25");
  std::vector<int> boards;
  // A list that cannot be read and an empty one are refused alike, before a board is touched.
  if (!Text_ParseNumberList(boards, text, true) || boards.empty()) return Notice(at, kText_SelectBoards);
  for (int board : boards) {
    HistoryOne_newkk* result = at.table->FindHistory_byBoard(board, at.room);
    // A number that is not a board of this room is passed over and the others are still handled.
    // The reply repeats the list as the pad sent it, such numbers included.
    if (result == nullptr) continue;
    const ResultBefore before = Before(at, *result);
    CancelResult(held, *result);
    LogPadChange(at, *result, before);
  }
  LogUnguarded(at, "boards cancelled", text);
  handler_.SendNotice(at.socket, Text_SelectLanguage(kText_Cleared, at.language) + ", " + text);
}

void WndField_PadSingle::Pad_TDClearBoards(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  if (RoomFinished(at)) return Notice(at, kText_PadEndOfEntry, true);
  if (!PasswordOk(Json_GetString(msg, "23"))) return Notice(at, kText_PadTDPassword);
  std::vector<int> boards;
  if (!Text_ParseNumberList(boards, Json_GetString(msg, "25"), true) || boards.empty())
    return Notice(at, kText_SelectBoards);
  const bool with_auction = Json_GetBool(msg, "82");
  const bool cancel = Json_GetBool(msg, "89");
  for (int board : boards) {
    HistoryOne_newkk* result = at.table->FindHistory_byBoard(board, at.room);
    if (result == nullptr) continue;
    const ResultBefore before = Before(at, *result);
    // Asked before the clear, which would take away the very entry it asks about.
    const bool had_entry = result->Has_Entry();
    // The second argument decides whether the auction goes too. Cancelling takes it whatever key
    // 82 says, because a cancelled board is not played from its auction.
    result->Clear_Result(held, with_auction || cancel);
    if (cancel) {
      const bool cancelled = result->Toggle_Contract(held, Call_Cancelled);
      (void)cancelled;
    }
    // A cancelled board is not one for the pads to enter again, so it is handed back as if it had
    // held no entry.
    ReopenToPads(held, at, *result, had_entry && !cancel);
    // The director's kind makes the change show even where the result was incomplete, and it is
    // not held to the players' limit per minute.
    LogPadChange(at, *result, before, TDLog_PadDirectorChange);
  }
  Pad_SendBoardList(held, at, "", false, false);
}

void WndField_PadSingle::Pad_TDResetBoard(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  if (!PasswordOk(Json_GetString(msg, "23"))) return Notice(at, kText_PadTDPassword);
  HistoryOne_newkk* result = at.table->FindHistory_byBoard(Json_GetInt(msg, "25"), at.room);
  if (result == nullptr) return Notice(at, kText_NoBoard);
  const ResultBefore before = Before(at, *result);
  const bool had_entry = result->Has_Entry();
  // The auction stays here, unlike in Pad_TDClearBoards with key 82. The old state and had_entry
  // are both taken before this line, as the log and the reopening need them.
  result->Clear_Result(held, false);
  ReopenToPads(held, at, *result, had_entry);
  LogPadChange(at, *result, before, TDLog_PadDirectorChange);
  Pad_SendBoardList(held, at, "", false, false);
}

void WndField_PadSingle::Pad_TDFetchContract(const Place& at, const CommMsg_base& msg) {
  if (!PasswordOk(Json_GetString(msg, "23"))) return Notice(at, kText_PadTDPassword);
  const int board = Json_GetInt(msg, "25");
  const HistoryOne_newkk* result = at.table->FindHistory_byBoard(board, at.room);
  if (result == nullptr) return Notice(at, kText_NoBoardFetch);
  const BidUseTime_list* times = handler_.Host().BidUseTimes();
  CommMsg_kk reply(159);
  Json_SetInt(reply, "25", board);
  // Without a list of bidding times an empty one writes the text, so the pad gets the calls in the
  // same form. The zeros in its place of section, round and table do not matter then, since
  // nothing is stored under them.
  Json_SetString(reply, "83",
                 times != nullptr ? times->Calls_Text(result->Auction(), at.group->Get_GroupId(),
                                                      at.session->Get_RSnum().Code(), at.pad.table_num, board)
                                  : BidUseTime_list().Calls_Text(result->Auction(), 0, 0, 0, board));
  Json_SetInt(reply, "14", result->Get_Declarer());
  // Cast through unsigned char as in PadInput_Valid, so a code above 127 does not reach the pad as
  // a negative number.
  Json_SetInt(reply, "27", static_cast<unsigned char>(result->Get_ContractCode()));
  Json_SetInt(reply, "28", static_cast<unsigned char>(result->Get_Doubled()));
  Json_SetInt(reply, "9", at.field->Get_ScoringMethod());
  Json_SetString(reply, "18", PlayList_ToText(result->Play()));
  handler_.Send(at.socket, reply);
}

void WndField_PadSingle::Pad_CallTD(const Place& at) {
  // With the function switched off the pad is told so, and nothing reaches the director.
  if (!handler_.Settings().Get_CallTD()) return Notice(at, kText_CallTDOff);
  // The director reads it whole in the director's language, whatever the pad's.
  const int language = handler_.Host().LanguageIndex();
  const std::string text =
      Text_Fill(kText_CallTD, language, {WndField_TableCallText(*at.table, at.pad.table_num, language)});
  // The host queues it under its notice mutex and starts one alert; no thread here.
  handler_.Host().AddCallTD(text);
  Notice(at, kText_CallTDDone);
}

// Notes have windows of their own, apart from the result changes, so many changes at a table do
// not stop it from writing a note. A message takes one place whatever number of boards it names.
bool WndField_PadSingle::NoteRate_Take(const Place& at) {
  return RateWindow_Take(note_times_[RateKey(at)], kPadNotes_PerMinute, NowMs());
}

void WndField_PadSingle::Pad_TDNotes(const MatchLock& held, const Place& at, const CommMsg_base& msg) {
  if (RoomFinished(at)) return Notice(at, kText_PadEndOfEntry, true);
  const bool clear = msg.MsgID() == 197;
  // Key 23 holds the note here, while in the director's messages it holds the password.
  const std::string note = Json_GetString(msg, "23");
  const std::string text = Json_GetString(msg, "25");
  std::vector<int> boards;
  if (!Text_ParseNumberList(boards, text, true) || boards.empty()) return Notice(at, kText_SelectBoards);
  // Asked after the list is known to be good and before the first board changes: a bad list does
  // not use up the allowance, and a refused message changes nothing. A message without a note is
  // not limited.
  if (!note.empty() && !NoteRate_Take(at)) return Notice(at, kText_LogTooFast);
  const bool with_auction = Json_GetBool(msg, "82");
  for (int board : boards) {
    HistoryOne_newkk* result = at.table->FindHistory_byBoard(board, at.room);
    if (result == nullptr) continue;
    const ResultBefore before = Before(at, *result);
    // Clearing keeps the auction unless key 82 is set. Cancelling removes it in any case, through
    // CancelResult.
    if (clear)
      result->Clear_Result(held, with_auction);
    else
      CancelResult(held, *result);
    LogPadChange(at, *result, before);
  }
  LogUnguarded(at, clear ? "boards cleared" : "boards cancelled", text);
  // The note is written once for the whole message, with the board list as the pad sent it. The
  // changes of the single boards are logged in the loop above.
  if (!note.empty()) {
    if (Log_TD_list* log = handler_.Host().TDLog())
      WndField_TDLog_Add(handler_.Host().OpenMatchFile(), *log, at.group->Get_GroupId(), at.session->Get_RSnum().Code(),
                         at.pad.table_num, clear ? TDLog_PadClear : TDLog_PadCancel, text, note);
  }
  handler_.SendNotice(at.socket,
                      Text_SelectLanguage(clear ? kText_NotesCleared : kText_NotesCancelled, at.language) + ", " + text);
}
