#include "core/bridge_deal.h"

#include <algorithm>
#include <climits>
#include <map>
#include <stdexcept>

#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

namespace {

// The 13 bytes of a seat's hand; shorter or empty when the deal text is short.
std::string HandOf(const std::string& deal_text, int seat) {
  if (!Seat_IsValid(seat)) return "";
  const size_t at = 13 * static_cast<size_t>(seat);
  return at < deal_text.size() ? deal_text.substr(at, 13) : "";
}

}  // namespace

// ---- Deal record ----

void DealList_kk::DealOne_kk::SetHands(const std::string& north, const std::string& east,
                                       const std::string& south, const std::string& west) {
  if (north.size() != 13 || east.size() != 13 || south.size() != 13 || west.size() != 13) return;
  deal_text_ = north + east + south + west;
}

void DealList_kk::DealOne_kk::SetDDSText(const std::string& text) {
  for (int s = 0; s < 4; ++s) dds_rows_[s] = text.size() == 20 ? text.substr(5 * s, 5) : "";
}

std::string DealList_kk::DealOne_kk::DDSText() const {
  std::string text = dds_rows_[0] + dds_rows_[1] + dds_rows_[2] + dds_rows_[3];
  return text.size() == 20 ? text : "";
}

std::string DealList_kk::DealOne_kk::DDSRow(int seat) const {
  return seat >= 0 && seat < 4 ? dds_rows_[static_cast<size_t>(seat)] : std::string();
}

void DealList_kk::DealOne_kk::SetDDSRow(int seat, const std::string& text) {
  if (seat >= 0 && seat < 4) dds_rows_[static_cast<size_t>(seat)] = text;
}

std::string DealList_kk::DealOne_kk::Hand(int seat) const { return HandOf(deal_text_, seat); }

int DealList_kk::DealOne_kk::HandPoints(int seat) const {
  int points = 0;
  for (char c : Hand(seat)) {
    if (!Card_IsValid(c)) continue;
    const int rank = Card_Rank(c);
    if (rank >= 11) points += rank - 10;
  }
  return points;
}

std::string DealList_kk::DealOne_kk::HandShapeText(int seat) const {
  const std::string hand = Hand(seat);
  std::string text;
  for (int suit = 3; suit >= 0; --suit) {
    if (!text.empty()) text += "-";
    text += Int_ToText(static_cast<int>(Hand_CardsOfSuit(hand, suit).size()), true);
  }
  return text;
}

int DealList_kk::DealOne_kk::LongestSuit(int seat) const {
  const std::string hand = Hand(seat);
  size_t longest = 0;
  for (int suit = 0; suit < 4; ++suit) longest = std::max(longest, Hand_CardsOfSuit(hand, suit).size());
  return static_cast<int>(longest);
}

void DealList_kk::DealOne_kk::HandTexts(std::vector<std::string>& shape_texts,
                                        std::vector<std::string>& point_texts) const {
  shape_texts.clear();
  point_texts.clear();
  for (int seat = 0; seat < 4; ++seat) {
    shape_texts.push_back(HandShapeText(seat));
    point_texts.push_back(Int_ToText(HandPoints(seat), true));
  }
}

int DealList_kk::DealOne_kk::PointsLeader() const {
  const int dealer = Board_Dealer(board_number_);
  const int pn = HandPoints(Seat_North), pe = HandPoints(Seat_East);
  const int ps = HandPoints(Seat_South), pw = HandPoints(Seat_West);
  const bool dealer_ew = dealer == Seat_East || dealer == Seat_West || dealer < 0;
  const bool ew_leads = pe + pw > pn + ps || (pe + pw == pn + ps && dealer_ew);
  if (!ew_leads) {
    if (pn != ps) return pn > ps ? Seat_North : Seat_South;
    return (dealer == Seat_East || dealer == Seat_South || dealer < 0) ? Seat_South : Seat_North;
  }
  if (pe != pw) return pe > pw ? Seat_East : Seat_West;
  return (dealer == Seat_South || dealer == Seat_West) ? Seat_West : Seat_East;
}

