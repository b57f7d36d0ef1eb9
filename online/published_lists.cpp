/*
 * Turns a section of the model into three lists for the online centre: entries with totals and
 * members, the pairings at each table, and the place each entry goes to. Each list has a static
 * Build that reads the match and scoring type from the section's field and takes its sections from
 * PublishedSections, so one list can span the whole field. Build fills plain row objects, and
 * ToJson later writes those rows without going back to the model. The schedule and the direction
 * list both look up one session per section and pass over sections that lack it. Entry number 0
 * stands for an empty seat throughout.
 */
#include "online/published_lists.h"

#include <algorithm>
#include <vector>

#include "core/json_record.h"
#include "core/peer_text_join.h"
#include "core/peer_text_json.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/appearance_report.h"
#include "model/field.h"
#include "model/match_texts.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"

namespace {

// Published entry numbers are shifted by this when the director hides them.
constexpr int kHiddenNumberOffset = 30000;
// A rate at or below this counts as no rate.
constexpr double kRateEpsilon = 0.00001;

constexpr const char* kText_ByeSeat = "bye";
// Chinese form, then English, split by "||". DirectionLabel puts the table number directly in
// front, so table 2 gives "2桌-主" or "2Table-home".
constexpr const char* kText_TeamHome = "桌-主||Table-home||<其它>";
constexpr const char* kText_TeamAway = "桌-客||Table-away||<其它>";
// The centre shows the direction labels as they come, in the form it reads them: the sides and
// two of the seats in letters in either language.
constexpr const char* kText_PairNS = "桌-NS||Table-NS||<其它>";
constexpr const char* kText_PairEW = "桌-EW||Table-EW||<其它>";
constexpr const char* kText_SeatNorth = "桌-N||N||<其它>";
constexpr const char* kText_SeatEast = "桌-东||East||<其它>";
constexpr const char* kText_SeatSouth = "桌-S||S||<其它>";
constexpr const char* kText_SeatWest = "桌-西||West||<其它>";

// Seats in the order of the table's seat entries "a" to "d".
int SeatEntry(const TableOne_kk& table, int seat) {
  // An out-of-range seat gives 0, the same value as an empty seat, so callers need only one test.
  switch (seat) {
    case 0: return table.Get_SignupA();
    case 1: return table.Get_SignupB();
    case 2: return table.Get_SignupC();
    case 3: return table.Get_SignupD();
    default: return 0;
  }
}

// With no field the match type is MatchType_None, which takes the two-seat branch like teams and
// pairs.
int SeatCount(int match_type) { return MatchType_IsIndividual(match_type) ? 4 : 2; }

// The sections a published list covers: the whole field when it ranks across its sections.
std::vector<const GroupOne_kk*> PublishedSections(const GroupOne_kk& node, const FieldOne_kk* field) {
  // The pointers are borrowed from the model and stay good only while the caller keeps it
  // unchanged. When ranking runs across the field, the order is that of the field's groups and
  // `node` gets no special place.
  std::vector<const GroupOne_kk*> sections;
  if (field && field->Get_AcrossField()) {
    for (const auto& group : field->Groups()) sections.push_back(group.get());
  } else {
    sections.push_back(&node);
  }
  return sections;
}

// Number 0 and a number the entry list does not know both end as the bye text, so a seat is never
// left blank here.
PeerText SeatName(const SignupList_kk& entries, int number) {
  const SignupOne_kk* entry = number != 0 ? entries.FindEntry(number) : nullptr;
  return entry ? entry->NumberedName(For::Peer, 0, false) : PeerText_Plain(kText_ByeSeat);
}

void WriteRows(Json::Value& record, const char* key, Json::Value&& rows) {
  // An empty list also removes rows already stored under the key, so a reused record cannot keep
  // old ones. The isObject test is needed because jsoncpp's removeMember rejects values such as
  // arrays or numbers.
  if (rows.empty()) {
    if (record.isObject()) record.removeMember(key);
    return;
  }
  Json_SetMember(record, key, std::move(rows));
}

template <class Row>
Json::Value RowsArray(const std::vector<Row>& rows) {
  Json::Value array(Json::arrayValue);
  for (const Row& row : rows) {
    // JsonIO serves reading and writing through one non-const method, so a const row has to be
    // copied before it can be written.
    Row copy = row;
    Json::Value one(Json::objectValue);
    copy.JsonIO(one, true);
    array.append(std::move(one));
  }
  return array;
}

}  // namespace

