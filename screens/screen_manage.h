#pragma once
// Registering the big screens: the management dialog (152) over its own copy of the screen
// list, which only its Close button writes back, and the dialog that edits one screen (161).
// Presenters only; the windows mirror them.
#include <functional>
#include <optional>
#include <string>

#include "dialogs/model/dialog_model.h"
#include "screens/screen_list.h"
#include "screens/screen_transport.h"

// The screen's IP box, which its refusals name, and what it takes.
inline constexpr const char* kText_ScreenIpLabel = "大屏IP||Screen IP||<其它>";
inline constexpr const char* kText_ScreenIpTakes = "至少5个字符的IP地址||an IP address of at least 5 characters||<其它>";
inline constexpr const char* kText_ScreenIpFree = "其它大屏未用的IP地址||an IP address no other screen has||<其它>";
inline constexpr const char* kText_ScreenNotFound =
    "没有获取大屏,不能修改.||The screen was not found, it cannot be modified.||<其它>";
inline constexpr const char* kText_ScreenPleaseSelect = "请选择...||Please select...(cn:请选择).||<其它>";
inline constexpr const char* kText_ScreenAskDelete = "你要删除么?||Do you want to delete it?(cn:你要删除么).||<其它>";
inline constexpr const char* kText_ScreenColumn = "大屏(IP等)||Screen (IP address and more)[cn:大屏(IP等)]||<其它>";

// An IP shorter than this is refused as not typed.
inline constexpr int kScreenIp_MinChars = 5;
// A reported size must exceed this both ways before it is stored.
inline constexpr int kScreenTest_MinReported = 5;

// Dialog 161: one screen's IP, description and size. The opener sets the fields, runs it and
// after OK reads them back; the IP is kept exactly as typed.
class CDlgScreen_AddModify : public DialogModel {
 public:
  enum {
    kIdIpLabel = 1070,
    kIdDescriptionLabel = 1069,
    kIdDescription = 1062,
    kIdSizeLabel = 1068,
    kIdTimesLabel = 1065,
    kIdPixelsLabel = 1067
  };
  static constexpr BoxId<Takes::Text> kIdIp{1061};
  static constexpr BoxId<Takes::Typed> kIdWidth{1063};
  static constexpr BoxId<Takes::Typed> kIdHeight{1064};
  CDlgScreen_AddModify();

  virtual std::string Get_IP() const { return ip_; }
  virtual void Set_IP(const std::string& ip) { ip_ = ip; }
  virtual int Get_Width() const { return width_; }
  virtual void Set_Width(int width) { width_ = width; }
  virtual int Get_Height() const { return height_; }
  virtual void Set_Height(int height) { height_ = height; }
  virtual std::string Get_Description() const { return description_; }
  virtual void Set_Description(const std::string& description) { description_ = description; }
  // The other screens, whose IPs OK refuses (exactly as typed, as the list tells them apart).
  virtual void Set_OtherScreens(ScreenList screens) { other_screens_ = std::move(screens); }

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  std::string ip_;
  int width_ = 0;
  int height_ = 0;
  std::string description_;
  ScreenList other_screens_;
};

// Dialog 152. Close (OK) saves the list; Escape drops every change, learnt sizes too.
class CDlgScreen_manage : public DialogModel {
 public:
  enum {
    kIdList = 1073,
    kIdAdd = 1037,
    kIdDelete = 1038,
    kIdModify = 1039,
    kIdDown = 1041,
    kIdUp = 1042,
    kIdResult = 1043,
    kIdTest = 1044
  };
  // Loads the screens from "Screen_code.txt".
  CDlgScreen_manage();
  explicit CDlgScreen_manage(ScreenList screens);

  // Runs dialog 161 modally; true on OK. None: every Add and Modify is cancelled.
  std::function<bool(CDlgScreen_AddModify&)> run_add_modify;
  // Where the connection test looks for the screen; tests move it to a fake one.
  ScreenLink_Options link_options;

  const ScreenList& Screens() const { return screens_; }

  void OnInit() override;
  OkAnswer OnOk() override;
  // Buttons 1037 to 1044 (the test runs here to its end) and selection changes of 1073.
  void OnCommand(int id) override;

  // The connection test in two halves, so a window can run the slow middle off its thread:
  // the selected IP (none after "please select"), then the result shown and a changed size
  // stored. `now_text` empty: the current time.
  std::optional<std::string> BeginTest();
  void FinishTest(const std::string& ip, const std::string& error, int width, int height,
                  const std::string& now_text = {});
  // The test itself, blocking: empty or the bilingual failure, and the reported size.
  [[nodiscard]] std::string RunTest(const std::string& ip, int& width, int& height) const;
  // While a test runs every button is off; afterwards they follow the selection again.
  void SetBusy(bool busy);
  bool Busy() const { return busy_; }

 private:
  void DeclareControls();
  void Refresh(const std::string& select_ip);
  void UpdateButtons();
  std::optional<std::string> SelectedIp();
  // The screens whose IPs an added screen, or the screen `modified` edited, may not take.
  ScreenList OtherScreens(const std::string& modified) const;
  void Add();
  void Delete();
  void Modify();

  ScreenList screens_;
  bool busy_ = false;
};
