#include "model/table.h"

#include "core/json_record.h"
#include "model/board_result.h"

TableOne_kk::TableOne_kk() = default;

namespace {

// Results go in board order.
void ClearRoom(TableOne_kk::ResultMap& map) {
  for (auto& entry : map) entry.second.reset();
  map.clear();
}

}  // namespace

TableOne_kk::~TableOne_kk() {
  ClearRoom(room0_);
  ClearRoom(room1_);
}

HistoryOne_newkk* TableOne_kk::FindHistory_byBoard(int board, int room) const {
  const ResultMap& map = Room(room);
  auto it = map.find(board);
  return it == map.end() ? nullptr : it->second.get();
}

HistoryOne_newkk* TableOne_kk::FileHistory(std::unique_ptr<HistoryOne_newkk> result, int room) {
  result->SetFather(this);
  auto& slot = RoomRef(room)[result->Get_BoardNum()];
  slot = std::move(result);
  return slot.get();
}

bool TableOne_kk::Room_AllValid(int room) const {
  const ResultMap& map = Room(room);
  if (map.empty()) return false;
  for (const auto& entry : map)
    if (!entry.second->Is_ValidResult()) return false;
  return true;
}

void TableOne_kk::Update_RoomsComplete() {}

void TableOne_kk::Restore_PadState(int room) {}

namespace {

void WriteRoom(const TableOne_kk::ResultMap& map, Json::Value& record, const char* key) {
  Json::Value list(Json::arrayValue);
  for (const auto& entry : map) {
    Json::Value one;
    entry.second->JsonIO(one, true);
    list.append(one);
  }
  if (!list.empty()) Json_SetMember(record, key, list);
}

}  // namespace

void TableOne_kk::JsonIO(Json::Value& record, bool write) {
  if (write) {
    if (pending_record_.isObject()) record = pending_record_;
    WriteRoom(room0_, record, "_V");
    WriteRoom(room1_, record, "_C");
    Json_IO_Int(record, "1", number_, true, 0);
    return;
  }
  pending_record_ = record.isObject() ? record : Json::Value();
  if (pending_record_.isObject())
    for (const char* key : {"1", "_V", "_C"}) pending_record_.removeMember(key);
  ClearRoom(room0_);
  ClearRoom(room1_);
  for (int room = 0; room < 2; ++room) {
    const Json::Value list = Json_GetMember(record, room == 0 ? "_V" : "_C");
    if (!list.isArray()) continue;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
      auto result = std::make_unique<HistoryOne_newkk>();
      Json::Value one = list[i];
      result->JsonIO(one, false);
      FileHistory(std::move(result), room);
    }
  }
  Json_IO_Int(record, "1", number_, false, 0);
}
