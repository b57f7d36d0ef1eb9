/*
 * Turns results held in the match tree into the texts of two kinds of scorecard: a pair or
 * individual card, and a team match card. Each card is one template over a reader; the tag passed
 * down as `reader` picks the overloads that word names, sides and contracts for a peer or for a
 * page. The functions at the end pass their tag to these templates. A card is gathered in a local
 * `out` and returned by value, while the field, sections, sessions and tables are reached through
 * plain pointers, so the tree has to stay unchanged during a build. A missing field, entry or room
 * leaves blanks, zeros or a substitute text and does not stop the card.
 */
#include "sheets/scorecard_builders.h"

#include <map>
#include <set>
#include <utility>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_texts.h"
#include "model/round_number.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"


namespace {

// The auction goes into a local variable first, since the text routine also serves reading, as its
// flag shows, and the result here is const.
std::string AuctionText(const HistoryOne_newkk& result) {
  Auction_vx copy = result.Auction();
  std::string text;
  (void)Auction_TextIO(copy, text, true);  // writing never refuses
  return text;
}

// The card's deals: the section's deal list of the session, only the given boards when any.
std::vector<DealList_kk::DealOne_kk> CopyDeals(FieldOne_kk* field, const GroupOne_kk& group, int session_code,
                                               const std::set<int>* boards) {
  // A missing field or a session without a deal list ends in an empty vector, so callers need no
  // test of their own.
  std::vector<DealList_kk::DealOne_kk> deals;
  if (field == nullptr) return deals;
  const DealList_kk* list = field->DealList_forGroup(group.Get_GroupId(), session_code);
  if (list == nullptr) return deals;
  // The filtering is left to CopyFrom: a null set means no filter. The returned vector is the
  // caller's own and outlives this temporary list.
  DealList_kk copy;
  copy.CopyFrom(*list, boards);
  return copy.Deals();
}

std::string TableText(const TableOne_kk& table, int language) {
  return Text_Fill(kText_TableNumber, language, {std::to_string(table.Get_TableNum())});
}

// A table without a session gives an empty round text, which the title composer receives in place
// of the round.
std::string RoundText(const SessionOne_kk* session, int language) {
  return session != nullptr ? RoundSession_DisplayName(language, session->Get_RSnum(), session->RoundName()) : std::string();
}

// Gates the deals of PairCard. TeamCard does not ask here: it goes by its own flag and by having a
// section and a session.
bool PrintsDealsWithCard(int match_type) {
  switch (match_type) {
    case MatchType_IndividualSwiss:
    case MatchType_PairSwiss:
    case MatchType_MitchellSameBoards:
    case MatchType_HowellSameBoards:
    case MatchType_TeamSwiss:
    case MatchType_TeamRoundRobin:
    case MatchType_TeamKnockout:
      return true;
    default:
      return false;
  }
}

// The forms of a card's line, one overload a reader.

PeerText EntryForm(ForPeer, const SignupOne_kk& entry, int match_type, int /*language*/) {
  // The peer's form takes no language. The parameter stays, unnamed, so that both overloads can be
  // called by the same expression in a template.
  return entry.NumberedName(For::Peer, match_type, false);
}

PageText EntryForm(ForPage, const SignupOne_kk& entry, int match_type, int language) {
  return entry.NumberedName(For::Page, match_type, language);
}

PeerText SideForm(ForPeer, const TableOne_kk& table, bool north_south, const SignupList_kk& entries, int match_type,
                  int /*language*/) {
  return table.VS_Text(For::Peer, north_south, entries, match_type, false);
}

PageText SideForm(ForPage, const TableOne_kk& table, bool north_south, const SignupList_kk& entries, int match_type,
                  int language) {
  return table.VS_Text(For::Page, north_south, entries, match_type, false, language);
}

// The peer's contract is converted by Contract(For::Peer) before the declarer's seat is joined to
// it; the page's overload passes the raw contract field along with the language.
PeerText ContractForm(ForPeer, const ResultSheetText& text, int /*language*/) {
  return Seat_WithContract(For::Peer, text.declarer, text.Contract(For::Peer));
}

PageText ContractForm(ForPage, const ResultSheetText& text, int language) {
  return Seat_WithContract(For::Page, text.declarer, text.contract, language);
}

// Number 0 is never looked up. Both 0 and a number the list does not know end in the bye text, so
// a header side is filled either way.
template <Reader R>
ReaderText<R> EntryHeader(ForReader<R> reader, const SignupList_kk& list, int number, int match_type, int language) {
  const SignupOne_kk* entry = number != 0 ? list.FindEntry(number) : nullptr;
  return entry != nullptr ? EntryForm(reader, *entry, match_type, language) : PeerText_Plain(reader, kText_ScorecardBye);
}

}  // namespace

