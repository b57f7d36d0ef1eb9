// The table-number and line-up cards: the card geometry on a printed page, the pages a range
// text gives, what each card draws for pairs and teams, open and closed rooms, and the menus.
#include "sheets/a4_cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "ui_kit/model/a4_page.h"
#include "ui_kit/model/canvas_recording.h"

namespace {

const Gdi_Rect kPortrait{0, 0, A4_ShortSide, A4_LongSide};
const Gdi_Rect kLandscape{0, 0, A4_LongSide, A4_ShortSide};

Gdi_Rect PrinterBody(const Gdi_Rect& page) { return A4Page_BodyRect(Output_Printer, page, false); }

const CanvasOp* TextOp(const RecordingCanvas& dc, const std::string& text) {
  for (const CanvasOp& op : dc.Ops())
    if (op.kind == CanvasOp::Text && op.text == text) return &op;
  return nullptr;
}

std::vector<int> Ids(const PopupMenu_Model& menu) {
  std::vector<int> ids;
  for (const PopupMenu_Row& row : menu.Rows()) ids.push_back(row.separator ? -1 : row.id);
  return ids;
}

TEST(TableNumCard, GeometryOfAPrintedPortraitPage) {
  EXPECT_EQ(PrinterBody(kPortrait), (Gdi_Rect{500, 500, 19500, 28000}));
  const TableNumCard_Layout l = TableNumCard_Compute(PrinterBody(kPortrait));
  EXPECT_EQ(l.frame, (Gdi_Rect{713, 3427, 19287, 27430}));
  EXPECT_EQ(l.title, (Gdi_Rect{713, 3427, 19287, 6307}));
  EXPECT_EQ(l.title_font, 2246);
  EXPECT_EQ(l.subtitle, (Gdi_Rect{713, 6307, 19287, 9187}));
  EXPECT_EQ(l.subtitle_font, 2188);
  EXPECT_EQ(l.room, (Gdi_Rect{713, 23110, 19287, 27270}));  // 1.6 mm above the frame
  EXPECT_EQ(l.number, (Gdi_Rect{713, 9187, 19287, 23110}));
}

TEST(TableNumCard, RangeTextsGiveOnePagePerEntry) {
  struct Case {
    std::string text;
    std::vector<int> tables;
  };
  const std::vector<Case> cases = {
      {"1~8,-1~-8", {1, 2, 3, 4, 5, 6, 7, 8, -1, -2, -3, -4, -5, -6, -7, -8}},
      {"1~3", {1, 2, 3}},
      {"1,1,2", {1, 1, 2}},  // repeats kept
      {"", {}},
      {"1~2000000000", {}},  // beyond the bound: refused, never expanded
  };
  for (const Case& c : cases) EXPECT_EQ(TableNumCard_Tables(c.text), c.tables) << c.text;
  EXPECT_EQ(TableNumCard_Tables("1~12").size(), 12u);
}

TEST(TableNumCard, TeamCardsCarryTheRoomPairCardsNone) {
  const Gdi_Rect body = PrinterBody(kPortrait);
  const TableNumCard_Layout l = TableNumCard_Compute(body);
  struct Case {
    int match_type;
    int table;
    int language;
    std::string room;  // empty: no room label
    std::string number;
  };
  const std::vector<Case> cases = {
      {MatchType_TeamSwiss, 3, Lang_Chinese, "开室", "3"},
      {MatchType_TeamSwiss, -3, Lang_Chinese, "闭室", "3"},
      {MatchType_TeamRoundRobin, -8, Lang_English, "Closed", "8"},
      {MatchType_TeamKnockout, 0, Lang_English, "Open", "0"},  // an empty list's one page
      {MatchType_PairSwiss, 12, Lang_Chinese, "", "12"},
      {MatchType_MitchellSameBoards, 5, Lang_English, "", "5"},
  };
  for (const Case& c : cases) {
    RecordingCanvas dc;
    TableNumCard_Draw(dc, body, TableNumCard_Look(), "Open", "A", c.match_type, c.table, c.language);
    const std::vector<std::string> texts = dc.Texts();
    if (c.room.empty()) {
      EXPECT_EQ(texts, (std::vector<std::string>{" Open ", "A", c.number})) << c.table;
    } else {
      EXPECT_EQ(texts, (std::vector<std::string>{" Open ", "A", c.room, c.number})) << c.table;
      const CanvasOp* room = TextOp(dc, c.room);
      EXPECT_EQ(room->rect, l.room);
      EXPECT_EQ(room->flags, 0x25);
      EXPECT_EQ(room->state.font.height, 4160);
    }
    // The number area ends 18 % of the frame above its bottom, room label or not.
    const CanvasOp* number = TextOp(dc, c.number);
    EXPECT_EQ(number->rect, (Gdi_Rect{713, 9187, 19287, 23110}));
    EXPECT_EQ(number->state.font.height, 13923);
    EXPECT_EQ(number->state.font.face, "黑体");
    EXPECT_TRUE(number->state.font.bold);
    EXPECT_EQ(TextOp(dc, " Open ")->state.font.height, 2246);
    EXPECT_EQ(TextOp(dc, "A")->state.font.height, 2188);
    const std::vector<CanvasOp> frames = dc.OpsOf(CanvasOp::FrameRoundRect);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].rect, l.frame);
    EXPECT_EQ(frames[0].color, 0x808080u);
    EXPECT_EQ(frames[0].width, 50);
    EXPECT_EQ(dc.TextColor(), Color_Black);
  }
}

