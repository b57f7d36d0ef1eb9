#include "model/signup_one.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/json_record.h"
#include "core/match_types.h"
#include "core/peer_text_join.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_list.h"
#include "core/text_util.h"
#include "model/entry_table_sums.h"
#include "model/field.h"
#include "model/section.h"
#include "model/signup_list.h"


namespace {

int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

long long Magnitude(int value) { return std::llabs(static_cast<long long>(value)); }

}  // namespace

std::vector<std::string> SignupMembers_FromJoined(const std::string& text) {
  std::string flat = Text_ReplaceAll(text, "\r\n", ",");
  flat = Text_ReplaceAll(flat, "\r", ",");
  flat = Text_ReplaceAll(flat, "\n", ",");
  std::vector<std::string> pieces;
  StringList_Split(pieces, flat, ",", false);
  std::vector<std::string> members;
  for (const std::string& piece : pieces) {
    std::string clean = SignupField_Clean(piece);
    if (!clean.empty()) members.push_back(std::move(clean));
  }
  return members;
}

std::string Member_PeerSeparator(const std::string& member) {
  // The pads get the member after its tag ("3.Ann #1"), which holds no joiner: the member alone decides.
  return PeerJoiners_FirstCutting(member, {kPadPlayers_Joiner, kMembersText_MemberJoiner, kMembersText_PartJoiner});
}

const char* Member_CutAdvice(const std::string& joiner) {
  if (joiner == kPadPlayers_Joiner)
    return "不含\"##\"、不以\"#\"结尾的队员名字 (平板在\"##\"处拆开名字; 单个\"#\"可以, 如 Team #1)||member names "
           "without \"##\" and without \"#\" at the end (the pads would cut a name at \"##\"; a single \"#\", as in "
           "Team #1, can stay)||<其它>";
  if (joiner == kMembersText_MemberJoiner)
    return "不含\";\"的队员名字, 可改用\"/\"或空格 (网站在\";\"处拆开名字)||member names without \";\": write \"/\" or a "
           "space instead (the online center would cut a name at \";\")||<其它>";
  return "不含\",\"的队员名字, 可改用空格, 附注写在名字后的括号里, 如张三(队长) (网站在\",\"处拆开名字)||member names "
         "without \",\": write a space instead, or a note in \"( )\" after the name (the online center would cut a name "
         "at \",\")||<其它>";
}

std::string Members_FirstCut(const std::vector<std::string>& members, std::string& separator) {
  for (const std::string& member : members) {
    separator = Member_PeerSeparator(member);
    if (!separator.empty()) return member;
  }
  separator.clear();
  return {};
}

// --- Calculation part ---

int SignupOne_calcData_newkk::Quotient() const {
  const int a = points_for_;
  const int b = points_against_;
  if (a != 0 && b != 0) return Score_ToHundredths(static_cast<double>(a) / b);
  if (b == 0 && a > 0) return ClampToInt(static_cast<long long>(a) * 100);
  if (a == 0 && b != 0) return ClampToInt(-100LL * b);
  return 0;
}

int SignupOne_calcData_newkk::WonLost_Quotient() const { return points_for_ == 0 ? 0 : Quotient(); }

std::string SignupOne_calcData_newkk::WinTieLossText() const {
  if (matches_won_ <= 0 && matches_tied_ <= 0 && matches_lost_ <= 0) return {};
  return Int_ToText_ZeroDigit(matches_won_) + "/" + Int_ToText_ZeroDigit(matches_tied_) + "/" +
         Int_ToText_ZeroDigit(matches_lost_);
}

// --- Entry ---

void SignupOne_kk::SectionName(std::string& name) const {
  const GroupOne_kk* group = Find_Group();
  name = group ? group->Get_GroupName() : std::string();
}

std::string SignupOne_kk::Member_At(int i) const { return StringList_At(members_, i); }

std::string SignupOne_kk::MemberText(int i) const { return Text_BeforeParenthesis(Member_At(i)); }

std::string SignupOne_kk::NameJoined(int match_type, const char* joiner) const {
  if (MatchType_IsTeam(match_type)) return name_;
  if (MatchType_IsIndividual(match_type)) return Member_At(0);
  if (MatchType_IsPair(match_type) && members_.size() >= 2) {
    const std::string first = MemberText(0);
    const std::string second = MemberText(1);
    // An unnamed member is left out, not joined with a hanging joiner.
    return StringList_Join({first, second}, joiner);
  }
  return {};
}

