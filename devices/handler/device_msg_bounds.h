#pragma once
// What a pad, a four-pad seat or a kiosk may send: for every message id the server handles,
// each key its handlers read, with the value's type and bound. The device entry checks a
// message against its row once, before any handler runs (as the frame size is checked once
// for every frame), and hands on a copy holding only the keys of the row: a handler can read
// no value that was not checked, and an id without a row reaches no handler.
#include <span>
#include <string>
#include <vector>

#include "devices/comm_msg.h"

// What a pad may store: a player's name and a note for the director's log (characters).
inline constexpr int kPadName_MaxChars = 40;
inline constexpr int kPadNote_MaxChars = 500;

// The refusals of values over their bound, in the sender's language.
inline constexpr const char* kText_PadValueRefused =
    "消息中的数据太长、超出范围或类型不对(%1), 没有保存.||The message has data that is too long, out of range or of "
    "another type (%1); it was not saved.||<其它>";
inline constexpr const char* kText_PadNameTooLong =
    "牌手名称太长(最多40个字).||A player name is too long (at most 40 characters).||<其它>";
inline constexpr const char* kText_PadNoteTooLong =
    "备注太长(最多500个字).||The note is too long (at most 500 characters).||<其它>";
inline constexpr const char* kText_PadBadInput =
    "录入的定约或结果无效.||Invalid contract or result[cn:录入的定约或结果无效].||<其它>";

// A JSON null is no value at all: the key reads as absent, as a key the pad did not send.
enum class DeviceValue {
  Int,       // a JSON integer from `low` to `high`
  Flag,      // a switch: any JSON integer, true when above 0
  Text,      // a JSON string of valid UTF-8, at most `high` characters
  Token,     // a value passed back as it came: a JSON integer, or a Text of at most `high` characters
  Language,  // the pad's language: any value, one that is not a small integer reads as English
  Record,    // a JSON object whose keys are `fields`
};

struct DeviceKeyBound {
  const char* key;
  DeviceValue kind;
  int low = 0;
  int high = 0;
  // The notice when the value is refused; null: kText_PadValueRefused naming the key.
  const char* refusal = nullptr;
  std::span<const DeviceKeyBound> fields = {};
  // A text of the right type that is only too long gets this notice instead, when set.
  const char* too_long = nullptr;
};

// Which boards of the pad's room a message changes. A board the director entered, corrected
// or checked (TableOne_kk::Board_ClosedToPads) is refused for all of them at the entry, before
// the handler, so no handler can forget it.
enum class PadBoards {
  None,         // changes no result
  Board,        // the board of "25"
  BoardList,    // the boards of the list text "25"
  InputRecord,  // the board "3" of the input record "85"
  RoomDeal,     // the board the room's four pads are playing
};

struct DeviceMsgBounds {
  int id;
  // Besides the header keys every message of its kind carries (pads 1xx, kiosks 2xx).
  std::span<const DeviceKeyBound> keys;
  PadBoards writes = PadBoards::None;
  // The boards are closed to the message only when this switch is set (a change made without
  // the referee password); null: always.
  const char* closed_unless_clear = nullptr;
  // A room whose players confirmed their check is told the end of its entry rather than the
  // closed board.
  bool finished_room_first = false;
};

// The row of the id, header keys apart; null for an id the server does not handle.
const DeviceMsgBounds* DeviceMsg_FindBounds(int id);
// The header keys of the id's kind: a pad's (1xx) or a kiosk's (2xx).
std::span<const DeviceKeyBound> DeviceMsg_HeaderBounds(int id);

struct DeviceMsg_Checked {
  bool known = false;            // the id has a row
  const char* refusal = nullptr; // null: every value within its bound
  std::string key;               // the key refused ("85/31" inside a record)
  CommMsg_base msg;              // when accepted: "pub_MsgID", the keys of the row, the attachment
  // The refusal in the language, the key filled in.
  std::string RefusalText(int language) const;
};

// Checks the message against its row (and the header of its kind) and copies what the row lists.
// A pad id without a row is not `known`, but its header is checked and copied all the same: the
// header checks and the table matching answer it before it is dropped.
DeviceMsg_Checked DeviceMsg_Check(const CommMsg_base& msg);

// The boards of the room the checked message changes by its row; `room_deal` is the board the
// room's four pads are playing. Empty for a message that changes none.
std::vector<int> DeviceMsg_WrittenBoards(const DeviceMsgBounds& row, const CommMsg_base& checked, int room_deal);
