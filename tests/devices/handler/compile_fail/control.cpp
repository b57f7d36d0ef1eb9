// Builds: a single pad's records take a peer's form as it is and a plain text through the named
// step.
#include <string>

#include "devices/handler/pad_records.h"
#include "model/signup_one.h"

void Records(const SignupOne_kk& entry, Set_Line_up_toPad& form, BoardOne_InputData& data,
             Movement_Sheet_recorder_toPad& sheet) {
  form.Set_HomeText(entry.NumberedName(For::Peer, 51, false));
  form.ns_members.push_back(PeerText_Plain("3.Ann"));
  data.Set_NorthName(PeerText_Plain("Ann"));
  sheet.AddLine(PeerText_Plain("NS1"), PeerText_Plain("1"), PeerText_Plain("EW2"));
}
