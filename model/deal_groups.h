#pragma once
// The deal groups and round times that every field and section keeps, and the
// double-dummy job record.
#include <json/json.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/bridge_deal.h"
#include "core/time_value.h"
#include "model/round_number.h"

// One deal still to be solved double-dummy, and where it lives.
class DDS_data_dealOne {
 public:
  virtual ~DDS_data_dealOne() = default;

  virtual std::string Get_FieldName() const { return field_name_; }
  virtual void Set_FieldName(const std::string& name) { field_name_ = name; }
  virtual int Get_GroupId() const { return group_id_; }
  virtual void Set_GroupId(int id) { group_id_ = id; }
  virtual int Get_DealGroupKey() const { return deal_group_key_; }
  virtual void Set_DealGroupKey(int key) { deal_group_key_ = key; }
  virtual bool Get_Found() const { return found_; }
  virtual void Set_Found(bool found) { found_ = found; }

  DealList_kk::DealOne_kk deal;

  void Clear();

 private:
  std::string field_name_;
  int group_id_ = 0;  // 0: the field's own deal groups
  int deal_group_key_ = 0;
  bool found_ = false;
};

// True for a job that the double-dummy worker passes over (a deal it cannot solve).
using DDS_JobFilter = std::function<bool(const DDS_data_dealOne&)>;

// Deal-group key (0, or the round/session code of round-by-round types) to that group's deals.
class DealGroupMap : public std::map<int, DealList_kk> {
 public:
  // An array of {"1": key, "2": deal list} in key order; reading empties the map first.
  void JsonIO(Json::Value& value, bool write);
  std::map<int, int> Keys() const;
  // The first deal, by key and then list order, whose double-dummy text is not complete and
  // that `skip` (when set) does not pass over; the job carries the field name and section id
  // given, so that `skip` sees the whole job.
  DDS_data_dealOne FindUnsolved(const std::string& field_name = std::string(), int group_id = 0,
                                const DDS_JobFilter& skip = DDS_JobFilter()) const;
};

// Planned start and end times of the rounds and sessions, keyed by round/session code.
class RoundStartEnd_list {
 public:
  class RoundStartEnd_one {
   public:
    RoundStartEnd_one();
    virtual ~RoundStartEnd_one() = default;

    virtual int Get_Number() const { return number_; }
    virtual void Set_Number(int number) { number_ = number; }
    virtual std::string Get_Name() const { return name_; }
    virtual void Set_Name(const std::string& name) { name_ = name; }
    virtual TimeValue Get_Start() const { return start_; }
    virtual void Set_Start(TimeValue start) { start_ = start; }
    virtual TimeValue Get_End() const { return end_; }
    virtual void Set_End(TimeValue end) { end_ = end; }

    void Assign(const RoundStartEnd_one& other);

   private:
    int number_ = 0;
    std::string name_;
    TimeValue start_;
    TimeValue end_;
  };

  using Map = std::map<int, RoundStartEnd_one>;

  const Map& Records() const { return records_; }
  bool Empty() const { return records_.empty(); }

  // An array of {"1": code, "3": start, "5": end, "7": name} in code order.
  void JsonIO(Json::Value& value, bool write);
  // Stores start and start + minutes under the number's code, replacing any record there.
  void Add(const RSnum_kk& number, const std::string& name, TimeValue start, int minutes);
  // The record's start and end, or the span proposed where none is set (TimeSpan_Propose).
  std::pair<TimeValue, TimeValue> Get(const RSnum_kk& number) const;
  // True when a round is split into sessions.
  bool AnyTimeSet() const;
  int NextRound() const;
  // Removes the record of the code; false when there is none.
  bool Remove(int code);
  // The record of the code takes the two times, its name kept; false when there is none.
  bool SetTimes(int code, TimeValue start, TimeValue end);

 private:
  Map records_;
};
