#pragma once
// The state of a dialog without a window: every control by its id with its text, visibility,
// enabled state, check state and, for combo boxes, items and selection. Presenters change this
// state; a window only mirrors it and reports the user's changes back.
#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/owner_mutex.h"
#include "core/typed_number.h"
#include "platform/prompt.h"

class FileChooser;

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

// The text typed in a box that takes a number, a list, a pairing, a scale or a time (a box
// declared with DialogModel::DeclareTyped). Its window fills it and the toolkit reads it with the
// box's typed reader; a dialog sets what the box shows and gets the value read, never the text
// to read its own way: nothing outside the toolkit can read it.
class TypedBoxText {
 public:
  // What the box shows, as a window (or a test) types it.
  void Set(std::string text) { text_ = std::move(text); }
  // Whether the box shows `text` (a test of what a dialog put in it); the text itself is no one's
  // to take but the toolkit's.
  bool operator==(std::string_view text) const { return text_ == text; }
  // For a test's report of a box that shows something else.
  friend std::ostream& operator<<(std::ostream& out, const TypedBoxText& box) { return out << box.text_; }

 private:
  friend class DialogModel;
  friend class ThinDialog;  // the window that shows the box and reports what is typed in it
  std::string text_;
  bool typed_ = false;
};

// What a box the director types in takes, which says how its refusal is composed (by Refuse, never
// in the dialog's own words through StayOpen): Typed, a number, a list, a pairing, a scale or a
// time (DeclareTyped), refused naming its field, quoting its text and saying what it takes; Text,
// free text such as a name, a title or an address (DeclareText), refused the same way; Secret, a
// password or an access code (DeclareSecret), refused naming its field and what it takes, never
// quoting what was typed.
enum class Takes { Typed, Text, Secret };

// The id of a box that takes typing, a type of its own for each kind of box: StayOpen, Tell and
// StayRefused do not take it, so no refusal of such a box can leave out its field or its text, and
// `StayRefused(box)` meant as the box's refusal does not build. It stands for its number wherever
// a control id does.
template <Takes kind>
struct BoxId {
  int id;
  constexpr operator int() const { return id; }
};

// What OK answers: the dialog closes, or it stays open with the focus on a control. `return 0;`
// closes (only the literal 0 converts, never a control id); an answer that stays open is made only
// by the toolkit: Refuse (composing and showing the refusal of a box), StayRefused (answering the
// refusal a typed reader or Confirm has shown) and StayOpen on a control that is no box taking
// typing, with a message of the dialog's own or none. So no dialog can refuse a box in its own words and set the focus on it
// by hand.
class [[nodiscard]] OkAnswer {
 public:
  constexpr OkAnswer(std::nullptr_t) {}  // NOLINT: the literal 0 of `return 0;`
  static constexpr OkAnswer Close() { return OkAnswer(nullptr); }
  constexpr bool Closes() const { return closes_; }
  // The control to focus when the dialog stays open (kNoValue for none).
  constexpr int Focus() const { return focus_; }
  // A test's view: 0 for a dialog that closes, else the control focused.
  friend constexpr bool operator==(const OkAnswer& answer, int focus) {
    return answer.closes_ ? focus == 0 : answer.focus_ == focus;
  }
  friend std::ostream& operator<<(std::ostream& out, const OkAnswer& answer) {
    return out << (answer.closes_ ? 0 : answer.focus_);
  }

 private:
  friend class DialogModel;
  constexpr explicit OkAnswer(bool closes, int focus) : closes_(closes), focus_(focus) {}
  bool closes_ = true;
  int focus_ = 0;
};

struct DlgControl;
// The most UTF-16 characters a box takes: its `max_chars`, else what a one-line box of the
// platform holds (32767); 0 for a box without a limit.
int DlgControl_Limit(const DlgControl& control);

