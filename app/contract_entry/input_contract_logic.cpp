/*
 * Runs the contract entry window: it maps mouse positions to cells or rows, applies the director's
 * clicks to the match, and paints the result. A click goes from a hit test to OnCell, which
 * changes the board at once, asks first, or hands over to the adjustment or clearing methods.
 * Questions are put with the match mutex free, so each method resolves the key again afterwards
 * and gives up if the board is no longer what was asked about. Changes are made and logged under
 * the lock; SavedRefresh then writes the log and the match, tells the pads and repaints.
 */
#include "app/contract_entry/input_contract_logic.h"

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/bridge_play.h"
#include "core/match_types.h"
#include "core/menu_labels.h"
#include "core/random_seam.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "devices/handler/room_change_log.h"
#include "devices/handler/td_log_updates.h"
#include "model/match_root.h"
#include "model/td_log_file.h"
#include "model/bid_use_time.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/table.h"
#include "model/room_change.h"
#include "model/td_log.h"
#include "scoring/field_recompute.h"
#include "ui_kit/model/canvas.h"
#include "ui_kit/model/gdi_draw.h"

namespace {

constexpr const char* kFace = "Microsoft Sans Serif";
constexpr int kLogKind_Result = 1;

constexpr ColorRef kHatchFore = Color_Rgb(196, 208, 208);
constexpr ColorRef kHatchBack = Color_Rgb(212, 220, 212);
constexpr ColorRef kButtonFace = Color_Rgb(240, 240, 240);
constexpr ColorRef kButtonSelected = Color_Rgb(208, 240, 208);
constexpr ColorRef kFlagged = Color_Rgb(160, 0, 0);
constexpr ColorRef kSeconds = Color_Rgb(0, 96, 0);
constexpr ColorRef kHeaderStrip = Color_Rgb(32, 96, 220);
constexpr ColorRef kTitleBar = Color_Rgb(16, 96, 168);
constexpr ColorRef kTitleBarSaveFailed = Color_Rgb(192, 0, 0);
constexpr ColorRef kRowFrame = Color_Rgb(255, 1, 254);
constexpr ColorRef kHoverFill = Color_Rgb(255, 255, 192);
constexpr ColorRef kPressedFill = Color_Rgb(160, 160, 176);
constexpr ColorRef kLineComplete = Color_Rgb(32, 128, 32);
constexpr ColorRef kLineIncomplete = Color_Rgb(192, 96, 96);
constexpr ColorRef kCaret = Color_Rgb(255, 128, 64);
constexpr ColorRef kAdjustText = Color_Rgb(128, 0, 0);
// Indexed by the suit number of a card in PaintAuction, which checks for 0 to 3 before it reads.
constexpr ColorRef kSuitColors[4] = {Color_Rgb(48, 96, 0), Color_Rgb(229, 81, 11), Color_Rgb(203, 36, 32),
                                     Color_Rgb(19, 53, 143)};

constexpr int kOneLine = DrawText_SingleLine | DrawText_VCenter;

// Right and bottom edges do not belong to the rectangle, so a point on the border of two touching
// cells hits one of them.
bool Contains(const Gdi_Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

Gdi_FontSpec Font(int height, bool bold = false) {
  Gdi_FontSpec font(height, kFace);
  font.bold = bold;
  return font;
}

bool IsAdjustLabel(int code) { return code == CellCode_AdjustNS || code == CellCode_AdjustEW; }
bool IsPreset(int code) { return code == CellCode_PresetNS || code == CellCode_PresetEW; }
// 0 is North-South and 1 East-West, the same order as the two sides in the score arrays. Any code
// but the two North-South ones gives 1, so callers pass adjustment codes only.
int SideOf(int code) { return (code == CellCode_AdjustNS || code == CellCode_PresetNS) ? 0 : 1; }

// The director's change of a result: it is theirs from now on, a confirmed room stays
// confirmed, and a room the pads had passed by keeps them away while the change is under way.
// False when nothing changed.
template <class Change>
bool DirectorChange(const MatchLock& lock, int room, TableOne_kk& table, HistoryOne_newkk& result, Change change) {
  // Both marks are read before the change runs, because afterwards the old confirmation is written
  // back and the room is told whether it had been done before.
  const bool was_done = table.Room_DoneForPads(room);
  const uint8_t confirmed = table.RoomComplete(room);
  // A refused change leaves here before the result is marked as the director's, so a click without
  // effect does not claim it.
  if (!change(result)) return false;
  result.Set_ByDirector(lock, true);
  // Entered here after all: no pad's entry of it is awaited.
  result.Set_ClearedForPads(lock, false);
  if (confirmed != 0) table.Set_RoomComplete(lock, room, confirmed);
  table.Room_DirectorChanged(lock, room, was_done);
  return true;
}

// A click on a bid, pass, seat, double or result cell, as it changes the result.
bool ToggleCell(const MatchLock& lock, HistoryOne_newkk& r, int code) {
  // Adjustment codes must not get here, since they would fall through to the contract; OnCell
  // sends them elsewhere first.
  if (code >= CellCode_North && code <= CellCode_North + 3) return r.Toggle_Declarer(lock, code - CellCode_North);
  if (code == CellCode_Double || code == CellCode_Redouble)
    return r.Toggle_Double(lock, static_cast<char>(CellCode_DoubleCall(code)));
  if (CellCode_ToResult(code) != kResult_None) return r.Toggle_Result(lock, CellCode_ToResult(code));
  // What is left is a bid, pass or cancel, whose code less the base is the contract code: 10167
  // gives 67.
  return r.Toggle_Contract(lock, code - CellCode_CallBase);
}

// The result stays complete under the change: tried on a copy, which belongs to no match.
template <class Change>
bool StaysComplete(const MatchLock& lock, const HistoryOne_newkk& result, Change change) {
  // The copy is filled from the result's own record text, so the change can be tried in full while
  // the real board stays as it is.
  HistoryOne_newkk copy(result.Get_BoardNum());
  (void)copy.ResultRecord_Text(lock, result.ResultRecord_Text());
  // A change that does nothing cannot make the board incomplete. The caller has already seen that
  // the result is valid.
  if (!change(copy)) return true;
  return copy.Is_ValidResult();
}

// The change takes away the contract, the declarer or the result: tried on a copy.
template <class Change>
bool TakesEntryAway(const MatchLock& lock, const HistoryOne_newkk& result, Change change) {
  HistoryOne_newkk copy(result.Get_BoardNum());
  (void)copy.ResultRecord_Text(lock, result.ResultRecord_Text());
  if (!change(copy)) return false;
  // Counts a field only if it was set before and is empty after. Replacing one bid by another
  // keeps the contract code above 0 and so is not a taking away.
  return (result.Get_ContractCode() != 0 && copy.Get_ContractCode() == 0) ||
         (result.Get_Declarer() != -1 && copy.Get_Declarer() == -1) ||
         (result.Get_Result() != kResult_None && copy.Get_Result() == kResult_None);
}

// The board as the log names it once the side's adjustment is `adjust`: tried on a copy.
std::string AdjustedText(const MatchLock& lock, const HistoryOne_newkk& result, int side,
                         std::optional<ScoreHundredths> adjust, int method, int language) {
  HistoryOne_newkk copy(result.Get_BoardNum());
  (void)copy.ResultRecord_Text(lock, result.ResultRecord_Text());
  // An adjustment without a value takes the side's adjustment away, so the text also serves for
  // the question before a removal.
  copy.Set_AdjustValue(lock, side, adjust);
  return copy.Log_Text(method, language);
}

// The field's board unit: "%", "IMP".
std::string BoardUnit_Text(int method, int language) {
  const std::string code = ScoringMethod_BoardUnitCode(method);
  return code == "%" || code == "IMP" ? code : Text_TrimBlanks(ScoringMethod_Unit(method, language));
}

// A board score in the field's board unit: "66.67 %", "3 IMP".
std::string BoardScore_Text(int hundredths, int method, int language) {
  const std::string code = ScoringMethod_BoardUnitCode(method);
  std::string unit = code == "%" || code == "IMP" ? code : ScoringMethod_Unit(method, language);
  const std::string value = Hundredths_ToText(hundredths, true, true);
  // Leaves before unit.front() is read, which needs at least one character.
  if (unit.empty()) return value;
  // Some units may already begin with a blank; adding another would print two.
  return value + (unit.front() == ' ' ? unit : " " + unit);
}

// What the board will score for each side once the side's adjustment is `adjust`: worked out by
// the recompute itself under the lock, said after the question.
std::string ThenScores_Text(const MatchLock& lock, FieldList_kk& match, HistoryOne_newkk& result, int side,
                            std::optional<ScoreHundredths> adjust, int method, int language) {
  const BoardSides_Score then =
      Board_ScoresWithAdjust(lock, match, result, side, adjust ? Hundredths_ToText(*adjust, true, true) : std::string());
  std::vector<std::string> lines;
  for (int s = 0; s < 2; ++s) {
    const std::string name = Text_SelectLanguage(s == 0 ? kText_InputContractSideNS : kText_InputContractSideEW, language);
    const std::string score = BoardScore_Text(then.score[s], method, language);
    // A side given an adjustment scores it with the result's own score where the result was
    // compared, alone where it had nothing to be compared with.
    const bool adjusted = then.adjusted[s] || then.adjust[s] != 0;
    // The order of the tests matters: a side that does not count gets no number at all, and only a
    // compared result can be split into its own score and the adjustment. A score of 5300 with an
    // adjustment of 300 is told as 53, made of 50 and 3. An adjustment of 0 is noticed by the
    // adjusted flag alone.
    if (!then.counts[s])
      lines.push_back(Text_Fill(kText_InputContractSideNoScore, language, {name}));
    else if (adjusted && !then.compared[s])
      lines.push_back(Text_Fill(kText_InputContractSideAlone, language, {name, score}));
    else if (adjusted)
      lines.push_back(Text_Fill(kText_InputContractSideAdded, language,
                                {name, score, Hundredths_ToText(then.score[s] - then.adjust[s], true, true),
                                 Hundredths_ToText(then.adjust[s], true, true)}));
    else
      lines.push_back(Text_Fill(kText_InputContractSideScore, language, {name, score}));
  }
  // The loop adds exactly one line for each side, so both entries exist.
  return Text_Fill(kText_InputContractThenScores, language, {lines[0] + "\n" + lines[1]});
}

// A random contract and result for the board (a sample auction on boards 3 to 5).
void FillAtRandom(const MatchLock& lock, HistoryOne_newkk& result, int board, int room) {
  int level = 1 + Random_Below(7);
  const int strain = Random_Below(5);
  // Five strains to a level: level 4 with strain 2 gives 32 + 15 + 2 = 49. The highest, level 7
  // with strain 4, gives 66, the last bid.
  int code = Call_FirstBid + (level - 1) * 5 + strain;
  int declarer = Random_Below(4);
  const int draw = Random_Below(10);
  // Two draws in ten give a double, one a redouble and the other seven neither.
  int doubling = draw < 2 ? Call_Double : draw < 3 ? Call_Redouble : 0;
  // One down, just made or one overtrick.
  int tricks = Random_Below(3) - 1;
  if (board >= 3 && board <= 5) {
    Auction_vx auction;
    Auction_FillSample(auction, room);
    result.Set_Auction(lock, std::move(auction));
    result.Apply_AuctionContract(lock);
    // The contract now comes from the auction, so the random level, strain, doubling and declarer
    // are replaced; the tricks drawn above are kept.
    code = result.Get_ContractCode();
    doubling = result.Get_Doubled();
    declarer = result.Get_Declarer();
    // A sample auction that ends without a bid or a declarer is stored as passed out, with no
    // tricks to score.
    if (!Call_IsBid(code) || !Seat_IsValid(declarer)) {
      (void)result.Set_Result(lock, Call_Pass, 0, Seat_None, kResult_None);
      return;
    }
    // Taken again from the auction's contract, because the limit on overtricks below goes by the
    // level.
    level = Call_Level(code);
  }
  // A 7-level contract needs all 13 tricks, so an overtrick is impossible and becomes just made.
  if (level == 7 && tricks == 1) tricks = 0;
  (void)result.Set_Result(lock, code, doubling, declarer, tricks);
}

}  // namespace

// Takes over a new list of keys and forgets the old window state with it: an index or a scroll
// position from the former list would point at another board. -1 stands for nothing under the
// mouse.
void Wnd_InputContract_Logic::Open(const InputContract_Collected& collected) {
  keys_ = collected.keys;
  title_ = collected.title;
  match_type_ = collected.match_type;
  current_ = 0;
  hover_ = pressed_ = -1;
  scroll_y_ = 0;
}

// Worked out anew at each call from the screen height, the client and the language. Hit tests and
// painting both come here, so a click lands on the cell as drawn.
InputContract_Geometry Wnd_InputContract_Logic::Geometry() const {
  const int screen = services_.screen_height ? services_.screen_height() : 1080;
  return InputContract_Geometry::Make(screen, client_, Language());
}

// Finds the selected board in the match; the caller must hold the mutex and drop the answer when
// it lets go. An index outside the list falls back to the first key and is stored that way. The
// answer is empty when there are no keys or the board has gone.
Wnd_InputContract_Logic::Current Wnd_InputContract_Logic::Resolve() {
  Current current;
  if (keys_.empty()) return current;
  if (current_ < 0 || current_ >= static_cast<int>(keys_.size())) current_ = 0;
  current.key = keys_[current_];
  current.found = InputContract_Resolve(*services_.match, current.key);
  return current;
}

// --- hit tests and mouse ---

int Wnd_InputContract_Logic::HitTestLocked(int x, int y) {
  const InputContract_Geometry g = Geometry();
  const Current current = Resolve();
  // Cells come before rows and stand still, while rows are compared with the scroll offset added.
  // A disabled cell is passed over, so it takes neither hover nor click.
  for (int code : InputContract_CellCodes()) {
    if (!Contains(g.CellRect(code), x, y)) continue;
    if (InputContract_CellEnabled(code, current.found.result, current.found.table, match_type_)) return code;
  }
  // One int carries all answers: rows are counted from 0 and are told apart by the limit of 5000,
  // cells start at 10000, and -1 is empty ground.
  for (const InputContract_RowPlace& row : InputContract_LayoutRows(*services_.match, keys_, g))
    if (Contains(row.rect, x, y + scroll_y_)) return row.index;
  return -1;
}

// Takes the mutex itself, so it must not be called by code that already holds it; such code uses
// HitTestLocked.
int Wnd_InputContract_Logic::HitTest(int x, int y) {
  const MatchLock lock(*services_.match);
  return HitTestLocked(x, y);
}

int Wnd_InputContract_Logic::ContentHeight() {
  const MatchLock lock(*services_.match);
  return InputContract_ContentHeight(InputContract_LayoutRows(*services_.match, keys_, Geometry()));
}

// Returns true only when the target under the mouse has changed, so moves inside one cell ask for
// no new picture.
bool Wnd_InputContract_Logic::MouseMove(int x, int y) {
  const int hit = HitTest(x, y);
  if (hit == hover_) return false;
  hover_ = hit;
  return true;
}

bool Wnd_InputContract_Logic::LeftDown(int x, int y, bool& start_drag) {
  const int hit = HitTest(x, y);
  // Empty ground, which includes a disabled cell with no row behind it, is where a drag may start.
  start_drag = hit == -1;
  if (hit == pressed_) return false;
  pressed_ = hit;
  return true;
}

bool Wnd_InputContract_Logic::LeftUp(int x, int y) {
  const int hit = HitTest(x, y);
  // The pressed mark is taken off before OnCell runs, as that can open a question; a repaint
  // behind the question then shows no button held down.
  const int pressed = pressed_;
  pressed_ = -1;
  // A click counts only if it ends on the target where it began. Sliding off the cell before
  // letting go cancels it.
  if (hit == pressed && hit != -1) OnCell(hit);
  return true;
}

void Wnd_InputContract_Logic::RightDown(int x, int y) {
  const int hit = HitTest(x, y);
  // A right click on a row selects it first, because the menu's clearing acts on the selected
  // board. On a cell or empty ground the selection stays.
  if (hit >= 0 && hit < InputContract_RowLimit) {
    current_ = hit;
    Refresh();
  }
  ShowMenu();
}

// --- clicks ---

void Wnd_InputContract_Logic::OnCell(int code) {
  // A click on a row moves the selection and nothing else: no change, no log entry and no saving.
  if (code >= 0 && code < InputContract_RowLimit) {
    if (code < static_cast<int>(keys_.size())) current_ = code;
    Refresh();
    return;
  }
  if (keys_.empty()) return;
  // Adjustments open a dialog or a menu of their own and take the lock there, so they leave before
  // the lock below.
  if (IsAdjustLabel(code)) return AdjustCell(code);
  if (IsPreset(code)) return PresetCell(code);
  const char* clearing = nullptr;  // the question of a click that clears the board
  std::string over_pads;           // the question of a change over the pads' confirmed result
  {
    const MatchLock lock(*services_.match);
    const Current current = Resolve();
    HistoryOne_newkk* result = current.found.result;
    // The rule is asked again here: a pad may have changed the result since the mouse went down.
    if (!InputContract_CellEnabled(code, result, current.found.table, match_type_)) return;
    // One definition of the click, used for the trials on a copy and for the real change, so what
    // is asked about is what will be done.
    const auto toggle = [&](HistoryOne_newkk& r) { return ToggleCell(lock, r, code); };
    // The same value again takes a result away: in a room its pads had finished that is a
    // clearing, asked first and made as the menu's clearing is, never a white board left behind.
    const TableOne_kk& table = *current.found.table;
    // The three cases exclude each other, and clearing goes first. In a finished room, a click
    // that leaves the result incomplete is a clearing, while one that swaps a valid contract for
    // another still valid goes on to the question about replacing the pads' result.
    if (table.Room_DoneForPads(current.key.room) && result->Is_ValidResult() && !StaysComplete(lock, *result, toggle))
      clearing = kText_InputContractClickClearAsk;
    // Four pads go on from their own auction and play: taking away what they bid or made would
    // leave them a board they cannot finish (a pending claim ended on nothing), so it is the
    // menu's clearing too, and they bid and play the board again.
    else if (table.Played_OnFourPads() && table.Room_ReachableByPads() && !result->Get_ByDirector() &&
             TakesEntryAway(lock, *result, toggle))
      clearing = kText_InputContractClickClearFourPadsAsk;
    else
      over_pads = OverPadsQuestion(lock, current, [&](HistoryOne_newkk& r) { return toggle(r); });
    // With nothing to ask, the change is made under this same lock, so nothing can come between
    // the check and the change.
    if (clearing == nullptr && over_pads.empty()) {
      // Built before the change, so that it holds the room's former state when LogChange gets it
      // afterwards.
      const RoomChange change(*current.found.table, current.key.room);
      if (!DirectorChange(lock, current.key.room, *current.found.table, *result, toggle)) return;
      LogChange(lock, current, change, kText_ResultChangedLog);
    }
  }
  // Called after the block above has released the mutex, as ClearCurrent takes it again and may
  // ask a question.
  if (clearing != nullptr) return ClearCurrent(clearing);
  if (!over_pads.empty()) {
    // With no way to ask, the answer counts as no.
    if (!services_.ask_yes_no || !services_.ask_yes_no(over_pads)) return;
    bool changed_meanwhile = false;
    {
      const MatchLock lock(*services_.match);
      // The pointers of the first lock may be out of date after the question, so the board is
      // looked up again and the cell's rule is tested once more.
      const Current current = Resolve();
      if (!InputContract_CellEnabled(code, current.found.result, current.found.table, match_type_)) return;
      // Changed meanwhile (a pad's own change): what was asked about is gone, nothing is made.
      const auto toggle = [&](HistoryOne_newkk& r) { return ToggleCell(lock, r, code); };
      // The question names the table, the board, what it holds and what it will hold. If the same
      // text comes out again, the answer still fits; any difference stops the change.
      changed_meanwhile = OverPadsQuestion(lock, current, [&](HistoryOne_newkk& r) { return toggle(r); }) != over_pads;
      if (!changed_meanwhile) {
        const RoomChange change(*current.found.table, current.key.room);
        if (!DirectorChange(lock, current.key.room, *current.found.table, *current.found.result, toggle)) return;
        LogChange(lock, current, change, kText_ResultChangedLog);
      }
    }
    if (changed_meanwhile) return TellChangedMeanwhile();
  }
  // Reached only after a change has been made; the ways out above skip the saving.
  SavedRefresh();
}

void Wnd_InputContract_Logic::TellChangedMeanwhile() {
  if (services_.show_message)
    services_.show_message(Text_SelectLanguage(kText_InputContractChangedMeanwhile, Language()));
  // The repaint follows the message so that the director sees the result that came in meanwhile.
  if (services_.refresh) services_.refresh();
}

std::string Wnd_InputContract_Logic::OverPadsQuestion(const MatchLock& lock, const Current& current,
                                                      const std::function<bool(HistoryOne_newkk&)>& change) const {
  // Returns the question to ask, or an empty text when the click may go ahead at once. The change
  // is tried on a copy, so the board itself is untouched whatever the answer.
  const HistoryOne_newkk& result = *current.found.result;
  // A board the director changed is his already; one the pads have not completed holds nothing
  // of theirs to replace.
  if (!result.Is_ValidResult() || result.Get_ByDirector()) return {};
  const FieldOne_kk* field = current.found.table->Find_Field();
  const int method = field != nullptr ? field->Get_ScoringMethod() : 0;
  HistoryOne_newkk copy(result.Get_BoardNum());
  (void)copy.ResultRecord_Text(lock, result.ResultRecord_Text());
  if (!change(copy)) return {};
  const std::string now = result.Log_Text(method, Language());
  const std::string then = copy.Log_Text(method, Language());
  // The comparison is by the text the director would read: a change that does not show there
  // raises no question.
  if (then == now) return {};
  return Text_Fill(kText_InputContractAdjustOverPadsAsk, Language(),
                   {std::to_string(current.key.table), std::to_string(current.key.board), now, then});
}

void Wnd_InputContract_Logic::AdjustCell(int code) {
  std::string text;
  std::string note;
  {
    const MatchLock lock(*services_.match);
    const Current current = Resolve();
    // Adjustment cells are open only on a board with a valid result at a seated table, so the
    // dialog does not appear for an empty board.
    if (!InputContract_CellEnabled(code, current.found.result, current.found.table, match_type_)) return;
    // The old value is copied out as text under the lock, so the dialog can show it while pads go
    // on entering results.
    text = SideOf(code) == 0 ? current.found.result->Get_AdjustNS() : current.found.result->Get_AdjustEW();
    const FieldOne_kk* field = current.found.table->Find_Field();
    const int method = field != nullptr ? field->Get_ScoringMethod() : 0;
    const std::string side =
        Text_SelectLanguage(SideOf(code) == 0 ? kText_InputContractSideNS : kText_InputContractSideEW, Language());
    note = Text_Fill(kText_InputContractAdjustNote, Language(), {side, BoardUnit_Text(method, Language())});
  }
  if (!services_.questions) return;
  // The scores read an adjustment's leading number: anything else would be stored, printed
  // and silently count as 0, so it is refused naming what was typed. An empty answer clears
  // the adjustment; a 0 in any form is a real 0 for the side. Full-width digits read as typed
  // and are stored plain.
  TypedValue_Ask(*services_.questions, TypedRead_OptionalHundredths(),
                 Text_SelectLanguage(kText_InputContractAdjustAsk, Language()), note, text, Language(), TypedKeeps::OldValue)
      .Either([&](const std::optional<ScoreHundredths>& typed) { StoreAdjust(code, typed); }, [] {});
}

std::string Wnd_InputContract_Logic::AdjustQuestion(const MatchLock& lock, const Current& current, int code,
                                                            std::optional<ScoreHundredths> adjust) const {
  const HistoryOne_newkk& result = *current.found.result;
  // An adjustment over a played result is added to its score, which a typed number alone does
  // not show: every change of it is asked with what the board will score, whoever entered the
  // result. A board with nothing played (cancelled, not entered) scores the adjustment alone.
  if (!result.Has_ScoringResult()) return {};
  const FieldOne_kk* field = current.found.table->Find_Field();
  const int method = field != nullptr ? field->Get_ScoringMethod() : 0;
  const std::string now = result.Log_Text(method, Language());
  const std::string then = AdjustedText(lock, result, SideOf(code), adjust, method, Language());
  // Typing the value that is already there changes nothing in the text, so there is nothing to
  // ask.
  if (then == now) return {};
  return Text_Fill(result.Get_ByDirector() ? kText_InputContractAdjustAskDirectors : kText_InputContractAdjustOverPadsAsk,
                   Language(), {std::to_string(current.key.table), std::to_string(current.key.board), now, then});
}

// Stores an adjustment from the dialog or the preset menu in two locked steps with the question
// between them. The first step works out the question, the second makes sure it would still be the
// same and then makes the change. No value means that the side's adjustment is taken away.
void Wnd_InputContract_Logic::StoreAdjust(int code, std::optional<ScoreHundredths> adjust) {
  std::string question;
  std::string shown;
  {
    const MatchLock lock(*services_.match);
    const Current current = Resolve();
    if (!InputContract_CellEnabled(code, current.found.result, current.found.table, match_type_)) return;
    question = AdjustQuestion(lock, current, code, adjust);
    // What the board will then score is shown, not compared again: other tables' results may
    // come in meanwhile without changing what was asked about.
    if (!question.empty()) {
      const FieldOne_kk* field = current.found.table->Find_Field();
      const int method = field != nullptr ? field->Get_ScoringMethod() : 0;
      shown = question + "\n" +
              ThenScores_Text(lock, *services_.match, *current.found.result, SideOf(code), adjust, method, Language());
    }
  }
  // An empty text means no question was needed, and the change goes on without an answer. If there
  // is a question but no way to ask it, nothing is stored.
  if (!shown.empty() && (!services_.ask_yes_no || !services_.ask_yes_no(shown))) return;
  bool changed_meanwhile = false;
  {
    const MatchLock lock(*services_.match);
    const Current current = Resolve();
    // The board may have been emptied or its table may have gone while the question was open.
    if (!InputContract_CellEnabled(code, current.found.result, current.found.table, match_type_)) return;
    // Changed meanwhile (a pad's own change): what was asked about is gone, nothing is made.
    changed_meanwhile = AdjustQuestion(lock, current, code, adjust) != question;
    if (!changed_meanwhile) {
      // The room's state before the change, for the log entry made below in the same lock.
      const RoomChange change(*current.found.table, current.key.room);
      (void)DirectorChange(lock, current.key.room, *current.found.table, *current.found.result,
                           [&](HistoryOne_newkk& r) {
                             r.Set_AdjustValue(lock, SideOf(code), adjust);
                             return true;
                           });
      LogChange(lock, current, change, kText_ResultChangedLog);
    }
  }
  if (changed_meanwhile) return TellChangedMeanwhile();
  SavedRefresh();
}

void Wnd_InputContract_Logic::PresetCell(int code) {
  {
    const MatchLock lock(*services_.match);
    const Current current = Resolve();
    // Tested before the menu opens, so a cell that cannot be used brings up no menu. StoreAdjust
    // tests it again, since the mutex is free while the menu is open.
    if (!InputContract_CellEnabled(code, current.found.result, current.found.table, match_type_)) return;
  }
  if (!services_.run_menu) return;
  // Each item's id is 5000 plus the value in hundredths: 40 becomes 9000 and -3 becomes 4700.
  // Taking 5000 off again gives the chosen value.
  PopupMenu_Model menu;
  for (int value : InputContract_PresetValues())
    menu.AddItem(InputContract_PresetBase + value, Hundredths_ToText(value, true, true));
  const int id = services_.run_menu(menu, true);
  // Only an id that stands in the menu is taken. Without this test an id of 0 would be read as
  // -5000 and stored as -50.
  if (menu.Find(id) == nullptr) return;
  // The "0" entry gives the side 0, as a typed 0 does.
  StoreAdjust(code, id - InputContract_PresetBase);
}

// The last step of a change, run with the mutex free. The log goes first, then the match, then the
// pads and the repaint; a failure to write one does not hold back the others.
void Wnd_InputContract_Logic::SavedRefresh() const {
  // The director's log entry of the change goes to its file now that the mutex is free.
  if (services_.td_log != nullptr && services_.match != nullptr) {
    const std::string failure = TDLog_Flush(*services_.match, *services_.td_log);
    if (!failure.empty() && services_.show_message) services_.show_message(Text_SelectLanguage(failure, Language()));
  }
  // The failed save is reported with the place of the selected board, so the index is checked
  // before the key is read. A window without a save service counts as having nothing to report.
  if (services_.save_match && !services_.save_match() && services_.not_saved && current_ >= 0 &&
      current_ < static_cast<int>(keys_.size())) {
    const InputContract_Key& key = keys_[static_cast<size_t>(current_)];
    services_.not_saved({key.section_id, key.rs_code, key.table, key.room, key.board, 0});
  }
  if (services_.tell_pads) services_.tell_pads();
  Refresh();
}

void Wnd_InputContract_Logic::LogChange(const MatchLock& held, const Current& current, const RoomChange& change,
                                         const char* literal) {
  // Without a log or a table there is nothing to write, and the change itself stands all the same.
  if (services_.td_log == nullptr || current.found.table == nullptr) return;
  // The entry is only added here, under the caller's lock; SavedRefresh brings it to the log file
  // later. The match file may be null.
  const MatchFile_kk* file = services_.match_file ? services_.match_file() : nullptr;
  (void)WndField_TDLog_AddRoomChange(held, file, *services_.td_log, *current.found.table, change, kLogKind_Result,
                                     literal);
}

// Clears the selected board, either from the menu (no question given) or after a click that would
// have emptied it. A board its pads can still reach goes back to them; otherwise it is cleared as
// the director's own entry. Any question is asked between two locks, and the record text read in
// the first decides in the second whether the board is still the same.
void Wnd_InputContract_Logic::ClearCurrent(const char* click_question) {
  bool reachable = true;
  int board = 0;
  std::string asked_about;  // the board's record when the question was asked
  {
    const MatchLock lock(*services_.match);
    const Current current = Resolve();
    if (current.found.result == nullptr) return;
    reachable = current.found.table->Room_ReachableByPads();
    board = current.key.board;
    // The whole record is kept, not just the contract, so any change to it during the question is
    // noticed.
    asked_about = current.found.result->ResultRecord_Text();
  }
  // The menu's clearing of a reachable board needs no question. A click is asked about, and so is
  // any board the pads cannot come back to.
  const bool asked = click_question != nullptr || !reachable;
  if (asked) {
    // An unreachable room has its own question, which replaces the click's. If the room is
    // reachable, being asked means a click question was given, so the pointer is not null here.
    const std::string question = reachable ? Text_Fill(click_question, Language(), {std::to_string(board)})
                                           : Text_SelectLanguage(kText_InputContractClearAsk, Language());
    if (!services_.ask_ok_cancel || !services_.ask_ok_cancel(question)) return;
  }
  bool changed_meanwhile = false;
  {
    const MatchLock lock(*services_.match);
    const Current current = Resolve();
    HistoryOne_newkk* result = current.found.result;
    // The board may have gone during the question; then there is nothing to clear or to tell.
    if (result == nullptr) return;
    // Changed meanwhile (a pad's own change): what was asked about is gone, nothing is cleared.
    changed_meanwhile = asked && result->ResultRecord_Text() != asked_about;
    if (!changed_meanwhile) {
      // Must be built before either way of clearing, as the log entry is to name the result that
      // is taken away.
      const RoomChange change(*current.found.table, current.key.room);
      // Asked again: the section may have gone on to a new round while the question was open.
      const bool for_pads = current.found.table->Room_ReachableByPads();
      // The pads' way does not go through DirectorChange, which would mark the board as the
      // director's and end the wait for the pads' entry.
      if (for_pads) {
        (void)current.found.table->Room_ClearForPads(lock, current.key.room, *result);
      } else {
        (void)DirectorChange(lock, current.key.room, *current.found.table, *result, [&](HistoryOne_newkk& r) {
          r.Clear_Result(lock, false);
          return true;
        });
      }
      // An adjustment outlives the clearing: the entry says what the board holds now.
      const char* literal = result->Has_Adjust()
                                ? (for_pads ? kText_InputContractClearedForPadsKept : kText_InputContractClearedKept)
                                : (for_pads ? kText_InputContractClearedForPads : kText_InputContractCleared);
      // Logged under the same lock as the clearing, so the entry describes the board before a pad
      // can enter it again.
      LogChange(lock, current, change, literal);
    }
  }
  if (changed_meanwhile) return TellChangedMeanwhile();
  SavedRefresh();
}

// --- menu ---

PopupMenu_Model Wnd_InputContract_Logic::MenuModel() const {
  const int language = Language();
  PopupMenu_Model menu;
  menu.AddItem(InputContract_Menu_TestFill, Text_SelectLanguage(kText_InputContractTestFill, language));
  menu.AddSeparator();
  menu.AddItem(InputContract_Menu_Clear, Text_SelectLanguage(kText_InputContractClear, language));
  menu.AddSeparator();
  menu.AddItem(InputContract_Menu_Close, Text_SelectLanguage(kText_WindowMenuClose, language));
  return menu;
}

void Wnd_InputContract_Logic::ShowMenu() {
  if (!services_.run_menu) return;
  // The menu runs to its end before the command starts, and its model lives until then.
  RunMenuCommand(services_.run_menu(MenuModel(), false));
}

void Wnd_InputContract_Logic::RunMenuCommand(int id) {
  switch (id) {
    case InputContract_Menu_TestFill:
      // Test filling writes into real boards, so it needs a yes; with no way to ask, nothing is
      // filled.
      if (!services_.ask_ok_cancel ||
          !services_.ask_ok_cancel(Text_SelectLanguage(kText_InputContractTestAsk, Language())))
        return;
      TestFill();
      // Saved once after all boards are filled, not board by board. TestFill has released the
      // mutex by then.
      SavedRefresh();
      if (services_.hide) services_.hide();
      return;
    case InputContract_Menu_Clear:
      // Without an argument this is the menu's clearing, which asks only if the pads cannot come
      // back.
      ClearCurrent();
      return;
    case InputContract_Menu_Close:
      if (services_.hide) services_.hide();
      return;
    // An id that is none of the three does nothing.
    default:
      return;
  }
}

void Wnd_InputContract_Logic::TestFill() {
  // One lock covers the whole run, so no pad can enter a result between the check of a board and
  // its filling.
  const MatchLock lock(*services_.match);
  for (const InputContract_Key& key : keys_) {
    const InputContract_Found found = InputContract_Resolve(*services_.match, key);
    // Skips boards that have gone, that already hold a valid result or whose table lacks an entry,
    // so existing scores are kept.
    if (!found || found.result->Is_ValidResult() || !InputContract_TableSeated(found.table, found.match_type)) continue;
    (void)DirectorChange(lock, key.room, *found.table, *found.result, [&](HistoryOne_newkk& result) {
      FillAtRandom(lock, result, key.board, key.room);
      return true;
    });
  }
}

// --- painting ---

void Wnd_InputContract_Logic::Paint(Canvas& dc) {
  const int language = Language();
  const InputContract_Geometry g = Geometry();
  const int u = g.units.u;
  // Held to the end of the painting, because the pointers in current and in each row's found are
  // read throughout.
  const MatchLock lock(*services_.match);
  const Current current = Resolve();

  const Gdi_Rect& c = g.client;
  // If the hatch cannot be drawn, a plain fill in its background colour takes its place.
  if (!dc.FillHatch({{c.left, c.top}, {c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}}, Hatch_DottedGrid,
                    kHatchFore, kHatchBack))
    dc.FillRect(c, kHatchBack);

  for (int code : InputContract_CellCodes()) {
    Gdi_ButtonFace face;
    face.rect = g.CellRect(code);
    face.caption = InputContract_CellText(code, language);
    // The same rule as in the hit test, so a cell drawn as enabled is one that takes a click. With
    // no result resolved all cells are drawn disabled.
    face.state = InputContract_CellEnabled(code, current.found.result, current.found.table, match_type_);
    face.base_color = kButtonFace;
    face.selected = InputContract_CellSelected(code, current.found.result);
    face.selection_color = kButtonSelected;
    face.hover = code == hover_;
    Gdi_DrawColorButton(dc, face, code == pressed_);
  }

  if (current.found) PaintAuction(dc, g, current);

  const std::vector<InputContract_RowPlace> rows = InputContract_LayoutRows(*services_.match, keys_, g);
  dc.Save();
  dc.SelectFont(Font(u * 60 / 100));
  for (const InputContract_RowPlace& row : rows) {
    // Layout gives content coordinates; taking off the scroll offset here is the reverse of adding
    // it in the hit test.
    const Gdi_Rect rect = row.rect.Offset(0, -scroll_y_);
    const Gdi_Rect header = row.header_rect.Offset(0, -scroll_y_);
    // A header is tested apart from its row, as it can still show at the bottom edge when the row
    // below it is already outside.
    if (!rect.Intersects(c) && !(row.header && header.Intersects(c))) continue;
    // Laid out under this same lock, so the key still resolves and the table may be read without a
    // test.
    const InputContract_Found found = InputContract_Resolve(*services_.match, keys_[row.index]);
    if (row.header) {
      dc.FillRect(header, kHeaderStrip);
      dc.SetTextColor(Color_White);
      dc.DrawText(" " + InputContract_TableHeaderText(*found.table, keys_[row.index].room, match_type_, language),
                  header, DrawText_Left | kOneLine);
    }
    PaintRow(dc, rect, row.index, found);
  }
  dc.Restore();

  // While saves fail the title bar turns red and says so first: what is shown here is not
  // on disk yet.
  const std::string failure = services_.save_failure ? services_.save_failure() : std::string();
  // Painted after the rows, so that rows scrolled upwards disappear behind the title bar.
  const Gdi_Rect title = g.TitleRect();
  dc.FillRect(title, failure.empty() ? kTitleBar : kTitleBarSaveFailed);
  dc.Save();
  dc.SelectFont(Font(u * 62 / 100, true));
  dc.SetTextColor(Color_White);
  dc.DrawText(" " + (failure.empty() ? std::string() : failure + " | ") + MenuLabel_InputContract(language) + " " +
                  title_,
              title, DrawText_Left | kOneLine);
  dc.Restore();
}

void Wnd_InputContract_Logic::PaintRow(Canvas& dc, const Gdi_Rect& rect, int index, const InputContract_Found& found) {
  const int language = Language();
  const HistoryOne_newkk& result = *found.result;
  const bool is_current = index == current_;
  if (is_current) Gdi_FillRoundRect(dc, Color_White, kRowFrame, 1, 3, rect);
  // Pressed wins over hover when the mouse rests on the row it is holding.
  if (index == pressed_)
    dc.FillAlpha(rect, kPressedFill, 64);
  else if (index == hover_)
    dc.FillAlpha(rect, kHoverFill, 64);
  // The line at the bottom tells complete from incomplete boards, and an incomplete one also gets
  // a thicker line.
  if (result.Is_ValidResult())
    Gdi_DrawLine(dc, kLineComplete, 1, {rect.left, rect.bottom - 1}, {rect.right, rect.bottom - 1});
  else
    Gdi_DrawLine(dc, kLineIncomplete, 2, {rect.left, rect.bottom - 2}, {rect.right, rect.bottom - 2});

  // Board number, contract, result and adjustment split the row at 30, 50 and 72 percent. For a
  // row 581 wide starting at 0 the borders are 174, 290 and 418.
  const int w = rect.Width();
  const int number_right = rect.left + w * 30 / 100;
  const int half = rect.left + w / 2;
  const int adjust_left = rect.left + w * 72 / 100;
  dc.SetTextColor(Color_Black);
  dc.DrawText(std::to_string(result.Get_BoardNum()) + ".", {rect.left, rect.top, number_right, rect.bottom},
              DrawText_Right | kOneLine);
  const std::string contract = result.Get_Contract().DisplayText(language);
  const Gdi_Rect contract_rect{number_right + 6, rect.top, half, rect.bottom};
  dc.DrawText(contract, contract_rect, DrawText_Left | kOneLine);
  const std::string tricks = Result_Tricks_Text(result.Get_Result());
  const Gdi_Rect result_rect{half, rect.top, adjust_left, rect.bottom};
  if (!tricks.empty()) dc.DrawText(tricks, result_rect, DrawText_Right | kOneLine);

  const std::int64_t now = services_.clock_ms ? services_.clock_ms() : 0;
  // The caret shows in the second half of each second, so it blinks if the row is painted often
  // enough. Without a clock the time is 0 and no caret appears.
  if (is_current && now % 1000 >= 500) {
    // Stands after the contract until tricks are entered, then after the result, so it marks where
    // the entry has got to.
    const int x = tricks.empty() ? contract_rect.left + dc.TextExtent(contract).cx + 2 : result_rect.right + 2;
    const int caret_h = rect.Height() * 60 / 100;
    // Centres the caret: a row 35 high gives a caret of 21 with 7 above it.
    const int top = rect.top + (rect.Height() - caret_h) / 2;
    dc.FillRect({x, top, x + 2, top + caret_h}, kCaret);
  }

  std::string adjust = result.Adjust_Text();
  // The lead shares the column with the adjustment, and the blank between them stays even if there
  // is no adjustment; right alignment keeps the lead at the edge.
  if (result.Get_Lead() != kLead_None) adjust += " " + Card_ToText(result.Get_Lead(), false);
  if (!adjust.empty()) {
    dc.SetTextColor(kAdjustText);
    dc.DrawText(adjust, {adjust_left, rect.top, rect.right - 4, rect.bottom}, DrawText_Right | kOneLine);
  }
}

void Wnd_InputContract_Logic::PaintAuction(Canvas& dc, const InputContract_Geometry& g, const Current& current) {
  const HistoryOne_newkk& result = *current.found.result;
  const Auction_vx& auction = result.Auction();
  // A board entered without an auction leaves the left panel empty, so neither bids nor cards are
  // drawn.
  if (auction.empty()) return;
  const int language = Language();
  const Gdi_Rect& panel = g.left_panel;
  const int board = current.key.board;
  // Higher than a button because each cell holds two lines, the call and its seconds. A cell
  // height of 40 gives 70.
  const int row_h = g.units.h * 175 / 100;
  const int col_w = panel.Width() / 4;
  dc.Save();
  dc.SelectFont(Font(g.units.u * 60 / 100, true));
  dc.SetTextColor(Color_Black);
  // The auction's columns from West, as the calls are aligned to North.
  for (int col = 0; col < 4; ++col)
    dc.DrawText(Seat_Mark(For::Page, (col + Seat_West) % 4, language).Text(), {panel.left + col * col_w, panel.top, panel.left + (col + 1) * col_w, panel.top + row_h},
                DrawText_Center | kOneLine);
  const Auction_vx aligned = Auction_AlignedToNorth(auction, board);
  // The number of filler calls that alignment put in front. Bidding times are looked up by the
  // call's place in the real auction, so this is taken off again: with two fillers, i = 2 is call
  // 0.
  const int offset = static_cast<int>(aligned.size() - auction.size());
  const Gdi_FontSpec call_font = Font(g.units.u * 60 / 100);
  const Gdi_FontSpec seconds_font = Font(g.units.u * 42 / 100);
  int y = panel.top + row_h;
  for (size_t i = 0; i < aligned.size(); ++i) {
    const int col = static_cast<int>(i % 4);
    // One row is left for the seat headings, so call i = 5 stands in column 1 of the second row of
    // calls.
    const int row_top = panel.top + row_h * (1 + static_cast<int>(i / 4));
    const Gdi_Rect cell{panel.left + col * col_w, row_top, panel.left + (col + 1) * col_w, row_top + row_h};
    // Set before fillers are skipped, so y ends at the bottom of the last row, where the card play
    // starts.
    y = cell.bottom;
    const BidOne_data_vx& call = aligned[i];
    if (call.GetCallCode() == Call_Empty) continue;
    std::string text = call.GetCallCode() == Call_Pass ? "-" : Call_ToText(call.GetCallCode(), language);
    // "!" and "%" show the two flags of a call, and either of them turns it to the flagged colour.
    if (call.GetCallFlag() != 0) text += "!";
    if (call.GetMarkFlag() != 0) text += "%";
    const bool flagged = call.GetCallFlag() != 0 || call.GetMarkFlag() != 0;
    dc.SelectFont(call_font);
    dc.SetTextColor(flagged ? kFlagged : Color_Black);
    // Takes five eighths of the cell, while the seconds use the lower half. With a row of 70 the
    // call ends at 43 and the seconds start at 35.
    dc.DrawText(text, {cell.left, cell.top, cell.right, cell.top + row_h / 2 + row_h / 8}, DrawText_Center | kOneLine);
    const int seconds =
        services_.bid_times == nullptr
            ? -1
            : services_.bid_times->Find(current.key.section_id, current.key.rs_code, current.key.SignedTable(), board,
                                        static_cast<int>(i) - offset);
    // Without a store of times the value is -1 and nothing is printed; a time of 0 seconds is
    // shown.
    if (seconds >= 0) {
      dc.SelectFont(seconds_font);
      dc.SetTextColor(kSeconds);
      dc.DrawText(std::to_string(seconds) + "\"", {cell.left, cell.top + row_h / 2, cell.right, cell.bottom},
                  DrawText_Center | kOneLine);
    }
  }

  // Taken from the auction itself, not from the contract stored in the result, so the play below
  // fits the calls drawn above even if the director has since changed the result.
  const ContractInfo_oneHistory contract = Auction_ContractInfo(auction, board);
  const int declarer = contract.GetDeclarer();
  if (!Call_IsBid(contract.GetContract()) || !Seat_IsValid(declarer)) {
    // This way out needs its own Restore to match the Save above, or the font and colour would
    // stay set for the rows painted next.
    dc.Restore();
    return;
  }
  const int play_h = g.units.h;
  // Seven columns let a trick run to the right from its leader without wrapping: leader 3 uses
  // columns 3 to 6. The headings therefore repeat the first three seats.
  const int col7 = panel.Width() / 7;
  y += play_h / 2;
  dc.SelectFont(Font(g.units.u * 55 / 100, true));
  dc.SetTextColor(Color_Black);
  for (int col = 0; col < 7; ++col)
    dc.DrawText(Seat_Mark(For::Page, col % 4, language).Text(), {panel.left + col * col7, y, panel.left + (col + 1) * col7, y + play_h},
                DrawText_Center | kOneLine);
  const int trump = Call_Strain(contract.GetContract());
  // The seat after the declarer leads first; the remainder brings seat 3 round to seat 0.
  int leader = (declarer + 1) % 4;
  dc.SelectFont(Font(g.units.u * 55 / 100));
  for (const std::string& trick : result.Play()) {
    // Moved on before drawing, so the first trick stands below the headings.
    y += play_h;
    // At most four cards are drawn, which keeps the column at 6 or less.
    for (size_t i = 0; i < trick.size() && i < 4; ++i) {
      const int col = leader + static_cast<int>(i);
      const int suit = Card_Suit(trick[i]);
      // The suit number is checked before it picks a colour, as a card outside the four suits
      // would read past the table; it is drawn in black.
      dc.SetTextColor(suit >= 0 && suit < 4 ? kSuitColors[suit] : Color_Black);
      dc.DrawText(Card_ToText(trick[i], false), {panel.left + col * col7, y, panel.left + (col + 1) * col7, y + play_h},
                  DrawText_Center | kOneLine);
    }
    // Only a full trick has a winner, who leads the next one. After a trick with fewer cards the
    // leader stays the same.
    if (trick.size() == 4) leader = Trick_Winner(trump, leader, trick);
  }
  dc.Restore();
}
