#pragma once
// The scorecard views apart from their windows: page geometry and row height around the deal
// block, the deal block itself, the team title band and room boxes, the window menu, and the
// view layers that answer the table view's questions with them. The layers are templates
// over the table view they sit on, so that the Qt window (sheets/ui) and the tests share one
// implementation: WndGridBase_Scorecard_kk<GridView> is the common scorecard,
// WndGridBase_Scorecard_team_kk<Base> and WndGridBase_Scorecard_PairIndi_kk<Base> the two
// kinds on top of it. A GridView supplies GridView_kkmodel and SetGridData (as the window).
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/bridge_deal.h"
#include "core/text_bilingual.h"
#include "model/match_texts.h"
#include "sheets/scorecard_grid.h"
#include "sheets/scorecard_records.h"
#include "ui_kit/model/grid_view_model.h"
#include "ui_kit/model/popup_menu_model.h"

inline constexpr int Scorecard_MaxDeals = 16;
// Between the table and the deal block under it.
inline constexpr int Scorecard_DealBlockGap = 100;
inline constexpr const char* Scorecard_TeamTitle = "队赛记分表||Team scorecard||<其它>";

// Window menu commands of a scorecard.
enum ScorecardMenuCommand : int { ScorecardMenu_Print = 1001, ScorecardMenu_Close = 1009 };

// A deal block is drawn for 1 to 16 deals.
bool Scorecard_HasDealBlock(int deals);
// Rows share 16865 beside a deal block, else 25900 (at least 8 rows counted); at most 880
// with 9 to 16 deals, else 1000.
int Scorecard_RowHeight(int rows, int deals);
// The grid view's title band and table area narrowed for the deal columns of 9 to 16 deals.
Gdi_Rect Scorecard_TitleRect(const Gdi_Rect& grid_title, int body_width, int deals);
Gdi_Rect Scorecard_TableArea(const Gdi_Rect& grid_area, int deals);
// The top of the deals under the table (those beside it leave the table its width).
int Scorecard_DealBlockTop(const Gdi_Rect& body, int deals);
// The cell of deal `index` of `count` in the body: two rows of four in the bottom third,
// the ninth and later in one or two columns at the right above them.
Gdi_Rect Scorecard_DealCell(const Gdi_Rect& body, int index, int count);
// The auction text of a board in room 0 (open) or 1 (closed); "" for none.
using Scorecard_AuctionOf = std::function<std::string(int board, int room)>;
// Nothing unless there is a deal block.
void Scorecard_DrawDealBlock(Canvas& dc, const Gdi_Rect& body, const std::vector<DealList_kk::DealOne_kk>& deals,
                             int game_type, int language, const Scorecard_AuctionOf& auction_of);

// The base window menu: print, a separator, close.
PopupMenu_Model Scorecard_WindowMenu(int language);

// Colours and picture the team title band and room boxes are drawn with.
struct Scorecard_TeamColours {
  ColorRef ink = Color_Black;
  ColorRef home = Color_Rgb(208, 0, 0);
  ColorRef away = Color_Rgb(0, 0, 192);
};
// Home text, "对" or "vs" (kText_Versus in the language), away text across the band; the
// emblem, when given, at its left.
void Scorecard_team_DrawTitleBand(Canvas& dc, const Gdi_Rect& band, const std::string& home,
                                  const std::string& away, const Scorecard_TeamColours& colours,
                                  const CanvasPicture* emblem, int language);
// The band of the room boxes: the blank cells of the trailing sum rows, moved by `origin`;
// empty without sum rows.
Gdi_Rect Scorecard_team_RoomBand(const GridInfo_kk& grid, Gdi_Point origin);
// The two rooms with their players around a box each; nothing for an empty band.
void Scorecard_team_PaintRoomBoxes(Canvas& dc, Gdi_Rect band, const TeamScorecard_data<Reader::Page>& data,
                                   int language, const Scorecard_TeamColours& colours);

// What the openers hand the two scorecards; the window keeps copies.
struct TeamScorecard_record {
  const TeamScorecard_data<Reader::Page>* data = nullptr;
  const std::vector<DealList_kk::DealOne_kk>* deals = nullptr;
  int game_type = 0;
  std::string unit;  // the board-score unit of the field, such as "IMP"
  std::string title_prefix;
  int mode = GridData_Show;
};

