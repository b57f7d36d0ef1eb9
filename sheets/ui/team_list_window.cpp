/*
 * Joins the entry list's logic to a grid window: cell clicks and chosen menu ids go in through the
 * two overrides, and the questions, messages, dialogs and row menus that the logic needs come back
 * out through the others, with this window as their parent.
 */
#include "sheets/ui/team_list_window.h"

#include <QCursor>

#include "dialogs/entry_windows.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/model/small_dialogs.h"
#include "platform/prompt.h"
#include "ui_kit/popup_menu_runner.h"

WndGrid_TeamList::WndGrid_TeamList() : Interface_BridgeWnd_Grid_base(SheetClass_Get("WndGrid_TeamList")) {}

void WndGrid_TeamList::OnCellClick(int, int, const Info_OnClick& click) {
  // Only cells carrying the entry id react; the click's second value tells OnEntryClick which
  // entry was hit.
  if (click.Get_ID() == TeamList_ClickEntry) OnEntryClick(click.Get_Second());
}

void WndGrid_TeamList::ExtendGridMenu(PopupMenu_Model* menu, int id) { TeamList_Logic::GridMenu(menu, id); }

TypedAsk WndGrid_TeamList::Questions() {
  if (Sheet_DesktopServices* desktop = Desktop()) return desktop->Asker();
  return Prompt_Hooks(WindowPrompt()).Asker();
}

void WndGrid_TeamList::MessageBox(const std::string& text) { WindowPrompt().ShowMessage(text); }
bool WndGrid_TeamList::AskOkCancel(const std::string& text) { return WindowPrompt().AskOkCancel(text); }

bool WndGrid_TeamList::RunInfo(CDlgSignupInfo_Input& dialog) { return RunDialog(dialog, this); }
bool WndGrid_TeamList::RunEliminate(CDlgSignupEliminate& dialog) { return RunDialog(dialog, this); }
bool WndGrid_TeamList::RunSelected(CDlgSignupList_Selected& dialog) { return RunDialog(dialog, this); }
bool WndGrid_TeamList::RunFindPlayer(CDlgFindPlayer& dialog) { return RunDialog(dialog, this); }
bool WndGrid_TeamList::RunImport(CDlgSignupList_Import& dialog) { return RunDialog(dialog, this); }

// Opens at the mouse pointer, in the screen coordinates QCursor::pos gives, not at the cell's
// corner.
int WndGrid_TeamList::RunPopup(const PopupMenu_Model& menu) { return PopupMenu_Run(menu, this, QCursor::pos()); }
