// What the field tree tells the director, checked on the main match window's own painting
// (a recording canvas) and grabs: the section's title line (settings summary, the last
// session's time), the verified mark that table menu 2003 sets and clears, the line-up mark,
// the alignment of the header menus, and captions that follow a change of language
// (build folder "field_tree_state_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/core/field_menus.h"
#include "app/core/field_tree.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/logon_dialog.h"
#include "app/round_table/table_menu.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "movements/round/section_round_helpers.h"
#include "platform/prompt.h"
#include "sheets/ui/reference_sheets.h"
#include "qt_test_app.h"
#include "tests/app/app_ui_support.h"
#include "tests/ui_kit/layout_checks.h"
#include "tests/app/core/field_tree_fixture.h"
#include "tests/app/model/counting_sound.h"
#include "tests/support/test_root.h"
#include "ui_kit/model/canvas_recording.h"
#include "ui_kit/popup_menu_runner.h"
#include "ui_kit/ui_kit_texts.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

using field_tree_fixture::Fill;

constexpr ColorRef kRoom0 = Color_Rgb(30, 156, 68);
constexpr ColorRef kRoom1 = Color_Rgb(55, 149, 166);
constexpr ColorRef kCheckedRed = Color_Rgb(255, 64, 0);

TimeValue At(int hour, int minute) {
  TimeValue t = 0;
  Time_FromFields(t, 2026, 12, 13, hour, minute, 0);
  return t;
}

// Field "Teams" (type 51): section T, six teams, round 1 from 13:00 to 16:30 on boards 1~4.
//   table 1, Lions (6 members) v Tigers (4): line-up in both rooms; board 4 open in each room.
//   table 2, Cats v Dogs (2 members each, nothing to choose): no names; room 0 complete.
//   table 3, Bears v Wolves (4 members each): no line-up yet; room 0 complete.
// Field "Pairs" (type 15, a movement type): section P, round 1 with a time too.
std::unique_ptr<MatchFile_kk> Build() {
  auto match = std::make_unique<MatchFile_kk>();
  const MatchLock held(*match);
  match->Set_MatchName(held, "Winter Teams 2026");
  auto teams = std::make_unique<FieldOne_kk>();
  teams->Set_FieldId(held, 1);
  teams->Set_FieldName(held, "Teams");
  teams->Set_MatchType(held, MatchType_TeamSwiss);
  teams->Set_ScoringMethod(held, 31);
  FieldOne_kk* f = match->AddField(held, std::move(teams));
  GroupOne_kk* group = field_tree_fixture::Section(held, f, 1, "T", 6);
  const std::vector<std::vector<std::string>> members = {
      {"张三", "李四", "王五", "赵六", "孙七", "周八"}, {"Ann", "Bob", "Cid", "Dan"}, {"Eve", "Fay"},
      {"Gus", "Hal"}, {"Ian", "Jon", "Kim", "Lee"}, {"Max", "Ned", "Oz", "Pat"}};
  const char* names[] = {"Lions", "Tigers", "Cats", "Dogs", "Bears", "Wolves"};
  for (int e = 1; e <= 6; ++e) {
    group->SignupList().FindEntry(e)->Set_Name(held, names[e - 1]);
    group->SignupList().FindEntry(e)->Set_Members(held, members[e - 1]);
  }
  SessionOne_kk* session = FileNewSession(held, *group, RSnum_kk(1, 0));
  session->Set_StartTime(held, At(13, 0));
  session->Set_EndTime(held, At(16, 30));
  for (int t = 1; t <= 3; ++t) {
    TableOne_kk* table = session->AddTable(held, t, 2 * t - 1, 2 * t, 0, 0, "1~4", MatchType_TeamSwiss);
    for (int b = 1; b <= 3; ++b) {
      Fill(held, table, 0, b, 1 + b % 3);
      Fill(held, table, 1, b, 1 + (b + 1) % 3);
    }
    if (t > 1) Fill(held, table, 0, 4, 1);
  }
  // Room 0: Lions N-S, Tigers E-W; room 1 the other way round.
  TableOne_kk* first = session->GetTable(1);
  const char* seats[8] = {"1.张三", "2.Ann", "1.李四", "2.Bob", "2.Cid", "1.王五", "2.Dan", "1.赵六"};
  for (int i = 0; i < 8; ++i) first->Set_PlayerName(held, i, seats[i]);

  auto pairs = std::make_unique<FieldOne_kk>();
  pairs->Set_FieldId(held, 2);
  pairs->Set_FieldName(held, "Pairs");
  pairs->Set_MatchType(held, MatchType_Mitchell);
  pairs->Set_ScoringMethod(held, 1);
  FieldOne_kk* p = match->AddField(held, std::move(pairs));
  GroupOne_kk* pair_group = field_tree_fixture::Section(held, p, 2, "P", 8);
  SessionOne_kk* pair_round = FileNewSession(held, *pair_group, RSnum_kk(1, 0));
  pair_round->Set_StartTime(held, At(19, 0));
  pair_round->Set_EndTime(held, At(22, 0));
  for (int t = 1; t <= 4; ++t) pair_round->AddTable(held, t, 2 * t - 1, 2 * t, 0, 0, "1~3", MatchType_Mitchell);
  match->Set_CurFieldIndex(held, 0);
  return match;
}

