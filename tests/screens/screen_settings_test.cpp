/*
 * Checks the screen settings menu and the dialogs behind it: the countdown dialog with its times,
 * placement, board list and picture, the colours, and showing a picture on chosen screens. The
 * dialog tests fill the controls and press OK directly; the menu tests go through
 * ScreenSettings_Command or ScreenCountdown_Show with FakeServices, whose functions answer the
 * dialogs. Accepted jobs land in the fake's pool and accepted values in ScreenCountdown_Memory,
 * which the next opening starts from. Time comes from FixedClock, picture sizes from g_pictures,
 * and questions go to ScriptedPrompt.
 */
#include <gtest/gtest.h>

#include "tests/dialogs/model/typed_box_peek.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "dialogs/model/dialog_controls.h"
#include "platform/file_chooser.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "screens/screen_colors.h"
#include "screens/screen_job.h"
#include "screens/screen_settings.h"

namespace {

using C = CDlgScreen_CountDown;

// A time on day 13 unless a day is given. Tests with another day show that a dialog keeps the
// job's day.
TimeValue At(int hour, int minute, int second = 0, int day = 13) {
  TimeValue v = 0;
  Time_FromFields(v, 2026, 12, day, hour, minute, second);
  return v;
}

TimeValue g_now = 0;
TimeValue FakeNow() { return g_now; }

// Sets the time before it installs the clock, and takes the clock out again when the scope ends.
// Tests that need two moments use two scopes.
class FixedClock {
 public:
  explicit FixedClock(TimeValue now) {
    g_now = now;
    Time_SetNowFunction(&FakeNow);
  }
  ~FixedClock() { Time_SetNowFunction(nullptr); }
};

// The third screen is there for the size rules: it is just 100 pixels wide, too narrow for a
// normal background.
ScreenList Screens() {
  ScreenList list;
  ScreenList_Add(list, "10.0.0.1", 1920, 1080, "Hall A");
  ScreenList_Add(list, "10.0.0.2", 1280, 720, "");
  ScreenList_Add(list, "10.0.0.3", 100, 2000, "narrow");
  return list;
}

// Picture files by name: their decoded size, or none for a file that is no picture.
std::map<std::string, std::optional<Gdi_Size>> g_pictures;
// Stands in for decoding: a path that is not in the map counts as no picture. The map outlives a
// test, so tests that depend on it fill it first.
std::optional<Gdi_Size> PictureSize(const std::string& path) {
  auto it = g_pictures.find(path);
  return it == g_pictures.end() ? std::nullopt : it->second;
}

std::string TempFile(const std::string& name, std::uintmax_t bytes) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  { std::ofstream(path, std::ios::binary) << "not a picture at all"; }
  // Cuts or extends the file to the exact size. The added part reads as zeros, so a file of 32 MB
  // needs no data written. The content is no picture; whether it passes as one is decided by
  // g_pictures.
  std::filesystem::resize_file(path, bytes);
  return path;
}

int Select(ComboModel& combo, int data) {
  // Finds the row by its data, the hour or minute itself, and not by its place in the list.
  combo.selected = combo.FindData(data);
  return combo.selected;
}

// The countdown dialog opened on `job` and OK pressed with these times.
struct TimeCase {
  int start_hour, start_minute, end_hour, end_minute;
  bool ok;
};

