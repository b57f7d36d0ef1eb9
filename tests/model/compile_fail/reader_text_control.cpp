// Builds: each form asked for its reader; a peer's form goes into the pads' records as the text
// they take, a plain text through the named step, and a page's is taken out where the page
// shows it.
#include <string>
#include <vector>

#include "core/bridge_codes.h"
#include "core/text_bilingual.h"
#include "model/board_result.h"
#include "model/signup_one.h"
#include "model/table_pad_state.h"
#include "model/table_snapshot.h"

void PadRecords(const SignupOne_kk& entry, const HistoryOne_newkk& result, BoardNumList_toPad& seats,
                std::vector<BoardHistoryList_toPad::BoardHistory_one>& results) {
  seats.Set_NorthText(entry.NumberedName(For::Peer, 71, false));
  seats.Set_SouthText(PeerText_Plain("Ann"));
  BoardHistoryList_toPad::AddOne(results, 1, result.Result_Text(For::Peer, 1, 0), 420);
}

void Snapshot(const SignupOne_kk& entry, VXPad4_Table_snapshot& snapshot) {
  snapshot.Set_SideAText(entry.NumberedName(For::Peer, 51, false));
  snapshot.Seat(Seat_North).Set_PlayerName(PeerText_Plain("Ann"));
}

std::string PageCell(const SignupOne_kk& entry, const HistoryOne_newkk& result, int language) {
  return entry.DisplayName(For::Page, 15).Text() + " " + result.Result_Text(For::Page, 1, language).Text() + " " +
         Seat_Mark(For::Page, Seat_North, language).Text();
}

// A peer's text written by its own writer, read back in a record's two-way operation with the
// flag it was handed; peer texts joined with joiners written at the join.
#include <json/json.h>

#include "core/peer_text_join.h"
#include "core/peer_text_json.h"

void PeerJson(Json::Value& record, PeerText& text, bool write) {
  Json_SetPeerText_byInt(record, 3, PeerText_Joined({text, "/", PeerText_Plain("0")}));
  Json_IO_PeerText_byInt(record, 5, text, write);
}

// A literal of the code chosen for a peer whose record words it in the language named.
PeerText ScheduleLabel(int language) { return Text_SelectLanguage(For::Peer, "日期||Date||<其它>", language); }
