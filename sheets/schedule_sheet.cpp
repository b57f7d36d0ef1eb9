/*
 * Builds the grid for one round-time list and its menus, and carries out the delete and modify
 * commands on that list. Both commands work the same way: take the match lock, find the list
 * through its owner, change a copy, and hand the copy back through ScheduleSheet_Store. The
 * confirm and edit callbacks run outside the lock, so the list is looked up afresh after them. A
 * row's key travels in its cells' click data and is the same key the commands take.
 */
#include "sheets/schedule_sheet.h"

#include "core/text_bilingual.h"
#include "dialogs/model/dialog_texts.h"
#include "model/deal_groups.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/match_texts.h"
#include "model/section.h"
#include "model/section_queries.h"

namespace {

using Cell = GridInfo_kk::Grid_CellInfo_kk;
using Row = GridInfo_kk::Grid_RowInfo_kk;

constexpr float kWeight = 30;
constexpr const char* kText_Title = "日程表||Schedule||<其它>";
constexpr const char* kText_Round = "轮次||Round||<其它>";
constexpr const char* kText_Name = "名||Name||<其它>";
constexpr const char* kText_Add = "添加...||Add [cn:添加]...||<其它>";

Cell MakeCell(const std::string& text, int alignment, int border) {
  Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText(text, kWeight);
  cell.Set_Alignment(alignment);
  cell.Set_BorderFlags(border);
  return cell;
}

// Puts the record's key in Second, so a click on any cell wrapped here names the same record.
// First and Third are set to 0 outright, as this sheet has nothing to put in them.
Cell Clickable(Cell cell, int key) {
  cell.Click().Set_ID(kScheduleSheet_ClickId);
  cell.Click().Set_First(0);
  cell.Click().Set_Second(key);
  cell.Click().Set_Third(0);
  return cell;
}

}  // namespace

const RoundStartEnd_list* ScheduleSheet_Resolve(const MatchLock& held, const FieldList_kk& match,
                                                const ScheduleSheet_Owner& owner) {
  // What it hands back lives in the match: read only while the proof's lock is held.
  MATCH_CHECK_OR(held, match, nullptr);
  const FieldOne_kk* field = match.FindField_byName(owner.field_name);
  if (field == nullptr) return nullptr;
  // A section id of 0 or less stands for the field's own list. ScheduleSheet_Store makes the same
  // choice, and the two must agree or a change would land in a different list from the one shown.
  if (owner.section_id <= 0) return &field->RoundTimes();
  const GroupOne_kk* section = field->FindGroup_byId(owner.section_id);
  return section != nullptr ? &section->RoundTimes() : nullptr;
}

bool ScheduleSheet_Store(const MatchLock& held, const FieldList_kk& match, const ScheduleSheet_Owner& owner,
                         const RoundStartEnd_list& list) {
  FieldOne_kk* field = match.FindField_byName(owner.field_name);
  if (field == nullptr) return false;
  if (owner.section_id <= 0) {
    field->Set_RoundTimes(held, list);
    return true;
  }
  GroupOne_kk* section = field->FindGroup_byId(owner.section_id);
  if (section == nullptr) return false;
  section->Set_RoundTimes(held, list);
  return true;
}

