/*
 * Keeps deals in groups and round times under integer codes, and turns both maps into JSON arrays
 * and back. Reading empties the map first, so a value that is not an array leaves it empty, and of
 * two records with one code the later wins. The search for deals still to solve walks the groups
 * and hands back a copy of the first match. Round times share one code scheme: the round is the
 * code divided by 10, the session its last digit.
 */
#include "model/deal_groups.h"

#include "core/json_record.h"

void DDS_data_dealOne::Clear() {
  deal = DealList_kk::DealOne_kk();
  field_name_.clear();
}

void DealGroupMap::JsonIO(Json::Value& value, bool write) {
  if (write) {
    for (auto& [key, list] : *this) {
      Json::Value deals;
      list.JsonIO(deals, true);
      Json::Value one(Json::objectValue);
      Json_SetInt_byInt(one, 1, key);
      Json_SetMember_byInt(one, 2, deals);
      value.append(one);
    }
    return;
  }
  clear();
  if (!value.isArray()) return;
  for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
    const Json::Value& one = value[i];
    DealList_kk list;
    // A copy, because the list's JsonIO takes a value it may change and the array element is
    // const.
    Json::Value deals = Json_GetMember_byInt(one, 2);
    list.JsonIO(deals, false);
    (*this)[Json_GetInt_byInt(one, 1)] = std::move(list);
  }
}

std::map<int, int> DealGroupMap::Keys() const {
  std::map<int, int> keys;
  for (const auto& entry : *this) keys[entry.first] = 1;
  return keys;
}

DDS_data_dealOne DealGroupMap::FindUnsolved(const std::string& field_name, int group_id,
                                            const DDS_JobFilter& skip) const {
  DDS_data_dealOne job;
  job.Set_FieldName(field_name);
  job.Set_GroupId(group_id);
  for (const auto& [key, list] : *this) {
    for (const DealList_kk::DealOne_kk& deal : list.Deals()) {
      // Twenty characters mark a finished deal; a shorter or longer text leaves it to be solved.
      if (deal.DDSText().size() == 20) continue;
      job.deal = deal;
      job.Set_DealGroupKey(key);
      // The filter sees the job with its deal and key filled in but not yet marked found.
      if (skip && skip(job)) continue;
      job.Set_Found(true);
      return job;
    }
  }
  // A fresh job, so the caller reads found as false and none of the passed-over deals.
  return DDS_data_dealOne();
}

RoundStartEnd_list::RoundStartEnd_one::RoundStartEnd_one() {
  Time_Set2000(start_);
  Time_Set2000(end_);
}

void RoundStartEnd_list::RoundStartEnd_one::Assign(const RoundStartEnd_one& other) {
  number_ = other.number_;
  name_ = other.name_;
  start_ = other.start_;
  end_ = other.end_;
}

void RoundStartEnd_list::JsonIO(Json::Value& value, bool write) {
  if (write) {
    for (const auto& [code, record] : records_) {
      Json::Value one(Json::objectValue);
      Json_SetInt_byInt(one, 1, code);
      Json_SetTime_byInt(one, 3, record.Get_Start());
      Json_SetTime_byInt(one, 5, record.Get_End());
      Json_SetString_byInt(one, 7, record.Get_Name());
      value.append(one);
    }
    return;
  }
  records_.clear();
  if (!value.isArray()) return;
  for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
    const Json::Value& one = value[i];
    RoundStartEnd_one record;
    record.Set_Name(Json_GetString_byInt(one, 7));
    record.Set_Start(Json_GetTime_byInt(one, 3));
    record.Set_End(Json_GetTime_byInt(one, 5));
    records_[Json_GetInt_byInt(one, 1)].Assign(record);
  }
}

void RoundStartEnd_list::Add(const RSnum_kk& number, const std::string& name, TimeValue start, int minutes) {
  RoundStartEnd_one& record = records_[number.Code()];
  record.Set_Name(name);
  record.Set_Start(start);
  // Widened before multiplying, so a large count of minutes cannot overflow int; 90 minutes add
  // 5400.
  record.Set_End(Time_AddSpan(start, static_cast<long long>(minutes) * 60));
}

std::pair<TimeValue, TimeValue> RoundStartEnd_list::Get(const RSnum_kk& number) const {
  auto it = records_.find(number.Code());
  if (it != records_.end()) return {it->second.Get_Start(), it->second.Get_End()};
  TimeValue start = 0, end = 0;
  TimeSpan_Propose(start, end);
  return {start, end};
}

// Code 30 is round 3 unsplit and does not count; 32, its second session, does.
bool RoundStartEnd_list::AnyTimeSet() const {
  for (const auto& entry : records_)
    if (entry.first % 10 > 0) return true;
  return false;
}

int RoundStartEnd_list::NextRound() const {
  if (records_.empty()) return 1;
  // The last key is the highest code, so 32 gives 3 + 1 = 4; gaps in earlier rounds are not
  // filled.
  return records_.rbegin()->first / 10 + 1;
}

bool RoundStartEnd_list::Remove(int code) { return records_.erase(code) > 0; }

bool RoundStartEnd_list::SetTimes(int code, TimeValue start, TimeValue end) {
  // Looked up with find, since indexing would create a record for an unknown code.
  auto it = records_.find(code);
  if (it == records_.end()) return false;
  it->second.Set_Start(start);
  it->second.Set_End(end);
  return true;
}
