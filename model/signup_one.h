#pragma once
// One entry of a section (a team, a pair or a player) and the part of it that the scoring
// engine fills on every recomputation.
#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/reader_text.h"
#include "core/text_util.h"  // SidePrefix
#include "model/peer_joiners.h"
#include "model/tree_node.h"

// %1 the round the entry went out in.
inline constexpr const char* kText_EntryOut = "汰%1||Out %1||<其它>";
// The marks under an entry's total on the pages that show it.
inline constexpr const char* kText_TotalScaled = "折算||scaled||<其它>";
inline constexpr const char* kText_TotalUnranked = "不排名||unranked||<其它>";
// What each mark means, said on the page that shows it.
inline constexpr const char* kText_TotalScaledNote =
    "折算: 有的牌无法比较, 总分按应打的全部牌数折算||scaled: some boards could not be compared, so the total is "
    "scaled up to all the boards played||<其它>";
inline constexpr const char* kText_TotalUnrankedNote =
    "不排名: 没有一副牌可以比较||unranked: no board could be compared||<其它>";
// The total of an entry that has none.
inline constexpr const char* kText_NoTotal = "-";
// Between the players of a pair or of a side on every page: a name may hold a "-" or a "/" of its
// own ("Jean-Luc", "Wu/Liu"), so a bare sign would run two names into one ("Jean-Luc-Ann/Marie");
// the blanks keep each name whole. Only pages join with it; a peer's record keeps the bare "-"
// the pads, kiosks and the centre read (kPeer_PlayersJoiner).
inline constexpr const char* kText_PlayersJoiner = " - ";
inline constexpr const char* kPeer_PlayersJoiner = "-";

// The scoring engine's totals, counters and rank of an entry; never stored, all 0 after
// construction and after reading a match file.
class SignupOne_calcData_newkk {
 public:
  virtual ~SignupOne_calcData_newkk() = default;

  virtual int Get_RankGroup() const { return rank_group_; }
  virtual void Set_RankGroup(const MatchLock& held, int group) {
    MATCH_CHECK(held, CalcNode());
    rank_group_ = group;
  }
  // The name of the entry's section; empty here, the entry answers its section's name.
  virtual void SectionName(std::string& name) const { name.clear(); }
  virtual int Get_Rank() const { return rank_; }
  virtual void Set_Rank(const MatchLock& held, int rank) {
    MATCH_CHECK(held, CalcNode());
    rank_ = rank;
  }
  virtual int Get_PointsFor() const { return points_for_; }
  virtual void Set_PointsFor(const MatchLock& held, int points) {
    MATCH_CHECK(held, CalcNode());
    points_for_ = points;
  }
  virtual int Get_PointsAgainst() const { return points_against_; }
  virtual void Set_PointsAgainst(const MatchLock& held, int points) {
    MATCH_CHECK(held, CalcNode());
    points_against_ = points;
  }
  virtual int Get_MatchesWon() const { return matches_won_; }
  virtual void Set_MatchesWon(const MatchLock& held, int count) {
    MATCH_CHECK(held, CalcNode());
    matches_won_ = count;
  }
  virtual int Get_MatchesTied() const { return matches_tied_; }
  virtual void Set_MatchesTied(const MatchLock& held, int count) {
    MATCH_CHECK(held, CalcNode());
    matches_tied_ = count;
  }
  virtual int Get_MatchesLost() const { return matches_lost_; }
  virtual void Set_MatchesLost(const MatchLock& held, int count) {
    MATCH_CHECK(held, CalcNode());
    matches_lost_ = count;
  }
  virtual int Get_BoardsCounted() const { return boards_counted_; }
  virtual void Set_BoardsCounted(const MatchLock& held, int count) {
    MATCH_CHECK(held, CalcNode());
    boards_counted_ = count;
  }
  virtual int Get_MatchesPlayed() const { return matches_played_; }
  virtual void Set_MatchesPlayed(const MatchLock& held, int count) {
    MATCH_CHECK(held, CalcNode());
    matches_played_ = count;
  }

  // Points for over points against, in hundredths; without points against the points for
  // × 100, without points for −100 × points against, 0 when both are 0.
  int Quotient() const;
  // The won/lost quotient as the score table shows it: won / lost, 0 when nothing was won (the
  // ranking's quotient turns that into minus the points lost, to sort it last), the ranking's
  // value when nothing was lost.
  int WonLost_Quotient() const;
  // "won/tied/lost" when any of the three is above 0, otherwise empty.
  std::string WinTieLossText() const;

