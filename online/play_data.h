#pragma once
// The play data the online centre shows of a section: per session and table the entries and
// players, the match scores, and per board both rooms' contract, result, lead, auction and
// play. The group builder feeds the results message, the session builder the real-time
// message (boards still in play masked). Builders only read the model; the caller holds the
// match mutex. A property that is 0 or empty is not written. Every text is the centre's form.
#include <json/json.h>

#include <set>
#include <string>
#include <vector>

#include "core/reader_text.h"

class GroupOne_kk;
class SessionOne_kk;

class PlayData_Online {
 public:
  // One board of a table: this room (room 0) and the other room.
  class PlayData_oneHistory {
   public:
    int board = 0;
    int compare = 0;         // "2"
    PeerText score_ns;       // "3"
    PeerText score_ew;       // "4"
    PeerText auction;        // "a"
    PeerText play;           // "ap"
    PeerText contract;       // "b"
    PeerText declarer;       // "c"
    PeerText result;         // "d"
    PeerText lead;           // "e"
    int points = 0;          // "f"
    PeerText other_auction;      // "K"
    PeerText other_play;         // "Kp"
    PeerText other_contract;     // "L"
    PeerText other_declarer;     // "M"
    PeerText other_result;       // "N"
    PeerText other_lead;         // "P"
    int other_points = 0;        // "Q"

    void ToJson(Json::Value& record, bool write);
  };

  class PlayData_oneTable {
   public:
    int table = 0;
    int entry_a = 0, entry_b = 0, entry_c = 0, entry_d = 0;  // "2".."5"
    PeerText home_name, away_name;                           // "7", "8"
    PeerText open_s, open_n, open_e, open_w;                 // "a".."d"
    PeerText score_a, score_b, imps_a, imps_b;               // "f".."i"
    PeerText carry_a, carry_b, penalty_b, penalty_a;         // "K".."N"
    PeerText points_a, points_b;                             // "O", "P"
    int rank_a = 0, rank_b = 0;                              // "P1", "P2"
    PeerText closed_s, closed_n, closed_e, closed_w;         // "Q".."T"
    PeerText sums;                                           // "X"
    std::vector<PlayData_oneHistory> boards;                 // "_V"

    void ToJson(Json::Value& record, bool write);
  };

  class PlayData_Session {
   public:
    int key = 0;
    PeerText name;
    std::vector<PlayData_oneTable> tables;

    // One session for the real-time message; boards in `hidden` are masked.
    static PlayData_Session Build(const SessionOne_kk& session, const std::set<int>& hidden, int language);
    void ToJson(Json::Value& record, bool write);
  };

  class PlayData_Group {
   public:
    PeerText name;
    int id = 0;
    std::vector<PlayData_Session> sessions;

    // The results message's group; round 0 and session 0 take every session.
    static PlayData_Group Build(const GroupOne_kk& group, int round, int session, int language);
    // "1" and "5" both ways; the sessions are written only.
    void ToJson(Json::Value& record, bool write);
  };
};
