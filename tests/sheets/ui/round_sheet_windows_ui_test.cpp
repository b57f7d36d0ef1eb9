// The match-schedule view (versus and direction sheets), the schedule window and the
// scorecards' own window menu, offscreen: menus and their commands, scripted prompts and
// dialogs, and grabs in both languages (build folder "sheet_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <functional>

#include "core/data_folder.h"
#include "core/text_bilingual.h"
#include "model/deal_groups.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "platform/prompt.h"
#include "sheets/ui/round_sheet_windows.h"
#include "sheets/ui/schedule_window.h"
#include "sheets/ui/scorecard_result_windows.h"
#include "sheets/ui/sheet_views.h"
#include "sheet_ui_support.h"
#include "test_root.h"
#include "tests/ui_kit/installed_asks.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "tests/ui_kit/window_menu_clicker.h"
#include "tests/model/model_helpers.h"

namespace {

class SheetDesktop : public BridgeWnd_DesktopDouble, public Sheet_DesktopServices {
 public:
  SheetDesktop() { GiveInstalledAsks(*this); }  // the test stands in for start-up
  // Public because the scorecard test reads its `main_views` count to learn where closing a card
  // led.
  SheetPublishing publishing;
  std::optional<std::string> AskSheetText(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  ScreenPublish_Services* SheetPublishServices() override { return &publishing; }
  Prompt& SheetPrompt() override { return WindowPrompt(); }
};

// The menu's ids in order, with -1 for a separator, so that a row's place in the list is also its
// place in the menu.
std::vector<int> Ids(const PopupMenu_Model& menu) {
  std::vector<int> ids;
  for (const PopupMenu_Row& row : menu.Rows()) ids.push_back(row.separator ? -1 : row.id);
  return ids;
}

// Both lists have twelve names and are read with the same indexes, so they must stay equally long;
// MitchellSeats reaches as far as index 10.
const char* const kTeamsZh[] = {"北京红龙", "上海蓝鲸", "广州雄狮", "深圳飞鹰", "天津海燕", "重庆山城",
                                "武汉江城", "成都熊猫", "杭州西湖", "南京紫金", "青岛啤酒", "大连星海"};
const char* const kTeamsEn[] = {"Red Dragons", "Blue Whales", "Lions", "Eagles", "Petrels", "Mountain",
                                "River City", "Pandas", "West Lake", "Purple Gold", "Seagulls", "Stars"};

// Five tables in two sections: 1 to 3 in A, 4 and 5 in B. The versus sheet puts a title row over
// each section, so the row counts in the test depend on this split.
std::vector<Recorder_VS_bySheet> VersusRecords(int language) {
  const char* const* names = language == Lang_Chinese ? kTeamsZh : kTeamsEn;
  std::vector<Recorder_VS_bySheet> records;
  for (int t = 1; t <= 5; ++t) {
    Recorder_VS_bySheet r;
    r.section_name = t <= 3 ? "A" : "B";
    r.table = t;
    r.table_text = std::to_string(t);
    // Eight boards to a table without overlap: table 1 has 1~8 and table 3 has 17~24.
    r.board_text = "(" + std::to_string(8 * t - 7) + "~" + std::to_string(8 * t) + ")";
    r.entry_a = 2 * t - 1;
    r.entry_a_name = names[2 * t - 2];
    // Entry 9 at table 5 has no opponent, shown by number 0 and an empty name, so the sheet is
    // also laid out with a half-empty table.
    r.entry_b = t == 5 ? 0 : 2 * t;
    r.entry_b_name = t == 5 ? "" : names[2 * t - 1];
    records.push_back(r);
  }
  return records;
}

// Fourteen seats: entries 1 to 7 in direction 0, and -1 to -7 in direction 1. The names overlap
// between the directions, since index n - 1 and index n + 3 meet, so it is the number that tells
// the entries apart.
std::vector<Recorder_TableDirection> MitchellSeats(int language) {
  const char* const* names = language == Lang_Chinese ? kTeamsZh : kTeamsEn;
  std::vector<Recorder_TableDirection> records;
  for (int n = 1; n <= 7; ++n) {
    records.push_back({n, names[n - 1], n, "A", 0});
    // Entry -7 gets table 0, so the sheet also has to show an entry that has no table.
    records.push_back({-n, names[n + 3], n == 7 ? 0 : n, "A", 1});
  }
  return records;
}

class RoundSheetWindowsTest : public testing::Test {
 protected:
  // The column counts live both in a file and in memory, and both have to go: what is left of
  // either would open the next test's sheets with the columns chosen in the last one. A file that
  // isn't there makes std::remove fail, which doesn't matter here.
  void SetUp() override {
    EnsureApp();
    std::remove((DataFolder_Path() + kMultiColumn_FileName).c_str());
    Multi_ColumnDisplay_Forget();
  }
};

// The match schedule's view made as the desktop makes it and placed on a desktop of its own
// (`view` is null when the view made is of another kind).
struct PlacedSchedule {
  // Runs after the members below have been set, so `view` can be tested and placed here.
  PlacedSchedule() {
    if (view != nullptr) Place(*view, root, SheetId_MatchSchedule);
  }
  // The order of these three members counts. `view` is read from `made`, so it must come after it,
  // and since members are destroyed in reverse, the window goes before the desktop it stands on.
  SheetDesktop root;
  std::unique_ptr<BridgeWnd_base> made = SheetView_Create(SheetId_MatchSchedule);
  WndGrid_MatchSchedule* view = dynamic_cast<WndGrid_MatchSchedule*>(made.get());
};

TEST_F(RoundSheetWindowsTest, VersusAndDirectionSheetsWithTheirMenus) {
  PlacedSchedule placed;
  // The names refer to the struct's own members in the order of their declaration, so reordering
  // those would change what each name means.
  auto& [root, made, view] = placed;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->objectName(), "15689");
  for (int language : {Lang_Chinese, Lang_English}) {
    root.language = language;
    const std::string zh = language == Lang_Chinese ? "zh" : "en";
    const auto records = VersusRecords(language);
    view->ShowVersusSheet(language == Lang_Chinese ? "公开团体赛 第3轮 对阵表" : "Open teams Round 3 versus sheet",
                          &records, 53);
    EXPECT_TRUE(view->VersusMode());
    EXPECT_TRUE(view->RepeatHeader());
    EXPECT_EQ(view->Rows().size(), 7u);  // two titles, three and two tables
    Grab(root, *view, "versus_1col_" + zh);
    WindowMenu_Choose(*view, MatchScheduleMenu_TwoColumns);  // lays the kept sheet out again
    // With false as its first argument the call only reads the count; with true it sets it, as the
    // paper test below does.
    EXPECT_EQ(Multi_ColumnDisplay(false, 0, MultiColumn_Versus), 2);
    EXPECT_EQ(view->TemplateRow().Cells().size(), 6u);
    Grab(root, *view, "versus_2col_" + zh);
    // The command is a switch: this first choice turns the board numbers off, and the table's cell
    // is left with its number alone.
    WindowMenu_Choose(*view, MatchScheduleMenu_BoardNumbers);
    EXPECT_FALSE(view->BoardNumbers());
    EXPECT_EQ(view->Rows()[1].Cells()[1].Get_Text(), "1");
    // Turned on again, and back to one column, because the second language runs on the same view
    // and expects the starting state.
    WindowMenu_Choose(*view, MatchScheduleMenu_BoardNumbers);
    WindowMenu_Choose(*view, MatchScheduleMenu_OneColumn);

    const auto seats = MitchellSeats(language);
    view->ShowDirectionSheet(language == Lang_Chinese ? "第3轮 入座表" : "Round 3 table direction", &seats, 15);
    EXPECT_FALSE(view->VersusMode());
    EXPECT_FALSE(view->RepeatHeader());
    EXPECT_EQ(view->Rows().size(), 6u);
    Grab(root, *view, "direction_3col_" + zh);
    // The menu follows the kind of sheet shown: here it has the column choices, with 2034 for
    // three columns and 2036 for five.
    const PopupMenu_Model menu = WindowMenu_Shown(*view);
    EXPECT_NE(menu.Find(2037), nullptr);
    EXPECT_EQ(menu.Find(2002), nullptr);
    EXPECT_TRUE(menu.Find(2034)->checked);
    WindowMenu_Choose(*view, 2036);
    EXPECT_EQ(view->TemplateRow().Cells().size(), 5u);
    // Laying the sheet out again must not lose its title.
    EXPECT_EQ(Wide_ToUtf8(view->GetTitle()), language == Lang_Chinese ? "第3轮 入座表" : "Round 3 table direction");
    Grab(root, *view, "direction_5col_" + zh);
    // Restores three columns for the next language, whose pass expects 2034 to be checked.
    WindowMenu_Choose(*view, 2034);
  }
  const PopupMenu_Model grid_menu = WindowMenu_Shown(*view);
  EXPECT_NE(grid_menu.Find(WindowMenu_PublishStatic), nullptr);
  EXPECT_EQ(grid_menu.Find(WindowMenu_PublishRealtime), nullptr);
  EXPECT_NE(grid_menu.Find(WindowMenu_RowHeightAsk), nullptr);
  // The kept versus sheet is the process's: another view lays it out again.
  WndGrid_MatchSchedule other;
  Place(other, root, SheetId_MatchSchedule);
  // With null records the call shows what was kept and drops the title given. English ran last in
  // the loop, so its title is the one expected.
  other.ShowVersusSheet("ignored", nullptr, 0);
  EXPECT_EQ(Wide_ToUtf8(other.GetTitle()), "Open teams Round 3 versus sheet");
}

// A sixty-table round of a field whose teams mostly bear long names (forty letters, thirty
// Chinese characters), every fourth a short one; `long_names` false: every name short.
std::vector<Recorder_VS_bySheet> FieldOfSixty(int language, bool long_names) {
  // The stem alone is forty letters in English; the entry's number is added to it below.
  const std::string long_name = language == Lang_Chinese ? "北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍"
                                                         : "North Counties Bridge Club Open Team of ";
  std::vector<Recorder_VS_bySheet> records;
  // Entries 2t - 1 and 2t meet at table t, which makes 120 entries in all.
  for (int t = 1; t <= 60; ++t) {
    Recorder_VS_bySheet r;
    r.section_name = "A";
    r.table = t;
    r.table_text = std::to_string(t);
    r.board_text = "(1~12)";
    r.entry_a = 2 * t - 1;
    r.entry_b = 2 * t;
    const auto name = [&](int n) {
      // Only even numbers divide by four, so a short name can stand only as entry b, at every
      // second table: entry 4 at table 2, entry 8 at table 4. With `long_names` set, each table
      // therefore has at least one long name.
      return long_names && n % 4 != 0 ? long_name + (n < 10 ? "0" : "") + std::to_string(n % 100) : "Lions " + std::to_string(n);
    };
    r.entry_a_name = name(r.entry_a);
    r.entry_b_name = name(r.entry_b);
    records.push_back(r);
  }
  return records;
}

// Seats the same field for the direction sheet: two seats for each table, entry a in direction 0
// and entry b in direction 1, so sixty tables give 120 seats.
std::vector<Recorder_TableDirection> SeatsOf(const std::vector<Recorder_VS_bySheet>& tables) {
  std::vector<Recorder_TableDirection> seats;
  for (const Recorder_VS_bySheet& t : tables) {
    seats.push_back({t.entry_a, t.entry_a_name, t.table, t.section_name, 0});
    seats.push_back({t.entry_b, t.entry_b_name, t.table, t.section_name, 1});
  }
  return seats;
}

// What the view's rows take of each page, in hundredths of its table area, by page.
std::vector<int> FilledShares(WndGrid_MatchSchedule& view) {
  // Page one's height is used as the measure for each page.
  const int area = view.TableArea(1, Output_Screen).Height();
  // One place for each page, starting at 0, so a page that no row lies on counts as empty. Page
  // numbers start at 1, hence the - 1 in the index.
  std::vector<int> bottoms(static_cast<size_t>(view.PageCount()), 0);
  for (const auto& row : view.Rows())
    bottoms[static_cast<size_t>(row.Get_Page() - 1)] = std::max(bottoms[static_cast<size_t>(row.Get_Page() - 1)], row.Rect().bottom);
  // Whole percents rounded down, so a page just short of three quarters gives 74 and fails a limit
  // of 75.
  for (int& bottom : bottoms) bottom = bottom * 100 / area;
  return bottoms;
}

// Long names take the room their own rows need and each page is filled to its foot: the sheet
// prints no more than a quarter more pages than its rows of one line each did (every name
// shrunk onto its line), a field of short names the same pages, and no page but the last is
// more than a quarter empty. The pages of one-line rows are counted by hand: the rows over the
// rows a page holds.
TEST_F(RoundSheetWindowsTest, ALongNamedFieldFillsItsPagesAndCostsLittlePaper) {
  PlacedSchedule placed;
  auto& [root, made, view] = placed;
  ASSERT_NE(view, nullptr);
  for (int language : {Lang_Chinese, Lang_English}) {
    root.language = language;
    for (const bool long_names : {true, false}) {
      const auto tables = FieldOfSixty(language, long_names);
      const auto seats = SeatsOf(tables);
      // A name and a way to show it, so one loop can check three layouts. std::function is needed
      // because each lambda has a type of its own.
      struct Layout {
        std::string name;
        std::function<void()> show;
      };
      // Each entry sets the column count before it shows the sheet, as the layout reads it then.
      // The lambdas hold references to `tables` and `seats`, so they must run within this pass of
      // the loop.
      const std::vector<Layout> layouts = {
          {"versus_1", [&] { (void)Multi_ColumnDisplay(true, 1, MultiColumn_Versus); view->ShowVersusSheet("Round 1", &tables, 53); }},
          {"versus_2", [&] { (void)Multi_ColumnDisplay(true, 2, MultiColumn_Versus); view->ShowVersusSheet("Round 1", &tables, 53); }},
          {"direction_3", [&] { (void)Multi_ColumnDisplay(true, 3, MultiColumn_Direction); view->ShowDirectionSheet("Round 1", &seats, 53); }},
      };
      for (const Layout& layout : layouts) {
        layout.show();
        const std::string what = layout.name + (language == Lang_Chinese ? " zh" : " en") + (long_names ? " long" : " short");
        const int lines = Grid_PageLines(view->TableArea(1, Output_Screen).Height(), view->RowHeight(0), view->RepeatHeader());
        // Division rounded up: with 25 lines to a page, 61 rows give (61 + 24) / 25 = 3 pages.
        const int one_line_pages = (static_cast<int>(view->Rows().size()) + lines - 1) / lines;
        // The same rows each rounded up to whole rows, as they were laid out before they were measured.
        GridInfo_kk whole_rows;
        // Works on a grid of its own, so the rounded heights don't reach the view, which is
        // grabbed and measured afterwards.
        whole_rows.TemplateRow() = view->TemplateRow();
        whole_rows.Rows() = view->Rows();
        // Heights are in hundredths of a row: 130 becomes 200, while 100 and 200 stay as they are.
        for (auto& row : whole_rows.Rows()) row.Set_Height((row.Get_Height() + 99) / 100 * 100);
        const int whole_row_pages = Grid_Paginate(whole_rows, view->TableArea(1, Output_Screen).Width(),
                                                  view->TableArea(1, Output_Screen).Height(), view->RowHeight(0),
                                                  view->RepeatHeader());
        std::printf("%s: %d pages (rows of one line %d, rows rounded to whole rows %d)\n", what.c_str(), view->PageCount(),
                    one_line_pages, whole_row_pages);
        if (long_names) {
          // At least a sixth fewer pages than with whole rows: where those need 12, no more than
          // 10 are allowed. Written as products to avoid rounding.
          EXPECT_LE(view->PageCount() * 6, 5 * whole_row_pages) << what << ": " << view->PageCount() << " pages";
        } else {
          EXPECT_EQ(view->PageCount(), one_line_pages) << what;
        }
        Grab(root, *view, "fill_" + what);
        const std::vector<int> filled = FilledShares(*view);
        // Leaves out the last page, which may end anywhere. Adding to `page` instead of
        // subtracting from the unsigned size keeps the test right for an empty list too.
        for (size_t page = 0; page + 1 < filled.size(); ++page)
          EXPECT_GE(filled[page], 75) << what << ": page " << page + 1 << " of " << filled.size();
      }
    }
  }
}

// A schedule window whose dialogs are scripted; each records whether the mutex was free.
class ScriptedSchedule : public WndGrid_RiCheng_Sheet {
 public:
  // Set before a click; RunRowMenu returns it at once, so no real menu opens and waits.
  int row_choice = 0;
  // While false, the time dialog acts as if cancelled: it returns false and leaves both times as
  // they came.
  bool edit_ok = false;
  TimeValue new_start = 0, new_end = 0;
  int adds = 0;
  // Once false it stays false, so a single check at the end covers the dialogs opened before it.
  bool mutex_was_free = true;
  int RunRowMenu(const PopupMenu_Model&) override { return row_choice; }
  bool EditRoundTime(TimeValue& start, TimeValue& end) override {
    CheckFree();
    if (!edit_ok) return false;
    start = new_start;
    end = new_end;
    return true;
  }
  // Stands in for the whole dialog: it notes the round proposed, then adds a record for that round
  // straight away, on 7 March at 09:00 for 90 minutes. The test sees the outcome in the section's
  // records, so the call's result is dropped.
  void OpenAddDialog() override {
    CheckFree();
    ++adds;
    proposed = ScheduleView_ProposedRound(*this);
    ScheduleEntry_Record record;
    record.round = proposed;
    record.session = 0;
    record.name = "";
    TimeValue t = 0;
    Time_FromFields(t, 2026, 3, 7, 9, 0, 0);
    record.start = t;
    record.minutes = 90;
    (void)ScheduleView_AddRecord(*this, record);
  }
  int proposed = 0;

