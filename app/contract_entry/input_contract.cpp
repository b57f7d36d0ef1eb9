/*
 * Works out the contract entry window without drawing anything: it turns cell codes into captions
 * and rectangles, keys into results, and results into enabled or selected cells. Collect walks the
 * current field once and stores plain numbers as keys. Resolve later walks the match again from
 * such a key, so a caller holds no pointer between two locks. Layout, captions and rules all go by
 * the same cell codes, and a code outside the known ranges gets "error", an empty rectangle or
 * false. The pointers Resolve gives out are good only while the caller holds the match mutex.
 */
#include "app/contract_entry/input_contract.h"

#include "core/bridge_auction.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/match_texts.h"
#include "core/text_util.h"
#include "model/section.h"
#include "model/signup_list.h"
#include "model/session.h"
#include "model/table.h"

namespace {

// With the header's numbers this is 10132 to 10166, so pass (10167), cancel (10170), X and XX fall
// outside and are tested one by one.
bool IsBidCell(int code) { return code >= CellCode_CallBase + Call_FirstBid && code <= CellCode_CallBase + Call_LastBid; }
bool IsSeatCell(int code) { return code >= CellCode_North && code <= CellCode_North + 3; }
bool IsResultCell(int code) {
  return code >= CellCode_ResultBase + kResult_Min && code <= CellCode_ResultBase + kResult_Max;
}
// The four adjustment codes must stay consecutive (20101 to 20104), since this test and the list
// of cells both run over them as one range.
bool IsAdjustCell(int code) { return code >= CellCode_AdjustNS && code <= CellCode_PresetEW; }

Gdi_Rect Box(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

}  // namespace

const std::vector<int>& InputContract_CellCodes() {
  // Built at the first call and then shared, so the reference stays valid for the rest of the
  // program.
  static const std::vector<int> codes = [] {
    std::vector<int> c;
    // Runs on to CellCode_Pass, one past the last bid, so this loop adds the 35 bids and pass.
    for (int code = CellCode_CallBase + Call_FirstBid; code <= CellCode_Pass; ++code) c.push_back(code);
    c.push_back(CellCode_Cancel);
    c.push_back(CellCode_Double);
    c.push_back(CellCode_Redouble);
    for (int seat = 0; seat < 4; ++seat) c.push_back(CellCode_North + seat);
    for (int r = kResult_Min; r <= kResult_Max; ++r) c.push_back(CellCode_ResultBase + r);
    for (int code = CellCode_AdjustNS; code <= CellCode_PresetEW; ++code) c.push_back(code);
    return c;
  }();
  return codes;
}

std::string InputContract_CellText(int code, int language) {
  if (IsSeatCell(code)) return Seat_Mark(For::Page, code - CellCode_North, language).Text();
  if (IsBidCell(code)) return Call_ToText(code - CellCode_CallBase, language);
  if (code == CellCode_Pass) return "Pass";
  if (code == CellCode_Cancel) return Text_SelectLanguage(kText_Cancel, language);
  if (code == CellCode_Double) return "X";
  if (code == CellCode_Redouble) return "XX";
  if (IsResultCell(code)) return Result_Tricks_Text(code - CellCode_ResultBase);
  if (code == CellCode_AdjustNS) return Text_SelectLanguage("南北调整分||Adjust point NS||<其它>", language);
  if (code == CellCode_AdjustEW) return Text_SelectLanguage("东西调整分||Adjust point EW||<其它>", language);
  if (code == CellCode_PresetNS || code == CellCode_PresetEW) return ">";
  return "error";
}

// A result cell lies between -13 and +6, so kResult_None (7) cannot be mistaken for a number of
// tricks. Code 10298 gives -2.
int CellCode_ToResult(int code) { return IsResultCell(code) ? code - CellCode_ResultBase : kResult_None; }

int CellCode_DoubleCall(int code) {
  if (code == CellCode_Double) return Call_Double;
  if (code == CellCode_Redouble) return Call_Redouble;
  return 255;
}

const std::vector<int>& InputContract_PresetValues() {
  // Hundredths, so 4000 is 40 and -300 is -3. The order here is the order in the menu.
  static const std::vector<int> values = {0, 4000, 5000, 6000, 300, -300, 120, 100, 80, -120};
  return values;
}

// --- geometry ---

InputContract_Units InputContract_Units::FromScreen(int screen_height) {
  // Integer division rounds down at each step, and each later unit starts from the rounded one. A
  // height of 1080 gives u = 35, d = 27, h = 40 and g = 5.
  InputContract_Units units;
  units.u = screen_height * 33 / 1000;
  units.d = units.u * 78 / 100;
  units.h = units.u * 115 / 100;
  units.g = units.h / 7;
  return units;
}

Gdi_Rect InputContract_PlaceWindow(int screen_height, const Gdi_Rect& client) {
  const InputContract_Units units = InputContract_Units::FromScreen(screen_height);
  // Wide clients get a centred window of at most 52 d. At d = 27 that is 1404, so a client 1920
  // wide leaves 258 on each side; a narrower client is filled.
  const int max_width = units.d * 52;
  const int width = std::min(client.Width(), max_width);
  const int left = client.left + (client.Width() - width) / 2;
  return {left, client.top + units.u, left + width, client.bottom};
}

InputContract_Geometry InputContract_Geometry::Make(int screen_height, const Gdi_Rect& client, int language) {
  InputContract_Geometry g;
  g.units = InputContract_Units::FromScreen(screen_height);
  g.language = language;
  g.client = client;
  const int d = g.units.d;
  // The top edge leaves more room than the sides, d plus 72% of d (27 + 19 = 46), which clears the
  // title bar of height u = 35.
  g.content = {client.left + d, client.top + d + d * 72 / 100, client.right - d, client.bottom - d};
  const int cw = g.content.Width();
  // For a client from 0 to 1404 with d = 27 the content runs from 27 to 1377, this panel ends at
  // 404, the right one starts at 1012 and the middle column takes 404 to 985.
  g.left_panel = {g.content.left, g.content.top + d, g.content.left + cw * 27 / 100 + d / 2, g.content.bottom};
  g.right_panel = {g.content.right - cw * 28 / 100 + d / 2, g.content.top, g.content.right, g.content.top + 19 * d};
  g.middle = {g.left_panel.right, g.content.top, g.right_panel.left - d, g.content.bottom};
  g.origin = {g.right_panel.left, g.right_panel.top + g.units.h / 2};
  return g;
}

Gdi_Rect InputContract_Geometry::CellRect(int code) const {
  const int h = units.h;
  const int gap = units.g;
  const int w = right_panel.Width();
  const int x0 = origin.x;
  const bool chinese = language == 0;
  // In Chinese the seats stand above the bids, otherwise below the row of cancel, pass, X and XX.
  // Both orders take up nearly the same height, so the results and adjustments below start at one
  // place for either language.
  const int bids_y = chinese ? origin.y + h + gap : origin.y;
  const int seats_y = chinese ? origin.y : origin.y + gap + 8 * h + 16;
  const int col5 = w / 5;
  // Cancel and pass together take 2.7 of the five columns, which leaves a small gap before X in
  // the fourth.
  const int wide = col5 * 135 / 100;
  if (IsBidCell(code)) {
    const int call = code - CellCode_CallBase;
    // The strain picks the column and the level the row, so the first strain at level 1 is the top
    // left cell.
    return Box(x0 + Call_Strain(call) * col5, bids_y + (Call_Level(call) - 1) * (h + 2), col5, h);
  }
  const int row7 = bids_y + 7 * (h + 2);
  if (code == CellCode_Cancel) return Box(x0, row7, wide, h);
  if (code == CellCode_Pass) return Box(x0 + wide, row7, wide, h);
  if (code == CellCode_Double) return Box(x0 + 3 * col5, row7, col5, h);
  if (code == CellCode_Redouble) return Box(x0 + 4 * col5, row7, col5, h);
  if (IsSeatCell(code)) return Box(x0 + (code - CellCode_North) * (w / 4), seats_y, w / 4, h);
  if (IsResultCell(code)) {
    const int r = code - CellCode_ResultBase;
    // Nine rows of cells plus their gaps lie above. The rows inside a block are h + 2 apart.
    const int results_y = origin.y + 9 * h + 2 * gap + 18;
    // Made and overtricks 0 to 6 fill the first row, -1 to -7 the second and -8 to -13 the third.
    // For example -9 lands in row 2, column 1.
    int row = 0;
    int col = r;
    if (r < 0 && r >= -7) {
      row = 1;
      col = -r - 1;
    } else if (r < -7) {
      row = 2;
      col = -r - 8;
    }
    return Box(x0 + col * (w / 7), results_y + row * (h + 2), w / 7, h);
  }
  if (IsAdjustCell(code)) {
    // North-South takes the upper row and East-West the lower. The preset button is a square of
    // side h at the right edge, with its label cell directly to its left.
    const int row = (code == CellCode_AdjustEW || code == CellCode_PresetEW) ? 1 : 0;
    const int y = origin.y + 12 * h + 24 + 3 * gap + row * (h + 2);
    const int label_right = right_panel.right - h;
    if (code == CellCode_AdjustNS || code == CellCode_AdjustEW) return {label_right - w * 66 / 100, y, label_right, y + h};
    return Box(label_right, y, h, h);
  }
  return {};
}

// --- keys ---

InputContract_Found InputContract_Resolve(const FieldList_kk& match, const InputContract_Key& key) {
  // Group, table and the two field values are filled in only once the result is there, so a failed
  // search leaves them at null and 0.
  InputContract_Found found;
  for (const auto& field : match.Fields()) {
    if (field->Get_FieldId() != key.field_id) continue;
    GroupOne_kk* group = field->FindGroup_byId(key.section_id);
    // The field id has matched, so no other field is searched for a missing section.
    if (group == nullptr) return found;
    SessionOne_kk* session = group->FindSession(RSnum_kk::FromCode(key.rs_code));
    if (session == nullptr) return found;
    TableOne_kk* table = session->GetTable(key.table);
    if (table == nullptr) return found;
    found.result = table->FindHistory_byBoard(key.board, key.room);
    if (found.result == nullptr) return found;
    found.group = group;
    found.table = table;
    found.match_type = field->Get_MatchType();
    found.scoring_method = field->Get_ScoringMethod();
    return found;
  }
  return found;
}

InputContract_Collected InputContract_Collect(FieldList_kk& match, const std::string& section_name, int table,
                                              const RSnum_kk& number, int language) {
  InputContract_Collected out;
  const FieldOne_kk* field = match.CurrentField();
  if (field == nullptr) return out;
  GroupOne_kk* group = field->FindGroup_byName(section_name);
  if (group == nullptr) return out;
  SessionOne_kk* session = group->FindSession(number);
  if (session == nullptr) return out;
  // Set before the results are gathered: a session without results gives found = true with an
  // empty key list.
  out.found = true;
  out.match_type = field->Get_MatchType();
  out.title = section_name + " " + session->RoundSessionText(language);
  std::vector<HistoryOne_newkk*> results;
  session->Collect_Histories(results, table, true);
  for (const HistoryOne_newkk* result : results) {
    // The key takes the table number from the result's own table, not from the argument, because
    // the argument 0 stands for every table.
    const TableOne_kk* owner = result->Find_Table();
    if (owner == nullptr) continue;
    InputContract_Key key;
    key.field_id = field->Get_FieldId();
    key.section_id = group->Get_GroupId();
    key.rs_code = number.Code();
    key.table = owner->Get_TableNum();
    key.room = result->Is_ClosedRoom() ? Room_Closed : Room_Open;
    key.board = result->Get_BoardNum();
    out.keys.push_back(key);
  }
  return out;
}

// --- rules ---

bool InputContract_TableSeated(const TableOne_kk* table, int match_type) {
  if (table == nullptr) return false;
  // A number of 0 is a bye or an entry not set, and such a table gets no enabled cell.
  if (table->Get_SignupA() == 0 || table->Get_SignupB() == 0) return false;
  if (match_type == MatchType_IndividualSheet || match_type == MatchType_IndividualSwiss)
    return table->Get_SignupC() != 0 && table->Get_SignupD() != 0;
  return true;
}

bool InputContract_CellEnabled(int code, const HistoryOne_newkk* result, const TableOne_kk* table, int match_type) {
  // These checks come first because the code below reads the result without testing it again.
  if (result == nullptr || !InputContract_TableSeated(table, match_type)) return false;
  if (IsBidCell(code) || code == CellCode_Pass || code == CellCode_Cancel || IsSeatCell(code)) return true;
  const int contract = result->Get_ContractCode();
  if (code == CellCode_Double || code == CellCode_Redouble) return Call_IsBid(contract);
  if (IsResultCell(code)) {
    if (!Seat_IsValid(result->Get_Declarer()) || !Call_IsBid(contract)) return false;
    const int level = Call_Level(contract);
    const int r = code - CellCode_ResultBase;
    // Level plus overtricks cannot pass 7, and a contract cannot fail by more than the level + 6
    // tricks it needs. A 4-level contract therefore allows +3 down to -10.
    if (r >= 0) return level + r <= 7;
    return -r <= level + 6;
  }
  if (IsAdjustCell(code)) return result->Is_ValidResult();
  return false;
}

bool InputContract_CellSelected(int code, const HistoryOne_newkk* result) {
  if (result == nullptr) return false;
  if (IsSeatCell(code)) return result->Get_Declarer() == code - CellCode_North;
  // Pass and cancel are kept in the same contract code as the bids, so one comparison serves them
  // all.
  if (IsBidCell(code) || code == CellCode_Pass || code == CellCode_Cancel)
    return result->Get_ContractCode() == code - CellCode_CallBase;
  if (code == CellCode_Double || code == CellCode_Redouble) return result->Get_Doubled() == CellCode_DoubleCall(code);
  if (IsResultCell(code)) return result->Get_Result() == code - CellCode_ResultBase;
  return false;
}

// --- rows ---

std::vector<InputContract_RowPlace> InputContract_LayoutRows(const FieldList_kk& match,
                                                             const std::vector<InputContract_Key>& keys,
                                                             const InputContract_Geometry& geometry) {
  std::vector<InputContract_RowPlace> rows;
  const int u = geometry.units.u;
  int y = geometry.right_panel.top;
  const InputContract_Key* previous = nullptr;
  for (size_t i = 0; i < keys.size(); ++i) {
    // A key whose result has gone takes no space, and previous stays at the last row that was
    // placed, so a gap in the keys gives no second header.
    if (!InputContract_Resolve(match, keys[i])) continue;
    InputContract_RowPlace row;
    // The index counts keys, not rows: with key 1 gone, the second row carries index 2.
    row.index = static_cast<int>(i);
    if (previous == nullptr || previous->table != keys[i].table || previous->room != keys[i].room ||
        previous->rs_code != keys[i].rs_code || previous->section_id != keys[i].section_id) {
      // Moves down one and a half rows and uses the lower one for the strip. At u = 35 that is 52,
      // so 17 stay blank above it.
      y += u * 3 / 2;
      row.header = true;
      row.header_rect = {geometry.middle.left, y - u, geometry.middle.right, y};
    }
    row.rect = {geometry.middle.left, y, geometry.middle.right, y + u};
    y += u;
    rows.push_back(row);
    previous = &keys[i];
  }
  return rows;
}

int InputContract_ContentHeight(const std::vector<InputContract_RowPlace>& rows) {
  // The bottom is in content coordinates and so includes the space above the first row, not just
  // the rows.
  return rows.empty() ? 0 : rows.back().rect.bottom + 20;
}

std::string InputContract_TableHeaderText(const TableOne_kk& table, int room, int match_type, int language) {
  // A team table has two rooms: its open room is named as the closed one is, as the scorecards do.
  const char* literal = room == Room_Closed                  ? kText_InputContractTableClosed
                        : MatchType_IsTeamMatch(match_type) ? kText_InputContractTableOpenRoom
                                                            : kText_TableNumber;
  std::string text = Text_Fill(literal, language, {std::to_string(table.Get_TableNum())});
  // Its entries as every page names them ("南北4", "EW3"), a bye as the table menu names it.
  const GroupOne_kk* group = table.Find_Group();
  // The side words are used only if the table's section has pairs numbered by direction under this
  // match type; a table without a section gets bare numbers.
  const SidePrefix side = SidePrefix::Words(language).If(group != nullptr && group->SignupList().HasEWPairs(match_type));
  const auto entry = [&](int number) {
    return number == 0 ? Text_SelectLanguage(kText_ByeRow, language) : side.Text(number);
  };
  text += " (" + entry(table.Get_SignupA()) + " : " + entry(table.Get_SignupB());
  // Either one being set prints both, so a bye among the last two still shows.
  if (table.Get_SignupC() != 0 || table.Get_SignupD() != 0)
    text += " : " + entry(table.Get_SignupC()) + " : " + entry(table.Get_SignupD());
  return text + ")";
}