struct PairScorecard_record {
  const std::vector<OneBoard_pair<Reader::Page>>* lines = nullptr;
  const std::vector<DealList_kk::DealOne_kk>* deals = nullptr;
  int game_type = 0;
  std::string title;  // UTF-8
  std::string subtitle;
  int mode = GridData_Show;
  // The event and section (round and table when the card is a table's), which head the page
  // band as on every other sheet.
  std::string title_prefix;
};

template <class GridView>
class WndGridBase_Scorecard_kk : public GridView {
 public:
  std::vector<DealList_kk::DealOne_kk>& DealsShown() { return deals_shown_; }

  virtual bool HasOwnSubtitle() { return false; }
  virtual std::string GetTitlePrefix() { return title_prefix_; }
  virtual void SetTitlePrefix(const std::string& prefix) { title_prefix_ = prefix; }
  virtual int GetGameType() { return game_type_; }
  virtual void SetGameType(int game_type) { game_type_ = game_type; }
  virtual void PaintOwnSubtitle(Canvas& /*dc*/, const Gdi_Rect& /*body*/, int /*mode*/) {}
  virtual std::string AuctionTextOfBoard(int /*board*/, int /*room*/) { return ""; }
  // The root's language; Chinese without a root.
  virtual int ScorecardLanguage() {
    Wnd_Desktop_base_kk* root = this->PageServices();
    return root != nullptr ? root->UiLanguage() : Lang_Chinese;
  }

  bool IsLandscape() override { return false; }
  bool UsePaperColours() override { return true; }
  bool WideBody() override { return true; }
  bool LargeHeaderFont() override { return true; }
  bool BackgroundPicture() override { return false; }
  std::u16string PageTitle() override {
    const std::string sheet = Text_SelectLanguage(kText_Scorecard, ScorecardLanguage());
    const std::string prefix = GetTitlePrefix();
    return Utf8_ToWide(prefix.empty() ? sheet : prefix + " " + sheet);
  }
  // The stored row height of the view is not used: rows share the room beside the deals.
  int RowHeight(int value) override {
    if (value >= 1) return 0;
    return Scorecard_RowHeight(static_cast<int>(this->Rows().size()), DealCount());
  }
  Gdi_Rect TitleRect(const Gdi_Rect& body) override {
    return Scorecard_TitleRect(GridView::TitleRect(body), body.Width(), DealCount());
  }
  // The table also ends above the deal block, so that a long table goes on to the next page
  // rather than under the deals.
  Gdi_Rect TableArea(int page, int mode) override {
    Gdi_Rect area = Scorecard_TableArea(GridView::TableArea(page, mode), DealCount());
    if (Scorecard_HasDealBlock(DealCount())) {
      const Gdi_Rect body = this->BodyRect(mode, this->PageRect(page, mode), WideBody());
      area.bottom = std::min(area.bottom, Scorecard_DealBlockTop(body, DealCount()) - Scorecard_DealBlockGap);
    }
    return area;
  }
  void DrawSubtitle(Canvas& dc, const Gdi_Rect& body, int mode) override {
    if (HasOwnSubtitle()) {
      PaintOwnSubtitle(dc, body, mode);
    } else {
      GridView::DrawSubtitle(dc, body, mode);
    }
    Scorecard_DrawDealBlock(dc, body, deals_shown_, GetGameType(), ScorecardLanguage(),
                            [this](int board, int room) { return AuctionTextOfBoard(board, room); });
  }
  bool ClosingNote() override { return !Scorecard_HasDealBlock(DealCount()); }

  PopupMenu_Model WindowMenu() { return Scorecard_WindowMenu(ScorecardLanguage()); }

 protected:
  int DealCount() const { return static_cast<int>(deals_shown_.size()); }
  void CopyDeals(const std::vector<DealList_kk::DealOne_kk>* deals) {
    if (deals != nullptr && deals != &deals_shown_) deals_shown_ = *deals;
  }

 private:
  std::vector<DealList_kk::DealOne_kk> deals_shown_;
  std::string title_prefix_;
  int game_type_ = 0;
};

// The height a closing note may take under a team card's room boxes, its reserve above it.
inline constexpr int kScorecard_NoteRoom = 2200;

template <class Base>
class WndGridBase_Scorecard_team_kk : public Base {
 public:
  const TeamScorecard_data<Reader::Page>& Data() const { return data_; }