 private:
  // A dialog waits for its user, so the match must not stay locked meanwhile. try_lock returns at
  // once either way, and a lock gained is given back immediately for the code that follows.
  // SetMatch must have been called, since ViewMatch() is used unchecked.
  void CheckFree() {
    if (ViewMatch()->Mutex().try_lock()) {
      ViewMatch()->Mutex().unlock();
    } else {
      mutex_was_free = false;
    }
  }
};

// A time in March 2026 with no seconds; the day comes first because the test's rounds span several
// days.
TimeValue At(int day, int hour, int minute) {
  TimeValue t = 0;
  Time_FromFields(t, 2026, 3, day, hour, minute, 0);
  return t;
}

TEST_F(RoundSheetWindowsTest, ScheduleWindowFillsCommandsAndAVanishedSection) {
  SheetDesktop root;
  MatchFile_kk match;
  // The match owns the field, and the field its group; these are only pointers to them. `a` must
  // not be used after RemoveGroup below.
  FieldOne_kk* field = nullptr;
  GroupOne_kk* a = nullptr;
  {
    // The lock for a match that nothing else can reach yet. The block ends it before the view gets
    // the match.
    const MatchLock built = MatchLock::ForUnshared(match);
    field = match.AddField(built, std::make_unique<FieldOne_kk>());
    field->Set_FieldName(built, "公开赛");
    a = field->AddGroup(built, 2, "A", "", "", "");
    // The records are keyed by ten times the round plus the session, so these four are 10, 20, 21
    // and 30. The checks below use those keys.
    ChangeRoundTimes(built, *a, [](RoundStartEnd_list& times) {
      times.Add(RSnum_kk(1, 0), "", At(5, 9, 30), 150);
      times.Add(RSnum_kk(2, 0), "", At(5, 13, 30), 150);
      times.Add(RSnum_kk(2, 1), "", At(6, 9, 0), 120);
      times.Add(RSnum_kk(3, 0), "", At(6, 13, 0), 180);
    });
  }

  ScriptedSchedule view;
  Place(view, root, SheetId_RiChengSheet);
  view.SetMatch(&match);
  EXPECT_EQ(view.objectName(), "15690");
  const ScheduleSheet_Owner owner{"公开赛", 2};
  for (int language : {Lang_Chinese, Lang_English}) {
    root.language = language;
    view.Fill(&owner, "A");
    EXPECT_EQ(view.Rows().size(), 4u);
    Grab(root, view, std::string("schedule_") + (language == Lang_Chinese ? "zh" : "en"));
  }
  root.language = Lang_Chinese;
  // Without arguments it fills again for the owner and section given last, here to turn the sheet
  // back into Chinese.
  view.Fill();
  EXPECT_EQ(Wide_ToUtf8(view.GetTitle()), "公开赛 A 日程表");
  EXPECT_EQ(Ids(WindowMenu_Shown(view)).back(), WindowMenu_Close);
  EXPECT_NE(WindowMenu_Shown(view).Find(2002), nullptr);

  // Delete asks (Cancel first, then OK); the title keeps the name.
  GridInfo_kk::Info_OnClick click = view.Rows()[1].Cells()[0].Click();
  EXPECT_EQ(click.Get_Second(), 20);
  ScriptedPrompt prompt;
  view.row_choice = ScheduleSheetMenu_Delete;
  // The answer has to be there before the click, as the question is asked inside OnCellClick.
  prompt.Answer(false);
  view.OnCellClick(1, 0, click);
  // An ASSERT, because the next line reads the first question.
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "要删除吗?");
  EXPECT_EQ(a->RoundTimes().Records().size(), 4u);
  prompt.Answer(true);
  view.OnCellClick(1, 0, click);
  // Only session 0 of round 2 goes; 21 stays, which leaves three rows.
  EXPECT_EQ(a->RoundTimes().Records().count(20), 0u);
  EXPECT_EQ(view.Rows().size(), 3u);
  EXPECT_EQ(Wide_ToUtf8(view.GetTitle()), "公开赛 A 日程表");