std::vector<CanvasOp> PaintOf(WndField_vx& w) {
  RecordingCanvas dc;
  static_cast<BridgeWnd_base&>(w).PaintWindow(dc, w.ClientRect());
  return dc.Ops();
}

const CanvasOp* TextOp(const std::vector<CanvasOp>& ops, const std::string& text) {
  for (const auto& op : ops)
    if (op.kind == CanvasOp::Text && op.text == text) return &op;
  return nullptr;
}

bool Inside(const Gdi_Rect& r, const Gdi_Rect& cell) {
  return r.left >= cell.left && r.right <= cell.right && r.top >= cell.top && r.bottom <= cell.bottom;
}

// The fills of one colour inside the cell.
std::vector<Gdi_Rect> Fills(const std::vector<CanvasOp>& ops, const Gdi_Rect& cell, ColorRef color) {
  std::vector<Gdi_Rect> out;
  for (const auto& op : ops)
    if (op.kind == CanvasOp::FillRect && op.color == color && Inside(op.rect, cell)) out.push_back(op.rect);
  return out;
}

class FieldTreeStateUiTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    BridgeWnd_SetScreenHeight(1080);
    QDir().mkpath("field_tree_state_shots");
  }
  void TearDown() override {
    BridgeWnd_SetScreenHeight(0);
    std::filesystem::remove(CLogonParam_save::FilePath());
  }
  static FieldTree_Layout Layout(WndField_vx& w) {
    const MatchLock lock(w.Match());
    return FieldTree_Build(w.MatchRoot(), 1080, w.ClientRect());
  }
  static std::string Open(const std::string& name) {
    return AppUi_SaveMatch(*Build(), TestFolder("field_tree_state_" + name) + name + ".dbx");
  }
  // A quiet desktop shown at the size the pictures are taken at.
  std::unique_ptr<DesktopWnd_kkSvr> ShownDesktop() {
    auto desktop = std::make_unique<DesktopWnd_kkSvr>(nullptr, &sound_, AppUi_QuietSettings());
    GiveInstalledAsks(*desktop);  // the test stands in for start-up
    desktop->resize(1900, 1000);
    desktop->show();
    return desktop;
  }
  CountingSound sound_;
  ScriptedPrompt prompt_;
};

// Screen height 1080: U = 35, V = 27, so a cell is 48 high, its number column 59 wide, and
// a board box (2 pixels in at top and bottom) 44 high.
constexpr int kNumberColumn = 59;
constexpr int kBoxHeight = 44;

