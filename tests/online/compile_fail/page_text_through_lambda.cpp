// Must not build: a page's wording handed to the relay's record through a lambda.
#include "model/signup_one.h"
#include "model/table_snapshot.h"

void Seat(const SignupOne_kk& entry, VXLive_Table_snapshot_comm& live) {
  const auto name = [&entry] { return entry.DisplayName(For::Page, 15).Text(); };
  live.Seat(0).Set_PlayerName(name());
}