  // Modify stores the dialog's times.
  view.row_choice = ScheduleSheetMenu_Modify;
  view.edit_ok = true;
  view.new_start = At(5, 10, 0);
  view.new_end = At(5, 12, 0);
  view.OnCellClick(0, 3, view.Rows()[0].Cells()[2].Click());
  // The first row is round 1, key 10. Both the stored record and the row's text are checked, so a
  // change that reached only one of them would show.
  EXPECT_EQ(a->RoundTimes().Records().at(10).Get_Start(), At(5, 10, 0));
  EXPECT_EQ(view.Rows()[0].Cells()[2].Get_Text(), " 10:00 - 12:00");

  // Add proposes the round after the last and adds through the window.
  WindowMenu_Choose(view, ScheduleSheetMenu_Add);
  // Round 3 is the last one left, so 4 is proposed, and the new record gets key 40.
  EXPECT_EQ(view.proposed, 4);
  EXPECT_EQ(a->RoundTimes().Records().count(40), 1u);
  EXPECT_EQ(view.Rows().size(), 4u);
  // Checked after both the time dialog and the add dialog have run.
  EXPECT_TRUE(view.mutex_was_free);

  // The section goes: the header alone, and the commands do nothing.
  {
    // Held only for the removal; the block gives the field back before the view is filled again.
    const MatchLock held(*field);
    (void)field->RemoveGroup(held, field->FindGroup_byName("A"));
  }
  view.Fill();
  EXPECT_TRUE(view.Rows().empty());
  EXPECT_EQ(view.TemplateRow().Cells().size(), 3u);
  {
    const MatchLock held(match);
    // The times are read under the match's lock, and a section that is gone gives null instead of
    // an empty list.
    EXPECT_EQ(view.RoundTimes(held), nullptr);
  }
  // Key 10 was a real record before the section went, so this is a command that comes too late; it
  // must change nothing.
  view.OnRowCommand(ScheduleSheetMenu_Modify, 10);
  // With no rounds to follow, the proposal starts at 1.
  EXPECT_EQ(ScheduleView_ProposedRound(view), 1);
  EXPECT_TRUE(view.Rows().empty());
}

