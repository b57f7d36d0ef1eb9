#pragma once
// The state of a dialog without a window: every control by its id with its text, visibility,
// enabled state, check state and, for combo boxes, items and selection. Presenters change this
// state; a window only mirrors it and reports the user's changes back.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "core/typed_number.h"

class Prompt;

// No selection, unset minimum or maximum.
inline constexpr int kNoValue = -9999;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// The texts of the common buttons.
inline constexpr const char* kText_ButtonOk = "确 定||OK||<其它>";
inline constexpr const char* kText_ButtonCancel = "取 消||Cancel||<其它>";

struct ComboItem {
  std::string text;  // UTF-8
  int data = 0;
};

struct ComboModel {
  std::vector<ComboItem> items;
  int selected = -1;     // index, -1 for none
  bool sorted = false;   // items are kept in text order as they are added
  std::string edit_text; // the typed text of an editable combo

  // Adds the item (in its sorted place when sorted) and returns its index.
  int Add(const std::string& text, int data);
  void Clear() {
    items.clear();
    selected = -1;
  }
  int Count() const { return static_cast<int>(items.size()); }
  // The index of the first item holding the data; -1 when none.
  int FindData(int data) const;
  // The text of the selected item; for an editable combo the typed text.
  std::string Text(bool editable) const;
};

// CheckList: rows of `combo.items` with a check box each (`checks`), headed by `text`; texts
// holding "\t" make columns, `combo.selected` is the selected row. Date: a date picker in the
// long date form of the dialog's language; `text` "2026-12-12". Radio: a radio button
// (`checked`); the radio buttons of one dialog form one group.
// A MultiEdit's long lines: kept whole for columns that line up (a movement, a plan) and
// scrolled to; wrapped between words, a word wider than the box (a path) broken where it must;
// or data for another program (compact JSON), broken anywhere.
enum class MultiEditWrap { Columns, Words, Data };

enum class ControlKind { Label, Edit, ReadOnlyEdit, MultiEdit, Combo, EditableCombo, Check, Button, Line, CheckList, Date, Radio };

struct DlgControl {
  ControlKind kind = ControlKind::Label;
  std::string text;  // caption or content, UTF-8
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  ComboModel combo;
  std::vector<bool> checks;  // CheckList rows, parallel to combo.items
  bool read_only = false;    // a MultiEdit that only shows its text
  MultiEditWrap wrap = MultiEditWrap::Columns;  // how a MultiEdit's long lines are shown
  int max_chars = 0;  // edit limit in UTF-16 characters, 0 for the default
  int min_width = 0;  // layout hint in pixels for long contents, 0 for the default
  bool row_checks = true;            // CheckList: a check box per row
  std::vector<int> column_weights;   // CheckList: relative column widths, empty for the default
};

class DialogModel {
 public:
  virtual ~DialogModel() = default;

  virtual int Get_Language() const { return language_; }
  virtual void Set_Language(int language) { language_ = language; }

  // Captions, fillings and initial values, as the dialog does when it opens.
  virtual void OnInit() = 0;
  // OK pressed: runs the checks; at the first failure the message has been shown through the
  // prompt and the id of the control to focus is returned. 0 when the dialog may close.
  virtual int OnOk() = 0;
  // A button press or a change of a combo selection by the user.
  virtual void OnCommand(int id) {}

  // The caption of the window (with its leading blank).
  const std::string& Caption() const { return caption_; }
  // Controls in the order they were declared; the window lays them out in this order.
  const std::vector<int>& Order() const { return order_; }
  DlgControl& Control(int id);
  const DlgControl& Control(int id) const;
  bool HasControl(int id) const { return controls_.count(id) != 0; }
  // Set by the window (or a test) before the OK checks: the control that has the focus last.
  int focus = 0;
  // The dialog's own questions for TypedValue_Ask (a value the dialog asks in a prompt of its
  // own, such as the line numbers to check): asked in its window's prompt, refused there.
  TypedAsk Asker() const;
  // The prompt of the window that runs the dialog, given by its runner (the Qt host takes its
  // parent window's, a test its script's) before the dialog opens.
  void SetPrompt(Prompt& prompt) { prompt_ = &prompt; }
  Prompt* GivenPrompt() const { return prompt_; }


 protected:
  void Declare(int id, ControlKind kind, const std::string& text = {});
  void SetCaption(const std::string& literal);
  void SetText(int id, const std::string& literal);  // bilingual literal in the dialog's language
  // Shows the message in the dialog's language and returns the control to focus.
  int Fail(const std::string& literal, int focus_id);
  // The number the director typed in the control (an editable combo's edit text, else its
  // text), read by the one reader of typed numbers: a whole number, or hundredths. A text that
  // does not read gives nullopt after the refusal naming `field` (a bilingual literal) has
  // been shown and the focus set on the control; the caller returns `focus`.
  std::optional<int> TypedInt(int id, const std::string& field, bool empty_is_zero = false);
  std::optional<int> TypedHundredths(int id, const std::string& field, bool empty_is_zero = false);
  // The same with the reader of a number list, of a pairing list ("home:away" lines) and of a
  // section-point scale.
  std::optional<std::vector<int>> TypedList(int id, const std::string& field, bool skip_repeats);
  std::optional<std::vector<int>> TypedPairs(int id, const std::string& field);
  std::optional<std::string> TypedScale(int id, const std::string& field);
  // A time of day typed in an hour box and a minute box, read as "hour:minute"; refused, the
  // focus goes to the hour box when the hour does not read, else to the minute box.
  std::optional<TypedTime> TypedHourMinute(int hour_id, int minute_id, const std::string& field);
  std::string Lang(const std::string& literal) const;
  // Where the dialog's refusals and questions go: the prompt its runner gave. A dialog that asks
  // without one was run without its window: the fault is reported and every question gets its
  // Cancel answer, nothing shown.
  Prompt& DialogPrompt() const;
  // Runs a dialog this one opens over it: it asks in the same window's prompt.
  template <class Runner, class Dialog>
  bool RunOver(const Runner& run, Dialog& dialog) const {
    if (prompt_ != nullptr) dialog.SetPrompt(*prompt_);
    return OwnerMutex_RunDialog(run, dialog);
  }

  int language_ = 0;
  std::string caption_;

 private:
  std::map<int, DlgControl> controls_;
  std::vector<int> order_;
  Prompt* prompt_ = nullptr;
};

inline constexpr const char* kText_DialogWithoutPrompt =
    "拒绝: 对话框%1在没有窗口提示的情况下请求了%2||refused: the dialog%1 asked for %2 without its window's "
    "prompt||<其它>";