struct DlgControl {
  ControlKind kind = ControlKind::Label;
  std::string text;  // caption or content, UTF-8
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  ComboModel combo;
  std::vector<bool> checks;  // CheckList rows, parallel to combo.items
  bool read_only = false;    // a MultiEdit that only shows its text
  MultiEditWrap wrap = MultiEditWrap::Columns;  // how a MultiEdit's long lines are shown (a Label's: Words wraps)
  int max_chars = 0;  // edit limit in UTF-16 characters, 0 for the default (DlgControl_Limit)
  int min_width = 0;  // layout hint in pixels for long contents, 0 for the default
  bool row_checks = true;            // CheckList: a check box per row
  std::vector<int> column_weights;   // CheckList: relative column widths, empty for the default
  TypedBoxText typed;  // a typed box's text, in place of `text` or `combo.edit_text`
  // A code or password, typed anew whole: the window selects its text whenever the cursor comes
  // into it, a click included, so what is typed replaces the old value rather than adding to it.
  bool typed_whole = false;
};

class DialogModel {
 public:
  virtual ~DialogModel() = default;

  virtual int Get_Language() const { return language_; }
  virtual void Set_Language(int language) { language_ = language; }

  // Captions, fillings and initial values, as the dialog does when it opens.
  virtual void OnInit() = 0;
  // OK pressed: runs the checks; at the first failure the message has been shown through the
  // prompt and the answer stays open on the control to focus. 0 when the dialog may close.
  virtual OkAnswer OnOk() = 0;
  // A button press or a change of a combo selection by the user.
  virtual void OnCommand(int /*id*/) {}
  // OK pressed in the window: a box holding more than it takes is refused naming its field (the
  // window never cuts what was typed), then the dialog's own checks (OnOk).
  OkAnswer PressOk();
  // The button Return presses while OK is not enabled yet (a wizard's Next); 0 for none.
  int NextButton() const { return next_button_; }
  // Whether the dialog moved to another page since last asked (a wizard's step): the window then
  // puts the cursor in the new page's first box.
  bool TakeNewPage() {
    const bool moved = new_page_;
    new_page_ = false;
    return moved;
  }

  // The caption of the window (with its leading blank).
  const std::string& Caption() const { return caption_; }
  // Controls in the order they were declared; the window lays them out in this order.
  const std::vector<int>& Order() const { return order_; }
  DlgControl& Control(int id);
  const DlgControl& Control(int id) const;
  bool HasControl(int id) const { return controls_.count(id) != 0; }
  // The control a refusal or StayOpen put the focus on last (0 for none), which the
  // window focuses after a command; only the toolkit sets it, the window clears it before each.
  int Focus() const { return focus_; }
  void ClearFocus() {
    focus_ = 0;
    refused_ = 0;
  }
  // The dialog's own questions for TypedValue_Ask (a value the dialog asks in a prompt of its
  // own, such as the line numbers to check): asked in its window's prompt, refused there.
  TypedAsk Asker() const;
  // The prompt and file chooser of the window that runs the dialog, given by its runner (the Qt
  // host takes its parent window's, a test its script's) before the dialog opens.
  void SetPrompt(Prompt& prompt) { prompt_ = &prompt; }
  void SetFiles(FileChooser& files) { files_ = &files; }
  FileChooser* GivenFiles() const { return files_; }


