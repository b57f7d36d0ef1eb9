#pragma once
// The four-pad protocol (one pad per seat): joining, taking a seat, the deal, the auction,
// the play of the cards, claims and the end of a board. Each room of a table keeps its live
// state in the table (Pad4_TableBase_Realtime); every request is checked against it. Every
// handler runs on the device server's dispatch thread with the match mutex held.
#include <string>

#include "devices/handler/device_handler.h"
#include "devices/handler/pad_single.h"
#include "model/table_pad_state.h"

// Message ids of the four-pad protocol.
inline constexpr int kPad4Msg_Join = 161;
inline constexpr int kPad4Msg_TakeSeat = 162;
inline constexpr int kPad4Msg_Snapshot = 165;
inline constexpr int kPad4Msg_Ready = 166;
inline constexpr int kPad4Msg_Deal = 167;
inline constexpr int kPad4Msg_Call = 168;
inline constexpr int kPad4Msg_MarkCall = 169;
inline constexpr int kPad4Msg_Contract = 171;
inline constexpr int kPad4Msg_PlayCard = 173;
inline constexpr int kPad4Msg_Claim = 174;
inline constexpr int kPad4Msg_ClaimAnswer = 175;
inline constexpr int kPad4Msg_BoardEnd = 178;

// The four-pad application version the server speaks; only major and minor must match.
inline constexpr const char* kPad4_ServerVersion = "7.26.79";

// Texts shared with the tests.
inline constexpr const char* kText_Pad4Version = "4平板录分器和算分服务器,版本不一致.||Please update the recorder app[cn:4平板录分器和算分服务器,版本不一致].||<其它>";
// Written with "||" so that English pads read their own half.
inline constexpr const char* kText_Pad4PlayEnd = "本桌比赛已经结束.|| Play end[cn:本桌已经结束].||<其它>";
inline constexpr const char* kText_Pad4SeatTaken = "要进入的座位已经有人了.||The seat you want to take is already occupied[cn:要进入的座位已经有人了].||<其它>";
// A seat asked with a piece of a member's name that the list of 161 split at its joiner.
inline constexpr const char* kText_Pad4NameCut = "牌手名字没有完整收到: %1. 请裁判修改队员名字中的\"#\"后再入座.||The player's name did not arrive whole: %1. Have the director take the \"#\" out of the member's name, then take the seat again.||<其它>";
inline constexpr const char* kText_Pad4NotYourTurn = "没轮到你叫牌.||It's not your turn to bid[cn:没轮到你叫牌].||<其它>";
inline constexpr const char* kText_Pad4NotPlayingSeat = "不是当前出牌座位.||Not the current playing seat.[cn:不是当前出牌座位].||<其它>";
inline constexpr const char* kText_Pad4NotInHand = "手中没这张牌.||I don't have this card in my hand.[cn:手中没这张牌].||<其它>";
inline constexpr const char* kText_Pad4FollowSuit = "请出本轮第一张花色的牌.||Please play the first suit card of this round.[cn:请出本轮第一张花色的牌].||<其它>";
inline constexpr const char* kText_Pad4NotDeclarer = "不是庄家.||Not the declarer.[cn:不是庄家].||<其它>";
inline constexpr const char* kText_Pad4NoOpponent = "对手不在座位.||The opponent is not in the seat.[cn:对手不在座位].||<其它>";
inline constexpr const char* kText_Pad4ClaimRange = "声称的结果不可能.||The claimed result is not possible.[cn:声称的结果不可能].||<其它>";  // a claim no trick count can reach
inline constexpr const char* kText_Pad4BoardRunning = "本副牌还没有结束.||The current board is not finished yet.[cn:本副牌还没有结束].||<其它>";  // a ready message while a board is in play
inline constexpr const char* kText_Pad4NotBidding = "不是叫牌阶段.||It's not the bidding stage[cn:不是叫牌阶段].||<其它>";
inline constexpr const char* kText_Pad4NotPlaying = "不是出牌阶段.||It's not the out card stage[cn:不是叫牌阶段].||<其它>";
// The director cleared the board in play ("%1"): the claim or play of it is void.
inline constexpr const char* kText_Pad4BoardVoided =
    "裁判清除了第%1副牌, 本副牌重新叫牌和打牌.||The director cleared board %1: it is bid and played again.||<其它>";
inline constexpr const char* kText_Pad4BadCall = "不是有效叫品.||Not a valid bid.[cn:不是有效叫品].||<其它>";

class WndField_PadFour {
 public:
  using Place = WndField_PadSingle::Place;

  // The single-pad handlers lend the table-kind check and the bidding-time rules.
  WndField_PadFour(WndField_DeviceHandler& handler, WndField_PadSingle& single);
  // Registers 161, 162, 166, 168, 169, 173, 174 and 175 with the handler's dispatch table.
  void RegisterHandlers();

  void Pad4_Join(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad4_TakeSeat(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad4_Ready(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad4_Call(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad4_MarkCall(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad4_PlayCard(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad4_Claim(const MatchLock& held, const Place& at, const CommMsg_base& msg);
  void Pad4_ClaimAnswer(const MatchLock& held, const Place& at, const CommMsg_base& msg);

  // Every room of a seated four-pad connection whose board in play the director cleared tells
  // its pads now, not at their next message: run after every pad message and after each change
  // the director makes in the program (the second takes the match mutex itself).
  void TellVoidedBoards(const MatchLock& held);
  void TellVoidedBoards();

  // "" when a pad may play at this seat of the table, else the refusal in the language.
  // Drops a board of the room that already has its complete result.
  [[nodiscard]] std::string Pad4_CheckTable(const MatchLock& held, TableOne_kk& table, int table_num, int seat,
                                            int language);
  // Finishes the room's current board (stores the result, sends 178 to the seated pads) and,
  // after the room's last board, marks the room finished and closes the seated pads.
  void Pad4_EndBoard(const MatchLock& held, Pad4_TableBase_Realtime& room, TableOne_kk& table, bool closed_room,
                     bool result_given, int result, int language);

 private:
  using Handler = void (WndField_PadFour::*)(const MatchLock&, const Place&, const CommMsg_base&);
  void Register(int id, Handler handler);
  const Pad4_TableBase_Realtime& Room(const Place& at) const;
  void Notice(const Place& at, const char* literal);
  void Toast(const Place& at, const char* literal);
  // The board the director cleared while it was in play, told to the room's pads once, each in
  // its own language.
  void TellVoidedBoard(const MatchLock& held, TableOne_kk& table, int room);
  void Broadcast(const Place& at, const CommMsg_base& msg);
  // A recorder mapped to no seat cannot speak for one.
  bool SeatOk(const Place& at);
  // Board mismatch or the wrong stage, told as a toast; true when the request may go on.
  bool BoardAndStageOk(const Place& at, int board, int stage, const char* wrong_stage);
  int SeatToPlay(const Place& at) const;

  WndField_DeviceHandler& handler_;
  WndField_PadSingle& single_;
  WndField_PadSingle::BidSave_Clock bid_save_;
};
