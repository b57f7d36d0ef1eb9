#include "dialogs/model/dialog_model.h"

#include <algorithm>
#include <stdexcept>

#include "core/owner_mutex.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "dialogs/model/dialog_controls.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"

int ComboModel::Add(const std::string& text, int data) {
  int at = Count();
  if (sorted) {
    at = 0;
    while (at < Count() && items[static_cast<size_t>(at)].text <= text) ++at;
  }
  items.insert(items.begin() + at, ComboItem{text, data});
  if (selected >= at) ++selected;
  return at;
}

int ComboModel::FindData(int data) const {
  for (int i = 0; i < Count(); ++i)
    if (items[static_cast<size_t>(i)].data == data) return i;
  return -1;
}

std::string ComboModel::Text(bool editable) const {
  if (editable) return edit_text;
  if (selected < 0 || selected >= Count()) return {};
  return items[static_cast<size_t>(selected)].text;
}

int DlgControl_Limit(const DlgControl& control) {
  if (control.max_chars > 0) return control.max_chars;
  return control.kind == ControlKind::Edit || control.kind == ControlKind::EditableCombo ? 32767 : 0;
}

OkAnswer DialogModel::PressOk() {
  for (int id : order_) {
    const DlgControl& c = Control(id);
    if (!TakesTyping(id) || !c.visible || !c.enabled) continue;
    const std::string& text = c.typed.typed_                         ? c.typed.text_
                              : c.kind == ControlKind::EditableCombo ? c.combo.edit_text
                                                                     : c.text;
    const int limit = DlgControl_Limit(c);
    const size_t length = Utf8_ToWide(text).size();
    if (limit <= 0 || length <= static_cast<size_t>(limit)) continue;
    std::string field = typed_boxes_.count(id) ? FieldOf(id) : text_boxes_.count(id) ? TextFieldOf(id) : "";
    if (field.empty()) field = Text_TrimBlanks(caption_);
    ShowRefusal(TypedRefusal_End(Text_Fill(kText_BoxTooLong, language_, {field, std::to_string(length), std::to_string(limit)}),
                                 KeepsOf(id), language_),
                id);
    return OkAnswer(false, id);
  }
  return OnOk();
}

DlgControl& DialogModel::Control(int id) {
  auto it = controls_.find(id);
  if (it == controls_.end()) throw std::out_of_range("dialog control " + std::to_string(id));
  return it->second;
}

const DlgControl& DialogModel::Control(int id) const {
  auto it = controls_.find(id);
  if (it == controls_.end()) throw std::out_of_range("dialog control " + std::to_string(id));
  return it->second;
}

void DialogModel::Declare(int id, ControlKind kind, const std::string& text) {
  if (!controls_.count(id)) order_.push_back(id);
  DlgControl& c = controls_[id];
  c.kind = kind;
  c.text = text;
}

std::string DialogModel::Lang(const std::string& literal) const { return Text_SelectLanguage(literal, language_); }

void DialogModel::SetCaption(const std::string& literal) { caption_ = " " + Lang(literal); }

void DialogModel::SetText(int id, const std::string& literal) { Control(id).text = Lang(literal); }

void DialogModel::ReportTypedBox(int id) const {
  // A typed box's id passed as a plain number: its refusal is Refuse's, naming the field and the
  // text. The fault of the dialog reaches the director (and fails a test). So is a box of free
  // text or a secret: its refusal is Refuse's too.
  if (typed_boxes_.count(id))
    OwnerMutex_Report(Text_FillBoth(kText_TypedBoxFailed, {caption_, std::to_string(id)}));
  else if (text_boxes_.count(id))
    OwnerMutex_Report(Text_FillBoth(kText_TextBoxFailed, {caption_, std::to_string(id)}));
}

OkAnswer DialogModel::StayOpen(int focus_id, const std::string& literal) {
  ShowOwn(focus_id, literal);
  return OkAnswer(false, focus_id);
}

void DialogModel::Tell(int focus_id, const std::string& literal) { ShowOwn(focus_id, literal); }

void DialogModel::FocusOn(int focus_id) {
  refused_ = 0;
  focus_ = focus_id;
}

void DialogModel::ShowOwn(int focus_id, const std::string& literal) {
  ReportTypedBox(focus_id);
  if (literal.empty()) {
    refused_ = 0;
  } else {
    // A box the director types free text in, not declared as such: its refusal quotes what was
    // typed, so it is no message of the dialog's own either. The message still shows.
    if (!typed_boxes_.count(focus_id) && !text_boxes_.count(focus_id) && TakesTyping(focus_id))
      OwnerMutex_Report(Text_FillBoth(kText_TextBoxFailed, {caption_, std::to_string(focus_id)}));
    DialogPrompt().ShowMessage(Lang(literal));
  }
  focus_ = focus_id;
}

void DialogModel::ShowRefusal(const std::string& text, int box) {
  Asker().show_message(text);
  focus_ = box;
  refused_ = box;
}

OkAnswer DialogModel::StayRefused() { return StayRefused(refused_); }