TEST_F(FieldTreeStateUiTest, TitleLineShowsTheSummaryAndTheLastSessionsTime) {
  struct Case {
    int stored;
    const char* summary;
  };
  const Case cases[] = {{0, " 队数: 6; 常规录入"}, {1, " Teams: 6; Normal input(cn:常规录入)"}};
  for (const Case& c : cases) {
    AppUi_WriteLanguage(c.stored);
    const std::string path = Open(c.stored == 0 ? "zh" : "en");
    const auto desktop = ShownDesktop();
    WndField_vx& w = desktop->FieldWnd();
    ASSERT_TRUE(w.OpenFileAt(path));
    w.WaitLogRead();  // the log read aside is in place
    const FieldTree_Layout layout = Layout(w);
    ASSERT_EQ(layout.sections.size(), 1u);
    const auto& section = layout.sections[0];
    auto ops = PaintOf(w);

    // The summary starts the title line, in black.
    const CanvasOp* summary = TextOp(ops, c.summary);
    ASSERT_NE(summary, nullptr) << c.summary;
    EXPECT_EQ(summary->rect.left, section.title.left);
    EXPECT_EQ(summary->state.text_color, Color_Black);
    // Team Swiss is played round by round: the last session's time, right aligned in the two
    // name-button widths left of the name button.
    const CanvasOp* range = TextOp(ops, " (13:00-16:30) ");
    ASSERT_NE(range, nullptr);
    const Gdi_Rect nb = section.name_button;
    EXPECT_EQ(range->rect, (Gdi_Rect{nb.left - 2 * nb.Width(), nb.top, nb.left, nb.bottom}));
    EXPECT_TRUE(range->flags & DrawText_Right);

    // A pause text follows the summary, half a text height after it (the repaint below replaces
    // the operations, so keep where the summary stood).
    const int summary_left = summary->rect.left;
    {
      const MatchLock lock(w.Match());
      w.MatchRoot().Fields()[0]->Groups()[0]->Set_PauseRecorders(lock, true);
    }
    ops = PaintOf(w);
    const std::string pause = Text_PauseRecorder(c.stored);
    const CanvasOp* pause_op = TextOp(ops, pause);
    ASSERT_NE(pause_op, nullptr);
    EXPECT_GT(pause_op->rect.left, summary_left);
    EXPECT_EQ(pause_op->state.text_color, Color_Rgb(237, 28, 36));
    EXPECT_TRUE(w.grab().save(QString::fromStdString(std::string("field_tree_state_shots/title_") +
                                                     (c.stored == 0 ? "zh" : "en") + ".png")));

    // A Mitchell field is not played round by round: no time.
    w.RunFieldCommand(FieldMenu_FirstField + 1);
    ops = PaintOf(w);
    EXPECT_NE(TextOp(ops, c.stored == 0 ? " 对数: 8; 常规录入" : " Pairs: 8; Normal input(cn:常规录入)"),
              nullptr);
    EXPECT_EQ(TextOp(ops, " (19:00-22:00) "), nullptr);
    w.RunFieldCommand(FieldMenu_FirstField);
  }
}

