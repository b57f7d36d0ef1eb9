#include "model/section_queries.h"

#include <algorithm>

#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/upload_records.h"

const char* const kText_RoundNamePrefix = "第|| ||<其它>";
const char* const kText_RoundNameSuffix = "轮||Round||<其它>";
const char* const kText_ScheduleDate = "日期||Date||<其它>";
const char* const kText_ScheduleTime = "时间||Time||<其它>";

std::string RSnum_NameText(const RSnum_kk& number, bool with_session, int language) {
  std::string text = Text_ReplaceAll(Text_SelectLanguage(kText_RoundLong, language), "%1",
                                     Int_ToText(number.Get_Round(), true));
  if (number.Get_Session() >= 1 || with_session)
    text += " " + Text_ReplaceAll(Text_SelectLanguage(kText_SessionLong, language), "%1",
                                  Int_ToText(number.Get_Session() + 1, true));
  return text;
}

int Node_FieldType(const CellBaseNode_withFatherNode* node) {
  const FieldOne_kk* field = node ? node->Find_Field() : nullptr;
  return field ? field->Get_MatchType() : 0;
}

GroupOne_kk* Node_CurrentSession(GroupOne_kk* section) {
  if (!section) return nullptr;
  const FieldOne_kk* field = section->Find_Field();
  if (!field || !field->Get_AcrossField()) return section;
  return field->Groups().empty() ? nullptr : field->Groups().front().get();
}

int Node_CurrentSessionArg(GroupOne_kk* section) {
  GroupOne_kk* stand_in = Node_CurrentSession(section);
  return stand_in ? stand_in->Get_OnlineId() : 0;
}

void Node_CurrentSessionCall(GroupOne_kk* section, int id) {
  if (GroupOne_kk* stand_in = Node_CurrentSession(section)) stand_in->Set_OnlineId(id);
}

std::string UploadPolicy_Text(int policy) {
  switch (policy) {
    case -1: return "不上传";
    case 0: return "全部打完";
    case 1: return "差1副";
    case 2: return "差2副";
    case 9: return "不限制";
    default: return "error";
  }
}

// Sessions and numbers.

SessionOne_kk* GroupOne_kk::FindRound(int round) const { return FindSession(RSnum_kk(round, 0)); }

SessionOne_kk* GroupOne_kk::LastSession() const {
  return sessions_.empty() ? nullptr : sessions_.rbegin()->second.get();
}

int GroupOne_kk::LastRoundNum() const { return LastRSnum().Get_Round(); }

RSnum_kk GroupOne_kk::LastRSnum() const {
  return sessions_.empty() ? RSnum_kk() : RSnum_kk::FromCode(sessions_.rbegin()->first);
}

RSnum_kk GroupOne_kk::NextRSnum(bool new_session) const {
  const RSnum_kk last = LastRSnum();
  if (new_session) return RSnum_kk(last.Get_Round(), std::max(0, last.Get_Session() + 1));
  return RSnum_kk(last.Get_Round() + 1, 0);
}

void GroupOne_kk::Count_SessionsPerRound(std::map<int, int>& counts) const {
  for (const auto& entry : sessions_) ++counts[entry.first / 10];
}

std::vector<SessionOne_kk*> GroupOne_kk::SessionsForPublish() const {
  std::vector<SessionOne_kk*> list;
  if (sessions_.empty()) return list;
  if (!all_rounds_started_) {
    list.push_back(sessions_.rbegin()->second.get());
    return list;
  }
  for (const auto& entry : sessions_) list.push_back(entry.second.get());
  return list;
}

std::pair<TimeValue, TimeValue> GroupOne_kk::RoundTime_Get(const RSnum_kk& number) const {
  if (round_times_.Records().count(number.Code())) return round_times_.Get(number);
  const FieldOne_kk* field = Find_Field();
  if (field) return field->RoundTimes().Get(number);
  return round_times_.Get(number);
}

void GroupOne_kk::RoundTimeList(ScheduleList_Publish& rows, int language) const {
  const FieldOne_kk* field = Find_Field();
  const RoundStartEnd_list times = (round_times_.Empty() && field) ? field->RoundTimes() : round_times_;
  const bool with_session = times.AnyTimeSet();
  rows.Clear();
  const TimeValue now = Time_Now();
  rows.AddRound(1, now, now, name_, Text_SelectLanguage(kText_ScheduleDate, language),
                Text_SelectLanguage(kText_ScheduleTime, language));
  std::string last_date;
  for (const auto& [key, record] : times.Records()) {
    std::string name = record.Get_Name();
    if (name.empty()) name = RSnum_NameText(RSnum_kk::FromCode(key), with_session, language);
    std::string date = Time_ToDateText(record.Get_Start());
    const std::string shown = date;
    if (date == last_date) date.clear();
    last_date = shown;
    const std::string time = Time_ToHourMinute(record.Get_Start()) + "-" + Time_ToHourMinute(record.Get_End());
    rows.AddRound(key, record.Get_Start(), record.Get_End(), name, date, time);
  }
}
