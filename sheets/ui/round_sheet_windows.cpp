/*
 * Shows one of two round sheets in the same grid, and versus_mode_ records which. Data passed in
 * is copied, the versus sheet to a process-wide store and the direction sheet to the view, so a
 * menu command can change a setting and lay the kept copy out again by passing null records.
 */
#include "sheets/ui/round_sheet_windows.h"

namespace {

// The versus sheet shown last, for the whole process.
struct LastVersusSheet {
  std::string title;
  std::vector<Recorder_VS_bySheet> records;
  int match_type = 0;
};

LastVersusSheet& LastVersus() {
  static LastVersusSheet last;
  return last;
}

}  // namespace

WndGrid_MatchSchedule::WndGrid_MatchSchedule() : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_MatchSchedule")) {}

void WndGrid_MatchSchedule::ShowVersusSheet(const std::string& title, const std::vector<Recorder_VS_bySheet>* records,
                                            int match_type) {
  versus_mode_ = true;
  LastVersusSheet& last = LastVersus();
  if (records != nullptr) {
    last.title = title;
    last.records = *records;
    last.match_type = match_type;
  }
  // Multi_ColumnDisplay is called with false to read the column setting and with true, in the
  // menu, to store it. The board-number switch belongs to this view, although the sheet is shared
  // by all.
  ShowContent(VersusSheet_Build(last.title, last.records, last.match_type,
                                Multi_ColumnDisplay(false, 0, MultiColumn_Versus), board_numbers_, LanguageIndex()));
}

void WndGrid_MatchSchedule::ShowDirectionSheet(const std::string& title,
                                               const std::vector<Recorder_TableDirection>* records, int match_type) {
  versus_mode_ = false;
  if (records != nullptr) {
    direction_title_ = title;
    direction_records_ = *records;
    direction_match_type_ = match_type;
  }
  ShowContent(DirectionSheet_Build(direction_title_, direction_records_, direction_match_type_,
                                   Multi_ColumnDisplay(false, 0, MultiColumn_Direction), LanguageIndex()));
}

void WndGrid_MatchSchedule::ExtendGridMenu(PopupMenu_Model* menu, int id) {
  if (menu != nullptr) {
    MatchSchedule_AppendMenu(*menu, versus_mode_, board_numbers_, LanguageIndex());
    return;
  }
  // The number of column groups is the id less 2001: 2002 stores 1 and 2003 stores 2. It must be
  // stored before the sheet is laid out, since the layout reads it back.
  if (id == MatchScheduleMenu_OneColumn || id == MatchScheduleMenu_TwoColumns) {
    (void)Multi_ColumnDisplay(true, id - 2001, MultiColumn_Versus);
    ShowVersusSheet("", nullptr, 0);
  } else if (id == MatchScheduleMenu_BoardNumbers) {
    board_numbers_ = !board_numbers_;
    // Null records make the empty title and the 0 irrelevant: the kept sheet is used.
    ShowVersusSheet("", nullptr, 0);
  } else if (id >= MatchScheduleMenu_Direction2 && id <= MatchScheduleMenu_Direction6) {
    (void)Multi_ColumnDisplay(true, id - 2031, MultiColumn_Direction);
    ShowDirectionSheet("", nullptr, 0);
  }
}