 protected:
  void Declare(int id, ControlKind kind, const std::string& text = {});
  // The dialog shows another page (a wizard's next or previous step).
  void NewPage() { new_page_ = true; }
  // The dialog gives values that were not there before (a new section, replacements to make): its
  // refusals do not end saying that the old value is kept, unless a box was shown a stored value.
  void KeepsNothing() { keeps_default_ = TypedKeeps::Nothing; }
  // What a box holds as the dialog says it (for a box that shows what the dialog edits).
  TypedKeeps DialogKeeps() const { return keeps_default_; }
  void SetNextButton(int id) { next_button_ = id; }
  void SetCaption(const std::string& literal);
  void SetText(int id, const std::string& literal);  // bilingual literal in the dialog's language
  // Stays open on the control, showing `literal` (a message of the dialog's own in its language: a
  // choice to make, a file not written) or nothing (the next record of a dialog that stays open,
  // nothing chosen yet). Never on a box the director types in, whose stay is its refusal's
  // (Refuse): a box declared typed, text or secret is not taken, and the id of any box that takes
  // typing passed as a plain number with a message is reported as a fault of the dialog (the
  // message still shows).
  OkAnswer StayOpen(int focus_id, const std::string& literal = {});
  template <Takes kind>
  OkAnswer StayOpen(BoxId<kind> box, const std::string& literal = {}) = delete;
  // A command's message of the dialog's own (a file not written, a choice to make), the cursor
  // put on `focus_id`: no answer to OK, so nothing to use. Never on a box the director types in,
  // as StayOpen.
  void Tell(int focus_id, const std::string& literal);
  template <Takes kind>
  void Tell(BoxId<kind> box, const std::string& literal) = delete;
  // A command's cursor put back on `focus_id`, nothing shown (a question the director cancelled).
  void FocusOn(int focus_id);
  // The answer to the refusal the toolkit has just shown (a typed reader's, a question declined
  // through Confirm), showing nothing more: it stays open on that box, or on `focus_id` (a control
  // that asks for the box, such as the method that asks for a scale). With no such refusal shown
  // since the dialog last showed a message of its own, the fault is reported and the dialog stays
  // open. A box's own refusal is shown by Refuse, never by this: a box id is not taken.
  OkAnswer StayRefused();
  OkAnswer StayRefused(int focus_id);
  template <Takes kind>
  OkAnswer StayRefused(BoxId<kind> box) = delete;
  // Asks the OK/Cancel question (a bilingual literal); false when the director declines it, and
  // StayRefused() then stays open on `focus_id`.
  bool Confirm(const std::string& literal, int focus_id);
  // Refuses what the typed box `box` holds though its reader read it (a second number equal to the
  // first, an end before the start): the refusal names the box's field, quotes its text as typed (an
  // hour and minute box both, as "hour:minute") and says what the field takes (`takes`, a
  // bilingual literal, or a text already in the language), the focus set on the box; the caller
  // returns what it returns, nothing changed.
  OkAnswer Refuse(BoxId<Takes::Typed> box, const std::string& takes);
  // The same quoting only `part` of the box's text, as typed or in its plain form (the line of a
  // list that breaks the rule); a part the box does not hold is not quoted, the whole text is.
  OkAnswer Refuse(BoxId<Takes::Typed> box, const std::string& takes, const std::string& part);
  // Refuses the free text the box holds (a name too long, an address another screen has): the
  // refusal names the box's field, quotes its text as typed and says what the field takes
  // (`takes`, a bilingual literal or a text already in the language), the focus set on the box;
  // the caller returns what it returns, nothing changed.
  OkAnswer Refuse(BoxId<Takes::Text> box, const std::string& takes);
  // The same quoting only `part` of the box's text (the one name of a list that breaks the rule),
  // so that a long text is quoted once.
  OkAnswer Refuse(BoxId<Takes::Text> box, const std::string& takes, const std::string& part);
  // Refuses the secret the box holds: the field and what it takes, never the text typed.
  OkAnswer Refuse(BoxId<Takes::Secret> box, const std::string& takes);
  // A box that takes free text or a secret (`kind` an Edit, a MultiEdit or an EditableCombo),
  // with the field its refusals name (a bilingual literal). The dialog reads and fills its text
  // as a plain box's (`text`, or `combo.edit_text` of an editable combo).
  void DeclareText(BoxId<Takes::Text> id, ControlKind kind, const std::string& field);
  void DeclareSecret(BoxId<Takes::Secret> id, ControlKind kind, const std::string& field);
  // A box that takes a number, a list, a pairing, a scale or a time (`kind` an Edit, a
  // MultiEdit or an EditableCombo): what it takes is said here, with the field its refusal names
  // (a bilingual literal), and the toolkit reads it with `reader`. Its text is the control's
  // `typed`, which only the toolkit reads.
  void DeclareTyped(BoxId<Takes::Typed> id, ControlKind kind, const std::string& field, TypedReader<int> reader);
  void DeclareTyped(BoxId<Takes::Typed> id, ControlKind kind, const std::string& field, TypedReader<std::vector<int>> reader);
  void DeclareTyped(BoxId<Takes::Typed> id, ControlKind kind, const std::string& field, TypedReader<std::string> reader);
  // A time of day typed in an hour box and a minute box, read together as "hour:minute".
  void DeclareTypedTime(BoxId<Takes::Typed> hour_id, BoxId<Takes::Typed> minute_id, ControlKind kind, const std::string& field);
  // The field a typed box's refusal names, when it is known only once the dialog opens.
  void SetTypedField(int id, const std::string& field);
  // What a typed box shows, and whether it is empty (a box filled with its default when empty).
  // `keeps` says whether the text is a value stored for the box, which stays when what is typed
  // over it is refused (the refusal then says so), or a proposal nothing holds yet (a default, a
  // next free time); a box shown empty holds nothing stored.
  void ShowTyped(int id, const std::string& text, TypedKeeps keeps) {
    Control(id).typed.Set(text);
    KeepsFor(id, TypedKeeps_Shown(text, keeps));
  }
  // A text or secret box filled the same way: a stored value, or nothing held yet.
  void ShowText(BoxId<Takes::Text> id, const std::string& text, TypedKeeps keeps);
  void ShowText(BoxId<Takes::Secret> id, const std::string& text, TypedKeeps keeps);
  bool TypedEmpty(int id) const { return Control(id).typed.text_.empty(); }
  // Adds a line under what a typed box holds (EditBox_AppendText), after emptying it first
  // when `clear_first`.
  void AppendTyped(int id, const std::string& line, bool clear_first);
  // The value typed in a typed box, read by its declared reader. A text that does not read is
  // refused after the refusal naming the field has been shown and the focus set on the box; the
  // caller returns StayRefused(), nothing changed.
  TypedAnswer<int> TypedInt(int id);
  TypedAnswer<std::vector<int>> TypedList(int id);
  // The same without a refusal: what a box holds now, for a step that keeps a text that does not
  // read for the director to mend.
  TypedAnswer<std::vector<int>> TypedListUnrefused(int id);
  TypedAnswer<std::string> TypedForm(int id);
  // The time typed in the hour box and its minute box; refused, the focus goes to the hour box
  // when the hour does not read, else to the minute box.
  TypedAnswer<TypedTime> TypedHourMinute(int hour_id);
  std::string Lang(const std::string& literal) const;
  // Where the dialog's refusals and questions go: the prompt its runner gave. A dialog that asks
  // without one was run without its window: the fault is reported and every question gets its
  // Cancel answer, nothing shown. It has no text question: a one-line question goes through
  // Asker() and TypedValue_Ask, so the dialog gets the value read, never the answer.
  Prompt_Hooks DialogPrompt() const;
  // Where its file dialogs and clipboard reads go, the same way: the chooser its runner gave,
  // else each is refused and reported.
  FileChooser& DialogFiles() const;
  // Runs a dialog this one opens over it: it asks in the same window's prompt and chooser.
  template <class Runner, class Dialog>
  bool RunOver(const Runner& run, Dialog& dialog) const {
    if (prompt_ != nullptr) dialog.SetPrompt(*prompt_);
    if (files_ != nullptr) dialog.SetFiles(*files_);
    return OwnerMutex_RunDialog(run, dialog);
  }