template <Reader R>
ReaderText<R> SignupOne_kk::DisplayName(ForReader<R> reader, int match_type) const {
  if constexpr (R == Reader::Peer)
    return PeerText_Plain(NameJoined(match_type, kPeer_PlayersJoiner));
  else
    return ReaderText<R>(reader, NameJoined(match_type, kText_PlayersJoiner));
}
template PeerText SignupOne_kk::DisplayName(ForPeer, int) const;
template PageText SignupOne_kk::DisplayName(ForPage, int) const;

int SignupOne_kk::TypeAndSide(int match_type, bool& ew_numbers) const {
  if (match_type != MatchType_None) return match_type;
  const FieldOne_kk* field = Find_Field();
  match_type = field ? field->Get_MatchType() : 0;
  const auto* list = dynamic_cast<const SignupList_kk*>(Father());
  ew_numbers = list && list->HasEWPairs(match_type);
  return match_type;
}

PeerText SignupOne_kk::NumberedName(ForPeer, int match_type, bool ew_prefix) const {
  match_type = TypeAndSide(match_type, ew_prefix);
  return PeerText_Joined({PeerText_Plain(Score_SideText(number_, ew_prefix)), ".", DisplayName(For::Peer, match_type)});
}

bool SignupOne_kk::ListHasEWNumbers(int match_type) const {
  const auto* list = dynamic_cast<const SignupList_kk*>(Father());
  return list != nullptr && list->HasEWPairs(match_type);
}

PageText SignupOne_kk::NumberText(ForPage, int match_type, int language) const {
  bool unused = false;
  const int type = TypeAndSide(match_type, unused);
  return PageText(SidePrefix::Words(language).If(ListHasEWNumbers(type)).Text(number_));
}

PageText SignupOne_kk::NumberedName(ForPage, int match_type, int language) const {
  bool unused = false;
  const int type = TypeAndSide(match_type, unused);
  return PageText(NumberText(For::Page, type, language).Text() + "." + DisplayName(For::Page, type).Text());
}

std::string SignupOne_kk::MembersText(int language) const {
  std::vector<std::string> pieces;
  for (const std::string& member : members_) {
    const std::string before = Text_BeforeParenthesis(member);
    if (before.empty()) {
      pieces.push_back("(" + Text_InParentheses(member) + ")");
    } else {
      const bool has_note = Text_FullWidthParenToAscii(member).find('(') != std::string::npos;
      pieces.push_back(has_note ? before + "+" : before);
    }
  }
  return Text_JoinList(pieces, language);
}

void SignupOne_kk::Collect_PlayerNames(std::vector<std::string>& names, bool tagged) const {
  for (const std::string& member : members_) {
    if (member.empty()) continue;
    names.push_back(tagged ? Number_JoinDecimal(member, number_) : member);
  }
}

std::vector<PeerText> SignupOne_kk::TaggedMembers(ForPeer) const {
  std::vector<PeerText> members;
  for (const std::string& member : members_)
    if (!member.empty()) members.push_back(PeerText_Plain(Number_JoinDecimal(member, number_)));
  return members;
}

std::string SignupOne_kk::MembersJoined() const { return StringList_Join(members_, ","); }

void SignupOne_kk::Set_MembersJoined(const MatchLock& held, const std::string& text) {
  MATCH_CHECK(held, *this);
  members_ = SignupMembers_FromJoined(text);
}

void SignupOne_kk::JsonIO(const MatchLock& held, Json::Value& record, bool write) {
  MATCH_CHECK(held, *this);
  Json_IO_Int_byInt(record, 1, number_, write);
  Json_IO_String_byInt(record, 2, name_, write);
  Json_IO_Int_byInt(record, 3, eliminated_round_, write);
  Json_IO_Int_byInt(record, 5, carry_over_, write);
  Json_IO_Int_byInt(record, 6, penalty_, write);
  Json_IO_Int_byInt(record, 7, preset_rank_, write);
  Json_IO_String(record, "a", phone_, write, "");
  Json_IO_String(record, "b", leader_, write, "");
  Json_IO_String(record, "c", coach_, write, "");
  if (write) {
    const std::string members = MembersJoined();
    if (!members.empty()) Json_SetString_byInt(record, 9, members);
  } else {
    members_ = SignupMembers_FromJoined(Json_GetString_byInt(record, 9));
  }
}

long long SignupOne_kk::PenaltyTotal(int round_key) const {
  long long sum = -Magnitude(penalty_);
  const FieldOne_kk* field = Find_Field();
  const int match_type = field ? field->Get_MatchType() : 0;
  if (MatchType_IsPairOrTeamRoundByRound(match_type) && match_type != MatchType_TeamKnockout)
    sum += TablePenalties_ofEntry(*this, round_key);
  return sum;
}

