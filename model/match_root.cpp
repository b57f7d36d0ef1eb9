/*
 * Reads, writes and walks a whole match: fields, their sections, sessions by code, tables by
 * number and board results by room. Opening a file parses its text into a separate root, and only
 * a tree read without refusal is moved into the live match, after which room states are refreshed
 * and the father links checked. Saving runs the same record code in the other direction. Changes
 * to the tree take a MatchLock as proof that the caller holds that tree's mutex; the const lookups
 * take none and rely on the caller to hold it.
 */
#include "model/match_root.h"

#include <cstdint>

#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/board_result.h"
#include "model/child_list.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"



void BridgeScoreSetting_kk::JsonIO(Json::Value& record, bool write) {
  Json_IO_Int(record, "8", pair_imp_max_per_board_, write, 0);
  Json_IO_Bool(record, "1", swiss_with_penalty_, write);
}

int BridgeScoreSetting_kk::PairImpMaxPerBoard_InRange() const {
  const int imps = Get_PairImpMaxPerBoard();
  // Both ends count as valid: 10 and 24 are returned as they are, while 9, 25 and 0 all give 15.
  return imps >= 10 && imps <= 24 ? imps : 15;
}

std::string MatchFile_CheckVersion(const Json::Value& root) {
  const std::string version = Json_GetString_byInt(root, 1);
  // Only a lower number is refused, so a file of the same or a newer format passes.
  if (Version_ToNumber(version) < Version_ToNumber(kMatchFileFormatVersion)) return kText_FileVersionExpired;
  return {};
}

FieldList_kk::FieldList_kk() { Time_Set2000(create_time_); }

// Defined here rather than in the header, where FieldOne_kk is only forward declared: destroying
// the unique_ptrs needs the complete type.
FieldList_kk::~FieldList_kk() = default;

// Takes ownership. The returned pointer stays good when the vector grows, because the field itself
// lives on the heap; it ends when the field is deleted or the list cleared.
FieldOne_kk* FieldList_kk::AddField(const MatchLock& held, std::unique_ptr<FieldOne_kk> field) {
  MATCH_CHECK_OR(held, *this, nullptr);
  // The father is set before the move, since `field` is null afterwards.
  field->SetFather(held, this);
  fields_.push_back(std::move(field));
  return fields_.back().get();
}

// The caller's pointer dangles after a true return. The current index is not adjusted here;
// CurrentField copes with one that now lies past the end.
bool FieldList_kk::DeleteField(const MatchLock& held, const FieldOne_kk* field) {
  MATCH_CHECK_OR(held, *this, false);
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    if (it->get() != field) continue;
    // The erase invalidates `it`, so the loop must end here.
    fields_.erase(it);
    return true;
  }
  return false;
}

std::string FieldList_kk::JsonIO(const MatchLock& held, Json::Value& value, bool write) {
  MATCH_CHECK_OR(held, *this, kText_MatchChangeRefused);
  if (write) {
    ChildList_Write(held, value, fields_);
    // Always an object, even an empty one: a left-out "8" keeps the opener's settings, so an
    // IMP maximum of 0 without the Swiss switch would come back as 15 after save and reopen.
    Json::Value settings(Json::objectValue);
    settings_.JsonIO(settings, true);
    Json_SetMember_byInt(value, 8, settings);
    Json_SetString_byInt(value, 1, kMatchFileFormatVersion);
    Json_SetString_byInt(value, 2, create_version_);
    Json_SetString_byInt(value, 3, creator_);
    Json_SetTime_byInt(value, 4, create_time_);
    Json_SetString_byInt(value, 5, match_name_);
    return "";
  }
  // The old fields go first, or the ones read would be appended to them. The name can stay because
  // it is overwritten below.
  ClearFields(held, false);
  // The refusal is held until the end instead of returned at once, so settings and texts are still
  // read. The caller must decide whether a tree with a refusal may be used.
  const std::string refusal =
      ChildList_Read<FieldOne_kk>(held, value, kMatchMax_Fields,
                                  [this, &held](std::unique_ptr<FieldOne_kk> field) { AddField(held, std::move(field)); });
  Json::Value settings = Json_GetMember_byInt(value, 8);
  // A record without "8" leaves the settings as they are, which is why OpenText puts the open
  // match's settings in before reading.
  if (!settings.isNull()) settings_.JsonIO(settings, false);
  create_version_ = Json_GetString_byInt(value, 2);
  creator_ = Json_GetString_byInt(value, 3);
  match_name_ = Json_GetString_byInt(value, 5);
  create_time_ = Json_GetTime_byInt(value, 4);
  return refusal;
}