std::string DealList_kk::DealOne_kk::PointsSummaryText() const {
  const int leader = PointsLeader();
  int p[4];
  for (int s = 0; s < 4; ++s) p[s] = HandPoints(s);
  auto mark = [leader](int seat) { return seat == leader ? "=" : "-"; };
  auto num = [](int v) { return Int_ToText(v, true); };
  return "NS:" + num(p[0] + p[2]) + "  (N" + mark(0) + num(p[0]) + " S" + mark(2) + num(p[2]) + ")" + ";" +
         "EW:" + num(p[1] + p[3]) + "  (E" + mark(1) + num(p[1]) + " W" + mark(3) + num(p[3]) + ")";
}

// ---- Deal list ----

DealList_kk::DealOne_kk DealList_kk::At(int index) const {
  if (index < 0) throw std::out_of_range("DealList_kk::At");
  return deals_.at(static_cast<size_t>(index));
}

void DealList_kk::Add(int board, const std::string& deal_text, const std::string& dds_text) {
  DealOne_kk deal;
  deal.SetBoardNumber(board);
  deal.SetDealText(deal_text);
  deal.SetDDSText(dds_text);
  deals_.push_back(deal);
}

DealList_kk::DealOne_kk DealList_kk::FindByBoard(int board) const {
  for (const auto& deal : deals_)
    if (deal.GetBoardNumber() == board) return deal;
  return DealOne_kk();
}

std::vector<int> DealList_kk::BoardNumbers() const {
  std::vector<int> boards;
  for (const auto& deal : deals_)
    if (std::find(boards.begin(), boards.end(), deal.GetBoardNumber()) == boards.end())
      boards.push_back(deal.GetBoardNumber());
  return boards;
}

int DealList_kk::FirstMissingBoard(const std::set<int>& boards) const {
  std::set<int> present;
  for (const auto& deal : deals_) present.insert(deal.GetBoardNumber());
  for (int board : boards)
    if (!present.count(board)) return board;
  return 0;
}

void DealList_kk::CopyFrom(const DealList_kk& other, const std::set<int>* boards) {
  // Copy first: `other` may be this list.
  const DealList_kk source = other;
  deals_.clear();
  for (int board : source.BoardNumbers()) {
    if (boards && !boards->count(board)) continue;
    const DealOne_kk deal = source.FindByBoard(board);
    Add(board, deal.GetDealText(), deal.DDSText());
  }
}

void DealList_kk::JsonIO(Json::Value& value, bool write) {
  if (write) {
    if (value.isArray()) value.clear();
    else value = Json::Value();
    for (const auto& deal : deals_) {
      Json::Value record(Json::objectValue);
      Json_SetInt(record, "1", deal.GetBoardNumber());
      Json_SetString(record, "2", deal.GetDealText());
      Json_SetString(record, "3", deal.DDSText());
      value.append(record);
    }
    return;
  }
  deals_.clear();
  if (!value.isArray()) return;
  for (const auto& record : value)
    Add(Json_GetInt(record, "1"), Json_GetString(record, "2"), Json_GetString(record, "3"));
}

// ---- Checks and PBN ----

bool Deal_IsValid(const std::string& deal_text) {
  if (deal_text.size() != 52) return false;
  bool seen[52] = {};
  for (char c : deal_text) {
    if (!Card_IsValid(c) || seen[c - Card_First]) return false;
    seen[c - Card_First] = true;
  }
  return true;
}