// --- Entry list ---

void SignupList_Publish::SignupOne_Publish::ToJson(Json::Value& record) const {
  Json_SetInt(record, "1", number_);
  Json_SetPeerText(record, "2", name_);
  Json_SetPeerText(record, "x", text_a_);
  Json_SetPeerText(record, "y", text_b_);
  Json_SetPeerText(record, "z", text_c_);
  Json_SetPeerText(record, "3", score_);
  Json_SetPeerText(record, "4", carry_penalty_);
  Json_SetPeerText(record, "6", win_tie_loss_);
  Json_SetPeerText(record, "7", quotient_);
  Json_SetInt(record, "8", rank_);
  Json_SetPeerText(record, "9", members_);
}

void SignupList_Publish::MemberList_publish::AddMember(const PeerText& tagged_name, const PeerText& rate) {
  MemberOne_publish member;
  member.Set_TaggedName(tagged_name);
  member.Set_Rate(rate);
  rows_.push_back(std::move(member));
}

namespace {

// The members' own texts joined as the centre splits them.
std::string Members_Joined(const std::vector<SignupList_Publish::MemberList_publish::MemberOne_publish>& rows) {
  std::string text;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string tagged = rows[i].Get_TaggedName().Text();
    // Cuts at the first dot: "3.Li(x)" leaves "Li(x)", and later dots stay in the name. A text
    // without a dot counts as having no name and yields only the part joiner, which keeps the
    // member's place in the list.
    const size_t dot = tagged.find('.');
    const std::string name = dot == std::string::npos ? std::string() : tagged.substr(dot + 1);
    if (i > 0) text += kMembersText_MemberJoiner;
    // A member stored before such names were refused reaches the centre whole, its joiners "_".
    const auto part = [](const std::string& piece) {
      return PeerJoiners_Replaced(piece, {kMembersText_MemberJoiner, kMembersText_PartJoiner});
    };
    // The joiner after the name is written even when there is no note, so a rate is always the
    // third part: "Li,x,50" with a note, "Li,,50" without one.
    text += part(Text_BeforeParenthesis(name)) + kMembersText_PartJoiner + part(Text_InParentheses(name));
    const std::string rate = rows[i].Get_Rate().Text();
    if (!rate.empty()) text += kMembersText_PartJoiner + rate;
  }
  return text;
}

}  // namespace

PeerText SignupList_Publish::MemberList_publish::ToText() const { return PeerText_Plain(Members_Joined(Rows())); }

void SignupList_Publish::AddEntry(int number, const PeerText& name, const PeerText& text_a, const PeerText& text_b,
                                  const PeerText& text_c, const PeerText& score, const PeerText& carry,
                                  const PeerText& penalty, const PeerText& win_tie_loss, const PeerText& quotient,
                                  int rank, const PeerText& members) {
  SignupOne_Publish row;
  row.Set_Number(number);
  row.Set_Name(name);
  row.Set_TextA(text_a);
  row.Set_TextB(text_b);
  row.Set_TextC(text_c);
  row.Set_Score(score);
  // A default PeerText serves as the empty mark. With both texts empty the row's field stays
  // unset; carry "5" alone gives "5/0", and penalty "2" alone gives "/2".
  const PeerText none;
  if (carry != none || penalty != none)
    row.Set_CarryPenalty(PeerText_Joined({carry, "/", penalty == none ? PeerText_Plain("0") : penalty}));
  row.Set_WinTieLoss(win_tie_loss);
  row.Set_Quotient(quotient);
  row.Set_Rank(rank);
  row.Set_Members(members);
  rows_.push_back(std::move(row));
}