OkAnswer DialogModel::StayRefused(int focus_id) {
  const bool shown = refused_ != 0;
  refused_ = 0;
  if (!shown) {
    // Staying open after a message of the dialog's own, or after none: the director is not told
    // what to mend. Reported; the dialog stays open with the focus where it was.
    OwnerMutex_Report(Text_FillBoth(kText_RefusedUnshown, {caption_}));
    return OkAnswer(false, kNoValue);
  }
  focus_ = focus_id;
  return OkAnswer(false, focus_id);
}

bool DialogModel::Confirm(const std::string& literal, int focus_id) {
  if (DialogPrompt().AskOkCancel(Lang(literal))) return true;
  focus_ = focus_id;
  refused_ = focus_id;
  return false;
}

void DialogModel::DeclareTypedBox(int id, ControlKind kind, const std::string& field, AnyReader reader) {
  Declare(id, kind);
  Control(id).typed.typed_ = true;
  typed_boxes_.insert_or_assign(id, TypedBox{field, std::move(reader), 0});
}

void DialogModel::DeclareTyped(BoxId<Takes::Typed> id, ControlKind kind, const std::string& field, TypedReader<int> reader) {
  DeclareTypedBox(id, kind, field, std::move(reader));
}

void DialogModel::DeclareTyped(BoxId<Takes::Typed> id, ControlKind kind, const std::string& field,
                               TypedReader<std::vector<int>> reader) {
  DeclareTypedBox(id, kind, field, std::move(reader));
}

void DialogModel::DeclareTyped(BoxId<Takes::Typed> id, ControlKind kind, const std::string& field, TypedReader<std::string> reader) {
  DeclareTypedBox(id, kind, field, std::move(reader));
}

void DialogModel::DeclareTypedTime(BoxId<Takes::Typed> hour_id, BoxId<Takes::Typed> minute_id, ControlKind kind, const std::string& field) {
  DeclareTypedBox(hour_id, kind, field, TypedRead_Int());
  typed_boxes_.at(hour_id).minute_id = minute_id;
  DeclareTypedBox(minute_id, kind, field, TypedRead_Int());
}

void DialogModel::AppendTyped(int id, const std::string& line, bool clear_first) {
  EditBox_AppendText(Control(id).typed.text_, false, line, clear_first);
}

void DialogModel::SetTypedField(int id, const std::string& field) { typed_boxes_.at(id).field = field; }

template <class Value>
TypedAnswer<Value> DialogModel::ReadTyped(int id, bool refuse) {
  const TypedBox& box = typed_boxes_.at(id);
  const auto* reader = std::get_if<TypedReader<Value>>(&box.reader);
  // A box read as another kind than it was declared: a fault of the dialog, not of the typing.
  if (reader == nullptr) throw std::logic_error("dialog control " + std::to_string(id));
  const std::string& text = Control(id).typed.text_;
  std::string refusal;
  TypedAnswer<Value> value = TypedReader_Apply(*reader, "", text, language_, refusal, KeepsOf(id));
  if (value.HasValue() || !refuse) return value;
  // The field is named only in a refusal, so a box without one is reported only when refused.
  TypedAnswer<Value> named = TypedReader_Apply(*reader, FieldOf(id), text, language_, refusal, KeepsOf(id));
  ShowRefusal(refusal, id);
  return named;
}

OkAnswer DialogModel::Refuse(BoxId<Takes::Typed> box, const std::string& takes) {
  const TypedBox& typed = typed_boxes_.at(box);
  std::string text = Control(box).typed.text_;
  // An hour box and its minute box are one field, quoted as the time typed.
  if (typed.minute_id != 0) text = TypedTime_Text(text, Control(typed.minute_id).typed.text_);
  for (const auto& [hour_id, hour] : typed_boxes_)
    if (hour.minute_id == box) text = TypedTime_Text(Control(hour_id).typed.text_, text);
  return Refuse(box, takes, text);
}

OkAnswer DialogModel::Refuse(BoxId<Takes::Typed> box, const std::string& takes, const std::string& part) {
  const std::string& text = Control(box).typed.text_;
  const bool time = typed_boxes_.at(box).minute_id != 0 ||
                    std::any_of(typed_boxes_.begin(), typed_boxes_.end(), [&](const auto& b) { return b.second.minute_id == box; });
  // A part the box does not hold (a line rewritten on its way) is no quote: the whole text is.
  const bool held = time || text.find(part) != std::string::npos || Typed_PlainText(text).find(part) != std::string::npos;
  ShowRefusal(Typed_RefusalTakes(FieldOf(box), held ? part : text, language_, Lang(takes), KeepsOf(box)), box);
  // Left to answer too, for a dialog that puts the focus on the control asking for the box.
  return OkAnswer(false, box);
}

void DialogModel::DeclareText(BoxId<Takes::Text> id, ControlKind kind, const std::string& field) {
  Declare(id, kind);
  text_boxes_.insert_or_assign(id, field);
}

void DialogModel::ShowBoxText(int id, const std::string& text, TypedKeeps keeps) {
  DlgControl& control = Control(id);
  (control.kind == ControlKind::EditableCombo ? control.combo.edit_text : control.text) = text;
  KeepsFor(id, TypedKeeps_Shown(text, keeps));
}

