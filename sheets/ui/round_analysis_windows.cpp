/*
 * Fills three views of a round: contrast rows for one board or all, contract statistics beside a
 * deal diagram, and a paged log. Each fill of the contrast view also replaces one process-wide
 * statistics object, which its menu command builds and hands to an opener callback. The contrast
 * and log views keep copies of their input, so a menu choice or a heading click rebuilds them
 * without the caller. The log view holds entries rather than rows and makes a page's rows when
 * that page is drawn, using measures that RelayoutGrid must have taken before.
 */
#include "sheets/ui/round_analysis_windows.h"

#include <QImage>
#include <QPainter>

#include "core/memory_release.h"
#include "sheets/deal_diagram.h"
#include "ui_kit/qt_canvas.h"

// The object is created at the first call and lives until the program ends, so the reference stays
// valid; its contents change with the next fill of a board contrast.
ContractStat& ContractStat_Program() {
  static ContractStat stat;
  return stat;
}

// ---------------------------------------------------------------- board contrast

WndGrid_BoardContrast::WndGrid_BoardContrast()
    : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_BoardContrast")) {}

// Each input is optional by itself: null rows or deals and a match type of 0 keep what is stored.
// The game type is taken only together with a nonzero match type.
void WndGrid_BoardContrast::Fill(int board_num, const ContrastRows* rows, int match_type, int game_type,
                                 const DealList_kk* deals) {
  if (match_type != 0) {
    Set_MatchType(match_type);
    Set_GameType(game_type);
  }
  if (deals != nullptr) deals_ = *deals;
  if (rows != nullptr) {
    rows_ = *rows;
    // With rows given, the board_num argument is ignored. The 0 set first stands when the rows are
    // empty; otherwise the first row's board replaces it.
    Set_BoardNum(0);
    if (!rows_.empty()) Set_BoardNum(rows_.front().board);
  } else {
    Set_BoardNum(board_num);
  }
  ContractStat built;
  const SheetGridContent content =
      BoardContrast_BuildContent(place_, Get_BoardNum(), rows_, Get_MatchType(), LanguageIndex(), &built);
  ContractStat_Program() = std::move(built);
  // Eleven columns fill a portrait page: a club's long names there took three small lines and
  // drew the headings small, so such names turn the page sideways (on the screen as on paper).
  landscape_ = ClassRow().landscape;
  ShowContent(content);
  // The width can be measured only after the content is in the grid, hence the first ShowContent
  // above. The 1 by 1 image is never shown; it gives the painter a device to measure text on. If
  // the page turns, the same content is shown again so that it is laid out for the new width.
  QImage measure(1, 1, QImage::Format_RGB888);
  QPainter painter(&measure);
  QtCanvas dc(painter);
  if (!landscape_ && WantedTableWidth(dc) > TemplateRow().Rect().Width()) {
    landscape_ = true;
    ShowContent(content);
  }
}

// Board 0, the view of all boards, has no single deal, so an empty one is passed. The opener
// receives a reference to the shared statistics, which the next contrast fill overwrites; a
// receiver that needs them longer must copy them. With no opener set, the statistics are built and
// nothing opens.
void WndGrid_BoardContrast::OpenContractStat() {
  const int board = Get_BoardNum();
  const DealList_kk::DealOne_kk deal = board >= 1 ? RoundAnalysis_DealOf(deals_, board) : DealList_kk::DealOne_kk();
  ContractStat& stat = ContractStat_Program();
  stat.Build();
  if (stat_opener_) stat_opener_(ContractStat_Title(place_, board, LanguageIndex()), stat, deal, Get_GameType());
}

void WndGrid_BoardContrast::DrawTitle(Canvas& dc, const Gdi_Rect& body, int page, int /*mode*/) {
  RoundAnalysis_DrawTitle(dc, TitleRect(body), Wide_ToUtf8(GetTitle()), page, PageCount());
}

void WndGrid_BoardContrast::DrawSubtitle(Canvas& dc, const Gdi_Rect& body, int /*mode*/) {
  if (Get_BoardNum() < 1) return;
  const DealList_kk::DealOne_kk deal = RoundAnalysis_DealOf(deals_, Get_BoardNum());
  // The deal's own number is compared with the board shown, so a deal that does not belong to this
  // board leaves the diagram's room blank.
  if (deal.GetBoardNumber() != Get_BoardNum()) return;
  Deal_PaintDiagram(dc, Get_GameType(), LanguageIndex(), BoardContrast_DiagramRect(TitleRect(body), SubtitleHeight()),
                    deal, "", "");
}

void WndGrid_BoardContrast::ExtendGridMenu(PopupMenu_Model* menu, int id) {
  // The same list builds the menu and turns a chosen id back into a board, so it is made before
  // the two cases part.
  const std::vector<int> boards = BoardList();
  if (menu != nullptr) {
    BoardContrast_AppendMenu(*menu, Get_BoardNum(), boards, LanguageIndex());
    return;
  }
  if (id == BoardContrastMenu_ContractStat) {
    OpenContractStat();
  } else if (id == BoardContrastMenu_AllBoards) {
    // Null rows and deals and a match type of 0 keep the stored data; the board alone changes,
    // here to 0 for all boards.
    Fill(0, nullptr, 0, 0, nullptr);
  } else if (const int board = BoardContrast_MenuBoard(id, boards); board > 0) {
    Fill(board, nullptr, 0, 0, nullptr);
  }
}