TEST(ScreenCountDown, OpensWithTheJob) {
  C dialog(Screens());
  dialog.Set_Language(Lang_English);
  dialog.job.title = "Final";
  dialog.job.start_time = At(19, 30);
  dialog.job.end_time = At(21, 5);
  dialog.job.board_text = "1~8";
  dialog.job.show_at_top = true;
  dialog.ips = {"10.0.0.2"};
  dialog.picture_path = "/tmp/x.png";
  dialog.OnInit();
  EXPECT_EQ(dialog.Caption(), " Countdown");
  const ComboModel& hours = dialog.Control(C::kIdStartHour).combo;
  ASSERT_EQ(hours.Count(), 24);
  EXPECT_EQ(hours.items[0].text, "00");
  EXPECT_EQ(hours.items[23].text, "23");
  EXPECT_EQ(ComboBox_SelectedText(hours), "19");
  EXPECT_EQ(dialog.Control(C::kIdStartMinute).combo.Count(), 60);
  EXPECT_EQ(ComboBox_SelectedText(dialog.Control(C::kIdStartMinute).combo), "30");
  EXPECT_EQ(ComboBox_SelectedText(dialog.Control(C::kIdEndHour).combo), "21");
  // The lists show two digits, so minute 5 reads "05".
  EXPECT_EQ(ComboBox_SelectedText(dialog.Control(C::kIdEndMinute).combo), "05");
  EXPECT_EQ(dialog.Control(C::kIdTitle).text, "Final");
  EXPECT_EQ(dialog.Control(C::kIdPicture).text, "/tmp/x.png");
  EXPECT_TRUE(dialog.Control(C::kIdShowAtTop).checked);
  EXPECT_EQ(TypedBoxText_Peek::Text(dialog.Control(C::kIdX)), "50");
  // The address in ips checks the second row and also makes it the selected one.
  EXPECT_EQ(dialog.Control(C::kIdList).checks, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(dialog.Control(C::kIdList).combo.selected, 1);
  EXPECT_EQ(dialog.Control(C::kIdSmallBackground).text, "Show background");
}

TEST(ScreenCountDown, TimesMustMoveForwardOnTheStartsDay) {
  // Equal times are refused and one minute more is enough. The boxes hold hours and minutes
  // without a day, and both count on the start's day, so 23:50 to 0:10 lies backwards and is
  // refused. The longest span possible is 0:00 to 23:59.
  const TimeCase cases[] = {
      {19, 30, 19, 30, false}, {19, 30, 19, 31, true}, {19, 30, 19, 29, false}, {23, 50, 0, 10, false},
      {0, 0, 23, 59, true},
  };
  for (int language : {Lang_Chinese, Lang_English}) {
    for (const TimeCase& c : cases) {
      SCOPED_TRACE(std::to_string(c.start_hour) + ":" + std::to_string(c.start_minute) + "-" +
                   std::to_string(c.end_hour) + ":" + std::to_string(c.end_minute));
      ScriptedPrompt prompt;
      C dialog(Screens());
      dialog.SetPrompt(prompt);
      dialog.Set_Language(language);
      // Day 5 and 31 seconds are chosen to show two things: an accepted time keeps the day and
      // drops the seconds, and a refused one leaves the job with its 31 seconds.
      dialog.job.start_time = At(17, 42, 31, 5);
      dialog.job.end_time = At(18, 42, 31, 5);
      dialog.ips = {"10.0.0.1"};
      dialog.OnInit();
      Select(dialog.Control(C::kIdStartHour).combo, c.start_hour);
      Select(dialog.Control(C::kIdStartMinute).combo, c.start_minute);
      Select(dialog.Control(C::kIdEndHour).combo, c.end_hour);
      Select(dialog.Control(C::kIdEndMinute).combo, c.end_minute);
      const OkAnswer failed = dialog.OnOk();
      if (c.ok) {
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(dialog.job.start_time, At(c.start_hour, c.start_minute, 0, 5));
        EXPECT_EQ(dialog.job.end_time, At(c.end_hour, c.end_minute, 0, 5));
      } else {
        EXPECT_NE(failed, 0);
        ASSERT_EQ(prompt.asked().size(), 1u);
        EXPECT_EQ(prompt.asked()[0].text, language == Lang_English
                                              ? "Wrong time: choose both times, the end later than the start."
                                              : "时间错误: 请选好时间, 结束时间须晚于开始时间.");
        EXPECT_EQ(dialog.job.start_time, At(17, 42, 31, 5));
      }
    }
  }
}

TEST(ScreenCountDown, StoresTextsPlacementAndColours) {
  C dialog(Screens());
  dialog.job.start_time = At(18, 0);
  dialog.job.end_time = At(19, 0);
  dialog.ips = {"10.0.0.1"};
  std::vector<ColorRef> offered;
  // Records the colour the dialog offers and answers with a new one each time: 0x101, 0x102,
  // 0x103. Mixed-up buttons would show in the job.
  dialog.choose_colour = [&offered](ColorRef initial) -> std::optional<ColorRef> {
    offered.push_back(initial);
    return static_cast<ColorRef>(0x100 + offered.size());
  };
  dialog.OnInit();
  dialog.Control(C::kIdTitle).text = "Semi final";
  dialog.Control(C::kIdRound).text = "Round 2";
  dialog.Control(C::kIdBoards).typed.Set("1-8,12");
  // This and the next two values are all bad at once. OK names the first bad box and stops there,
  // so the loop below meets them one by one.
  dialog.Control(C::kIdX).typed.Set("150");
  dialog.Control(C::kIdY).typed.Set("-3");
  dialog.Control(C::kIdHeight).typed.Set("abc");
  dialog.Control(C::kIdSmallBackground).checked = true;
  dialog.OnCommand(C::kIdTitleColour);
  dialog.OnCommand(C::kIdCountdownColour);
  dialog.OnCommand(C::kIdOvertimeColour);
  EXPECT_EQ(offered, (std::vector<ColorRef>{kScreenJob_DefaultTitleColour, kScreenJob_DefaultCountdownColour,
                                            kScreenJob_DefaultOvertimeColour}));
  {
    // A placement that is no number, or lies off the screen, is refused naming its box and its
    // range, never taken as 0 nor moved to the edge; the job stays as it was.
    ScriptedPrompt prompt;
    dialog.SetPrompt(prompt);
    const struct {
      int box;
      const char* typed;
      const char* refusal;
    } refused[] = {{C::kIdX, "150", "水平坐标: \"150\" 不是 0 到 100 之间的整数, 原值未改."},
                   {C::kIdY, "-3", "垂直坐标: \"-3\" 不是 0 到 100 之间的整数, 原值未改."},
                   {C::kIdHeight, "abc", "高: \"abc\" 不是 5 到 100 之间的整数, 原值未改."},
                   {C::kIdHeight, "０", "高: \"０\" 不是 5 到 100 之间的整数, 原值未改."}};
    for (const auto& r : refused) {
      dialog.Control(r.box).typed.Set(r.typed);
      EXPECT_EQ(dialog.OnOk(), r.box) << r.typed;
      EXPECT_EQ(prompt.asked().back().text, r.refusal);
      EXPECT_EQ(dialog.job.x_percent, kScreenJob_DefaultX);
      // Mends the box so that the next OK gets as far as the next bad one. The values are the ends
      // of the ranges, 100 and a full-width 5, and the last OK has to accept them.
      dialog.Control(r.box).typed.Set(r.box == C::kIdHeight ? "５" : "100");
    }
  }
  ASSERT_EQ(dialog.OnOk(), 0);
  EXPECT_EQ(dialog.job.title, "Semi final");
  EXPECT_EQ(dialog.job.round_text, "Round 2");
  // The typed "-" is stored as "~", the form the board list is kept in.
  EXPECT_EQ(dialog.job.board_text, "1~8,12");
  EXPECT_EQ(dialog.job.x_percent, 100);
  EXPECT_EQ(dialog.job.y_percent, 100);
  EXPECT_EQ(dialog.job.height_percent, 5);
  EXPECT_TRUE(dialog.job.small_background);
  EXPECT_EQ(dialog.job.title_colour, 0x101u);
  EXPECT_EQ(dialog.job.countdown_colour, 0x102u);
  EXPECT_EQ(dialog.job.overtime_colour, 0x103u);
  EXPECT_EQ(dialog.picture_path, "");
}

// The board list is read by the typed reader and kept plain, the form the screen reads: "3、5"
// is boards 3 and 5 (the stored-list reader gave 3), "1~x" is refused naming the box (it gave
// boards 1 and 0), the job kept.
TEST(ScreenCountDown, BoardListReadsAsTypedOrIsRefused) {
  const struct {
    int language;
    const char* typed;
    const char* stored;  // nullptr: refused
    std::vector<int> boards;
  } cases[] = {
      {Lang_Chinese, "3、5", "3,5", {3, 5}},
      {Lang_English, "１～４，７", "1~4,7", {1, 2, 3, 4, 7}},
      {Lang_English, "1-8,12", "1~8,12", {1, 2, 3, 4, 5, 6, 7, 8, 12}},
      {Lang_English, "", "", {}},
      {Lang_English, "1~x", nullptr, {}},
      {Lang_Chinese, "３、x", nullptr, {}},
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    C dialog(Screens());
    dialog.SetPrompt(prompt);
    dialog.Set_Language(c.language);
    dialog.job.start_time = At(18, 0);
    dialog.job.end_time = At(19, 0);
    // A list that differs from the typed ones, so a refusal can be told from a store.
    dialog.job.board_text = "1~8";
    dialog.ips = {"10.0.0.1"};
    dialog.OnInit();
    dialog.Control(C::kIdList).checks = {true, false, false};
    dialog.Control(C::kIdBoards).typed.Set(c.typed);
    if (c.stored == nullptr) {
      EXPECT_EQ(dialog.OnOk(), C::kIdBoards) << c.typed;
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text, c.language == Lang_Chinese
                                            ? std::string("牌号: \"") + c.typed + "\" 不是数字列表 (如 1~5,7), 原值未改."
                                            : std::string("Board numbers: \"") + c.typed +
                                                  "\" is not a number list (such as 1~5,7); the old value is kept.");
      EXPECT_EQ(dialog.job.board_text, "1~8");
      // Nothing was stored, so there is no list to read back for this case.
      continue;
    }
    ASSERT_EQ(dialog.OnOk(), 0) << c.typed;
    EXPECT_EQ(dialog.job.board_text, c.stored);
    // Reads the stored text back, which proves that the text kept means the boards typed: "1~4,7"
    // gives 1, 2, 3, 4 and 7.
    EXPECT_EQ(ScreenJob_BoardNumbers(dialog.job.board_text), c.boards) << c.typed;
  }
}

