#pragma once
// The dialogs the director answers before an upload or a switch of the online service: what
// the upload of a section carries (168), whether the entry list hides team numbers (338), the
// real-time publishing policy of a section (336) and the deadlines and password of the online
// line-up (359). Presenters only; online/ui mirrors them in windows.
#include <array>
#include <string>
#include <vector>

#include "core/time_value.h"
#include "dialogs/model/dialog_model.h"

// The five upload switches of a field, in this order: entry list with totals and ranks, play
// data, PBN deals, Butler, datum.
using UploadSwitches = std::array<bool, 5>;

// Butler and datum are offered for team fields scored by IMPs, VPs or sections only.
bool UploadSetting_ButlerDatumAllowed(int match_type, int scoring_method);

class CDlgUp_Setting : public DialogModel {
 public:
  enum { kIdEntryList = 1098, kIdPlayData = 1135, kIdPbnDeals = 1136, kIdButler = 1133, kIdDatum = 1134 };
  static constexpr std::array<int, 5> kSwitchIds = {kIdEntryList, kIdPlayData, kIdPbnDeals, kIdButler, kIdDatum};
  CDlgUp_Setting();

  virtual int Get_MatchType() const { return match_type_; }
  virtual void Set_MatchType(int value) { match_type_ = value; }
  virtual int Get_ScoringMethod() const { return scoring_method_; }
  virtual void Set_ScoringMethod(int value) { scoring_method_ = value; }
  virtual UploadSwitches Get_Switches() const { return switches_; }
  virtual void Set_Switches(const UploadSwitches& value) { switches_ = value; }

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  int match_type_ = 0;
  int scoring_method_ = 0;
  UploadSwitches switches_{};
};

class CDlgp_Setting_TeamList : public DialogModel {
 public:
  enum { kIdHideTeamNumbers = 1112 };
  CDlgp_Setting_TeamList();

  virtual bool Get_HideTeamNumbers() const { return hide_; }

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  bool hide_ = false;
};

class CDlgRealScore_online_start : public DialogModel {
 public:
  enum { kIdPolicy = 1157, kIdPolicyLabel = -1 };
  CDlgRealScore_online_start();

  // 0, 1, 2 or 9; -9999 when nothing was selected.
  virtual int Get_Policy() const { return policy_; }

  void OnInit() override;
  OkAnswer OnOk() override;

  // The choice of the last OK in this run (first 0).
  static int RememberedPolicy();
  static void ResetRememberedPolicy();

 private:
  int policy_ = kNoValue;
};

class CDlgLineUp_OnLine_Start : public DialogModel {
 public:
  enum {
    kIdHomeHour = 1136, kIdHomeMinute = 1137, kIdAwayHour = 1138, kIdAwayMinute = 1139,
    kIdHomeLabel = 1140, kIdAwayLabel = 1141, kIdPasswordLabel = 1135,
    kIdHomeChoice = 1000, kIdAwayChoice = 1001, kIdHomeColon = -1, kIdAwayColon = -2
  };
  static constexpr const char* kHourList = "06|07|08|09|10|11|12|13|14|15|16|17|18|19|20|21|22";
  static constexpr const char* kMinuteList = "00|05|10|15|20|25|30|35|40|45|50|55";
  static constexpr BoxId<Takes::Secret> kIdPassword{1054};
  static constexpr const char* kText_PasswordLabel = "各队初始填报密码||PWD init[cn:初始填报密码]||<其它>";
  static constexpr const char* kText_PasswordTakes = "至少1个字符的密码||a password of at least 1 character||<其它>";
  static constexpr const char* kText_HomeDeadline = "主队填写截止时间||End time, home||<其它>";
  static constexpr const char* kText_AwayDeadline = "客队填写截止时间||End time, away||<其它>";

  CDlgLineUp_OnLine_Start();

  virtual TimeValue Get_StartTime() const { return start_; }
  virtual void Set_StartTime(TimeValue value) { start_ = value; }
  virtual TimeValue Get_EndTime() const { return end_; }
  virtual void Set_EndTime(TimeValue value) { end_ = value; }
  virtual std::string Get_Title() const { return title_; }
  virtual void Set_Title(const std::string& value) { title_ = value; }
  virtual std::string Get_Password() const { return password_; }
  virtual void Set_Password(const std::string& value) { password_ = value; }
  virtual TimeValue Get_HomeDeadline() const { return home_deadline_; }
  virtual TimeValue Get_AwayDeadline() const { return away_deadline_; }

  void OnInit() override;
  // A deadline that does not read, or an empty password (" Input pwd"), keeps the dialog open.
  OkAnswer OnOk() override;
  // 1000 the home team has the choice, 1001 the away team.
  void OnCommand(int id) override;

 private:
  // Both deadlines into the four lists; a time whose hour or minute is not listed leaves that
  // list without a selection.
  void ShowDeadlines();
  // The deadline the lists give, read as a typed time; a list showing no item keeps the
  // computed deadline's part. A time that does not read is refused naming `label`, and `refused`
  // stays open on the hour list.
  TypedAnswer<TimeValue> ReadDeadline(int hour_id, int minute_id, TimeValue computed, const char* label,
                                      OkAnswer& refused);

  TimeValue start_ = 0;
  TimeValue end_ = 0;
  std::string title_;
  std::string password_;
  TimeValue home_deadline_ = 0;
  TimeValue away_deadline_ = 0;
};

// The online backups the centre listed (reply 593): one to download (OK, message 595) or to
// delete ("删 除", message 597). No row is preselected; without a row neither button acts.
class CDlgOnline_BackupFileList : public DialogModel {
 public:
  enum { kIdList = 1100, kIdDelete = 3 };
  enum EndCode { End_Ok = 1, End_Cancel = 2, End_Delete = 3 };
  CDlgOnline_BackupFileList();

  virtual std::vector<std::string> Get_Names() const { return names_; }
  virtual void Set_Names(std::vector<std::string> value) { names_ = std::move(value); }
  virtual std::string Get_ChosenName() const { return chosen_; }
  // How the dialog ended; End_Cancel until OK or delete took a row.
  EndCode Get_EndCode() const { return end_code_; }

  void OnInit() override;
  // Without a selected row: stays open, no message.
  OkAnswer OnOk() override;
  // "删 除" with a selected row ends the dialog (the window closes it with End_Delete).
  void OnCommand(int id) override;

  // The first selected row's text; empty when none is selected.
  std::string FirstSelectedRow() const;

 private:
  std::vector<std::string> names_;
  std::string chosen_;
  EndCode end_code_ = End_Cancel;
};