void SignupList_Publish::ToJson(Json::Value& array, bool /*write*/) const {
  // A value that is already an array keeps its elements and the rows go after them; anything else
  // is replaced by a new array.
  if (!array.isArray()) array = Json::Value(Json::arrayValue);
  Json_AppendRows(array, rows_);
}

SignupList_Publish SignupList_Publish::Build(const GroupOne_kk& node, bool hide_numbers, int round_key) {
  SignupList_Publish list;
  const FieldOne_kk* field = node.Find_Field();
  const int match_type = field ? field->Get_MatchType() : MatchType_None;
  const int scoring_method = field ? field->Get_ScoringMethod() : ScoringMethod_None;
  // Only pairs and individuals are shown by their players' names. Teams, and a section without a
  // field, keep the typed name.
  const bool person_names = MatchType_IsPair(match_type) || MatchType_IsIndividual(match_type);

  // The line-ups are gathered once, before the loop, because every Player_Rate call below draws on
  // them.
  PlayRate_AllField rates;
  GroupOne_AddLineUps_toPlayRate(node, rates);

  for (const GroupOne_kk* section : PublishedSections(node, field)) {
    for (const auto& [number, entry] : section->SignupList().Entries()) {
      // Passed because Total_Text takes it; nothing here reads it afterwards.
      std::string second;
      const PeerText total = entry->Total_Text(For::Peer, scoring_method, second, round_key);
      // The centre reads a match-point total as a percentage.
      const PeerText score = scoring_method == ScoringMethod_MatchPoints ? PeerText_Joined({total, "%"}) : total;
      const PeerText carry = PeerText_Plain(Hundredths_ToText(entry->Get_CarryOver(), true, false));
      // Takes the same `round_key` as the total above, so both texts of a row refer to the same
      // point in the match.
      const PeerText penalty = PeerText_Plain(Hundredths_ToText(entry->PenaltyTotal(round_key), true, false));
      const PeerText quotient = PeerText_Plain(Hundredths_ToText(entry->Get_ThirdValue(), true, false));

      std::vector<std::string> players;
      entry->Collect_PlayerNames(players, true);
      MemberList_publish members;
      for (size_t i = 0; i < players.size(); ++i) {
        // The lookup uses the real entry number and the player's text as collected. The number tag
        // is cut off only later, in Members_Joined, so it must not be stripped here.
        const double rate = rates.Player_Rate(number, players[i]);
        // A rate of 0.000005 is not above the limit and becomes an empty text, which makes
        // Members_Joined leave out the third part.
        members.AddMember(PeerText_Plain(players[i]),
                          PeerText_Plain(rate > kRateEpsilon ? Score_ToText(rate, false) : std::string()));
      }

      // The entry's texts as the director typed them; a pair's or a player's name as the
      // centre reads it, then the entry's own name.
      const PeerText typed_name = PeerText_Plain(entry->Get_Name());
      PeerText name = typed_name;
      // A pair shown as "Li-Wang" with the typed name "Eagles" becomes "Li-Wang (Eagles)"; with
      // nothing typed it stays "Li-Wang", without empty parentheses.
      if (person_names) {
        const PeerText shown = entry->DisplayName(For::Peer, match_type);
        name = typed_name == PeerText() ? shown : PeerText_Joined({shown, " (", typed_name, ")"});
      }

      // The shift is applied only to the published number, after all lookups: entry 12 goes out as
      // 30012 when numbers are hidden. Row order does not change.
      list.AddEntry(hide_numbers ? number + kHiddenNumberOffset : number, name,
                    PeerText_Plain(entry->Get_PhoneDigits()), PeerText_Plain(entry->Get_Leader()),
                    PeerText_Plain(entry->Get_Coach()), score, carry, penalty,
                    PeerText_Plain(entry->WinTieLossText()), quotient, entry->Get_Rank(), members.ToText());
    }
  }
  return list;
}

// --- Match schedule ---

