#pragma once
// The table-card settings (template 315) and the choice of boards to import from a PBN file
// (template 324): values in, checks on OK, values out; the windows only mirror them.
#include <string>
#include <vector>

#include "dialogs/model/dialog_model.h"

inline constexpr int TableCard_MaxTables = 500;

class CDlgTableCard_setting : public DialogModel {
 public:
  enum {
    kIdTitleLabel = 1022, kIdTitle = 1025, kIdSubtitleLabel = 1135, kIdSubtitle = 1111,
    kIdRangeLabel = 1024, kIdDigitLabel = 1042,
    kIdSmall = 1023, kIdMedium = 1019, kIdLarge = 1018,
    kIdHideFrame = 1027, kIdHideFooter = 1026, kIdLandscape = 1021, kIdShowDirection = 1028,
    kIdShowTeamName = 1029
  };
  static constexpr BoxId<Takes::Typed> kIdRange{1016};
  CDlgTableCard_setting();

  virtual std::string Get_Title() const { return title_; }
  virtual void Set_Title(const std::string& text) { title_ = text; }
  virtual std::string Get_Subtitle() const { return subtitle_; }
  virtual void Set_Subtitle(const std::string& text) { subtitle_ = text; }
  virtual std::string Get_RangeText() const { return range_text_; }
  virtual void Set_RangeText(const std::string& text) { range_text_ = text; }
  // 0 small, 1 medium, 2 large.
  virtual int Get_DigitHeight() const { return digit_height_; }
  virtual void Set_DigitHeight(int value) { digit_height_ = value; }
  virtual bool Get_Landscape() const { return landscape_; }
  virtual void Set_Landscape(bool on) { landscape_ = on; }
  virtual bool Get_HideFrame() const { return hide_frame_; }
  virtual void Set_HideFrame(bool on) { hide_frame_ = on; }
  virtual bool Get_HideFooter() const { return hide_footer_; }
  virtual void Set_HideFooter(bool on) { hide_footer_ = on; }
  virtual bool Get_ShowDirection() const { return show_direction_; }
  virtual void Set_ShowDirection(bool on) { show_direction_ = on; }
  virtual bool Get_ShowTeamName() const { return show_team_name_; }
  virtual void Set_ShowTeamName(bool on) { show_team_name_ = on; }

  void OnInit() override;
  // Refuses a range of more than 500 tables, repeats counted (focus on the range).
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

 private:
  void SelectDigitHeight(int value);
  std::string title_;
  std::string subtitle_;
  std::string range_text_;
  int digit_height_ = 0;
  bool landscape_ = false;
  bool hide_frame_ = false;
  bool hide_footer_ = false;
  bool show_direction_ = false;
  bool show_team_name_ = false;
};

class CDlg_ImportPBN_selected : public DialogModel {
 public:
  enum {
    kIdList = 1076, kIdInvert = 1000, kIdBoards = 1001, kIdRound = 1105, kIdSession = 1106,
    kIdMultiSession = 1109
  };
  static constexpr int kMaxRound = 36;
  static constexpr int kMaxSession = 8;
  CDlg_ImportPBN_selected();

  // In: the file's boards; out on OK: the checked boards in list order.
  virtual std::vector<int> Get_BoardNumbers() const { return boards_; }
  virtual void Set_BoardNumbers(const std::vector<int>& boards) { boards_ = boards; }
  virtual bool Get_AskRound() const { return ask_round_; }
  virtual void Set_AskRound(bool on) { ask_round_ = on; }
  virtual bool Get_MultiSession() const { return multi_session_; }
  virtual void Set_MultiSession(bool on) { multi_session_ = on; }
  // Out on OK: 1..36, or 0 when no round was asked.
  virtual int Get_Round() const { return round_; }
  virtual void Set_Round(int value) { round_ = value; }
  // Out on OK: the session number minus 1 (0..7), or 0 without the session choice.
  virtual int Get_Session() const { return session_; }
  virtual void Set_Session(int value) { session_ = value; }

  void OnInit() override;
  OkAnswer OnOk() override;
  // Invert, the typed board list, the multi-session box.
  void OnCommand(int id) override;

 private:
  void CheckTypedBoards();
  std::vector<int> boards_;
  bool ask_round_ = false;
  bool multi_session_ = false;
  int round_ = 0;
  int session_ = -1;
};
