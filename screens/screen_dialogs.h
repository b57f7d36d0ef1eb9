#pragma once
// The two small dialogs of publishing to the big screens: which screens shall show the pages
// (with clearing and one page per screen), and the title and text of the screen text page.
// Presenters only; the windows mirror them.
#include <string>
#include <vector>

#include "dialogs/model/dialog_model.h"
#include "screens/screen_list.h"

inline constexpr const char* kText_SelectScreensNone = "选择大屏.||Select large screens.(cn:选择大屏).||<其它>";
inline constexpr const char* kText_SelectScreensCount =
    "选择%1个大屏.||Select %1 large screens.(cn:选择%1个大屏).||<其它>";

// Dialog 318. The opener sets language, page count, clear lock, `ips_to_check` and
// `one_page_per_screen`, runs it, and after OK reads `chosen_ips`, `clear` and
// `one_page_per_screen`.
class CDlgScreen_Selected : public DialogModel {
 public:
  enum { kIdClear = 1045, kIdOnePage = 1046, kIdList = 1073 };
  // Loads the screens from "Screen_code.txt".
  CDlgScreen_Selected();
  // With the given screens instead of the file's.
  explicit CDlgScreen_Selected(ScreenList screens);

  virtual int Get_PageCount() const { return page_count_; }
  virtual void Set_PageCount(int count) { page_count_ = count; }
  virtual bool Get_ClearLock() const { return clear_lock_; }
  virtual void Set_ClearLock(bool lock) { clear_lock_ = lock; }

  std::vector<std::string> ips_to_check;
  std::vector<std::string> chosen_ips;
  bool clear = false;
  bool one_page_per_screen = false;

  const ScreenList& Screens() const { return screens_; }

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

 private:
  void DeclareControls();
  int page_count_ = 0;
  bool clear_lock_ = false;
  ScreenList screens_;
};

// Dialog 333: the texts as typed, empty ones too; English captions in every language.
class CDlgScreen_ShowText_Input : public DialogModel {
 public:
  enum { kIdTitleLabel = 1052, kIdTitle = 1054, kIdTextLabel = 1053, kIdText = 1055 };
  CDlgScreen_ShowText_Input();

  virtual std::u16string Get_Title() const { return title_; }
  virtual void Set_Title(const std::u16string& title) { title_ = title; }
  virtual std::u16string Get_Text() const { return text_; }
  virtual void Set_Text(const std::u16string& text) { text_ = text; }

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  std::u16string title_;
  std::u16string text_;
};
