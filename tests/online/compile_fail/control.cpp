// Builds: the centre's, the relay's, the real-time upload's and the kiosk list's records take a
// peer's form, a plain text through its one named step, and their writers take the peer's bytes
// out.
#include <json/json.h>

#include "core/bridge_codes.h"
#include "core/peer_text_json.h"
#include "model/board_result.h"
#include "model/signup_one.h"
#include "model/table_snapshot.h"
#include "model/upload_records.h"
#include "online/butler_upload.h"
#include "online/play_data.h"
#include "online/published_lists.h"
#include "online/realtime_upload.h"
#include "online/self_print.h"

// Fills each record with text in the peer's form, either asked for with For::Peer or wrapped by
// PeerText_Plain. The other sources in this folder put a page's wording or a bare string into the
// same kinds of record and are expected to be refused. While this one builds, such a refusal
// cannot be blamed on a header that compiles for nobody.
void CentreRecord(const HistoryOne_newkk& result, PlayData_Online::PlayData_oneHistory& row) {
  row.score_ns = result.Score_Text(For::Peer, true);
  row.declarer = Seat_Mark(For::Peer, Seat_North);
  row.contract = PeerText_Plain("4S");
}

void Published(const SignupOne_kk& entry, SignupList_Publish::SignupOne_Publish& row,
               Online_MatchSchedule::TableOne_Schedule& seat) {
  // page_name_to_centre_setter.cpp makes this call with For::Page and Text().
  row.Set_Name(entry.DisplayName(For::Peer, 15));
  row.Set_TextA(PeerText_Plain(entry.Get_PhoneDigits()));
  seat.Set_Seat(0, entry.NumberedName(For::Peer, 15, false));
}

void Uploads(const SignupOne_kk& entry, RealtimeScore_up_Online::TableOne_realtimeScore& score,
             Butlerlist_Online::ButlerOne_Online& butler, Online_LineUp_TableList::LineUp_Table_one& line_up,
             VXLive_Table_snapshot_comm& live) {
  // A plain field rather than a setter, so the assignment itself has to accept the peer's form.
  score.home_name = entry.NumberedName(For::Peer, 51, false);
  butler.Set_TeamName(entry.DisplayName(For::Peer, 51));
  line_up.Set_OpenNorth(PeerText_Plain("3.Ann"));
  line_up.home_members.push_back(PeerText_Plain("3.Ann"));
  live.Seat(Seat_North).Set_PlayerName(PeerText_Plain("Ann"));
}

void KioskList(const SignupOne_kk& entry, SelfPrint_vx::SignupList_SelfPrint::SignupOne_SelfPrint& row) {
  // The accepted counterpart of page_name_in_kiosk_list.cpp.
  row.Set_EntryName(entry.DisplayName(For::Peer, 15));
  row.Set_SectionName(PeerText_Plain("A"));
}

void Written(const PlayData_Online::PlayData_oneHistory& row, Json::Value& record) {
  // The field is handed over in its own type; centre_text_on_page.cpp expects turning it into a
  // std::string to fail.
  Json_SetPeerText(record, "3", row.score_ns);
}
