#pragma once
// The File and Field menus of the main match window as rows, and the Field menu's steps that
// act on the match. Rows are built with the match mutex free (it is taken here where the
// match is read); the window runs the popup and dispatches the id.
#include <mutex>
#include <string>

#include "core/menu_labels.h"  // MenuLabel_BridgeSettings
#include "core/owner_mutex.h"
#include "platform/prompt.h"
#include "ui_kit/model/popup_menu_model.h"

class FieldList_kk;
class GroupOne_kk;
class MatchFile_kk;

inline constexpr const char* kText_CloseTCPFirst = "请先关闭TCP通讯(录入/打印)!||Please close TCP communication first(cn:请先关闭TCP通讯(录入/打印)!).||<其它>";
inline constexpr const char* kText_FieldHasSections = "赛段中已经有组,不能删除!||The field already has sections and cannot be deleted!(cn:赛段中已经有组,不能删除)."
    "||<其它>";
inline constexpr const char* kText_AskDeleteField = "删除赛段, 是相当谨慎的操作. 您要删除么?||Deleting a field needs great care. Do you want to delete "
    "it?(cn:删除赛段, 是相当谨慎的操作. 您要删除么).||<其它>";

enum FileMenuId {
  FileMenu_New = 1001, FileMenu_Open = 1003, FileMenu_Close = 1008, FileMenu_FileInfo = 1009,
  FileMenu_SaveBackup = 1011, FileMenu_OpenBackupDir = 1012, FileMenu_OnlineBackup = 1018,
  FileMenu_BridgeSettings = 1091, FileMenu_Logon = 1093, FileMenu_IMPSheet = 1095, FileMenu_VPSheet = 1096,
  FileMenu_Exit = 1999
};
enum FieldMenuId {
  FieldMenu_New = 1001, FieldMenu_NewSectionId = 1009, FieldMenu_Settings = 1015, FieldMenu_Delete = 1017,
  FieldMenu_FirstField = 1031
};

// The File menu: new/open/open-backup-dir only without a file, the rest that needs one only
// with one; the online backup download only with an online account (club name set); the logon
// settings, the tables and Exit always.
PopupMenu_Model FileMenu_Build(bool file_open, bool online_account, int language);
// The text of the file information dialog: creator, version, creation time and path.
std::string FileMenu_FileInfoText(const MatchFile_kk& match, int language);

// The Field menu: New Field (greyed without a file or in the right-click form), the fields
// as "name (id)" with the current one checked, then New section, settings and delete.
PopupMenu_Model FieldMenu_Build(FieldList_kk& match, bool file_open, bool right_click,
                                int language);
// Makes field `index` current; false when there is no such field.
bool FieldMenu_SelectField(FieldList_kk& match, int index);
// Deletes the current field: refused when it has sections, asked first; the first field then
// becomes current. True when a field was deleted.
bool FieldMenu_DeleteCurrent(FieldList_kk& match, int language,
                             const Prompt_Hooks& prompt);
// The switches of a section just made: self printing paused for the fixed-movement and
// sheet types, recorders paused from the match's second section on. Takes the mutex.
void FieldMenu_NewSectionPauses(FieldList_kk& match, GroupOne_kk& group, int match_type);
