/*
 * Checks the way from a window's menu to jobs in the screen pool: planning which page goes to
 * which screen, rendering a page as a picture, the grid and A4 menus, and the timed refresh of
 * realtime entries. FakeGrid and FakeA4 stand for the windows and FakeServices for the program
 * around them; its RunSelection plays the user in the screen dialog. A command opens that dialog,
 * the publisher fills the pool, and the tests read the entry and what the window remembers.
 * Refresh tests move g_now by hand and call RefreshDue themselves.
 */
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "screens/screen_publish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "core/time_value.h"
#include "ui_kit/model/canvas_recording.h"
#include "tests/ui_kit/model/mapped_point.h"

namespace {

TimeValue g_now = 1700000000;
TimeValue FixedNow() { return g_now; }

// Installs the fixed clock for one test and takes it out again at the end, also when an ASSERT
// leaves the test early. It does not reset g_now, so tests that move the time set the start value
// themselves.
struct ClockFixed {
  ClockFixed() { Time_SetNowFunction(&FixedNow); }
  ~ClockFixed() { Time_SetNowFunction(nullptr); }
};

// Three screens of different sizes. Check marks in the tests follow this order, so {true, true,
// false} means the addresses ending in 11 and 12.
ScreenList TwoScreens() {
  ScreenList list;
  ScreenList_Add(list, "192.168.100.11", 1920, 1080, "");
  ScreenList_Add(list, "192.168.100.12", 1024, 768, "");
  ScreenList_Add(list, "192.168.100.13", 1280, 720, "");
  return list;
}

class FakeGrid : public ScreenPublish_GridWindow {
 public:
  int pages = 3;
  // 17200 / 8, so the menu's "8 rows" choice is the one in force at the start.
  int row_height = 2150;
  bool can_static = true;
  bool can_realtime = true;
  bool can_rows = true;
  std::vector<int> extended;
  int prints = 0;
  int relayouts = 0;
  std::vector<std::vector<std::string>> refreshes;
  int PageCount() override { return pages; }
  Gdi_Rect PageRect(int, int) override { return {0, 0, kScreenPage_WidthUnits, kScreenPage_HeightUnits}; }
  void DrawPage(Canvas& dc, const Gdi_Rect& rect, const Gdi_Rect&, int page, int mode) override {
    // Page and mode go into the recorded text, so a test can read from the canvas what the
    // renderer asked for.
    dc.DrawText("page " + std::to_string(page) + " mode " + std::to_string(mode), rect, 0);
  }
  bool CanPublishStatic() override { return can_static; }
  bool CanPublishRealtime() override { return can_realtime; }
  bool CanAdjustRowHeight() override { return can_rows; }
  // One method serves two calls: with a menu it adds the window's own item, with nullptr it
  // receives the id chosen from that menu.
  void ExtendGridMenu(PopupMenu_Model* menu, int chosen) override {
    if (menu != nullptr) menu->AddItem(4001, "own");
    else extended.push_back(chosen);
  }
  int GetRowHeight() override { return row_height; }
  void SetRowHeight(int height) override { row_height = height; }
  void AfterRowHeight() override { ++relayouts; }
  void PrintWithDialog() override { ++prints; }
  void RefreshRealtime(const std::vector<std::string>& addresses) override { refreshes.push_back(addresses); }
};

class FakeServices : public ScreenPublish_Services {
 public:
  BigScreen_vx::PoolList_screen pool;
  RecordingCanvas canvas;
  std::vector<std::pair<int, int>> sizes;
  int repaints = 0;
  int main_views = 0;
  bool select_ok = true;
  std::vector<bool> checks;
  bool one_page = false;
  bool clear = true;
  std::optional<std::string> answer;
  int asks = 0;
  int opened_pages = 0;
  bool opened_lock = false;
  std::vector<std::string> opened_ips;
  bool opened_one_page = false;
  int Language() override { return 1; }
  Prompt& ServicesPrompt() override { return Prompt_Current(); }  // the test's script
  BigScreen_vx::PoolList_screen& Pool() override { return pool; }
  void RepaintStrip() override {
    EXPECT_FALSE(pool.mu.try_lock());  // held by the publisher
    ++repaints;
  }
  ColorRef ScreenBackground() override { return 0x800000; }
  ScreenPicture_Ptr RenderPicture(int width, int height,
                                  const std::function<void(Canvas&, int, int)>& draw) override {
    sizes.emplace_back(width, height);
    draw(canvas, 96, 96);
    return std::make_shared<ScreenPicture>(ScreenPicture_Filled(width, height, 1, 2, 3));
  }
  // Plays the user. What the publisher preset is recorded first, then the answers are put in and
  // OK is pressed; select_ok = false stands for Cancel, before any control is touched.
  bool RunSelection(CDlgScreen_Selected& dialog) override {
    opened_pages = dialog.Get_PageCount();
    opened_lock = dialog.Get_ClearLock();
    opened_ips = dialog.ips_to_check;
    opened_one_page = dialog.one_page_per_screen;
    if (!select_ok) return false;
    // Builds the list and its check marks, so the scripted answers have to be set after it.
    dialog.OnInit();
    dialog.Control(CDlgScreen_Selected::kIdList).checks = checks;
    dialog.Control(CDlgScreen_Selected::kIdOnePage).checked = one_page;
    // With the lock on, the box stays checked whatever the script says, as a user could not untick
    // it.
    dialog.Control(CDlgScreen_Selected::kIdClear).checked = clear || dialog.Get_ClearLock();
    return dialog.OnOk() == 0;
  }
  TypedAsk Asker() override {
    // Answered once, as the director types it; a question asked again after a refusal is cancelled.
    return {[this](const std::string&, const std::string&, const std::string&) {
              ++asks;
              // Empties the answer as it is handed out. A refused text is asked again, and the
              // second question then gets nullopt, which ends the loop; without this the same bad
              // text would come back forever.
              return std::exchange(answer, std::nullopt);
            },
            [this](const std::string& text) { ServicesPrompt().ShowMessage(text); }};
  }
  void ShowMainViews() override { ++main_views; }
  ScreenList LoadScreens() override { return TwoScreens(); }
};

std::vector<bool> Clears(const BigScreen_vx::PoolOne_screen& entry) {
  std::vector<bool> flags;
  for (const auto& job : entry.jobs) flags.push_back(job.clear);
  return flags;
}

}  // namespace

