// The texts a table gives about itself: grid cells, sheet lines, scorecard sums, names,
// title and the lines of the player search.
#include "model/match_texts.h"
#include "model/table_texts.h"

#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_list.h"
#include "core/text_util.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"

namespace {

// Hundredths with trailing zeros dropped; 0 gives "0".
std::string Value(int hundredths) { return Hundredths_ToText(hundredths, true, true); }
// The same, with 0 as the empty text.
std::string ValueOrEmpty(int hundredths) { return Hundredths_ToText(hundredths, true, false); }
std::string Number(int value) { return Int_ToText(value, true); }

// A score typed in by hand stands in for the computed one.
std::string TypedOrValue(const std::string& typed, int hundredths) {
  // Typed text is passed on as it stands, without a unit or any rounding. With nothing typed, 1250
  // gives "12.5" and 0 gives an empty text, whereas a typed "0" stays "0".
  return typed.empty() ? ValueOrEmpty(hundredths) : typed;
}

bool IsOneOf(int value, std::initializer_list<int> list) {
  for (int v : list)
    if (v == value) return true;
  return false;
}

bool HasTeamGridTexts(int match_type) {
  return MatchType_IsPairOrTeamSwiss(match_type) || MatchType_IsTeam(match_type) ||
         match_type == MatchType_IndividualSwiss;
}

// The pages' "-" for a side: it was compared with nothing, or nothing is played at a table that
// is no bye. Peers get the number instead.
bool PageShowsNone(const TableOne_kk& table, int side, int match_type) {
  // A bye at which nothing was played keeps its number, unless the side itself is marked as
  // uncompared.
  return table.Side_Uncompared(side) || (table.Scores_NotPlayed() && !table.Is_Bye(match_type));
}

// The side (0 for a or c, 1 for b or d) an entry sits on at the table, -1 for none.
int SideOf(const TableOne_kk& table, int entry) {
  // Side a or c is tested first. Entry 0 is not filtered out and matches the first empty slot, so
  // -1 tells that a real entry is absent, not that the number is 0.
  if (entry == table.Get_SignupA() || entry == table.Get_SignupC()) return 0;
  if (entry == table.Get_SignupB() || entry == table.Get_SignupD()) return 1;
  return -1;
}

}  // namespace

// Fills one side's cells of the grid. Match types without such a grid get all texts empty and
// winner false. The `if constexpr` keeps the "-" for pages; a peer reads the stored numbers of an
// unplayed table.
template <Reader R>
TableScore_Texts<R> TableOne_kk::Score_Texts(ForReader<R> reader, int match_type, int scoring_method, int entry) const {
  TableScore_Texts<R> texts;
  if (!HasTeamGridTexts(match_type)) return texts;
  if constexpr (R == Reader::Page) {
    if (Scores_NotPlayed() && !Is_Bye(match_type)) {
      texts.score = texts.session = ReaderText<R>(reader, kText_NotCompared);
      // The IMP cell gets its "-" only for the scoring methods that fill it below, so the column
      // stays empty for the others.
      if (ScoringMethod_IsTeamSectionPoints(scoring_method)) texts.imps = ReaderText<R>(reader, kText_NotCompared);
      return texts;
    }
  }
  // Any entry that is not side a is treated as side b, so the caller must pass an entry that sits
  // at this table.
  const bool side_a = entry == Get_SignupA();
  const int winner = Winner();
  texts.score = PeerText_Plain(reader, Value(side_a ? Get_ScoreA() : Get_ScoreB()));
  if (ScoringMethod_IsTeamSectionPoints(scoring_method))
    texts.imps = PeerText_Plain(reader, Value(side_a ? Get_ImpsA() : Get_ImpsB()));
  texts.session = PeerText_Plain(reader, Value(side_a ? Get_SessionResultA() : Get_SessionResultB()));
  texts.total_points = PeerText_Plain(reader,
      Number(MiddleData().Value(side_a ? IMP_calc_MiddleData::kTotalPointsA : IMP_calc_MiddleData::kTotalPointsB)));
  texts.boards_won = PeerText_Plain(reader,
      Number(MiddleData().Value(side_a ? IMP_calc_MiddleData::kBoardsWonA : IMP_calc_MiddleData::kBoardsWonB)));
  const int side_entry = side_a ? Get_SignupA() : Get_SignupB();
  // Winner() gives 0 when both sides are empty, and side_entry is 0 there too; without the first
  // test an empty side would be marked as the winner.
  texts.winner = winner != 0 && winner == side_entry;
  return texts;
}
// The template's body is in a .cpp, so other sources can link only to the forms instantiated here.
// A further reader kind needs a line of its own, here and after each of the other templates below.
template TableScore_Texts<Reader::Peer> TableOne_kk::Score_Texts(ForPeer, int, int, int) const;
template TableScore_Texts<Reader::Page> TableOne_kk::Score_Texts(ForPage, int, int, int) const;

