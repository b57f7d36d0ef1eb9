// The plain-text form of entry lists: one line per entry,
//   number,name,leader,coach,phone;member,member,...;carry-over;penalty
// with ":" accepted in place of ";".
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/score_hundredths.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/entry_table_sums.h"
#include "model/signup_list.h"
#include "model/tree_node.h"

namespace {

struct FaultText {
  int fault;
  const char* literal;
};

const FaultText kFaultTexts[] = {
    {ImportFault_BadText, "文字编码无效||The text encoding is not valid||<其它>"},
    {ImportFault_BadNumber, "参赛号不是整数||The entry number is not a whole number||<其它>"},
    {ImportFault_TooManyFields, "已导入, 第五个以后的字段被忽略: %4||Imported; the fields after the fifth were ignored: %4||<其它>"},
    {ImportFault_TooManyGroups, "已导入, 第四部分以后的内容被忽略: %4||Imported; the parts after the fourth were ignored: %4||<其它>"},
    {ImportFault_BadCarryOver, "已导入, 带分不是数字, 按%4计||Imported; the carry-over is not a number and counts as %4||<其它>"},
    {ImportFault_BadPenalty, "已导入, 罚分不是数字, 按%4计||Imported; the penalty is not a number and counts as %4||<其它>"},
    {ImportFault_NumberTaken, "参赛号重复||The entry number is already taken||<其它>"},
    {ImportFault_CarryOutOfRange, "带分超出范围, 未导入||The carry-over would go out of range; not imported||<其它>"},
};

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The pieces at the delimiter, without the empty pieces at the end.
std::vector<std::string> SplitKeepInner(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> pieces;
  std::string rest = text;
  while (!rest.empty()) pieces.push_back(Text_TakeToken(rest, delimiter));
  while (!pieces.empty() && Trimmed(pieces.back()).empty()) pieces.pop_back();
  return pieces;
}

std::string PieceAt(const std::vector<std::string>& pieces, size_t i) { return i < pieces.size() ? pieces[i] : ""; }

// Keeps the first `keep` pieces and returns the others joined with the delimiter.
std::string CutAfter(std::vector<std::string>& pieces, size_t keep, const std::string& delimiter) {
  std::vector<std::string> rest(pieces.begin() + static_cast<std::ptrdiff_t>(keep), pieces.end());
  pieces.resize(keep);
  return StringList_Join(rest, delimiter);
}

// A whole entry number: optional sign and digits, within ±(2^31 − 1).
bool ReadEntryNumber(const std::string& field, int& number) {
  const std::string text = Trimmed(field);
  size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  if (i >= text.size() || text.size() - i > 10) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  const long long value = std::atoll(text.c_str());
  if (value > INT_MAX || value < -INT_MAX) return false;
  number = static_cast<int>(value);
  return true;
}

// Empty (0) or a plain decimal number. Any other text gives the hundredths of its leading
// plain number ("12kg" 12, "abc" or "inf" 0) and false, so the caller can say so.
bool ReadDecimal(const std::string& group, int& hundredths) {
  const std::string text = Trimmed(group);
  if (text.empty() || Text_IsDecimal(text)) {
    hundredths = Text_ToHundredths(text);
    return true;
  }
  size_t end = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  bool point = false;
  for (; end < text.size(); ++end) {
    if (text[end] == '.' && !point)
      point = true;
    else if (text[end] < '0' || text[end] > '9')
      break;
  }
  const std::string lead = text.substr(0, end);
  hundredths = Text_IsDecimal(lead) ? Text_ToHundredths(lead) : 0;
  return false;
}

std::string CarryText(long long hundredths) {
  const int value = static_cast<int>(std::clamp<long long>(hundredths, INT_MIN, INT_MAX));
  return Hundredths_ToText(value, true, false);
}

}  // namespace


const char* SignupImport_FaultLiteral(int fault) {
  for (const FaultText& f : kFaultTexts)
    if (f.fault == fault) return f.literal;
  return "";
}

std::string SignupImport_ProblemText(const std::vector<SignupImportProblem>& problems, int language) {
  std::vector<std::string> lines;
  for (const SignupImportProblem& problem : problems) {
    const char* literal = SignupImport_FaultLiteral(problem.fault);
    // A fault's text names its detail "%4", after the three of the line it goes into.
    const std::string reason = *literal ? Text_Fill(literal, language, {"", "", "", problem.detail}) : std::string();
    lines.push_back(
        Text_Fill(kText_ImportProblemLine, language, {Int_ToText_ZeroDigit(problem.line), reason, problem.text}));
  }
  return StringList_Join(lines, "\r\n");
}

