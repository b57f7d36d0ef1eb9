#pragma once
// What the match model holds for, and asks of, the scoring engine. The scoring library
// implements the operations declared here; the model never calls them itself.
//
// Declared elsewhere, defined by the scoring engine:
//   FieldOne_kk::Calculate (model/field.h) - recomputes a whole field.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/round_number.h"

class HistoryOne_newkk;
class TableOne_kk;
class GroupOne_kk;
class Butlerlist_Online;
class DatumList_up_Online;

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
      std::string team_name;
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

    // One upload row per player in player-text order. Defined with the upload records.
    void FillButlerlist_Online(Butlerlist_Online& list) const;
  };

  Calc_butler_datum() = default;
  Calc_butler_datum(const Calc_butler_datum&) = delete;
  Calc_butler_datum& operator=(const Calc_butler_datum&) = delete;
  // Releases the round records and the player map.
  ~Calc_butler_datum() { Clear(); }

  void Clear() {
    rounds.clear();
    player_list.players.clear();
  }
  bool Empty() const { return rounds.empty() && player_list.players.empty(); }

  // Defined by the scoring engine: the table map and Butler IMP lists of one round record
  // from its tables (type 59: both tables of each match are in the list).
  static void BuildRoundRecord(const std::vector<TableOne_kk*>& tables, int match_type, const RSnum_kk& number,
                               RoundRecord& record);
  // The datum of one board's results and one record per complete, not cancelled result.
  static std::vector<ButlerIMP_oneHistory> BoardButler(const std::vector<const HistoryOne_newkk*>& results);
  // Defined with the upload records: the datum upload of one round and session.
  void FillDatumList_up_Online(DatumList_up_Online& list, const RSnum_kk& number, const GroupOne_kk& group) const;

  std::vector<std::unique_ptr<RoundRecord>> rounds;
  PlayerList_Butler player_list;
};
