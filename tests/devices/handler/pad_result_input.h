#pragma once
// A single pad's result message, for the tests and the benchmarks that play a pad.
#include <json/json.h>

#include "core/json_record.h"
#include "devices/comm_msg.h"
#include "tests/devices/pad_simulator.h"

// A single pad's result of a board (message 141): 1NT by North, led by the spade ace, with
// `tricks` over or under the contract.
inline CommMsg_base Pad_ResultInput(const PadSimulator& pad, int board, int tricks) {
  CommMsg_base input = pad.Request(141);
  Json::Value record(Json::objectValue);
  record["3"] = board;
  record["11"] = 36;  // 1NT
  record["13"] = 0;
  record["15"] = 49;
  record["16"] = tricks;
  Json_SetMember(input, "85", record);
  return input;
}