// ---------------------------------------------------------------- contract statistics

WndGrid_ContractStat::WndGrid_ContractStat() : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_ContractStat")) {}

void WndGrid_ContractStat::Fill(const std::string& title, const ContractStat& stat,
                                const DealList_kk::DealOne_kk& deal, int game_type) {
  Set_GameType(game_type);
  deal_ = deal;
  ShowContent(ContractStat_BuildContent(title, stat, LanguageIndex()));
}

// Only the left edge differs from the base's area: it is set from the body's left, which leaves
// the room where DrawSubtitle paints the deal.
Gdi_Rect WndGrid_ContractStat::TableArea(int page, int mode) {
  Gdi_Rect area = Interface_BridgeWnd_Grid_base::TableArea(page, mode);
  const Gdi_Rect body = BodyRect(mode, PageRect(page, mode), WideBody());
  area.left = body.left + ContractStat_TableLeft;
  return area;
}

void WndGrid_ContractStat::DrawTitle(Canvas& dc, const Gdi_Rect& body, int /*page*/, int /*mode*/) {
  Gdi_Rect rect = TitleRect(body);
  // Only the title's own rectangle is widened; DrawSubtitle places the diagram from the unchanged
  // TitleRect.
  rect.left -= BoardContrast_DiagramWiden;
  RoundAnalysis_DrawTitle(dc, rect, Wide_ToUtf8(GetTitle()), 1, 1);
}

void WndGrid_ContractStat::DrawSubtitle(Canvas& dc, const Gdi_Rect& body, int /*mode*/) {
  if (deal_.GetBoardNumber() <= 0) return;
  Deal_PaintDiagram(dc, Get_GameType(), LanguageIndex(), ContractStat_DiagramBox(TitleRect(body)), deal_, "", "");
}

// ---------------------------------------------------------------- director's log

WndGrid_Log_TD::WndGrid_Log_TD() : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_Log_TD")) {}

void WndGrid_Log_TD::Fill(const std::string& title, Log_TD_list::EntryList entries, bool two_rooms) {
  const int language = LanguageIndex();
  // The entries go in before ShowContent because RelayoutGrid takes the page count and the first
  // page's rows from paged_.
  paged_.Set(std::move(entries), two_rooms, language);
  title_ = title;
  two_rooms_ = two_rooms;
  sort_column_ = -1;
  descending_ = false;
  // The header alone: the rows are made page by page as they are drawn.
  ShowContent(LogTD_BuildContent(title, {}, two_rooms, language));
}

void WndGrid_Log_TD::OnCellClick(int row, int, const Info_OnClick& click) {
  if (row != GridCell_HeaderRow || click.Get_ID() != LogTDClick_Sort) return;
  const int column = click.Get_First();
  // A new column starts ascending and a repeated one flips: clicking column 3, 3, then 5 gives
  // ascending, descending, ascending. The old sort_column_ is needed here, so it is replaced
  // afterwards.
  descending_ = column == sort_column_ ? !descending_ : false;
  sort_column_ = column;
  paged_.SortBy(column, descending_);
  ShowContent(LogTD_BuildContent(title_, {}, two_rooms_, LanguageIndex(), sort_column_, descending_));
}

// The rows are cleared first so that the base lays out the header alone. The row height then gives
// the lines per page, and these give the page count; DrawPage reuses the same values, so the pages
// drawn match the pages counted.
void WndGrid_Log_TD::RelayoutGrid() {
  Rows().clear();
  Interface_BridgeWnd_Grid_base::RelayoutGrid();  // the header laid out
  const Gdi_Rect area = TableArea(1, Output_Screen);
  area_width_ = area.Width();
  row_height_ = RowHeight(0);
  lines_ = Grid_PageLines(area.Height(), row_height_, RepeatHeader());
  page_count_ = paged_.PageCount(lines_);
  // The rows of the first page stand in the grid until a page is drawn.
  paged_.MakePage(*this, 1, lines_, area_width_, row_height_, RepeatHeader(), false);
}

void WndGrid_Log_TD::DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint, int page_no, int mode) {
  // The grid's rows are exchanged for those of page_no before the base class draws them. Width and
  // height come from the screen layout whatever the mode is.
  paged_.MakePage(*this, page_no, lines_, area_width_, row_height_, RepeatHeader(), true);
  Interface_BridgeWnd_Grid_base::DrawPage(dc, page, repaint, page_no, mode);
  paged_.DropWidest(*this);  // the grid holds the rows of the page drawn last
}

void WndGrid_Log_TD::hideEvent(QHideEvent* event) {
  Interface_BridgeWnd_Grid_base::hideEvent(event);
  // Closed, not only covered by its window going down: the next opening fills it anew.
  if (!isHidden()) return;
  paged_.Release();
  // Swapping with an empty vector frees the rows' storage; clear() would keep the capacity.
  std::vector<Grid_RowInfo_kk>().swap(Rows());
  page_count_ = 1;
  Memory_GiveBack();
}