  int PageCount() override { return 1; }
  // The card is one page, so its rows are made low enough to end above the deal block.
  int RowHeight(int value) override {
    const int height = Base::RowHeight(value);
    if (value >= 1 || this->Rows().empty()) return height;
    return std::max(1, std::min(height, this->TableArea(1, Output_Screen).Height() /
                                            static_cast<int>(this->Rows().size())));
  }
  int SubtitleHeight() override { return 0; }
  bool RepeatHeader() override { return false; }
  bool HasOwnSubtitle() override { return true; }
  // The closing note stands under the room boxes, never over them: a card of many boards
  // leaves it no room there.
  bool ClosingNote() override {
    if (!Base::ClosingNote()) return false;
    const Gdi_Rect body = this->BodyRect(Output_Printer, this->PageRect(1, Output_Printer), this->WideBody());
    const Gdi_Rect area = this->TableArea(1, Output_Printer);
    return body.bottom - Scorecard_team_RoomBand(*this, {area.left, area.top}).bottom >= kScorecard_NoteRoom;
  }
  void DrawTitle(Canvas& dc, const Gdi_Rect& body, int page, int mode) override {
    const Gdi_Rect area = this->TableArea(page, mode);
    const Gdi_Rect band{area.left, body.top, area.right, body.top + this->TitleHeight()};
    Scorecard_team_DrawTitleBand(dc, band, data_.Get_HomeTeam().Text(), data_.Get_AwayTeam().Text(), Colours(mode),
                                 this->Picture(GridPicture_ClosingNote), this->ScorecardLanguage());
  }
  void PaintOwnSubtitle(Canvas& dc, const Gdi_Rect& /*body*/, int mode) override {
    const Gdi_Rect area = this->TableArea(1, mode);
    Scorecard_team_PaintRoomBoxes(dc, Scorecard_team_RoomBand(*this, {area.left, area.top}), data_,
                                  this->ScorecardLanguage(), Colours(mode));
  }
  std::string AuctionTextOfBoard(int board, int room) override {
    for (const auto& line : data_.lines) {
      if (line.Get_Board() != board) continue;
      return (room == 0 ? line.open_room.Get_Auction() : line.closed_room.Get_Auction()).Text();
    }
    return "";
  }

  // Copies the record's content and hands the table to the view.
  void BuildGrid(const TeamScorecard_record& record) {
    if (record.data != nullptr && record.data != &data_) data_ = *record.data;
    this->CopyDeals(record.deals);
    this->SetTitlePrefix(record.title_prefix);
    this->SetGameType(record.game_type);
    GridInfo_kk grid = WndGridBase_Scorecard_team_BuildRows(data_, record.unit, this->ScorecardLanguage());
    this->SetGridData(Utf8_ToWide(Text_SelectLanguage(Scorecard_TeamTitle, this->ScorecardLanguage())),
                      grid.TemplateRow(), grid.Rows(), record.mode, "");
  }

 private:
  Scorecard_TeamColours Colours(int mode) {
    return {this->ViewColour(mode, ViewColour_Ink), this->ViewColour(mode, ViewColour_RedAccent),
            this->ViewColour(mode, ViewColour_BlueAccent)};
  }

  TeamScorecard_data<Reader::Page> data_;
};

template <class Base>
class WndGridBase_Scorecard_PairIndi_kk : public Base {
 public:
  const std::vector<OneBoard_pair<Reader::Page>>& Lines() const { return lines_; }

  std::string AuctionTextOfBoard(int board, int room) override {
    if (room != 0) return "";
    for (const auto& line : lines_) {
      if (line.Get_Board() == board) return line.Get_Auction().Text();
    }
    return "";
  }

  void BuildGrid(const PairScorecard_record& record) {
    this->CopyDeals(record.deals);
    if (record.lines != nullptr && record.lines != &lines_) lines_ = *record.lines;
    this->SetTitlePrefix(record.title_prefix);
    this->SetGameType(record.game_type);
    GridInfo_kk grid = WndGridBase_Scorecard_PairIndi_BuildRows(lines_, this->ScorecardLanguage());
    this->SetGridData(Utf8_ToWide(record.title), grid.TemplateRow(), grid.Rows(), record.mode, record.subtitle);
  }

 private:
  std::vector<OneBoard_pair<Reader::Page>> lines_;
};
