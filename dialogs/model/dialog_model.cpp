#include "dialogs/model/dialog_model.h"

#include <stdexcept>

#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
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

int DialogModel::Fail(const std::string& literal, int focus_id) {
  Prompt_Current().ShowMessage(Lang(literal));
  focus = focus_id;
  return focus_id;
}

namespace {

const std::string& TypedText(const DlgControl& c) {
  return c.kind == ControlKind::EditableCombo ? c.combo.edit_text : c.text;
}

}  // namespace

namespace {

// The number typed in the control, or nullopt after the refusal naming the field, with the
// focus set on the control.
std::optional<int> ReadTyped(DialogModel& dialog, int id, const std::string& field, bool whole, bool empty_is_zero) {
  const std::string& typed = TypedText(dialog.Control(id));
  const std::optional<int> value =
      whole ? TypedNumber_ToInt(typed, empty_is_zero) : TypedNumber_ToHundredths(typed, empty_is_zero);
  if (!value) {
    const int language = dialog.Get_Language();
    Prompt_Current().ShowMessage(TypedNumber_Refusal(Text_SelectLanguage(field, language), typed, language));
    dialog.focus = id;
  }
  return value;
}

}  // namespace

std::optional<int> DialogModel::TypedInt(int id, const std::string& field, bool empty_is_zero) {
  return ReadTyped(*this, id, field, true, empty_is_zero);
}

std::optional<int> DialogModel::TypedHundredths(int id, const std::string& field, bool empty_is_zero) {
  return ReadTyped(*this, id, field, false, empty_is_zero);
}