TEST(TableNumCard, FrameOffKeepsTheTextsAndAWideNumberShrinks) {
  const Gdi_Rect body = PrinterBody(kPortrait);
  TableNumCard_Look look;
  look.frame = false;
  look.face = "Noto Sans";
  look.bold = false;
  RecordingCanvas dc;
  TableNumCard_Draw(dc, body, look, "Open", "A", MatchType_PairSwiss, 123, Lang_Chinese);
  EXPECT_TRUE(dc.OpsOf(CanvasOp::FrameRoundRect).empty());
  const CanvasOp* number = TextOp(dc, "123");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->rect, (Gdi_Rect{713, 9187, 19287, 23110}));
  // Three digits at 13923 are 20883 wide at half the height each: fitted into 18574.
  EXPECT_LT(number->state.font.height, 13923);
  EXPECT_LE(3 * number->state.font.height / 2, number->rect.Width());
  EXPECT_EQ(number->state.font.face, "Noto Sans");
  EXPECT_FALSE(number->state.font.bold);
  EXPECT_EQ(TextOp(dc, "12") , nullptr);
}

TEST(TableNumCard, MenuRowsFollowTheFrameSwitch) {
  PopupMenu_Model menu;
  TableNumCard_AppendMenu(menu, Lang_English, true);
  EXPECT_EQ(Ids(menu), (std::vector<int>{-1, 2002, 2006, 2007, 2009}));
  EXPECT_TRUE(menu.Find(2002)->checked);
  EXPECT_EQ(menu.Find(2007)->label, "Modify Subtitle[cn:修改副标题]");
  PopupMenu_Model off;
  TableNumCard_AppendMenu(off, Lang_Chinese, false);
  EXPECT_FALSE(off.Find(2002)->checked);
  EXPECT_EQ(off.Find(2002)->label, "显示框线");
  EXPECT_EQ(off.Find(2009)->label, "字体名称...");
}

