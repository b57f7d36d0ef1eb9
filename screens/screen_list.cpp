/*
 * Keeps the big screens in a plain vector that the caller owns and finds them by comparing the IP
 * text exactly, so one address typed in two ways counts as two screens. File reading and writing
 * share one JSON conversion, which keeps the order of the list. Changes stay in the caller's
 * vector until ScreenList_LoadSave is called to save. The row text made for dialogs starts with
 * the IP, so a selected row can be traced back to its screen by cutting the IP out again.
 */
#include "screens/screen_list.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"

namespace {

// These names are the stored format: a changed one would leave that value unread in files saved
// before.
constexpr const char* kKey_List = "_o";
constexpr const char* kKey_IP = "1";
constexpr const char* kKey_Width = "3";
constexpr const char* kKey_Height = "5";
constexpr const char* kKey_Description = "7";

ScreenList::iterator FindFirst(ScreenList& list, const std::string& ip) {
  return std::find_if(list.begin(), list.end(),
                      [&](const ScreenOne_setting& s) { return s.IP() == ip; });
}
ScreenList::const_iterator FindFirst(const ScreenList& list, const std::string& ip) {
  return std::find_if(list.begin(), list.end(),
                      [&](const ScreenOne_setting& s) { return s.IP() == ip; });
}

}  // namespace

const std::string& ScreenList_Path() {
  static const std::string path = DataFolder_Path() + kScreenList_FileName;
  return path;
}

void ScreenList_LoadSave(ScreenList& list, bool save) {
  if (!save) {
    const std::string text = File_ReadText(ScreenList_Path());
    // Returns before ScreenList_Serialize, which would clear the list.
    if (text.empty()) return;
    Json::Value root;
    (void)Json_FromText(text, root);  // a text that does not parse reads as no screens
    ScreenList_Serialize(list, root, false);
    return;
  }
  Json::Value root;
  ScreenList_Serialize(list, root, true);
  if (root.isNull()) return;
  (void)File_WriteText(ScreenList_Path(), Json_ToText(root), Lang_English);
}

void ScreenList_Serialize(ScreenList& list, Json::Value& root, bool write) {
  if (write) {
    // Starts as a null value that the first append turns into an array; with no screens it stays
    // null, which the null test in ScreenList_LoadSave relies on.
    Json::Value array;
    for (const ScreenOne_setting& screen : list) {
      Json::Value one(Json::objectValue);
      Json_SetString(one, kKey_IP, screen.IP());
      Json_SetInt(one, kKey_Width, screen.Width());
      Json_SetInt(one, kKey_Height, screen.Height());
      Json_SetString(one, kKey_Description, screen.Description());
      array.append(std::move(one));
    }
    Json_SetMember(root, kKey_List, std::move(array));
    return;
  }
  // Cleared before the member is checked, so a root without a proper array gives an empty list,
  // not the old one.
  list.clear();
  const Json::Value array = Json_GetMember(root, kKey_List);
  if (!array.isArray()) return;
  for (const Json::Value& one : array) {
    list.emplace_back(Json_GetString(one, kKey_IP), Json_GetInt(one, kKey_Width),
                      Json_GetInt(one, kKey_Height), Json_GetString(one, kKey_Description));
  }
}

// Duplicates are not looked for here; CDlgScreen_AddModify::OnOk refuses a used IP before this is
// reached.
void ScreenList_Add(ScreenList& list, const std::string& ip, int width, int height,
                    const std::string& description) {
  list.emplace_back(ip, width, height, description);
}

bool ScreenList_Contains(const ScreenList& list, const std::string& ip) {
  return FindFirst(list, ip) != list.end();
}

ScreenOne_setting ScreenList_Find(const ScreenList& list, const std::string& ip) {
  const auto it = FindFirst(list, ip);
  return it == list.end() ? ScreenOne_setting() : *it;
}

void ScreenList_GetSize(const ScreenList& list, const std::string& ip, int& width, int& height) {
  const auto it = FindFirst(list, ip);
  // Each side is raised on its own: a stored 80 x 1080 is reported as 100 x 1080.
  width = it == list.end() ? kScreenList_MinSize : std::max(it->Width(), kScreenList_MinSize);
  height = it == list.end() ? kScreenList_MinSize : std::max(it->Height(), kScreenList_MinSize);
}

bool ScreenList_UpdateSize(ScreenList& list, const std::string& ip, int width, int height) {
  const auto it = FindFirst(list, ip);
  if (it == list.end()) return false;
  const auto moved = [](int a, int b) {
    // Widened to long long first, because the difference of two ints can overflow an int.
    return std::llabs(static_cast<long long>(a) - b) >= kScreenList_SizeTolerance;
  };
  // One side moving far enough stores both. From 1920 x 1080, a report of 1925 x 1085 is ignored,
  // while 1920 x 1090 is stored.
  if (!moved(it->Width(), width) && !moved(it->Height(), height)) return false;
  it->SetWidth(width);
  it->SetHeight(height);
  return true;
}

// Overwrites the record in place, so the screen keeps its position. It is searched by the old IP
// because the new record may carry another one.
void ScreenList_Modify(ScreenList& list, const std::string& old_ip, const ScreenOne_setting& screen) {
  const auto it = FindFirst(list, old_ip);
  if (it == list.end()) return;
  it->SetIP(screen.IP());
  it->SetWidth(screen.Width());
  it->SetHeight(screen.Height());
  it->SetDescription(screen.Description());
}

void ScreenList_Delete(ScreenList& list, const std::string& ip) {
  const auto it = FindFirst(list, ip);
  if (it != list.end()) list.erase(it);
}

bool ScreenList_MoveUp(ScreenList& list, const std::string& ip) {
  const auto it = FindFirst(list, ip);
  if (it == list.end() || it == list.begin()) return false;
  // Exchanges the records with the row above; the first row was turned away because nothing
  // precedes it.
  std::swap(*it, *(it - 1));
  return true;
}

bool ScreenList_MoveDown(ScreenList& list, const std::string& ip) {
  // Searches from the back, so rit - 1 is the record after the match in list order, and rit equal
  // to rbegin means the last row, which cannot go lower.
  const auto rit = std::find_if(list.rbegin(), list.rend(),
                                [&](const ScreenOne_setting& s) { return s.IP() == ip; });
  if (rit == list.rend() || rit == list.rbegin()) return false;
  std::swap(*rit, *(rit - 1));
  return true;
}

std::string ScreenList_ItemText(const ScreenOne_setting& screen) {
  std::string text = screen.IP() + " (";
  if (!screen.Description().empty()) text += screen.Description() + " ";
  return text + std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()) + ")";
}

std::string ScreenList_IpOfItemText(const std::string& text) {
  // Undoes ScreenList_ItemText. The first " (" is taken, so brackets inside the description do no
  // harm, and when none is found npos makes substr return the whole text.
  return text.substr(0, text.find(" ("));
}

bool TextList_Contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

void ScreenList_FillListCtrl(const ScreenList& list, std::vector<ScreenList_Item>& rows,
                             const std::string& selected_ip,
                             const std::vector<std::string>* checked_ips) {
  for (const ScreenOne_setting& screen : list) {
    ScreenList_Item row;
    row.text = ScreenList_ItemText(screen);
    row.selected = screen.IP() == selected_ip;
    if (checked_ips && TextList_Contains(*checked_ips, screen.IP())) {
      row.checked = true;
      row.selected = true;
    }
    rows.push_back(std::move(row));
  }
}