// Jobs are planned page by page across the screens, or one page to each screen with one_page. The
// clear flag belongs to the first job a screen gets: with two screens and three pages that is jobs
// 0 and 1 of six. Realtime and one_page set it even when the caller did not ask to clear.
TEST(ScreenPublishPlan, PagesScreensAndClearFlags) {
  const ScreenList screens = TwoScreens();
  const std::vector<std::string> two{"192.168.100.11", "192.168.100.12"};
  const std::vector<std::string> three{"192.168.100.11", "192.168.100.12", "192.168.100.13"};
  struct Case {
    std::vector<std::string> ips;
    bool realtime, clear, one_page;
    std::vector<bool> flags;
  };
  const Case cases[] = {
      {two, false, true, false, {true, true, false, false, false, false}},
      {two, false, false, false, {false, false, false, false, false, false}},
      {two, true, false, false, {true, true, false, false, false, false}},
      {three, false, false, true, {true, true, true}},
      {three, true, false, true, {true, true, true}},
  };
  for (const Case& c : cases) {
    const auto plan = ScreenPublish_Plan(c.ips, 3, c.realtime, c.clear, c.one_page, screens);
    std::vector<bool> flags;
    for (const auto& job : plan) flags.push_back(job.clear);
    EXPECT_EQ(flags, c.flags);
  }
  const auto plan = ScreenPublish_Plan(two, 3, false, true, false, screens);
  // The second job is still page 0, now for the second screen and in that screen's size. Pages
  // count from 0 here, so the last of six jobs has page 2.
  EXPECT_EQ(plan[1], (ScreenPublish_Job{0, "192.168.100.12", 1024, 768, true}));
  EXPECT_EQ(plan[5].page, 2);
  const auto one_page = ScreenPublish_Plan(three, 3, false, false, true, screens);
  EXPECT_EQ(one_page[2].address, "192.168.100.13");
  EXPECT_EQ(one_page[2].page, 2);
  const auto unknown = ScreenPublish_Plan({"10.9.9.9"}, 1, false, false, false, screens);
  // An address that is not in the list has no known size and gets 100 by 100 instead of being
  // dropped.
  EXPECT_EQ(unknown[0].width, 100);
  EXPECT_EQ(unknown[0].height, 100);
  const auto short_list = ScreenPublish_Plan({"192.168.100.11"}, 2, false, false, true, screens);
  // Two pages but one screen: the second page keeps its place in the plan with an empty address.
  EXPECT_EQ(short_list[1].address, "");
  EXPECT_TRUE(ScreenPublish_Plan(two, 0, false, true, false, screens).empty());
}