TEST(LineUpCard, GeometryOfAPrintedLandscapePage) {
  EXPECT_EQ(PrinterBody(kLandscape), (Gdi_Rect{500, 500, 28200, 19300}));
  const LineUpCard_Layout l = LineUpCard_Compute(PrinterBody(kLandscape));
  EXPECT_EQ(l.frame, (Gdi_Rect{811, 3688, 27889, 19469}));
  EXPECT_EQ(l.upper.bottom, 9369);
  EXPECT_EQ(l.split, 9746);
  EXPECT_EQ(l.number.right, 6172);
  EXPECT_EQ(l.number_font, 5681);
  EXPECT_EQ(l.room, (Gdi_Rect{6172, 3688, 9746, 9369}));
  EXPECT_EQ(l.room_font, 3408);
  EXPECT_EQ(l.title_font, 1846);
  EXPECT_EQ(l.title1, (Gdi_Rect{9746, 3688, 27889, 6528}));
  EXPECT_EQ(l.title2, (Gdi_Rect{9746, 6528, 27889, 9368}));
  EXPECT_EQ(l.left.frame, (Gdi_Rect{811, 9669, 14050, 19469}));
  EXPECT_EQ(l.right.frame, (Gdi_Rect{14650, 9669, 27889, 19469}));
  EXPECT_EQ(l.left.inner, (Gdi_Rect{1111, 9969, 13750, 19169}));
  EXPECT_EQ(l.left.heading, (Gdi_Rect{1111, 9969, 13750, 11809}));
  EXPECT_EQ(l.left.heading_font, 1196);
  EXPECT_EQ(l.left.players, (Gdi_Rect{1111, 17329, 13750, 19169}));
  EXPECT_EQ(l.left.players_font, 1104);
  EXPECT_EQ(l.left.middle_font, 1987);
  // Seat squares 300 apart around the box's middle, as high as the row.
  EXPECT_EQ(l.left.seat1, (Gdi_Rect{7430 - 150 - 1840, 17329, 7430 - 150, 19169}));
  EXPECT_EQ(l.left.seat2, (Gdi_Rect{7430 + 150, 17329, 7430 + 150 + 1840, 19169}));
  // The players' places stop a quarter of the row (1840 / 4 = 460) short of the squares.
  EXPECT_EQ(l.left.player1, (Gdi_Rect{1111, 17329, 7430 - 150 - 1840 - 460, 19169}));
  EXPECT_EQ(l.left.player2, (Gdi_Rect{7430 + 150 + 1840 + 460, 17329, 13750, 19169}));
}

PageOne_TableLineUo Record(int table) {
  PageOne_TableLineUo page;
  page.Set_Table(table);
  page.Set_HomeNumber(7);
  page.Set_AwayNumber(12);
  page.Set_HomeName("Dragons");
  page.Set_AwayName("Tigers");
  page.Set_South("Li");
  page.Set_North("Zhao");
  page.Set_East("Wang");
  page.Set_West("Chen");
  return page;
}

TEST(LineUpCard, SidesByRoomWithTheirTeamsSeatsAndColours) {
  struct Case {
    int table;
    bool left;
    bool colour;
    int language;
    std::string heading, team, first, second, seat1;
    ColorRef colour_value;
  };
  const std::vector<Case> cases = {
      // The seats in the card's language.
      {3, true, true, Lang_Chinese, "客队 12.", "Tigers", "Wang", "Chen", "东", LineUpCard_Green},
      {3, false, true, Lang_Chinese, "主队 7.", "Dragons", "Li", "Zhao", "南", LineUpCard_Red},
      {-3, true, true, Lang_English, "Home (sits EW) 7.", "Dragons", "Wang", "Chen", "E", LineUpCard_Green},
      {-3, false, true, Lang_English, "Away (sits NS) 12.", "Tigers", "Li", "Zhao", "S", LineUpCard_Red},
      {-3, true, false, Lang_Chinese, "主队(坐东西) 7.", "Dragons", "Wang", "Chen", "东", Color_Black},
      {3, false, false, Lang_English, "Home 7.", "Dragons", "Li", "Zhao", "S", Color_Black},
  };
  for (const Case& c : cases) {
    const LineUpCard_Side side = LineUpCard_SideOf(Record(c.table), c.left, c.language, c.colour);
    EXPECT_EQ(side.heading, c.heading);
    EXPECT_EQ(side.team, c.team);
    EXPECT_EQ(side.first_player, c.first);
    EXPECT_EQ(side.second_player, c.second);
    EXPECT_EQ(side.seat1, c.seat1);
    EXPECT_EQ(side.colour, c.colour_value) << c.table << c.left << c.colour;
  }
  // No team number: a heading without one; a missing second player leaves his place empty;
  // no players at all leave both places empty.
  PageOne_TableLineUo page = Record(2);
  page.Set_AwayNumber(0);
  page.Set_West("");
  page.Set_South("");
  page.Set_North("");
  const LineUpCard_Side left = LineUpCard_SideOf(page, true, Lang_English, false);
  EXPECT_EQ(left.heading, "Away");
  EXPECT_EQ(left.first_player, "Wang");
  EXPECT_EQ(left.second_player, "");
  const LineUpCard_Side right = LineUpCard_SideOf(page, false, Lang_English, false);
  EXPECT_EQ(right.first_player, "");
  EXPECT_EQ(right.second_player, "");
}

