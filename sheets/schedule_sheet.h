#pragma once
// The schedule of a field or section as a grid table, and the commands of its window on the
// round-time list. The window names its list by owner (field name, section id) and finds it
// again under the match mutex every time, so a list that went with its section, field or
// match is never touched: the window then shows its header alone and its commands do
// nothing. Dialogs and questions come through callbacks that run with the mutex free.
#include <functional>
#include <mutex>
#include <string>

#include "core/owner_mutex.h"
#include "core/time_value.h"
#include "sheets/sheet_classes.h"
#include "ui_kit/model/popup_menu_model.h"

class FieldList_kk;
class MatchLock;
class RoundStartEnd_list;
class MatchLock;

// The field by its name and, above 0, its section by id.
struct ScheduleSheet_Owner {
  std::string field_name;
  int section_id = 0;
  bool operator==(const ScheduleSheet_Owner&) const = default;
};

enum ScheduleSheetMenu : int {
  ScheduleSheetMenu_Delete = 2002,  // row menu
  ScheduleSheetMenu_Modify = 2004,  // row menu
  ScheduleSheetMenu_Add = 2002,     // window menu
};
inline constexpr int kScheduleSheet_ClickId = 1;
inline constexpr const char* kScheduleSheet_DeleteQuestion = "要删除吗?||Delete?(cn:要删除吗)||<其它>";

// The caller holds the match mutex (`held`). nullptr when the field or section is gone.
const RoundStartEnd_list* ScheduleSheet_Resolve(const MatchLock& held, const FieldList_kk& match,
                                                const ScheduleSheet_Owner& owner);
// Gives the changed list back to its field or section; false when it is gone.
bool ScheduleSheet_Store(const MatchLock& held, const FieldList_kk& match, const ScheduleSheet_Owner& owner,
                         const RoundStartEnd_list& list);
// The caller holds the match mutex. The title names the event and, for a section's list, the
// section (`name`). Without a list the header row alone.
SheetGridContent ScheduleSheet_Build(const ScheduleSheet_Owner& owner, const std::string& name,
                                     const RoundStartEnd_list* list, int language);

PopupMenu_Model ScheduleSheet_RowMenu(int language);
// A separator and "添加...".
void ScheduleSheet_AppendMenu(PopupMenu_Model& menu, int language);

// Row menu 2002: asks with the mutex free; on OK removes the key under it. True when a
// record went.
bool ScheduleSheet_Delete(FieldList_kk& match, const ScheduleSheet_Owner& owner, int key,
                          const std::function<bool()>& confirm);
// Row menu 2004: reads the key's times under the mutex, lets `edit` change them with the
// mutex free (false: cancelled), then stores them when the key is still there. True when
// stored.
bool ScheduleSheet_Modify(FieldList_kk& match, const ScheduleSheet_Owner& owner, int key,
                          const std::function<bool(TimeValue& start, TimeValue& end)>& edit);
