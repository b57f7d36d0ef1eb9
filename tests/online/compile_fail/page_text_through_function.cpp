// Must not build: a page's wording handed to the real-time upload's record through a
// std::function.
#include <functional>

#include "model/signup_one.h"
#include "online/realtime_upload.h"

void Row(const SignupOne_kk& entry, RealtimeScore_up_Online::TableOne_realtimeScore& row) {
  const std::function<PageText()> name = [&entry] { return entry.NumberedName(For::Page, 15, false); };
  row.home_name = name();
}