  // Hundredths.
  int Get_Total() const { return total_; }
  void Set_Total(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    total_ = hundredths;
  }
  int Get_SecondTotal() const { return second_total_; }
  void Set_SecondTotal(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    second_total_ = hundredths;
  }
  // The total sums board or match scores and some of the entry's boards did not count (were
  // not compared or not played): the sum is scaled to the boards its movement gave it.
  bool Get_TotalScaled() const { return total_scaled_; }
  void Set_TotalScaled(const MatchLock& held, bool flag) {
    MATCH_CHECK(held, CalcNode());
    total_scaled_ = flag;
  }
  // The entry played, but none of its boards or matches counted: it has no total and no rank,
  // and stands after every ranked entry.
  bool Get_Unranked() const { return unranked_; }
  void Set_Unranked(const MatchLock& held, bool flag) {
    MATCH_CHECK(held, CalcNode());
    unranked_ = flag;
  }
  int Get_ThirdValue() const { return third_value_; }
  void Set_ThirdValue(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, CalcNode());
    third_value_ = hundredths;
  }

 protected:
  // The entry these values belong to, whose match the proof of a change must cover.
  virtual const CellBaseNode_withFatherNode& CalcNode() const = 0;

 private:
  int total_ = 0;
  int second_total_ = 0;
  int third_value_ = 0;
  int rank_group_ = 0;
  int rank_ = 0;
  int points_for_ = 0;
  int points_against_ = 0;
  int matches_won_ = 0;
  int matches_tied_ = 0;
  int matches_lost_ = 0;
  int boards_counted_ = 0;
  int matches_played_ = 0;
  bool total_scaled_ = false;
  bool unranked_ = false;
};

class SignupOne_kk : public CellBaseNode_withFatherNode, public SignupOne_calcData_newkk {
 public:
  SignupOne_kk() = default;
  ~SignupOne_kk() override = default;

  virtual int Get_EntryNum() const { return number_; }
  virtual void Set_EntryNum(const MatchLock& held, int number) {
    MATCH_CHECK(held, *this);
    number_ = number;
  }
  virtual std::string Get_Name() const { return name_; }
  virtual void Set_Name(const MatchLock& held, const std::string& name) {
    MATCH_CHECK(held, *this);
    name_ = name;
  }
  virtual std::string Get_PhoneDigits() const { return phone_; }
  virtual void Set_PhoneDigits(const MatchLock& held, const std::string& digits) {
    MATCH_CHECK(held, *this);
    phone_ = digits;
  }
  virtual std::string Get_Leader() const { return leader_; }
  virtual void Set_Leader(const MatchLock& held, const std::string& leader) {
    MATCH_CHECK(held, *this);
    leader_ = leader;
  }
  virtual std::string Get_Coach() const { return coach_; }
  virtual void Set_Coach(const MatchLock& held, const std::string& coach) {
    MATCH_CHECK(held, *this);
    coach_ = coach;
  }
  virtual int Get_EliminatedRound() const { return eliminated_round_; }
  virtual void Set_EliminatedRound(const MatchLock& held, int round) {
    MATCH_CHECK(held, *this);
    eliminated_round_ = round;
  }
  virtual int Get_PresetRank() const { return preset_rank_; }
  virtual void Set_PresetRank(const MatchLock& held, int rank) {
    MATCH_CHECK(held, *this);
    preset_rank_ = rank;
  }
  virtual uint8_t Get_Mark() const { return mark_; }
  virtual void Set_Mark(const MatchLock& held, uint8_t mark) {
    MATCH_CHECK(held, *this);
    mark_ = mark;
  }

  void SectionName(std::string& name) const override;

