#pragma once
// Operations shared by the dialogs on their edit boxes and combo boxes.
#include <string>
#include <utility>
#include <vector>

#include "dialogs/model/dialog_model.h"

// Log-style boxes never grow beyond this many characters before they are replaced.
inline constexpr int kEditBox_AppendLimit = 30000;

// The local date and time "2026-12-12 23:05:09" that log boxes put in front of a text.
std::string EditBox_NowText();
// Appends the text to the box (UTF-8, lines separated by "\r\n", counted in UTF-16
// characters as the edit control counts them): with `with_time` "(" + now + ")\r\n" goes in
// front; a non-empty box gets "\r\n" before the text; a box of more than 30000 characters is
// replaced instead. `now_text` empty means the current time.
void EditBox_AppendText(std::string& box, bool with_time, const std::string& text, bool clear_first,
                        const std::string& now_text = {});

void ComboBox_FillTextList(ComboModel& combo, const std::vector<std::string>& texts, int select_index);
// Selects the item of the current code, else the first item.
void ComboBox_FillCodeList(ComboModel& combo, const std::vector<std::pair<int, std::string>>& codes,
                           int current_code);
// The data of the selected item; -9999 when none is selected.
int ComboBox_SelectedCode(const ComboModel& combo);
// Item texts "12 对" or the template with "%1" replaced; nothing selected when the current
// number is absent.
void ComboBox_FillFromNumberList(ComboModel& combo, const std::vector<int>& numbers, int current,
                                 const std::string& text_template, bool two_digits, int special_number,
                                 const std::string& special_text);
// The numbers of the range text (repeats and order kept); with a leading row its text comes
// first with the data -9999 (selected when the current number is -9999).
void ComboBox_FillFromRangeText(ComboModel& combo, int current, const std::string& range_text,
                                const std::string& text_template, bool two_digits, int special_number,
                                const std::string& special_text, const std::string& leading_row = {});

// Fills the combo with the pieces of the text split at the delimiter, in order (a sorted
// combo puts them in its order), and selects the piece equal to `select_text` if any.
void ComboBox_FillSplit(ComboModel& combo, const std::string& text, const std::string& delimiter,
                        const std::string& select_text);
// Selects the first item whose text equals the given one byte for byte; none when no item does.
void ComboBox_SelectText(ComboModel& combo, const std::string& text);
// The selected item's text; "" when nothing is selected.
std::string ComboBox_SelectedText(const ComboModel& combo);
