#include "model/session.h"

#include "core/json_record.h"
#include "model/table.h"

SessionOne_kk::SessionOne_kk() = default;

SessionOne_kk::~SessionOne_kk() { ClearTables(); }

TableOne_kk* SessionOne_kk::GetTable(int number) const {
  auto it = tables_.find(number);
  return it == tables_.end() ? nullptr : it->second.get();
}

TableOne_kk* SessionOne_kk::FileTable(std::unique_ptr<TableOne_kk> table) {
  table->SetFather(this);
  auto& slot = tables_[table->Get_TableNum()];
  slot = std::move(table);
  return slot.get();
}

void SessionOne_kk::ClearTables() {
  for (auto& entry : tables_) entry.second.reset();
  tables_.clear();
}

void SessionOne_kk::JsonIO(Json::Value& record, bool write) {
  if (write) {
    if (pending_record_.isObject()) record = pending_record_;
    Json_SetInt_byInt(record, 1, number_.Code());
    Json::Value list(Json::arrayValue);
    for (const auto& entry : tables_) {
      Json::Value one;
      entry.second->JsonIO(one, true);
      list.append(one);
    }
    if (!list.empty()) Json_SetMember(record, "_o", list);
    return;
  }
  pending_record_ = record.isObject() ? record : Json::Value();
  if (pending_record_.isObject()) {
    pending_record_.removeMember("1");
    pending_record_.removeMember("_o");
  }
  number_.SetCode(Json_GetInt_byInt(record, 1));
  ClearTables();
  const Json::Value list = Json_GetMember(record, "_o");
  if (!list.isArray()) return;
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    auto table = std::make_unique<TableOne_kk>();
    Json::Value one = list[i];
    table->JsonIO(one, false);
    FileTable(std::move(table));
  }
}
