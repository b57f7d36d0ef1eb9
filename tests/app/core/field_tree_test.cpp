/*
 * Checks the field tree from measurements to pixels: the units derived from the screen height, the
 * rectangles laid out for sections and tables, the cursor found under a point, the texts for one
 * table and the drawing itself. Grid makes plain matches for layout questions, while the shared
 * fixture supplies results and names. Painting goes to a recording canvas, and the tests search
 * its list of operations by kind, colour, text and position. A layout is computed from the match
 * at that moment, so it is built again after a change.
 */
#include "app/core/field_tree.h"

#include <gtest/gtest.h>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "tests/app/core/field_tree_fixture.h"
#include "ui_kit/model/canvas_recording.h"

namespace {

// The fill colour of the first room's board boxes; the paint tests pick those boxes out of the
// recorded operations by it.
constexpr ColorRef kRoom0 = Color_Rgb(30, 156, 68);
// The rectangles expected below hold for this width together with a screen height of 1080.
const Gdi_Rect kClient{0, 0, 1900, 1000};

// One field of the type, one section, sessions of `tables` tables on boards 1~`boards`.
std::unique_ptr<MatchFile_kk> Grid(int type, int boards, std::vector<int> tables_per_session, bool all = false) {
  auto match = std::make_unique<MatchFile_kk>();
  const MatchLock built = MatchLock::ForUnshared(*match);
  auto field = std::make_unique<FieldOne_kk>();
  field->Set_FieldId(built, 1);
  field->Set_FieldName(built, "F");
  field->Set_MatchType(built, type);
  FieldOne_kk* f = match->AddField(built, std::move(field));
  GroupOne_kk* group = f->AddGroup(built, 1, "A", "", "", "");
  {
    const MatchLock held(*match);
    group->Set_AllRoundsStarted(held, all);
  }
  const MatchLock held(*match);
  // Rounds are numbered by position in the list: {2, 10} gives round 1 two tables and round 2 ten.
  // No result is entered, so every board starts out missing.
  int round = 1;
  for (int tables : tables_per_session) {
    SessionOne_kk* s = FileNewSession(held, *group, RSnum_kk(round++, 0));
    for (int t = 1; t <= tables; ++t) s->AddTable(held, t, 2 * t - 1, 2 * t, 0, 0, "1~" + std::to_string(boards), type);
  }
  return match;
}

TEST(FieldTreeUnits, Screen1080) {
  // The layout tests below agree with these values: a section's block starts at 63 + 52 = 115, its
  // title one pad lower at 120, and the title is 48 high.
  const FieldTree_Units u = FieldTree_Units::FromScreen(1080);
  EXPECT_EQ(u.U, 35);
  EXPECT_EQ(u.V, 27);
  EXPECT_EQ(u.margin, 13);
  EXPECT_EQ(u.pad, 5);
  EXPECT_EQ(u.header, 48);
  EXPECT_EQ(u.section_gap, 9);
  EXPECT_EQ(u.row_gap, 1);
  EXPECT_EQ(u.number_column, 59);
  EXPECT_EQ(u.board_unit, 12);
  EXPECT_EQ(u.round_box, 175);
  EXPECT_EQ(u.name_button, 324);
  EXPECT_EQ(u.title_band, 63);
  EXPECT_EQ(u.field_band, 52);
}

TEST(FieldTreeLayout, ColumnsAtWidth1900) {
  struct Case {
    int type, boards;
    std::vector<int> tables;
    bool all;
    int columns, width;
  } cases[] = {
      {MatchType_Mitchell, 8, {10}, false, 10, 184},
      {MatchType_Mitchell, 8, {10, 10}, true, 10, 167},
      {MatchType_TeamSwiss, 4, {10}, false, 8, 231},
      {MatchType_Mitchell, 8, {2, 10}, false, 3, 616},
      {MatchType_Mitchell, 1, {20}, false, 12, 154},  // pairs: at most 12, even
  };
  // The cells share 1900 - 4 * 13 = 1848 pixels, rounded down: ten columns get 184 each. With both
  // rounds shown the 175 wide round box is taken off first, (1848 - 175) / 10 = 167. The {2, 10}
  // case shows that the first session sets the columns, though two tables still give three.
  for (const Case& c : cases) {
    auto match = Grid(c.type, c.boards, c.tables, c.all);
    const FieldTree_Layout layout = FieldTree_Build(*match, 1080, kClient);
    ASSERT_EQ(layout.sections.size(), 1u);
    EXPECT_EQ(layout.sections[0].columns, c.columns) << c.type << " " << c.boards;
    EXPECT_EQ(layout.sections[0].cell_width, c.width) << c.type << " " << c.boards;
  }
}

TEST(FieldTreeLayout, HeadersAndGrid) {
  auto match = Grid(MatchType_Mitchell, 8, {4, 12});
  const FieldTree_Layout layout = FieldTree_Build(*match, 1080, kClient);
  const auto& s = layout.sections[0];
  // The title runs from margin plus pad, 13 + 5 = 18, to 1900 - 18 = 1882. The round box takes its
  // rightmost 175 pixels, and the name button, 324 wide, ends 10 pixels before that box.
  EXPECT_EQ(s.title, (Gdi_Rect{18, 120, 1882, 168}));
  EXPECT_EQ(s.name_button, (Gdi_Rect{1373, 120, 1697, 168}));
  ASSERT_EQ(s.sessions.size(), 1u);  // switch off: the last session only
  EXPECT_EQ(s.sessions[0].round_box, (Gdi_Rect{1707, 120, 1882, 168}));
  // Four columns (first session's 4 tables) of 1848 / 4: 12 tables in three rows.
  EXPECT_EQ(s.sessions[0].cells[0].rect, (Gdi_Rect{26, 181, 488, 229}));
  // Cell 5 is the sixth table, so it falls in the second row and second column: left is 26 + 462 =
  // 488, and top is 181 + 48 + 1 = 230.
  EXPECT_EQ(s.sessions[0].cells[5].rect, (Gdi_Rect{488, 230, 950, 278}));
  // Three rows of 48 with two gaps of 1 make 146, so the grid ends at 181 + 146 = 327; the block
  // adds one pad of 5 below it.
  EXPECT_EQ(s.sessions[0].rect, (Gdi_Rect{26, 181, 1874, 327}));
  EXPECT_EQ(s.block, (Gdi_Rect{13, 115, 1887, 332}));
  EXPECT_EQ(FieldTree_Height(layout), 332 + 10 + 35);

  {
    const MatchLock held(*match);
    match->CurrentField()->Groups()[0]->Set_AllRoundsStarted(held, true);
  }
  const FieldTree_Layout all = FieldTree_Build(*match, 1080, kClient);
  ASSERT_EQ(all.sections[0].sessions.size(), 2u);
  const auto& second = all.sections[0].sessions[1];
  // With several sessions shown, the second one's round box sits in the top right corner of its
  // own rectangle instead of in the section's title line.
  EXPECT_EQ(second.round_box, (Gdi_Rect{second.rect.right - 175, second.rect.top, second.rect.right,
                                        second.rect.top + 48}));
}

TEST(FieldTreeLayout, NarrowOrNoFieldIsEmpty) {
  auto match = Grid(MatchType_Mitchell, 8, {4});
  // A client area 99 pixels wide yields no sections at all, even though the match has one. Callers
  // must cope with an empty layout, as the height and the hit test do below for a match without a
  // field.
  EXPECT_TRUE(FieldTree_Build(*match, 1080, Gdi_Rect{0, 0, 99, 500}).sections.empty());
  MatchFile_kk empty;
  const FieldTree_Layout layout = FieldTree_Build(empty, 1080, kClient);
  EXPECT_EQ(FieldTree_Height(layout), 0);
  EXPECT_TRUE(FieldTree_HitTest(layout, 100, 200).Empty());
}

TEST(FieldTreeHitTest, NodesAndEmptySpace) {
  auto match = Grid(MatchType_Mitchell, 8, {4, 12});
  const FieldTree_Layout layout = FieldTree_Build(*match, 1080, kClient);
  // The last number of a cursor tells the kind of node: -1 is a section header, -3 a round header
  // and 0 a table. The points lie inside the rectangles of the layout test above: x = 1400 is in
  // the name button, 1800 in the round box, and (500, 240) in the sixth cell, table 6 of round 2.
  EXPECT_EQ(FieldTree_HitTest(layout, 1400, 130), (FieldTree_Cursor("A", 0, RSnum_kk(), -1)));
  EXPECT_EQ(FieldTree_HitTest(layout, 1800, 130), (FieldTree_Cursor("A", 0, RSnum_kk(2, 0), -3)));
  EXPECT_EQ(FieldTree_HitTest(layout, 500, 240), (FieldTree_Cursor("A", 6, RSnum_kk(2, 0), 0)));
  EXPECT_TRUE(FieldTree_HitTest(layout, 100, 130).Empty());  // title line, no button
  EXPECT_TRUE(FieldTree_HitTest(layout, 500, 900).Empty());  // below the section
}

TEST(FieldTreeCursor, ComparisonsAndMove) {
  const FieldTree_Cursor table("A", 5, RSnum_kk(1, 0), 0);
  EXPECT_TRUE(table.IsTable("A", RSnum_kk(1, 0), 5));
  EXPECT_FALSE(table.IsTable("A", RSnum_kk(1, 1), 5));
  // A cursor with no round is not a table, even when it is asked about exactly the values it
  // holds.
  EXPECT_FALSE(FieldTree_Cursor("A", 5, RSnum_kk(), 0).IsTable("A", RSnum_kk(), 5));
  EXPECT_TRUE(FieldTree_Cursor("A", 0, RSnum_kk(2, 0), -3).IsRoundHeader("A", RSnum_kk(2, 0)));
  // Name and round agree here; the kind -1 alone makes the answer false.
  EXPECT_FALSE(FieldTree_Cursor("A", 0, RSnum_kk(2, 0), -1).IsRoundHeader("A", RSnum_kk(2, 0)));
  EXPECT_TRUE(FieldTree_Cursor("A", 0, RSnum_kk(), -1).IsSectionHeader("A"));
  FieldTree_Cursor source = table;
  FieldTree_Cursor moved = std::move(source);
  EXPECT_EQ(moved, table);
  EXPECT_TRUE(source.Empty());  // NOLINT: the move leaves the name empty on purpose
}

TEST(FieldTreeTableInfo, TeamTableTexts) {
  auto match = field_tree_fixture::Build();
  FieldTree_TableTexts texts;
  ASSERT_TRUE(FieldTree_TableInfo(*match, FieldTree_Cursor("T", 5, RSnum_kk(1, 0), 0), Lang_English, texts));
  // The texts run North, South, East, West, while the seats are stored North, East, South, West,
  // so seat 2 is text 2 and seat 1 is text 3. The entry number and the "(c)" are gone from the
  // names.
  EXPECT_EQ(texts[0], "Table 5, boards 1~8, match 3:7 (Lions:Tigers)");
  EXPECT_EQ(texts[1], "Zhang San");  // North
  EXPECT_EQ(texts[2], "Wang Wu");    // South
  EXPECT_EQ(texts[3], "Li Si");      // East
  EXPECT_EQ(texts[4], "Zhao Liu");   // West
  EXPECT_EQ(texts[5], "Sun Qi");     // room 1 North
  ASSERT_TRUE(FieldTree_TableInfo(*match, FieldTree_Cursor("T", 1, RSnum_kk(1, 0), 0), Lang_Chinese, texts));
  // Entries 1 and 6 have no names, so the bracket with the two names is left out rather than shown
  // empty.
  EXPECT_EQ(texts[0], "1桌, 牌号 1~8, 对阵 1:6");  // entries found, names empty
  // A table or section that does not exist makes the call return false.
  EXPECT_FALSE(FieldTree_TableInfo(*match, FieldTree_Cursor("T", 9, RSnum_kk(1, 0), 0), Lang_English, texts));
  EXPECT_FALSE(FieldTree_TableInfo(*match, FieldTree_Cursor("Z", 1, RSnum_kk(1, 0), 0), Lang_English, texts));
  // A pair field: the second room's seats stay empty.
  match->Set_CurFieldIndex(MatchLock(*match), 0);
  ASSERT_TRUE(FieldTree_TableInfo(*match, FieldTree_Cursor("A", 1, RSnum_kk(2, 0), 0), Lang_English, texts));
  EXPECT_EQ(texts[0], "Table 1, boards 4~6, match 1:2");
  EXPECT_EQ(texts[5], "");
}

// A table whose boards leave a gap: the line reads the runs as the language writes a list.
TEST(FieldTreeTableInfo, BoardRunsReadAsAList) {
  auto match = field_tree_fixture::Build();
  {
    const MatchLock held(*match);
    GroupOne_kk* group = match->CurrentField()->FindGroup_byName("T");
    ASSERT_NE(group, nullptr);
    // The boards are given out of order on purpose: "5,1~3" must read as 1~3 and then 5. The table
    // has no entries, which shows as 0:0.
    group->FindSession(RSnum_kk(1, 0))->AddTable(held, 6, 0, 0, 0, 0, "5,1~3", 51);
  }
  FieldTree_TableTexts texts;
  ASSERT_TRUE(FieldTree_TableInfo(*match, FieldTree_Cursor("T", 6, RSnum_kk(1, 0), 0), Lang_English, texts));
  EXPECT_EQ(texts[0], "Table 6, boards 1~3, 5, match 0:0");
  ASSERT_TRUE(FieldTree_TableInfo(*match, FieldTree_Cursor("T", 6, RSnum_kk(1, 0), 0), Lang_Chinese, texts));
  EXPECT_EQ(texts[0], "6桌, 牌号 1~3、5, 对阵 0:0");
}

// Records the drawing instead of showing it. Screen height and width are those behind kClient, so
// with the default height a cell taken from a layout built with kClient matches the painted
// positions.
std::vector<CanvasOp> Paint(MatchFile_kk& match, const FieldTree_PaintState& state, int height = 1000) {
  RecordingCanvas dc;
  const MatchLock held(match);  // the window paints with the match mutex held
  FieldTree_Paint(dc, FieldTree_Build(match, 1080, {0, 0, 1900, height}), state);
  return dc.Ops();
}

// The whole text must match, leading blanks included, and Color_None accepts any colour.
bool HasText(const std::vector<CanvasOp>& ops, const std::string& text, ColorRef color = Color_None) {
  for (const auto& op : ops)
    if (op.kind == CanvasOp::Text && op.text == text && (color == Color_None || op.state.text_color == color))
      return true;
  return false;
}

TEST(FieldTreePaint, TitleNumbersAndStatus) {
  auto match = field_tree_fixture::Build();
  match->Set_CurFieldIndex(MatchLock(*match), 0);
  FieldTree_PaintState state;
  state.display_name = "Spring Open 2026";
  state.language = Lang_English;
  auto ops = Paint(*match, state);
  ASSERT_FALSE(ops.empty());
  // The first operation must be the background fill, since anything drawn before it would be
  // covered.
  EXPECT_EQ(ops[0].kind, CanvasOp::FillRect);
  EXPECT_EQ(ops[0].color, Color_Rgb(72, 95, 139));
  EXPECT_TRUE(HasText(ops, " Spring Open 2026", Color_White));
  EXPECT_TRUE(HasText(ops, "Tbl 5"));
  // The match is on the whole text, so table 10 has to appear as a bare number, without the "Tbl"
  // that table 5 carries.
  EXPECT_TRUE(HasText(ops, "10"));
  // No status text has been set yet, so the green status box must be absent; it appears in the
  // second painting.
  for (const auto& op : ops) EXPECT_FALSE(op.kind == CanvasOp::FillRoundRect && op.color == Color_Rgb(0, 96, 0));

  // The device server turns the title from white to yellow, the language changes the table label,
  // and the status text brings its box.
  state.device_server = true;
  state.language = Lang_Chinese;
  state.status_text = "Open file,";
  ops = Paint(*match, state);
  EXPECT_TRUE(HasText(ops, " Spring Open 2026", Color_Rgb(255, 255, 0)));
  EXPECT_TRUE(HasText(ops, "5桌"));
  bool status_box = false;
  for (const auto& op : ops) status_box |= op.kind == CanvasOp::FillRoundRect && op.color == Color_Rgb(0, 96, 0);
  EXPECT_TRUE(status_box);
  EXPECT_TRUE(HasText(ops, "Open file,"));
}

TEST(FieldTreePaint, TwelveAndDoubledBoardsComplete) {
  auto match = Grid(MatchType_Mitchell, 2, {12});
  TableOne_kk* table = match->CurrentField()->Groups()[0]->LastSession()->GetTable(12);
  // Seated with its line-up, so only the missing board keeps the low mark.
  {
    const MatchLock held(*match);
    field_tree_fixture::Fill(held, table, 0, 1, 2);  // doubled, made
    for (int seat = 0; seat < 4; ++seat) table->Set_PlayerName(held, seat, "Player " + std::to_string(seat + 1));
  }
  FieldTree_PaintState state;
  state.language = Lang_English;
  const auto ops = Paint(*match, state);
  EXPECT_TRUE(HasText(ops, "12"));
  const FieldTree_Layout layout = FieldTree_Build(*match, 1080, kClient);
  const Gdi_Rect cell = layout.sections[0].sessions[0].cells[11].rect;
  // Board 1 complete: its whole (inset) box is filled; board 2 missing: only its lowest 28 %.
  int full = 0, low = 0;
  for (const auto& op : ops) {
    // Other tables use the same colour, so the fills are narrowed down to those lying wholly
    // inside this table's cell.
    if (op.kind != CanvasOp::FillRect || op.color != kRoom0 || op.rect.top < cell.top || op.rect.bottom > cell.bottom ||
        op.rect.left < cell.left || op.rect.right > cell.right)
      continue;
    // The box is inset by 4 pixels of height in total. A fill of that full height is a completed
    // board, and a lower one is a board still missing.
    if (op.rect.Height() == cell.Height() - 4) ++full;
    else ++low;
  }
  EXPECT_EQ(full, 1);
  EXPECT_EQ(low, 1);
}

// A result the match file does not hold (its pad was refused when the save failed) is not
// shown as entered: board 1's box stays open like a missing board's, in that room only.
TEST(FieldTreePaint, AResultNotOnDiskIsNotShownAsEntered) {
  auto match = Grid(MatchType_Mitchell, 2, {12});
  TableOne_kk* table = match->CurrentField()->Groups()[0]->LastSession()->GetTable(12);
  {
    const MatchLock held(*table);
    field_tree_fixture::Fill(held, table, 0, 1, 2);
    field_tree_fixture::Fill(held, table, 0, 2, 2);
    for (int seat = 0; seat < 4; ++seat) table->Set_PlayerName(held, seat, "Player " + std::to_string(seat + 1));
  }
  const Gdi_Rect cell = FieldTree_Build(*match, 1080, kClient).sections[0].sessions[0].cells[11].rect;
  // Paints the same match with another list of unsaved results and counts the table's first-room
  // boxes as a pair, full then low. The match itself keeps both results, so a difference between
  // calls comes from the list.
  const auto count = [&](const std::vector<UnsavedResult>& unsaved) {
    FieldTree_PaintState state;
    state.language = Lang_English;
    state.unsaved = unsaved;
    // A pair made this way starts at 0 and 0, so no explicit zeros are needed.
    std::pair<int, int> full_low;
    for (const auto& op : Paint(*match, state)) {
      if (op.kind != CanvasOp::FillRect || op.color != kRoom0 || op.rect.top < cell.top ||
          op.rect.bottom > cell.bottom || op.rect.left < cell.left || op.rect.right > cell.right)
        continue;
      if (op.rect.Height() == cell.Height() - 4) ++full_low.first;
      else ++full_low.second;
    }
    return full_low;
  };
  EXPECT_EQ(count({}), std::make_pair(2, 0));
  // The third value is the table and the fifth the board. Naming board 1 turns its box low and
  // leaves board 2 full; board 0 below stands for both boards of the room.
  EXPECT_EQ(count({{1, 10, 12, Room_Open, 1, 12}}), std::make_pair(1, 1));
  EXPECT_EQ(count({{1, 10, 12, Room_Open, 0, 12}}), std::make_pair(0, 2));  // the whole room
  // Another table, room or session is not this one.
  EXPECT_EQ(count({{1, 10, 11, Room_Open, 1, 12}, {1, 10, 12, Room_Closed, 1, 12}, {1, 20, 12, Room_Open, 1, 12}}),
            std::make_pair(2, 0));
}

}  // namespace

