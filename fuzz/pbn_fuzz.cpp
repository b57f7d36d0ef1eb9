// PBN reading: any text gives a list of valid deals and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/bridge_deal.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  DealList_kk list;
  (void)list.ReadPBN(text);
  for (const auto& deal : list.Deals()) {
    Fuzz_Check(Deal_IsValid(deal.GetDealText()), "PBN reading kept an invalid deal", text,
               deal.GetDealText());
    (void)Deal_ToPbnText(deal.GetDealText());
  }
  Json::Value value;
  list.JsonIO(value, true);
  (void)PbnHand_ToCards(text);
  return 0;
}