void Online_MatchSchedule::TableOne_Schedule::JsonIO(Json::Value& record, bool write) {
  Json_IO_Int(record, "1", table_, write, 0);
  Json_IO_PeerText(record, "2", section_, write);
  // Index is the seat number, so seat 0 goes under "3" and seat 3 under "6". Two-seat matches
  // leave the last two texts empty.
  static const char* const kSeatKeys[4] = {"3", "4", "5", "6"};
  for (int seat = 0; seat < 4; ++seat) Json_IO_PeerText(record, kSeatKeys[seat], seats_[seat], write);
}

// Gives the stamp a defined start value. Build does not touch it, so it stays until Set_Stamp is
// called.
Online_MatchSchedule::Online_MatchSchedule() { Time_Set2000(stamp_); }

void Online_MatchSchedule::ToJson(Json::Value& record) const {
  Json_SetPeerText(record, "1", title_);
  Json_SetTime(record, "3", stamp_);
  WriteRows(record, "_V", RowsArray(rows_));
}

Online_MatchSchedule Online_MatchSchedule::Build(const GroupOne_kk& node, const RSnum_kk& number,
                                                 const PeerText& title_suffix) {
  Online_MatchSchedule list;
  const FieldOne_kk* field = node.Find_Field();
  const int match_type = field ? field->Get_MatchType() : MatchType_None;
  const bool across = field && field->Get_AcrossField();
  for (const GroupOne_kk* section : PublishedSections(node, field)) {
    // A section without this session adds neither rows nor title. Each section that has it sets
    // the title again, so the last one's text stays; if none has it, title and rows are both
    // empty.
    const SessionOne_kk* session = section->FindSession(number);
    if (!session) continue;
    // The title is always Chinese: the centre shows it as it comes.
    // The centre reads the session's name in Chinese whatever the director's language.
    list.Set_Title(PeerText_Joined({" ", session->RoundSessionText(For::Peer, Lang_Chinese), title_suffix}));
    const SignupList_kk& entries = section->SignupList();
    for (const auto& [table_num, table] : session->Tables()) {
      TableOne_Schedule row;
      row.Set_TableNum(table_num);
      // Each section has its own tables, so the same table number can occur in several; the
      // section name tells them apart.
      if (across) row.Set_SectionName(PeerText_Plain(section->Get_GroupName()));
      for (int seat = 0; seat < SeatCount(match_type); ++seat)
        row.Set_Seat(seat, SeatName(entries, SeatEntry(*table, seat)));
      list.rows_.push_back(std::move(row));
    }
  }
  return list;
}

// --- Table direction ---

void Online_TableDirection::TableDirection_one::JsonIO(Json::Value& record, bool write) {
  Json_IO_PeerText(record, "1", section_, write);
  Json_IO_Int(record, "2", entry_, write, 0);
  Json_IO_PeerText(record, "3", name_, write);
  Json_IO_PeerText(record, "4", direction_, write);
}

Online_TableDirection::Online_TableDirection() { Time_Set2000(stamp_); }

void Online_TableDirection::ToJson(Json::Value& record) const {
  Json_SetPeerText(record, "1", title_);
  Json_SetTime(record, "3", stamp_);
  WriteRows(record, "_V", RowsArray(rows_));
}

