#include "dialogs/model/text_load_line.h"

#include <algorithm>
#include <vector>

#include "core/text_bilingual.h"
#include "core/text_encoding.h"
#include "dialogs/model/dialog_model.h"

namespace {

constexpr const char* kText_ReadSure = "文件按%1读入.||The file was read as %1.||<其它>";
// A file that does not tell its encoding: "%1" the encoding read in, "%2" why that one; with an
// example, "%3" the first other reading offered, "%4" a name as read, "%5" as it reads there.
constexpr const char* kText_ReadAs = "按%1读入, %2. 名字不对请换编码:||Read as %1, %2. Names wrong? Pick another:||<其它>";
constexpr const char* kText_ReadAsExample =
    "按%1读入, %2. 名字不对请换编码(按%3, “%4”读作“%5”):||"
    "Read as %1, %2. Names wrong? Pick another (in %3 “%4” reads “%5”):||<其它>";
constexpr const char* kText_ReadUsual =
    "这是这里没有标记的文件常用的编码||the usual encoding for files without a mark here||<其它>";
constexpr const char* kText_ReadPickedLast = "这是你上次选的编码||the encoding you picked last||<其它>";
constexpr const char* kText_ReadClearer = "它读这个文件比%1清楚||which reads this file more clearly than %1||<其它>";
constexpr const char* kText_ReadByZeros = "文件的零字节像是这种编码||as the file's zero bytes show||<其它>";
// A UTF-8 file with lines that are not: "%1" those lines, "%2" the encoding they were read in;
// with an example, "%3" to "%5" as above.
constexpr const char* kText_ReadOtherLines =
    "按UTF-8读入, 不是UTF-8的行(第%1行)按%2读入. 这些行的名字不对请换编码:||"
    "Read as UTF-8, but the lines that are not UTF-8 (%1) as %2. Names wrong there? Pick another:||<其它>";
constexpr const char* kText_ReadOtherLinesExample =
    "按UTF-8读入, 不是UTF-8的行(第%1行)按%2读入. 这些行的名字不对请换编码(按%3, “%4”读作“%5”):||"
    "Read as UTF-8, but the lines that are not UTF-8 (%1) as %2. Names wrong there? Pick another (in %3 “%4” reads "
    "“%5”):||<其它>";
constexpr const char* kText_ReadPicked = "文件按你选的%1读入.||The file was read as %1, as you picked.||<其它>";
// "%1" the encoding picked, "%2" the one the box still holds.
constexpr const char* kText_PickDoesNotRead =
    "文件不能按%1读取: 它含有%1里没有的字节. 框里仍是按%2读入的文字.||"
    "The file does not read as %1: it holds bytes that are no character of %1. The box keeps it as read in "
    "%2.||<其它>";
constexpr const char* kText_EncodingCaption = "编码:||Encoding:||<其它>";
// An encoding that reads the file as names, in the choice.
constexpr const char* kText_EncodingOffered = "%1 (读出来是名字)||%1 (reads as names)||<其它>";

// The words of a text: what lies between blanks, commas, semicolons, colons and line ends.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ' || c == ',' || c == ';' || c == ':' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The first word the two readings read differently, as each reads it.
std::pair<std::string, std::string> FirstDifferentWord(const std::string& shown, const std::string& other) {
  const std::vector<std::string> a = Words(shown), b = Words(other);
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return {a[i], b[i]};
  return {shown.substr(0, 20), other.substr(0, 20)};
}

}  // namespace

void TextLoadLine::Init(DialogModel& dialog) {
  for (const int id : {note_, caption_, choice_}) dialog.Control(id).visible = false;
}

