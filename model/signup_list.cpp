#include "model/signup_list.h"

#include <algorithm>

#include "core/json_record.h"
#include "core/match_types.h"
#include "core/random_seam.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/child_list.h"
#include "movements/lineup_list.h"

SignupList_kk::~SignupList_kk() { ChildList_Drop(entries_); }

SignupOne_kk* SignupList_kk::AddEntry(const MatchLock& held, int number) {
  MATCH_CHECK_OR(held, *this, nullptr);
  if (number != 0 && entries_.count(number)) return nullptr;
  auto entry = std::make_unique<SignupOne_kk>();
  entry->Set_EntryNum(held, number);
  entry->SetFather(held, this);
  auto& slot = entries_[number];
  slot = std::move(entry);
  return slot.get();
}

SignupOne_kk* SignupList_kk::FindEntry(int number) const {
  if (number == 0) return nullptr;
  auto it = entries_.find(number);
  return it == entries_.end() ? nullptr : it->second.get();
}

bool SignupList_kk::RenumberEntry(const MatchLock& held, int old_number, int new_number) {
  MATCH_CHECK_OR(held, *this, false);
  if (old_number == 0 || new_number == 0) return false;
  auto it = entries_.find(old_number);
  if (it == entries_.end()) return false;
  if (new_number == old_number) return true;
  if (entries_.count(new_number)) return false;
  std::unique_ptr<SignupOne_kk> entry = std::move(it->second);
  entries_.erase(it);
  entry->Set_EntryNum(held, new_number);
  entries_[new_number] = std::move(entry);
  return true;
}

void SignupList_kk::Clear(const MatchLock& held) {
  MATCH_CHECK(held, *this);
  ChildList_Drop(entries_);
}

void SignupList_kk::ClearExcept(const MatchLock& held, const std::set<int>& kept) {
  MATCH_CHECK(held, *this);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (kept.count(it->first) != 0) {
      ++it;
      continue;
    }
    it->second.reset();
    it = entries_.erase(it);
  }
}

void SignupList_kk::Entries_toVector(std::vector<SignupOne_kk*>& list, bool clear_first) const {
  if (clear_first) list.clear();
  for (const auto& entry : entries_) list.push_back(entry.second.get());
}

void SignupList_kk::Count_EntryNums(std::map<int, int>& counts) const {
  for (const auto& entry : entries_) ++counts[entry.first];
}

bool SignupList_kk::HasEWPairs(int match_type) const {
  if (!MatchType_HasEWNumbers(match_type)) return false;
  return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e.second->Get_EntryNum() < 0; });
}

std::string SignupList_kk::NameOrNumber(int number, int match_type, int language) const {
  if (number == 0) return {};
  const SignupOne_kk* entry = FindEntry(number);
  const std::string name = entry ? entry->DisplayName(For::Page, match_type).Text() : std::string();
  return name.empty() ? SidePrefix::Words(language).If(HasEWPairs(match_type)).Text(number) : name;
}

std::string SignupList_kk::NumberedName_ofNum(int number, int match_type, int language) const {
  const SignupOne_kk* entry = FindEntry(number);
  if (!entry) return "-";
  return entry->NumberedName(For::Page, match_type, language).Text();
}

void SignupList_kk::EntryNums_Except(const MatchLock& held, const std::vector<int>& kept) {
  MATCH_CHECK(held, *this);
  std::vector<int> drawn;
  for (const auto& entry : entries_)
    if (std::find(kept.begin(), kept.end(), entry.first) == kept.end()) drawn.push_back(entry.first);
  const std::vector<int> old_numbers = drawn;  // ascending, as the map holds them
  PtrVector_Shuffle(drawn);
  for (size_t i = 0; i < old_numbers.size(); ++i) entries_[old_numbers[i]]->Set_EntryNum(held, drawn[i]);
  EntryMap rebuilt;
  for (auto& entry : entries_) {
    const int number = entry.second->Get_EntryNum();
    rebuilt[number] = std::move(entry.second);
  }
  entries_.swap(rebuilt);
}

void SignupList_kk::JsonIO(const MatchLock& held, Json::Value& record, bool write) {
  MATCH_CHECK(held, *this);
  if (write) {
    Json::Value list(Json::arrayValue);
    for (const auto& entry : entries_) {
      Json::Value one;
      entry.second->JsonIO(held, one, true);
      list.append(std::move(one));
    }
    if (!list.empty()) Json_SetMember_byInt(record, 1, std::move(list));
    return;
  }
  ChildList_Drop(entries_);
  Json::Value list = Json_TakeMember(record, "1");
  if (!list.isArray()) return;
  for (Json::Value& one : list) {
    auto entry = std::make_unique<SignupOne_kk>();
    entry->JsonIO(held, one, false);
    entry->SetFather(held, this);
    const int number = entry->Get_EntryNum();
    entries_[number] = std::move(entry);
  }
}

std::string SignupList_kk::FindPlayerText(const std::string& searched, int language) const {
  const std::string wanted = Text_FullWidthToAscii(searched);
  std::string text;
  for (const auto& entry : entries_) {
    for (const std::string& member : entry.second->Members()) {
      if (member.empty()) continue;
      const std::string ascii = Text_FullWidthToAscii(member);
      if (ascii.find(wanted) == std::string::npos) continue;
      // A team type names the entry by its own name rather than its members.
      text += entry.second->NumberedName(For::Page, MatchType_TeamSwiss, language).Text() + ": " + ascii +
              "\r\n";
    }
  }
  return text;
}

std::vector<std::pair<int, std::string>> SignupList_kk::ByeText(int match_type, bool with_bye, int language) const {
  std::vector<std::pair<int, std::string>> rows;
  if (with_bye) rows.emplace_back(0, Text_SelectLanguage(kText_ByeRow, language));
  std::vector<SignupOne_kk*> all;
  for (const auto& entry : entries_) all.push_back(entry.second.get());
  const auto items = SignupSelection_Items(all, match_type, false, language);
  rows.insert(rows.end(), items.begin(), items.end());
  return rows;
}
