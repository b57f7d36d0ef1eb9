#include "dialogs/model/dialog_model.h"

#include <stdexcept>

#include "core/owner_mutex.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/typed_number.h"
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
  DialogPrompt().ShowMessage(Lang(literal));
  focus = focus_id;
  return focus_id;
}

namespace {

const std::string& TypedText(const DlgControl& c) {
  return c.kind == ControlKind::EditableCombo ? c.combo.edit_text : c.text;
}

// The control's typed text read by `read`; refused, the focus goes to the control.
template <class Reader>
auto Typed(DialogModel& dialog, int id, const std::string& field, const Reader& read, const std::string& allowed = "")
    -> decltype(read(std::string())) {
  const int language = dialog.Get_Language();
  auto value = TypedValue_Read(dialog.Asker().show_message, read,
                               Text_SelectLanguage(field, language), TypedText(dialog.Control(id)), language, allowed);
  if (!value) dialog.focus = id;
  return value;
}

}  // namespace

std::optional<int> DialogModel::TypedInt(int id, const std::string& field, bool empty_is_zero) {
  return Typed(*this, id, field, [empty_is_zero](const std::string& t) { return TypedNumber_ToInt(t, empty_is_zero); });
}

std::optional<int> DialogModel::TypedHundredths(int id, const std::string& field, bool empty_is_zero) {
  return Typed(*this, id, field,
               [empty_is_zero](const std::string& t) { return TypedNumber_ToHundredths(t, empty_is_zero); });
}

Prompt& DialogModel::DialogPrompt() const {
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

TypedAsk DialogModel::Asker() const {
  return {[this](const std::string& caption, const std::string& note, const std::string& initial) {
            return DialogPrompt().AskText(note.empty() ? caption : caption + "\r\n" + note, initial);
          },
          [this](const std::string& text) { DialogPrompt().ShowMessage(text); }};
}

std::optional<std::vector<int>> DialogModel::TypedList(int id, const std::string& field, bool skip_repeats) {
  return Typed(*this, id, field, [skip_repeats](const std::string& t) { return TypedNumber_ToList(t, skip_repeats); });
}

std::optional<std::vector<int>> DialogModel::TypedPairs(int id, const std::string& field) {
  return Typed(*this, id, field, [](const std::string& t) { return TypedNumber_ToPairs(t); });
}

std::optional<std::string> DialogModel::TypedScale(int id, const std::string& field) {
  return Typed(*this, id, field, [](const std::string& t) { return TypedNumber_ToScale(t); });
}

std::optional<TypedTime> DialogModel::TypedHourMinute(int hour_id, int minute_id, const std::string& field) {
  const std::string& hour = TypedText(Control(hour_id));
  const std::string& minute = TypedText(Control(minute_id));
  bool hour_at_fault = false;
  const std::optional<TypedTime> time = TypedNumber_ToHourMinute(hour, minute, hour_at_fault);
  if (time) return time;
  Asker().show_message(TypedTime_Refusal(Lang(field), TypedTime_Text(hour, minute), language_));
  focus = hour_at_fault ? hour_id : minute_id;
  return std::nullopt;
}