// The result has six places whatever the match type, so it can be indexed without a size check: 0
// and 1 the scores, 2 and 3 the IMPs, 4 and 5 the session results, each side a first. A place that
// does not apply stays empty.
std::vector<std::string> TableOne_kk::PlayData_Texts(int match_type, int scoring_method) const {
  std::vector<std::string> texts(6);
  if (!MatchType_IsRoundByRound(match_type) && match_type != MatchType_TeamAmericanWhist) return texts;
  texts[0] = Value(Get_ScoreA());
  texts[1] = Value(Get_ScoreB());
  if (ScoringMethod_IsTeamSectionPoints(scoring_method)) {
    texts[2] = Value(Get_ImpsA());
    texts[3] = Value(Get_ImpsB());
    // The session pair appears only if it adds something. IMPs 30:12 with session 30:12 leave
    // places 4 and 5 empty; session 32:12 fills both, although just one side differs.
    if (Get_SessionResultA() != Get_ImpsA() || Get_ImpsB() != Get_SessionResultB()) {
      texts[4] = Value(Get_SessionResultA());
      texts[5] = Value(Get_SessionResultB());
    }
  } else if (scoring_method == ScoringMethod_TeamIMP || scoring_method == ScoringMethod_BoardAMatch) {
    // These methods fill no IMP places, so the session result is held against the score instead.
    if (Get_SessionResultA() != Get_ScoreA() || Get_ScoreB() != Get_SessionResultB()) {
      texts[4] = Value(Get_SessionResultA());
      texts[5] = Value(Get_SessionResultB());
    }
  }
  return texts;
}

template <Reader R>
ReaderText<R> TableOne_kk::ScoresNSEW_Text(ForReader<R> reader, int scoring_method, int language) const {
  const std::string unit = ScoringMethod_Unit(scoring_method, language);
  // Builds one side: a score of 1250 and a raw 3000 give "12.5", the unit, then "(30", the board
  // unit code and ")", the bracket only where the section converts to points. Pages get "-" here
  // for a bye with nothing played as well, since Is_Bye is not asked.
  auto side = [&](int index, int score, int raw) {
    if (R == Reader::Page && (Side_Uncompared(index) || Scores_NotPlayed())) return std::string(kText_NotCompared);
    std::string text = Value(score) + unit;
    if (ScoringMethod_IsSectionPoints(scoring_method))
      text += "(" + Value(raw) + ScoringMethod_BoardUnitCode(scoring_method) + ")";
    return text;
  };
  return PeerText_Worded(reader, language,
      Text_Fill(kText_ScoresNSEW, language, {side(0, Get_ScoreA(), Get_ImpsA()), side(1, Get_ScoreB(), Get_ImpsB())}));
}
template PeerText TableOne_kk::ScoresNSEW_Text(ForPeer, int, int) const;
template PageText TableOne_kk::ScoresNSEW_Text(ForPage, int, int) const;

// Counts the valid results of room 0. With 5 of 8 it returns "5" and "(8)"; with 8 of 8 the second
// text is empty, as it is for a room without boards, which gives "0". The tick comes from the
// stored completion flag and not from this count, so either can occur without the other.
std::pair<std::string, std::string> TableOne_kk::PlayedCount_Text() const {
  int complete = 0;
  for (const auto& entry : Room(0))
    if (entry.second->Is_ValidResult()) ++complete;
  std::string played = Number(complete);
  if (Get_Room0Complete()) played += "√";
  const int boards = static_cast<int>(Room(0).size());
  return {played, complete == boards ? std::string() : "(" + Number(boards) + ")"};
}

