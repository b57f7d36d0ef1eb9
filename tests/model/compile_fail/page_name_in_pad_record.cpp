// Must not build: a page's wording of an entry ("南北3.Ann - Bob") written into a pad's record.
#include "model/signup_one.h"
#include "model/table_pad_state.h"

void Seats(const SignupOne_kk& entry, BoardNumList_toPad& seats) {
  seats.Set_NorthText(entry.NumberedName(For::Page, 71, Lang_English));
}
