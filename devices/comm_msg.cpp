#include "devices/comm_msg.h"

#include <cstdint>

#include "core/json_record.h"
#include "core/text_bilingual.h"

CommMsg_base::CommMsg_base(int id) { Reset(id); }

CommMsg_base::CommMsg_base(bool toast, const std::string& notes) {
  Reset(kMsgID_Notice);
  Json_SetString(*this, kMsgKey_Notes, notes);
  Json_SetBool(*this, kMsgKey_NotesToast, toast);
}

void CommMsg_base::Reset(int id) {
  attachment_.clear();
  attachment_.shrink_to_fit();
  if (isObject() || isArray()) clear();
  if (id != 0) Json_SetInt(*this, kMsgKey_MsgID, id);
}

void CommMsg_base::SetAttachment(const std::uint8_t* bytes, std::int32_t n) {
  if (bytes == nullptr || n <= 0) {
    attachment_.clear();
    return;
  }
  attachment_.assign(bytes, bytes + n);
}

std::string CommMsg_base::ToText() const { return Json_ToText(*this); }

void CommMsg_base::FromText(const std::string& text) {
  if (isObject() || isArray()) clear();
  Json::Value parsed;
  Json_FromText(text, parsed);  // null on failure
  Json::Value::operator=(std::move(parsed));
}

int CommMsg_base::MsgID() const { return Json_GetInt(*this, kMsgKey_MsgID); }

int Version_ToNumber(const std::string& text) {
  if (text.find('.') == std::string::npos) return 0;
  std::string kept;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '.') kept.push_back(c);
  const int major = Text_TakeIntToken(kept, ".");
  const int minor = Text_TakeIntToken(kept, ".");
  const long long number = static_cast<long long>(major) * 100 + minor;
  if (number > INT32_MAX) return INT32_MAX;
  if (number < INT32_MIN) return INT32_MIN;
  return static_cast<int>(number);
}