// Found by hand at 1600 pixels: the English summary with a starting table ran under the time,
// and a section name of ten Chinese characters (the longest allowed) lost its first and last
// character to the button's edges. At 1280x720 the line then went down to about 8 pixels: it
// now stops at 85 % of its font and the summary is cut short with "…" instead.
TEST_F(FieldTreeStateUiTest, LongTitleTextsStopAtTheTimeAndALongNameFitsItsButton) {
  struct Screen {
    int width, height;
  };
  for (const Screen screen : {Screen{1600, 1000}, Screen{1280, 720}})
    for (int stored : {0, 1}) {
      BridgeWnd_SetScreenHeight(screen.height);
      AppUi_WriteLanguage(stored);
      const std::string lang = (stored == 0 ? "zh_" : "en_") + std::to_string(screen.width);
      const std::string path = Open("long_" + lang);
      DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
      GiveInstalledAsks(desktop);  // the test stands in for start-up
      desktop.resize(screen.width, screen.height);
      desktop.show();
      WndField_vx& w = desktop.FieldWnd();
      ASSERT_TRUE(w.OpenFileAt(path));
      w.WaitLogRead();  // the log read aside is in place
      const std::string name = "一二三四五六七八九十";
      {
        const MatchLock lock(w.Match());
        GroupOne_kk* group = w.MatchRoot().Fields()[0]->Groups()[0].get();
        group->Set_GroupName(lock, name);
        group->Set_StartTableNum(lock, 12);
        group->Set_RepeatVSRound(lock, 3);
        group->Set_PauseRecorders(lock, true);
        group->Set_PauseSelfPrint(lock, true);
        // A second session gives the longest round caption: "Round 1 Session 2".
        SessionOne_kk* second = FileNewSession(lock, *group, RSnum_kk(1, 1));
        second->Set_StartTime(lock, At(13, 0));
        second->Set_EndTime(lock, At(16, 30));
      }
      FieldTree_Layout layout;
      {
        const MatchLock lock(w.Match());
        layout = FieldTree_Build(w.MatchRoot(), screen.height, w.ClientRect());
      }
      const auto& section = layout.sections[0];
      // Measured with the fonts the screen uses.
      layout_check::MeasuringCanvas dc;
      static_cast<BridgeWnd_base&>(w).PaintWindow(dc, w.ClientRect());
      const std::vector<CanvasOp>& ops = dc.Ops();

      const CanvasOp* range = TextOp(ops, " (13:00-16:30) ");
      ASSERT_NE(range, nullptr) << lang;
      const auto width = [](const CanvasOp& op) { return layout_check::MeasuringCanvas::Measure(op.state.font, op.text).cx; };
      const int range_left = range->rect.right - width(*range);
      ASSERT_GT(range_left, section.title.left);
      const int row_font = std::abs(range->state.font.height);
      // Summary and both pause texts are drawn, none under the time, none below 85 % of the
      // line's font; the summary whole or cut short with "…", the red pause texts whole.
      const std::string summary = GroupOne_SettingsSummaryText(*section.group, stored);
      const CanvasOp* summary_op = nullptr;
      for (const auto& op : ops)
        if (op.kind == CanvasOp::Text && !op.text.empty() &&
            (op.text == summary || (op.text.size() >= 3 && op.text.compare(op.text.size() - 3, 3, "\u2026") == 0 &&
                                    summary.compare(0, op.text.size() - 3, op.text, 0, op.text.size() - 3) == 0)))
          summary_op = &op;
      ASSERT_NE(summary_op, nullptr) << lang;
      for (const CanvasOp* op :
           {summary_op, TextOp(ops, Text_PauseRecorder(stored)), TextOp(ops, Text_PauseSelfPrint(stored))}) {
        ASSERT_NE(op, nullptr) << lang;
        const int font = std::abs(op->state.font.height);
        EXPECT_GE(font, row_font * 85 / 100 - 1) << op->text;
        EXPECT_LE(op->rect.left + width(*op), range_left) << op->text;
        EXPECT_LT(op->rect.left, range_left) << op->text;
      }
      const CanvasOp* name_op = TextOp(ops, name);
      ASSERT_NE(name_op, nullptr);
      EXPECT_LE(width(*name_op), section.name_button.Width());
      // The round's button shows its newest session.
      ASSERT_EQ(section.sessions.size(), 1u);
      EXPECT_EQ(section.sessions[0].session->Get_RSnum().Get_Session(), 1);
      for (const auto& session : section.sessions) {
        // Whole on one line, or (on the small screen, where one line went down to about 7
        // pixels) split into two lines, never below 40 % of the button's height, each number
        // on the line of its word: it was split into "Round" and "1 Session 2".
        const std::string caption = session.session->RoundSessionText(stored);
        std::vector<std::string> lines = {caption};
        if (TextOp(ops, caption) == nullptr)
          lines = stored == 1 ? std::vector<std::string>{"Round 1", "Session 2"}
                              : std::vector<std::string>{"第1轮", "第2节"};
        for (const std::string& line : lines) {
          const CanvasOp* op = TextOp(ops, line);
          ASSERT_NE(op, nullptr) << line;
          const int font = std::abs(op->state.font.height);
          EXPECT_LE(width(*op), session.round_box.Width()) << line;
          EXPECT_GE(font, session.round_box.Height() * 40 / 100) << line;
        }
      }
      EXPECT_TRUE(w.grab().save(QString::fromStdString("field_tree_state_shots/long_title_" + lang + ".png")));
    }
}

