#pragma once
// The scorecards filled from the match: one entry's boards at one table or over a section
// (pairs and individuals), and both rooms of a team table. The director's openers and the
// self-print kiosk build from here; callers hold the match mutex.
#include <string>
#include <vector>

#include "core/bridge_deal.h"
#include "core/reader_text.h"
#include "sheets/scorecard_records.h"

class GroupOne_kk;
class SignupList_kk;
class TableOne_kk;

// %1 the scores so far.
inline constexpr const char* kText_ScorecardDynamic = "%1(动态)||%1 (dynamic)||<其它>";
// %1 the entry, %2 its score.
inline constexpr const char* kText_ScorecardEntryScore = "%1 得分 %2||%1 score %2||<其它>";
inline constexpr const char* kText_ScorecardBye = "(bye)";

// " " nobody, "|" North-South, "-" East-West, "+" both vulnerable.
std::string Scorecard_VulMark(int board, int game_type);

// A card's record is its reader's (sheets/scorecard_records.h), and so are the texts around it
// (heading, score, title, unit): the kiosk's are a peer's texts, which its replies are written
// from, worded in the server's language as the kiosk shows them.
template <Reader R>
struct PairScorecard_Built {
  std::vector<OneBoard_pair<R>> lines;
  std::vector<DealList_kk::DealOne_kk> deals;
  int game_type = 0;
  ReaderText<R> heading;
  ReaderText<R> score_text;
  // The entry's number as every page writes it ("EW5"), on a card over the entry's sessions.
  std::string entry_number;
  // What a window or page heads the card with (the kiosk heads its own from the heading): the
  // heading, the sheet's name and, for a card over the whole section, the entry's number
  // ("Pairs M Scorecard EW5").
  std::string Title(bool whole_section, int language) const
    requires(R == Reader::Page);
};

// Who reads a card is its builder's first argument, a function of its own each: a page or
// screen (For::Page) names the seats and sides in its language ("北 4S", "Ann - Bob", "南北3")
// and marks a score that counts for neither side "-"; the kiosk's record (For::Peer) keeps the
// forms it reads whatever the language ("N 4S", "Ann-Bob", "NS3") and the number. The reader is
// a type, so no run-time choice picks the form.

// The pair or individual card of `entry` in `group`: the table's boards (one line per result of
// the open room, in board order), or without a table the entry's table of every session from
// `first_round` on. `hide` empties the scores; `attach_deals`: the device setting that prints the
// deals on the card.
PairScorecard_Built<Reader::Page> ScoreSheetText_pairIndi(ForPage, GroupOne_kk& group, int entry, int language,
                                                          const TableOne_kk* table, bool hide, int first_round,
                                                          bool attach_deals);
PairScorecard_Built<Reader::Peer> ScoreSheetText_pairIndi(ForPeer, GroupOne_kk& group, int entry, int language,
                                                          const TableOne_kk* table, bool hide, int first_round,
                                                          bool attach_deals);

template <Reader R>
struct TeamScorecard_Built {
  TeamScorecard_data<R> data;
  std::vector<DealList_kk::DealOne_kk> deals;
  int game_type = 0;
  ReaderText<R> unit;
  ReaderText<R> title;
};

// Both rooms of a team table; for the American whist type the two tables where its teams
// meet.
TeamScorecard_Built<Reader::Page> TeamScoreSheet_Text(ForPage, const TableOne_kk& table, int language,
                                                      bool attach_deals);
TeamScorecard_Built<Reader::Peer> TeamScoreSheet_Text(ForPeer, const TableOne_kk& table, int language,
                                                      bool attach_deals);