namespace {
// A side's score on the entry list: its number, "#" for the bye (alone for a bye's 0) and "*" for a
// score typed in place of the computed one.
std::string SignupScore_Marked(const TableOne_kk& table, int side, int match_type) {
  // A side of -1 counts as score 0. At a bye, 0 becomes "#" and 1250 becomes "12.5#"; a typed
  // score adds its "*" last, so both marks together read "#*".
  std::string text = Value(side == 0 ? table.Get_ScoreA() : side == 1 ? table.Get_ScoreB() : 0);
  if (table.Is_Bye(match_type)) text = text == "0" ? "#" : text + "#";
  return table.ModifiedScore_Text().empty() ? text : text + "*";
}
}  // namespace

template <Reader R>
ReaderText<R> TableOne_kk::Score_Text_forSignup(ForReader<R> reader, int entry, int match_type) const {
  // The entry may be missing from the table. The test for side >= 0 keeps -1 away from the side
  // lookup, and such an entry then reads as a plain 0 with the table's marks. On a page the marks
  // follow in the same order as for a number, as in "-#*".
  const int side = SideOf(*this, entry);
  if constexpr (R == Reader::Page) {
    if (side >= 0 && PageShowsNone(*this, side, match_type))
      return ReaderText<R>(reader, std::string(kText_NotCompared) + (Is_Bye(match_type) ? "#" : "") +
                                       (ModifiedScore_Text().empty() ? "" : "*"));
  }
  return PeerText_Plain(reader, SignupScore_Marked(*this, side, match_type));
}
template PeerText TableOne_kk::Score_Text_forSignup(ForPeer, int, int) const;
template PageText TableOne_kk::Score_Text_forSignup(ForPage, int, int) const;

namespace {
// The marks after a side's score, the same after its number as after the pages' "-": the bye, a
// score typed in place of the computed one, and no text for a side nobody sits at.
std::string SideScore_Marked(const TableOne_kk& table, std::string text, int entry, int match_type, int language) {
  if (table.Is_Bye(match_type)) text += Text_SelectLanguage(kText_ByeBracketed, language);
  if (!table.ModifiedScore_Text().empty()) text += "*";
  // This has to come last: it also wipes the bye and "*" marks, which would otherwise stand alone
  // beside an empty side.
  if (entry == 0) text.clear();
  return text;
}

// A side's score as a number, with the match's IMPs where the section scores by them.
std::string SideScore_Number(const TableOne_kk& table, bool is_a, int scoring_method) {
  // A score of 1250 with 3000 IMPs reads "12.5 (30 IMP)"; IMPs of 0 add no bracket.
  std::string text = Value(is_a ? table.Get_ScoreA() : table.Get_ScoreB());
  const int imps = is_a ? table.Get_ImpsA() : table.Get_ImpsB();
  if (ScoringMethod_IsTeamSectionPoints(scoring_method) && imps != 0) text += " (" + Value(imps) + " IMP)";
  return text;
}
}  // namespace

template <Reader R>
std::pair<int, ReaderText<R>> TableOne_kk::SideScore_Text(ForReader<R> reader, bool side_a, int match_type,
                                                          int scoring_method, int language) const {
  const int entry = side_a ? Get_SignupA() : Get_SignupB();
  // For side_a false this turns true only when both sides hold the same number, as at a table with
  // two empty sides. There the text is cleared for entry 0, so the choice does not show.
  const bool is_a = entry == Get_SignupA();
  // The style depends on the table and not on the side: at a bye, or once a score is typed for
  // either side, both sides return 3.
  const int style = Is_Bye(match_type) || !ModifiedScore_Text().empty() ? 3 : 1;
  if constexpr (R == Reader::Page) {
    if (PageShowsNone(*this, is_a ? 0 : 1, match_type))
      return {style, ReaderText<R>(reader, SideScore_Marked(*this, kText_NotCompared, entry, match_type, language))};
  }
  return {style, PeerText_Worded(reader, language,
                                 SideScore_Marked(*this, SideScore_Number(*this, is_a, scoring_method), entry,
                                                  match_type, language))};
}
template std::pair<int, PeerText> TableOne_kk::SideScore_Text(ForPeer, bool, int, int, int) const;
template std::pair<int, PageText> TableOne_kk::SideScore_Text(ForPage, bool, int, int, int) const;

