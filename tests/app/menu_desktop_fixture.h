// The desktop the section, round and table menu tests share: the two-field match of the field
// tree tests written fresh for each language, the whole desktop offscreen at 1900x1000 with its
// main match window on it, a prompt that records messages and counts those shown while the
// match mutex is held, and a folder for the menu pictures.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "core/cipher.h"
#include "core/data_folder.h"
#include "platform/prompt.h"
#include "sheets/round_sheets.h"
#include "qt_test_app.h"
#include "tests/app/app_ui_support.h"
#include "tests/app/core/field_tree_fixture.h"
#include "tests/app/model/counting_sound.h"
#include "tests/support/test_root.h"
#include "tests/ui_kit/installed_asks.h"
#include "ui_kit/model/row_height_store.h"

class MenuDesktopUiTest : public testing::Test {
 protected:
  struct MessagePrompt : ScriptedPrompt {
    WndField_vx* wnd = nullptr;
    std::vector<std::string> messages;
    int busy = 0;
    void ShowMessage(const std::string& text) override {
      if (wnd && !AppUi_MutexFree(*wnd)) ++busy;
      messages.push_back(text);
    }
  };

  explicit MenuDesktopUiTest(std::string shots) : shots_(std::move(shots)) {}

  void SetUp() override {
    EnsureQtApplication();
    BridgeWnd_SetScreenHeight(1080);
    QDir().mkpath(QString::fromStdString(shots_));
  }
  void TearDown() override {
    desktop_.reset();
    BridgeWnd_SetScreenHeight(0);
    std::filesystem::remove(CLogonParam_save::FilePath());
    // A sheet's Options rows keep the row heights and column counts for the whole program; the
    // next test in this process starts from the defaults.
    std::filesystem::remove(DataFolder_Path() + RowHeight_FileName);
    RowHeight_ForgetForTests();
    std::filesystem::remove(DataFolder_Path() + kMultiColumn_FileName);
    Multi_ColumnDisplay_Forget();
  }

  // A new desktop in the stored language (0 Chinese, 1 English) on its own copy of the match;
  // the desktop of an earlier call is closed first.
  WndField_vx& OpenDesktop(int stored, const std::string& name) {
    desktop_.reset();
    prompt_.wnd = nullptr;
    AppUi_WriteLanguage(stored);
    const std::string path =
        AppUi_SaveMatch(*field_tree_fixture::Build(), TestFolder(shots_ + "_" + name) + name + ".dbx");
    desktop_ = std::make_unique<DesktopWnd_kkSvr>(nullptr, &sound_, AppUi_QuietSettings());
    GiveInstalledAsks(*desktop_);  // the test stands in for start-up
    desktop_->resize(1900, 1000);
    desktop_->show();
    WndField_vx& w = desktop_->FieldWnd();
    prompt_.wnd = &w;
    EXPECT_TRUE(w.OpenFileAt(path));
    return w;
  }
  DesktopWnd_kkSvr& Desktop() { return *desktop_; }
  // A click on the name of the current field's first section, as the director opens its menu.
  static void ClickSection(WndField_vx& w) {
    FieldTree_Layout layout;
    {
      const MatchLock lock(w.Match());
      layout = FieldTree_Build(w.MatchRoot(), 1080, w.ClientRect());
    }
    const Gdi_Rect nb = layout.sections[0].name_button;
    const QPoint p(nb.left + 5, nb.top + 5);
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, p);
    AppUi_Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, p);
  }
  // "zh" or "en", for file names.
  static std::string LangName(int stored) { return stored == 0 ? "zh" : "en"; }
  // Where a picture named `name` goes.
  std::string Shot(const std::string& name) const { return shots_ + "/" + name; }

  CountingSound sound_;
  MessagePrompt prompt_;

 private:
  std::string shots_;
  std::unique_ptr<DesktopWnd_kkSvr> desktop_;
};