namespace {

std::string FillMessage(const char* literal, int board, const std::string& second, int third) {
  return Text_FillBoth(literal, {Int_ToText(board, true), second, Int_ToText(third, true)});
}

// A hand named by its seat as each language writes it ("北家", "hand N").
std::string SeatMessage(const char* literal, int board, int seat, int third) {
  auto half = [&](int language) {
    return Text_Fill(literal, language,
                     {Int_ToText(board, true), Seat_Mark(For::Page, seat, language).Text(), Int_ToText(third, true)});
  };
  return Text_Bilingual(half(Lang_Chinese), half(Lang_English));
}

// Joins bilingual texts line by line within each language.
std::string JoinBilingual(const std::vector<std::string>& texts) {
  if (texts.empty()) return "";
  std::string chinese, english;
  for (const auto& t : texts) {
    if (!chinese.empty()) {
      chinese += "\n";
      english += "\n";
    }
    chinese += Text_SelectLanguage(t, Lang_Chinese);
    english += Text_SelectLanguage(t, Lang_English);
  }
  return Text_Bilingual(chinese, english);
}

// Leading decimal digits of a text; 0 without digits.
int LeadingNumber(const std::string& text) {
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    if (v > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(v);
}

// What a deal's hands text holds after its four blank-separated hands (blanks between them
// as Text_GetPart counts them), trimmed; empty when nothing.
std::string PbnBeyondFourHands(const std::string& hands) {
  std::string rest = hands;
  for (int h = 0; h < 4 && !rest.empty(); ++h) (void)Text_TakeToken(rest, " ");
  return Text_TrimBlanks(rest);
}

// First seat of a PBN deal value: "E", "S", "W" in any case, else North.
int PbnFirstSeat(const std::string& seat_text) {
  if (seat_text.size() != 1) return 0;
  switch (seat_text[0]) {
    case 'E': case 'e': return 1;
    case 'S': case 's': return 2;
    case 'W': case 'w': return 3;
    default: return 0;
  }
}

}  // namespace

std::string Deal_CheckHands(int board, const std::array<std::string, 4>& hands) {
  for (int seat = 0; seat < 4; ++seat)
    if (hands[seat].size() != 13)
      return SeatMessage(Deal_Msg_HandSize, board, seat, static_cast<int>(hands[seat].size()));
  for (int seat = 0; seat < 4; ++seat)
    for (char c : hands[seat])
      if (!Card_IsValid(c)) return SeatMessage(Deal_Msg_BadCard, board, seat, 0);
  bool seen[52] = {};
  for (const auto& hand : hands) {
    for (char c : hand) {
      if (seen[c - Card_First]) return FillMessage(Deal_Msg_CardTwice, board, Card_ToText(c, false), 0);
      seen[c - Card_First] = true;
    }
  }
  return "";
}

std::string PbnSuit_ToCards(const std::string& ranks, int suit) {
  std::string cards;
  for (char r : ranks) {
    int rank = 0;  // not a rank letter: "no card", so the deal is refused by name
    if (r >= '2' && r <= '9') rank = r - '0';
    else if (r == 'T' || r == 't') rank = 10;
    else if (r == 'J' || r == 'j') rank = 11;
    else if (r == 'Q' || r == 'q') rank = 12;
    else if (r == 'K' || r == 'k') rank = 13;
    else if (r == 'A' || r == 'a') rank = 14;
    cards += rank ? Card_Make(suit, rank) : Card_None;
  }
  return cards;
}

std::string PbnHand_ToCards(const std::string& hand) {
  if (hand == "-") return "";
  const std::string spades = Text_GetPart(hand, 0, ".");
  const std::string hearts = Text_GetPart(hand, 1, ".");
  const std::string diamonds = Text_GetPart(hand, 2, ".");
  const std::string clubs = Text_GetPart(hand, 3, ".");
  return PbnSuit_ToCards(spades, 3) + PbnSuit_ToCards(hearts, 2) + PbnSuit_ToCards(clubs, 0) +
         PbnSuit_ToCards(diamonds, 1);
}

std::string Cards_ToRankText(const std::string& cards) {
  static constexpr const char* kRanks = "23456789TJQKA";
  std::string text;
  for (char c : cards) text += Card_IsValid(c) ? kRanks[Card_Rank(c) - 2] : '2';
  return text;
}

std::string Deal_ToPbnText(const std::string& deal_text) {
  std::string text = "N:";
  for (int seat = 0; seat < 4; ++seat) {
    if (seat > 0) text += " ";
    const std::string hand = HandOf(deal_text, seat);
    for (int suit = 3; suit >= 0; --suit) {
      std::string cards = Hand_CardsOfSuit(hand, suit);
      std::sort(cards.begin(), cards.end(), [](char a, char b) { return a > b; });
      text += Cards_ToRankText(cards);
      if (suit > 0) text += ".";
    }
  }
  return text;
}

std::string DealMasks_ToPbnText(const std::uint16_t* masks) {
  static constexpr const char* kRanks = "23456789TJQKA";
  std::string text = "N:";
  for (int seat = Seat_North; seat <= Seat_West; ++seat) {
    if (seat > Seat_North) text += " ";
    for (int suit = Suit_Spades; suit >= Suit_Clubs; --suit) {
      for (int rank = 14; rank >= 2; --rank)
        if (masks[seat * 4 + suit] & (1u << rank)) text += kRanks[rank - 2];
      if (suit > Suit_Clubs) text += ".";
    }
  }
  return text;
}


namespace {

// One tag of a PBN text: its name, its value and the line it begins on.
struct PbnTag {
  std::string name;
  std::string value;
  int line = 0;
  std::string problem;  // what could not be read here (bilingual), in place of a tag
};

bool IsTagNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A tag's text as the notice quotes it: up to the end of its line, at most 60 bytes.
std::string QuotedSource(const std::string& text, size_t at) {
  const size_t end = std::min(text.find('\n', at), text.size());
  std::string quoted = text.substr(at, std::min<size_t>(end - at, 60));
  (void)Utf8_Mend(quoted);  // a character cut at the limit shows as one mark
  return quoted;
}

// Reads the tag `[Name "value"]` whose "[" is at `p` into `tag`; false when it is no such tag.
// `p` moves on to its "]".
bool ReadTag(const std::string& text, size_t& p, PbnTag& tag) {
  ++p;
  auto blanks = [&] {
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  };
  blanks();
  const size_t name_at = p;
  while (p < text.size() && IsTagNameChar(text[p])) ++p;
  tag.name = text.substr(name_at, p - name_at);
  blanks();
  if (tag.name.empty() || p >= text.size() || text[p] != '"') return false;
  ++p;
  bool read = false;
  while (p < text.size() && text[p] != '\n') {
    if (text[p] == '\\' && p + 1 < text.size() && (text[p + 1] == '"' || text[p + 1] == '\\')) {
      tag.value += text[p + 1];
      p += 2;
      continue;
    }
    if (text[p] == '"') {
      read = true;
      ++p;
      break;
    }
    tag.value += text[p++];
  }
  blanks();
  return read && p < text.size() && text[p] == ']';
}

// The tags of a PBN text in file order, as the standard writes them: several to a line or one,
// a blank or a tab between name and value, "\"" and "\\" inside a value. Commentary ("{" to
// "}", over lines too), comments (";" to the line end) and escaped lines ("%" first) are no
// part of any tag: a board inside commentary is not a deal. What cannot be read as a tag comes
// in its place with its problem.
std::vector<PbnTag> PbnTags(const std::string& text) {
  std::vector<PbnTag> tags;
  auto problem = [&](std::string message) {
    PbnTag tag;
    tag.problem = std::move(message);
    tags.push_back(std::move(tag));
  };
  int line = 1;
  bool line_start = true;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      line_start = true;
      ++i;
      continue;
    }
    if (line_start && c == '%') {
      i = std::min(text.find('\n', i), text.size());
      continue;
    }
    line_start = false;
    if (c == ';') {
      i = std::min(text.find('\n', i), text.size());
      continue;
    }
    if (c == '{') {
      const size_t close = text.find('}', i + 1);
      if (close == std::string::npos) {
        problem(Text_FillBoth(Deal_Msg_CommentaryOpen, {Int_ToText(line, true)}));
        break;
      }
      line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                          text.begin() + static_cast<std::ptrdiff_t>(close), '\n'));
      i = close + 1;
      continue;
    }
    if (c != '[') {
      ++i;
      continue;
    }
    const size_t open = i;
    size_t p = i;
    PbnTag tag;
    tag.line = line;
    if (!ReadTag(text, p, tag)) {
      problem(Text_FillBoth(Deal_Msg_BadTag, {Int_ToText(line, true), QuotedSource(text, open)}));
      // Past the tag's "]" on its line, or to the line end.
      const size_t end = std::min(text.find('\n', open), text.size());
      const size_t close = text.find(']', open);
      i = close != std::string::npos && close < end ? close + 1 : end;
      continue;
    }
    tags.push_back(std::move(tag));
    i = p + 1;
  }
  return tags;
}