TEST(LineUpCard, PlayersWhoseNamesHoldADashStayWhole) {
  // Each player comes from his own seat, whatever his name holds; an empty seat stays empty
  // beside a name with a dash.
  PageOne_TableLineUo page = Record(4);
  page.Set_East("Bears-E");
  page.Set_West("Bears-W");
  page.Set_South("");
  page.Set_North("Jean-Luc");
  const LineUpCard_Side left = LineUpCard_SideOf(page, true, Lang_English, false);
  EXPECT_EQ(left.first_player, "Bears-E");
  EXPECT_EQ(left.second_player, "Bears-W");
  const LineUpCard_Side right = LineUpCard_SideOf(page, false, Lang_Chinese, false);
  EXPECT_EQ(right.first_player, "");
  EXPECT_EQ(right.second_player, "Jean-Luc");

  RecordingCanvas dc;
  const LineUpCard_Layout l = LineUpCard_Compute(PrinterBody(kLandscape));
  LineUpCard_Draw(dc, PrinterBody(kLandscape), LineUpCard_Look{}, "A Round 1", "Open", page, Lang_English);
  ASSERT_NE(TextOp(dc, "Bears-E"), nullptr);
  EXPECT_EQ(TextOp(dc, "Bears-E")->rect, l.left.player1);
  ASSERT_NE(TextOp(dc, "Bears-W"), nullptr);
  EXPECT_EQ(TextOp(dc, "Bears-W")->rect, l.left.player2);
  EXPECT_EQ(TextOp(dc, "Jean-Luc")->rect, l.right.player2);
  EXPECT_EQ(TextOp(dc, "Bears"), nullptr);
}

