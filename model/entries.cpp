/*
 * Holds a section's entries by number and carries them through JSON. The list owns its entries and
 * hands out plain pointers, which die when the list is cleared, read again or destroyed. An entry
 * interprets only its number and keeps the rest of its record as read, so those members return
 * unchanged on writing.
 */
#include "model/entries.h"

#include "core/json_record.h"

void SignupOne_kk::JsonIO(Json::Value& record, bool write) {
  if (write) {
    if (pending_record_.isObject()) record = pending_record_;
    // Written after the kept record is copied, which would otherwise overwrite the number.
    Json_IO_Int_byInt(record, 1, number_, true);
    return;
  }
  pending_record_ = record.isObject() ? record : Json::Value();
  if (pending_record_.isObject()) pending_record_.removeMember("1");
  Json_IO_Int_byInt(record, 1, number_, false);
}

SignupList_kk::~SignupList_kk() { Clear(); }

SignupOne_kk* SignupList_kk::AddEntry(int number) {
  // Zero is exempt from the duplicate check: a second entry numbered 0 replaces and destroys the
  // first, and FindEntry never returns it.
  if (number != 0 && entries_.count(number)) return nullptr;
  auto entry = std::make_unique<SignupOne_kk>();
  entry->Set_EntryNum(number);
  entry->SetFather(this);
  auto& slot = entries_[number];
  slot = std::move(entry);
  return slot.get();
}

SignupOne_kk* SignupList_kk::FindEntry(int number) const {
  if (number == 0) return nullptr;
  auto it = entries_.find(number);
  return it == entries_.end() ? nullptr : it->second.get();
}

void SignupList_kk::Clear() {
  for (auto& entry : entries_) entry.second.reset();
  entries_.clear();
}

void SignupList_kk::Entries_toVector(std::vector<SignupOne_kk*>& list, bool clear_first) const {
  if (clear_first) list.clear();
  for (const auto& entry : entries_) list.push_back(entry.second.get());
}

void SignupList_kk::JsonIO(Json::Value& record, bool write) {
  if (write) {
    Json::Value list(Json::arrayValue);
    for (const auto& entry : entries_) {
      Json::Value one;
      entry.second->JsonIO(one, true);
      list.append(one);
    }
    if (!list.empty()) Json_SetMember_byInt(record, 1, list);
    return;
  }
  Clear();
  const Json::Value list = Json_GetMember_byInt(record, 1);
  if (!list.isArray()) return;
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    auto entry = std::make_unique<SignupOne_kk>();
    Json::Value one = list[i];
    entry->JsonIO(one, false);
    entry->SetFather(this);
    const int number = entry->Get_EntryNum();
    // Filed only after reading, which supplies the key; a repeated number replaces the earlier
    // entry.
    entries_[number] = std::move(entry);
  }
}