TEST_F(FieldTreeStateUiTest, VerificationMarksTheBoxesAndTheMenuShowsIt) {
  for (int stored : {0, 1}) {
    AppUi_WriteLanguage(stored);
    const std::string lang = stored == 0 ? "zh" : "en";
    const std::string path = Open("verify_" + lang);
    const auto desktop = ShownDesktop();
    WndField_vx& w = desktop->FieldWnd();
    ASSERT_TRUE(w.OpenFileAt(path));
    w.WaitLogRead();  // the log read aside is in place
    const Gdi_Rect cell = Layout(w).sections[0].sessions[0].cells[0].rect;
    const WndField_vx::Cursor_FieldWnd table1("T", 1, RSnum_kk(1, 0), 0);

    // Neither room complete, so nothing verified on opening: no mark; the entry unchecked.
    EXPECT_TRUE(Fills(PaintOf(w), cell, kCheckedRed).empty());
    AppUi_MenuRecorder recorder;
    recorder.Install(w, TableMenuCmd_Verified);
    w.TableMenu(table1);
    ASSERT_NE(recorder.seen.Find(TableMenuCmd_Verified), nullptr);
    EXPECT_FALSE(recorder.seen.Find(TableMenuCmd_Verified)->checked);

    // Verified: the top 22.5 % of every box of both rooms is red; the entry is checked.
    {
      const MatchLock lock(w.Match());
      const TableOne_kk* t = w.MatchRoot().Fields()[0]->Groups()[0]->LastSession()->GetTable(1);
      EXPECT_TRUE(t->RoomComplete(Room_Open) && t->RoomComplete(Room_Closed));
    }
    auto ops = PaintOf(w);
    const std::vector<Gdi_Rect> marks = Fills(ops, cell, kCheckedRed);
    ASSERT_EQ(marks.size(), 8u);
    const int area_left = cell.left + kNumberColumn;
    const int room_width = (cell.right - area_left - 4) / 2;
    const int box = room_width / 4;
    for (int i = 0; i < 8; ++i) {
      const int left = i < 4 ? area_left + i * box : area_left + 4 * box + 4 + (i - 4) * box;
      EXPECT_EQ(marks[i], (Gdi_Rect{left, cell.top + 2, left + box - 1, cell.top + 2 + kBoxHeight * 225 / 1000}))
          << i;
    }
    EXPECT_TRUE(w.grab().save(QString::fromStdString("field_tree_state_shots/verified_" + lang + ".png")));

    // Chosen again: the entry showed the check, and the mark goes with the flags.
    recorder.Install(w, TableMenuCmd_Verified);
    w.TableMenu(table1);
    EXPECT_TRUE(recorder.seen.Find(TableMenuCmd_Verified)->checked);
    AppUi_SaveMenu(recorder.seen, "field_tree_state_shots/table_menu_verified_" + lang + ".png");
    EXPECT_TRUE(Fills(PaintOf(w), cell, kCheckedRed).empty());
    recorder.Install(w, 0);
    w.TableMenu(table1);
    EXPECT_FALSE(recorder.seen.Find(TableMenuCmd_Verified)->checked);
  }
}