TEST(LineUpCard, ClosedRoomCardDrawsNumberRoomAndBoxesInColour) {
  LineUpCard_Look look;
  look.colour_print = true;
  RecordingCanvas dc;
  const LineUpCard_Layout l = LineUpCard_Compute(PrinterBody(kLandscape));
  LineUpCard_Draw(dc, PrinterBody(kLandscape), look, "A Round 1", "Open", Record(-3), Lang_Chinese);
  const CanvasOp* number = TextOp(dc, "3");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->rect, l.number);
  EXPECT_EQ(number->state.text_color, LineUpCard_Green);
  // The room named whole, as the table card names it: "闭室", never "闭" alone.
  ASSERT_NE(TextOp(dc, "闭室"), nullptr);
  EXPECT_EQ(TextOp(dc, "闭室")->state.text_color, LineUpCard_Green);
  EXPECT_GE(TextOp(dc, "闭室")->state.font.height, 3408 / 2);
  EXPECT_EQ(TextOp(dc, " A Round 1 ")->rect, l.title1);
  EXPECT_EQ(TextOp(dc, " Open ")->rect, l.title2);
  EXPECT_EQ(TextOp(dc, " Open ")->state.text_color, Color_Black);
  EXPECT_EQ(TextOp(dc, "主队(坐东西) 7.")->rect, l.left.heading);
  EXPECT_EQ(TextOp(dc, "客队(坐南北) 12.")->rect, l.right.heading);
  EXPECT_EQ(TextOp(dc, "客队(坐南北) 12.")->state.text_color, LineUpCard_Red);
  EXPECT_EQ(TextOp(dc, "Wang")->flags, 0x126);
  EXPECT_EQ(TextOp(dc, "Wang")->rect, l.left.player1);
  EXPECT_EQ(TextOp(dc, "Chen")->flags, 0x124);
  EXPECT_EQ(TextOp(dc, "Chen")->rect, l.left.player2);
  // The outer frame light grey, the room box in the room's colour, box and seat frames grey.
  const std::vector<CanvasOp> frames = dc.OpsOf(CanvasOp::FrameRoundRect);
  ASSERT_EQ(frames.size(), 8u);
  EXPECT_EQ(frames[0].color, 0xC0C0C0u);
  EXPECT_EQ(frames[1].color, LineUpCard_Green);
  EXPECT_EQ(frames[1].rect, (Gdi_Rect{811, 3688, 9746, 9369}));
  for (size_t i = 2; i < frames.size(); ++i) EXPECT_EQ(frames[i].color, 0x808080u);
  EXPECT_EQ(dc.TextColor(), Color_Black);

  // Without colour print everything but the grey frames is black.
  look.colour_print = false;
  RecordingCanvas plain;
  LineUpCard_Draw(plain, PrinterBody(kLandscape), look, "A", "Open", Record(3), Lang_Chinese);
  for (const CanvasOp& op : plain.OpsOf(CanvasOp::Text)) EXPECT_EQ(op.state.text_color, Color_Black) << op.text;
  EXPECT_EQ(plain.OpsOf(CanvasOp::FrameRoundRect)[1].color, Color_Black);
}

// Long names end clear of the seat squares: the drawn text (its width as the recording canvas
// measures it, half the font height a character) stays a gap away from each outline.
TEST(LineUpCard, LongNamesLeaveRoomBesideTheSeatSquares) {
  PageOne_TableLineUo page = Record(5);
  page.Set_East("Ann-Marie Robertson-Smith");
  page.Set_West("Jean-Luc Delacroix-Moreau");
  page.Set_South("欧阳-慕容长名字选手");
  page.Set_North("Jean-Luc");
  RecordingCanvas dc;
  const LineUpCard_Layout l = LineUpCard_Compute(PrinterBody(kLandscape));
  LineUpCard_Draw(dc, PrinterBody(kLandscape), LineUpCard_Look{}, "A Round 1", "Open", page, Lang_English);
  for (const LineUpCard_Box* box : {&l.left, &l.right}) {
    const int gap = box->players.Height() / 4;  // 1840 / 4 = 460
    const bool left = box == &l.left;
    for (const std::string& name : {left ? page.Get_East() : page.Get_South(), left ? page.Get_West() : page.Get_North()}) {
      const CanvasOp* op = TextOp(dc, name);
      ASSERT_NE(op, nullptr) << name;
      const int width = Utf8_CharCount(name) * std::abs(op->state.font.height) / 2;
      if (op->flags == 0x126) {
        EXPECT_LE(op->rect.right, box->seat1.left - gap) << name;
        EXPECT_GE(op->rect.right - width, box->inner.left) << name;
      } else {
        EXPECT_GE(op->rect.left, box->seat2.right + gap) << name;
        EXPECT_LE(op->rect.left + width, box->inner.right) << name;
      }
    }
  }
}