TEST(ScreenPublishRender, MappingFillsThePicture) {
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{100, 100}}) {
    for (int dpi : {96, 120}) {
      const Canvas_Mapping m = ScreenPage_Mapping(w, h, dpi, dpi);
      const Gdi_Point corner = MappedPoint(m, {kScreenPage_WidthUnits, kScreenPage_HeightUnits});
      // Maps the far corner of the page and expects it at the far corner of the picture, within
      // one percent plus a pixel. For 1920 that is 20.2 pixels, room for rounding in the mapping
      // at either dpi.
      EXPECT_NEAR(corner.x, w, w / 100.0 + 1) << w << "x" << h << " dpi " << dpi;
      EXPECT_NEAR(corner.y, h, h / 100.0 + 1) << w << "x" << h << " dpi " << dpi;
    }
  }
}

TEST(ScreenPublishRender, FillsWithBackgroundThenDrawsInPictureMode) {
  FakeGrid grid;
  RecordingCanvas dc;
  // The page index counts from 0 here, while DrawPage gets a number from 1: index 1 is drawn as
  // "page 2". The background goes first, since filling later would cover the page.
  ScreenPage_Render(dc, grid, 1, 1920, 1080, 96, 96, 0x800000);
  ASSERT_EQ(dc.Ops().size(), 2u);
  EXPECT_EQ(dc.Ops()[0].kind, CanvasOp::FillRect);
  EXPECT_EQ(dc.Ops()[0].color, 0x800000u);
  EXPECT_EQ(dc.Ops()[1].text, "page 2 mode 2");
  EXPECT_EQ(dc.Ops()[1].state.mapping, ScreenPage_Mapping(1920, 1080, 96, 96));
  // The mapping is put back after drawing, so whatever the caller draws next on this canvas is not
  // scaled.
  EXPECT_EQ(dc.State().mapping, Canvas_Mapping{});
}

TEST(WindowMenu, GridRowsAndChecks) {
  FakeGrid grid;
  PopupMenu_Model menu = WindowMenu_GridModel(grid, 1);
  std::vector<int> ids;
  for (const auto& row : menu.Rows())
    if (!row.separator && !row.submenu) ids.push_back(row.id);
  // One print item, two publish items, the item 1010, twenty row choices, the window's own item
  // and the close item: 26 ids. Separators and submenu heads are left out above.
  ASSERT_EQ(ids.size(), 1u + 2 + 1 + 20 + 1 + 1);
  EXPECT_EQ(ids[0], WindowMenu_Print);
  EXPECT_EQ(ids[1], 1105);
  EXPECT_EQ(ids[2], 1107);
  EXPECT_EQ(ids[3], 1010);
  EXPECT_EQ(ids[4], 1017);
  // Id 1019 is "8 rows", so the twenty choices run from 6 rows (1017) to 25 rows (1036).
  EXPECT_EQ(ids[23], 1036);
  EXPECT_EQ(ids[24], 4001);
  EXPECT_EQ(ids.back(), 1109);
  EXPECT_EQ(menu.Find(1019)->label, "8 rows");
  EXPECT_EQ(menu.Find(1019)->level, 1);
  EXPECT_TRUE(menu.Find(1019)->checked);  // 17200 / 8 = 2150
  EXPECT_FALSE(menu.Find(1018)->checked);
  EXPECT_EQ(menu.Find(1109)->label, "Close (Back to the main window)");

  // A window that can't publish or change its rows doesn't get these items at all, rather than
  // getting them greyed.
  grid.can_static = grid.can_realtime = grid.can_rows = false;
  menu = WindowMenu_GridModel(grid, 0);
  EXPECT_EQ(menu.Find(1105), nullptr);
  EXPECT_EQ(menu.Find(1107), nullptr);
  EXPECT_EQ(menu.Find(1010), nullptr);
  EXPECT_EQ(menu.Find(1001)->label, "打印...");
}

