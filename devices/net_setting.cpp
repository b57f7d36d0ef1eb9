#include "devices/net_setting.h"

#include <cmath>
#include <ctime>

#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_util.h"
#include "devices/process_objects.h"

namespace {

// ---- replaced by core time helpers at merge --------------------------------------------
// Time_Now, Time_Set2000, CompactNum_Encode/Decode, Time_ToCompactText, Time_FromCompactText
// and Json_IO_Time, reduced to what the settings need.

int64_t TimeNow() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t TimeFromFields(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&fields));
}

int64_t TimeUnset() { return TimeFromFields(2000, 1, 1, 0, 0, 0); }

std::string CompactNumEncode(int value) {
  std::string text;
  if (value < 0) {
    text = "/";
    value = -value;
  }
  if (value == 0) return text + "0";
  for (auto v = static_cast<uint32_t>(value); v > 0; v >>= 6) text.push_back(static_cast<char>('0' + (v & 63)));
  return text;
}

int CompactNumDecode(std::string text) {
  if (text.empty()) return 0;
  const bool negative = text[0] == '/';
  if (negative) text.erase(0, 1);
  uint32_t sum = 0, weight = 1;
  for (char c : text) {
    sum += static_cast<uint32_t>(static_cast<int>(static_cast<signed char>(c)) - 48) * weight;
    weight *= 64;
  }
  const auto result = static_cast<int32_t>(sum);
  return negative ? static_cast<int>(0u - static_cast<uint32_t>(result)) : result;
}

std::string TimeToCompactText(int64_t value) {
  const auto t = static_cast<std::time_t>(value);
  std::tm f{};
  localtime_r(&t, &f);
  return CompactNumEncode(f.tm_hour) + CompactNumEncode(f.tm_min) + CompactNumEncode(f.tm_sec) +
         CompactNumEncode(f.tm_mday) + CompactNumEncode(f.tm_mon + 1) + CompactNumEncode(f.tm_year + 1900 - 2000);
}

int64_t TimeFromCompactText(const std::string& text) {
  auto field = [&](size_t i) { return i < text.size() ? CompactNumDecode(text.substr(i, 1)) : 0; };
  const int year = text.size() > 5 ? CompactNumDecode(text.substr(5)) : 0;
  return TimeFromFields(2000 + year, field(4), field(3), field(0), field(1), field(2));
}

void JsonIOTime(Json::Value& record, int key, int64_t& field, bool write) {
  if (write) {
    Json_SetString_byInt(record, key, TimeToCompactText(field));
    return;
  }
  const std::string text = Json_GetString_byInt(record, key);
  field = text.empty() ? TimeNow() : TimeFromCompactText(text);
}
// ---- end of time helpers -------------------------------------------------------------------

// ---- replaced by core text helpers at merge (Text_EqualsNoCase, Text_TrimRightChar) ------
bool EqualsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
// ---- end of text helpers -------------------------------------------------------------------

struct Account {
  std::string password;
  std::string name;
};

// Entries in order, as Text_TakeToken cuts them (a trailing ";" opens no entry).
template <typename Visit>
void ForEachAccount(const std::string& accounts, Visit visit) {
  std::string rest = accounts;
  while (!rest.empty()) {
    std::string entry = Text_TakeToken(rest, ";");
    Account account;
    account.password = Text_TakeToken(entry, "=");
    account.name = entry;
    if (!visit(account)) return;
  }
}

void IOSwitch(Json::Value& record, int key, bool& field, bool write) {
  if (write)
    Json_SetBool_byInt(record, key, field);
  else
    field = Json_GetBool_byInt(record, key);
}

}  // namespace

Net_setting_vx::Net_setting_vx() : save_time_(TimeUnset()) {}

void Net_setting_vx::NetSetting_IO(Json::Value& record, bool write) {
  Json_IO_String_byInt(record, 1, access_code_, write);
  Json_IO_String_byInt(record, 2, td_accounts_, write);
  JsonIOTime(record, 3, save_time_, write);
  Json_IO_String_byInt(record, 5, self_print_code_, write);
  IOSwitch(record, 7, print_deals_, write);
  IOSwitch(record, 21, call_td_, write);
  IOSwitch(record, 23, four_pad_sound_, write);
}

void Net_setting_vx::LoadSave(bool save) {
  if (save)
    Save();
  else
    Load();
}

bool Net_setting_vx::Load() {
  const std::string text = File_ReadStoredText(NetSetting_FilePath());
  if (text.empty()) return false;
  Json::Value record;
  // A damaged file (or one read under another key) is refused whole: the values stay.
  if (!Json_FromText(text, record) || !record.isObject()) return false;
  NetSetting_IO(record, false);
  const double hours = std::fabs(static_cast<double>(TimeNow() - save_time_) / 3600.0);
  if (hours + 0.00001 > kTDAccountHours) td_accounts_.clear();
  return true;
}

std::string Net_setting_vx::Save() {
  save_time_ = TimeNow();
  Json::Value record(Json::objectValue);
  NetSetting_IO(record, true);
  return File_WriteStoredText(NetSetting_FilePath(), Json_ToText(record));
}

std::string Net_setting_vx::TD_FindAccountInSettings(const std::string& password) const {
  return TD_FindAccount(td_accounts_, password);
}

bool Net_setting_vx::AccessCode_Matches(const std::string& code) const {
  return code == Text_EncryptToHex(access_code_) || EqualsNoCase(code, access_code_);
}

bool Net_setting_vx::SelfPrint_CodeMatches(const std::string& code) const {
  return !TD_FindAccount(td_accounts_, code).empty() || EqualsNoCase(code, self_print_code_);
}

std::string NetSetting_FilePath() { return DataFolder_Path() + kNetSettingFile; }

std::string TD_FindAccount(const std::string& accounts, const std::string& password) {
  std::string found;
  if (password.empty()) return found;
  ForEachAccount(accounts, [&](const Account& a) {
    if (!EqualsNoCase(a.password, password)) return true;
    found = a.password + "=" + a.name;
    return false;
  });
  return found;
}

bool TD_AccountsValid(const std::string& accounts) {
  bool valid = true;
  ForEachAccount(accounts, [&](const Account& a) { return valid = a.password.size() >= 3; });
  return valid;
}

std::string TD_FirstDuplicate(const std::string& accounts) {
  std::vector<std::string> seen;
  std::string duplicate;
  ForEachAccount(accounts, [&](const Account& a) {
    for (const auto& s : seen)
      if (EqualsNoCase(s, a.password)) {
        duplicate = a.password;
        return false;
      }
    seen.push_back(a.password);
    return true;
  });
  return duplicate;
}

std::string TD_AddAccount(const std::string& accounts, const std::string& password, const std::string& name) {
  std::string text = accounts;
  while (!text.empty() && text.back() == ';') text.pop_back();
  if (!text.empty()) text += ";";
  text += password;
  if (!name.empty()) text += "=" + name;
  return text;
}

Net_setting_vx& NetSetting() { return Process_Objects().net_setting; }
void NetSetting_LoadSave(int flag) { NetSetting().LoadSave(flag != 0); }
std::string TD_FindAccountInSettings(const std::string& password) {
  return NetSetting().TD_FindAccountInSettings(password);
}
bool AccessCode_Matches(const std::string& code) { return NetSetting().AccessCode_Matches(code); }
bool SelfPrint_CodeMatches(const std::string& code) { return NetSetting().SelfPrint_CodeMatches(code); }
