#pragma once
// The windows of the screen selection (318) and screen text (333) dialogs over their
// presenters, and the Qt answers publishing needs of the desktop.
#include <functional>
#include <optional>
#include <string>

#include "dialogs/thin_dialog.h"
#include "screens/screen_dialogs.h"
#include "screens/screen_publish.h"

class Wnd_Screen_Thumbnail;

// The list's selected row (not merely its current one) follows the presenter's selection both
// ways; clicking 1046 goes to the presenter.
class ScreenSelected_Window : public ThinDialog {
  Q_OBJECT
 public:
  explicit ScreenSelected_Window(CDlgScreen_Selected& model, QWidget* parent = nullptr);
  void Open();
};

// Modal; true on OK.
bool ScreenSelected_Run(CDlgScreen_Selected& model, QWidget* parent);
bool ScreenShowText_Run(CDlgScreen_ShowText_Input& model, QWidget* parent);
inline const std::vector<std::vector<int>> kScreenShowText_Rows{
    {CDlgScreen_ShowText_Input::kIdTitleLabel, CDlgScreen_ShowText_Input::kIdTitle},
    {CDlgScreen_ShowText_Input::kIdTextLabel, CDlgScreen_ShowText_Input::kIdText}};

// Publishing's services over the strip and what the desktop hands in.
class ScreenPublish_QtServices : public ScreenPublish_Services {
 public:
  std::function<int()> language;
  std::function<Wnd_Screen_Thumbnail&()> strip;  // created when missing
  std::function<ColorRef()> background;
  // The desktop's one-line questions.
  std::function<TypedAsk()> asker;
  std::function<void()> show_main_views;
  // The desktop window's prompt.
  std::function<Prompt&()> prompt;
  QWidget* dialog_parent = nullptr;

  int Language() override { return language ? language() : 0; }
  Prompt& ServicesPrompt() override { return prompt(); }
  BigScreen_vx::PoolList_screen& Pool() override;
  void RepaintStrip() override;
  ColorRef ScreenBackground() override { return background ? background() : 0; }
  ScreenPicture_Ptr RenderPicture(int width, int height,
                                  const std::function<void(Canvas&, int, int)>& draw) override;
  bool RunSelection(CDlgScreen_Selected& dialog) override { return ScreenSelected_Run(dialog, dialog_parent); }
  void ShowMainViews() override {
    if (show_main_views) show_main_views();
  }
  TypedAsk Asker() override { return asker ? asker() : ScreenPublish_Services::Asker(); }
};

class QPushButton;
// The shared window menu of a table or A4 window, run and acted on: after a right click at
// the cursor (source 1), from the options button at the cursor's x and the button's bottom.
void WindowMenu_RunGrid(ScreenPublish_GridWindow& window, ScreenPublish_Services& services, QWidget* widget,
                        int source, QPushButton* options_button);
void WindowMenu_RunA4(ScreenPublish_A4Window& window, ScreenPublish_Services& services, QWidget* widget, int source,
                      QPushButton* options_button);
