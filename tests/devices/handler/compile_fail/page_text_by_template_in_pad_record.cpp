// Must not build: a template that sets the text of whatever form it is given in a pad's board
// record, handed a page's wording.
#include "devices/handler/pad_records.h"
#include "model/signup_one.h"

template <class Form>
void North(BoardOne_InputData& data, const Form& form) {
  data.Set_NorthName(form.Text());
}

void Names(const SignupOne_kk& entry, BoardOne_InputData& data) { North(data, entry.DisplayName(For::Page, 15)); }