TEST(ScreenCountDown, ChosenScreens) {
  struct Case {
    std::vector<bool> checks;
    int selected;
    std::vector<std::string> chosen;  // empty: refused
  };
  // Check marks win over the selected row: with row 1 checked and row 0 selected, the second
  // screen is taken. The selected row counts when nothing is checked, and with neither the dialog
  // refuses.
  const Case cases[] = {
      {{false, true, false}, 0, {"10.0.0.2"}},
      {{true, false, true}, 1, {"10.0.0.1", "10.0.0.3"}},
      {{false, false, false}, 2, {"10.0.0.3"}},
      {{false, false, false}, -1, {}},
  };
  for (const Case& c : cases) {
    ScriptedPrompt prompt;
    C dialog(Screens());
    dialog.SetPrompt(prompt);
    dialog.Set_Language(Lang_English);
    dialog.job.start_time = At(18, 0);
    dialog.job.end_time = At(19, 0);
    // An address that is not in the list, so OnInit checks no row for it and a refusal can be seen
    // to leave it as it was.
    dialog.ips = {"10.0.0.9"};
    dialog.OnInit();
    dialog.Control(C::kIdTitleLabel).text = "";
    dialog.Control(C::kIdList).checks = c.checks;
    dialog.Control(C::kIdList).combo.selected = c.selected;
    const OkAnswer failed = dialog.OnOk();
    if (c.chosen.empty()) {
      EXPECT_EQ(failed, C::kIdList);
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text, "Select large screens.(cn:选择大屏).");
      EXPECT_EQ(dialog.ips, std::vector<std::string>{"10.0.0.9"});  // Cancel then leaves them
    } else {
      EXPECT_EQ(failed, 0);
      EXPECT_EQ(dialog.ips, c.chosen);
    }
  }
}

