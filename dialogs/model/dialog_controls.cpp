/*
 * Builds and reads the contents of edit and combo boxes purely in memory, on a plain string or a
 * ComboModel. The combo fillers empty the list first, then add items through ComboModel::Add and
 * record the selection from the index it returns. A range text is parsed into numbers and handed
 * to the number-list filler, which formats the items. Codes and numbers travel as item data, so a
 * selection can be read back without parsing its text.
 */
#include "dialogs/model/dialog_controls.h"

#include "core/typed_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "core/time_value.h"

namespace {

int Utf16Length(const std::string& text) { return static_cast<int>(Utf8_ToWide(text).size()); }

std::string Two(int v) { return Int_ToZeroPaddedText(v); }

}  // namespace

std::string EditBox_NowText() {
  TimeFields f;
  Time_ToFields(Time_Now(), f);
  return std::to_string(f.year) + "-" + Two(f.month) + "-" + Two(f.day) + " " + Two(f.hour) + ":" +
         Two(f.minute) + ":" + Two(f.second);
}

void EditBox_AppendText(std::string& box, bool with_time, const std::string& text, bool clear_first,
                        const std::string& now_text) {
  if (clear_first) box.clear();
  std::string add = text;
  if (with_time) add = "(" + (now_text.empty() ? EditBox_NowText() : now_text) + ")\r\n" + add;
  const int n = Utf16Length(box);
  // Added after the time stamp, so the order is line break, stamp, text. The length was taken
  // before this, so the separator does not count towards the limit.
  if (n >= 1) add = "\r\n" + add;
  // The old length decides, not the resulting one: a box of exactly 30000 still grows, and the
  // next call replaces it.
  if (n > kEditBox_AppendLimit)
    box = add;
  else
    box += add;
}

void ComboBox_FillTextList(ComboModel& combo, const std::vector<std::string>& texts, int select_index) {
  combo.Clear();
  for (size_t i = 0; i < texts.size(); ++i) {
    const int at = combo.Add(texts[i], 0);
    // `select_index` counts in `texts`, while a sorted combo may place the item elsewhere, so the
    // index from Add is kept; later insertions before it shift the selection along.
    if (static_cast<int>(i) == select_index) combo.selected = at;
  }
}

void ComboBox_FillCodeList(ComboModel& combo, const std::vector<std::pair<int, std::string>>& codes,
                           int current_code) {
  combo.Clear();
  for (const auto& [code, text] : codes) {
    const int at = combo.Add(text, code);
    if (code == current_code) combo.selected = at;
  }
  // An empty combo keeps -1, which ComboBox_SelectedCode answers with kNoValue.
  if (combo.Count() > 0 && combo.selected < 0) combo.selected = 0;
}

int ComboBox_SelectedCode(const ComboModel& combo) {
  if (combo.selected < 0 || combo.selected >= combo.Count()) return kNoValue;
  return combo.items[static_cast<size_t>(combo.selected)].data;
}

void ComboBox_FillFromNumberList(ComboModel& combo, const std::vector<int>& numbers, int current,
                                 const std::string& text_template, bool two_digits, int special_number,
                                 const std::string& special_text) {
  combo.Clear();
  for (int number : numbers) {
    std::string num = std::to_string(number);
    if (two_digits && num.size() == 1) num = "0" + num;
    std::string item = Text_FillSelected(text_template, {num});
    // An unchanged template had no placeholder, so the number goes in front: 5 with two digits and
    // " 对" gives "05 对".
    if (item == text_template) item = num + text_template;
    if (number == special_number && !special_text.empty()) item += special_text;
    const int at = combo.Add(item, number);
    if (number == current) combo.selected = at;
  }
}

void ComboBox_FillFromRangeText(ComboModel& combo, int current, const std::string& range_text,
                                const std::string& text_template, bool two_digits, int special_number,
                                const std::string& special_text, const std::string& leading_row) {
  // The range is the program's own ("1~24"); one that does not read fills no items.
  std::vector<int> numbers;
  if (!TypedNumber_ToList(range_text, false).Into(numbers)) numbers.clear();
  ComboBox_FillFromNumberList(combo, numbers, current, text_template, two_digits, special_number, special_text);
  if (leading_row.empty()) return;
  // Inserted directly, since Add would move the row to its text order in a sorted combo.
  combo.items.insert(combo.items.begin(), ComboItem{leading_row, kNoValue});
  // The new row pushes the others down: a selection at 3 becomes 4.
  if (combo.selected >= 0) ++combo.selected;
  if (current == kNoValue) combo.selected = 0;
}

void ComboBox_FillSplit(ComboModel& combo, const std::string& text, const std::string& delimiter,
                        const std::string& select_text) {
  combo.Clear();
  if (text.empty()) return;
  std::string rest = text;
  while (true) {
    // An empty delimiter would be found at 0 and erase nothing, looping forever; npos takes the
    // whole text as one piece.
    const size_t at = delimiter.empty() ? std::string::npos : rest.find(delimiter);
    const std::string piece = rest.substr(0, at);
    const int index = combo.Add(piece, 0);
    // Among equal pieces the last one ends up selected.
    if (piece == select_text) combo.selected = index;
    if (at == std::string::npos) break;
    rest.erase(0, at + delimiter.size());
  }
}

void ComboBox_SelectText(ComboModel& combo, const std::string& text) {
  combo.selected = -1;
  for (int i = 0; i < combo.Count(); ++i)
    if (combo.items[static_cast<size_t>(i)].text == text) {
      combo.selected = i;
      return;
    }
}

// Reads the chosen item even for an editable combo, not its typed text.
std::string ComboBox_SelectedText(const ComboModel& combo) { return combo.Text(false); }
