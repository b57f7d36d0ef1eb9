// The pad and kiosk handlers: a whole match, then a run of well-framed messages whose header
// lets them through (version, access code, a recorder number that matches a table) and whose
// other keys, those the handlers read, hold random values of any JSON type. No crash; after
// the run the match still saves, opens again and scores.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "core/json_record.h"
#include "devices/comm_msg.h"
#include "core/text_bilingual.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_msg_bounds.h"
#include "devices/handler/kiosk.h"
#include "devices/handler/pad_four.h"
#include "devices/handler/pad_single.h"
#include "devices/net_setting.h"
#include "fuzz_check.h"
#include "fuzz_host.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model/td_log.h"
#include "online/self_print.h"

namespace {

constexpr char kCode[] = "Abcd";

// The message ids the handlers answer, pads then kiosks.
constexpr int kIds[] = {101, 103, 111, 115, 116, 117, 118, 121, 123, 131, 141, 151, 153, 155, 159,
                        161, 162, 166, 168, 169, 173, 174, 175, 181, 191, 193, 196, 197, 198,
                        203, 205, 207, 208, 215, 216};
// The keys any handler reads besides the header.
constexpr const char* kKeys[] = {"2",  "3",  "8",  "10", "11", "12", "13", "14", "15", "16",  "17",  "18",
                                 "21", "23", "25", "27", "31", "61", "66", "81", "82", "83",  "85",  "86",
                                 "87", "88", "89", "92", "99", "102", "110", "111", "112", "113", "118", "121",
                                 "122", "125", "127"};
// Recorder numbers: the fixture's tables, both rooms, and a few that match nothing.
constexpr int kRecorders[] = {1, 2, -1, -2, 3, 7, 1000};

Json::Value RandomValue(FuzzBytes& in, int depth);

Json::Value RandomRecord(FuzzBytes& in, int depth) {
  Json::Value record(Json::objectValue);
  const int n = in.Byte() % 6;
  for (int i = 0; i < n; ++i) record[kKeys[in.Byte() % std::size(kKeys)]] = RandomValue(in, depth + 1);
  return record;
}

Json::Value RandomValue(FuzzBytes& in, int depth) {
  switch (in.Byte() % 12) {
    case 0: return Json::Value(in.Byte() % 60);  // small numbers: boards, codes, seats
    case 1: return Json::Value(in.Int());
    case 2: return Json::Value(std::numeric_limits<Json::Int64>::max());
    case 3: return Json::Value(1e30);
    case 4: return Json::Value(-static_cast<int>(in.Byte()));
    case 5: return Json::Value(in.Text(48));
    case 6: return Json::Value(std::to_string(in.Byte() % 30) + "~" + std::to_string(in.Byte() % 30));
    case 7: return Json::Value(in.Byte() % 2 == 0);
    case 8: return Json::Value(Json::arrayValue);
    case 9: return depth < 2 ? RandomRecord(in, depth) : Json::Value();
    case 10: return Json::Value(std::string(static_cast<size_t>(in.Byte()) * 64, 'x'));
    default: return Json::Value();
  }
}

// Nothing a pad sent is kept beyond its bound: the names at the tables and their seats, the
// notes of the director's log.
void CheckStoredWithinBounds(FuzzHost& host) {
  std::lock_guard<OwnerMutex> lock(host.Match().Mutex());
  auto check_name = [](const std::string& name) {
    Fuzz_Check(Utf8_CharCount(name) <= kPadName_MaxChars, "a name longer than its bound was stored", name);
  };
  for (const auto& field : host.Match().Fields())
    for (const auto& group : field->Groups())
      for (const auto& [key, session] : group->Sessions())
        for (const auto& [number, table] : session->Tables()) {
          for (int i = 0; i < 8; ++i) check_name(table->Get_PlayerName(i));
          for (int room : {Room_Open, Room_Closed})
            for (int seat = Seat_North; seat <= Seat_West; ++seat)
              check_name(table->PadState(room).Seat(seat).Get_PlayerName());
        }
  for (const auto& [key, entries] : host.td_log.Entries())
    for (const auto& entry : entries)
      Fuzz_Check(Utf8_CharCount(entry.Get_LogText()) <= kPadNote_MaxChars, "a note longer than its bound was stored",
                 entry.Get_LogText());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  FuzzHost host;
  Net_setting_vx settings;
  settings.Set_AccessCode(kCode);
  settings.Set_TDAccounts("td1=Li");
  WndField_DeviceHandler handler(host, &settings);
  WndField_PadSingle single(handler);
  WndField_PadFour four(handler, single);
  single.RegisterHandlers();
  four.RegisterHandlers();
  PrintLog print_log;
  WndField_Kiosk kiosk(handler, Kiosk_WindowServices(&print_log, [] {}));
  kiosk.Install();

  for (int n = 0; n < 64 && !in.Empty(); ++n) {
    CommMsg_base msg(kIds[in.Byte() % std::size(kIds)]);
    Json_SetString(msg, "99", "1.3");
    // Mostly a language index, now and then any value at all.
    msg["97"] = in.Byte() % 8 != 0 ? Json::Value(in.Byte() % 4) : RandomValue(in, 0);
    Json_SetString(msg, "2", kCode);
    Json_SetInt(msg, "21", kRecorders[in.Byte() % std::size(kRecorders)]);
    const int keys = in.Byte() % 8;
    for (int k = 0; k < keys; ++k) msg[kKeys[in.Byte() % std::size(kKeys)]] = RandomValue(in, 0);
    const SocketId socket = 1 + in.Byte() % 4;
    handler.OnDeviceMessage(socket, msg);
    if (in.Byte() % 16 == 0) handler.OnDeviceSocketClosed(socket);
  }

  CheckStoredWithinBounds(host);
  host.CheckMatchStillWhole();
  return 0;
}
