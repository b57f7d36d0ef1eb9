#include "dialogs/model/text_load_line.h"

#include <algorithm>
#include <vector>

#include "core/text_bilingual.h"
#include "core/text_encoding.h"
#include "dialogs/model/dialog_model.h"

namespace {

constexpr const char* kText_ReadSure = "文件按%1读入.||The file was read as %1.||<其它>";
// "%1" the encoding read in, "%2" the other likely ones, "%3" a name as read, "%4" the same name in
// the first of them.
constexpr const char* kText_ReadNotSure =
    "不能确定编码: 按%1读入, 也可能是%2(“%3”会读作“%4”). 名字不对请换编码:||"
    "Not sure of the encoding: read as %1; it may be %2 (“%3” would read “%4”). Wrong names? Pick another:||<其它>";
constexpr const char* kText_ReadNotSureAlone =
    "不能确定编码: 按%1读入, 没有哪种编码读出来明显是名单. 名字不对请换编码:||"
    "Not sure of the encoding: read as %1; no encoding reads it clearly as names. Wrong names? Pick another:||<其它>";
constexpr const char* kText_ReadPicked = "文件按你选的%1读入.||The file was read as %1, as you picked.||<其它>";
constexpr const char* kText_EncodingCaption = "编码:||Encoding:||<其它>";
// An encoding the file may be in, in the choice.
constexpr const char* kText_EncodingLikely = "%1 (可能)||%1 (likely)||<其它>";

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
  TextFileReading read = TextFile_Read(path, bytes);
  if (!read.text) {
    refusal = read.refusal;
    return false;
  }
  path_ = path;
  bytes_ = std::move(bytes);
  read_ = std::move(read);
  shown_ = read_.encoding;
  dialog.Control(box).text = *read_.text;
  Show(dialog);
  return true;
}

bool TextLoadLine::Pick(DialogModel& dialog, int box, std::string& refusal) {
  const DlgControl& choice = dialog.Control(choice_);
  const std::vector<std::string>& names = TextEncoding_Names();
  if (choice.combo.selected < 0 || choice.combo.selected >= choice.combo.Count()) return true;
  const std::string& picked = names[static_cast<size_t>(choice.combo.items[static_cast<size_t>(choice.combo.selected)].data)];
  if (picked == shown_) return true;
  const TextFileReading read = TextBytes_ReadIn(bytes_, picked, path_);
  if (!read.text) {
    refusal = read.refusal;
    Show(dialog);
    return false;
  }
  shown_ = picked;
  dialog.Control(box).text = *read.text;
  Show(dialog);
  return true;
}

void TextLoadLine::Show(DialogModel& dialog) {
  const int language = dialog.Get_Language();
  std::string note;
  if (shown_ != read_.encoding) {
    note = Text_Fill(kText_ReadPicked, language, {shown_});
  } else if (read_.sure) {
    note = Text_Fill(kText_ReadSure, language, {shown_});
  } else if (read_.likely.empty()) {
    note = Text_Fill(kText_ReadNotSureAlone, language, {shown_});
  } else {
    std::string others;
    const char* separator = language == Lang_Chinese ? "、" : ", ";
    for (const LegacyReading& other : read_.likely) others += (others.empty() ? "" : separator) + other.encoding;
    const auto [as_read, as_other] = FirstDifferentWord(*read_.text, read_.likely.front().text);
    note = Text_Fill(kText_ReadNotSure, language, {shown_, others, as_read, as_other});
  }
  dialog.Control(note_).text = note;
  dialog.Control(caption_).text = Text_SelectLanguage(kText_EncodingCaption, language);
  // Every encoding the reader knows, the one the box holds selected; those the file may be in
  // say so.
  ComboModel& combo = dialog.Control(choice_).combo;
  combo.Clear();
  const std::vector<std::string>& names = TextEncoding_Names();
  for (size_t i = 0; i < names.size(); ++i) {
    const bool likely = std::any_of(read_.likely.begin(), read_.likely.end(),
                                    [&](const LegacyReading& r) { return r.encoding == names[i]; }) ||
                        (!read_.sure && names[i] == read_.encoding);
    const int index = combo.Add(likely ? Text_Fill(kText_EncodingLikely, language, {names[i]}) : names[i],
                                static_cast<int>(i));
    if (names[i] == shown_) combo.selected = index;
  }
  for (const int id : {note_, caption_, choice_}) dialog.Control(id).visible = true;
}
