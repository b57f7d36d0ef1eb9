#pragma once
// The Butler working data a section holds for the scoring engine. The operations that fill
// and read it belong to the libraries above the model: scoring/butler.h builds it,
// online/butler_upload.h turns it into upload records.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/reader_text.h"
#include "model/round_number.h"

class HistoryOne_newkk;

// The Butler working data of one section, held by value in the section and never stored.
// Empty after construction; only the scoring engine fills and reads it.
class Calc_butler_datum {
 public:
  // One counted result of a board: its datum and the Butler IMPs for North-South.
  struct ButlerIMP_oneHistory {
    int board = 0;
    int datum = 0;
    int imps = 0;
    const HistoryOne_newkk* result = nullptr;
  };

  // One table of a round record.
  struct TableOne_datum {
    int table = 0;
    std::string home_team;
    std::string away_team;
    std::string players[8];  // room 0 N, S, E, W, then room 1 N, S, E, W
    std::vector<ButlerIMP_oneHistory> open_room;
    std::vector<ButlerIMP_oneHistory> closed_room;
  };

  // The Butler records of one session (or one board group).
  struct RoundRecord {
    RSnum_kk number;
    std::map<int, TableOne_datum> tables;
  };

  struct PlayerList_Butler {
    struct OnePlayer_Butler {
      struct ButlerIMP_session {
        RSnum_kk number;
        int imps = 0;
        int boards = 0;
        std::string opponents[2];
      };
      std::string player;
      PeerText team_name;  // the centre's form
      int average = 0;           // thousandths
      int adjusted_average = 0;  // thousandths
      int opponents_average = 0; // thousandths
      int boards = 0;
      int imps = 0;
      double appearance_rate = 0;
      int rank = 0;
      std::vector<ButlerIMP_session> sessions;
    };
    std::map<std::string, OnePlayer_Butler> players;

  };

  Calc_butler_datum() = default;
  Calc_butler_datum(const Calc_butler_datum&) = delete;
  Calc_butler_datum& operator=(const Calc_butler_datum&) = delete;
  // Moved whole into its section once built.
  Calc_butler_datum(Calc_butler_datum&&) = default;
  Calc_butler_datum& operator=(Calc_butler_datum&&) = default;
  // Releases the round records and the player map.
  ~Calc_butler_datum() { Clear(); }

  void Clear() {
    rounds.clear();
    player_list.players.clear();
  }
  bool Empty() const { return rounds.empty() && player_list.players.empty(); }

  std::vector<std::unique_ptr<RoundRecord>> rounds;
  PlayerList_Butler player_list;
};
