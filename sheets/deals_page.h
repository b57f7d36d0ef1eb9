#pragma once
// The page of imported deals of a field or section: which deal group is on display, the
// copy the page paints from, the page layout, the window's menu rows, and importing from a
// PBN text and deleting a group. The page names its deal groups by (field name, section id)
// and finds them again under the match mutex for every paint and command, so a deleted
// section or field leaves the page empty, never dangling, and the double-dummy worker's
// writes are never read half done. Painting and menus use a copy taken under the mutex.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/bridge_deal.h"
#include "core/owner_mutex.h"
#include "model/round_number.h"
#include "platform/prompt.h"
#include "ui_kit/model/canvas.h"
#include "ui_kit/model/popup_menu_model.h"

class FieldList_kk;
class MatchLock;
class DealGroupMap;
class CDlg_ImportPBN_selected;

inline constexpr int DealsPage_PerPage = 24;
inline constexpr int DealsPage_TimerId = 3839;
inline constexpr int DealsPage_TimerMs = 2000;
inline constexpr const char* DealsPage_Face = "Microsoft Sans Serif";
inline constexpr const char* kDealsPage_EmptyFile = "PBN文件是空的或无法读取!||The PBN file is empty or cannot be read.||<其它>";
// Heads the list of the deals the PBN reader refused, one line each.
inline constexpr const char* kDealsPage_Skipped = "以下牌没有导入:||These boards were not imported:||<其它>";
inline constexpr const char* kDealsPage_ReadAs =
    "以下标签不只是牌号或牌型, 读法如下:||These tags hold more than a board number or a deal; they were read so:||<其它>";
inline constexpr const char* kDealsPage_DeleteQuestion = "要删除么?||Do you want to delete it?(cn:要删除么?)||<其它>";
inline constexpr const char* kDealsPage_OwnerGone =
    "赛段或本组已不存在.||The field or section does not exist any more.||<其它>";

enum DealsPageMenu : int {
  DealsPageMenu_Import = 2002,
  DealsPageMenu_Delete = 2004,
  DealsPageMenu_KeyBase = 2012,  // + deal-group key; 2013 and above choose a group
};

// The field by name and, above 0, its section by id.
struct DealsPage_Owner {
  std::string field_name;
  int section_id = 0;
};

// The caller holds the match mutex (`held`). nullptr when the field or section is gone.
const DealGroupMap* DealsPage_Resolve(const MatchLock& held, const FieldList_kk& match, const DealsPage_Owner& owner);
// Gives the changed deal groups back to their field or section; false when it is gone.
bool DealsPage_Store(const MatchLock& held, const FieldList_kk& match, const DealsPage_Owner& owner,
                     DealGroupMap groups);

// What the page shows of a field, read when it is opened.
struct DealsPage_Opening {
  bool found = false;
  int match_type = 0;
  int game_type = 0;  // 7 (never vulnerable) for the trick-scoring methods
  std::string name;   // field name, then " " and the section name for a section
};
// Takes the match mutex.
DealsPage_Opening DealsPage_Open(const FieldList_kk& match, const DealsPage_Owner& owner,
                                 const std::string& section_name);

// The round and session on display for round-by-round fields; it outlives the page.
RSnum_kk& DealsPage_ShownRS();

// A request other than (0, 0) becomes the shown one. Otherwise: (0, 0) for other match types
// and when there is no key; the shown one, corrected to the smallest key when it is (0, 0)
// or its key is gone. `keys` ascending.
RSnum_kk DealsPage_ShownRoundSession(RSnum_kk& shown, bool round_by_round, const std::vector<int>& keys,
                                     const RSnum_kk& requested);

// The copy a paint or menu works on.
struct DealsPage_Snapshot {
  bool has_group = false;  // a current group exists
  int key = 0;
  std::vector<DealList_kk::DealOne_kk> deals;  // of the current group, list order
  std::map<int, int> key_counts;               // every key of the list and its deal count
};

// The caller holds the match mutex; `groups` may be null (owner gone). Corrects `shown`.
DealsPage_Snapshot DealsPage_Take(const DealGroupMap* groups, int match_type, RSnum_kk& shown);
// Takes the mutex for the copy only.
DealsPage_Snapshot DealsPage_Take(const FieldList_kk& match, const DealsPage_Owner& owner,
                                  int match_type, RSnum_kk& shown);

int DealsPage_PageCount(const DealsPage_Snapshot& snapshot);
// The deals of page p (from 1) that can be drawn: board 1 and above, a 52-character text.
std::vector<DealList_kk::DealOne_kk> DealsPage_DealsOfPage(const DealsPage_Snapshot& snapshot, int page);

struct DealsPage_Grid {
  int columns = 3;
  int rows = 4;
  int band = 1500;  // caption band above the cells
};
DealsPage_Grid DealsPage_GridFor(int deal_count);

// "<name> 牌型表" in the language: the event and section before the sheet, as every sheet is titled.
std::string DealsPage_Title(const std::string& name, int language);
// The caption of the page: the name and, for a key above 0, the round and session.
std::string DealsPage_Caption(const std::string& name, int key, int language);

// Draws page p in the page rectangle, with `body` its body for the mode. On the screen
// (mode 0) cells outside `clip` are skipped.
void DealsPage_Draw(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& body, const Gdi_Rect& clip, int page_no,
                    int mode, const DealsPage_Snapshot& snapshot, const std::string& name, int game_type,
                    int language);

void DealsPage_AppendMenu(PopupMenu_Model& menu, int language, const DealsPage_Snapshot& snapshot,
                          bool round_by_round, const RSnum_kk& shown);

// The deal-group key a dialog's round and session give (0 for other match types).
int DealsPage_ImportKey(int match_type, int round, int session);

enum DealsPageImport : int {
  DealsPageImport_Done = 0,
  DealsPageImport_Cancelled = 1,
  DealsPageImport_Failed = 2,  // `message` says why
};
struct DealsPage_ImportResult {
  DealsPageImport status = DealsPageImport_Cancelled;
  std::string message;  // bilingual
};

// Reads the PBN text, lets `run_dialog` choose boards, round and session (with the mutex
// free; false on Cancel), and replaces that group's deals by the chosen ones in file order
// under the mutex. The chosen round and session become the shown ones for a key above 0.
[[nodiscard]] DealsPage_ImportResult DealsPage_Import(FieldList_kk& match,
                                                      const DealsPage_Owner& owner, int match_type,
                                                      const std::string& pbn_text, int language,
                                                      const std::function<bool(CDlg_ImportPBN_selected&)>& run_dialog,
                                                      RSnum_kk& shown, const Prompt_Hooks& prompt);
// Removes the shown group (key 0 for other match types) under the mutex; false when there
// was nothing to remove.
bool DealsPage_Delete(FieldList_kk& match, const DealsPage_Owner& owner, int match_type,
                      const RSnum_kk& shown);
