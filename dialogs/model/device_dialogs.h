#pragma once
// The device-server settings with the add-referee dialog, and the recorder-number map of a
// section with its auto-fill.
#include <functional>
#include <string>

#include "dialogs/model/dialog_model.h"
#include "model/recorder_map.h"

class CDlgTCP_AddTD;
class CDlg_RecoderNumMap_AutoFill;
class Net_setting_vx;

// Settings of the device server: access code, referee accounts, self-print code, switches.
// Opening loads them from the file; OK checks, stores and saves them.
class CDlgTCP_NetSetting : public DialogModel {
 public:
  enum {
    kIdCodeLabel = 1048, kIdTDLabel = 1049, kIdAddTD = 1000, kIdPrintLabel = 1050,
    kIdPrintDeals = 1077, kIdCallTD = 1079, kIdSound = 1080, kIdPort = 1040
  };
  static constexpr BoxId<Takes::Secret> kIdCode{1005};
  static constexpr BoxId<Takes::Secret> kIdTD{1006};
  static constexpr BoxId<Takes::Secret> kIdPrintCode{1007};
  // `settings` null: the process-wide settings.
  explicit CDlgTCP_NetSetting(Net_setting_vx* settings = nullptr);

  // Opens the add-referee dialog; set by the window (or a test).
  std::function<bool(CDlgTCP_AddTD&)> run_add_td;

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

 private:
  Net_setting_vx& settings_;
};

class CDlgTCP_AddTD : public DialogModel {
 public:
  enum { kIdPasswordLabel = 1153, kIdNameLabel = 1154, kIdName = 1156 };
  static constexpr BoxId<Takes::Secret> kIdPassword{1155};
  CDlgTCP_AddTD();

  // The accounts text: given by the opener, with the new account after OK.
  virtual std::string Get_Accounts() const { return accounts_; }
  virtual void Set_Accounts(const std::string& text) { accounts_ = text; }

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  std::string accounts_;
};

// Recorder number to table (and seat) of a section, as editable text.
class CDlg_RecoderNumMap : public DialogModel {
 public:
  enum { kIdLabel = 1083, kIdAutoFill = 1120, kIdAutoFill4 = 1121, kIdShowHCP = 1122 };
  static constexpr BoxId<Takes::Typed> kIdMap{1112};
  CDlg_RecoderNumMap();

  virtual bool Get_FourPad() const { return four_pad_; }
  virtual void Set_FourPad(bool on) { four_pad_ = on; }
  virtual int Get_MatchType() const { return match_type_; }
  virtual void Set_MatchType(int type) { match_type_ = type; }
  virtual int Get_StartTable() const { return start_table_; }
  virtual void Set_StartTable(int number) { start_table_ = number; }
  virtual int Get_TableCount() const { return table_count_; }
  virtual void Set_TableCount(int count) { table_count_ = count; }
  virtual bool Get_ShowHCP() const { return show_hcp_; }
  virtual void Set_ShowHCP(bool on) { show_hcp_ = on; }
  virtual std::string Get_MapText() const { return map_text_; }
  virtual void Set_MapText(const std::string& text) { map_text_ = text; }

  // Opens the auto-fill dialog; set by the window (or a test).
  std::function<bool(CDlg_RecoderNumMap_AutoFill&)> run_auto_fill;

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

 private:
  bool four_pad_ = false;
  int match_type_ = 0;
  int start_table_ = 1;
  int table_count_ = 0;
  bool show_hcp_ = false;
  std::string map_text_;
};

class CDlg_RecoderNumMap_AutoFill : public DialogModel {
 public:
  enum {
    kIdStartLabel = 1082, kIdCount = 1101, kIdCountLabel = 1131, kIdOpenLabel = 1130,
    kIdClosedLabel = 1127
  };
  static constexpr BoxId<Takes::Typed> kIdOpenStart{1124};
  static constexpr BoxId<Takes::Typed> kIdClosedStart{1125};
  CDlg_RecoderNumMap_AutoFill();

  virtual int Get_MatchType() const { return match_type_; }
  virtual void Set_MatchType(int type) { match_type_ = type; }
  virtual int Get_StartTable() const { return start_table_; }
  virtual void Set_StartTable(int number) { start_table_ = number; }
  virtual int Get_TableCount() const { return table_count_; }
  virtual void Set_TableCount(int count) { table_count_ = count; }
  virtual std::string Get_ResultText() const { return result_; }
  virtual void Set_ResultText(const std::string& text) { result_ = text; }
  virtual bool Get_FourPad() const { return four_pad_; }
  virtual void Set_FourPad(bool on) { four_pad_ = on; }

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  // Builds the map from the starts read (closed 0 without a closed room).
  OkAnswer Fill(int count, int open_start, int closed_start);
  int match_type_ = 15;
  int start_table_ = 1;
  int table_count_ = 8;
  std::string result_;
  bool four_pad_ = false;
};

// The map of `count` tables from `start_table`: open-room numbers from `open_start`, and with
// `closed_start` above 0 the closed rooms (negative tables) from it; four numbers a room in
// four-pad mode, seats North to West. False when two would share a number.
[[nodiscard]] bool RecorderNumberMap_AutoFill(RecorderNumberMap& map, int start_table, int count, int open_start,
                                              int closed_start, bool four_pad);
