#pragma once
// The device server's settings: access code, referee (TD) accounts, self-print code, save time
// and three switches, stored enciphered in "NetTCPsetting.txt" in the data folder.
#include <json/json.h>

#include <cstdint>
#include <string>

#include "core/time_value.h"

inline constexpr const char* kNetSettingFile = "NetTCPsetting.txt";
// Referee accounts are dropped on loading when the settings were saved longer ago (or later)
// than this.
inline constexpr double kTDAccountHours = 36.0;

class Net_setting_vx {
 public:
  // Defaults: empty texts, save time 2000-01-01 00:00:00 local time (not set), print deals on,
  // call TD off, four-pad sound off. Nothing is read here.
  Net_setting_vx();
  virtual ~Net_setting_vx() = default;

  virtual std::string Get_AccessCode() const { return access_code_; }
  virtual void Set_AccessCode(const std::string& value) { access_code_ = value; }
  virtual std::string Get_TDAccounts() const { return td_accounts_; }
  virtual void Set_TDAccounts(const std::string& value) { td_accounts_ = value; }
  // Seconds since 1970-01-01 UTC.
  virtual TimeValue Get_SaveTime() const { return save_time_; }
  virtual void Set_SaveTime(TimeValue value) { save_time_ = value; }
  virtual std::string Get_SelfPrintCode() const { return self_print_code_; }
  virtual void Set_SelfPrintCode(const std::string& value) { self_print_code_ = value; }
  virtual bool Get_PrintDeals() const { return print_deals_; }
  virtual void Set_PrintDeals(bool value) { print_deals_ = value; }
  virtual bool Get_CallTD() const { return call_td_; }
  virtual void Set_CallTD(bool value) { call_td_ = value; }
  virtual bool Get_FourPadSound() const { return four_pad_sound_; }
  virtual void Set_FourPadSound(bool value) { four_pad_sound_ = value; }

  // Two-way record: "1" access code, "2" TD accounts, "3" save time (compact time text; absent
  // reads as now), "5" self-print code, switches "7" print deals, "21" call TD, "23" four-pad
  // sound (absent reads off).
  void NetSetting_IO(Json::Value& record, bool write);

  // Loads (false) or saves (true) "NetTCPsetting.txt" of the data folder.
  void LoadSave(bool save);
  // Reads the file; false (values unchanged) when it is missing or empty, or damaged: not one
  // JSON object. After reading, the TD accounts are emptied when the save time lies more than
  // 36 hours from now.
  [[nodiscard]] bool Load();
  // Sets the save time to now and stores the record enciphered; the store's status text.
  [[nodiscard]] std::string Save();

  std::string TD_FindAccountInSettings(const std::string& password) const;
  // The code equals the cipher hex text of the access code, or the access code ignoring case.
  bool AccessCode_Matches(const std::string& code) const;
  // The code is a TD password or equals the self-print code, ignoring case.
  bool SelfPrint_CodeMatches(const std::string& code) const;

 private:
  std::string access_code_;
  std::string td_accounts_;
  TimeValue save_time_ = 0;
  std::string self_print_code_;
  bool print_deals_ = true;
  bool call_td_ = false;
  bool four_pad_sound_ = false;
};

// Path of the settings file in the data folder.
std::string NetSetting_FilePath();

// TD accounts text: entries separated by ";", each "password=name" or a bare password.
// The first entry whose password equals `password` ignoring case, as "password=name" (password
// as stored, the name empty for a bare password); empty when none. An empty password never
// matches.
std::string TD_FindAccount(const std::string& accounts, const std::string& password);
// True when every entry's password has at least 3 bytes (an entry between two ";" is empty).
bool TD_AccountsValid(const std::string& accounts);
// The password of the first entry whose password (ignoring case) came earlier already.
std::string TD_FirstDuplicate(const std::string& accounts);
// The accounts text with "password" or "password=name" appended after one ";".
std::string TD_AddAccount(const std::string& accounts, const std::string& password, const std::string& name);

// The same operations on the process-wide settings (devices/process_objects.h).
Net_setting_vx& NetSetting();
void NetSetting_LoadSave(int flag);
std::string TD_FindAccountInSettings(const std::string& password);
bool AccessCode_Matches(const std::string& code);
bool SelfPrint_CodeMatches(const std::string& code);