// A team name on one line, made smaller alone, while it fits at 70 % of its size (at 142 % of
// the row, 18 characters of 993 in 12639: 12639 / 17874 = 70.7 %); broken into lines at its
// size beyond (at 150 %, 19 characters would need 66.9 %) up to 190 % of the row; made smaller
// beyond, though never below 70 % of its size: a longer name takes more lines, centred on the
// row, each within the row's width.
TEST(LineUpCard, TeamNamesOnOneLineBrokenOrShrunkByWidth) {
  const LineUpCard_Layout l = LineUpCard_Compute(PrinterBody(kLandscape));
  const Gdi_Rect& m = l.left.middle;
  const int width = m.Width();                  // 12639
  const int h = l.left.middle_font;
  const int per_char = h / 2;                   // the recording canvas: half the height
  struct Case {
    int percent;  // of the row width
    int lines;
  };
  const std::vector<Case> cases = {{100, 1}, {140, 1}, {142, 1}, {150, 2}, {250, 2}, {500, 4}};
  for (const Case& c : cases) {
    const int chars = c.percent * width / 100 / per_char;
    PageOne_TableLineUo page = Record(1);
    page.Set_AwayName(std::string(static_cast<size_t>(chars), 'x'));
    RecordingCanvas dc;
    LineUpCard_Draw(dc, PrinterBody(kLandscape), LineUpCard_Look(), "A", "B", page, Lang_English);
    std::vector<const CanvasOp*> lines;
    for (const CanvasOp& op : dc.Ops())
      if (op.kind == CanvasOp::Text && !op.text.empty() && op.text.find_first_not_of('x') == std::string::npos)
        lines.push_back(&op);
    ASSERT_EQ(static_cast<int>(lines.size()), c.lines) << c.percent;
    const int measured = chars * h * 50 / 100;  // as the recording canvas measures
    const int expected = c.percent <= 190 ? h : std::max(h * (190 * width / 100) / measured, (h * 70 + 99) / 100);
    std::string joined;
    for (const CanvasOp* line : lines) {
      joined += line->text;
      if (c.lines > 1) {
        EXPECT_EQ(line->state.font.height, expected) << c.percent;
      }
      EXPECT_LE(Utf8_CharCount(line->text) * line->state.font.height / 2, width) << c.percent;
    }
    EXPECT_EQ(joined, page.Get_AwayName()) << c.percent;
    if (c.lines == 1) {
      EXPECT_EQ(lines[0]->flags, 0x125);
      // A line's box (at the card's size) in the middle of the row.
      const int top = m.top + (m.Height() - h) / 2;
      EXPECT_EQ(lines[0]->rect, (Gdi_Rect{m.left, top, m.right, top + h})) << c.percent;
      // Shrunk alone to the row's width, as the card's fitting rule shrinks it (at most 95 %).
      const int percent = measured <= width ? 100 : std::min(width * 100 / measured, 95);
      EXPECT_EQ(lines[0]->state.font.height, h * percent / 100) << c.percent;
      EXPECT_GE(lines[0]->state.font.height, h * 70 / 100) << c.percent;
    } else {
      // The lines of the block sit in the middle of the row, one under the other.
      EXPECT_EQ(lines[0]->rect.top, m.top + (m.Height() - c.lines * expected) / 2) << c.percent;
      for (size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(lines[k]->rect.top, lines[k - 1]->rect.bottom) << c.percent;
    }
  }
}

// A thirty-character Chinese team name beside Wolves: on lines of its own, at no less than 70 %
// of Wolves' size, and nothing else of the card changes size for it.
TEST(LineUpCard, ALongChineseNameWrapsBesideAShortOne) {
  const std::string long_name = "北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍一号";
  PageOne_TableLineUo page = Record(1);
  // A Chinese character is as wide as it is high, as the printer's font draws it.
  RecordingCanvas plain(100);
  LineUpCard_Draw(plain, PrinterBody(kLandscape), LineUpCard_Look(), "A", "B", page, Lang_Chinese);
  page.Set_HomeName(long_name);
  page.Set_AwayName("Wolves");
  RecordingCanvas dc(100);
  LineUpCard_Draw(dc, PrinterBody(kLandscape), LineUpCard_Look(), "A", "B", page, Lang_Chinese);
  const CanvasOp* wolves = TextOp(dc, "Wolves");
  ASSERT_NE(wolves, nullptr);
  const LineUpCard_Layout l = LineUpCard_Compute(PrinterBody(kLandscape));
  std::string joined;
  for (const CanvasOp& op : dc.Ops())
    if (op.kind == CanvasOp::Text && op.rect.left >= l.right.middle.left && op.rect.right <= l.right.middle.right &&
        op.rect.bottom > l.right.middle.top && op.rect.top < l.right.middle.bottom) {
      joined += op.text;
      EXPECT_GE(op.state.font.height * 100, wolves->state.font.height * 70) << op.text;
    }
  EXPECT_EQ(joined, long_name);
  // Every other text of the card as on a card of short names.
  for (const CanvasOp& op : plain.Ops()) {
    if (op.kind != CanvasOp::Text || op.text == "Dragons" || op.text == "Tigers") continue;
    const CanvasOp* same = TextOp(dc, op.text);
    ASSERT_NE(same, nullptr) << op.text;
    EXPECT_EQ(same->state.font.height, op.state.font.height) << op.text;
  }
}

// The four players of a card at one size: a name a little too wide for its place makes the
// others as small as it (80 % and 91 % of the size, never three sizes on one card); a name that
// would read below 70 % is made smaller alone, the others keeping the size they share.
TEST(LineUpCard, TheFourPlayersShareOneSize) {
  const LineUpCard_Layout l = LineUpCard_Compute(PrinterBody(kLandscape));
  const int font = l.left.players_font;
  // Characters of a tenth of the height wide, as the canvas below measures them, filling this
  // share of a place.
  constexpr int kAdvance = 10;
  const auto filling = [font](const Gdi_Rect& place, int percent, char letter) {
    return std::string(static_cast<size_t>(percent * place.Width() / 100 / (font * kAdvance / 100)), letter);
  };
  const struct {
    const char* what;
    int west_percent;  // of its place, the others at 50 %, 110 % and 125 %
    int least;         // the size the others share, in hundredths of the card's
  } cases[] = {{"wide", 50, 80}, {"one too long", 200, 80}};
  for (const auto& c : cases) {
    PageOne_TableLineUo page = Record(6);
    page.Set_East(filling(l.left.player1, 50, 'e'));
    page.Set_West(filling(l.left.player2, c.west_percent, 'w'));
    page.Set_South(filling(l.right.player1, 110, 's'));
    page.Set_North(filling(l.right.player2, 125, 'n'));
    RecordingCanvas dc(kAdvance);
    LineUpCard_Draw(dc, PrinterBody(kLandscape), LineUpCard_Look{}, "A Round 1", "Open", page, Lang_English);
    std::map<std::string, int> sizes;
    for (const std::string& name : {page.Get_East(), page.Get_West(), page.Get_South(), page.Get_North()}) {
      const CanvasOp* op = TextOp(dc, name);
      ASSERT_NE(op, nullptr) << c.what << ": " << name.substr(0, 1);
      sizes[name.substr(0, 1)] = op->state.font.height;
      EXPECT_LE(Utf8_CharCount(name) * op->state.font.height * kAdvance / 100, op->rect.Width())
          << c.what << ": " << name.substr(0, 1);
    }
    EXPECT_EQ(sizes["e"], sizes["s"]) << c.what;
    EXPECT_EQ(sizes["n"], sizes["s"]) << c.what;
    // (The names are whole characters long: a few hundredths over or under the share.)
    EXPECT_GE(sizes["n"] * 100, font * (c.least - 3)) << c.what;
    EXPECT_LE(sizes["n"] * 100, font * (c.least + 3)) << c.what;
    if (c.west_percent <= 100)
      EXPECT_EQ(sizes["w"], sizes["s"]) << c.what;
    else
      EXPECT_LT(sizes["w"] * 100, font * 70) << c.what;
  }
}

TEST(LineUpCard, MenuRows) {
  PopupMenu_Model menu;
  LineUpCard_AppendMenu(menu, Lang_English, true);
  EXPECT_EQ(Ids(menu), (std::vector<int>{-1, 2002, 2004}));
  EXPECT_EQ(menu.Find(2002)->label, "Color print");
  EXPECT_TRUE(menu.Find(2002)->checked);
  EXPECT_EQ(menu.Find(2004)->label, "Font name...");
}

}  // namespace