// Keeps the menu it is given and answers with `choice`, so the menu's rows can be read and its
// commands run without a popup on the screen.
class ScriptedTeamCard : public WndGrid_Scorecard_team {
 public:
  int choice = 0;
  QPoint at;
  PopupMenu_Model shown;
  int RunScorecardMenu(const PopupMenu_Model& menu, const QPoint& where) override {
    // Copied, because the menu comes by reference and is read after the call has ended.
    shown = menu;
    at = where;
    return choice;
  }
};

TEST_F(RoundSheetWindowsTest, ScorecardMenuIsPrintAndCloseBackToWhereItCameFrom) {
  SheetDesktop root;
  root.resize(1000, 800);
  for (int id : {SheetId_ScorecardTeam, SheetId_ScorecardPairIndi}) {
    std::unique_ptr<BridgeWnd_base> made = SheetView_Create(id);
    ASSERT_NE(made, nullptr);
  }
  EXPECT_NE(dynamic_cast<WndGrid_Scorecard_team*>(SheetView_Create(SheetId_ScorecardTeam).get()), nullptr);
  EXPECT_NE(dynamic_cast<WndGrid_Scorecard_pairIndi*>(SheetView_Create(SheetId_ScorecardPairIndi).get()), nullptr);

  for (int language : {Lang_Chinese, Lang_English}) {
    root.language = language;
    ScriptedTeamCard card;
    Place(card, root, SheetId_ScorecardTeam);
    // `choice` is still 0, which is the id of no row, so this only records the menu and runs no
    // command.
    card.ShowWindowMenu(1);
    std::vector<std::pair<int, std::string>> rows;
    for (const PopupMenu_Row& r : card.shown.Rows()) rows.emplace_back(r.separator ? -1 : r.id, r.label);
    const bool zh = language == Lang_Chinese;
    EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{
                        {1001, zh ? "打印..." : "Print..."},
                        {-1, ""},
                        {1009, zh ? "关闭(回到主窗口)" : "Close (Back to the main window)"}}));
  }
  // The menu is centred on the point: 500 - 120 / 2 = 440. With 0 as the third argument its top is
  // the last one, 40; with 1 it is the point's own 300.
  EXPECT_EQ(ScorecardMenu_Position(QPoint(500, 300), 120, 0, 40), QPoint(440, 40));
  EXPECT_EQ(ScorecardMenu_Position(QPoint(500, 300), 120, 1, 40), QPoint(440, 300));

  // Opened from a score table it goes back to it; from the main window, to the main views.
  root.language = Lang_Chinese;
  SheetDesktop desktop;
  desktop.resize(1000, 800);
  BridgeWnd_DesktopDouble* unused = nullptr;
  (void)unused;
  WndGrid_MatchSchedule scores;  // stands for the score table the card came from
  Place(scores, desktop, 15001);
  ScriptedTeamCard card;
  Place(card, desktop, SheetId_ScorecardTeam);
  const TeamScorecard_data<Reader::Page> data;
  const std::vector<DealList_kk::DealOne_kk> deals;
  // The last argument is the window to go back to when the card closes.
  card.BuildGrid({&data, &deals, 0, "IMP", "", GridData_RebuildOnly}, &scores);
  // In Qt a child counts as visible only while its parent is shown, so the desktop has to be shown
  // for the isVisible checks to mean anything.
  desktop.show();
  card.show();
  // Hidden first, so that finding it visible below can only come from closing the card.
  scores.hide();
  card.choice = ScorecardMenu_Close;
  card.ShowWindowMenu(0);
  EXPECT_FALSE(card.isVisible());
  EXPECT_TRUE(scores.isVisible());
  // Going back to the score table must not open the main views as well.
  EXPECT_EQ(desktop.publishing.main_views, 0);
  // Built again with no window to return to, which replaces the score table given before. The card
  // is then shown again because closing hid it.
  card.BuildGrid({&data, &deals, 0, "IMP", "", GridData_RebuildOnly}, nullptr);
  card.show();
  card.ShowWindowMenu(0);
  EXPECT_FALSE(card.isVisible());
  EXPECT_EQ(desktop.publishing.main_views, 1);
}

}  // namespace
