#include "devices/handler/device_msg_bounds.h"

#include <climits>

#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/number_list.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

namespace {

using V = DeviceValue;

// Texts: the longest a pad has a use for.
constexpr int kVersion_MaxChars = 16;
constexpr int kCode_MaxChars = 64;        // an access code, plain or enciphered; a referee password
constexpr int kBoardList_MaxChars = 400;  // "1~5,7", or every board of a long session one by one
constexpr int kAuction_MaxChars = 700;    // two characters a call, 319 calls at most
constexpr int kPoints_MaxChars = 64;
constexpr int kKioskRange_MaxChars = 1000;
// Numbers the pads send as any integer: the handlers answer what they cannot use with their
// own notice (no board, not a call, a seat that has not bid, a claim no trick count reaches), a
// negative entry number is an East-West pair, a round below 1 is the current one.
constexpr int kAnyLow = INT_MIN;
constexpr int kAnyHigh = INT_MAX;

constexpr DeviceKeyBound Int(const char* key, int low, int high, const char* refusal = nullptr) {
  return {key, V::Int, low, high, refusal};
}
constexpr DeviceKeyBound Any(const char* key, const char* refusal = nullptr) {
  return Int(key, kAnyLow, kAnyHigh, refusal);
}
constexpr DeviceKeyBound Flag(const char* key) { return {key, V::Flag, kAnyLow, kAnyHigh}; }
constexpr DeviceKeyBound Text(const char* key, int chars, const char* refusal = nullptr) {
  return {key, V::Text, 0, chars, refusal};
}
// A text whose only fault is its length gets its own notice; a value of another type the common one.
constexpr DeviceKeyBound LongText(const char* key, int chars, const char* too_long) {
  return {key, V::Text, 0, chars, nullptr, {}, too_long};
}
constexpr DeviceKeyBound Name(const char* key) { return LongText(key, kPadName_MaxChars, kText_PadNameTooLong); }

// Header of every pad request; the language is read, never refused.
constexpr DeviceKeyBound kPadHeader[] = {Text("99", kVersion_MaxChars), {"97", V::Language},
                                         Text("2", kCode_MaxChars), Any("21")};
// Header of every kiosk request.
constexpr DeviceKeyBound kKioskHeader[] = {Text("99", kVersion_MaxChars), Text("2", kCode_MaxChars)};

const DeviceKeyBound kPassword = Text("23", kCode_MaxChars);
const DeviceKeyBound kBoard = Any("25");
const DeviceKeyBound kBoardList = Text("25", kBoardList_MaxChars);
const DeviceKeyBound kSeat = Any("14");

// The board record of message 141: every number within what its field holds, so nothing is
// cut or read as 0 on its way in (a contract of 292 is not 36, a result of 2^31 or "x" is not
// 0). The board and the result need only be integers: their own checks follow.
const DeviceKeyBound kBoardRecord[] = {
    Flag("1"),
    Flag("2"),
    Flag("7"),
    Flag("8"),
    Any("3", kText_PadBadInput),
    Any("5"),
    Int("11", 0, 255, kText_PadBadInput),
    Int("12", 0, 255, kText_PadBadInput),
    Int("13", -1, 3, kText_PadBadInput),
    Int("15", 0, 255, kText_PadBadInput),
    Any("16", kText_PadBadInput),
    Text("21", kAuction_MaxChars, kText_PadBadInput),
    Name("31"),
    Name("32"),
    Name("33"),
    Name("34"),
    Any("51"),
    Text("52", kPoints_MaxChars),
    Text("53", kPoints_MaxChars),
};

const DeviceKeyBound k103[] = {Any("12")};
const DeviceKeyBound k111[] = {Flag("82"), Flag("89")};
const DeviceKeyBound k116[] = {kPassword};
const DeviceKeyBound k117[] = {kPassword, Any("81")};
const DeviceKeyBound k118[] = {kBoardList};
const DeviceKeyBound k123[] = {Name("110"), Name("111"), Name("112"), Name("113")};
const DeviceKeyBound k131[] = {kBoard};
const DeviceKeyBound k141[] = {{"85", V::Record, 0, 0, kText_PadBadInput, kBoardRecord}};
// A call (151 single pad, 168 four pads): the board, the call, its alert, the pad's auction.
const DeviceKeyBound kCall[] = {kBoard, Any("27"), Flag("82"), Text("83", kAuction_MaxChars)};
const DeviceKeyBound k153[] = {kBoard, Flag("82"), kPassword};
const DeviceKeyBound kMarkCall[] = {kBoard, kSeat};
const DeviceKeyBound kBoardPassword[] = {kBoard, kPassword};
const DeviceKeyBound k162[] = {Name("118")};
const DeviceKeyBound k173[] = {kBoard, kSeat, Any("18")};
// The claim as a result (tricks over or under the contract); the handler checks it against the contract.
const DeviceKeyBound k174[] = {Any("81")};
const DeviceKeyBound k175[] = {Flag("82")};
const DeviceKeyBound k193[] = {kBoardList, kPassword, Flag("82"), Flag("89")};
const DeviceKeyBound k196[] = {kPassword, {"81", V::Token, 0, kCode_MaxChars}};
const DeviceKeyBound kNotes[] = {kBoardList, LongText("23", kPadNote_MaxChars, kText_PadNoteTooLong), Flag("82")};
const DeviceKeyBound kKioskLogin[] = {Flag("82"), Text("61", kKioskRange_MaxChars)};
const DeviceKeyBound kKioskList[] = {Text("61", kKioskRange_MaxChars)};
// A negative entry number is an East-West pair of a section that numbers them apart.
const DeviceKeyBound kKioskPrint[] = {Any("11"), Any("15")};

std::span<const DeviceKeyBound> None() { return {}; }

using B = PadBoards;

const DeviceMsgBounds kRows[] = {
    // Single pad.
    {101, None()}, {103, k103}, {111, k111}, {115, None()}, {116, k116}, {117, k117},
    {118, k118, B::BoardList, nullptr, true}, {121, None()}, {123, k123}, {131, k131},
    {141, k141, B::InputRecord}, {151, kCall, B::Board}, {153, k153, B::Board, "82"}, {155, kMarkCall, B::Board},
    {159, kBoardPassword}, {181, None()},
    // The director's reset and clearing with the referee password reopen the boards.
    {191, kBoardPassword}, {193, k193}, {196, k196},
    {197, kNotes, B::BoardList, nullptr, true}, {198, kNotes, B::BoardList, nullptr, true},
    // Four pads. An answer to a claim (175) ends the board only on what the director left.
    {161, None()}, {162, k162}, {166, None()}, {168, kCall, B::Board}, {169, kMarkCall, B::Board},
    {173, k173, B::Board}, {174, k174, B::RoomDeal}, {175, k175},
    // Kiosk.
    {203, kKioskLogin}, {205, kKioskPrint}, {215, kKioskLogin}, {216, kKioskList},
};

bool WithinBound(const Json::Value& value, const DeviceKeyBound& bound) {
  switch (bound.kind) {
    case V::Language:
      return true;
    case V::Flag:
      return value.type() == Json::intValue || value.type() == Json::uintValue;
    case V::Int: {
      const std::optional<int> number = Json_ExactInt(value);
      return number && *number >= bound.low && *number <= bound.high;
    }
    case V::Token:
      if (Json_ExactInt(value)) return true;
      [[fallthrough]];
    case V::Text: {
      const std::optional<std::string> text = Json_Text(value);
      return text && Utf8_IsValid(*text) && Utf8_CharCount(*text) <= bound.high;
    }
    case V::Record:
      return value.isObject();
  }
  return false;
}

// Copies the listed keys of `from` into `to`; false, with the key and its refusal, at the
// first value out of bounds.
bool CopyBounded(const Json::Value& from, std::span<const DeviceKeyBound> keys, Json::Value& to,
                 const std::string& prefix, DeviceMsg_Checked& checked) {
  for (const DeviceKeyBound& bound : keys) {
    const Json::Value* value = from.find(bound.key, bound.key + std::char_traits<char>::length(bound.key));
    if (value == nullptr || value->isNull()) continue;
    const std::string key = prefix + bound.key;
    if (!WithinBound(*value, bound)) {
      checked.key = key;
      const bool only_long = bound.too_long != nullptr && value->isString() && Utf8_IsValid(value->asString());
      checked.refusal = only_long ? bound.too_long : bound.refusal != nullptr ? bound.refusal : kText_PadValueRefused;
      return false;
    }
    if (bound.kind != V::Record) {
      to[bound.key] = *value;
      continue;
    }
    Json::Value record(Json::objectValue);
    if (!CopyBounded(*value, bound.fields, record, key + "/", checked)) {
      // A field without a refusal of its own takes the record's.
      if (checked.refusal == kText_PadValueRefused && bound.refusal != nullptr) checked.refusal = bound.refusal;
      return false;
    }
    to[bound.key] = std::move(record);
  }
  return true;
}

}  // namespace