// A section whose last session has no time shows none beside its name: never a made-up
// "(00:00-00:00)" or "(18:19-18:19)"; once set, its span shows.
TEST(FieldTreePaint, SessionWithoutTimeShowsNone) {
  auto match = field_tree_fixture::Build();
  match->Set_CurFieldIndex(MatchLock(*match), 1);
  FieldTree_PaintState state;
  state.language = Lang_English;
  // Collects drawn texts holding a colon, a hyphen and an opening bracket, so a wrong time span is
  // caught whatever hours it shows.
  const auto spans = [](const std::vector<CanvasOp>& ops) {
    std::vector<std::string> found;
    for (const auto& op : ops)
      if (op.kind == CanvasOp::Text && op.text.find(":") != std::string::npos && op.text.find("-") != std::string::npos &&
          op.text.find("(") != std::string::npos)
        found.push_back(op.text);
    return found;
  };
  // The match owns the session. The pointer stays usable across both locked blocks because nothing
  // removes the session between them.
  SessionOne_kk* last = nullptr;
  {
    const MatchLock held(*match);
    last = match->CurrentField(held)->FindGroup_byName("T")->FindSession(RSnum_kk(1, 0));
    ASSERT_NE(last, nullptr);
    TimeValue now = 0;
    Time_FromFields(now, 2026, 12, 15, 18, 19, 0);
    // Start and end are the same moment, 18:19, and such a span of no length has to count as no
    // time.
    last->Set_StartTime(held, now);  // as a session read back without a time holds it
    last->Set_EndTime(held, now);
  }
  EXPECT_EQ(spans(Paint(*match, state)), std::vector<std::string>{});
  {
    const MatchLock held(*match);
    TimeValue start = 0, end = 0;
    Time_FromFields(start, 2026, 12, 15, 18, 10, 0);
    Time_FromFields(end, 2026, 12, 15, 19, 25, 0);
    last->Set_StartTime(held, start);
    last->Set_EndTime(held, end);
  }
  // The comparison covers the blanks around the brackets and requires exactly one span in the
  // whole painting.
  EXPECT_EQ(spans(Paint(*match, state)), std::vector<std::string>{" (18:10-19:25) "});
}
