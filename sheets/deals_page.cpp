/*
 * Finds the deal groups of a field or section, copies the current group out under the match lock,
 * and pages and draws from that copy. Painting runs from DealsPage_Take to DealsPage_Draw, which
 * needs no lock because the snapshot owns its deals. Import and delete copy the whole group map,
 * change the copy and store it back within one lock span. Groups are keyed by round * 10 + session
 * in round-by-round match types and by 0 in the others. The shown round and session is passed in
 * by reference, and taking a snapshot may correct it.
 */
#include "sheets/deals_page.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "model/deal_groups.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "platform/prompt.h"
#include "sheets/deal_diagram.h"
#include "sheets/sheet_dialogs.h"
#include "ui_kit/model/a4_page.h"
#include "ui_kit/model/gdi_draw.h"
#include "core/owner_mutex.h"

namespace {

constexpr int kFlags_CentredLine = 0x125;
constexpr int kDealTextLength = 52;

}  // namespace

const DealGroupMap* DealsPage_Resolve(const MatchLock& held, const FieldList_kk& match, const DealsPage_Owner& owner) {
  // What it hands back lives in the match: read only while the proof's lock is held.
  MATCH_CHECK_OR(held, match, nullptr);
  const FieldOne_kk* field = match.FindField_byName(owner.field_name);
  if (field == nullptr) return nullptr;
  // An id of 0 or below means the field's own groups. An id above 0 that is not found gives
  // nullptr rather than the field's groups, so a deleted section never shows the deals of its
  // field.
  if (owner.section_id <= 0) return &field->DealGroups();
  const GroupOne_kk* section = field->FindGroup_byId(owner.section_id);
  return section != nullptr ? &section->DealGroups() : nullptr;
}

// The owner is looked up again because DealsPage_Resolve hands out const groups only. The map
// takes the place of the owner's groups, so it must also hold the groups that did not change. When
// the owner is gone the map is dropped.
bool DealsPage_Store(const MatchLock& held, const FieldList_kk& match, const DealsPage_Owner& owner,
                     DealGroupMap groups) {
  FieldOne_kk* field = match.FindField_byName(owner.field_name);
  if (field == nullptr) return false;
  if (owner.section_id <= 0) {
    field->Set_DealGroups(held, std::move(groups));
    return true;
  }
  GroupOne_kk* section = field->FindGroup_byId(owner.section_id);
  if (section == nullptr) return false;
  section->Set_DealGroups(held, std::move(groups));
  return true;
}

DealsPage_Opening DealsPage_Open(const FieldList_kk& match, const DealsPage_Owner& owner,
                                 const std::string& section_name) {
  DealsPage_Opening opening;
  const MatchLock lock(match);
  const FieldOne_kk* field = match.FindField_byName(owner.field_name);
  // The name is filled in before the field is checked, so a missing field still returns a name,
  // with both types left at 0. A missing section leaves `found` false but still gets the types of
  // its field.
  opening.name = owner.field_name;
  if (owner.section_id > 0) opening.name += " " + section_name;
  if (field == nullptr) return opening;
  opening.found = DealsPage_Resolve(lock, match, owner) != nullptr;
  opening.match_type = field->Get_MatchType();
  opening.game_type = field->GameType();
  return opening;
}

RSnum_kk& DealsPage_ShownRS() {
  // One value for the whole program: whoever changes it through the reference changes it for every
  // other user of this function.
  static RSnum_kk shown;
  return shown;
}

RSnum_kk DealsPage_ShownRoundSession(RSnum_kk& shown, bool round_by_round, const std::vector<int>& keys,
                                     const RSnum_kk& requested) {
  // A request is taken as it is, without looking for its key, so a round without deals can become
  // the shown one. A later call without a request corrects that: with keys 11, 12, 21 and 31
  // shown, 31 is not found and the front key, 11, becomes the shown one.
  if (requested.Code() != 0) {
    shown = requested;
    return shown;
  }
  if (!round_by_round || keys.empty()) return RSnum_kk();
  if (shown.Code() == 0 || std::find(keys.begin(), keys.end(), shown.Code()) == keys.end())
    shown = RSnum_kk::FromCode(keys.front());
  return shown;
}