  // Hundredths.
  int Get_CarryOver() const { return carry_over_; }
  void Set_CarryOver(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, *this);
    carry_over_ = hundredths;
  }
  // Hundredths; every use counts it as minus its absolute value.
  int Get_Penalty() const { return penalty_; }
  void Set_Penalty(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, *this);
    penalty_ = hundredths;
  }
  const std::vector<std::string>& Members() const { return members_; }
  void Set_Members(const MatchLock& held, const std::vector<std::string>& members) {
    MATCH_CHECK(held, *this);
    members_ = members;
  }

  // Member i as stored; empty past the end.
  std::string Member_At(int i) const;
  // Member i before its first parenthesis; empty past the end.
  std::string MemberText(int i) const;
  // What its reader names the entry: a peer's record (pads, kiosks, the online centre) the team
  // name, the player of an individual entry, or the two players of a pair "A-B", in no language
  // (a peer reads one form whatever the server's or the pad's language); a page, a dialog or a
  // screen the players "A - B".
  template <Reader R>
  ReaderText<R> DisplayName(ForReader<R> reader, int match_type) const;
  // The name or the members joined by `joiner` (a peer's or a page's), as DisplayName gives it.
  std::string NameJoined(int match_type, const char* joiner) const;
  // The number, ".", DisplayName: for a peer with "NS3"/"EW3" with `ew_prefix` (match type 0
  // takes the field's type and sets the side where the list holds East-West pairs).
  PeerText NumberedName(ForPeer, int match_type, bool ew_prefix) const;
  // How every page, dialog and screen names the entry: its number with its side in the reader's
  // words where its section numbers East-West entries below zero ("东西5", "EW5"), the plain
  // number elsewhere; the number alone, or followed by "." and DisplayName. Match type 0 takes
  // the field's type. The caller never chooses the side's form, so no page writes "-5".
  PageText NumberText(ForPage, int match_type, int language) const;
  PageText NumberedName(ForPage, int match_type, int language) const;
  // Team-list form, a list in the language as on every page: "Ann+" for a member with a
  // note, "(coach)" for a note alone.
  std::string MembersText(int language) const;
  // Appends the non-empty members, tagged "number.member" with `tagged`.
  void Collect_PlayerNames(std::vector<std::string>& names, bool tagged) const;
  // The non-empty members tagged "number.member", as the director typed them, for a peer's
  // record (a pad's or the centre's line-up).
  std::vector<PeerText> TaggedMembers(ForPeer) const;
  // The members joined with ",".
  std::string MembersJoined() const;
  // The members from a text joined with "," or line breaks, each cleaned, empty ones left out.
  void Set_MembersJoined(const MatchLock& held, const std::string& text);

  void JsonIO(const MatchLock& held, Json::Value& record, bool write);

  // Never positive: minus the own penalty and, for the types whose tables carry penalties,
  // the table penalties of every session up to `round_key` (0 or below: all sessions).
  long long PenaltyTotal(int round_key) const;
  // The entry's total (total + carry-over + penalty total) as text; `second` gets the second
  // total for scoring method 3 and is empty otherwise. A peer (the centre's lists) reads the
  // number of an unranked entry too (its rank says it is unranked); a page has none for it: "-".
  template <Reader R>
  ReaderText<R> Total_Text(ForReader<R> reader, int scoring_method, std::string& second, int round_key) const;
  // What the pages write beside the total: that it was scaled, or that the entry is unranked;
  // empty otherwise.
  std::string TotalMark_Text(int language) const;
  // The rank, in parentheses when a rank is preset; empty for a hidden rank unless `force`.
  std::string RankText(bool force) const;
  // "Out" and the round for an eliminated entry, otherwise empty.
  std::string EliminatedText(int language) const;
  // What the mark of the total means (kText_TotalScaledNote, kText_TotalUnrankedNote); empty
  // for a total without a mark.
  std::string TotalMark_Note(int language) const;

  // Carry-over + total + penalty total over all sessions.
  long long StandingTotal() const;

  // The entry's rank among others is SignupOne_RankAmong in scoring/entry_totals.h.

 protected:
  const CellBaseNode_withFatherNode& CalcNode() const override { return *this; }

 private:
  // Match type 0: the field's type, and `ew_numbers` set to whether the list holds East-West
  // numbers; any other type is returned as it is and `ew_numbers` left alone.
  int TypeAndSide(int match_type, bool& ew_numbers) const;
  // Whether the entry's list numbers East-West entries below zero for the type.
  bool ListHasEWNumbers(int match_type) const;

  int number_ = 0;
  std::string name_;
  std::string phone_;
  std::string leader_;
  std::string coach_;
  int eliminated_round_ = 0;
  int carry_over_ = 0;
  int penalty_ = 0;
  int preset_rank_ = 0;
  uint8_t mark_ = 0;
  std::vector<std::string> members_;
};

// Tabs removed, then leading and trailing blanks.
std::string SignupField_Clean(const std::string& text);

// The joiner of the four-pad list or of the centre's members text that would cut `member` ("##"
// for a member holding it or ending in "#", ";" or ",", model/peer_joiners.h), or "" when the
// member reaches every peer whole ("Ann #1" does).
std::string Member_PeerSeparator(const std::string& member);
// What to write in place of a member that `joiner` (Member_PeerSeparator) would cut: a bilingual
// literal that names the joiner and the peer cutting at it.
const char* Member_CutAdvice(const std::string& joiner);
// The members of a text joined with "," or line breaks, each cleaned, empty ones left out.
std::vector<std::string> SignupMembers_FromJoined(const std::string& text);
// The first member of `members` such a joiner cuts (`separator` gets the joiner), or "".
std::string Members_FirstCut(const std::vector<std::string>& members, std::string& separator);

// The Mitchell types whose East-West pairs carry negative numbers.
bool MatchType_HasEWNumbers(int match_type);
// For those types, true when any entry has a negative number.
bool SignupVector_HasEWPairs(const std::vector<SignupOne_kk*>& entries, int match_type);
// True when the entries come from sections of more than one name.
bool SignupVector_SeveralGroups(const std::vector<SignupOne_kk*>& entries);
// What the marks of the entries' totals mean (kText_TotalScaledNote, kText_TotalUnrankedNote),
// for each mark one of them carries; empty when none is marked.
std::string SignupVector_TotalMarkNotes(const std::vector<SignupOne_kk*>& entries, int language);
// Rows (number, numbered name) for the dialogs that choose entries, the side named in the
// dialog's language; with `with_rank` the rank follows in a column of its own ("\t" parts a
// list's columns).
std::vector<std::pair<int, std::string>> SignupSelection_Items(const std::vector<SignupOne_kk*>& entries,
                                                               int match_type, bool with_rank, int language);
