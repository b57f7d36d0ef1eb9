/*
 * Keeps the device server's settings, moves them to and from the stored file, and checks codes
 * against them. NetSetting_IO maps the fields to record keys in both directions; Load and Save
 * wrap it with the file access and the age rule for referee accounts. The account functions work
 * on plain text through ForEachAccount, so they also serve texts not yet stored in the settings.
 * The free functions at the end forward to the one process-wide object.
 */
#include "devices/net_setting.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_util.h"
#include "core/time_value.h"
#include "devices/process_objects.h"

namespace {

struct Account {
  std::string password;
  std::string name;
};

// Entries in order, as Text_TakeToken cuts them (a trailing ";" opens no entry).
template <typename Visit>
void ForEachAccount(const std::string& accounts, Visit visit) {
  // Text_TakeToken consumes its argument, hence the copy. "abc=Ann;;xyz" gives abc with name Ann,
  // an entry with an empty password, then xyz without a name.
  std::string rest = accounts;
  while (!rest.empty()) {
    std::string entry = Text_TakeToken(rest, ";");
    Account account;
    account.password = Text_TakeToken(entry, "=");
    account.name = entry;
    // The visitor returns false to end the walk early.
    if (!visit(account)) return;
  }
}

}  // namespace

Net_setting_vx::Net_setting_vx() { Time_Set2000(save_time_); }

// One list of fields serves both directions, so reading and writing cannot drift apart. The keys
// are the file's format: a changed number would no longer find the value in files already saved.
void Net_setting_vx::NetSetting_IO(Json::Value& record, bool write) {
  Json_IO_String_byInt(record, 1, access_code_, write);
  Json_IO_String_byInt(record, 2, td_accounts_, write);
  Json_IO_Time(record, "3", save_time_, write);
  Json_IO_String_byInt(record, 5, self_print_code_, write);
  Json_IO_Bool_byInt(record, 7, print_deals_, write);
  Json_IO_Bool_byInt(record, 21, call_td_, write);
  Json_IO_Bool_byInt(record, 23, four_pad_sound_, write);
}

// The two-way form reports nothing: a failed load keeps the values in use, and callers that
// must tell the user call Save or Load themselves.
void Net_setting_vx::LoadSave(bool save) {
  if (save)
    (void)Save();
  else
    (void)Load();
}

bool Net_setting_vx::Load() {
  const std::string text = File_ReadStoredText(NetSetting_FilePath());
  if (text.empty()) return false;
  Json::Value record;
  // A damaged file (or one read under another key) is refused whole: the values stay.
  if (!Json_FromText(text, record) || !record.isObject()) return false;
  NetSetting_IO(record, false);
  // The absolute difference also catches a save time in the future, as after the clock was set
  // back.
  const double hours = std::fabs(static_cast<double>(Time_Now() - save_time_) / 3600.0);
  // The small margin makes exactly 36 hours count as expired, while one second less is still kept.
  // Only the accounts in memory are emptied; the file holds them until the next Save.
  if (hours + 0.00001 > kTDAccountHours) td_accounts_.clear();
  return true;
}

std::string Net_setting_vx::Save() {
  // Set before the record is filled, so that the new time is what gets stored. Any Save thus
  // restarts the 36 hours for the accounts, whatever setting was changed.
  save_time_ = Time_Now();
  Json::Value record(Json::objectValue);
  NetSetting_IO(record, true);
  const std::string path = NetSetting_FilePath();
  std::string status = File_WriteStoredText(path, Json_ToText(record));
  // The access code and the referee passwords are in it: owner-only, whatever the umask gave
  // (later writes keep the mode).
  std::error_code error;
  // Follows the write, since the file may not exist before it. The returned status is the write's
  // alone.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, error);
  return status;
}

std::string Net_setting_vx::TD_FindAccountInSettings(const std::string& password) const {
  return TD_FindAccount(td_accounts_, password);
}

bool Net_setting_vx::AccessCode_Matches(const std::string& code) const {
  // The enciphered form must match exactly; only the plain code ignores case.
  return code == Text_EncryptToHex(access_code_) || Text_EqualsNoCase(code, access_code_);
}

bool Net_setting_vx::SelfPrint_CodeMatches(const std::string& code) const {
  // A non-empty result is enough as a test, because a match contains at least the "=".
  return !TD_FindAccount(td_accounts_, code).empty() || Text_EqualsNoCase(code, self_print_code_);
}

std::string NetSetting_FilePath() { return DataFolder_Path() + kNetSettingFile; }

std::string TD_FindAccount(const std::string& accounts, const std::string& password) {
  std::string found;
  if (password.empty()) return found;
  ForEachAccount(accounts, [&](const Account& a) {
    if (!Text_EqualsNoCase(a.password, password)) return true;
    // The "=" is added even without a name: looking up "XYZ" in "abc=Ann;xyz" gives "xyz=".
    found = a.password + "=" + a.name;
    return false;
  });
  return found;
}

bool TD_AccountsValid(const std::string& accounts) {
  bool valid = true;
  // The assignment is intended: it stores the verdict and also returns it, so the first short
  // password ends the walk. A text without entries is valid.
  ForEachAccount(accounts, [&](const Account& a) { return valid = a.password.size() >= 3; });
  return valid;
}

std::string TD_FirstDuplicate(const std::string& accounts) {
  std::vector<std::string> seen;
  std::string duplicate;
  ForEachAccount(accounts, [&](const Account& a) {
    for (const auto& s : seen)
      if (Text_EqualsNoCase(s, a.password)) {
        // Reports the later spelling: "abc=Ann;xyz;ABC=Bob" gives "ABC".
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
  // A ";" left at the end would otherwise become an empty entry once another is added: "abc=Ann;"
  // plus "xyz" gives "abc=Ann;xyz". The new password and name are not checked here, and must hold
  // no ";" (nor the password a "=") to be read back whole.
  text = Text_TrimSuffix(text, ";");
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
