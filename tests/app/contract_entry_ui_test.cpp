// The contract-and-result entry window over the main match window: placement, the tree and
// buttons shut while it shows, clicks through the real widget, the blink timer, the close
// button and the window menu, and grabs in both languages (build folder
// "contract_entry_shots").
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "app/contract_entry/input_contract.h"
#include "app/contract_entry_wnd.h"
#include "app/core/field_menus.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "core/bridge_auction.h"
#include "core/cipher.h"
#include "model/field.h"
#include "model/board_result.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "tests/app/app_ui_support.h"
#include "tests/app/model/counting_sound.h"
#include "tests/model/match_fixture.h"
#include "tests/model/model_helpers.h"
#include "tests/support/test_root.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

class ContractEntryUiTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    BridgeWnd_SetScreenHeight(1080);
  }
  void TearDown() override {
    BridgeWnd_SetScreenHeight(0);
    std::filesystem::remove(CLogonParam_save::FilePath());
  }
  // The fixture's match in the window with the team field current; board 1 of table 1's
  // open room gets an auction and two tricks.
  void Load(WndField_vx& field) {
    std::unique_ptr<MatchFile_kk> built = MatchFixture_Build();
    path_ = TestFolder("contract_entry_ui") + "club.dbx";
    const std::string& path = path_;
    built->Set_FilePath(MatchLock(*built), Utf8_ToWide(path));
    std::string text;
    ASSERT_TRUE(built->SaveText(MatchLock(*built), text));
    ASSERT_TRUE(StoredText_Saved(File_WriteStoredText(path, text)));
    ASSERT_TRUE(field.OpenFileAt(path));
    field.WaitLogRead();  // the log read aside is in place
    ASSERT_TRUE(FieldMenu_SelectField(field.MatchRoot(), 1));
    const MatchLock lock(field.Match());
    HistoryOne_newkk* r = Result(field, 1, 1, 0);
    ASSERT_NE(r, nullptr);
    ChangeAuction(lock, *r, [&](Auction_vx& auction) { Auction_FillSample(auction, 0); });
    ChangeAuction(lock, *r, [&](Auction_vx& auction) { auction[4].SetMarkFlag(1); });
    r->Apply_AuctionContract(lock);
    ASSERT_TRUE(r->Set_ResultOnly(lock, -1));
    ChangePlay(lock, *r, [&](PlayList_vx& play) { play = {"=>?@", "Ba[J", "c"}; });
    r->Set_Lead(lock, '=');
    r->Set_Adjust(lock, 0, "3");
  }
  static HistoryOne_newkk* Result(WndField_vx& field, int table, int board, int room) {
    const FieldOne_kk* current = field.MatchRoot().CurrentField();
    GroupOne_kk* group = current->FindGroup_byName("T");
    return group->FindSession(RSnum_kk(1, 0))->GetTable(table)->FindHistory_byBoard(board, room);
  }
  CountingSound sound_;
  ScriptedPrompt prompt_;
  std::string path_;
};

void Click(QWidget& w, const Gdi_Rect& r) {
  const QPoint p(r.left + r.Width() / 2, r.top + r.Height() / 2);
  AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, p);
  AppUi_Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, p);
}

