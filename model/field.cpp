/*
 * Loads, saves and edits one field of a match: its scoring settings, its own deals and round
 * times, and the ordered list of sections it owns. Methods that alter the section list need a
 * MatchLock, and a section is given its father before it joins the list. Lookups walk that list
 * from the front and hand out borrowed pointers, valid while the section exists.
 */
#include "model/field.h"

#include <algorithm>
#include <utility>

#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/child_list.h"
#include "model/entries.h"
#include "model/section.h"
#include "movements/board_group_text.h"
#include "movements/movement_text.h"


namespace {

// Used only while a file is read, under the match mutex; never reset.
int g_field_counter = 0;
int g_group_counter = 0;

}  // namespace

// Counting starts at 1, which leaves 0 free to mean that no id was given; JsonIO relies on this
// when reading.
int FieldOne_kk::NextFieldId() { return ++g_field_counter; }
int FieldOne_kk::NextGroupId() { return ++g_group_counter; }

FieldOne_kk::FieldOne_kk() = default;

FieldOne_kk::~FieldOne_kk() = default;

// The same calls serve both directions, with the write flag choosing between them, so a setting
// keeps one key for reading and writing. Changing a key makes existing files lose that value.
// Writing returns an empty text, reading returns the result of loading the sections.
std::string FieldOne_kk::JsonIO(const MatchLock& held, Json::Value& record, bool write) {
  MATCH_CHECK_OR(held, *this, kText_MatchChangeRefused);
  Json_IO_String_byInt(record, 1, name_, write);
  Json_IO_Int_byInt(record, 2, id_, write);
  // Ids are handed out on reading alone; saving never changes the field.
  if (!write && id_ == 0) id_ = NextFieldId();
  Json_IO_Int_byInt(record, 3, match_type_, write);
  Json_IO_Int_byInt(record, 4, scoring_method_, write);
  Json_IO_String_byInt(record, 6, points_scale_, write);
  Json_IO_Bool_byInt(record, 5, across_field_, write);
  Json_IO_Int_byInt(record, 7, vul_setting_, write);
  Json_IO_Int_byInt(record, 8, bye_score_, write);
  Json_IO_Int_byInt(record, 9, bye_imp_score_, write);
  Json_IO_Bool(record, "k", tie_break_by_quotients_, write);
  // Only a field that has some switch set carries the key, so older files read unchanged.
  if (!write)
    upload_switches_ = Json_GetInt(record, "u5") & 0x1f;
  else if (upload_switches_ != 0)
    Json_SetInt(record, "u5", upload_switches_ & 0x1f);

  if (write) {
    Json::Value deals;
    deal_groups_.JsonIO(deals, true);
    Json_SetMember(record, "f", std::move(deals));
    Json::Value times;
    round_times_.JsonIO(times, true);
    Json_SetMember(record, "g", std::move(times));
    ChildList_Write(held, record, groups_);
    return "";
  }

  Json::Value member = Json_TakeMember(record, "f");
  deal_groups_.JsonIO(member, false);
  member = Json_TakeMember(record, "g");
  round_times_.JsonIO(member, false);
  // Sections already held are dropped first, so reading into a used field replaces them instead of
  // adding to them.
  DeleteGroups(held);
  return ChildList_Read<GroupOne_kk>(held, record, kMatchMax_Sections, [this, &held](std::unique_ptr<GroupOne_kk> group) {
    // A stored id of 1 or more is kept. The id and the father are set before the section is filed,
    // so no half-prepared section shows up in the list.
    if (group->Get_GroupId() < 1) group->Set_GroupId(held, NextGroupId());
    group->SetFather(held, this);
    groups_.push_back(std::move(group));
  });
}

void FieldOne_kk::DeleteGroups(const MatchLock& held) {
  MATCH_CHECK(held, *this);
  ChildList_Drop(groups_);
}

// Hands ownership to the caller. The argument is compared by address and never dereferenced, so a
// null or foreign pointer finds nothing and leaves the list unchanged.
std::unique_ptr<GroupOne_kk> FieldOne_kk::RemoveGroup(const MatchLock& held, const GroupOne_kk* group) {
  MATCH_CHECK_OR(held, *this, nullptr);
  auto it = std::find_if(groups_.begin(), groups_.end(), [group](const auto& g) { return g.get() == group; });
  if (it == groups_.end()) return nullptr;
  // Ownership has to leave the slot before the erase, which would otherwise destroy the section.
  std::unique_ptr<GroupOne_kk> taken = std::move(*it);
  groups_.erase(it);
  return taken;
}

// The others keep their order: moving C in A, B, C gives C, A, B. Only the owning pointer moves,
// so existing pointers to the section stay valid. RemoveGroup does the lock check.
bool FieldOne_kk::MoveGroup_toFront(const MatchLock& held, const GroupOne_kk* group) {
  std::unique_ptr<GroupOne_kk> taken = RemoveGroup(held, group);
  if (!taken) return false;
  groups_.insert(groups_.begin(), std::move(taken));
  return true;
}

GroupOne_kk* FieldOne_kk::FindGroup_byId(int id) const {
  for (const auto& group : groups_)
    if (group->Get_GroupId() == id) return group.get();
  return nullptr;
}

// Case is ignored here, whereas Entries_ofGroups and Count_BoardColumns compare names exactly.
GroupOne_kk* FieldOne_kk::FindGroup_byName(const std::string& name) const {
  for (const auto& group : groups_)
    if (Text_EqualsNoCase(group->Get_GroupName(), name)) return group.get();
  return nullptr;
}

std::vector<std::pair<int, std::string>> FieldOne_kk::GroupList() const {
  std::vector<std::pair<int, std::string>> list;
  for (const auto& group : groups_) list.emplace_back(group->Get_GroupId(), group->Get_GroupName());
  return list;
}

