// Must not build: a page's wording of an entry's name taken out with Text() and handed to the
// setter of the centre's entry list.
#include "model/signup_one.h"
#include "online/published_lists.h"

void Row(const SignupOne_kk& entry, SignupList_Publish::SignupOne_Publish& row) {
  row.Set_Name(entry.DisplayName(For::Page, 15).Text());
}
