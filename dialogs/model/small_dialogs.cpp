#include "dialogs/model/small_dialogs.h"

#include <cstdlib>

#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/dialog_texts.h"
#include "platform/prompt.h"

CDlgInputTextValue::CDlgInputTextValue() {
  Declare(kIdPrompt, ControlKind::Label);
  Declare(kIdValue, ControlKind::Edit);
  Control(kIdValue).min_width = 340;
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgInputTextValue::OnInit() {
  caption_ = " " + caption_text_;
  Control(kIdValue).text = value_text_;
  // The question stands above the box as well as in the title bar, where it is easily missed
  // and cut short; a hint of its own ("0-100", an entry's name) follows on the next line.
  Control(kIdPrompt).text = prompt_text_.empty() || prompt_text_ == caption_text_
                                ? caption_text_
                                : caption_text_.empty() ? prompt_text_ : caption_text_ + "\n" + prompt_text_;
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
}

OkAnswer CDlgInputTextValue::OnOk() {
  value_text_ = Control(kIdValue).text;
  return 0;
}

CDlgPrompt::CDlgPrompt() {
  Declare(kIdText, ControlKind::MultiEdit);
  // A notice is read, not edited: its lines wrap at the box rather than run past it, and Return
  // reaches the window, whose Close it presses.
  Control(kIdText).wrap = MultiEditWrap::Words;
  Control(kIdText).read_only = true;
  Control(kIdText).max_chars = kEditLimit;
  Declare(kIdClose, ControlKind::Button);
}

namespace {

// The first line of a notice too long to show whole: %1 the characters shown, %2 all of them,
// %3 those left out.
constexpr const char* kText_NoticeCutHead =
    "(本通知共 %2 个字, 只显示前 %1 个, 后面还有 %3 个字未显示)||(This notice holds %2 characters: the first %1 are "
    "shown, %3 more are not)||<其它>";

}  // namespace

std::string Notice_ShownText(const std::string& text, int language) {
  // The edit lays out a long unbroken line in time that grows with its square: whatever the
  // notice holds, a bounded part of it reaches the widget. What is left out is said on the first
  // line, in sight as the window opens, and again where the text stops.
  PeerText_Part part = PeerText_Cut(text, kText_NoticeShownChars);
  if (part.left_out == 0) return part.shown;
  const std::size_t shown = static_cast<std::size_t>(Utf8_CharCount(part.shown));
  return Text_Fill(kText_NoticeCutHead, language,
                   {std::to_string(shown), std::to_string(shown + part.left_out), std::to_string(part.left_out)}) +
         "\r\n" + part.shown + PeerText_CutWord(part.left_out, language);
}

void CDlgPrompt::ShowNotice(const std::string& title, const std::string& text, bool lock, int language) {
  language_ = language;
  title_ = title;
  EditBox_AppendText(Control(kIdText).text, false, Notice_ShownText(text, language), true);
  visible = true;
  timer_running = true;
  shown_at_ = Time_Now();
  lock_ = lock;
  TimerTick();
  Control(kIdClose).enabled = !lock_;
  Relabel();
}

void CDlgPrompt::Forget() {
  Control(kIdText).text.clear();
  visible = false;
  timer_running = false;
  lock_ = false;
  Control(kIdClose).enabled = true;
}

void CDlgPrompt::FollowLanguage(int language) {
  if (language == language_) return;
  language_ = language;
  Relabel();
  if (visible && lock_) TimerTick();  // a countdown under way goes on in the new language
}

void CDlgPrompt::Relabel() {
  caption_ = " " + (title_.empty() ? Lang("信息提示||Notes||<其它>") : title_);
  SetText(kIdClose, kText_ButtonClose);
}

void CDlgPrompt::TimerTick() {
  if (!visible || !lock_) return;
  const int64_t s = Time_Subtract(Time_Now(), shown_at_);
  const int64_t r = 10 - std::llabs(s);
  DlgControl& close = Control(kIdClose);
  close.enabled = r <= 0;
  // The countdown in the window's language; the Chinese keeps its blank-spaced final caption.
  close.text = r > 0 ? Text_Fill(kText_NoticeCloseIn, language_, {std::to_string(r)}) : Lang(kText_NoticeCloseNow);
}

CDlgPrompt& CDlgPrompt_Instance() {
  static CDlgPrompt instance;
  return instance;
}

CDDlg_Prompt_CallTD::CDDlg_Prompt_CallTD() {
  SetCaption(kText_CallTDCaption);
  Declare(kIdText, ControlKind::MultiEdit);
  Control(kIdText).wrap = MultiEditWrap::Words;
  Control(kIdText).read_only = true;
  Declare(kIdClose, ControlKind::Button);
}

void CDDlg_Prompt_CallTD::AddCallText(const std::string& text, int language, const std::string& now_text) {
  language_ = language;
  EditBox_AppendText(Control(kIdText).text, true, text, false, now_text);
  visible = true;
  SetCaption(kText_CallTDCaption);
  SetText(kIdClose, kText_ButtonClose);
}

void CDDlg_Prompt_CallTD::FollowLanguage(int language) {
  language_ = language;
  SetCaption(kText_CallTDCaption);
  SetText(kIdClose, kText_ButtonClose);
}

CDDlg_Prompt_CallTD& CDDlg_Prompt_CallTD_Instance() {
  static CDDlg_Prompt_CallTD instance;
  return instance;
}
