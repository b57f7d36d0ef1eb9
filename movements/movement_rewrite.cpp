/*
 * Rewrites movement texts by splitting them into lines and entries, changing the entries and
 * joining the pieces again. The number and group changes share RewriteLine and differ in the entry
 * function they hand it and in how they join the lines: renumbering answers with LF, the
 * placeholder and group functions with CR LF. MovementText_AlignColumns leaves the entries as they
 * are and only pads them, measuring all lines before it writes the first.
 */
#include "movements/movement_rewrite.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/text_util.h"
#include "movements/board_group_text.h"
#include "movements/lineup_list.h"
#include "movements/movement_text.h"

namespace {

using EntryRewrite = std::function<std::string(const std::string& entry)>;

std::string RewriteLine(const std::string& line, const EntryRewrite& rewrite) {
  std::string out;
  for (const auto& entry : MovementLine_Entries(line)) {
    if (!out.empty()) out += ";";
    out += rewrite(entry);
  }
  return out;
}

// Joins the non-empty lines with CR LF.
std::string JoinDroppingEmpty(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    if (line.empty()) continue;
    if (!out.empty()) out += "\r\n";
    out += line;
  }
  return out;
}

// The group is captured by value because the returned function outlives this call. An old group is
// cut off first, so 1:2>3 with group 5 becomes 1:2>5.
EntryRewrite WithGroup(int group) {
  return [group](const std::string& entry) {
    return MovementEntry_StripGroup(entry) + ">" + Int_ToText_ZeroDigit(group);
  };
}

// Placeholder x of a list (from 1), 0 when the list is shorter.
int Nth(const std::vector<int>& list, long long x) {
  // x must be at least 1, since x - 1 is the index; callers test the sign before they call.
  return x <= static_cast<long long>(list.size()) ? list[static_cast<size_t>(x - 1)] : 0;
}

}  // namespace

std::string MovementText_ReplaceEntryNumber(const std::string& text, int old_number,
                                            int new_number, int match_type) {
  if (text.empty()) return {};
  const bool individual = MatchType_IsIndividual(match_type);
  auto replace = [&](const std::string& entry) {
    MovementEntryNumbers e = MovementEntry_ParseNumbers(entry);
    for (int* seat : {&e.a, &e.b})
      if (*seat == old_number) *seat = new_number;
    if (individual)
      for (int* seat : {&e.c, &e.d})
        if (*seat == old_number) *seat = new_number;
    return MovementEntry_Text_Group(e.a, e.b, e.c, e.d, e.group);
  };
  std::string out;
  const auto lines = MovementText_Lines(MovementText_Normalize(text));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += RewriteLine(lines[i], replace);
  }
  Text_NormalizeNewlines(out, "\n", true);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string MovementText_ApplyEntryNumbers(const std::string& template_text,
                                           const std::string& number_lists) {
  const NumberListPair lists = NumberListPair_Split(number_lists);
  const std::string normalized = MovementText_Normalize(template_text);
  if (lists.first.empty()) return normalized;
  auto apply = [&](const std::string& entry) {
    MovementEntryNumbers e = MovementEntry_ParseNumbers(entry);
    // Must be read before the replacement: a placeholder past the list turns into 0, and the entry
    // could then look like a two-seat one.
    const bool four_seats = e.c > 0 || e.d > 0;
    if (e.c > 0) e.c = Nth(lists.first, e.c);
    if (e.d > 0) e.d = Nth(lists.first, e.d);
    for (int* side : {&e.a, &e.b}) {
      // With first list 11, 12 and second list 21, the entry 1:-1 becomes 11:21, 3:1 becomes 0:11,
      // and 1:-2 becomes 11:-2, because a negative placeholder past the second list keeps its
      // value. The negation runs in long long, as the smallest int has no positive counterpart.
      if (*side > 0)
        *side = Nth(lists.first, *side);
      else if (*side < 0 && -static_cast<long long>(*side) <= static_cast<long long>(lists.second.size()))
        *side = Nth(lists.second, -static_cast<long long>(*side));
    }
    if (!four_seats) return MovementEntry_Text_Group(e.a, e.b, 0, 0, e.group);
    // Four seats stay four seats even when a placeholder ran past the list.
    std::string out = Int_ToText_ZeroDigit(e.a) + ":" + Int_ToText_ZeroDigit(e.b) + ":" +
                      Int_ToText_ZeroDigit(e.c) + ":" + Int_ToText_ZeroDigit(e.d);
    if (e.group > 0) out += ">" + Int_ToText_ZeroDigit(e.group);
    return out;
  };
  std::vector<std::string> lines;
  for (const auto& line : MovementText_Lines(normalized)) lines.push_back(RewriteLine(line, apply));
  return JoinDroppingEmpty(lines);
}

std::string MovementText_SetGroupsByLine(const std::string& text) {
  std::vector<std::string> lines = MovementText_Lines(MovementText_Normalize(text));
  for (size_t i = 0; i < lines.size(); ++i)
    lines[i] = RewriteLine(lines[i], WithGroup(static_cast<int>(i + 1)));
  return JoinDroppingEmpty(lines);
}

std::string MovementText_SetGroupsCyclic(const std::string& text, int group_count) {
  const int n = group_count < 1 ? 1 : group_count;  // callers pass at least one group
  std::vector<std::string> lines = MovementText_Lines(MovementText_Normalize(text));
  for (size_t i = 0; i < lines.size(); ++i)
    lines[i] = RewriteLine(lines[i], WithGroup(static_cast<int>(i % static_cast<size_t>(n)) + 1));
  return JoinDroppingEmpty(lines);
}

std::string MovementText_SetLastLineGroup(const std::string& text, int group_index) {
  std::vector<std::string> lines = MovementText_Lines(MovementText_Normalize(text));
  // group_index counts from 0, so index 0 writes group 1; back() needs the test for an empty list.
  if (!lines.empty()) lines.back() = RewriteLine(lines.back(), WithGroup(group_index + 1));
  return JoinDroppingEmpty(lines);
}

std::string MovementText_AlignColumns(const std::string& text) {
  if (text.size() < 4) return text;
  std::vector<std::vector<std::string>> rows;
  std::vector<size_t> widths;
  for (const auto& line : MovementText_Lines(MovementText_Normalize(text))) {
    rows.push_back(MovementLine_Entries(line));
    const auto& entries = rows.back();
    if (widths.size() < entries.size()) widths.resize(entries.size(), 0);
    for (size_t c = 0; c < entries.size(); ++c)
      if (entries[c].size() > widths[c]) widths[c] = entries[c].size();
  }
  std::string out;
  for (const auto& entries : rows) {
    std::string line;
    // The last entry gets neither semicolon nor padding. Writing c + 1 < size keeps a row without
    // entries out of the loop, where size - 1 would wrap round.
    for (size_t c = 0; c + 1 < entries.size(); ++c) {
      std::string cell = entries[c] + ";";
      // If the widest entry has 6 bytes the column takes 8, so a 5-byte entry gets its semicolon
      // and two blanks.
      cell.resize(std::max(cell.size(), widths[c] + 2), ' ');
      line += cell;
    }
    if (!entries.empty()) line += entries.back();
    if (!line.empty()) out += line + "\r\n";
  }
  return out;
}