std::vector<SignupImportProblem> SignupList_kk::ImportText(const MatchLock& held, const std::string& text,
                                                           bool append, const std::string& batch_text) {
  MATCH_CHECK_OR(held, *this, std::vector<SignupImportProblem>());
  std::vector<SignupImportProblem> problems;
  int batch = Text_ToHundredths(batch_text);
  if (!append) {
    Clear(held);
    batch = 0;
  }
  // The separators of a Chinese input method (，；：) read as ASCII ones, and the numbers read
  // full-width digits; names, leaders, coaches, phones and members keep the forms they were
  // written in ("张三（北京）" stays so).
  std::string all = Text_ReplaceAll(Text_ReplaceAll(Text_ReplaceAll(text, "，", ","), "；", ";"), "：", ":");
  Text_NormalizeNewlines(all, "\r\n", false);

  // Lines are walked by position so that a long text costs linear time.
  int line_number = 0;
  size_t at = 0;
  while (at < all.size()) {
    const size_t end = std::min(all.find("\r\n", at), all.size());
    const std::string original = all.substr(at, end - at);
    at = end + 2;
    ++line_number;
    if (original.empty()) continue;
    const std::string line = Text_ReplaceAll(original, ":", ";");
    // Headings and comments: anything that does not start with a non-zero number.
    if (Text_ToInt(Text_FullWidthToAscii(line)) == 0) continue;

    auto refuse = [&](int fault) { problems.push_back({line_number, original, fault, ""}); };
    if (!Utf8_IsValid(line)) {
      refuse(ImportFault_BadText);
      continue;
    }
    // What the line format leaves out is ignored, and the notice says what it was, so that
    // nothing is dropped silently and no usable line is lost.
    std::vector<SignupImportProblem> notes;
    auto note = [&](int fault, const std::string& detail) { notes.push_back({line_number, original, fault, detail}); };
    std::vector<std::string> groups = SplitKeepInner(line, ";");
    if (groups.size() > 4) note(ImportFault_TooManyGroups, CutAfter(groups, 4, ";"));
    std::vector<std::string> fields = SplitKeepInner(PieceAt(groups, 0), ",");
    if (fields.size() > 5) note(ImportFault_TooManyFields, CutAfter(fields, 5, ","));
    int number = 0;
    if (!ReadEntryNumber(Text_FullWidthToAscii(PieceAt(fields, 0)), number)) {
      refuse(ImportFault_BadNumber);
      continue;
    }
    int carry = 0;
    int penalty = 0;
    if (!ReadDecimal(Text_FullWidthToAscii(PieceAt(groups, 2)), carry))
      note(ImportFault_BadCarryOver, Hundredths_ToText(carry, true, true));
    const bool penalty_read = ReadDecimal(Text_FullWidthToAscii(PieceAt(groups, 3)), penalty);
    penalty = penalty == INT_MIN ? INT_MAX : std::abs(penalty);
    if (!penalty_read) note(ImportFault_BadPenalty, Hundredths_ToText(penalty, true, true));
    // A carry-over a score cannot hold is refused with its line, never stored capped.
    SignupOne_kk* entry = append ? FindEntry(number) : nullptr;
    std::optional<ScoreHundredths> carry_sum = Hundredths_Add(carry, append ? batch : 0);
    if (carry_sum && entry) carry_sum = Hundredths_Add(entry->Get_CarryOver(), *carry_sum);
    if (!carry_sum) {
      refuse(ImportFault_CarryOutOfRange);
      continue;
    }
    if (entry) {
      entry->Set_CarryOver(held, *carry_sum);
      problems.insert(problems.end(), notes.begin(), notes.end());
      continue;
    }
    entry = AddEntry(held, number);
    if (!entry) {
      refuse(ImportFault_NumberTaken);
      continue;
    }
    problems.insert(problems.end(), notes.begin(), notes.end());
    entry->Set_Name(held, SignupField_Clean(PieceAt(fields, 1)));
    entry->Set_Leader(held, PieceAt(fields, 2));
    entry->Set_Coach(held, PieceAt(fields, 3));
    entry->Set_PhoneDigits(held, PieceAt(fields, 4));
    entry->Set_MembersJoined(held, PieceAt(groups, 1));
    entry->Set_CarryOver(held, *carry_sum);
    entry->Set_Penalty(held, penalty);
  }
  return problems;
}