long long SignupOne_kk::StandingTotal() const {
  return static_cast<long long>(carry_over_) + Get_Total() + PenaltyTotal(0);
}

template <Reader R>
ReaderText<R> SignupOne_kk::Total_Text(ForReader<R> reader, int scoring_method, std::string& second, int round_key) const {
  second.clear();
  if constexpr (R == Reader::Page)
    if (Get_Unranked()) return ReaderText<R>(reader, kText_NoTotal);
  if (scoring_method == ScoringMethod_MatchPointsSection) second = Hundredths_ToText(Get_SecondTotal(), true, true);
  const long long sum = static_cast<long long>(Get_Total()) + carry_over_ + PenaltyTotal(round_key);
  return PeerText_Plain(reader, Hundredths_ToText(sum, true, true));
}
template PeerText SignupOne_kk::Total_Text(ForPeer, int, std::string&, int) const;
template PageText SignupOne_kk::Total_Text(ForPage, int, std::string&, int) const;

std::string SignupOne_kk::TotalMark_Text(int language) const {
  if (Get_Unranked()) return Text_SelectLanguage(kText_TotalUnranked, language);
  if (Get_TotalScaled()) return Text_SelectLanguage(kText_TotalScaled, language);
  return {};
}

std::string SignupOne_kk::TotalMark_Note(int language) const {
  if (Get_Unranked()) return Text_SelectLanguage(kText_TotalUnrankedNote, language);
  if (Get_TotalScaled()) return Text_SelectLanguage(kText_TotalScaledNote, language);
  return {};
}

std::string SignupVector_TotalMarkNotes(const std::vector<SignupOne_kk*>& entries, int language) {
  bool unranked = false, scaled = false;
  for (const SignupOne_kk* entry : entries) {
    unranked |= entry->Get_Unranked();
    scaled |= !entry->Get_Unranked() && entry->Get_TotalScaled();
  }
  std::string notes;
  if (scaled) notes = Text_SelectLanguage(kText_TotalScaledNote, language);
  if (unranked) notes += (notes.empty() ? "" : "  ") + Text_SelectLanguage(kText_TotalUnrankedNote, language);
  return notes;
}

std::string SignupOne_kk::RankText(bool force) const {
  const int rank = Get_Rank();
  if (rank < 0 && !force) return {};
  const std::string digits = Int_ToText(rank, false);
  return preset_rank_ != 0 ? "(" + digits + ")" : digits;
}

std::string SignupOne_kk::EliminatedText(int language) const {
  if (eliminated_round_ == 0) return {};
  return Text_Fill(kText_EntryOut, language, {Int_ToText_ZeroDigit(eliminated_round_)});
}

// --- Free helpers ---

std::string SignupField_Clean(const std::string& text) {
  std::string clean = Text_ReplaceAll(text, "\t", "");
  const auto first = clean.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = clean.find_last_not_of(' ');
  return clean.substr(first, last - first + 1);
}

bool MatchType_HasEWNumbers(int match_type) {
  return match_type == MatchType_PairCommunication || match_type == MatchType_Mitchell ||
         match_type == MatchType_ByeStandMitchell || match_type == MatchType_MitchellRover ||
         match_type == MatchType_ScrambledMitchell;
}

bool SignupVector_HasEWPairs(const std::vector<SignupOne_kk*>& entries, int match_type) {
  if (!MatchType_HasEWNumbers(match_type)) return false;
  return std::any_of(entries.begin(), entries.end(),
                     [](const SignupOne_kk* e) { return e && e->Get_EntryNum() < 0; });
}

bool SignupVector_SeveralGroups(const std::vector<SignupOne_kk*>& entries) {
  std::string first;
  for (const SignupOne_kk* entry : entries) {
    if (!entry) continue;
    std::string name;
    entry->SectionName(name);
    if (first.empty()) {
      first = name;
    } else if (name != first) {
      return true;
    }
  }
  return false;
}

std::vector<std::pair<int, std::string>> SignupSelection_Items(const std::vector<SignupOne_kk*>& entries,
                                                               int match_type, bool with_rank, int language) {
  std::vector<std::pair<int, std::string>> rows;
  for (const SignupOne_kk* entry : entries) {
    if (!entry) continue;
    std::string text = entry->NumberedName(For::Page, match_type, language).Text();
    if (with_rank) text += "\t" + Int_ToText_ZeroDigit(entry->Get_Rank());
    rows.emplace_back(entry->Get_EntryNum(), std::move(text));
  }
  return rows;
}