// The marks draw the vulnerable sides as strokes: upright for North-South, lying for East-West,
// and both crossed as a plus. No vulnerability is a blank, not an empty text. An unexpected value
// shows an error word on the card and lets the build go on.
std::string Scorecard_VulMark(int board, int game_type) {
  switch (Vul_OfBoard(board, game_type)) {
    case Vul_None: return " ";
    case Vul_NorthSouth: return "|";
    case Vul_EastWest: return "-";
    case Vul_Both: return "+";
    default: return "err vul";
  }
}

namespace {

// One line per result of the table's open room, in board order, in the reader's forms.
template <Reader R>
void AddTableLines(ForReader<R> reader, std::vector<OneBoard_pair<R>>& lines, const SignupList_kk& entries,
                   const TableOne_kk& table, int match_type, int scoring_method, int game_type, int language,
                   bool hide) {
  // The side texts depend on the table and not on the board, so they are worded once and copied
  // into each line.
  const ReaderText<R> ns_side = SideForm(reader, table, true, entries, match_type, language);
  const ReaderText<R> ew_side = SideForm(reader, table, false, entries, match_type, language);
  for (const auto& [board, result] : table.Room(Room_Open)) {
    const ResultSheetText text = result->Result_Text_forSheet(scoring_method, language);
    // A fresh line for each board: it is moved away at the end of the pass, and points held back
    // by `hide` must stay at their defaults and not carry over from the board before.
    Scorecard_PairLine_flat<R> line;
    line.ns_players = ns_side;
    line.ew_players = ew_side;
    line.board = board;
    line.vul_mark = PeerText_Plain(reader, Scorecard_VulMark(board, game_type));
    line.declarer = text.declarer;
    line.contract = ContractForm(reader, text, language);
    line.lead = text.Lead(reader);
    line.result = text.Result(reader);
    line.ns_score = text.score;
    // `hide` holds back the points alone; the contract, the result and the North-South score above
    // are filled in either case.
    if (!hide) {
      line.ns_points = result->Score_Text(reader, true);
      line.ew_points = result->Score_Text(reader, false);
    }
    line.auction = PeerText_Plain(reader, AuctionText(*result));
    WndGridBase_Scorecard_PairIndi_AddBoardLine(lines, std::move(line));
  }
}

}  // namespace

// PairCard sets entry_number just for a page's card built by entry, so a table's card gets no
// number here even when whole_section is true.
template <Reader R>
std::string PairScorecard_Built<R>::Title(bool whole_section, int language) const
  requires(R == Reader::Page)
{
  std::string title = heading.Text() + " " + Text_SelectLanguage(kText_Scorecard, language);
  if (whole_section && !entry_number.empty()) title += " " + entry_number;
  return title;
}

