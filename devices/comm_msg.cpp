/*
 * The JSON value and the attachment bytes live side by side: both constructors start from Reset,
 * while the text conversions touch only the JSON part.
 */
#include "devices/comm_msg.h"

#include <cstdint>

#include "core/json_record.h"
#include "core/text_bilingual.h"

CommMsg_base::CommMsg_base(int id) { Reset(id); }

CommMsg_base::CommMsg_base(bool toast, const std::string& notes) {
  Reset(kMsgID_Notice);
  Json_SetString(*this, kKey_Notes, notes);
  Json_SetBool(*this, kKey_NotesToast, toast);
}

void CommMsg_base::Reset(int id) {
  attachment_.clear();
  // clear() alone keeps the capacity, so a reused message would hold on to a large attachment's
  // memory.
  attachment_.shrink_to_fit();
  // JsonCpp's clear() rejects a string, number or boolean root.
  if (isObject() || isArray()) clear();
  if (id != 0) Json_SetInt(*this, kKey_MsgID, id);
}

void CommMsg_base::SetAttachment(const std::uint8_t* bytes, std::int32_t n) {
  if (bytes == nullptr || n <= 0) {
    attachment_.clear();
    return;
  }
  // Copies the bytes, so the caller may reuse its buffer afterwards.
  attachment_.assign(bytes, bytes + n);
}

std::string CommMsg_base::ToText() const { return Json_ToText(*this); }

void CommMsg_base::FromText(const std::string& text) {
  if (isObject() || isArray()) clear();
  Json::Value parsed;
  // A text that does not parse leaves the message null: id 0, which nothing dispatches.
  (void)Json_FromText(text, parsed);
  Json::Value::operator=(std::move(parsed));
}

int CommMsg_base::MsgID() const { return Json_GetInt(*this, kKey_MsgID); }