// Whether the next Board or Deal tag after tag `i` is a Deal: then that board has its own
// deal, and a deal waiting from before belongs to no board (its own could not be read).
bool OwnDealFollows(const std::vector<PbnTag>& tags, size_t i) {
  for (size_t k = i + 1; k < tags.size(); ++k) {
    const std::string next = Text_ToLower(tags[k].name);
    if (next == "deal") return true;
    if (next == "board") return false;
  }
  return false;
}

// The Board and Deal tags of a PBN text read in turn: a board and a deal wait until they meet,
// then the deal is taken for the board or refused.
class PbnDealReader {
 public:
  explicit PbnDealReader(std::vector<DealList_kk::DealOne_kk>& deals) : deals_(deals) {}

  void TakeBoard(const std::vector<PbnTag>& tags, size_t i) {
    const PbnTag& tag = tags[i];
    if (deal_line_ > 0 && OwnDealFollows(tags, i)) {
      DealWithoutBoard();
      pending_deal_.clear();
      deal_line_ = 0;
    }
    std::string value = tag.value;
    value.erase(std::remove(value.begin(), value.end(), 'o'), value.end());
    const std::string trimmed = Text_TrimBlanks(value);
    pending_board_ = LeadingNumber(trimmed);
    board_line_ = tag.line;
    board_more_ = trimmed.find_first_not_of("0123456789") != std::string::npos ? tag.value : "";
    board_refused_ = pending_board_ <= 0;
    if (board_refused_) {
      refusals_.push_back(Text_FillBoth(Deal_Msg_BadBoard, {Int_ToText(tag.line, true), tag.value}));
      if (deal_line_ > 0) {
        pending_deal_.clear();
        deal_line_ = 0;
        board_refused_ = false;
      }
    }
  }