TEST_F(ContractEntryUiTest, PlacedOverTheTreeClickedAndClosed) {
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.resize(1700, 1000);
  desktop.show();
  WndField_vx& field = desktop.FieldWnd();
  Load(field);
  EXPECT_FALSE(field.OpenContractEntry("nope", 1, RSnum_kk(1, 0)));
  EXPECT_FALSE(field.EntryWindowVisible());
  ASSERT_TRUE(field.OpenContractEntry("T", 1, RSnum_kk(1, 0)));
  Wnd_InputContract_kk* entry = field.ContractEntryWnd();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->objectName(), "15680");
  EXPECT_EQ(entry->parentWidget(), &field);
  EXPECT_TRUE(entry->isVisible());
  EXPECT_TRUE(field.EntryWindowVisible());
  const Gdi_Rect client = field.ClientRect();
  const Gdi_Rect place = InputContract_PlaceWindow(1080, client);
  EXPECT_EQ(entry->geometry(), QRect(place.left, place.top, place.Width(), place.Height()));
  EXPECT_EQ(place.top, 35);
  EXPECT_LE(entry->width(), 1404);
  EXPECT_EQ(entry->Logic().Keys().size(), 8u);  // boards 1~4, both rooms

  // The tree finds nothing and its menus stay shut while the window shows.
  int menus = 0;
  field.menu_script = [&](const PopupMenu_Model&) {
    ++menus;
    return 0;
  };
  field.FileMenu();
  field.FieldMenu(false);
  field.DeviceServerMenu();
  EXPECT_EQ(menus, 0);
  EXPECT_TRUE(field.HitTest(50, 200).Empty());

  // Clicks through the widget: board 3 of the open room is empty.
  entry->grab();  // the first paint starts the blink timer
  EXPECT_TRUE(entry->BlinkTimerRunning());
  const InputContract_Geometry g = entry->Logic().Geometry();
  const auto rows = [&] {
    const MatchLock lock(field.Match());
    return InputContract_LayoutRows(field.MatchRoot(), entry->Logic().Keys(), g);
  }();
  Click(*entry, rows[2].rect);
  EXPECT_EQ(entry->Logic().CurrentIndex(), 2);
  // The board holds the pads' passed-out result: the first click over it is asked, OK.
  const size_t asked_before = prompt_.asked().size();
  prompt_.Answer(true);
  Click(*entry, g.CellRect(10146));
  EXPECT_EQ(prompt_.asked().size(), asked_before + 1);
  Click(*entry, g.CellRect(10002));
  Click(*entry, g.CellRect(10301));
  {
    const MatchLock lock(field.Match());
    const HistoryOne_newkk* r = Result(field, 1, 3, 0);
    EXPECT_EQ(r->Get_ContractCode(), 46);
    EXPECT_EQ(r->Get_Declarer(), 2);
    EXPECT_EQ(r->Get_Result(), 1);
    EXPECT_EQ(field.TDLog().Entries_forRound(2, 10).back().Get_LogText(), "南 3NT +1||S 3NT +1||<其它>");
  }
  EXPECT_TRUE(std::filesystem::exists(path_ + ".TD_log1"));

  // The options button opens the window menu; its close entry hides the window.
  entry->menu_script = [](const PopupMenu_Model& menu, bool) {
    EXPECT_NE(menu.Find(InputContract_Menu_Close), nullptr);
    return static_cast<int>(InputContract_Menu_Close);
  };
  ASSERT_NE(entry->OptionsButton(), nullptr);
  EXPECT_EQ(entry->OptionsButton()->text().toStdString(), "Options");
  entry->OptionsButton()->click();
  EXPECT_FALSE(entry->isVisible());
  EXPECT_FALSE(field.EntryWindowVisible());

  // Opened again: the list is replaced, the first row current; the close button hides it.
  ASSERT_TRUE(field.OpenContractEntry("T", 0, RSnum_kk(1, 0)));
  EXPECT_EQ(entry->Logic().Keys().size(), 16u);
  EXPECT_EQ(entry->Logic().CurrentIndex(), 0);
  ASSERT_NE(entry->CloseButton(), nullptr);
  entry->CloseButton()->click();
  EXPECT_FALSE(field.EntryWindowVisible());
}

TEST_F(ContractEntryUiTest, GrabsInBothLanguages) {
  QDir().mkpath("contract_entry_shots");
  for (const int stored : {0, 1}) {
    AppUi_WriteLanguage(stored);
    DesktopWnd_kkSvr desktop(nullptr, &sound_);
    GiveInstalledAsks(desktop);  // the test stands in for start-up
    desktop.resize(1700, 1000);
    desktop.show();
    WndField_vx& field = desktop.FieldWnd();
    Load(field);
    ASSERT_TRUE(field.OpenContractEntry("T", 0, RSnum_kk(1, 0)));
    Wnd_InputContract_kk* entry = field.ContractEntryWnd();
    const std::string name = stored == 0 ? "zh" : "en";
    const QImage picture = entry->grab().toImage();
    EXPECT_TRUE(picture.save(QString::fromStdString("contract_entry_shots/entry_" + name + ".png")));
    // The background is the dotted grid: dots of (196, 208, 208) two pixels apart on lines
    // eight pixels apart over (212, 220, 212). Below the caption band, left of every cell and
    // button, a grid line shows its dots and the gaps between them.
    const QColor dot(196, 208, 208), ground(212, 220, 212);
    int dots = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) dots += picture.pixelColor(x, y) == dot;
    EXPECT_GT(dots, picture.width() * picture.height() / 64);
    EXPECT_EQ(picture.pixelColor(8, 48), dot);
    EXPECT_EQ(picture.pixelColor(9, 48), ground);
    EXPECT_EQ(picture.pixelColor(10, 48), dot);
    EXPECT_EQ(picture.pixelColor(9, 49), ground);
    EXPECT_EQ(picture.pixelColor(8, 50), dot);
    EXPECT_TRUE(field.grab().save(QString::fromStdString("contract_entry_shots/field_" + name + ".png")));
    // A complete result: the adjustment cells are live.
    entry->Logic().OnCell(1);
    EXPECT_TRUE(entry->grab().save(QString::fromStdString("contract_entry_shots/entry_" + name + "_row2.png")));
  }
}

}  // namespace