void FieldList_kk::TakeTree(const MatchLock& held, FieldList_kk& other, const MatchLock& other_held) {
  // Both proofs are checked before anything moves, so a refused take leaves both trees whole.
  MATCH_CHECK(held, *this);
  MATCH_CHECK(other_held, other);
  ClearFields(held, false);
  // Out of the other list first, under its proof: each field then is a branch filed in no match.
  FieldList_t taken = std::move(other.fields_);
  other.fields_.clear();
  for (auto& field : taken) {
    field->SetFather(other_held, nullptr);
    AddField(held, std::move(field));
  }
  // The current field index is not taken over; OpenText sets it after the take.
  settings_ = other.settings_;
  create_version_ = other.create_version_;
  creator_ = other.creator_;
  create_time_ = other.create_time_;
  match_name_ = other.match_name_;
}

// Settings, creator, creation time and the current index survive; the name goes only when asked.
void FieldList_kk::ClearFields(const MatchLock& held, bool clear_name) {
  MATCH_CHECK(held, *this);
  ChildList_Drop(fields_);
  if (clear_name) match_name_.clear();
}

FieldOne_kk* FieldList_kk::CurrentField(const MatchLock& held) {
  MATCH_CHECK_OR(held, *this, nullptr);
  if (fields_.empty()) return nullptr;
  // The repaired index is stored: with two fields and an index of 3, it becomes 0 and the first
  // field is returned. The const overload picks the same field but leaves the index alone.
  if (cur_field_index_ < 0 || cur_field_index_ >= static_cast<int>(fields_.size())) cur_field_index_ = 0;
  return fields_[cur_field_index_].get();
}

const FieldOne_kk* FieldList_kk::CurrentField() const {
  if (fields_.empty()) return nullptr;
  const bool in_range = cur_field_index_ >= 0 && cur_field_index_ < static_cast<int>(fields_.size());
  return fields_[in_range ? cur_field_index_ : 0].get();
}

GroupOne_kk* FieldList_kk::FindGroup_byId(int id) const {
  for (const auto& field : fields_)
    if (GroupOne_kk* group = field->FindGroup_byId(id)) return group;
  return nullptr;
}

// Case is ignored, so of two names differing only in case the earlier field in the list is found.
FieldOne_kk* FieldList_kk::FindField_byName(const std::string& name) const {
  for (const auto& field : fields_)
    if (Text_EqualsNoCase(field->Get_FieldName(), name)) return field.get();
  return nullptr;
}

std::vector<std::pair<int, std::string>> FieldList_kk::TeamGroups() const {
  std::vector<std::pair<int, std::string>> list;
  for (const auto& field : fields_) {
    if (!MatchType_IsTeamMatch(field->Get_MatchType())) continue;
    for (auto& entry : field->GroupList()) list.push_back(std::move(entry));
  }
  return list;
}

// The closed room is considered only in team matches; for other match types just the open room is
// restored.
void FieldList_kk::ResetPendingResults(const MatchLock& held) {
  MATCH_CHECK(held, *this);
  for (const auto& field : fields_) {
    const bool two_rooms = MatchType_IsTeamMatch(field->Get_MatchType());
    for (const auto& group : field->Groups()) {
      for (const auto& [code, session] : group->Sessions()) {
        for (const auto& [number, table] : session->Tables()) {
          // Only where the pads still owe a board: a room verified with a board not played stays done.
          if (!table->Room_DoneForPads(Room_Open)) table->Restore_PadState(held, Room_Open);
          if (two_rooms && !table->Room_DoneForPads(Room_Closed)) table->Restore_PadState(held, Room_Closed);
        }
      }
    }
  }
}

DDS_data_dealOne FieldList_kk::NextDDSJob(const DDS_JobFilter& skip) const {
  for (const auto& field : fields_) {
    // A field's own deals are searched before those of its sections, with 0 standing in place of a
    // section id. The first hit ends the search, so list order decides which deal comes next.
    DDS_data_dealOne job = field->DealGroups().FindUnsolved(field->Get_FieldName(), 0, skip);
    if (job.Get_Found()) return job;
    for (const auto& group : field->Groups()) {
      job = group->DealGroups().FindUnsolved(field->Get_FieldName(), group->Get_GroupId(), skip);
      if (job.Get_Found()) return job;
    }
  }
  return DDS_data_dealOne();
}