  // False when the deal is done with here: it goes with a refused board, or is too short.
  bool TakeDeal(const PbnTag& tag) {
    if (board_refused_) {
      board_refused_ = false;
      return false;
    }
    // A deal that met no board before the next deal.
    if (deal_line_ > 0) DealWithoutBoard();
    pending_deal_ = tag.value;
    deal_line_ = tag.line;
    // Too short to hold 52 cards: the board is named, not silently missing.
    if (pending_board_ > 0 && pending_deal_.size() < 52) {
      refusals_.push_back(FillMessage(Deal_Msg_Unreadable, pending_board_, "", 0));
      pending_board_ = 0;
      pending_deal_.clear();
      deal_line_ = 0;
      return false;
    }
    return true;
  }

  // A board and a deal that have met: the deal is taken, or refused, and both are done with.
  void Meet() {
    if (deal_line_ == 0 || pending_board_ <= 0) return;
    if (pending_deal_.size() < 52) {
      refusals_.push_back(FillMessage(Deal_Msg_Unreadable, pending_board_, "", 0));
    } else if (const auto seen = first_line_.find(pending_board_); seen != first_line_.end()) {
      refusals_.push_back(Text_FillBoth(Deal_Msg_BoardTwice, {Int_ToText(pending_board_, true),
                                                            Int_ToText(std::max(board_line_, deal_line_), true),
                                                            Int_ToText(seen->second, true)}));
    } else {
      TakeHands();
    }
    pending_board_ = 0;
    pending_deal_.clear();
    deal_line_ = 0;
  }

