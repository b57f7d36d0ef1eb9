// Movement texts, board-group texts and line-up list texts: every reader on any text, no crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "movements/board_group_text.h"
#include "movements/movement_text.h"

// The first zero byte of the input splits it in two; without one, all of it is the movement text
// and the groups keep their default.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // An optional second part after a zero byte is the board-group text.
  std::string groups = "1~4;5~8;9~12";
  const size_t zero = text.find('\0');
  if (zero != std::string::npos) {
    // The tail must be copied before the resize cuts it off. With the zero at index 3, groups
    // starts at index 4 and text keeps its first 3 bytes.
    groups = text.substr(zero + 1);
    text.resize(zero);
  }
  const std::string normalized = MovementText_Normalize(text);
  for (const auto& line : MovementText_Lines(normalized)) {
    (void)MovementText_IsMovementLine(line);
    (void)MovementLine_ToVSList(line, groups);
    for (const auto& entry : MovementLine_Entries(line)) {
      (void)MovementEntry_Parse(entry);
      (void)MovementEntry_ParseNumbers(entry);
      (void)MovementEntry_StripGroup(entry);
    }
  }
  const int rounds = MovementText_RoundCount(text);
  (void)MovementText_TableCount(text);
  for (bool individual : {false, true})
    for (bool group : {false, true}) (void)MovementText_Validate(text, individual, false, group, 1);
  // Round 0 and rounds + 1 step outside the counted rounds on purpose; the cap of 64 keeps a text
  // with a huge round count from stalling the run.
  for (int round = 0; round <= rounds + 1 && round < 64; ++round)
    (void)MovementText_RoundToVSList(text, round, groups);
  (void)MovementText_EntryNumbers(text);
  (void)MovementText_BoardGroups(text);
  (void)MovementText_PairMeetsOnGroup(text, 1, 2, 1);
  (void)MovementText_HasIncompleteTable(text, 11);
  (void)MovementText_HasIncompleteTable(text, 51);

  VSList list;
  VSList_FromText(list, text);
  // The input itself may be in any form, so only the written text, not the input, has to survive
  // another read and write.
  const std::string written = VSList_ToText(list);
  VSList back;
  VSList_FromText(back, written);
  Fuzz_Check(VSList_ToText(back) == written, "line-up text changes on a round trip", written, VSList_ToText(back));

  const int count = BoardGroupText_Count(groups);
  for (int g = 0; g <= count + 1 && g < 64; ++g) (void)BoardGroupText_Nth(groups, g);
  (void)BoardGroupText_Normalize(groups);
  (void)NumberListPair_Split(text);
  return 0;
}
