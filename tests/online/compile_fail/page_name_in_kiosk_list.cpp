// Must not build: a page's wording of an entry's name taken out with Text() and put in the
// self-print kiosk's entry list.
#include "model/signup_one.h"
#include "online/self_print.h"

void Row(const SignupOne_kk& entry, SelfPrint_vx::SignupList_SelfPrint::SignupOne_SelfPrint& row) {
  row.Set_EntryName(entry.DisplayName(For::Page, 15).Text());
}
