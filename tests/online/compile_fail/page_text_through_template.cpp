// Must not build: a page's wording handed to the Butler upload's record by a template that
// takes any text.
#include "model/signup_one.h"
#include "online/butler_upload.h"

template <class Text>
void PutTeam(Butlerlist_Online::ButlerOne_Online& row, const Text& text) {
  row.Set_TeamName(text);
}

void Row(const SignupOne_kk& entry, Butlerlist_Online::ButlerOne_Online& row) {
  PutTeam(row, entry.DisplayName(For::Page, 51));
}
