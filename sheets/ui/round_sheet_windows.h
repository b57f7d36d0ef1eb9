#pragma once
// The match-schedule view: the versus sheet or the table direction sheet of a round, laid
// out from copies the round's builders made, with the column settings in its own menu. The
// last versus sheet is kept once for the process, so that a change of the settings lays it
// out again whichever view asks. UI thread only.
#include <string>
#include <vector>

#include "sheets/round_analysis.h"
#include "sheets/round_sheets.h"
#include "sheets/ui/sheet_window.h"

class WndGrid_MatchSchedule : public Interface_BridgeWnd_Grid_base, public MatchSchedule_FillTarget {
  Q_OBJECT
 public:
  WndGrid_MatchSchedule();

  // With records: keeps copies of the three and lays them out; null: lays the kept versus
  // sheet out again (title and match type then ignored).
  void ShowVersusSheet(const std::string& title, const std::vector<Recorder_VS_bySheet>* records, int match_type);
  // The same for the direction sheet, kept in this view.
  void ShowDirectionSheet(const std::string& title, const std::vector<Recorder_TableDirection>* records,
                          int match_type);
  // The round menu's openers fill it through these.
  void Fill_VersusSheet(const std::string& title, std::vector<Recorder_VS_bySheet> lines, int match_type) override {
    ShowVersusSheet(title, &lines, match_type);
  }
  void Fill_TableDirection(const std::string& title, std::vector<Recorder_TableDirection> lines,
                           int match_type) override {
    ShowDirectionSheet(title, &lines, match_type);
  }
  static std::string CommonSectionName(const std::vector<Recorder_VS_bySheet>& records) {
    return VersusRecords_CommonSection(records);
  }
  static std::string CommonSectionName(const std::vector<Recorder_TableDirection>& records) {
    return DirectionRecords_CommonSection(records);
  }

  bool VersusMode() const { return versus_mode_; }
  bool BoardNumbers() const { return board_numbers_; }

  // The header row repeats on every page only under the versus sheet.
  bool RepeatHeader() override { return versus_mode_; }

  // 2002/2003 versus groups, 2010 board numbers, 2033..2037 direction groups.
  void ExtendGridMenu(PopupMenu_Model* menu, int id) override;

 private:
  bool versus_mode_ = false;
  bool board_numbers_ = true;
  std::string direction_title_;
  std::vector<Recorder_TableDirection> direction_records_;
  int direction_match_type_ = 0;
};