TEST(WindowMenu, RowHeightCommands) {
  FakeGrid grid;
  FakeServices services;
  // The height is 17200 divided by the number of rows, rounded down: 17200 / 6 = 2866.67 gives
  // 2866, and 17200 / 25 gives 688. The last one is the height the refusals below must leave
  // alone.
  const std::pair<int, int> rows[] = {{8, 2150}, {6, 2866}, {25, 688}};
  for (const auto& [n, height] : rows) {
    WindowMenu_GridCommand(grid, services, WindowMenu_RowsBase + n);
    EXPECT_EQ(grid.row_height, height);
  }
  // A text that is no number, or a height outside 500 to 3000, is refused naming the question and
  // the range; the height stays (never raised to 500 nor dropped for the default).
  ScriptedPrompt prompt;
  for (const char* typed : {"abc", "1234mm", "12", "100", "499", "3001", "9999"}) {
    services.answer = typed;
    services.asks = 0;
    WindowMenu_GridCommand(grid, services, WindowMenu_RowHeightAsk);
    EXPECT_EQ(grid.row_height, 688) << typed;
    EXPECT_EQ(services.asks, 2) << typed;  // asked again after the refusal, then cancelled
    ASSERT_FALSE(prompt.asked().empty());
    EXPECT_EQ(prompt.asked().back().text, std::string("Adjust row height[cn:调整行高]: \"") + typed +
                                              "\" is not a whole number from 500 to 3000; the old value is kept.");
  }
  // Full-width digits, as a Chinese keyboard types them, are read like plain ones.
  services.answer = "１２３４";
  WindowMenu_GridCommand(grid, services, WindowMenu_RowHeightAsk);
  EXPECT_EQ(grid.row_height, 1234);
  // Both ends of the range belong to it.
  for (const auto& [typed, height] : {std::pair{"500", 500}, std::pair{"3000", 3000}}) {
    services.answer = typed;
    WindowMenu_GridCommand(grid, services, WindowMenu_RowHeightAsk);
    EXPECT_EQ(grid.row_height, height);
  }
  services.answer.reset();
  WindowMenu_GridCommand(grid, services, WindowMenu_RowHeightAsk);
  EXPECT_EQ(grid.row_height, 3000);
  // Three row choices and the three accepted heights 1234, 500 and 3000. Refused and cancelled
  // questions must not lay out the window again.
  EXPECT_EQ(grid.relayouts, 6);
  WindowMenu_GridCommand(grid, services, 4001);
  EXPECT_EQ(grid.extended, std::vector<int>{4001});
  WindowMenu_GridCommand(grid, services, WindowMenu_Close);
  EXPECT_EQ(services.main_views, 1);
}