// The labels are the centre's own, in the director's language.
PeerText Online_TableDirection::DirectionLabel(int match_type, int table, int seat, int language) {
  // Tested before the match type, so a bye reads the same for teams, pairs and individuals and
  // carries no number.
  if (table == 0) return Text_SelectLanguage(For::Peer, kText_ByeWord, language);
  static constexpr BilingualLiteral kTeam[2] = {kText_TeamHome, kText_TeamAway};
  static constexpr BilingualLiteral kPair[2] = {kText_PairNS, kText_PairEW};
  static constexpr BilingualLiteral kIndividual[4] = {kText_SeatNorth, kText_SeatEast, kText_SeatSouth, kText_SeatWest};
  // Stays null for a match type without labels or a seat outside its range, and the result is then
  // the number alone: table 5, seat 2 of a pair match gives "5".
  const BilingualLiteral* label = nullptr;
  if (MatchType_IsTeamMatch(match_type)) {
    if (seat >= 0 && seat < 2) label = &kTeam[seat];
  } else if (MatchType_IsPair(match_type)) {
    if (seat >= 0 && seat < 2) label = &kPair[seat];
  } else if (MatchType_IsIndividual(match_type)) {
    if (seat >= 0 && seat < 4) label = &kIndividual[seat];
  }
  const PeerText number = PeerText_Plain(Int_ToText(table, true));
  return label ? PeerText_Joined({number, Text_SelectLanguage(For::Peer, *label, language)}) : number;
}

std::string Online_TableDirection::SortKey(const std::string& section_name, int width, int entry) {
  // Padding the name to one width makes the entry part start at the same position in every key, so
  // plain string comparison orders by section first and entry second.
  return SortKey_FromText(section_name, width) + SortKey_FromInt(entry);
}

Online_TableDirection Online_TableDirection::Build(const GroupOne_kk& node, const RSnum_kk& number, int language,
                                                   const PeerText& title_suffix) {
  Online_TableDirection list;
  const FieldOne_kk* field = node.Find_Field();
  const int match_type = field ? field->Get_MatchType() : MatchType_None;
  const bool across = field && field->Get_AcrossField();
  const std::vector<const GroupOne_kk*> sections = PublishedSections(node, field);
  // Worked out once for all sections, since keys padded to different widths would not sort
  // together.
  const int width = field ? field->MaxGroupNameLen() : static_cast<int>(node.Get_GroupName().size()) + 1;

  // The map does the sorting and holds one row per section and entry. If an entry turns up at a
  // second table, the later row replaces the earlier one.
  std::map<std::string, TableDirection_one> sorted;
  const int seats = SeatCount(match_type);
  for (const GroupOne_kk* section : sections) {
    const SessionOne_kk* session = section->FindSession(number);
    if (!session) continue;
    // The centre reads the session's name in Chinese whatever the director's language.
    list.Set_Title(PeerText_Joined({" ", session->RoundSessionText(For::Peer, Lang_Chinese), title_suffix}));
    const std::string section_name = section->Get_GroupName();
    const SignupList_kk& entries = section->SignupList();
    for (const auto& [table_num, table] : session->Tables()) {
      bool complete = true;
      // A separate pass before any row is made, because the label of seat 0 depends on the seats
      // after it. A pair table with entries 7 and 0 is incomplete, so entry 7 is labelled as a
      // bye; in an individual match one empty seat does this to the other three.
      for (int seat = 0; seat < seats; ++seat) complete = complete && SeatEntry(*table, seat) != 0;
      for (int seat = 0; seat < seats; ++seat) {
        const SignupOne_kk* entry = entries.FindEntry(SeatEntry(*table, seat));
        // Empty seats and numbers missing from the entry list get no row. Such an unknown number
        // still counts as filled for `complete`, so its opponents keep their table number.
        if (!entry || SeatEntry(*table, seat) == 0) continue;
        TableDirection_one row;
        if (across) row.Set_SectionName(PeerText_Plain(section->Get_GroupName()));
        row.Set_EntryNum(entry->Get_EntryNum());
        const PeerText name = entry->NumberedName(For::Peer, 0, false);
        // Across the field the name text carries the section as well, in addition to the separate
        // section property.
        row.Set_NameText(across ? PeerText_Joined({PeerText_Plain(section->Get_GroupName()), " ", name}) : name);
        row.Set_Direction(DirectionLabel(match_type, complete ? table_num : 0, seat, language));
        sorted[SortKey(section_name, width, entry->Get_EntryNum())] = std::move(row);
      }
    }
  }
  // The map iterates in key order, so the rows come out sorted; the keys themselves are not
  // published.
  for (auto& [key, row] : sorted) list.rows_.push_back(std::move(row));
  return list;
}