TEST_F(FieldTreeStateUiTest, ARoomWithoutItsLineUpKeepsTheLowMarkOnCompleteBoards) {
  AppUi_WriteLanguage(1);
  const std::string path = Open("lineup");
  const auto desktop = ShownDesktop();
  WndField_vx& w = desktop->FieldWnd();
  ASSERT_TRUE(w.OpenFileAt(path));
  w.WaitLogRead();  // the log read aside is in place
  const FieldTree_Layout layout = Layout(w);
  const auto& cells = layout.sections[0].sessions[0].cells;
  const auto ops = PaintOf(w);
  // The low mark is 28 % of a box; a complete board's fill is the whole box.
  auto low_marks = [&](const Gdi_Rect& cell, ColorRef room) {
    int n = 0;
    for (const Gdi_Rect& r : Fills(ops, cell, room)) n += r.Height() == kBoxHeight * 28 / 100;
    return n;
  };
  // Room 0 of all three tables is complete on boards 1~3 (tables 2 and 3 on 4 too).
  // Table 1 has its line-up: only its open board 4 is marked in each room.
  EXPECT_EQ(low_marks(cells[0].rect, kRoom0), 1);
  EXPECT_EQ(low_marks(cells[0].rect, kRoom1), 1);
  // Table 2: the teams have no members to choose from, so no line-up is wanted.
  EXPECT_EQ(low_marks(cells[1].rect, kRoom0), 0);
  // Table 3: Bears and Wolves have four members each and no line-up yet: every board.
  EXPECT_EQ(low_marks(cells[2].rect, kRoom0), 4);
  EXPECT_EQ(low_marks(cells[2].rect, kRoom1), 4);
}

TEST_F(FieldTreeStateUiTest, SectionAndRoundMenusOpenRightAlignedAtTheMouse) {
  AppUi_WriteLanguage(1);
  const std::string path = Open("menus");
  const auto desktop = ShownDesktop();
  WndField_vx& w = desktop->FieldWnd();
  ASSERT_TRUE(w.OpenFileAt(path));
  w.WaitLogRead();  // the log read aside is in place
  QCursor::setPos(1200, 300);
  const QPoint mouse = QCursor::pos();
  AppUi_MenuRecorder recorder;
  recorder.Install(w, 0);
  auto width_of = [](const PopupMenu_Model& model) {
    QMenu menu;
    PopupMenu_Fill(menu, model);
    return menu.sizeHint().width();
  };
  w.SectionMenu(WndField_vx::Cursor_FieldWnd("T", 0, RSnum_kk(), FieldTree_Cursor::Hit_SectionHeader));
  ASSERT_EQ(recorder.opened, 1);
  EXPECT_EQ(w.LastMenuAt(), QPoint(mouse.x() - width_of(recorder.seen), mouse.y()));
  w.RoundMenu(WndField_vx::Cursor_FieldWnd("T", 0, RSnum_kk(1, 0), FieldTree_Cursor::Hit_RoundHeader));
  ASSERT_EQ(recorder.opened, 2);
  EXPECT_EQ(w.LastMenuAt(), QPoint(mouse.x() - width_of(recorder.seen), mouse.y()));
  // The table menu stays left-aligned at the mouse.
  w.TableMenu(WndField_vx::Cursor_FieldWnd("T", 2, RSnum_kk(1, 0), 0));
  ASSERT_EQ(recorder.opened, 3);
  EXPECT_EQ(w.LastMenuAt(), mouse);
}

TEST_F(FieldTreeStateUiTest, CaptionsFollowALanguageChangeInLogonSettings) {
  AppUi_WriteLanguage(0);
  const auto desktop = ShownDesktop();
  WndField_vx& w = desktop->FieldWnd();
  Wnd_Screen_Thumbnail& strip = desktop->ThumbnailStrip();
  BridgeWnd_base* view = desktop->View_WBF_IMP_Sheet();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->OptionsButton(), nullptr);
  ASSERT_NE(strip.OptionsButton(), nullptr);
  EXPECT_EQ(strip.OptionsButton()->text().toStdString(), "-大屏-");
  EXPECT_EQ(view->OptionsButton()->text().toStdString(), "-操作-");
  EXPECT_EQ(w.Button(WndField_vx::kIdFileButton)->text().toStdString(), "文件");

  // File, Logon settings: English, OK.
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<LogonSettingsDialog*>(widget);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      dialog->LanguageBox()->setCurrentIndex(1);
      dialog->findChild<QPushButton*>("1")->click();
      return;
    }
    ADD_FAILURE() << "no logon settings dialog";
  });
  w.RunFileCommand(FileMenu_Logon);
  EXPECT_EQ(desktop->Language(), 1);
  EXPECT_EQ(strip.OptionsButton()->text().toStdString(), "Screen display");
  EXPECT_EQ(view->OptionsButton()->text().toStdString(), "Options");
  EXPECT_EQ(w.Button(WndField_vx::kIdFileButton)->text().toStdString(), "File");
  EXPECT_EQ(w.Button(WndField_vx::kIdFieldButton)->text().toStdString(), "Field");
  EXPECT_EQ(w.Button(WndField_vx::kIdLanButton)->text().toStdString(), "LAN");
  EXPECT_TRUE(desktop->grab().save("field_tree_state_shots/language_changed_en.png"));
}

