#pragma once
// The text question and the two process-wide notice windows.
#include <optional>
#include <string>

#include "core/time_value.h"
#include "dialogs/model/dialog_model.h"

// Generic text input: caption and prompt are given in the user's language already.
class CDlgInputTextValue : public DialogModel {
 public:
  enum { kIdValue = 1014, kIdPrompt = 1040 };
  CDlgInputTextValue();

  virtual std::string Get_Caption() const { return caption_text_; }
  virtual void Set_Caption(const std::string& text) { caption_text_ = text; }
  virtual std::string Get_Prompt() const { return prompt_text_; }
  virtual void Set_Prompt(const std::string& text) { prompt_text_ = text; }
  virtual std::string Get_Value() const { return value_text_; }
  virtual void Set_Value(const std::string& text) { value_text_ = text; }

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  std::string caption_text_;
  std::string prompt_text_;
  std::string value_text_;
};

// The modeless notice. The window mirrors: caption, text of 1027, Close button 2 (caption and
// enabled). One instance for the process (CDlgPrompt_Instance).
class CDlgPrompt : public DialogModel {
 public:
  enum { kIdText = 1027, kIdClose = 2 };
  static constexpr int kEditLimit = 5000000;
  CDlgPrompt();

  void OnInit() override {}
  OkAnswer OnOk() override { return 0; }

  // Shows `text` as Notice_ShownText makes it, in place of the notice shown before.
  void ShowNotice(const std::string& title, const std::string& text, bool lock, int language);
  // The one-second timer; tests call it with their own clock (Time_SetNowFunction).
  void TimerTick();
  // After the director changes the language: caption and Close in the new one, the notices kept.
  void FollowLanguage(int language);
  // Close pressed: hidden, the instance stays.
  void Hide() { visible = false; }
  // The notices shown are gone (their match closed): hidden and empty.
  void Forget();

  bool visible = false;
  bool timer_running = false;

 private:
  void Relabel();

  std::string title_;  // the caller's; empty: the default title in the window's language
  TimeValue shown_at_ = 0;
  bool lock_ = false;
};
CDlgPrompt& CDlgPrompt_Instance();
// A notice as the notice window shows it: whole, or its first kText_NoticeShownChars characters
// under a first line saying how many it holds and leaves out.
std::string Notice_ShownText(const std::string& text, int language);

// The modeless call-the-director notice: texts accumulate with their time.
class CDDlg_Prompt_CallTD : public DialogModel {
 public:
  enum { kIdText = 1027, kIdClose = 2 };
  CDDlg_Prompt_CallTD();

  void OnInit() override {}
  OkAnswer OnOk() override { return 0; }

  // Appends the text with the time in front, shows the window and captions Close.
  void AddCallText(const std::string& text, int language, const std::string& now_text = {});
  // After the director changes the language: caption and Close in the new one, the calls kept.
  void FollowLanguage(int language);
  void Hide() { visible = false; }

  bool visible = false;
};
CDDlg_Prompt_CallTD& CDDlg_Prompt_CallTD_Instance();