// One more than the longest name, so a field without sections gives 1.
int FieldOne_kk::MaxGroupNameLen() const {
  size_t longest = 0;
  for (const auto& group : groups_) longest = std::max(longest, group->Get_GroupName().size());
  return static_cast<int>(longest) + 1;
}

// An empty name selects every section, and entries are gathered section by section in list order.
std::vector<SignupOne_kk*> FieldOne_kk::Entries_ofGroups(const std::string& name) const {
  std::vector<SignupOne_kk*> entries;
  for (const auto& group : groups_)
    if (name.empty() || group->Get_GroupName() == name) group->SignupList().Entries_toVector(entries, false);
  return entries;
}

void FieldOne_kk::Count_BoardColumns(std::map<int, int>& counts, const std::string& name,
                                     const RSnum_kk& number) const {
  for (const auto& group : groups_)
    if (name.empty() || group->Get_GroupName() == name) group->Count_BoardColumns(counts, number, 0);
}

// Deals set for the section win over those of the field, and null means neither has any for the
// key. Unless the match type runs round by round, the session code is ignored and key 0 is used.
const DealList_kk* FieldOne_kk::DealList_forGroup(int group_id, int round_session_code) const {
  const int key = MatchType_IsRoundByRound(match_type_) ? round_session_code : 0;
  if (const GroupOne_kk* group = FindGroup_byId(group_id)) {
    auto it = group->DealGroups().find(key);
    if (it != group->DealGroups().end()) return &it->second;
  }
  auto it = deal_groups_.find(key);
  return it == deal_groups_.end() ? nullptr : &it->second;
}

// Win-trick scoring fixes the game type at 7, whatever the vulnerability setting holds.
int FieldOne_kk::GameType() const { return ScoringMethod_IsWinTrick(scoring_method_) ? 7 : vul_setting_; }

std::string FieldOne_kk::TitleText(int language) const {
  std::string text = MatchType_Name(match_type_, language);
  text += " / ";
  text += ScoringMethod_Name(scoring_method_, language);
  if (across_field_) text += Text_SelectLanguage(kText_AcrossField, language);
  // A setting of 0 without win-trick scoring adds no third part to the title.
  if (ScoringMethod_IsWinTrick(scoring_method_) || vul_setting_ != 0) {
    text += " / ";
    text += GameType_Name(GameType(), language);
  }
  return text;
}

std::pair<std::string, std::string> FieldOne_kk::PauseTexts(int language, bool recorders_paused,
                                                            bool self_print_paused) const {
  return {recorders_paused ? Text_PauseRecorder(language) : std::string(),
          self_print_paused ? Text_PauseSelfPrint(language) : std::string()};
}

// Returns null without changing anything when the name is already taken, ignoring case. Otherwise
// the field owns the new section and the caller gets a borrowed pointer.
GroupOne_kk* FieldOne_kk::AddGroup(const MatchLock& held, int id, const std::string& name,
                                   const std::string& entry_number_text, const std::string& setup_text,
                                   const std::string& movement_text) {
  MATCH_CHECK_OR(held, *this, nullptr);
  if (FindGroup_byName(name)) return nullptr;
  auto owned = std::make_unique<GroupOne_kk>();
  GroupOne_kk* group = owned.get();
  // Filled before it is filed: a new section is nobody else's until then.
  const MatchLock unfiled = MatchLock::ForUnshared(*group);
  group->Set_GroupId(unfiled, id);
  group->Set_GroupName(unfiled, name);
  group->Set_SignupNumText(unfiled, entry_number_text);
  group->Set_BoardGroupText(unfiled, setup_text);
  group->Set_MovementText(unfiled, movement_text);
  std::vector<int> numbers;
  // A movement text of more than three characters determines the entry numbers itself, and the
  // entry number text is then only stored. With a shorter one, both lists of the entry number text
  // are used, the first before the second.
  if (movement_text.size() > 3) {
    numbers = MovementText_EntryNumbers(movement_text);
  } else {
    NumberListPair lists = NumberListPair_Split(entry_number_text);
    numbers = std::move(lists.first);
    numbers.insert(numbers.end(), lists.second.begin(), lists.second.end());
  }
  for (int number : numbers) group->SignupList(unfiled).AddEntry(unfiled, number);
  group->SetFather(held, this);
  groups_.push_back(std::move(owned));
  return group;
}

// The scale is a list of points=bound~bound items separated by semicolons, and the first range
// holding the value wins. With "5=0~10;8=10~20", a value of 10 gives 5 and 15 gives 8. Comparing
// whole hundredths keeps rounding noise from pushing a value past a bound.
double SectionPointsScale_Lookup(double value, const std::string& scale) {
  const int target = Score_ToHundredths(value);
  std::string rest = scale;
  while (!rest.empty()) {
    std::string range = Text_TakeToken(rest, ";");
    const std::string points = Text_TakeToken(range, "=");
    const std::string first_bound = Text_TakeToken(range, "~");
    const int a = Text_ToHundredths(first_bound);
    const int b = Text_ToHundredths(range);
    // Both bounds are inclusive and may come in either order, so 20~10 covers the same values as
    // 10~20.
    if (std::min(a, b) <= target && target <= std::max(a, b)) return Text_ToScore(points);
  }
  // 999 marks a value that no range covers, which includes any value looked up in an empty scale.
  return 999.0;
}

std::string Text_PauseRecorder(int language) { return Text_SelectLanguage(kText_PauseRecorder, language); }
std::string Text_PauseSelfPrint(int language) { return Text_SelectLanguage(kText_PauseSelfPrint, language); }
