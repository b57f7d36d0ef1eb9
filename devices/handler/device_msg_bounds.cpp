#include "devices/handler/device_msg_bounds.h"

#include <climits>

#include "core/bridge_codes.h"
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
// Numbers.
constexpr int kRecorder_Max = 999999;  // negative: the closed room of that table
constexpr int kBoard_Max = 9999;
constexpr int kRound_Max = 9999;
constexpr int kEntry_Max = 999999;

constexpr DeviceKeyBound Int(const char* key, int low, int high, const char* refusal = nullptr) {
  return {key, V::Int, low, high, refusal};
}
constexpr DeviceKeyBound Flag(const char* key) { return {key, V::Flag, 0, 1}; }
constexpr DeviceKeyBound Text(const char* key, int chars, const char* refusal = nullptr) {
  return {key, V::Text, 0, chars, refusal};
}

// Header of every pad request; the language is read, never refused.
constexpr DeviceKeyBound kPadHeader[] = {Text("99", kVersion_MaxChars), {"97", V::Language},
                                         Text("2", kCode_MaxChars), Int("21", -kRecorder_Max, kRecorder_Max)};
// Header of every kiosk request.
constexpr DeviceKeyBound kKioskHeader[] = {Text("99", kVersion_MaxChars), Text("2", kCode_MaxChars)};

const DeviceKeyBound kPassword = Text("23", kCode_MaxChars);
const DeviceKeyBound kBoard = Int("25", -1, kBoard_Max);
const DeviceKeyBound kBoardList = Text("25", kBoardList_MaxChars);
const DeviceKeyBound kSeat = Int("14", Seat_North, Seat_West);

// The board record of message 141: every number within what its field holds, so nothing is
// cut or read as 0 on its way in (a contract of 292 is not 36, a result of 2^31 or "x" is not
// 0). The board and the result need only be integers: their own checks follow.
const DeviceKeyBound kBoardRecord[] = {
    Flag("1"),
    Flag("2"),
    Flag("7"),
    Flag("8"),
    Int("3", INT_MIN, INT_MAX, kText_PadBadInput),
    Int("5", INT_MIN, INT_MAX, kText_PadBadInput),
    Int("11", 0, 255, kText_PadBadInput),
    Int("12", 0, 255, kText_PadBadInput),
    Int("13", -1, 3, kText_PadBadInput),
    Int("15", 0, 255, kText_PadBadInput),
    Int("16", INT_MIN, INT_MAX, kText_PadBadInput),
    Text("21", kAuction_MaxChars, kText_PadBadInput),
    Text("31", kPadName_MaxChars, kText_PadNameTooLong),
    Text("32", kPadName_MaxChars, kText_PadNameTooLong),
    Text("33", kPadName_MaxChars, kText_PadNameTooLong),
    Text("34", kPadName_MaxChars, kText_PadNameTooLong),
    Int("51", -1, 3),
    Text("52", kPoints_MaxChars),
    Text("53", kPoints_MaxChars),
};

const DeviceKeyBound k103[] = {Int("12", -1, kRound_Max)};
const DeviceKeyBound k111[] = {Flag("82"), Flag("89")};
const DeviceKeyBound k116[] = {kPassword};
const DeviceKeyBound k117[] = {kPassword, Int("81", 0, 999)};
const DeviceKeyBound k118[] = {kBoardList};
const DeviceKeyBound k123[] = {
    Text("110", kPadName_MaxChars, kText_PadNameTooLong), Text("111", kPadName_MaxChars, kText_PadNameTooLong),
    Text("112", kPadName_MaxChars, kText_PadNameTooLong), Text("113", kPadName_MaxChars, kText_PadNameTooLong)};