  void DealWithoutBoard() {
    if (deal_line_ > 0) refusals_.push_back(Text_FillBoth(Deal_Msg_NoBoard, {Int_ToText(deal_line_, true)}));
  }

  void AddRefusal(const std::string& problem) { refusals_.push_back(problem); }
  const std::vector<std::string>& Refusals() const { return refusals_; }
  const std::vector<std::string>& Notes() const { return notes_; }

 private:
  void TakeHands() {
    std::string after_colon = pending_deal_;
    const std::string seat_text = Text_TrimBlanks(Text_TakeToken(after_colon, ":"));
    const int first_seat = PbnFirstSeat(seat_text);
    const std::string hand_text = Text_TrimBlanks(after_colon);
    std::array<std::string, 4> hands;
    for (int h = 0; h < 4; ++h) hands[(first_seat + h) % 4] = PbnHand_ToCards(Text_GetPart(hand_text, h, " "));
    const std::string refusal = Deal_CheckHands(pending_board_, hands);
    if (!refusal.empty()) {
      refusals_.push_back(refusal);
      return;
    }
    if (!board_more_.empty())
      notes_.push_back(Text_FillBoth(Deal_Msg_BoardMore, {Int_ToText(board_line_, true), board_more_,
                                                         Int_ToText(pending_board_, true)}));
    // Only "N", "E", "S" and "W" name a first hand: "East" or "NE" is read as North.
    if (seat_text.size() != 1 || (first_seat == 0 && seat_text != "N" && seat_text != "n"))
      notes_.push_back(Text_FillBoth(Deal_Msg_FirstSeatMore, {Int_ToText(deal_line_, true), seat_text}));
    if (const std::string beyond = PbnBeyondFourHands(hand_text); !beyond.empty())
      notes_.push_back(Text_FillBoth(Deal_Msg_DealMore, {Int_ToText(deal_line_, true), beyond}));
    DealList_kk::DealOne_kk deal;
    deal.SetBoardNumber(pending_board_);
    deal.SetHands(hands[0], hands[1], hands[2], hands[3]);
    if (Deal_IsValid(deal.GetDealText())) {
      deals_.push_back(deal);
      first_line_[pending_board_] = std::max(board_line_, deal_line_);
    }
  }

  std::vector<DealList_kk::DealOne_kk>& deals_;
  int pending_board_ = 0;
  int board_line_ = 0;
  std::string board_more_;  // the pending board's value when it holds more than its number
  bool board_refused_ = false;  // its deal goes with it, named once
  std::string pending_deal_;
  int deal_line_ = 0;
  std::map<int, int> first_line_;  // board number → line of its deal taken
  std::vector<std::string> refusals_;
  // Tags read in part ("18 Open" as board 18): the director sees what was taken.
  std::vector<std::string> notes_;
};

}  // namespace

std::string DealList_kk::ReadPBN(const std::string& pbn_text, std::string* read_as) {
  deals_.clear();
  std::string text = pbn_text;
  Text_NormalizeNewlines(text, "\n", true);
  const std::vector<PbnTag> tags = PbnTags(text);
  PbnDealReader reader(deals_);
  for (size_t i = 0; i < tags.size(); ++i) {
    const PbnTag& tag = tags[i];
    if (!tag.problem.empty()) {
      reader.AddRefusal(tag.problem);
      continue;
    }
    const std::string name = Text_ToLower(tag.name);
    if (name == "board")
      reader.TakeBoard(tags, i);
    else if (name == "deal" && !reader.TakeDeal(tag))
      continue;
    reader.Meet();
  }
  reader.DealWithoutBoard();
  if (read_as != nullptr) *read_as = JoinBilingual(reader.Notes());
  return JoinBilingual(reader.Refusals());
}
