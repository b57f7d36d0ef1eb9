// Must not build: a page's wording of an entry taken out with Text() and set in a pad's line-up form.
#include "devices/handler/pad_records.h"
#include "model/signup_one.h"

void Home(const SignupOne_kk& entry, Set_Line_up_toPad& form) {
  form.Set_HomeText(entry.NumberedName(For::Page, 51, Lang_English).Text());
}