SheetGridContent ScheduleSheet_Build(const ScheduleSheet_Owner& owner, const std::string& name,
                                     const RoundStartEnd_list* list, int language) {
  auto text = [language](const char* literal) { return Text_SelectLanguage(literal, language); };
  SheetGridContent content;
  content.title = Utf8_ToWide(
      SheetTitle_Compose(owner.field_name, owner.section_id > 0 ? name : std::string(), "", text(kText_Title)));
  // The columns have to be known before the first row is made, so the list is scanned once
  // beforehand. One named record gives every row a name cell, and one key ending in 1 or more
  // makes every round text mention its session: key 21 does (21 % 10 = 1), key 20 does not.
  bool named = false;
  bool with_session = false;
  if (list != nullptr) {
    for (const auto& [key, record] : list->Records()) {
      named = named || !record.Get_Name().empty();
      with_session = with_session || key % 10 >= 1;
    }
  }
  // The heading cells go in the same order as the cells of each row below, and both test `named`,
  // so the columns stay in step.
  Row& templ = content.grid.TemplateRow();
  templ.Cells().push_back(MakeCell(text(kText_Round), DrawText_Center, CellBorder_Default));
  if (named) templ.Cells().push_back(MakeCell(text(kText_Name), DrawText_Center, CellBorder_Default));
  templ.Cells().push_back(MakeCell(text(kText_TimeLabel), DrawText_Right, CellBorder_Bottom));
  templ.Cells().push_back(MakeCell("", DrawText_Left, CellBorder_Default));
  if (list == nullptr) return content;

  // A date is printed where it differs from the row above: rows on days A, A, B show A, blank, B.
  // Starting from an empty text lets the first row print its own.
  std::string last_date;
  for (const auto& [key, record] : list->Records()) {
    Row row;
    row.Cells().push_back(Clickable(
        MakeCell(RSnum_NameText(RSnum_kk::FromCode(key), with_session, language), DrawText_Center, CellBorder_Default),
        key));
    if (named) row.Cells().push_back(Clickable(MakeCell(record.Get_Name(), DrawText_Center, CellBorder_Default), key));
    const std::string date = Time_ToIsoDate(record.Get_Start());
    row.Cells().push_back(MakeCell(date == last_date ? "" : date, DrawText_Right, CellBorder_Bottom));
    last_date = date;
    const std::string range =
        " " + Time_ToHourMinute(record.Get_Start()) + " - " + Time_ToHourMinute(record.Get_End());
    row.Cells().push_back(Clickable(MakeCell(range, DrawText_Left, CellBorder_Default), key));
    content.grid.Rows().push_back(std::move(row));
  }
  return content;
}

PopupMenu_Model ScheduleSheet_RowMenu(int language) {
  PopupMenu_Model menu;
  menu.AddItem(ScheduleSheetMenu_Delete, Text_SelectLanguage(kText_ButtonDelete, language));
  menu.AddItem(ScheduleSheetMenu_Modify, Text_SelectLanguage(kText_ButtonModify, language));
  return menu;
}

void ScheduleSheet_AppendMenu(PopupMenu_Model& menu, int language) {
  menu.AddSeparator();
  menu.AddItem(ScheduleSheetMenu_Add, Text_SelectLanguage(kText_Add, language));
}

bool ScheduleSheet_Delete(FieldList_kk& match, const ScheduleSheet_Owner& owner, int key,
                          const std::function<bool()>& confirm) {
  // The question comes before the lock, so the match is not held while the user thinks.
  if (!confirm()) return false;
  const MatchLock lock(match);
  const RoundStartEnd_list* shown = ScheduleSheet_Resolve(lock, match, owner);
  if (shown == nullptr) return false;
  // Remove works on a copy. When it reports that the key was not there, the && skips the store and
  // the match keeps its list as it was.
  RoundStartEnd_list list = *shown;
  return list.Remove(key) && ScheduleSheet_Store(lock, match, owner, list);
}

bool ScheduleSheet_Modify(FieldList_kk& match, const ScheduleSheet_Owner& owner, int key,
                          const std::function<bool(TimeValue& start, TimeValue& end)>& edit) {
  // Declared outside the locked block so the copied times outlive the lock and can be edited
  // without it.
  std::pair<TimeValue, TimeValue> times;
  {
    const MatchLock lock(match);
    const RoundStartEnd_list* list = ScheduleSheet_Resolve(lock, match, owner);
    if (list == nullptr) return false;
    times = list->Get(RSnum_kk::FromCode(key));
  }
  if (!edit(times.first, times.second)) return false;
  // The first pointer is not reused: the match may have changed during the edit. The list is found
  // and copied again, so changes made meanwhile to other records are kept and just this key's
  // times are replaced.
  const MatchLock lock(match);
  const RoundStartEnd_list* shown = ScheduleSheet_Resolve(lock, match, owner);
  if (shown == nullptr) return false;
  RoundStartEnd_list list = *shown;
  return list.SetTimes(key, times.first, times.second) && ScheduleSheet_Store(lock, match, owner, list);
}