namespace {

// A seat's player as named, else the number of the entry sitting there (none for a bye).
std::string SeatPlayer_orEntry(const TableOne_kk& at, int match_type, int index) {
  // The test looks at the player part of the stored name, but the whole stored name is returned. A
  // stored text whose player part is empty therefore falls through to the entry number.
  if (!SeatName_Player(at.Get_PlayerName(index)).empty()) return at.Get_PlayerName(index);
  // The index packs room and seat: index 6 gives seat 6 % 4 = 2, South, and 6 >= 4, the closed
  // room.
  const int entry = at.Signup_atSeat(match_type, index % 4, index >= 4);
  return entry == 0 ? std::string() : std::to_string(entry);
}

// A pair's card's heading: the section, and the round and table of a table's card.
std::string CardHeading(const std::string& field_name, const GroupOne_kk& group, const TableOne_kk* table,
                        int language) {
  if (table == nullptr) return SheetTitle_Compose(field_name, group.Get_GroupName(), "", "");
  return SheetTitle_Compose(field_name, group.Get_GroupName(), RoundText(table->Find_Session(), language),
                            TableText(*table, language));
}

// The scores stand before their mark; a card without scores shows the mark alone.
std::string CardScore_Marked(const std::string& scores, bool hide, int language) {
  if (hide) return std::string();
  std::string text = Text_Fill(kText_ScorecardDynamic, language, {scores});
  // With no scores, the blank that parts them from the mark would lead the text, so one blank is
  // cut. front() needs a non-empty text, which the wording of the mark provides.
  if (text.front() == ' ') text.erase(0, 1);
  return text;
}

// With a table, the card holds that table's lines and `entry` is not consulted; without one, the
// section's sessions are walked for the tables where `entry` sits. If the section has no field,
// type, method and game type are 0 and the card is still built.
template <Reader R>
PairScorecard_Built<R> PairCard(ForReader<R> reader, GroupOne_kk& group, int entry, int language,
                             const TableOne_kk* table, bool hide, int first_round, bool attach_deals) {
  PairScorecard_Built<R> out;
  FieldOne_kk* field = group.Find_Field();
  const int match_type = field != nullptr ? field->Get_MatchType() : 0;
  const int method = field != nullptr ? field->Get_ScoringMethod() : 0;
  out.game_type = field != nullptr ? field->GameType() : 0;
  const std::string field_name = field != nullptr ? field->Get_FieldName() : std::string();
  std::string score_text;

  const SessionOne_kk* session = table != nullptr ? table->Find_Session() : nullptr;
  if (attach_deals && PrintsDealsWithCard(match_type)) {
    // -1 means no session was found, and then no deals are copied. A table's card takes the deals
    // of its own session; a card by entry takes those of the first session in the section's map.
    int code = -1;
    if (session != nullptr) {
      code = session->Get_RSnum().Code();
    } else if (!group.Sessions().empty()) {
      code = group.Sessions().begin()->second->Get_RSnum().Code();
    }
    if (code >= 0) out.deals = CopyDeals(field, group, code, nullptr);
  }

  if (table != nullptr) {
    AddTableLines(reader, out.lines, group.SignupList(), *table, match_type, method, out.game_type, language, hide);
    score_text = table->ScoresNSEW_Text(reader, method, language).Text();
  } else {
    // An entry of 0 or one not in the list leaves the number and total blank; the walk through the
    // sessions below still runs.
    const SignupOne_kk* one = entry != 0 ? group.SignupList().FindEntry(entry) : nullptr;
    // The entry's number and total in a page's words, on a page only: the kiosk's card hides
    // its scores, and a page's wording never goes into a peer's text.
    if (R == Reader::Page && one != nullptr) {
      out.entry_number = one->NumberText(For::Page, match_type, language).Text();
      // `second` is filled by Total_Text as an output, so it must be tested after that call. With
      // a total of 52, a second value of 3 and a note, the text becomes "52 (3) (note)".
      std::string second;
      std::string score = one->Total_Text(For::Page, method, second, 0).Text();
      if (!second.empty()) score += " (" + second + ")";
      // The mark said whole: what it means, not the bare word.
      const std::string mark = one->TotalMark_Note(language);
      if (!mark.empty()) score += " (" + mark + ")";
      score_text = Text_Fill(kText_ScorecardEntryScore, language, {one->NumberedName(For::Page, match_type, language).Text(), score});
    }
    for (const auto& [code, each] : group.Sessions()) {
      // A first_round below 1 sets no limit. With 3, rounds 1 and 2 are skipped and round 3 is the
      // first one shown. A session where the entry has no table adds nothing.
      if (first_round >= 1 && each->Get_RSnum().Get_Round() < first_round) continue;
      if (const TableOne_kk* at = each->FindTable_byEntry(entry, match_type))
        AddTableLines(reader, out.lines, group.SignupList(), *at, match_type, method, out.game_type, language, hide);
    }
  }
  // The kiosk heads its card and words its scores in the server's language, as a page does.
  out.heading = PeerText_Worded(reader, language, CardHeading(field_name, group, table, language));
  // The score text is collected above whether or not it is hidden; `hide` empties it here, mark
  // included.
  out.score_text = PeerText_Worded(reader, language, CardScore_Marked(std::move(score_text), hide, language));
  return out;
}

// First settles which tables supply the two results of a board, then collects the board numbers,
// fills one line per board, and ends with the header and the sum rows. The lookups may give null,
// so each later step tests its table before using it.
template <Reader R>
TeamScorecard_Built<R> TeamCard(ForReader<R> reader, const TableOne_kk& table, int language, bool attach_deals) {
  TeamScorecard_Built<R> out;
  FieldOne_kk* field = table.Find_Field();
  const GroupOne_kk* group = table.Find_Group();
  const SessionOne_kk* session = table.Find_Session();
  const int match_type = field != nullptr ? field->Get_MatchType() : 0;
  const int method = field != nullptr ? field->Get_ScoringMethod() : 0;
  out.game_type = field != nullptr ? field->GameType() : 0;
  // The unit's code and the title in the server's language, as the kiosk shows them.
  out.unit = PeerText_Plain(reader, ScoringMethod_BoardUnitCode(method));

  // The two results of a board: both rooms of one table, or for the American whist type the
  // open rooms of the two tables where the teams meet.
  const bool two_rooms = MatchType_IsTeamMatch(match_type);
  const TableOne_kk* first = &table;
  const TableOne_kk* second = &table;
  if (match_type == MatchType_TeamAmericanWhist && group != nullptr) {
    const int home = table.Get_SignupA();
    const int away = table.Get_SignupB();
    // The two lookups differ in their flag alone. With home 3 and away 7, `first` is asked with
    // true and `second` with false; with home 7 and away 3 it is the other way round.
    first = group->FindTable_byPair(home, away, home < away);
    second = group->FindTable_byPair(home, away, !(home < away));
  }

  // The keys decide which boards get a line, and the ordered map puts them in ascending order. The
  // counts themselves are not read below. `second` is asked just when `first` is missing.
  std::map<int, int> counts;
  if (first != nullptr) {
    first->Fill_BoardCounts(counts);
  } else if (second != nullptr) {
    second->Fill_BoardCounts(counts);
  }

  const std::string field_name = field != nullptr ? field->Get_FieldName() : std::string();
  const std::string group_name = group != nullptr ? group->Get_GroupName() : std::string();
  const bool round_and_table = two_rooms;
  out.title = PeerText_Worded(reader, language, SheetTitle_Compose(field_name, group_name,
                                                       round_and_table ? RoundText(session, language) : std::string(),
                                                       round_and_table ? TableText(table, language) : std::string()));

  // Deals are looked up by section and session code, so both must exist. The set limits them to
  // the boards that get a line on this card.
  if (attach_deals && group != nullptr && session != nullptr) {
    std::set<int> boards;
    for (const auto& [board, count] : counts) boards.insert(board);
    out.deals = CopyDeals(field, *group, session->Get_RSnum().Code(), &boards);
  }

  // Under this method both North-South scores are set to 0, while contracts, leads, results and
  // points are filled as usual.
  const bool tricks = method == ScoringMethod_TeamTricks;
  for (const auto& [board, count] : counts) {
    // A board played in one room still gets its line; the half without a result keeps its
    // defaults.
    const HistoryOne_newkk* open = first != nullptr ? first->FindHistory_byBoard(board, Room_Open) : nullptr;
    const HistoryOne_newkk* closed = nullptr;
    if (two_rooms) {
      closed = first != nullptr ? first->FindHistory_byBoard(board, Room_Closed) : nullptr;
    } else {
      // Here the open room of the second table stands in the closed half of the card.
      closed = second != nullptr ? second->FindHistory_byBoard(board, Room_Open) : nullptr;
    }
    TeamScorecard_Board_flat<R> flat;
    flat.board = board;
    flat.vul_mark = PeerText_Plain(reader, Scorecard_VulMark(board, out.game_type));
    if (open != nullptr) {
      const ResultSheetText text = open->Result_Text_forSheet(method, language);
      flat.open_declarer = text.declarer;
      flat.open_contract = text.Contract(reader);
      flat.open_lead = text.Lead(reader);
      flat.open_result = text.Result(reader);
      flat.open_ns_score = tricks ? 0 : text.score;
      flat.open_auction = PeerText_Plain(reader, AuctionText(*open));
      // The difference and both sides' points are read from the open result alone. A board with
      // just a closed result leaves them at their defaults.
      flat.difference = open->Get_RoomDiff();
      flat.home_points = open->Score_Text(reader, true);
      flat.away_points = open->Score_Text(reader, false);
    }
    if (closed != nullptr) {
      const ResultSheetText text = closed->Result_Text_forSheet(method, language);
      flat.closed_declarer = text.declarer;
      flat.closed_contract = text.Contract(reader);
      flat.closed_lead = text.Lead(reader);
      flat.closed_result = text.Result(reader);
      flat.closed_ns_score = tricks ? 0 : text.score;
      flat.closed_auction = PeerText_Plain(reader, AuctionText(*closed));
    }
    out.data.AddBoard(std::move(flat));
  }

  TeamScorecard_Header_flat<R> header;
  if (group != nullptr) {
    header.home_team = EntryHeader(reader, group->SignupList(), table.Get_SignupA(), match_type, language);
    header.away_team = EntryHeader(reader, group->SignupList(), table.Get_SignupB(), match_type, language);
  } else {
    header.home_team = header.away_team = PeerText_Plain(reader, kText_ScorecardBye);
  }
  // Player names by index: North 0, East 1, South 2, West 3; the closed room 4 further on.
  // A seat nobody named shows the number of the team sitting there.
  const TableOne_kk* second_room_table = two_rooms ? first : second;
  // The closed West is thus index 4 + 3 = 7 of `first` when one table holds both rooms, and index
  // 0 + 3 = 3 of `second` when two tables do. Base and table must change together, or names come
  // from the wrong room.
  const int second_base = two_rooms ? 4 : 0;
  auto seat = [match_type, reader](const TableOne_kk& at, int index) {
    return PeerText_Plain(reader, SeatPlayer_orEntry(at, match_type, index));
  };
  if (first != nullptr) {
    header.open_north = seat(*first, 0);
    header.open_south = seat(*first, 2);
    header.open_east = seat(*first, 1);
    header.open_west = seat(*first, 3);
  }
  if (second_room_table != nullptr) {
    header.closed_north = seat(*second_room_table, second_base + 0);
    header.closed_south = seat(*second_room_table, second_base + 2);
    header.closed_east = seat(*second_room_table, second_base + 1);
    header.closed_west = seat(*second_room_table, second_base + 3);
  }
  out.data.SetHeaderTexts(std::move(header));

  // `first` serves here as a test that the table was found; the sums themselves come from the
  // table passed in. Without it, one row of dashes and an error word takes their place.
  if (first != nullptr) {
    out.data.sums = table.TeamScorecard_SumRows(match_type, method, language);
  } else {
    out.data.sums.Clear();
    out.data.sums.Add("--", "--", "error");
  }
  return out;
}

}  // namespace