std::string SignupList_kk::ExportText(int mode, const std::vector<int>& include,
                                      const std::vector<SignupOne_kk*>& entries, bool blank_lines, double percent,
                                      std::string& numbers) {
  std::vector<SignupOne_kk*> written;
  for (SignupOne_kk* entry : entries) {
    if (!entry) continue;
    if (!include.empty() && std::find(include.begin(), include.end(), entry->Get_EntryNum()) == include.end())
      continue;
    written.push_back(entry);
  }

  std::vector<std::string> lines;
  std::vector<int> written_numbers;
  for (SignupOne_kk* entry : written) {
    const int first = mode == 2 ? entry->Get_Rank() : entry->Get_EntryNum();
    std::string group1 = Int_ToText_ZeroDigit(first) + "," + entry->Get_Name() + "," + entry->Get_Leader() + "," +
                         entry->Get_Coach() + "," + entry->Get_PhoneDigits();
    Text_TrimRightChar(group1, ',');
    const std::string group2 = entry->MembersJoined();

    std::string group3;
    if (mode == 0) {
      group3 = CarryText(entry->Get_CarryOver());
    } else if (mode == 1 || mode == 2) {
      const double standing = static_cast<double>(entry->StandingTotal()) / 100.0;
      group3 = CarryText(Score_ToHundredths(standing * percent / 100.0));
    } else if (mode == 3) {
      std::vector<int> opponents;
      for (const SignupOne_kk* other : written)
        if (other != entry && other->Find_Group() == entry->Find_Group()) opponents.push_back(other->Get_EntryNum());
      group3 = CarryText(MatchScores_against(*entry, opponents));
    }
    const std::string group4 =
        mode == 0 ? CarryText(-std::llabs(static_cast<long long>(entry->Get_Penalty()))) : std::string();

    std::string line = group1 + ";" + group2 + ";" + group3 + ";" + group4;
    Text_TrimRightChar(line, ';');
    lines.push_back(std::move(line));
    written_numbers.push_back(entry->Get_EntryNum());
  }

  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    if (blank_lines && i > 0 && i % 10 == 0) text += "\r\n";
    text += lines[i];
  }
  numbers.clear();
  for (size_t i = 0; i < written_numbers.size(); ++i) {
    if (i > 0) numbers += ",";
    numbers += Int_ToText_ZeroDigit(written_numbers[i]);
  }
  return text;
}

std::string Serpentine_Build(const std::string& source, int groups, int percent) {
  const int g = std::clamp(groups, 1, 16);
  std::vector<std::string> lines;
  std::string rest = source;
  while (!rest.empty()) lines.push_back(Text_TakeToken(rest, "\r\n"));
  while (lines.size() % static_cast<size_t>(g) != 0) lines.emplace_back();
  const size_t rows = lines.size() / static_cast<size_t>(g);

  std::string result;
  for (int k = 0; k < g; ++k) {
    std::vector<std::string> members;
    for (size_t r = 0; r < rows; ++r) {
      const size_t column = r % 2 == 0 ? static_cast<size_t>(k) : static_cast<size_t>(g - 1 - k);
      const std::string& line = lines[r * static_cast<size_t>(g) + column];
      if (!line.empty()) members.push_back(line);
    }
    if (!result.empty()) result += "---------------------\r\n";
    std::string numbers;
    for (size_t i = 0; i < members.size(); ++i) {
      if (i > 0) numbers += ",";
      numbers += std::to_string(Text_ToInt(members[i]));
    }
    result += numbers + "\r\n";
    for (const std::string& line : members) {
      std::string parts = line;
      const std::string head = Text_TakeToken(parts, ";");
      const std::string names = Text_TakeToken(parts, ";");
      const std::string carry = Text_TakeToken(parts, ";");
      const double value = Text_ToHundredths(carry) / 100.0 * percent / 100.0;
      const std::string carry_text = Score_ToHundredths(value) == 0 ? std::string() : Score_ToText(value, false);
      std::string out = head + ";" + names + ";" + carry_text;
      Text_TrimRightChar(out, ';');
      result += out + "\r\n";
    }
  }
  return result;
}