const DeviceMsgBounds* DeviceMsg_FindBounds(int id) {
  for (const DeviceMsgBounds& row : kRows)
    if (row.id == id) return &row;
  return nullptr;
}

std::span<const DeviceKeyBound> DeviceMsg_HeaderBounds(int id) {
  if (id / 100 == 1) return kPadHeader;
  return kKioskHeader;
}

std::string DeviceMsg_Checked::RefusalText(int language) const {
  if (refusal == nullptr) return {};
  return Text_Fill(refusal, language, {key});
}

DeviceMsg_Checked DeviceMsg_Check(const CommMsg_base& msg) {
  DeviceMsg_Checked checked;
  const int id = msg.MsgID();
  const DeviceMsgBounds* row = DeviceMsg_FindBounds(id);
  const bool pad = id / 100 == 1;
  if ((row == nullptr && !pad) || !msg.isObject()) return checked;
  checked.known = row != nullptr;
  checked.msg = CommMsg_base(id);
  if (!CopyBounded(msg, DeviceMsg_HeaderBounds(id), checked.msg, "", checked) ||
      (row != nullptr && !CopyBounded(msg, row->keys, checked.msg, "", checked))) {
    checked.msg = CommMsg_base();
    return checked;
  }
  if (msg.AttachmentLength() > 0) checked.msg.SetAttachment(msg.Attachment().data(), msg.AttachmentLength());
  return checked;
}

std::vector<int> DeviceMsg_WrittenBoards(const DeviceMsgBounds& row, const CommMsg_base& checked, int room_deal) {
  if (row.closed_unless_clear != nullptr && !Json_GetBool(checked, row.closed_unless_clear)) return {};
  switch (row.writes) {
    case PadBoards::None:
      return {};
    case PadBoards::Board:
      return {Json_GetInt(checked, "25")};
    case PadBoards::BoardList: {
      std::vector<int> boards;
      if (!Text_ParseNumberList(boards, Json_GetString(checked, "25"), true)) return {};
      return boards;
    }
    case PadBoards::InputRecord: {
      const Json::Value record = Json_GetMember(checked, "85");
      if (!record.isObject()) return {};
      return {Json_GetInt(record, "3")};
    }
    case PadBoards::RoomDeal:
      return {room_deal};
  }
  return {};
}