// The tag's type fixes R for the whole card, so the overloads for page and peer differ in nothing
// but the reader and can share one template body.
PairScorecard_Built<Reader::Page> ScoreSheetText_pairIndi(ForPage reader, GroupOne_kk& group, int entry, int language,
                                            const TableOne_kk* table, bool hide, int first_round, bool attach_deals) {
  return PairCard(reader, group, entry, language, table, hide, first_round, attach_deals);
}

PairScorecard_Built<Reader::Peer> ScoreSheetText_pairIndi(ForPeer reader, GroupOne_kk& group, int entry, int language,
                                            const TableOne_kk* table, bool hide, int first_round, bool attach_deals) {
  return PairCard(reader, group, entry, language, table, hide, first_round, attach_deals);
}

TeamScorecard_Built<Reader::Page> TeamScoreSheet_Text(ForPage reader, const TableOne_kk& table, int language,
                                                      bool attach_deals) {
  return TeamCard(reader, table, language, attach_deals);
}

TeamScorecard_Built<Reader::Peer> TeamScoreSheet_Text(ForPeer reader, const TableOne_kk& table, int language,
                                                      bool attach_deals) {
  return TeamCard(reader, table, language, attach_deals);
}

// Title's body stands in this source file, so its page form is instantiated here for callers
// elsewhere to link against. The peer form has none, as the requires clause rules it out.
template std::string PairScorecard_Built<Reader::Page>::Title(bool whole_section, int language) const;