TEST(ScreenPictureCheck, SizeDecodeAndWidth) {
  // The size is compared in whole units of 1024 bytes. 32512k plus 1023 bytes still counts as
  // 32512 and passes; 32513k is the first size refused.
  const std::string fits = TempFile("s49_fits.jpg", 32512ull * 1024 + 1023);
  const std::string large = TempFile("s49_large.jpg", 32513ull * 1024);
  const std::string text = TempFile("s49_text.jpg", 20);
  const std::string wide = TempFile("s49_wide.png", 2000);
  const std::string widest = TempFile("s49_widest.png", 2000);
  // The text file is left out of the map, so it does not decode. Width has the same kind of edge:
  // 20480 passes, 20481 is refused.
  g_pictures = {{fits, Gdi_Size{1920, 1080}},
                {large, Gdi_Size{1920, 1080}},
                {wide, Gdi_Size{20480, 10}},
                {widest, Gdi_Size{20481, 10}}};
  struct Case {
    std::string path, english;
  };
  const Case cases[] = {
      {fits, ""},
      {large, "File size cannot exceed32512k (cn:文件大小不能超过32512k)."},
      {text, "Not a picture file(cn:不是图片文件)."},
      {wide, ""},
      {widest, "The width of the image cannot exceed 20480 pixels(cn:图片的宽度不能大于20480像素)."},
      {"/no/such/file.png", "Not a picture file(cn:不是图片文件)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string refused = ScreenPicture_CheckFile(c.path, PictureSize);
    // A refusal carries its text in several languages at once, so it is reduced to one before it
    // is compared. An empty text means accepted.
    EXPECT_EQ(refused.empty() ? "" : Text_SelectLanguage(refused, Lang_English), c.english);
    // The dialog refuses it too, quoting the path typed in its box and saying what the box takes,
    // and keeps its job.
    ScriptedPrompt prompt;
    C dialog(Screens());
    dialog.SetPrompt(prompt);
    dialog.Set_Language(Lang_English);
    dialog.job.start_time = At(18, 0);
    dialog.job.end_time = At(19, 0);
    dialog.ips = {"10.0.0.1"};
    dialog.image_size = PictureSize;
    dialog.OnInit();
    dialog.Control(C::kIdPicture).text = c.path;
    dialog.Control(C::kIdTitle).text = "changed";
    const OkAnswer failed = dialog.OnOk();
    // The dialog decides as the plain check does, but words it in its own way: one message names
    // all the limits, whichever of them was broken.
    EXPECT_EQ(failed == 0, c.english.empty());
    if (!c.english.empty()) {
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text, "Background image(cn:背景图片): \"" + c.path +
                                            "\" cannot be taken: it must be a picture file (JPG/PNG) of at most 32512k "
                                            "and at most 20480 pixels wide; the old value is kept.");
      // The title typed along with the bad picture was not stored either: OK checks everything
      // before it writes anything to the job.
      EXPECT_EQ(dialog.job.title, "");
      EXPECT_EQ(dialog.picture_path, "");
    } else {
      EXPECT_EQ(dialog.picture_path, c.path);
    }
  }
  // The raw refusal: Chinese first, then English, then a third part, separated by "||".
  EXPECT_EQ(ScreenPicture_CheckFile(large, PictureSize),
            "文件大小不能超过32512k.||File size cannot exceed32512k (cn:文件大小不能超过32512k).||<其它>");
  for (const std::string& p : {fits, large, text, wide, widest}) std::filesystem::remove(p);
}

// The desktop and the windows as the menu sees them; dialogs answered by scripts.
class FakeServices : public ScreenSettings_Services {
 public:
  int language = Lang_English;
  BigScreen_vx::PoolList_screen pool;
  ScreenList screens = Screens();
  std::function<bool(CDlgScreen_CountDown&)> countdown;
  std::function<bool(CDlgScreen_Selected&)> selection;
  // Colours by id, read and written by ScreenColor below. The three bytes of this one differ, so a
  // swapped order would show.
  std::map<int, ColorRef> table{{ScreenColor_Title, 0x123456}};
  std::vector<std::string> calls;
  std::vector<Gdi_Size> rendered;
  int repaints = 0;
  bool pool_locked_at_first_repaint = false;

  int Language() override { return language; }
  Prompt& ServicesPrompt() override { return Prompt_Current(); }  // the test's script
  FileChooser& ServicesFiles() override { return FileChooser_Current(); }
  BigScreen_vx::PoolList_screen& Pool() override { return pool; }
  // Looks at the first repaint whether the publisher still holds the pool's mutex. If try_lock
  // does get it, it is given back at once, or the next lock in the test would wait forever.
  void RepaintStrip(bool erase) override {
    if (++repaints == 1) pool_locked_at_first_repaint = !pool.mu.try_lock();
    if (repaints == 1 && !pool_locked_at_first_repaint) pool.mu.unlock();
    calls.push_back(erase ? "repaint erase" : "repaint");
  }
  ScreenList LoadScreens() override { return screens; }
  bool RunManage(CDlgScreen_manage& dialog) override {
    dialog.OnInit();
    calls.push_back("manage " + std::to_string(dialog.Screens().size()));
    return true;
  }
  bool RunCountdown(CDlgScreen_CountDown& dialog) override {
    dialog.OnInit();
    calls.push_back("countdown");
    // With no script set the dialog counts as cancelled. OnInit has already run, so a script sees
    // the controls as the user would.
    return countdown && countdown(dialog);
  }
  bool RunSelection(CDlgScreen_Selected& dialog) override {
    dialog.OnInit();
    calls.push_back("selection " + std::to_string(dialog.Get_PageCount()));
    return selection && selection(dialog);
  }
  std::optional<Gdi_Size> ImageSize(const std::string& path) override { return PictureSize(path); }
  ScreenPicture_Ptr RenderPicture(const std::string& path, int width, int height) override {
    // Gives no picture for a file that does not decode. Otherwise the size asked for is recorded,
    // which is what the background tests compare.
    if (!PictureSize(path)) return nullptr;
    rendered.push_back({width, height});
    return std::make_shared<ScreenPicture>(ScreenPicture_Filled(width, height, 1, 2, 3));
  }
  ScreenPicture_Ptr DefaultBackground() override {
    calls.push_back("resource 341");
    // Four pixels wide, a size no rendered file has in these tests, so the width alone tells that
    // the built-in background was used.
    return std::make_shared<ScreenPicture>(ScreenPicture_Filled(4, 3, 9, 9, 9));
  }
  std::string CurrentFieldName() override {
    calls.push_back("field name");
    return "Spring Pairs";
  }
  // Reads and writes through one method: without set it returns the stored colour, with it the
  // value is stored and the result carries nothing.
  ColorRef ScreenColor(int id, bool set, ColorRef value) override {
    if (!set) return table[id];
    table[id] = value;
    return 0;
  }
  void ApplyScreenColorScheme(bool tv) override { calls.push_back(tv ? "scheme tv" : "scheme projector"); }
  void ShowScreenTextPage() override { calls.push_back("text page"); }
};