DealsPage_Snapshot DealsPage_Take(const DealGroupMap* groups, int match_type, RSnum_kk& shown) {
  DealsPage_Snapshot snapshot;
  if (groups == nullptr || groups->empty()) return snapshot;
  std::vector<int> keys;
  // The correction of `shown` takes the front key as the smallest, so it relies on this walk going
  // in ascending key order.
  for (const auto& [key, list] : *groups) {
    keys.push_back(key);
    snapshot.key_counts[key] = list.Count();
  }
  const bool round_by_round = MatchType_IsRoundByRound(match_type);
  // Match types without rounds keep their single group under key 0 and leave `shown` untouched.
  int key = 0;
  if (round_by_round) {
    key = DealsPage_ShownRoundSession(shown, true, keys, RSnum_kk()).Code();
    // The counts are already filled in at this point, so the menu can list the groups even when
    // none is current.
    if (key == 0) return snapshot;
  }
  const auto found = groups->find(key);
  if (found == groups->end()) return snapshot;
  snapshot.has_group = true;
  snapshot.key = key;
  snapshot.deals = found->second.Deals();
  return snapshot;
}

DealsPage_Snapshot DealsPage_Take(const FieldList_kk& match, const DealsPage_Owner& owner,
                                  int match_type, RSnum_kk& shown) {
  // The lock lives until the snapshot is complete. Releasing it earlier would leave the copy
  // reading through a pointer into the match that another thread may change.
  const MatchLock lock(match);
  return DealsPage_Take(DealsPage_Resolve(lock, match, owner), match_type, shown);
}

int DealsPage_PageCount(const DealsPage_Snapshot& snapshot) {
  const int n = static_cast<int>(snapshot.deals.size());
  // Rounds up: 24 deals give 1 page, 25 give (25 + 23) / 24 = 2. No deals still give one page,
  // which carries the notice or the caption.
  return n > 0 ? (n + DealsPage_PerPage - 1) / DealsPage_PerPage : 1;
}

std::vector<DealList_kk::DealOne_kk> DealsPage_DealsOfPage(const DealsPage_Snapshot& snapshot, int page) {
  std::vector<DealList_kk::DealOne_kk> deals;
  const int n = static_cast<int>(snapshot.deals.size());
  if (page < 1) return deals;
  // The page is cut by list position before unusable deals are dropped, so the cuts agree with
  // DealsPage_PageCount. Page 2 covers positions 24 to 47, and two bad deals there leave it with
  // 22 rather than pulling two from page 3. The wide type keeps a huge page number from
  // overflowing, and a page past the end gives an empty loop.
  const long long first = static_cast<long long>(page - 1) * DealsPage_PerPage;
  const long long end = std::min<long long>(static_cast<long long>(page) * DealsPage_PerPage, n);
  for (long long i = first; i < end; ++i) {
    const DealList_kk::DealOne_kk& deal = snapshot.deals[static_cast<size_t>(i)];
    if (deal.GetBoardNumber() < 1 || deal.GetDealText().size() != static_cast<size_t>(kDealTextLength)) continue;
    deals.push_back(deal);
  }
  return deals;
}

// The grids hold 12, 20 and 24 cells, the last being exactly DealsPage_PerPage. Raising that
// constant needs a larger grid here, or the extra deals are drawn below the body.
DealsPage_Grid DealsPage_GridFor(int deal_count) {
  if (deal_count <= 12) return {3, 4, 1500};
  if (deal_count <= 20) return {4, 5, 1500};
  return {4, 6, 1000};
}

std::string DealsPage_Title(const std::string& name, int language) {
  const std::string sheet = Text_SelectLanguage("牌型表||Deals||<其它>", language);
  return name.empty() ? sheet : name + " " + sheet;
}

