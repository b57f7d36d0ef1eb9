/*
 * Builds the two reference sheets, IMP bands and VP results per margin, and runs the VP sheet's
 * menu and calculator. Both builders put the headings and column weights in the template row, then
 * append body rows whose cells have weight 0. The VP sheet and the calculator format results
 * through WBF_VPResultText, so both print the same text for the same boards and margin.
 */
#include "sheets/wbf_tables.h"

#include <algorithm>

#include "core/bridge_tables.h"
#include "core/menu_labels.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/typed_number.h"
#include "platform/prompt.h"

namespace {

using Cell = GridInfo_kk::Grid_CellInfo_kk;
using Row = GridInfo_kk::Grid_RowInfo_kk;

constexpr int kBorder_Bottom = CellBorder_Bottom;
constexpr int kBorder_BottomThickRight = CellBorder_Bottom | CellBorder_ThickRight;
// A pair weighs 9 + 24.33 = 33.33, so the three pairs fill 99.99 of 100.
constexpr float kIMP_ImpWeight = 9.0f;
constexpr float kIMP_BaseWeight = 24.33f;
constexpr int kIMP_Pairs = 3;
constexpr int kIMP_Rows = 8;

Cell MakeCell(const std::string& text, float weight, int border) {
  Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText(text, weight);
  cell.Set_BorderFlags(border);
  return cell;
}

}  // namespace

SheetGridContent WndGrid_WBF_IMP_Sheet_BuildRows(int language) {
  SheetGridContent sheet;
  Row& header = sheet.grid.TemplateRow();
  for (int c = 0; c < kIMP_Pairs; ++c) {
    GridInfo_kk::AddCell(header, MakeCell("IMP", kIMP_ImpWeight, kBorder_Bottom));
    GridInfo_kk::AddCell(header, MakeCell(Text_SelectLanguage("基本分||Base point||<其它>", language),
                                          kIMP_BaseWeight, kBorder_BottomThickRight));
  }
  for (int r = 0; r < kIMP_Rows; ++r) {
    Row row;
    for (int c = 0; c < kIMP_Pairs; ++c) {
      // Numbers run down the columns, not across: the first row holds 1, 9, 17 and the last 8, 16,
      // 24.
      const int imps = r + kIMP_Rows * c + 1;
      GridInfo_kk::AddCell(row, MakeCell(Int_ToText_ZeroDigit(imps), 0, kBorder_Bottom));
      GridInfo_kk::AddCell(row, MakeCell(IMP_RangeText(imps), 0, kBorder_BottomThickRight));
    }
    sheet.grid.Rows().push_back(row);
  }
  sheet.title = Utf8_ToWide(MenuLabel_IMPSheet(language));
  return sheet;
}

// The division drops the fraction: 18 boards give 486 / 100 = 4, 19 give 513 / 100 = 5. The
// minimum takes over below 15 boards and keeps the divisor in the row builder above zero.
int WBF_VPSheet_PairsPerRow(int boards) { return std::max(boards * 27 / 100, 4); }

std::string WBF_VPResultText(int boards, double margin) {
  const auto [first, second] = VP_FromIMPs(boards, margin);
  // Two decimals on every line of the sheet: "15.50 : 4.50" beside "15.23 : 4.77", never "15.5 : 4.5".
  const auto two_decimals = [](double vp) {
    const int64_t hundredths = Score_ToHundredths(vp);
    // Zero gets its text here, so it shows two decimals like the other scores.
    return hundredths == 0 ? std::string("0.00") : Hundredths_ToText(hundredths, false, true);
  };
  return two_decimals(first) + " : " + two_decimals(second);
}