TEST(ScreenSettingsMenu, ItemsInOrder) {
  const PopupMenu_Model menu = ScreenSettings_MenuModel(Lang_English);
  std::vector<std::pair<int, std::string>> items;
  for (const PopupMenu_Row& row : menu.Rows()) items.emplace_back(row.id, row.label);
  // A separator shows as id 0 with an empty label, so the grouping is part of what is compared.
  const std::vector<std::pair<int, std::string>> expected{
      {2001, "Manage screens..."}, {0, ""}, {2005, "Count down..."}, {2007, "Display image..."},
      {2008, "Show text..."}, {0, ""}, {2011, "Background color..."}, {2012, "Title color..."},
      {2013, "Table text color..."}, {2015, "Home team text color..."}, {2016, "Away team text color..."},
      {2021, "Use the TV color scheme[cn:使用电视配色方案]"},
      {2022, "Use the projector color scheme[cn:使用投影仪配色方案]"}};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(ScreenSettings_MenuModel(Lang_Chinese).Find(2021)->label, "使用蓝底白字配色方案");
}

TEST(ScreenSettingsMenu, ItemsDoWhatTheySay) {
  const std::pair<int, int> colour_ids[] = {{2011, 11}, {2012, 5}, {2013, 1}, {2015, 8}, {2016, 9}};
  for (auto [menu_id, colour_id] : colour_ids) EXPECT_EQ(ScreenSettings_ColourId(menu_id), colour_id);
  // The scheme commands are not single colours, so they have no colour id and give 0.
  EXPECT_EQ(ScreenSettings_ColourId(2021), 0);

  ScreenCountdown_Memory memory;
  FakeServices services;
  ScriptedPrompt prompt;
  // The answers are queued and used up in order: the first colour command gets 0xABCDEF, the
  // second gets a Cancel.
  prompt.AnswerColour(0xABCDEF);
  prompt.AnswerColour(std::nullopt);
  ScreenSettings_Command(ScreenMenu_TitleColour, memory, services);  // chosen: stored
  EXPECT_EQ(services.table[ScreenColor_Title], 0xABCDEFu);
  ScreenSettings_Command(ScreenMenu_TitleColour, memory, services);  // Cancel: kept
  EXPECT_EQ(services.table[ScreenColor_Title], 0xABCDEFu);
  // The TV scheme is refused once and then confirmed, so "scheme tv" may appear just once in the
  // calls below.
  prompt.Answer(false);
  ScreenSettings_Command(ScreenMenu_TvScheme, memory, services);
  prompt.Answer(true);
  ScreenSettings_Command(ScreenMenu_TvScheme, memory, services);
  prompt.Answer(true);
  ScreenSettings_Command(ScreenMenu_ProjectorScheme, memory, services);
  ScreenSettings_Command(ScreenMenu_Manage, memory, services);
  ScreenSettings_Command(ScreenMenu_Text, memory, services);
  // Id 0 is what a menu closed without a choice gives; it must do nothing.
  ScreenSettings_Command(0, memory, services);
  EXPECT_EQ(services.calls,
            (std::vector<std::string>{"scheme tv", "scheme projector", "manage 3", "text page"}));
  // The colours are chosen through the window's prompt, opened on the colour stored.
  ASSERT_EQ(prompt.asked().size(), 5u);
  EXPECT_EQ(prompt.asked()[0].kind, ScriptedPrompt::Asked::Colour);
  // A ColorRef keeps red in its lowest byte, so 0x123456 is red 56, green 34, blue 12 and reads
  // "#563412".
  EXPECT_EQ(prompt.asked()[0].text, "#563412");
  EXPECT_EQ(prompt.asked()[1].text, "#EFCDAB");
  EXPECT_EQ(prompt.asked()[2].text, "Do you want to modify the color scheme?[cn:你要修改配色方案么?]");
  EXPECT_EQ(prompt.asked()[2].kind, ScriptedPrompt::Asked::OkCancel);
}

// OK with the given screens checked and the picture path typed.
std::function<bool(CDlgScreen_CountDown&)> OkWith(std::vector<bool> checks, std::string picture = {},
                                                  std::vector<CDlgScreen_CountDown>* seen = nullptr) {
  // Copies its arguments, as the function is called long after OkWith has returned. The dialog is
  // recorded before anything is changed, so `seen` holds what it proposed and not what was
  // answered.
  return [=](CDlgScreen_CountDown& d) {
    if (seen != nullptr) seen->push_back(d);
    d.Control(C::kIdList).checks = checks;
    d.Control(C::kIdPicture).text = picture;
    d.Control(C::kIdRound).text = "Round 3";
    return d.OnOk() == 0;
  };
}

