#pragma once
// The contract-and-result entry window without its widget, part two: what it lists, which
// result is current, the hover and pressed codes, hit tests, clicks, its menu, the test fill
// and its painting on any canvas. It keeps result keys, never pointers: every paint, hit
// test, cell rule and change finds its results again under the match mutex, so a pad that
// changes or a menu that deletes a listed board or table meanwhile leaves nothing dangling.
// The mutex is free whenever a hook asks the director something.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/contract_entry/input_contract.h"
#include "core/owner_mutex.h"
#include "core/typed_number.h"
#include "model/unsaved_result.h"
#include "ui_kit/model/popup_menu_model.h"

class BidUseTime_list;
class Canvas;
class Log_TD_list;
class MatchFile_kk;
class MatchLock;
class RoomChange;

struct InputContract_Services {
  FieldList_kk* match = nullptr;
  // The director's log and the bidding times; either may be null.
  Log_TD_list* td_log = nullptr;
  const BidUseTime_list* bid_times = nullptr;
  // The open match file the log is saved beside; null while no file is open.
  std::function<const MatchFile_kk*()> match_file;
  std::function<int()> language;
  std::function<int()> screen_height;
  // Hooks run with the mutex free. questions: the one-line questions, asked and read only
  // through TypedValue_Ask (the window gets the value read, never the answer); none: nothing asked.
  std::optional<TypedAsk> questions;
  // The chosen id, 0 for none. `preset` tells the preset menu from the window menu.
  std::function<int(const PopupMenu_Model& menu, bool preset)> run_menu;
  std::function<bool(const std::string& question)> ask_ok_cancel;
  // A question whose answers are Yes and No: one that names the contract "Cancel", whose own
  // Cancel button would read as that contract.
  std::function<bool(const std::string& question)> ask_yes_no;
  std::function<void(const std::string& text)> show_message;
  // Returns once a save meant to hold every change made so far is done, telling whether the
  // match file now holds them; run with the mutex free, after a change and before the window
  // shows it. Null: nothing is saved.
  std::function<bool()> save_match;
  // The result the failed save was for (the notice lists it, the field tree does not show it
  // as entered), and the line the window shows while saves fail ("" while they work).
  std::function<void(const UnsavedResult& result)> not_saved;
  // After a change is saved, with the mutex free: the four pads of a room whose board in play
  // the change cleared are told now. Null: nobody is told.
  std::function<void()> tell_pads;
  std::function<std::string()> save_failure;
  // Repaint this window and the main match window; may run with the mutex held.
  std::function<void()> refresh;
  std::function<void()> hide;
  // Milliseconds of the blinking caret's clock.
  std::function<std::int64_t()> clock_ms;
};

class Wnd_InputContract_Logic {
 public:
  explicit Wnd_InputContract_Logic(InputContract_Services services) : services_(std::move(services)) {}

  // Replaces the list; the first result becomes current, nothing hovered or pressed.
  void Open(const InputContract_Collected& collected);
  const std::vector<InputContract_Key>& Keys() const { return keys_; }
  const std::string& Title() const { return title_; }
  int Get_MatchType() const { return match_type_; }
  void Set_MatchType(int match_type) { match_type_ = match_type; }
  int CurrentIndex() const { return current_; }
  int HoverCode() const { return hover_; }
  int PressedCode() const { return pressed_; }

  // The window's client rectangle (without scroll bar) and scroll position.
  void SetClient(const Gdi_Rect& client) { client_ = client; }
  void SetScroll(int y) { scroll_y_ = y; }
  InputContract_Geometry Geometry() const;

  // Under the mutex: the enabled cell under the point, else the index of the row under it
  // (scroll added), else -1.
  int HitTest(int x, int y);
  int ContentHeight();

  // Mouse: each returns true when the window should repaint. LeftDown returns through
  // `start_drag` whether nothing is under the mouse (the window then starts dragging).
  bool MouseMove(int x, int y);
  bool LeftDown(int x, int y, bool& start_drag);
  bool LeftUp(int x, int y);
  // Makes a row under the point current, then opens the window menu.
  void RightDown(int x, int y);

  // The action of a completed click on a cell or row.
  void OnCell(int code);
  PopupMenu_Model MenuModel() const;
  void ShowMenu();
  void RunMenuCommand(int id);
  // Fills every listed incomplete result of a seated table at random (Random_Below).
  void TestFill();

  // The whole window (under the mutex).
  void Paint(Canvas& dc);

 private:
  struct Current {
    InputContract_Key key;
    InputContract_Found found;
  };
  int Language() const { return services_.language ? services_.language() : 0; }
  void Refresh() const {
    if (services_.refresh) services_.refresh();
  }
  // A result changed: on disk first, then shown.
  void SavedRefresh() const;
  // After a question the director agreed to: a pad changed the board meanwhile, so nothing was
  // made; the director is told, and the window shows the pad's change.
  void TellChangedMeanwhile();
  // Under the mutex; empty `found` when the list is empty or the current result is gone.
  Current Resolve();
  // Under the mutex, after a director's change: its director's-log entries (RoomChange).
  void LogChange(const MatchLock& held, const Current& current, const RoomChange& change, const char* literal);
  // Window menu 2005: the current result cleared for the pads to enter again (its pad called
  // back to a room it had finished), or, where the pad cannot come back, the director's own
  // clearing once the director agrees; logged when it held a result. A click that would take
  // away a result of a room its pads had finished, or what four pads bid or made, comes here
  // too, asked first with `click_question` (its "%1" the board).
  void ClearCurrent(const char* click_question = nullptr);
  // Under the mutex: the question a click's `change` asks first when it replaces what the pads
  // confirmed on the current board (naming it as it stands and as it would stand); empty when the
  // board is the director's already, holds no complete result or the change leaves its text.
  std::string OverPadsQuestion(const MatchLock& lock, const Current& current,
                               const std::function<bool(HistoryOne_newkk&)>& change) const;
  void AdjustCell(int code);
  // The question an adjustment over a played result asks, "" when none is asked.
  std::string AdjustQuestion(const MatchLock& lock, const Current& current, int code,
                                     std::optional<ScoreHundredths> adjust) const;
  // Stores the adjustment read for the cell when the cell still takes one. Over a played result
  // it is asked first, naming what the board holds and will hold and what it will score; refused,
  // or the board changed while it was asked, nothing changes.
  void StoreAdjust(int code, std::optional<ScoreHundredths> adjust);
  void PresetCell(int code);
  int HitTestLocked(int x, int y);
  void PaintAuction(Canvas& dc, const InputContract_Geometry& g, const Current& current);
  void PaintRow(Canvas& dc, const Gdi_Rect& rect, int index, const InputContract_Found& found);

  InputContract_Services services_;
  std::vector<InputContract_Key> keys_;
  std::string title_;
  int match_type_ = 0;
  int current_ = 0;
  int hover_ = -1;
  int pressed_ = -1;
  Gdi_Rect client_;
  int scroll_y_ = 0;
};