SheetGridContent WndGrid_WBF_VP_Sheet_BuildRows(int boards, int language) {
  SheetGridContent sheet;
  const int k = WBF_VPSheet_PairsPerRow(boards);
  const float share = 100.0f / static_cast<float>(k);
  // IMP takes 27 percent of a pair's share: with 4 pairs, 6.75 of 25, leaving 18.25 for VP.
  const float imp_weight = share * 27 / 100;
  Row& header = sheet.grid.TemplateRow();
  for (int c = 0; c < k; ++c) {
    GridInfo_kk::AddCell(header, GridInfo_kk::Grid_CellInfo_kk_byText("IMP", imp_weight));
    GridInfo_kk::AddCell(header, MakeCell("VP", share - imp_weight, kBorder_BottomThickRight));
  }
  const int last = VP_BlitzMargin(boards);
  Row row;
  for (int i = 0; i <= last; ++i) {
    // The blitz margin stands for every margin beyond it, as the IMP sheet's last band does.
    const std::string imps = i == last ? Scale_LastBandText(i) : Int_ToText_ZeroDigit(i);
    GridInfo_kk::AddCell(row, GridInfo_kk::Grid_CellInfo_kk_byText(imps, 0));
    GridInfo_kk::AddCell(row, MakeCell(WBF_VPResultText(boards, i), 0, kBorder_BottomThickRight));
    // A row closes after k pairs or at the last margin, so the final row may be shorter: k = 4 and
    // last = 9 would leave it margins 8 and 9.
    if (i % k == k - 1 || i == last) {
      sheet.grid.Rows().push_back(row);
      row = Row();
    }
  }
  sheet.title =
      Utf8_ToWide(Text_Fill("WBF VP换算表 (%1副)||WBF VP sheet (%1 boards)||<其它>", language, {std::to_string(boards)}));
  return sheet;
}

int WBF_VPSheet_RowHeight(int table_height, int row_count) {
  // Rounding down keeps row_count + 2 rows within the table: a height of 24000 gives 1000 for 22
  // rows, while 8 rows would give 2400 and are cut to 2000.
  return std::min(table_height / (row_count + 2), WBF_VPSheet_MaxRowHeight);
}

void WndGrid_WBF_VP_Sheet_AppendMenu(PopupMenu_Model& menu, int language) {
  menu.AddItem(WBF_VPMenu_Calculator, Text_SelectLanguage("计算VP||Calculate VP||<其它>", language));
  menu.AddSeparator();
  for (int id = WBF_VPMenu_FirstBoards; id <= WBF_VPMenu_LastBoards; ++id) {
    const int boards = id - WBF_VPMenu_FirstBoards + 1;
    menu.AddItem(id, Text_Fill(boards == 1 ? "%1副||%1 board||<其它>" : "%1副||%1 boards||<其它>", language,
                               {std::to_string(boards)}));
  }
}

int WBF_VPMenu_Boards(int id) {
  // Reverses the numbering of AppendMenu; 0 can stand for "no count" because real counts start at
  // 1.
  return id >= WBF_VPMenu_FirstBoards && id <= WBF_VPMenu_LastBoards ? id - WBF_VPMenu_FirstBoards + 1 : 0;
}

void WndGrid_WBF_VP_Sheet_Calculator(Sheet_DesktopServices& desktop, int language) {
  const std::string board_word = Text_SelectLanguage("副数||Board count||<其它>", language);
  const TypedAsk ask = desktop.Asker();
  // The VP scale is known for 1 to 99 boards: another count is refused, never taken as 1 or 99.
  TypedValue_Ask(ask, TypedRead_IntIn(1, 99), board_word, "1-99", "8", language, TypedKeeps::Nothing)
      .Either(
          [&](int board_count) {
            // Asked inside the first answer's branch, so the margin question appears only once a
            // valid board count is known.
            TypedValue_Ask(ask, TypedRead_Hundredths(), "IMP", "IMP", "0.5", language, TypedKeeps::Nothing)
                .Either([&](ScoreHundredths imps) {
                  // The margin arrives in hundredths: the default 0.5 is 50, and 50 / 100.0
                  // restores it.
                  desktop.SheetPrompt().ShowMessage(WBF_VPResultText(board_count, imps / 100.0));
                }, [] {});
          },
          [] {});
}
