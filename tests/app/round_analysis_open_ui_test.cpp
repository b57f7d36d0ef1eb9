// The round menu's analysis openers against a live desktop with a match open: each view is
// filled on the UI thread with the match mutex free, in place of the main views.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QEvent>
#include <QObject>
#include <filesystem>
#include <fstream>

#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/round_analysis_open.h"
#include "core/cipher.h"
#include "core/text_bilingual.h"
#include "devices/handler/pad_texts.h"
#include "model/td_log.h"
#include "tests/ui_kit/layout_checks.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "tests/app/app_ui_support.h"
#include "sheets/round_analysis.h"
#include "sheets/sheet_texts.h"
#include "sheets/ui/round_analysis_windows.h"
#include "tests/app/model/counting_sound.h"
#include "tests/model/match_fixture.h"
#include "tests/scoring/played_matches.h"
#include "tests/support/test_root.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

// Sees a view come up and whether the match mutex was free then.
class ShowWatch : public QObject {
 public:
  ShowWatch(QWidget* view, OwnerMutex& mutex) : mutex_(mutex) { view->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      ++shows;
      if (mutex_.try_lock()) {
        mutex_.unlock();
      } else {
        held = true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
  int shows = 0;
  bool held = false;

 private:
  OwnerMutex& mutex_;
};

// A versus-sheet view standing in for the one of the round sheets.
class ScheduleTarget : public MatchSchedule_FillTarget {
 public:
  explicit ScheduleTarget(OwnerMutex& mutex) : mutex_(mutex) {}
  void Fill_VersusSheet(const std::string& text, std::vector<Recorder_VS_bySheet> lines, int match_type) override {
    Seen(text, match_type);
    versus = std::move(lines);
  }
  void Fill_TableDirection(const std::string& text, std::vector<Recorder_TableDirection> lines,
                           int match_type) override {
    Seen(text, match_type);
    direction = std::move(lines);
  }
  int fills = 0;
  bool held = false;
  std::string title;
  int type = 0;
  std::vector<Recorder_VS_bySheet> versus;
  std::vector<Recorder_TableDirection> direction;

 private:
  void Seen(const std::string& t, int match_type) {
    ++fills;
    if (mutex_.try_lock())
      mutex_.unlock();
    else
      held = true;
    title = t;
    type = match_type;
  }
  OwnerMutex& mutex_;
};

std::string WriteMatch(const std::string& name) {
  if (name.rfind("Played", 0) == 0)
    return AppUi_SaveMatch(played_match::TeamRoundRobin()->match, TestFolder("round_analysis_open_" + name) + name + ".dbx");
  return AppUi_SaveMatch(*MatchFixture_Build(), TestFolder("round_analysis_open_" + name) + name + ".dbx");
}

std::vector<std::vector<std::string>> RowTexts(const GridInfo_kk& grid) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : grid.Rows()) {
    std::vector<std::string> texts;
    for (const auto& cell : row.Cells()) texts.push_back(cell.Get_Text());
    rows.push_back(std::move(texts));
  }
  return rows;
}

class RoundAnalysisOpenTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    std::ofstream(CLogonParam_save::FilePath(), std::ios::binary | std::ios::trunc) << R"({"9":1})";  // English
    desktop = std::make_unique<DesktopWnd_kkSvr>(nullptr, &sound_);
    GiveInstalledAsks(*desktop);  // the test stands in for start-up
    desktop->resize(1000, 700);
    desktop->show();
    ASSERT_TRUE(desktop->FieldWnd().OpenFileAt(WriteMatch(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    desktop->FieldWnd().WaitLogRead();  // the log read aside is in place
  }
  void TearDown() override {
    desktop.reset();
    std::filesystem::remove(CLogonParam_save::FilePath());
  }
  OwnerMutex& Mutex() { return desktop->FieldWnd().Match().Mutex(); }

  CountingSound sound_;
  ScriptedPrompt prompt_;
  std::unique_ptr<DesktopWnd_kkSvr> desktop;
};

// The team section "T" (id 2), round 1 session 0.
const RSnum_kk kTeamSession = RSnum_kk::FromCode(10);
constexpr int kTeamSection = 2;

TEST_F(RoundAnalysisOpenTest, BoardContrastIsCollectedUnderTheMutexAndFilledAfter) {
  WndGrid_BoardContrast* view = desktop->View_BoardContrast();
  ASSERT_NE(view, nullptr);
  ShowWatch watch(view, Mutex());
  EXPECT_FALSE(RoundAnalysis_OpenBoardContrast(*desktop, 99, kTeamSession));  // no such section
  EXPECT_EQ(watch.shows, 0);
  EXPECT_TRUE(desktop->MainViewsShown());

  ASSERT_TRUE(RoundAnalysis_OpenBoardContrast(*desktop, kTeamSection, kTeamSession));
  EXPECT_EQ(watch.shows, 1);
  EXPECT_FALSE(watch.held);
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(desktop->MainViewsShown());
  EXPECT_EQ(view->Get_MatchType(), 51);
  ASSERT_FALSE(view->StoredRows().empty());
  EXPECT_EQ(view->Get_BoardNum(), view->StoredRows().front().board);
  // Both rooms of table 1: the closed room's rows carry the negated table number.
  bool closed_room = false;
  for (const auto& row : view->StoredRows())
    if (row.table == -1) closed_room = true;
  EXPECT_TRUE(closed_room);
  // The program's statistics follow the board shown.
  EXPECT_EQ(ContractStat_Program().Board(), view->Get_BoardNum());
}

TEST_F(RoundAnalysisOpenTest, DirectorsLogOfTheRoundOnly) {
  {
    std::lock_guard<OwnerMutex> lock(Mutex());
    Log_TD_list& log = desktop->FieldWnd().TDLog();
    log.Add(kTeamSection, 10, 1, 8, "1", "1234=Lee", 1'800'000'000);
    log.Add(kTeamSection, 10, -2, 4, "2~3", "1234=Wang", 1'800'000'600);
    log.Add(kTeamSection, 11, 1, 1, "5", "other session", 1'800'000'900);
  }
  WndGrid_Log_TD* view = desktop->View_Log_TD();
  ASSERT_NE(view, nullptr);
  ShowWatch watch(view, Mutex());
  RoundAnalysis_OpenLogTD(*desktop, kTeamSection, kTeamSession);
  EXPECT_EQ(watch.shows, 1);
  EXPECT_FALSE(watch.held);
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(desktop->MainViewsShown());
  // Event, section and round first, as on every sheet, then the log in the director's language.
  const std::string title = Wide_ToUtf8(view->GetTitle());
  const std::string sheet = Text_SelectLanguage(kText_DirectorsLog, desktop->Language());
  ASSERT_GE(title.size(), sheet.size());
  EXPECT_EQ(title.substr(title.size() - sheet.size()), sheet) << title;
  EXPECT_EQ(title, "Teams T Round of 16 " + sheet);
  EXPECT_EQ(view->Rows().size(), 2u);
}

// A click on a heading of the log view sorts the rows by its column and marks it; the same
// heading again turns the order round.
TEST_F(RoundAnalysisOpenTest, DirectorsLogHeadingsSortTheirColumn) {
  {
    std::lock_guard<OwnerMutex> lock(Mutex());
    Log_TD_list& log = desktop->FieldWnd().TDLog();
    log.Add(kTeamSection, 10, 3, 8, "4", "1234=Lee", 1'800'000'000);
    log.Add(kTeamSection, 10, -1, 4, "12", "1234=Wang", 1'800'000'600);
    log.Add(kTeamSection, 10, 2, 1, "7", "3NT N =", 1'800'000'900);
  }
  WndGrid_Log_TD* view = desktop->View_Log_TD();
  ASSERT_NE(view, nullptr);
  RoundAnalysis_OpenLogTD(*desktop, kTeamSection, kTeamSession);
  auto tables = [&] {
    std::vector<int> list;
    for (const Log_TD_list::Log_TD_one& e : view->Entries()) list.push_back(e.Get_LogTableNum());
    return list;
  };
  ASSERT_EQ(tables(), (std::vector<int>{3, -1, 2}));  // in time
  auto click_heading = [&](int column) {
    const Gdi_Rect area = view->TableArea(1, Output_Screen);
    const Gdi_Rect r = view->TemplateRow().Cells()[static_cast<std::size_t>(column)].Rect().Offset(area.left, area.top);
    const int x = ((r.left + r.right) / 2) * 100 / view->Zoom().units_x;
    const int y = ((r.top + r.bottom) / 2) * 100 / view->Zoom().units_y;
    view->LeftDown(x, y, 0);
    view->LeftUp(x, y, 0);
  };
  const std::string table_heading = view->TemplateRow().Cells()[LogTD_Table].Get_Text();
  click_heading(LogTD_Table);
  EXPECT_EQ(tables(), (std::vector<int>{-1, 2, 3}));
  EXPECT_EQ(view->TemplateRow().Cells()[LogTD_Table].Get_Text(), table_heading + " ▲");
  click_heading(LogTD_Table);
  EXPECT_EQ(tables(), (std::vector<int>{3, 2, -1}));
  EXPECT_EQ(view->TemplateRow().Cells()[LogTD_Table].Get_Text(), table_heading + " ▼");
  click_heading(LogTD_Boards);
  EXPECT_EQ(tables(), (std::vector<int>{3, 2, -1}));  // boards 4, 7, 12 by number
  click_heading(LogTD_Time);
  EXPECT_EQ(tables(), (std::vector<int>{3, -1, 2}));
  EXPECT_EQ(view->TemplateRow().Cells()[LogTD_Table].Get_Text(), table_heading);
}

// The director's log view speaks the director's language in every cell: the title, the
// headers, who made each change, the operation texts the server wrote (a pad's change, the
// director's at a pad, the count of changes beyond the minute's bound, a result at the desk)
// and both rooms of a team table.
TEST_F(RoundAnalysisOpenTest, DirectorsLogSpeaksTheDirectorsLanguageInEveryCell) {
  const std::string path = WriteMatch("DirectorsLogLanguages");
  for (const int language : {Lang_Chinese, Lang_English}) {
    SCOPED_TRACE(language);
    desktop.reset();
    AppUi_WriteLanguage(language == Lang_Chinese ? 0 : 1);
    desktop = std::make_unique<DesktopWnd_kkSvr>(nullptr, &sound_);
    GiveInstalledAsks(*desktop);  // the test stands in for start-up
    desktop->resize(1000, 700);
    desktop->show();
    ASSERT_TRUE(desktop->FieldWnd().OpenFileAt(path));
    desktop->FieldWnd().WaitLogRead();  // the log read aside is in place
    {
      std::lock_guard<OwnerMutex> lock(Mutex());
      Log_TD_list& log = desktop->FieldWnd().TDLog();
      log.Clear();
      // As the pads' handler and the entry window write them: both languages in one text.
      auto both = [](const char* literal, std::initializer_list<std::string> cn, std::initializer_list<std::string> en) {
        return Text_Bilingual(Text_Fill(literal, Lang_Chinese, cn), Text_Fill(literal, Lang_English, en));
      };
      log.Add(kTeamSection, 10, 1, TDLog_PadChange, "1", both(kText_PadChangeLog, {"北 4S =", "北 4S -1"}, {"N 4S =", "N 4S -1"}),
              1'800'000'000);
      log.Add(kTeamSection, 10, -1, TDLog_PadDirectorChange, "2",
              both(kText_PadDirectorChangeLog, {"北 3NT =", "无结果"}, {"N 3NT =", "no result"}), 1'800'000'060);
      log.Add(kTeamSection, 10, 1, TDLog_PadChange, "1,3", Text_FillBoth(kText_PadChangesNotLogged, {"4"}), 1'800'000'120);
      log.Add(kTeamSection, 10, -2, TDLog_ServerChange, "4", Text_Bilingual("东 2H =", "E 2H ="), 1'800'000'180);
      log.Add(kTeamSection, 10, 2, TDLog_PadClear, "5", "1234=Lee", 1'800'000'240);
    }
    RoundAnalysis_OpenLogTD(*desktop, kTeamSection, kTeamSession);
    WndGrid_Log_TD* view = desktop->View_Log_TD();
    // The event and round first, then the sheet, as the title of every sheet.
    const std::string title = Wide_ToUtf8(view->GetTitle());
    EXPECT_EQ(title.rfind("Teams T ", 0), 0u) << title;
    const std::string sheet = Text_SelectLanguage(kText_DirectorsLog, language);
    EXPECT_EQ(title.substr(title.size() - sheet.size()), sheet) << title;
    const auto rows = RowTexts(*view);
    const bool cn = language == Lang_Chinese;
    ASSERT_EQ(rows.size(), 5u);
    // Time, name, operation, boards, table.
    EXPECT_EQ(rows[0][1], cn ? "平板" : "pad");
    EXPECT_EQ(rows[0][2], cn ? "平板修改: 北 4S = 改为 北 4S -1" : "Changed at a pad: N 4S = to N 4S -1");
    EXPECT_EQ(rows[0][4], cn ? "1 开室" : "1 Open");
    EXPECT_EQ(rows[1][1], cn ? "裁判在平板" : "TD at pad");
    EXPECT_EQ(rows[1][2], cn ? "裁判在平板修改: 北 3NT = 改为 无结果" : "Changed by the director at a pad: N 3NT = to no result");
    EXPECT_EQ(rows[1][4], cn ? "1 闭室" : "1 Closed");
    EXPECT_EQ(rows[2][2], cn ? "平板另有4次修改未逐条记录" : "4 more pad changes not logged one by one");
    EXPECT_EQ(rows[3][1], cn ? "服务器" : "server");
    EXPECT_EQ(rows[4][1], cn ? "裁判清除" : "TD clear");
    EXPECT_EQ(rows[4][2], "Lee (****)");
    std::vector<std::string> cells;
    for (const auto& cell : view->TemplateRow().Cells()) cells.push_back(cell.Get_Text());
    for (const auto& row : rows) cells.insert(cells.end(), row.begin(), row.end());
    for (const std::string& cell : cells)
      EXPECT_EQ(layout_check::LanguageFault(cell, language, {"Lee"}), "") << cell;
  }
}

TEST_F(RoundAnalysisOpenTest, VersusAndDirectionSheetsFillTheirTargetAfterRelease) {
  ScheduleTarget target(Mutex());
  const std::vector<int> sections = {kTeamSection};
  EXPECT_FALSE(RoundAnalysis_OpenMatchSchedule(*desktop, 99, sections, kTeamSession, false, false, &target));
  EXPECT_EQ(target.fills, 0);

  ASSERT_TRUE(RoundAnalysis_OpenMatchSchedule(*desktop, kTeamSection, sections, kTeamSession, false, false, &target));
  EXPECT_EQ(target.fills, 1);
  EXPECT_FALSE(target.held);
  EXPECT_EQ(target.type, 51);
  ASSERT_EQ(target.versus.size(), 2u);  // tables 1 and 2 of session 10
  EXPECT_EQ(target.versus[0].entry_a, 1);
  EXPECT_EQ(target.versus[0].entry_b, 2);
  // Field, section (from the lines), the round's stored name with the session's 13:00-15:30.
  EXPECT_EQ(target.title, "Teams T Round of 16 (13:00-15:30) Match schedule sheet(cn:对阵表)");
  EXPECT_FALSE(desktop->MainViewsShown());

  ASSERT_TRUE(RoundAnalysis_OpenMatchSchedule(*desktop, kTeamSection, sections, kTeamSession, true, true, &target));
  EXPECT_EQ(target.fills, 2);
  EXPECT_FALSE(target.held);
  EXPECT_EQ(target.direction.size(), 2u);  // the last session: table 1 (2 v 1)
  EXPECT_EQ(target.title, "Teams T Round of 16 Session 2 (16:00-18:30) Table direction sheet[cn:桌位表(按队号排序)]");
}

// The played round robin (figures beside the fixture), opened from its file: the round menu's
// board contrast shows board 1 of round 1 in both rooms of both tables, and its statistics
// command the lines and datum of that board.
TEST_F(RoundAnalysisOpenTest, PlayedRoundRobinContrastAndStatistics) {
  ASSERT_TRUE(RoundAnalysis_OpenBoardContrast(*desktop, 1, RSnum_kk(1, 0)));
  WndGrid_BoardContrast* view = desktop->View_BoardContrast();
  EXPECT_EQ(Wide_ToUtf8(view->GetTitle()), "League L Round 1 Board contrast, board 1");
  // Board 1: Lions +420 at home and +170 to Tigers in the closed room, Lions +250 = 6 IMPs;
  // 3NT made in both rooms of table 2, level.
  EXPECT_EQ(RowTexts(*view), (std::vector<std::vector<std::string>>{
                                 {"1", "1.Lions", "2.Tigers", "1", "N 4H", "", "=", "420", "", "6", ""},
                                 {"1", "2.Tigers", "1.Lions", "1", "N 2H", "", "+2", "170", "", "", ""},
                                 {"2", "3.Bears", "4.Wolves", "1", "N 3NT", "", "=", "400", "", "", ""},
                                 {"2", "4.Wolves", "3.Bears", "1", "N 3NT", "", "=", "400", "", "", ""}}));
  // Eleven columns, each text 1 mm from its rules, want more than a portrait page at the size
  // the rows read: the page turns sideways, as for long names.
  EXPECT_TRUE(view->IsLandscape());
  // Pictures to look at: the contrast and the statistics as the director sees them.
  QDir().mkpath("round_analysis_shots");
  EXPECT_TRUE(desktop->grab().save("round_analysis_shots/played_contrast_en.png"));
  view->OpenContractStat();
  WndGrid_ContractStat* stat = desktop->View_ContractStat();
  // Four tables: (420 + 170 + 2 x 400) / 4 = 347, to tens 340.
  EXPECT_EQ(Wide_ToUtf8(stat->GetTitle()), "League L Round 1 Contract statistics, board 1 (datum 340)");
  EXPECT_EQ(RowTexts(*stat), (std::vector<std::vector<std::string>>{{"N 4H=", "420", "", "1", "25.0%"},
                                                                     {"N 3NT=", "400", "", "2", "50.0%"},
                                                                     {"N 2H+2", "170", "", "1", "25.0%"}}));
  EXPECT_TRUE(stat->isVisible());
  EXPECT_TRUE(desktop->grab().save("round_analysis_shots/played_statistics_en.png"));
}

// Its round 2 versus sheet from the round menu: the whole title and both matches.
TEST_F(RoundAnalysisOpenTest, PlayedRoundRobinVersusSheet) {
  ScheduleTarget target(Mutex());
  ASSERT_TRUE(RoundAnalysis_OpenMatchSchedule(*desktop, 1, {1}, RSnum_kk(2, 0), false, false, &target));
  EXPECT_FALSE(target.held);
  // The round's short name, "Round %1" in English.
  EXPECT_EQ(target.title, "League L Round 2 Match schedule sheet(cn:对阵表)");
  ASSERT_EQ(target.versus.size(), 2u);
  EXPECT_EQ(std::make_pair(target.versus[0].entry_a, target.versus[0].entry_b), std::make_pair(1, 3));
  EXPECT_EQ(std::make_pair(target.versus[1].entry_a, target.versus[1].entry_b), std::make_pair(2, 4));
}

}  // namespace

// The board contrast of a club's long names, printed as the director prints it from the round
// menu, in each language: every name whole on three lines at most (a third when two would
// read below 70 % of the other names, its row as high as it needs) and the heading row near the
// size of the figures under it, though the players' columns want more than a portrait page.
TEST_F(RoundAnalysisOpenTest, LongNamesContrastPrintsEveryNameOnThreeLinesAtMost) {
  const std::string long_names[] = {"北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍一号",
                                    "Northern Lights Bridge Club Firsts"};
  for (const int language : {Lang_Chinese, Lang_English}) {
    SCOPED_TRACE(language);
    auto played = played_match::TeamRoundRobin();
    const std::string long_name = long_names[language == Lang_Chinese ? 0 : 1];
    {
      const MatchLock held(*played->section);
      played->section->SignupList(held).FindEntry(1)->Set_Name(held, long_name);
      played->section->SignupList(held).FindEntry(2)->Set_Name(held, "O'Brien-Walsh/Cork");
    }
    const std::string path = AppUi_SaveMatch(played->match, TestFolder("long_names_contrast") + "long.dbx");
    desktop.reset();
    std::ofstream(CLogonParam_save::FilePath(), std::ios::binary | std::ios::trunc)
        << (language == Lang_Chinese ? R"({"9":0})" : R"({"9":1})");
    desktop = std::make_unique<DesktopWnd_kkSvr>(nullptr, &sound_);
    GiveInstalledAsks(*desktop);
    desktop->resize(1280, 720);
    desktop->show();
    ASSERT_TRUE(desktop->FieldWnd().OpenFileAt(path));
    desktop->FieldWnd().WaitLogRead();  // the log read aside is in place
    ASSERT_TRUE(RoundAnalysis_OpenBoardContrast(*desktop, 1, RSnum_kk(1, 0)));
    WndGrid_BoardContrast* view = desktop->View_BoardContrast();
    EXPECT_TRUE(view->IsLandscape());

    layout_check::MeasuringCanvas dc;
    view->DrawPage(dc, view->PageRect(1, Output_Printer), Gdi_Rect{}, 1, Output_Printer);
    const std::vector<CanvasOp> texts = dc.OpsOf(CanvasOp::Text);
    const Gdi_Rect area = view->TableArea(1, Output_Printer);
    int heading = 0, body = 0;
    for (const CanvasOp& op : texts) {
      const int size = std::abs(op.state.font.height);
      if (op.rect.top < area.top) continue;  // the title and the deal above the table
      if (op.text == "420") body = size;
      if (op.text == Text_SelectLanguage(kText_BoardNoColumn, language)) heading = size;
      if (op.text.find(language == Lang_Chinese ? "北方之光" : "Northern") != std::string::npos ||
          op.text.find("O'Brien") != std::string::npos) {
        EXPECT_LE(std::count(op.text.begin(), op.text.end(), '\n'), 2) << op.text;
      }
    }
    ASSERT_GT(body, 0);
    // A heading row at half the size of its figures reads as a footnote to them; a row of
    // two-line headings comes to two thirds.
    EXPECT_GE(heading * 3, body * 2) << heading << " beside " << body;
    layout_check::Faults faults;
    layout_check::CheckRowBodies(texts, "contrast", faults);
    layout_check::CheckSpareWidth(texts, "contrast", faults);
    for (const std::string& fault : faults.found) ADD_FAILURE() << fault;
  }
}