// The countdown dialog's colour buttons ask the window's prompt too, opened on the colour shown.
TEST(ScreenCountdownMenu, ColourButtonsChooseThroughTheWindowsPrompt) {
  FakeServices services;
  ScreenCountdown_Memory memory;
  ScriptedPrompt prompt;
  prompt.AnswerColour(0x0000FF);
  services.countdown = [](CDlgScreen_CountDown& d) {
    // Pressed before OK, so the colour has to travel from the prompt through the dialog's job into
    // the memory.
    d.OnCommand(C::kIdTitleColour);
    return OkWith({true, false, false})(d);
  };
  ScreenSettings_Command(ScreenMenu_Countdown, memory, services);
  EXPECT_EQ(memory.job.title_colour, 0x0000FFu);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].kind, ScriptedPrompt::Asked::Colour);
  EXPECT_EQ(prompt.asked()[0].text, Prompt_ColourText(kScreenJob_DefaultTitleColour));
}

TEST(ScreenCountdownMenu, FirstUseProposesTheFieldAndTheNextMark) {
  FakeServices services;
  ScreenCountdown_Memory memory;
  std::vector<CDlgScreen_CountDown> seen;
  services.countdown = OkWith({true, true, false}, "", &seen);
  {
    FixedClock clock(At(17, 50));
    ScreenSettings_Command(ScreenMenu_Countdown, memory, services);
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].job.title, "Spring Pairs");
  // 17:50 plus 650 seconds is 18:00:50, and rounding down to ten minutes gives 18:00. The end is
  // one hour later.
  EXPECT_EQ(seen[0].job.start_time, At(18, 0));
  EXPECT_EQ(seen[0].job.end_time, At(19, 0));
  EXPECT_EQ(memory.title, "Spring Pairs");
  EXPECT_EQ(memory.ips, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
  EXPECT_EQ(memory.last.round_text, "Round 3");

  // One entry, one countdown job per screen, the background stretched to the first one.
  ASSERT_EQ(services.pool.entries.size(), 1u);
  const BigScreen_vx::PoolOne_screen& entry = *services.pool.entries[0];
  EXPECT_EQ(entry.key, "10.0.0.1#10.0.0.2");
  ASSERT_EQ(entry.jobs.size(), 2u);
  for (const ScreenJob_one& job : entry.jobs) {
    EXPECT_TRUE(job.countdown);
    EXPECT_EQ(job.title, "Spring Pairs");
    EXPECT_EQ(job.start_time, At(18, 0));
    ASSERT_TRUE(job.picture);
    EXPECT_EQ(job.picture->width, 4);  // no file: the program's own background
  }
  EXPECT_EQ(entry.jobs[1].screen_address, "10.0.0.2");
  // Both jobs show the same background but hold separate copies, so the one sent first can't
  // affect the other.
  EXPECT_NE(entry.jobs[0].picture.get(), entry.jobs[1].picture.get());
  EXPECT_TRUE(services.pool_locked_at_first_repaint);
  EXPECT_EQ(services.calls.back(), "repaint erase");

  // An hour later the remembered start has passed: both times move on the same way.
  seen.clear();
  {
    FixedClock clock(At(19, 10));
    ScreenSettings_Command(ScreenMenu_Countdown, memory, services);
  }
  ASSERT_EQ(seen.size(), 1u);
  // The remembered start, 18:00, has passed. 19:10 plus 650 seconds is 19:20:50, down to 19:20,
  // and the end follows an hour later.
  EXPECT_EQ(seen[0].job.start_time, At(19, 20));
  EXPECT_EQ(seen[0].job.end_time, At(20, 20));
  EXPECT_EQ(seen[0].job.round_text, "Round 3");
  EXPECT_EQ(seen[0].ips, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
  int field_reads = 0;
  for (const std::string& call : services.calls) field_reads += call == "field name";
  // The field's name is a proposal for the first use. After that the remembered title is taken, so
  // the name is not read again and can't overwrite what the user typed.
  EXPECT_EQ(field_reads, 1);

  // Before the remembered start the times stay.
  seen.clear();
  services.countdown = [&seen](CDlgScreen_CountDown& d) {
    seen.push_back(d);
    return false;
  };
  {
    // Five minutes before the remembered start of 19:20. A fresh proposal would also be 19:20, as
    // 19:25:50 rounds down to it, so the seconds of the mark are not what decides here.
    FixedClock clock(At(19, 15));
    ScreenSettings_Command(ScreenMenu_Countdown, memory, services);
  }
  EXPECT_EQ(seen[0].job.start_time, At(19, 20));
  // The one entry is from the second run, which replaced the first because it went to the same two
  // screens.
  EXPECT_EQ(services.pool.entries.size(), 1u);  // Cancel adds nothing
}

// The round menu hands over the round's own times, which may be unset or no span at all; the
// dialog must open on times its own OK accepts. Clock 17:50 unless said: next mark 18:00.
TEST(ScreenCountdownShow, OpensOnASpanItsOwnOkAccepts) {
  TimeValue unset = 0;
  // The value an unset time has. It is passed as start or end to see that it is not taken for a
  // real time.
  Time_Set2000(unset);
  struct Case {
    const char* what;
    TimeValue now, start, end, want_start, want_end;
  };
  // A span is used whole or not at all. With a start of 20:00 and no end, the 20:00 is dropped too
  // and the proposal is 18:00 to 19:00. A proper span is kept even when it has passed, as 14:00 to
  // 15:30 is at 17:50, with its 30 seconds cut off.
  const Case cases[] = {
      {"no times", At(17, 50), unset, unset, At(18, 0), At(19, 0)},
      {"one minute twice", At(17, 50), At(14, 0), At(14, 0), At(18, 0), At(19, 0)},
      {"end before start", At(17, 50), At(14, 0), At(13, 0), At(18, 0), At(19, 0)},
      {"start only", At(17, 50), At(20, 0), unset, At(18, 0), At(19, 0)},
      // 23:35 + 650 s = 23:45:50, down to the mark 23:40; an hour on is the next day.
      {"late evening", At(23, 35), unset, unset, At(23, 40), At(23, 59)},
      {"the round's own span", At(17, 50), At(14, 0, 30), At(15, 30), At(14, 0), At(15, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeServices services;
    ScreenCountdown_Memory memory;
    std::vector<CDlgScreen_CountDown> seen;
    services.countdown = OkWith({true, false, false}, "", &seen);
    std::string title = "Round 2";
    std::vector<std::string> ips;
    bool accepted = false;
    FixedClock clock(c.now);
    const ScreenJob_one job =
        ScreenCountdown_Show(memory, services, title, "Round 2", c.start, c.end, "1~8", ips, &accepted);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].job.start_time, c.want_start);
    EXPECT_EQ(seen[0].job.end_time, c.want_end);
    // The script presses OK without touching the times, so this proves that the dialog accepts its
    // own proposal.
    EXPECT_TRUE(accepted);
    EXPECT_EQ(job.start_time, c.want_start);
    EXPECT_EQ(job.end_time, c.want_end);
    EXPECT_EQ(services.pool.entries.size(), 1u);
  }
}

// The menu's own proposal late in the evening stays on the start's day too.
TEST(ScreenCountdownMenu, LateProposalEndsOnTheStartsDay) {
  FakeServices services;
  ScreenCountdown_Memory memory;
  std::vector<CDlgScreen_CountDown> seen;
  services.countdown = OkWith({true, false, false}, "", &seen);
  FixedClock clock(At(23, 35));
  ScreenSettings_Command(ScreenMenu_Countdown, memory, services);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].job.start_time, At(23, 40));
  // An hour after 23:40 would be 0:40 on the next day, which the dialog's OK refuses as an end
  // before the start. The proposal therefore stops at the last minute of the day.
  EXPECT_EQ(seen[0].job.end_time, At(23, 59));
  EXPECT_EQ(services.pool.entries.size(), 1u);
}