// Joins typed scores 0 and 1, and other methods also use it as the test for the "*" mark. One
// typed side is enough: "12" for side a alone gives "(12:)". Typed values 2 and 3 do not count, so
// typing only IMPs sets no mark.
std::string TableOne_kk::ModifiedScore_Text() const {
  const std::string q = Get_ModifiedScore(0);
  const std::string r = Get_ModifiedScore(1);
  if (q.empty() && r.empty()) return {};
  return "(" + q + ":" + r + ")";
}

// The typed values share one index order across these four methods: 0 and 1 replace the scores of
// sides a and b, 2 and 3 their IMPs. Each is replaced on its own, so a typed score for side a
// leaves side b computed.
std::string TableOne_kk::Score1_Text() const {
  return TypedOrValue(Get_ModifiedScore(0), Get_ScoreA());
}

std::string TableOne_kk::Score2_Text() const {
  return TypedOrValue(Get_ModifiedScore(1), Get_ScoreB());
}

std::string TableOne_kk::Score3_Text() const {
  return TypedOrValue(Get_ModifiedScore(2), Get_ImpsA());
}

std::string TableOne_kk::Score4_Text() const {
  return TypedOrValue(Get_ModifiedScore(3), Get_ImpsB());
}

// Collects the texts in pairs first and adds the rows afterwards. An empty pair means that its row
// does not apply; a true zero is "0" and keeps the row. The score row is added in every case.
TeamScorecard_sum_List TableOne_kk::TeamScorecard_SumRows(int match_type, int scoring_method, int language) const {
  const std::string unit = ScoringMethod_Unit(scoring_method, language);
  const std::string score[2] = {Value(Get_ScoreA()), Value(Get_ScoreB())};
  std::string imps[2], session[2], penalty[2];
  std::string penalty_label = Text_SelectLanguage(kText_PenaltyLabel, language);
  if (ScoringMethod_IsTeamSectionPoints(scoring_method)) {
    imps[0] = Value(Get_ImpsA());
    imps[1] = Value(Get_ImpsB());
    if (Get_SessionResultA() != Get_ImpsA() || Get_ImpsB() != Get_SessionResultB()) {
      session[0] = Value(Get_SessionResultA());
      session[1] = Value(Get_SessionResultB());
    }
  }
  // Here the session row is set even when it equals the score, unlike in PlayData_Texts, which
  // drops a repeated pair.
  if (IsOneOf(scoring_method, {ScoringMethod_TeamIMP, ScoringMethod_BoardAMatch, ScoringMethod_TeamTricks})) {
    session[0] = Value(Get_SessionResultA());
    session[1] = Value(Get_SessionResultB());
  }
  const int sides[2] = {Get_SignupA(), Get_SignupB()};
  // These two match types show the penalty alone, the second part of the returned pair.
  if (match_type == MatchType_TeamSwiss || match_type == MatchType_TeamRoundRobin) {
    for (int i = 0; i < 2; ++i) penalty[i] = CarryPenalty_Text(sides[i], 0).second;
  } else if (match_type == MatchType_TeamKnockout) {
    penalty_label = Text_SelectLanguage(kText_CarryPenaltyLabel, language);
    for (int i = 0; i < 2; ++i) {
      const auto [carry, pen] = CarryPenalty_Text(sides[i], 3);
      // The slash is written as soon as one part exists, so a carry of "5" without a penalty reads
      // "5/". With neither, the text stays empty and does not bring up a row by itself.
      if (!carry.empty() || !pen.empty()) penalty[i] = carry + "/" + pen;
    }
  }
  // The order of the Add calls is the order on the sheet: session, IMP, score, penalty.
  TeamScorecard_sum_List rows;
  if (!session[0].empty() || !session[1].empty())
    rows.Add(Text_SelectLanguage(kText_SessionRow, language), session[0], session[1]);
  if (!imps[0].empty() || !imps[1].empty()) rows.Add("IMP", imps[0], imps[1]);
  rows.Add(unit, score[0], score[1]);
  if (!penalty[0].empty() || !penalty[1].empty()) rows.Add(penalty_label, penalty[0], penalty[1]);
  return rows;
}

