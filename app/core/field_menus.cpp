/*
 * Builds the File and Field menus as rows and carries out the Field menu's changes to the match.
 * Building and acting are separate calls with the popup in between and the mutex free, so each
 * acting function locks again and checks the match as it is then, not as the menu showed it. A
 * field travels between the two as its position in the list, added to FieldMenu_FirstField in the
 * row's id.
 */
#include "app/core/field_menus.h"

#include "core/match_types.h"
#include "core/menu_labels.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "dialogs/model/entry_text_tools.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "platform/prompt.h"


namespace {

void Add(PopupMenu_Model& menu, int id, const char* literal, int language, bool enabled) {
  menu.AddItem(id, Text_SelectLanguage(literal, language), enabled);
}

}  // namespace

PopupMenu_Model FileMenu_Build(bool file_open, bool online_account, int language) {
  PopupMenu_Model menu;
  // `file_open` splits the rows: those that would bring in another match need it false, those that
  // work on the open match need it true.
  Add(menu, FileMenu_New, "新建...||New File...||<其它>", language, !file_open);
  Add(menu, FileMenu_Open, "打开...||Open...||<其它>", language, !file_open);
  Add(menu, FileMenu_Close, "关闭文件||Close File||<其它>", language, file_open);
  Add(menu, FileMenu_FileInfo, "比赛名称/文件信息...||Match name / File info...||<其它>", language, file_open);
  menu.AddSeparator();
  Add(menu, FileMenu_SaveBackup, "另存为备份文件...||Save as backup file...||<其它>", language, file_open);
  Add(menu, FileMenu_OpenBackupDir, "打开备份文件夹...||Open backup folder...||<其它>", language, !file_open);
  menu.AddSeparator();
  // Without an account the centre has no club to list backups for.
  Add(menu, FileMenu_OnlineBackup, "下载在线备份文件||Download file from online backup||<其它>", language,
      online_account);
  // The club account and language the online download and the desktop use.
  Add(menu, FileMenu_Logon, "登录设置...||Logon settings...||<其它>", language, true);
  menu.AddSeparator();
  menu.AddItem(FileMenu_BridgeSettings, MenuLabel_BridgeSettings(language), file_open);
  menu.AddItem(FileMenu_IMPSheet, MenuLabel_IMPSheet(language), true);
  Add(menu, FileMenu_VPSheet, "WBF 20VP换算表||WBF 20 VP sheet||<其它>", language, true);
  menu.AddSeparator();
  Add(menu, FileMenu_Exit, "退出||Exit||<其它>", language, true);
  return menu;
}

std::string FileMenu_FileInfoText(const MatchFile_kk& match, int language) {
  const TimeValue created = match.Get_CreateTime();
  // An unset creation time is passed as empty text, not formatted as a date.
  return MatchFileInfo_Text(match.Get_Creator(), match.Get_CreateVersion(),
                            Time_IsSet(created) ? Time_ToDateTimeText(created) : std::string(),
                            Wide_ToUtf8(match.Get_FilePath()), language);
}

PopupMenu_Model FieldMenu_Build(FieldList_kk& match, bool file_open, bool right_click,
                                int language) {
  PopupMenu_Model menu;
  // Held until the menu is built, so the names, the order and the checked field come from one
  // state of the match.
  const MatchLock lock(match);
  const FieldOne_kk* current = match.CurrentField();
  Add(menu, FieldMenu_New, "添加赛段(Field)...||New Field...||<其它>", language, file_open && !right_click);
  if (!match.Fields().empty()) {
    menu.AddSeparator();
    int i = 0;
    for (const auto& field : match.Fields()) {
      // Ids run on from 1031: the third field gets 1033, and 1033 - 1031 = 2 is the index
      // FieldMenu_SelectField takes. The menu's fixed ids all lie below 1031, so however many
      // fields there are, none collides with them.
      menu.AddItem(FieldMenu_FirstField + i, field->Get_FieldName() + " (" + Int_ToText(field->Get_FieldId(), true) + ")",
                   true, field.get() == current);
      ++i;
    }
  }
  menu.AddSeparator();
  Add(menu, FieldMenu_NewSectionId, "新建比赛组...||New section...||<其它>", language, current != nullptr);
  // Settings needs just an open file, while the rows around it need a current field.
  Add(menu, FieldMenu_Settings, "当前赛段设置...||Current Field settings...||<其它>", language, file_open);
  Add(menu, FieldMenu_Delete, "删除当前赛段...||Delete current Field...||<其它>", language, current != nullptr);
  return menu;
}

bool FieldMenu_SelectField(FieldList_kk& match, int index) {
  const MatchLock lock(match);
  // Checked under the lock because fields may have been deleted since the menu was built; the cast
  // keeps the comparison signed.
  if (index < 0 || index >= static_cast<int>(match.Fields().size())) return false;
  match.Set_CurFieldIndex(lock, index);
  return true;
}

// Works in three steps: look under the mutex, ask with it free, then lock again and delete only if
// what was seen still holds. Returns false when refused, cancelled or overtaken by another change.
bool FieldMenu_DeleteCurrent(FieldList_kk& match, int language,
                             const Prompt_Hooks& prompt) {
  const FieldOne_kk* field = nullptr;
  bool has_sections = false;
  {
    // This block ends before any prompt, so the mutex is not held while the director reads and
    // answers.
    const MatchLock lock(match);
    field = match.CurrentField();
    if (field == nullptr) return false;
    has_sections = !field->Groups().empty();
  }
  if (has_sections) {
    prompt.ShowMessage(Text_SelectLanguage(kText_FieldHasSections, language));
    return false;
  }
  if (!prompt.AskOkCancel(Text_SelectLanguage(kText_AskDeleteField, language))) return false;
  // `field` may point to a deleted field by now. It is compared with the current field first and
  // followed only when they are equal, so the order of the two tests below matters.
  const MatchLock lock(match);
  // The field may have gone or gained a section while the question was up.
  if (match.CurrentField() != field || !field->Groups().empty()) return false;
  if (!match.DeleteField(lock, field)) return false;
  // The old index may lie past the end: with three fields and the last one deleted, index 2 would
  // name nothing.
  match.Set_CurFieldIndex(lock, 0);
  return true;
}

// Call it once the new section is in its field, as the count below has to include it. It only
// switches pauses on; in the other cases the group's settings stay as they were.
void FieldMenu_NewSectionPauses(FieldList_kk& match, GroupOne_kk& group, int match_type) {
  const MatchLock lock(match);
  switch (match_type) {
    case MatchType_PairCommunication:
    case MatchType_Mitchell:
    case MatchType_ByeStandMitchell:
    case MatchType_MitchellRover:
    case MatchType_ScrambledMitchell:
    case MatchType_CompleteHowell:
    case MatchType_ShortHowell:
    case MatchType_ThreeQuarterHowell:
    case MatchType_TeamAmericanWhist:
    case MatchType_IndividualSheet:
      group.Set_PauseSelfPrint(lock, true);
      break;
    default:
      break;
  }
  // Counted over all fields, not just the new section's own: one section in each of two fields
  // makes 2 and pauses the recorders, while a match's first section makes 1 and does not.
  int sections = 0;
  for (const auto& field : match.Fields()) sections += static_cast<int>(field->Groups().size());
  if (sections >= 2) group.Set_PauseRecorders(lock, true);
}
