/*
 * Collects the user's input for publishing to the big screens. In both dialogs the opener sets the
 * values first, OnInit shows them, and OnOk reads the controls back into the members that the
 * opener then picks up. The screen choice also ties clearing to the one-page option: OnCommand
 * keeps the two boxes consistent while the dialog is open, and OnOk compares the number of screens
 * with the number of pages.
 */
#include "screens/screen_dialogs.h"

#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "dialogs/model/dialog_texts.h"
#include "platform/prompt.h"
#include "screens/screen_manage.h"
#include "screens/screen_texts.h"

CDlgScreen_Selected::CDlgScreen_Selected() {
  DeclareControls();
  ScreenList_LoadSave(screens_, false);
}

CDlgScreen_Selected::CDlgScreen_Selected(ScreenList screens) : screens_(std::move(screens)) { DeclareControls(); }

void CDlgScreen_Selected::DeclareControls() {
  Declare(kIdList, ControlKind::CheckList);
  Declare(kIdClear, ControlKind::Check);
  Declare(kIdOnePage, ControlKind::Check);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgScreen_Selected::OnInit() {
  // "1 page", never "1 pages".
  caption_ = " " + Lang(kText_PleaseSelectScreen) + " (" +
             Text_Fill(page_count_ == 1 ? "%1页||%1 page||<其它>" : "%1页||%1 pages||<其它>", language_,
                       {std::to_string(page_count_)}) +
             ")";
  DlgControl& one_page = Control(kIdOnePage);
  SetText(kIdOnePage, "每屏显示一页||Pagination display||<其它>");
  one_page.checked = one_page_per_screen;
  // With a single page the option is switched off and unticked, so OnOk does not ask for a
  // matching number of screens.
  if (page_count_ == 1) {
    one_page.enabled = false;
    one_page.checked = false;
  }
  DlgControl& clear_box = Control(kIdClear);
  if (clear_lock_) {
    clear_box.enabled = false;
    clear_box.checked = true;
  }
  DlgControl& list = Control(kIdList);
  SetText(kIdList, kText_ScreenColumn);
  std::vector<ScreenList_Item> rows;
  // Rows whose address is in ips_to_check start ticked.
  ScreenList_FillListCtrl(screens_, rows, "", &ips_to_check);
  list.combo.Clear();
  list.checks.clear();
  for (const ScreenList_Item& row : rows) {
    // A single-selection list keeps the last item selected.
    if (row.selected) list.combo.selected = list.combo.Count();
    list.combo.items.push_back({row.text, 0});
    list.checks.push_back(row.checked);
  }
  SetText(kIdClear, "清屏||Clear screen(cn:清屏)||<其它>");
  // Clearing starts ticked with or without the lock; the lock decides whether the user may change
  // it.
  clear_box.checked = true;
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
}

void CDlgScreen_Selected::OnCommand(int id) {
  // Under the lock the clear box must stay disabled, so the one-page box may not enable it again.
  if (id != kIdOnePage || clear_lock_) return;
  const bool one_page = Control(kIdOnePage).checked;
  DlgControl& clear_box = Control(kIdClear);
  clear_box.enabled = !one_page;
  // One page per screen always clears first.
  if (one_page) clear_box.checked = true;
}

OkAnswer CDlgScreen_Selected::OnOk() {
  one_page_per_screen = Control(kIdOnePage).checked;
  clear = Control(kIdClear).checked;
  // OnOk can run again after a refusal, so the addresses of the earlier try are dropped first.
  chosen_ips.clear();
  const DlgControl& list = Control(kIdList);
  for (int i = 0; i < list.combo.Count(); ++i) {
    const size_t at = static_cast<size_t>(i);
    if (at < list.checks.size() && list.checks[at])
      chosen_ips.push_back(ScreenList_IpOfItemText(list.combo.items[at].text));
  }
  // The highlighted row stands in when no row is ticked.
  if (chosen_ips.empty() && list.combo.selected >= 0 && list.combo.selected < list.combo.Count())
    chosen_ips.push_back(ScreenList_IpOfItemText(list.combo.items[static_cast<size_t>(list.combo.selected)].text));
  if (chosen_ips.empty()) return StayOpen(kIdList, kText_SelectScreensNone);
  // One page per screen needs exactly as many screens as pages: with 3 pages, 2 or 4 screens are
  // refused. Without the option, one screen is enough.
  if (one_page_per_screen && static_cast<int>(chosen_ips.size()) != page_count_) {
    const std::string text = Text_FillSelected(Lang(kText_SelectScreensCount), {std::to_string(page_count_)});
    return StayOpen(kIdList, text);
  }
  return 0;
}

CDlgScreen_ShowText_Input::CDlgScreen_ShowText_Input() {
  // These captions are replaced in OnInit by the texts for the dialog's language.
  Declare(kIdTitleLabel, ControlKind::Label, "Title");
  Declare(kIdTitle, ControlKind::Edit);
  Declare(kIdTextLabel, ControlKind::Label, "Text");
  Declare(kIdText, ControlKind::MultiEdit);
  Declare(kIdOk, ControlKind::Button, "OK");
  Declare(kIdCancel, ControlKind::Button, "Cancel");
}

void CDlgScreen_ShowText_Input::OnInit() {
  SetCaption(kText_ShowTextCaption);
  SetText(kIdTitleLabel, kText_TitleLabel);
  SetText(kIdTextLabel, kText_ShowTextLabel);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  // The members hold UTF-16 while the controls hold UTF-8, so the texts are converted here and
  // back again in OnOk.
  Control(kIdTitle).text = Wide_ToUtf8(title_);
  Control(kIdText).text = Wide_ToUtf8(text_);
}

OkAnswer CDlgScreen_ShowText_Input::OnOk() {
  title_ = Utf8_ToWide(Control(kIdTitle).text);
  text_ = Utf8_ToWide(Control(kIdText).text);
  return 0;
}