TEST(ScreenCountdownMenu, BackgroundSizes) {
  const std::string picture = TempFile("s49_background.png", 5000);
  const std::string text = TempFile("s49_background_text.jpg", 50);
  g_pictures = {{picture, Gdi_Size{3000, 2000}}};
  struct Case {
    std::vector<bool> checks;
    std::vector<std::string> screens_in_list;  // empty: the usual three
    Gdi_Size size;
  };
  // The background takes the size of the first chosen screen, here 1280 by 720 although the third
  // is chosen too. The screen of 100 by 2000 gets 100 by 75 instead of its own shape.
  const Case cases[] = {
      {{false, true, true}, {}, {1280, 720}},
      {{false, false, true}, {}, {100, 75}},  // a screen 100 wide
  };
  FixedClock clock(At(17, 50));
  for (const Case& c : cases) {
    FakeServices services;
    ScreenCountdown_Memory memory;
    services.countdown = OkWith(c.checks, picture);
    ScreenSettings_Command(ScreenMenu_Countdown, memory, services);
    ASSERT_EQ(services.rendered.size(), 1u);
    EXPECT_EQ(services.rendered[0], c.size);
    ASSERT_EQ(services.pool.entries.size(), 1u);
    EXPECT_EQ(services.pool.entries[0]->jobs[0].picture->width, c.size.cx);
    EXPECT_EQ(memory.picture_path, picture);
  }
  {
    // A screen not in the list: 100 × 75.
    FakeServices services;
    ScreenCountdown_Memory memory;
    std::string title = "T";
    std::vector<std::string> ips{"10.9.9.9"};
    services.countdown = [&](CDlgScreen_CountDown& d) {
      // The screen left the list after the dialog opened.
      d.Control(C::kIdPicture).text = picture;
      // Adds the row by hand, so OK can choose a screen that LoadScreens does not know. The size
      // comes from the loaded list and not from the row's text, hence 100 by 75 and not 800 by
      // 600.
      d.Control(C::kIdList).combo.items.push_back({"10.9.9.9 (800x600)", 0});
      d.Control(C::kIdList).checks.push_back(true);
      return d.OnOk() == 0;
    };
    bool accepted = false;
    ScreenCountdown_Show(memory, services, title, "", At(18, 0), At(19, 0), "", ips, &accepted);
    EXPECT_TRUE(accepted);
    ASSERT_EQ(services.rendered.size(), 1u);
    EXPECT_EQ(services.rendered[0], (Gdi_Size{100, 75}));
  }
  {
    // A refused picture: no jobs, yet the confirmed values stay remembered.
    ScriptedPrompt prompt;
    FakeServices services;
    ScreenCountdown_Memory memory;
    std::string title = "Old";
    std::vector<std::string> ips;
    // Presses OK twice. The first is refused, as the file does not decode. Then the dialog's own
    // check is replaced by one that accepts, so the second OK passes and the bad file reaches the
    // loading step, which still asks the services.
    services.countdown = [&](CDlgScreen_CountDown& d) {
      d.SetPrompt(prompt);
      d.Control(C::kIdTitle).text = "New title";
      d.Control(C::kIdList).checks = {true, false, false};
      (void)d.OnOk();  // refused here already: the dialog decodes too
      d.image_size = [&](const std::string&) { return std::optional<Gdi_Size>(Gdi_Size{10, 10}); };
      return d.OnOk() == 0;  // the file changed between the dialog and the loading
    };
    // Puts the path in before the script above runs. `inner` takes its copy before the assignment
    // replaces services.countdown; calling the member from here instead would call this same
    // function without end.
    services.countdown = [&, inner = services.countdown](CDlgScreen_CountDown& d) {
      d.Control(C::kIdPicture).text = text;
      return inner(d);
    };
    // Called without the last argument: the caller doesn't have to ask whether the dialog was
    // accepted.
    const ScreenJob_one job = ScreenCountdown_Show(memory, services, title, "", At(18, 0), At(19, 0), "", ips);
    EXPECT_TRUE(services.pool.entries.empty());
    EXPECT_EQ(job.title, "New title");
    EXPECT_EQ(memory.job.title, "New title");
    EXPECT_EQ(title, "New title");
    EXPECT_EQ(memory.picture_path, text);
    // One refusal from the dialog and one from the loading. The picture was lost, but the title
    // and the path stay, so the user needn't type them again.
    ASSERT_EQ(prompt.asked().size(), 2u);
    // The dialog quotes the path typed in its box; the loading says what the file is not.
    EXPECT_EQ(prompt.asked()[0].text, "Background image(cn:背景图片): \"" + text +
                                          "\" cannot be taken: it must be a picture file (JPG/PNG) of at most 32512k and "
                                          "at most 20480 pixels wide; the old value is kept.");
    EXPECT_EQ(prompt.asked()[1].text, "Not a picture file(cn:不是图片文件).");
  }
  std::filesystem::remove(picture);
  std::filesystem::remove(text);
}

