// Must not build: a page's side names, handed over as a std::function, in a four-pad snapshot.
#include <functional>
#include <string>

#include "model/signup_one.h"
#include "model/table_snapshot.h"

void Sides(const SignupOne_kk& entry, VXPad4_Table_snapshot& snapshot) {
  const std::function<std::string()> side = [&] { return entry.NumberedName(For::Page, 51, Lang_Chinese).Text(); };
  snapshot.Set_SideAText(side());
}