// Under section points for pairs two rows come out: the raw result, labelled "MP%" or "IMP", and
// then the converted score. Other methods give the score row alone.
TeamScorecard_sum_List TableOne_kk::Score_SumRows(int scoring_method, int language) const {
  TeamScorecard_sum_List rows;
  if (ScoringMethod_IsPairSectionPoints(scoring_method))
    rows.Add(scoring_method == ScoringMethod_MatchPointsSection ? "MP%" : "IMP", Value(Get_ImpsA()),
             Value(Get_ImpsB()));
  const std::string unit =
      scoring_method == ScoringMethod_MatchPoints ? std::string("MP%") : ScoringMethod_Unit(scoring_method, language);
  rows.Add(unit, Value(Get_ScoreA()), Value(Get_ScoreB()));
  return rows;
}

// Replaces `text` and does not append to it. The bye word is used if either side is empty, yet the
// return value can still name an entry, because Winner() gives a bye to the side that is present.
int TableOne_kk::Dump_Text(std::string& text, int language) const {
  if (Get_SignupA() == 0 || Get_SignupB() == 0) {
    text = Text_SelectLanguage(kText_ByeWord, language);
  } else {
    text = Text_Fill(kText_TableScoreSummary, language,
                     {Value(Get_ScoreA()), Value(Get_ScoreB()),
                      Number(MiddleData().Value(IMP_calc_MiddleData::kTotalPointsA)),
                      Number(MiddleData().Value(IMP_calc_MiddleData::kTotalPointsB)),
                      Number(MiddleData().Value(IMP_calc_MiddleData::kBoardsWonA)),
                      Number(MiddleData().Value(IMP_calc_MiddleData::kBoardsWonB))});
  }
  return Winner();
}

// Returns an entry number, not a side. The score decides first, then total points, then boards
// won: 1000:1000 in score with 140:139 in total points gives side a. If all three are level the
// result is 0.
int TableOne_kk::Winner() const {
  const int a = Get_SignupA();
  const int b = Get_SignupB();
  // With one side empty the other wins without a look at the scores; with both empty this returns
  // b, which is 0.
  if (a == 0 || b == 0) return a != 0 ? a : b;
  const int tp_a = MiddleData().Value(IMP_calc_MiddleData::kTotalPointsA);
  const int tp_b = MiddleData().Value(IMP_calc_MiddleData::kTotalPointsB);
  const int won_a = MiddleData().Value(IMP_calc_MiddleData::kBoardsWonA);
  const int won_b = MiddleData().Value(IMP_calc_MiddleData::kBoardsWonB);
  if (Get_ScoreA() != Get_ScoreB()) return Get_ScoreA() > Get_ScoreB() ? a : b;
  if (tp_a != tp_b) return tp_a > tp_b ? a : b;
  if (won_a != won_b) return won_a > won_b ? a : b;
  return 0;
}

// Pairs and teams have one entry a side: number 0 gives "0(bye)", and a number 12 that the list
// does not hold gives "12(error)". Individuals have two entries a side, a with c or b with d, set
// one after the other without a joiner; one that is not found reads "(none)".
std::string TableOne_kk::SignupName_Text(const SignupList_kk& list, int match_type, bool side_a,
                                         int language) const {
  if (MatchType_IsPairOrTeam(match_type)) {
    const int number = side_a ? Get_SignupA() : Get_SignupB();
    if (number == 0) return "0(bye)";
    const SignupOne_kk* entry = list.FindEntry(number);
    if (!entry) return Number(number) + "(error)";
    return entry->NumberedName(For::Page, match_type, language).Text();
  }
  std::string text;
  const int numbers[2] = {side_a ? Get_SignupA() : Get_SignupB(), side_a ? Get_SignupC() : Get_SignupD()};
  for (int number : numbers) {
    const SignupOne_kk* entry = list.FindEntry(number);
    text += entry ? entry->NumberedName(For::Page, match_type, language).Text() : "(none)";
  }
  return text;
}