std::string DealsPage_Caption(const std::string& name, int key, int language) {
  if (key <= 0) return name;
  return name + " " + RoundSession_DisplayName(language, RSnum_kk::FromCode(key), "");
}

void DealsPage_Draw(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& body, const Gdi_Rect& clip, int page_no,
                    int mode, const DealsPage_Snapshot& snapshot, const std::string& name, int game_type,
                    int language) {
  // The caller's font is kept here and has to be selected again on both ways out, the early return
  // included.
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(1000, DealsPage_Face));
  dc.SetOpaqueBackground(false);
  if (!snapshot.has_group) {
    // Centring in the upper half puts the notice a quarter of the way down the page.
    const Gdi_Rect upper{page.left, page.top, page.right, (page.top + page.bottom) / 2};
    dc.DrawText(Text_SelectLanguage("没有牌型||No Deals||<其它>", language), upper, kFlags_CentredLine);
    dc.SelectFont(old_font);
    return;
  }
  const std::vector<DealList_kk::DealOne_kk> deals = DealsPage_DealsOfPage(snapshot, page_no);
  const int n = static_cast<int>(deals.size());
  // Every page in the grid of the first: a last page of a few deals draws them at the size of
  // the others, not larger.
  const DealsPage_Grid grid =
      DealsPage_GridFor(page_no == 1 ? n : static_cast<int>(DealsPage_DealsOfPage(snapshot, 1).size()));
  // The band sets the height of the caption strip, its inset at both sides and its font size: 1500
  // gives 67 * 1500 / 100 = 1005, and 1000 gives 670.
  const int o = grid.band;
  const Gdi_Rect area{body.left, body.top + o, body.right, body.bottom};
  dc.SelectFont(Gdi_FontSpec(450, A4_Face));
  const int cell_w = area.Width() / grid.columns;
  const int cell_h = area.Height() / grid.rows;
  for (int i = 0; i < n; ++i) {
    // Cells fill row by row: with 3 columns, deal index 5 lands in column 2 of row 1, both counted
    // from 0.
    const int x = area.left + (i % grid.columns) * cell_w;
    const int y = area.top + (i / grid.columns) * cell_h;
    const Gdi_Rect cell{x, y, x + cell_w, y + cell_h};
    // Modes other than the screen ignore `clip` and draw every cell.
    if (mode == Output_Screen && !cell.Intersects(clip)) continue;
    Deal_PaintDiagram(dc, game_type, language, cell, deals[static_cast<size_t>(i)], "", "");
  }
  // A long event name shrinks the caption rather than running off the page.
  dc.SelectFont(Gdi_FontSpec(67 * o / 100, DealsPage_Face));
  Gdi_DrawTextRect(kFlags_CentredLine, dc, DealsPage_Caption(name, snapshot.key, language), DealsPage_Face,
                   67 * o / 100, false, Color_None, {body.left + o, body.top, body.right - o, body.top + o});
  dc.SelectFont(old_font);
}

void DealsPage_AppendMenu(PopupMenu_Model& menu, int language, const DealsPage_Snapshot& snapshot,
                          bool round_by_round, const RSnum_kk& shown) {
  auto text = [language](const char* literal) { return Text_SelectLanguage(literal, language); };
  menu.AddSeparator();
  menu.AddItem(DealsPageMenu_Import, text("导入PBN发牌...||Import PBN deals...||<其它>"));
  menu.AddItem(DealsPageMenu_Delete, text("删除当前PBN发牌...||Delete current PBN deals...||<其它>"),
               snapshot.has_group);
  menu.AddSeparator();
  if (!round_by_round) return;
  for (const auto& [key, count] : snapshot.key_counts) {
    const std::string label =
        RoundSession_DisplayName(language, RSnum_kk::FromCode(key), "") + " (" + std::to_string(count) + ")";
    // The key travels in the item id: key 11 gives 2012 + 11 = 2023, and subtracting the base
    // gives it back.
    menu.AddItem(DealsPageMenu_KeyBase + key, label, true, key == shown.Code());
  }
}