const DeviceKeyBound k131[] = {kBoard};
const DeviceKeyBound k141[] = {{"85", V::Record, 0, 0, kText_PadBadInput, kBoardRecord}};
// A call (151 single pad, 168 four pads): the board, the call, its alert, the pad's auction. The
// call and the card of 173 need only be integers: their handlers tell what is no call or card.
const DeviceKeyBound kCall[] = {kBoard, Int("27", INT_MIN, INT_MAX), Flag("82"), Text("83", kAuction_MaxChars)};
const DeviceKeyBound k153[] = {kBoard, Flag("82"), kPassword};
const DeviceKeyBound kMarkCall[] = {kBoard, kSeat};
const DeviceKeyBound kBoardPassword[] = {kBoard, kPassword};
const DeviceKeyBound k162[] = {Text("118", kPadName_MaxChars, kText_PadNameTooLong)};
const DeviceKeyBound k173[] = {kBoard, kSeat, Int("18", INT_MIN, INT_MAX)};
// The claim as a result (tricks over or under the contract); the handler checks it against the contract.
const DeviceKeyBound k174[] = {Int("81", -13, 13)};
const DeviceKeyBound k175[] = {Flag("82")};
const DeviceKeyBound k193[] = {kBoardList, kPassword, Flag("82"), Flag("89")};
const DeviceKeyBound k196[] = {kPassword, {"81", V::Token, 0, kCode_MaxChars}};
const DeviceKeyBound kNotes[] = {kBoardList, Text("23", kPadNote_MaxChars, kText_PadNoteTooLong), Flag("82")};
const DeviceKeyBound kKioskLogin[] = {Flag("82"), Text("61", kKioskRange_MaxChars)};
const DeviceKeyBound kKioskList[] = {Text("61", kKioskRange_MaxChars)};
const DeviceKeyBound kKioskPrint[] = {Int("11", 0, kEntry_Max), Int("15", 0, kEntry_Max)};

std::span<const DeviceKeyBound> None() { return {}; }

const DeviceMsgBounds kRows[] = {
    // Single pad.
    {101, None()}, {103, k103}, {111, k111}, {115, None()}, {116, k116}, {117, k117}, {118, k118}, {121, None()},
    {123, k123}, {131, k131}, {141, k141}, {151, kCall}, {153, k153}, {155, kMarkCall}, {159, kBoardPassword},
    {181, None()}, {191, kBoardPassword}, {193, k193}, {196, k196}, {197, kNotes}, {198, kNotes},
    // Four pads.
    {161, None()}, {162, k162}, {166, None()}, {168, kCall}, {169, kMarkCall}, {173, k173}, {174, k174},
    {175, k175},
    // Kiosk.
    {203, kKioskLogin}, {205, kKioskPrint}, {215, kKioskLogin}, {216, kKioskList},
};

bool WithinBound(const Json::Value& value, const DeviceKeyBound& bound) {
  switch (bound.kind) {
    case V::Language:
      return true;
    case V::Int:
    case V::Flag: {
      if (!value.isInt() || value.isBool()) return false;
      const int number = value.asInt();
      return number >= bound.low && number <= bound.high;
    }
    case V::Token:
      if (value.isInt() && !value.isBool()) return true;
      [[fallthrough]];
    case V::Text: {
      if (!value.isString()) return false;
      const std::string text = value.asString();
      return Utf8_IsValid(text) && Utf8_CharCount(text) <= bound.high;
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
    if (value == nullptr) continue;
    const std::string key = prefix + bound.key;
    if (!WithinBound(*value, bound)) {
      checked.key = key;
      checked.refusal = bound.refusal != nullptr ? bound.refusal : kText_PadValueRefused;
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
  if (row == nullptr || !msg.isObject()) return checked;
  checked.known = true;
  checked.msg = CommMsg_base(id);
  if (!CopyBounded(msg, DeviceMsg_HeaderBounds(id), checked.msg, "", checked) ||
      !CopyBounded(msg, row->keys, checked.msg, "", checked)) {
    checked.msg = CommMsg_base();
    return checked;
  }
  if (msg.AttachmentLength() > 0) checked.msg.SetAttachment(msg.Attachment().data(), msg.AttachmentLength());
  return checked;
}