// The two VS_Text forms differ only in joiner, number form and name form. They pass the last two
// to SideNames as callbacks, so a change to seat order or fallbacks made there reaches both
// readers.
PeerText TableOne_kk::VS_Text(ForPeer, bool north_south, const SignupList_kk& list, int match_type,
                              bool closed_room) const {
  const bool letters = list.HasEWPairs(match_type);
  return PeerText_Plain(SideNames(
      north_south, list, match_type, closed_room, kPeer_PlayersJoiner,
      [letters](int entry) { return Score_SideText(entry, letters); },
      [match_type](const SignupOne_kk& one) { return one.NameJoined(match_type, kPeer_PlayersJoiner); }));
}

PageText TableOne_kk::VS_Text(ForPage, bool north_south, const SignupList_kk& list, int match_type, bool closed_room,
                              int language) const {
  const SidePrefix prefix = SidePrefix::Words(language).If(list.HasEWPairs(match_type));
  return PageText(SideNames(
      north_south, list, match_type, closed_room, kText_PlayersJoiner, [prefix](int entry) { return prefix.Text(entry); },
      [match_type](const SignupOne_kk& one) { return one.DisplayName(For::Page, match_type).Text(); }));
}

std::string TableOne_kk::SideNames(bool north_south, const SignupList_kk& list, int match_type, bool closed_room,
                                   const char* joiner, const std::function<std::string(int)>& entry_number,
                                   const std::function<std::string(const SignupOne_kk&)>& entry_name) const {
  // Every seat is named: its player where one is known, else the number of the entry sitting
  // there (none for a bye); no empty name is joined.
  auto number = [&entry_number](int entry) { return entry == 0 ? std::string() : entry_number(entry); };
  // An entry that is found but yields an empty name falls back to its number, just like one that
  // is not in the list.
  auto name_or_number = [&](int entry) {
    if (entry == 0) return std::string();
    const SignupOne_kk* one = list.FindEntry(entry);
    const std::string name = one ? entry_name(*one) : std::string();
    return name.empty() ? entry_number(entry) : name;
  };
  const bool open_names =
      MatchType_IsPairOrTeam(match_type) && !(closed_room && match_type == MatchType_TeamAmericanWhist);
  if (!open_names) {
    // Individuals: the entry list's names, as no line-up is typed for them.
    return north_south ? StringList_Join({name_or_number(Get_SignupC()), name_or_number(Get_SignupA())}, joiner)
                       : StringList_Join({name_or_number(Get_SignupD()), name_or_number(Get_SignupB())}, joiner);
  }
  // Players 0 to 3 are the open room and 4 to 7 the closed one. North-south in the closed room of
  // a team match thus reads players 6 and 4, east-west 5 and 7.
  const int base = (closed_room && MatchType_IsTeamMatch(match_type)) ? 4 : 0;
  // Seat names are "number.player"; only the player is shown. North 0, East 1, South 2, West 3.
  std::string first = SeatName_Player(Get_PlayerName(base + (north_south ? 2 : 1)));
  std::string second = SeatName_Player(Get_PlayerName(base + (north_south ? 0 : 3)));
  // One seat is enough to find the entry, since the same number fills in for either partner below.
  const int entry = Signup_atSeat(match_type, north_south ? Seat_North : Seat_East, closed_room);
  if (first.empty() && second.empty()) {
    // No line-up was typed: a pair's members from the entry list, else the entry's number once.
    const SignupOne_kk* one = MatchType_IsPair(match_type) && entry != 0 ? list.FindEntry(entry) : nullptr;
    if (one != nullptr) first = one->MemberText(0), second = one->MemberText(1);
    // Returning here shows the number once; the join below would write it for both seats. Teams
    // get here directly, as only pairs have their members looked up.
    if (first.empty() && second.empty()) return number(entry);
  }
  return StringList_Join({first.empty() ? number(entry) : first, second.empty() ? number(entry) : second}, joiner);
}

// The space is written even if the group or the session is null, so a missing group leaves a
// leading space.
std::string SectionRound_Text(const GroupOne_kk* group, const SessionOne_kk* session, int language) {
  return (group ? group->Get_GroupName() : std::string()) + " " +
         (session ? session->RoundSessionText(language) : std::string());
}