int DealsPage_ImportKey(int match_type, int round, int session) {
  if (!MatchType_IsRoundByRound(match_type)) return 0;
  // Round 3, session 2 gives 32, and a negative session counts as 0, giving 30. Sessions must stay
  // below 10, since round 1 session 10 would share key 20 with round 2 session 0.
  return round * 10 + std::max(session, 0);
}

DealsPage_ImportResult DealsPage_Import(FieldList_kk& match, const DealsPage_Owner& owner,
                                        int match_type, const std::string& pbn_text, int language,
                                        const std::function<bool(CDlg_ImportPBN_selected&)>& run_dialog,
                                        RSnum_kk& shown, const Prompt_Hooks& prompt) {
  DealsPage_ImportResult result;
  if (pbn_text.empty()) {
    result.status = DealsPageImport_Failed;
    result.message = Text_SelectLanguage(kDealsPage_EmptyFile, language);
    return result;
  }
  DealList_kk read;
  // Deals the reader refuses are left out of the dialog; the director is told which and why
  // before choosing, so a short list is never a riddle.
  std::string read_as;
  const std::string refused = read.ReadPBN(pbn_text, &read_as);
  std::string notice;
  if (!refused.empty())
    notice = Text_SelectLanguage(kDealsPage_Skipped, language) + "\n" + Text_SelectLanguage(refused, language);
  if (!read_as.empty())
    notice += (notice.empty() ? "" : "\n\n") + Text_SelectLanguage(kDealsPage_ReadAs, language) + "\n" +
              Text_SelectLanguage(read_as, language);
  if (!notice.empty()) prompt.ShowMessage(notice);
  CDlg_ImportPBN_selected dialog;
  dialog.Set_Language(language);
  dialog.Set_BoardNumbers(read.BoardNumbers());
  dialog.Set_AskRound(MatchType_IsRoundByRound(match_type));
  dialog.Set_MultiSession(match_type == MatchType_TeamRoundRobin || match_type == MatchType_TeamKnockout);
  // A missing `run_dialog` counts as Cancel, the status the result starts with. The match lock is
  // not taken until the dialog has closed, so the owner may vanish meanwhile and is looked up
  // afresh below.
  if (!run_dialog || !OwnerMutex_RunDialog(run_dialog, dialog)) return result;
  const int key = DealsPage_ImportKey(match_type, dialog.Get_Round(), dialog.Get_Session());
  const std::vector<int> chosen = dialog.Get_BoardNumbers();
  const std::set<int> boards(chosen.begin(), chosen.end());
  {
    const MatchLock lock(match);
    const DealGroupMap* shown_groups = DealsPage_Resolve(lock, match, owner);
    if (shown_groups == nullptr) {
      result.status = DealsPageImport_Failed;
      result.message = kDealsPage_OwnerGone;
      return result;
    }
    // Copy, change and store stay under one lock, so a write made by another thread in between
    // cannot be lost. Working on the full map keeps the other rounds, and indexing by `key`
    // creates the group if it is new.
    DealGroupMap groups = *shown_groups;
    groups[key].CopyFrom(read, &boards);
    DealsPage_Store(lock, match, owner, std::move(groups));
  }
  // Key 0 names no round and session, so the shown one stays as it was.
  if (key >= 1) shown = RSnum_kk::FromCode(key);
  result.status = DealsPageImport_Done;
  return result;
}

bool DealsPage_Delete(FieldList_kk& match, const DealsPage_Owner& owner, int match_type,
                      const RSnum_kk& shown) {
  const int key = MatchType_IsRoundByRound(match_type) ? shown.Code() : 0;
  const MatchLock lock(match);
  const DealGroupMap* shown_groups = DealsPage_Resolve(lock, match, owner);
  if (shown_groups == nullptr) return false;
  DealGroupMap groups = *shown_groups;
  // Nothing is stored unless a group was really erased. `shown` still names the deleted group
  // afterwards, and the next DealsPage_Take moves it to the smallest key left.
  return groups.erase(key) > 0 && DealsPage_Store(lock, match, owner, std::move(groups));
}
