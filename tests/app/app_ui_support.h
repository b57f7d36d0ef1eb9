// What the main-window tests share: the stored language, a match file written for the window
// to open, and settings that keep the worker and the autosave out of the way.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include <chrono>
#include <fstream>
#include <string>

#include "app/core/match_window_core.h"
#include "app/field_wnd.h"
#include "app/model/desktop_services.h"
#include "core/cipher.h"
#include "core/text_bilingual.h"
#include "model/match_root.h"
#include "ui_kit/popup_menu_runner.h"

inline void AppUi_WriteLanguage(int stored) {
  std::ofstream out(CLogonParam_save::FilePath(), std::ios::binary | std::ios::trunc);
  out << R"({"9":)" << stored << "}";
}

// Saves the match as a match file at `path` and gives the path back.
inline std::string AppUi_SaveMatch(MatchFile_kk& match, const std::string& path) {
  match.Set_FilePath(MatchLock(match), Utf8_ToWide(path));
  std::string text;
  EXPECT_TRUE(match.SaveText(MatchLock(match), text));
  EXPECT_TRUE(StoredText_Saved(File_WriteStoredText(path, text)));
  return path;
}

inline MatchWindow_Settings AppUi_QuietSettings() {
  MatchWindow_Settings settings;
  settings.start_dds_worker = false;
  settings.autosave_delay = std::chrono::hours(1);
  return settings;
}

// A press or release of one mouse button at `p`, sent straight to the widget.
inline void AppUi_Mouse(QWidget& w, QEvent::Type type, Qt::MouseButton button, QPoint p) {
  QMouseEvent event(type, QPointF(p), w.mapToGlobal(QPointF(p)), button,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
  QApplication::sendEvent(&w, &event);
}

// Menus and dialogs must run with the match mutex free.
inline bool AppUi_MutexFree(WndField_vx& w) {
  if (!w.Match().Mutex().try_lock()) return false;
  w.Match().Mutex().unlock();
  return true;
}

// Records the popup menus the window opens and checks each opens with the match mutex free;
// every menu is answered with `answer` (0: nothing chosen).
struct AppUi_MenuRecorder {
  PopupMenu_Model seen;
  int opened = 0;
  void Install(WndField_vx& w, int answer = 0) {
    w.menu_script = [this, &w, answer](const PopupMenu_Model& menu) {
      EXPECT_TRUE(AppUi_MutexFree(w));
      ++opened;
      seen = menu;
      return answer;
    };
  }
};

// The menu as the window would show it, saved as a picture to look at.
inline void AppUi_SaveMenu(const PopupMenu_Model& model, const std::string& path) {
  QMenu menu;
  PopupMenu_Fill(menu, model);
  menu.adjustSize();
  EXPECT_TRUE(menu.grab().save(QString::fromStdString(path)));
}