std::string TableOne_kk::Title_Text(const SessionOne_kk* session, const GroupOne_kk* group,
                                    const FieldOne_kk* field, int language) const {
  // The session has to be settled first, because the group is then sought through it; the table's
  // own Find_Group() serves only when no session is found.
  if (!session) session = Find_Session();
  if (!group) group = session ? session->Find_Group() : Find_Group();
  (void)field;  // the title names no field; callers pass it for symmetry with the other texts
  return SectionRound_Text(group, session, language) + " " +
         Text_Fill(kText_TableNumber, language, {Number(Get_TableNum())});
}

std::string TableOne_kk::SeatLabel_Text(const GroupOne_kk* group, const SessionOne_kk* session, int language) const {
  if (!session) session = Find_Session();
  if (!group) group = session ? session->Find_Group() : Find_Group();
  return SectionRound_Text(group, session, language);
}

// Writes one line per matching seat, each ended by "\r\n", the last included, so a name seated in
// both rooms gives two lines. The search runs over the whole stored "number.player" text and not
// just the player part.
std::string TableOne_kk::FindPlayer_Text(const std::string& searched, int match_type, int language) const {
  const bool two_rooms = MatchType_IsTeamMatch(match_type);
  std::string text;
  for (int room = 0; room < (two_rooms ? 2 : 1); ++room) {
    for (int seat : {Seat_North, Seat_South, Seat_East, Seat_West}) {
      const std::string name = Get_PlayerName(room * 4 + seat);
      if (!Text_ContainsNoCase(name, searched)) continue;
      const char* line = !two_rooms ? kText_PlayerInTable : room == Room_Open ? kText_PlayerInOpenRoom : kText_PlayerInClosedRoom;
      text += Text_Fill(line, language, {name, Number(Get_TableNum())}) + "\r\n";
    }
  }
  return text;
}

// Keeps the names that sit somewhere in the room, in the order South, North, East, West that
// SideNames uses for its partners. A name need not be at the seat of its index, and it is returned
// in the caller's spelling.
std::vector<std::string> TableOne_kk::SeatedNames(const std::string (&names)[4], int room) const {
  std::vector<std::string> seated;
  for (int i : {2, 0, 1, 3})
    if (Is_NameSeated(names[i], room)) seated.push_back(names[i]);
  return seated;
}

// Compares whole names without regard to case, while FindPlayer_Text accepts a part. Any room
// other than Room_Open is read as the closed one, players 4 to 7.
bool TableOne_kk::Is_NameSeated(const std::string& name, int room) const {
  const int base = room == Room_Open ? 0 : 4;
  for (int seat = 0; seat < 4; ++seat)
    if (Text_EqualsNoCase(name, Get_PlayerName(base + seat))) return true;
  return false;
}

namespace {

// Cuts the part before the first `sep` off `rest`, together with the separator; without one
// the whole rest is taken.
std::string CutBefore(std::string& rest, char sep) {
  // The part is copied before `rest` is overwritten. "a,b,c" cut at ',' returns "a" and leaves
  // "b,c"; without a separator, npos makes substr take everything and `rest` becomes empty, which
  // ends the loop in FromText.
  const auto at = rest.find(sep);
  std::string part = rest.substr(0, at);
  rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
  return part;
}

}  // namespace

std::string TeamScorecard_sum_List::FromText(std::string text) {
  // The empty argument doubles as the output buffer, and its being empty marks the first row, so
  // ';' stands only between rows: "IMP,30,12;VP,12.5,7.5". As "" means writing, a list is emptied
  // with Clear() and not through this method.
  if (text.empty()) {
    for (const auto& row : rows_) {
      if (!text.empty()) text += ';';
      text += row.Get_Label() + ',' + row.Get_TextA() + ',' + row.Get_TextB();
    }
    return text;
  }
  rows_.clear();
  while (!text.empty()) {
    // Label and side a are cut off in turn and what remains is side b: "VP,1,2,3" gives "VP", "1"
    // and "2,3". A line "x" becomes a row with two empty sides. A final ';' adds no row, but
    // "x;;y" adds an empty one in the middle. To survive the round trip, label and side a must
    // hold no ',' and no text may hold ';'.
    std::string line = CutBefore(text, ';');
    std::string label = CutBefore(line, ',');
    std::string a = CutBefore(line, ',');
    rows_.emplace_back(std::move(label), std::move(a), std::move(line));
  }
  return {};
}