// Found by hand: a status-line toast of 100,000 lines lost its first character to the edge of
// the window and its "not shown" word past the other edge. Measured with the real fonts in a
// shown window: the line drawn starts with the toast's first characters, all of it fits the
// green box and the window, and it says how many characters it leaves out, exactly, in the
// director's language, before the version.
TEST_F(FieldTreeStateUiTest, AToastOfManyLinesShowsItsStartAndSaysWhatItLeavesOut) {
  struct Case {
    int stored;
    int lines;  // a toast wider than the window, then one far longer than the line keeps
    const char* before;  // what comes before the count
    const char* after;
  } const cases[] = {{0, 30, " ……(后面还有 ", " 个字未显示) (V7.26.79)"},
                     {1, 30, " ... (", " more characters not shown) (V7.26.79)"},
                     {0, 100000, " ……(后面还有 ", " 个字未显示) (V7.26.79)"},
                     {1, 100000, " ... (", " more characters not shown) (V7.26.79)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.lines));
    std::string toast;
    for (int line = 1; line <= c.lines; ++line) toast += "第" + std::to_string(line) + "副 saved\n";
    const int total = Utf8_CharCount(toast);
    AppUi_WriteLanguage(c.stored);
    const auto desktop = ShownDesktop();
    WndField_vx& w = desktop->FieldWnd();
    ASSERT_TRUE(w.OpenFileAt(Open((c.stored == 0 ? "toast_zh_" : "toast_en_") + std::to_string(c.lines))));
    w.SetStatusText(toast);  // as the centre's toast (999) sets it
    layout_check::MeasuringCanvas dc;
    static_cast<BridgeWnd_base&>(w).PaintWindow(dc, w.ClientRect());
    const std::vector<CanvasOp> boxes = dc.OpsOf(CanvasOp::FillRoundRect);
    ASSERT_FALSE(boxes.empty());
    const Gdi_Rect box = boxes.back().rect;
    const std::vector<CanvasOp> texts = dc.OpsOf(CanvasOp::Text);
    const CanvasOp* drawn = nullptr;
    for (const CanvasOp& op : texts)
      if (op.rect == box) drawn = &op;
    ASSERT_NE(drawn, nullptr);
    const std::string& text = drawn->text;
    EXPECT_TRUE(text.starts_with("第1副 saved 第2副 saved")) << text;
    const std::size_t word = text.find(c.before);
    ASSERT_NE(word, std::string::npos) << text;
    ASSERT_TRUE(text.ends_with(c.after)) << text;
    const std::size_t digits = word + std::strlen(c.before);
    const long left_out = std::stol(text.substr(digits, text.size() - std::strlen(c.after) - digits));
    EXPECT_EQ(Utf8_CharCount(text.substr(0, word)) + left_out, total);
    // All of it in sight: the line fits its box, and the box the window.
    const int width = layout_check::MeasuringCanvas::Measure(drawn->state.font, text).cx;
    EXPECT_LE(width, box.Width()) << text;
    EXPECT_GE(box.left, w.ClientRect().left);
    EXPECT_LE(box.right, w.ClientRect().right);
    EXPECT_TRUE(w.grab().save(QString::fromStdString(std::string("field_tree_state_shots/toast_") +
                                                     (c.stored == 0 ? "zh_" : "en_") + std::to_string(c.lines) +
                                                     ".png")));
  }
}

}  // namespace