void DialogModel::ShowText(BoxId<Takes::Text> id, const std::string& text, TypedKeeps keeps) { ShowBoxText(id, text, keeps); }

void DialogModel::ShowText(BoxId<Takes::Secret> id, const std::string& text, TypedKeeps keeps) {
  ShowBoxText(id, text, keeps);
}

void DialogModel::DeclareSecret(BoxId<Takes::Secret> id, ControlKind kind, const std::string& field) {
  Declare(id, kind);
  Control(id).typed_whole = true;
  text_boxes_.insert_or_assign(id, field);
}

bool DialogModel::TakesTyping(int id) const {
  if (!HasControl(id)) return false;
  const ControlKind kind = Control(id).kind;
  return kind == ControlKind::Edit || kind == ControlKind::EditableCombo ||
         (kind == ControlKind::MultiEdit && !Control(id).read_only);
}

OkAnswer DialogModel::Refuse(BoxId<Takes::Text> box, const std::string& takes) {
  const DlgControl& control = Control(box);
  return Refuse(box, takes, control.kind == ControlKind::EditableCombo ? control.combo.edit_text : control.text);
}

OkAnswer DialogModel::Refuse(BoxId<Takes::Text> box, const std::string& takes, const std::string& part) {
  ShowRefusal(Typed_RefusalTakes(TextFieldOf(box), part, language_, Lang(takes), KeepsOf(box)), box);
  return OkAnswer(false, box);
}

OkAnswer DialogModel::Refuse(BoxId<Takes::Secret> box, const std::string& takes) {
  const DlgControl& control = Control(box);
  const std::string& text = control.kind == ControlKind::EditableCombo ? control.combo.edit_text : control.text;
  ShowRefusal(Typed_SecretRefusalTakes(TextFieldOf(box), language_, Lang(takes), text.empty(), KeepsOf(box)), box);
  return OkAnswer(false, box);
}

std::string DialogModel::TextFieldOf(int id) const {
  const std::string& field = text_boxes_.at(id);
  if (!Text_TrimBlanks(field).empty()) return Lang(field);
  OwnerMutex_Report(Text_FillBoth(kText_TypedBoxUnnamed, {caption_, std::to_string(id)}));
  return Text_TrimBlanks(caption_);
}

std::string DialogModel::FieldOf(int id) const {
  const std::string& field = typed_boxes_.at(id).field;
  if (!Text_TrimBlanks(field).empty()) return Lang(field);
  // A refusal that names no field tells the director nothing: a fault of the dialog, reported
  // (a test fails), and the refusal names the dialog instead.
  OwnerMutex_Report(Text_FillBoth(kText_TypedBoxUnnamed, {caption_, std::to_string(id)}));
  return Text_TrimBlanks(caption_);
}

TypedAnswer<int> DialogModel::TypedInt(int id) { return ReadTyped<int>(id); }

TypedAnswer<std::vector<int>> DialogModel::TypedList(int id) { return ReadTyped<std::vector<int>>(id); }

TypedAnswer<std::vector<int>> DialogModel::TypedListUnrefused(int id) {
  return ReadTyped<std::vector<int>>(id, false);
}

TypedAnswer<std::string> DialogModel::TypedForm(int id) { return ReadTyped<std::string>(id); }

TypedAnswer<TypedTime> DialogModel::TypedHourMinute(int hour_id) {
  const TypedBox& box = typed_boxes_.at(hour_id);
  if (box.minute_id == 0) throw std::logic_error("dialog control " + std::to_string(hour_id));
  const std::string& hour = Control(hour_id).typed.text_;
  const std::string& minute = Control(box.minute_id).typed.text_;
  bool hour_at_fault = false;
  TypedAnswer<TypedTime> time = TypedNumber_ToHourMinute(hour, minute, hour_at_fault);
  if (time.HasValue()) return time;
  ShowRefusal(TypedTime_Refusal(FieldOf(hour_id), TypedTime_Text(hour, minute), language_, KeepsOf(hour_id)),
              hour_at_fault ? hour_id : box.minute_id);
  return time;
}

// A message of the dialog's own goes through these two: the toolkit's last refusal is answered.
Prompt_Hooks DialogModel::DialogPrompt() const {
  refused_ = 0;
  return Prompt_Hooks(PromptOrMissing());
}

Prompt& DialogModel::PromptOrMissing() const {
  if (prompt_ != nullptr) return *prompt_;
  thread_local RefusingPrompt missing("", "");
  missing = RefusingPrompt(kText_DialogWithoutPrompt, caption_);
  return missing;
}

FileChooser& DialogModel::DialogFiles() const {
  if (files_ != nullptr) return *files_;
  thread_local RefusingFileChooser missing("", "");
  missing = RefusingFileChooser(kText_DialogWithoutFiles, caption_);
  return missing;
}

// The desktop's text dialog shows the part after "\r\n" above the box.
TypedAsk DialogModel::Asker() const {
  refused_ = 0;
  return Prompt_Asker(PromptOrMissing(), "\r\n");
}