bool TextLoadLine::Load(DialogModel& dialog, int box, const std::string& path, std::string& refusal) {
  std::string bytes;
  const std::string usual = picked_.empty() ? TextEncoding_Usual() : picked_;
  TextFileReading read = TextFile_Read(path, bytes, usual);
  if (!read.text) {
    refusal = read.refusal;
    return false;
  }
  path_ = path;
  bytes_ = std::move(bytes);
  read_ = std::move(read);
  usual_ = usual;
  shown_ = read_.encoding;
  // The readings of names first, then every other encoding the reader knows.
  order_ = {read_.encoding};
  for (const LegacyReading& offered : read_.offered) order_.push_back(offered.encoding);
  for (const std::string& name : TextEncoding_Names())
    if (std::ranges::find(order_, name) == order_.end()) order_.push_back(name);
  dialog.Control(box).text = *read_.text;
  Show(dialog, "");
  return true;
}

void TextLoadLine::Pick(DialogModel& dialog, int box) {
  const ComboModel& combo = dialog.Control(choice_).combo;
  if (combo.selected < 0 || combo.selected >= static_cast<int>(order_.size())) return;
  const std::string picked = order_[static_cast<size_t>(combo.selected)];
  if (picked == shown_) {
    Show(dialog, "");
    return;
  }
  const TextFileReading read = picked == read_.encoding ? read_ : TextBytes_ReadIn(bytes_, picked, path_);
  if (!read.text) {
    Show(dialog, picked);
    return;
  }
  shown_ = picked;
  if (picked != "UTF-8" && picked != "UTF-16") picked_ = picked;
  dialog.Control(box).text = *read.text;
  Show(dialog, "");
}

void TextLoadLine::Show(DialogModel& dialog, const std::string& failed) {
  const int language = dialog.Get_Language();
  std::string note;
  if (!failed.empty()) {
    note = Text_Fill(kText_PickDoesNotRead, language, {failed, shown_});
  } else if (shown_ != read_.encoding) {
    note = Text_Fill(kText_ReadPicked, language, {shown_});
  } else if (read_.sure) {
    note = Text_Fill(kText_ReadSure, language, {shown_});
  } else {
    std::string why;
    if (shown_ == "UTF-16") why = Text_SelectLanguage(kText_ReadByZeros, language);
    else if (shown_ != usual_) why = Text_Fill(kText_ReadClearer, language, {usual_});
    else why = Text_SelectLanguage(usual_ == picked_ ? kText_ReadPickedLast : kText_ReadUsual, language);
    std::string lines;
    for (const int line : read_.other_lines) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    if (read_.offered.empty()) {
      note = lines.empty() ? Text_Fill(kText_ReadAs, language, {shown_, why})
                           : Text_Fill(kText_ReadOtherLines, language, {lines, shown_});
    } else {
      const LegacyReading& first = read_.offered.front();
      const auto [as_read, as_other] = FirstDifferentWord(*read_.text, first.text);
      note = lines.empty()
                 ? Text_Fill(kText_ReadAsExample, language, {shown_, why, first.encoding, as_read, as_other})
                 : Text_Fill(kText_ReadOtherLinesExample, language, {lines, shown_, first.encoding, as_read, as_other});
    }
  }
  dialog.Control(note_).text = note;
  dialog.Control(caption_).text = Text_SelectLanguage(kText_EncodingCaption, language);
  // The choice keeps its order from one pick to the next, so arrows walk through every
  // encoding; the one the director picked stays selected, read or not.
  ComboModel& combo = dialog.Control(choice_).combo;
  combo.Clear();
  for (size_t i = 0; i < order_.size(); ++i) {
    const bool offered = std::ranges::any_of(read_.offered, [&](const LegacyReading& r) { return r.encoding == order_[i]; }) ||
                         (!read_.sure && order_[i] == read_.encoding);
    combo.Add(offered ? Text_Fill(kText_EncodingOffered, language, {order_[i]}) : order_[i], static_cast<int>(i));
  }
  combo.selected = static_cast<int>(std::ranges::find(order_, failed.empty() ? shown_ : failed) - order_.begin());
  for (const int id : {note_, caption_, choice_}) dialog.Control(id).visible = true;
}