  int language_ = 0;
  std::string caption_;

 private:
  using AnyReader = std::variant<TypedReader<int>, TypedReader<std::vector<int>>, TypedReader<std::string>>;
  struct TypedBox {
    std::string field;  // bilingual literal, or the text in the language when set at opening
    AnyReader reader;
    int minute_id = 0;  // of an hour box
  };
  friend class ThinDialog;  // hands its prompt and chooser to the dialogs opened over it
  Prompt* GivenPrompt() const { return prompt_; }
  Prompt& PromptOrMissing() const;
  // The field a typed box's refusal names, in the dialog's language; never empty.
  std::string FieldOf(int id) const;
  void DeclareTypedBox(int id, ControlKind kind, const std::string& field, AnyReader reader);
  template <class Value>
  TypedAnswer<Value> ReadTyped(int id, bool refuse = true);
  // Shows a refusal the toolkit composed and stays open on `box`: StayRefused() answers it.
  void ShowRefusal(const std::string& text, int box);
  // StayOpen's and Tell's message of the dialog's own (or none), the focus on `focus_id`.
  void ShowOwn(int focus_id, const std::string& literal);
  // A control id that is a typed box's, laundered into a plain number: reported.
  void ReportTypedBox(int id) const;
  int focus_ = 0;
  // What each box's refusal ends with, as its filling said; a box not filled so, as the dialog says.
  std::map<int, TypedKeeps> keeps_;
  TypedKeeps keeps_default_ = TypedKeeps::OldValue;
  void KeepsFor(int id, TypedKeeps keeps) { keeps_[id] = keeps; }
  TypedKeeps KeepsOf(int id) const {
    const auto it = keeps_.find(id);
    return it == keeps_.end() ? keeps_default_ : it->second;
  }
  void ShowBoxText(int id, const std::string& text, TypedKeeps keeps);
  bool new_page_ = false;
  int next_button_ = 0;
  // The box of the refusal the toolkit showed last, not yet answered; a message the dialog shows
  // itself (through DialogPrompt or Asker) clears it.
  mutable int refused_ = 0;
  std::map<int, TypedBox> typed_boxes_;
  // The field of each text or secret box (a bilingual literal): the type of its id says which.
  std::map<int, std::string> text_boxes_;
  // The field a text or secret box's refusal names, in the dialog's language; never empty.
  std::string TextFieldOf(int id) const;
  // Whether the control is a box the director types in (an edit, an editable combo, a multi-line
  // edit that is not only shown).
  bool TakesTyping(int id) const;
  std::map<int, DlgControl> controls_;
  std::vector<int> order_;
  Prompt* prompt_ = nullptr;
  FileChooser* files_ = nullptr;
};