TEST(WindowMenu, PublishStaticAndRealtimeRememberChoice) {
  ClockFixed clock;
  FakeGrid grid;
  FakeServices services;
  services.checks = {true, true, false};
  WindowMenu_GridCommand(grid, services, WindowMenu_PublishStatic);
  EXPECT_EQ(services.opened_pages, 3);
  EXPECT_FALSE(services.opened_lock);
  ASSERT_EQ(services.pool.entries.size(), 1u);
  const auto& entry = *services.pool.entries[0];
  EXPECT_EQ(entry.key, "192.168.100.11#192.168.100.12");
  // A static entry has no source, so the pool has no window to ask for fresh pages later. The
  // realtime entry further down points to the grid.
  EXPECT_EQ(entry.source, nullptr);
  EXPECT_EQ(Clears(entry), (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_EQ(entry.jobs[1].picture->width, 1024);
  EXPECT_EQ(services.repaints, 1);
  EXPECT_EQ(services.main_views, 1);
  // The choice is stored in the window, and the next dialog opens with it; opened_ips below shows
  // that.
  EXPECT_EQ(grid.publish_ips, (std::vector<std::string>{"192.168.100.11", "192.168.100.12"}));

  services.checks = {true, true, true};
  services.one_page = true;
  WindowMenu_GridCommand(grid, services, WindowMenu_PublishRealtime);
  // Realtime locks the clear box on, which fits the plan: a realtime entry clears its screens in
  // any case.
  EXPECT_TRUE(services.opened_lock);
  EXPECT_EQ(services.opened_ips, (std::vector<std::string>{"192.168.100.11", "192.168.100.12"}));
  ASSERT_EQ(services.pool.entries.size(), 1u);  // the new one took all the screens
  EXPECT_EQ(services.pool.entries[0]->source, &grid);
  EXPECT_EQ(Clears(*services.pool.entries[0]), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(grid.publish_one_page);

  WindowMenu_GridCommand(grid, services, WindowMenu_PublishStatic);
  EXPECT_TRUE(services.opened_one_page);

  services.select_ok = false;
  const int before = services.main_views;
  WindowMenu_GridCommand(grid, services, WindowMenu_PublishStatic);
  // After Cancel the user stays where he was: the main views are not brought up.
  EXPECT_EQ(services.main_views, before);
}

TEST(WindowMenu, NoPagesGiveAnEntryWithoutJobs) {
  FakeGrid grid;
  grid.pages = 0;
  FakeServices services;
  // The flags are realtime, clear and one page per screen, in this order. With no pages the plan
  // is empty, yet the entry is still added and so takes its screens over from older entries.
  BridgeWnd_Grid_PublishToScreens(grid, services, {"192.168.100.11"}, false, true, false);
  ASSERT_EQ(services.pool.entries.size(), 1u);
  EXPECT_TRUE(services.pool.entries[0]->jobs.empty());
}

namespace {
class FakeA4 : public ScreenPublish_A4Window {
 public:
  bool print = true;
  bool publish = true;
  int printed_copies = 0;
  int PageCount() override { return 2; }
  Gdi_Rect PageRect(int, int) override { return {0, 0, 100, 100}; }
  void DrawPage(Canvas&, const Gdi_Rect&, const Gdi_Rect&, int, int) override {}
  bool OffersPrint() override { return print; }
  bool OffersPublish() override { return publish; }
  int PrintCopies() override { return 4; }
  void ExtendPageMenu(PopupMenu_Model* menu, int) override {
    if (menu != nullptr) menu->AddItem(4100, "own");
  }
  void PrintPages(int copies) override { printed_copies = copies; }
};
}  // namespace

TEST(WindowMenu, A4RowsAndPublish) {
  FakeA4 page;
  PopupMenu_Model menu = WindowMenu_A4Model(page, 1);
  std::vector<int> ids;
  // A separator is written as -1, so its place in the order is checked as well.
  for (const auto& row : menu.Rows()) ids.push_back(row.separator ? -1 : row.id);
  EXPECT_EQ(ids, (std::vector<int>{1001, 1005, 4100, -1, 1009}));
  page.print = page.publish = false;
  EXPECT_EQ(WindowMenu_A4Model(page, 1).Find(1001), nullptr);
  EXPECT_EQ(WindowMenu_A4Model(page, 1).Find(1005), nullptr);

  FakeServices services;
  WindowMenu_A4Command(page, services, WindowMenu_Print);
  // The number of copies comes from the window's PrintCopies and is handed on unchanged.
  EXPECT_EQ(page.printed_copies, 4);
  services.checks = {false, true, true};
  services.one_page = true;
  WindowMenu_A4Command(page, services, WindowMenu_A4Publish);
  EXPECT_FALSE(services.opened_lock);
  ASSERT_EQ(services.pool.entries.size(), 1u);
  EXPECT_EQ(services.pool.entries[0]->source, nullptr);
  // Two pages and two chosen screens with one page to each make two jobs. Without one_page there
  // would be four.
  EXPECT_EQ(services.pool.entries[0]->jobs.size(), 2u);
  EXPECT_EQ(page.publish_ips, (std::vector<std::string>{"192.168.100.12", "192.168.100.13"}));
  services.one_page = false;
  WindowMenu_A4Command(page, services, WindowMenu_A4Publish);
  EXPECT_FALSE(services.opened_one_page);  // the A4 window does not remember it
}

TEST(ScreenPoolRefresh, DueAfterTenSecondsPerJobOnePerTick) {
  ClockFixed clock;
  g_now = 1700000000;
  FakeGrid first;
  FakeGrid second;
  BigScreen_vx::PoolList_screen pool;
  // An entry for one screen with a given number of jobs. The pictures are left out, as the due
  // time depends on the number of jobs alone.
  auto entry_of = [](const std::string& ip, int jobs) {
    BigScreen_vx::PoolOne_screen e;
    e.SetKey({ip});
    for (int i = 0; i < jobs; ++i) e.AddJob(ip, nullptr, true);
    return e;
  };
  {
    std::lock_guard lock(pool.mu);
    pool.AddPool(entry_of("192.168.100.11", 4), &first);
    pool.AddPool(entry_of("192.168.100.12", 4), &second);
  }
  // Four jobs at ten seconds each are due after 40 seconds, so 39 is one short.
  g_now += 39;
  EXPECT_FALSE(pool.RefreshDue());
  g_now += 1;
  EXPECT_TRUE(pool.RefreshDue());
  EXPECT_EQ(first.refreshes, (std::vector<std::vector<std::string>>{{"192.168.100.11"}}));
  EXPECT_TRUE(second.refreshes.empty());
  // The entry lets go of its source when it is refreshed. FakeGrid doesn't publish again, so
  // without this the same entry would be due on the next tick and the second would never get its
  // turn.
  EXPECT_EQ(pool.entries[0]->source, nullptr);
  EXPECT_TRUE(pool.RefreshDue());
  EXPECT_EQ(second.refreshes.size(), 1u);
  EXPECT_FALSE(pool.RefreshDue());
}

namespace {
// Republishes from inside the refresh, as the score windows do: the pool's mutex must be free.
class Republisher : public FakeGrid {
 public:
  FakeServices* services = nullptr;
  void RefreshRealtime(const std::vector<std::string>& addresses) override {
    FakeGrid::RefreshRealtime(addresses);
    // Publishes to the same addresses, so the new entry takes over the old one's screens and
    // replaces it while RefreshDue is still running.
    BridgeWnd_Grid_PublishToScreens(*this, *services, addresses, true, true, false);
  }
};
}  // namespace

TEST(ScreenPoolRefresh, RebuildReplacesEntryWithUnsentJobs) {
  ClockFixed clock;
  g_now = 1700000000;
  FakeServices services;
  Republisher grid;
  grid.pages = 1;
  grid.services = &services;
  BridgeWnd_Grid_PublishToScreens(grid, services, {"192.168.100.11", "192.168.100.12"}, true, true, false);
  // No sender runs here, so the jobs are marked by hand. Unsent jobs afterwards then prove that
  // they are new.
  for (auto& job : services.pool.entries[0]->jobs) job.sent = true;
  // Two screens with one page are two jobs, due after 20 seconds. The new entry is stamped with
  // this moment, and the next wait counts from there.
  g_now += 20;
  EXPECT_TRUE(services.pool.RefreshDue());
  ASSERT_EQ(services.pool.entries.size(), 1u);
  const auto& entry = *services.pool.entries[0];
  EXPECT_EQ(entry.source, &grid);
  EXPECT_EQ(entry.time_stamp, g_now);
  EXPECT_FALSE(entry.jobs[0].sent);
  EXPECT_FALSE(entry.jobs[1].sent);
}