bool MatchFile_kk::OpenText(const MatchLock& held, const std::string& text, const std::u16string& path,
                           std::string& refusal) {
  // Checked by hand rather than with the macro, because the refusal text must be set before
  // returning.
  if (!held.Check(*this, __func__)) {
    refusal = kText_MatchChangeRefused;
    return false;
  }
  refusal.clear();
  if (text.size() < 3) return false;
  Json::Value root;
  // A text that does not parse whole (cut short, not JSON, a cipher that went wrong) is
  // damaged, not old: the director is sent to the copies instead of to a newer program.
  if (!Json_FromText(text, root) || !root.isObject()) {
    refusal = kText_FileDamaged;
    return false;
  }
  refusal = MatchFile_CheckVersion(root);
  if (!refusal.empty()) return false;
  // The file is read aside first: a refused result record must neither be dropped from a
  // match that a later save would write over the file, nor change the match now open.
  FieldList_kk read;
  // `read` is a local that no other thread can reach, so it gets its own proof instead of a held
  // mutex.
  const MatchLock reading = MatchLock::ForUnshared(read);
  read.Set_Settings(reading, Settings());
  refusal = read.JsonIO(reading, root, false);
  if (!refusal.empty()) return false;
  // Every refusal has been passed by now. Setting the path any earlier would let a failed open
  // point a later save of the old match at the new file.
  Set_FilePath(held, path);
  TakeTree(held, read, reading);
  // The index still belongs to the match that was replaced.
  Set_CurFieldIndex(held, 0);
  for (const auto& field : Fields())
    for (const auto& group : field->Groups())
      for (const auto& [code, session] : group->Sessions())
        for (const auto& [number, table] : session->Tables()) table->Update_RoomsComplete(held);
  ResetPendingResults(held);
  // A broken link is only reported; the open still counts as successful.
  MatchTree_CheckLinks(*this, "打开比赛文件||opening the match file||<其它>");
  return true;
}

bool MatchFile_kk::SaveText(const MatchLock& held, std::string& text) {
  MATCH_CHECK_OR(held, *this, false);
  // Emptied before the path test, so a false return never leaves old text with the caller.
  text.clear();
  if (file_path_.empty()) return false;
  Json::Value root;
  (void)JsonIO(held, root, true);  // writing refuses nothing
  text = Json_ToText(root);
  return true;
}

namespace {

// The first broken link of the tree in one language.
std::string BrokenLink(const FieldList_kk& match, int language) {
  auto fill = [language](const char* literal, std::initializer_list<std::string> values) {
    return Text_Fill(literal, language, values);
  };
  // Goes from the root downwards and stops at the first fault. Each name is built on the one above
  // it, giving for example: section "A" session 2 table 5 board 7 is not fathered by its table.
  for (const auto& field : match.Fields()) {
    const std::string field_name = fill("赛段\"%1\"||field \"%1\"||<其它>", {field->Get_FieldName()});
    if (field->Father() != &match) return fill("%1不属于本比赛||%1 is not fathered by the match||<其它>", {field_name});
    for (const auto& group : field->Groups()) {
      const std::string group_name = fill("组\"%1\"||section \"%1\"||<其它>", {group->Get_GroupName()});
      if (group->Father() != field.get())
        return fill("%1不属于它的%2||%1 is not fathered by its %2||<其它>", {group_name, field_name});
      for (const auto& [code, session] : group->Sessions()) {
        const std::string session_name =
            fill("%1 轮节%2||%1 session %2||<其它>", {group_name, std::to_string(code)});
        if (session->Father() != group.get())
          return fill("%1不属于它的组||%1 is not fathered by its section||<其它>", {session_name});
        // The map key and the session's own number are stored separately, so they can disagree
        // even when the father link is right.
        if (session->Get_RSnum().Code() != code) {
          return fill("%1存放的编号不是它自己的轮号 %2||%1 is filed under a code that is not its own round number %2||<其它>",
                      {session_name, std::to_string(session->Get_RSnum().Code())});
        }
        for (const auto& [number, table] : session->Tables()) {
          const std::string table_name = fill("%1 %2桌||%1 table %2||<其它>", {session_name, std::to_string(number)});
          if (table->Father() != session.get())
            return fill("%1不在它的轮节里||%1 is not inside its session||<其它>", {table_name});
          if (table->Get_TableNum() != number)
            return fill("%1存放在另一张桌的桌号下||%1 is filed under another table's number||<其它>", {table_name});
          // Both rooms are walked whatever the match type.
          for (int room = 0; room < 2; ++room) {
            for (const auto& [board, result] : table->Room(room)) {
              if (result->Father() != table.get()) {
                return fill("%1 第%2副不属于它的桌||%1 board %2 is not fathered by its table||<其它>",
                            {table_name, std::to_string(board)});
              }
            }
          }
        }
      }
    }
  }
  return "";
}

}  // namespace

BilingualText MatchTree_BrokenLink(const FieldList_kk& match) {
  // The English pass doubles as the test, and the Chinese one runs only on a fault. Both stop at
  // the same link as long as the tree does not change between them, so the caller must keep the
  // lock throughout.
  const std::string english = BrokenLink(match, Lang_English);
  return english.empty() ? english : Text_Bilingual(BrokenLink(match, Lang_Chinese), english);
}

void MatchTree_CheckLinks(const FieldList_kk& match, const BilingualText& after) {
  const BilingualText broken = MatchTree_BrokenLink(match);
  if (broken.empty()) return;
  // Both parts are picked in the same language before filling, as in: match tree after opening the
  // match file: field "A" is not fathered by the match.
  auto in = [&](int language) {
    return Text_Fill(kText_TreeBroken, language,
                     {Text_SelectLanguage(after, language), Text_SelectLanguage(broken, language)});
  };
  OwnerMutex_Report(Text_Bilingual(in(Lang_Chinese), in(Lang_English)));
}