TEST(ScreenPictureMenu, PicturesGoToEveryChosenScreen) {
  const std::string picture = TempFile("s49_show.png", 5000);
  const std::string large = TempFile("s49_show_large.png", 32513ull * 1024);
  g_pictures = {{picture, Gdi_Size{3000, 2000}}, {large, Gdi_Size{3000, 2000}}};
  {
    ScriptedFileChooser files;
    files.AnswerPath(picture);
    FakeServices services;
    std::vector<std::vector<bool>> seen_checks;
    services.selection = [&](CDlgScreen_Selected& d) {
      // Recorded before it is changed: with an empty memory no screen is proposed.
      seen_checks.push_back(d.Control(CDlgScreen_Selected::kIdList).checks);
      d.Control(CDlgScreen_Selected::kIdList).checks = {false, true, true};
      // Unticked to show that the box decides for a single picture: the jobs below carry no clear
      // flag.
      d.Control(CDlgScreen_Selected::kIdClear).checked = false;
      return d.OnOk() == 0;
    };
    ScreenCountdown_Memory memory;
    ScreenSettings_Command(ScreenMenu_Picture, memory, services);
    EXPECT_EQ(files.last_filter, "JPG/PNG pictures|*.jpg;*.jpeg;*.png||");
    EXPECT_EQ(seen_checks, (std::vector<std::vector<bool>>{{false, false, false}}));
    EXPECT_EQ(services.calls[0], "selection 1");
    ASSERT_EQ(services.pool.entries.size(), 1u);
    const auto& entry = *services.pool.entries[0];
    // The key holds the chosen screens in list order, without the unchecked first one.
    EXPECT_EQ(entry.key, "10.0.0.2#10.0.0.3");
    ASSERT_EQ(entry.jobs.size(), 2u);
    for (const ScreenJob_one& job : entry.jobs) {
      EXPECT_FALSE(job.countdown);
      EXPECT_FALSE(job.clear);
      ASSERT_TRUE(job.picture);
      EXPECT_EQ(job.picture->width, 1280);  // the first chosen screen's size for all
      EXPECT_EQ(job.picture->height, 720);
    }
    EXPECT_NE(entry.jobs[0].picture.get(), entry.jobs[1].picture.get());
  }
  struct Refusal {
    std::string path;
    std::vector<bool> checks;
    std::string message;
  };
  // The screen 100 pixels wide refuses a picture here, where the countdown would fall back to a
  // background of 100 by 75. The second case has a good screen and a file over the limit. Either
  // way no entry is made and one message is shown.
  const Refusal refusals[] = {
      {picture, {false, false, true}, "The width of the large screen cannot be less than 100 pixels(cn:大屏宽度不能小于100像素)."},
      {large, {true, false, false}, "File size cannot exceed32512k (cn:文件大小不能超过32512k)."},
  };
  for (const Refusal& r : refusals) {
    ScriptedPrompt prompt;
    ScriptedFileChooser files;
    files.AnswerPath(r.path);
    FakeServices services;
    services.selection = [&](CDlgScreen_Selected& d) {
      d.Control(CDlgScreen_Selected::kIdList).checks = r.checks;
      return d.OnOk() == 0;
    };
    ScreenCountdown_Memory memory;
    ScreenSettings_Command(ScreenMenu_Picture, memory, services);
    EXPECT_TRUE(services.pool.entries.empty());
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, r.message);
  }
  {
    ScriptedFileChooser files;  // Cancel
    FakeServices services;
    services.language = Lang_Chinese;
    ScreenCountdown_Memory memory;
    ScreenSettings_Command(ScreenMenu_Picture, memory, services);
    // Cancel in the file chooser ends the command before the screen dialog opens. The filter is
    // still recorded, which is how its Chinese text is checked.
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(files.last_filter, "JPG/PNG 图片|*.jpg;*.jpeg;*.png||");
  }
  std::filesystem::remove(picture);
  std::filesystem::remove(large);
}

}  // namespace
