#pragma once
// The board contrast, the contract statistics and the director's log as windows: each keeps
// copies of what the round menu collected under the match mutex and builds its rows with the
// Qt-free builders of sheets/round_analysis.h. UI thread only.
#include <functional>
#include <string>

#include "sheets/round_analysis.h"
#include "sheets/ui/sheet_window.h"

// The one contract statistics of the program, replaced by every fill of the board contrast
// and read by its statistics command. UI thread only.
ContractStat& ContractStat_Program();

class WndGrid_BoardContrast : public Interface_BridgeWnd_Grid_base {
  Q_OBJECT
 public:
  using OneHistory_contrast = ::OneHistory_contrast;
  // What the statistics command opens: title, statistics, deal and game type.
  using StatOpener = std::function<void(const std::string&, const ContractStat&, const DealList_kk::DealOne_kk&, int)>;

  WndGrid_BoardContrast();
  // Stores what is given (rows replace the stored ones and show their first board; a match
  // type of 0 keeps the stored one) and rebuilds; without rows only the board changes.
  void Fill(int board_num, const ContrastRows* rows, int match_type, int game_type, const DealList_kk* deals);
  // Event, section, round and session the titles start with; kept for later fills.
  void SetPlace(const std::string& place) { place_ = place; }
  std::vector<int> BoardList() const { return BoardContrast_BoardList(rows_); }

  virtual int Get_BoardNum() const { return board_num_; }
  virtual void Set_BoardNum(int board) { board_num_ = board; }
  virtual int Get_MatchType() const { return match_type_; }
  virtual void Set_MatchType(int type) { match_type_ = type; }
  virtual int Get_GameType() const { return game_type_; }
  virtual void Set_GameType(int type) { game_type_ = type; }
  const ContrastRows& StoredRows() const { return rows_; }

  void SetStatOpener(StatOpener opener) { stat_opener_ = std::move(opener); }
  // The statistics of the board shown: built and handed to the opener.
  void OpenContractStat();

  // The subtitle band always holds the deal diagram's room.
  int SubtitleHeight() override { return ClassRow().subtitle_height; }
  // Portrait, unless the players' names want more than a portrait page gives.
  bool IsLandscape() override { return landscape_; }
  void DrawTitle(Canvas& dc, const Gdi_Rect& body, int page, int mode) override;
  void DrawSubtitle(Canvas& dc, const Gdi_Rect& body, int mode) override;
  void ExtendGridMenu(PopupMenu_Model* menu, int id) override;

 private:
  bool landscape_ = false;
  int board_num_ = 0;
  int match_type_ = 0;
  int game_type_ = 0;
  std::string place_;
  ContrastRows rows_;
  DealList_kk deals_;
  StatOpener stat_opener_;
};

class WndGrid_ContractStat : public Interface_BridgeWnd_Grid_base {
  Q_OBJECT
 public:
  WndGrid_ContractStat();
  void Fill(const std::string& title, const ContractStat& stat, const DealList_kk::DealOne_kk& deal, int game_type);
  virtual int Get_GameType() const { return game_type_; }
  virtual void Set_GameType(int type) { game_type_ = type; }
  const DealList_kk::DealOne_kk& Deal() const { return deal_; }

  // The left of the page is the deal diagram's.
  Gdi_Rect TableArea(int page, int mode) override;
  void DrawTitle(Canvas& dc, const Gdi_Rect& body, int page, int mode) override;
  void DrawSubtitle(Canvas& dc, const Gdi_Rect& body, int mode) override;

 private:
  int game_type_ = 0;
  DealList_kk::DealOne_kk deal_;
};

// Holds the round's entries, not their rows: each page drawn (on the screen or the printer) is
// made from them when it is drawn (LogTD_PagedRows). Closing the view lets them go.
class WndGrid_Log_TD : public Interface_BridgeWnd_Grid_base {
  Q_OBJECT
 public:
  WndGrid_Log_TD();
  // Keeps the entries, in their order. `two_rooms`: the section's match has a closed room.
  void Fill(const std::string& title, Log_TD_list::EntryList entries, bool two_rooms);
  // The entries the view holds.
  std::size_t EntryCount() const { return paged_.Count(); }

  void RelayoutGrid() override;
  int PageCount() override { return page_count_; }
  void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint, int page_no, int mode) override;
  // A heading sorts the rows by its column; the same heading again turns the order round.
  void OnCellClick(int row, int column, const Info_OnClick& click) override;
  // The entries in the order shown.
  const Log_TD_list::EntryList& Entries() const { return paged_.Entries(); }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  LogTD_PagedRows paged_;
  std::string title_;
  bool two_rooms_ = false;
  int sort_column_ = -1;  // none: the order the entries came in
  bool descending_ = false;
  int page_count_ = 1;
  int lines_ = 1;
  int area_width_ = 0;
  int row_height_ = 0;
};