inline constexpr const char* kText_DialogWithoutFiles =
    "拒绝: 对话框%1在没有窗口文件选择器的情况下请求了%2||refused: the dialog%1 asked for %2 without its window's "
    "file chooser||<其它>";
// A dialog's faults against the refusal of a typed box: %1 the dialog's caption, %2 the box.
inline constexpr const char* kText_TypedBoxFailed =
    "拒绝: 对话框%1用自己的话拒绝了输入框 %2, 未写明字段和所填内容||refused: the dialog%1 refused what its control %2 "
    "holds with a message of its own, without the field and the text||<其它>";
// %1 the dialog's caption, %2 the box: a box the director types in, refused in the dialog's words.
inline constexpr const char* kText_TextBoxFailed =
    "拒绝: 对话框%1用自己的话拒绝了输入框 %2 的文字, 未写明字段和所填内容||refused: the dialog%1 refused the text its "
    "box %2 holds with a message of its own, without the field and the text||<其它>";
// %1 the dialog's caption.
inline constexpr const char* kText_RefusedUnshown =
    "拒绝: 对话框%1保持打开, 却未告诉指挥要改正什么||refused: the dialog%1 kept itself open, but the director was not told what "
    "to mend||<其它>";
inline constexpr const char* kText_TypedBoxUnnamed =
    "拒绝: 对话框%1的输入框 %2 没有字段名, 其拒绝无从写明字段||refused: the dialog%1 has a control %2 without a field "
    "name for what it refused||<其它>";
// %1 the box's field, %2 the characters typed, %3 the most the box takes.
// Ended as the dialog's other refusals (TypedRefusal_End).
inline constexpr const char* kText_BoxTooLong =
    "%1: 所填文字有 %2 个字符, 超出此框可容的 %3 个字符; 未作截断||%1: the text typed has %2 characters, more "
    "than the %3 this box takes; nothing was cut||<其它>";
inline constexpr const char* kText_DialogWithoutPrompt =
    "拒绝: 对话框%1在没有窗口提示的情况下请求了%2||refused: the dialog%1 asked for %2 without its window's "
    "prompt||<其它>";
