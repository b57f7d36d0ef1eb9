#pragma once
// Deals (52 card codes, hands North, East, South, West, 13 each), the deal list with its
// JSON form, hand measures, and deals in PBN.
#include <json/json.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Refusals of a deal read from PBN; %1 the board number, %2 a seat (its mark) or a card,
// %3 a count.
inline constexpr const char* Deal_Msg_HandSize =
    "第%1副牌: %2家有%3张牌, 不是13张.||Board %1: hand %2 holds %3 cards, not 13.||<其它>";
inline constexpr const char* Deal_Msg_BadCard =
    "第%1副牌: %2家有无效的牌张.||Board %1: hand %2 holds a card that is not valid.||<其它>";
inline constexpr const char* Deal_Msg_CardTwice =
    "第%1副牌: %2出现了两次.||Board %1: card %2 is dealt twice.||<其它>";
inline constexpr const char* Deal_Msg_Unreadable =
    "第%1副牌: 牌型行无法读取.||Board %1: the deal line cannot be read.||<其它>";
// What the PBN reader names besides refused deals; %1 a line of the file.
inline constexpr const char* Deal_Msg_BoardTwice =
    "第%1副牌在第%2行又出现了一次, 只导入第%3行的那一副.||Board %1 is given again at line %2; only the one of line %3 is "
    "imported.||<其它>";
inline constexpr const char* Deal_Msg_BadTag =
    "第%1行: 标签无法读取: %2||Line %1: a tag that cannot be read: %2||<其它>";
inline constexpr const char* Deal_Msg_BadBoard =
    "第%1行: 牌号\"%2\"不是有效的数字, 这副牌没有导入.||Line %1: the board number \"%2\" is not a valid number; its deal is not "
    "imported.||<其它>";
// What the PBN reader took from a tag holding more than it reads; %1 a line of the file.
inline constexpr const char* Deal_Msg_BoardMore =
    "第%1行: 牌号\"%2\"不只是一个数字, 这副牌按第%3副导入.||Line %1: the board number \"%2\" holds more than a number; its "
    "deal is imported as board %3.||<其它>";
inline constexpr const char* Deal_Msg_FirstSeatMore =
    "第%1行: 牌型开头的首家\"%2\"不是单个的家, 按北家在先读入.||Line %1: the first hand \"%2\" of the deal is none of N, E, "
    "S, W; the deal is read with North first.||<其它>";
inline constexpr const char* Deal_Msg_DealMore =
    "第%1行: 牌型在四手牌之后还有\"%2\", 这部分没有读取.||Line %1: the deal holds \"%2\" after its four hands, which was "
    "not read.||<其它>";
inline constexpr const char* Deal_Msg_NoBoard =
    "第%1行: 这副牌没有牌号, 没有导入.||Line %1: a deal without a board number is not imported.||<其它>";
inline constexpr const char* Deal_Msg_CommentaryOpen =
    "第%1行: 注释的\"{\"没有对应的\"}\", 其后的内容没有读取.||Line %1: the commentary opened by \"{\" is never closed; "
    "nothing after it was read.||<其它>";

class DealList_kk {
 public:
  class DealOne_kk {
   public:
    DealOne_kk() = default;
    virtual ~DealOne_kk() = default;
    DealOne_kk(const DealOne_kk&) = default;
    DealOne_kk& operator=(const DealOne_kk&) = default;
    // Takes the source's texts over (the source is left with empty texts) and copies its
    // board number.
    void Assign(DealOne_kk& source) {
      if (&source == this) return;
      board_number_ = source.board_number_;
      deal_text_ = std::move(source.deal_text_);
      source.deal_text_.clear();
      for (size_t i = 0; i < dds_rows_.size(); ++i) {
        dds_rows_[i] = std::move(source.dds_rows_[i]);
        source.dds_rows_[i].clear();
      }
    }

    virtual int GetBoardNumber() const { return board_number_; }
    virtual void SetBoardNumber(int board) { board_number_ = board; }
    virtual std::string GetDealText() const { return deal_text_; }
    virtual void SetDealText(const std::string& text) { deal_text_ = text; }

    // Only when all four hands hold exactly 13 bytes.
    void SetHands(const std::string& north, const std::string& east, const std::string& south,
                  const std::string& west);
    // 20 characters fill the four rows; any other length empties them.
    void SetDDSText(const std::string& text);
    std::string DDSText() const;
    // One declarer's row (seat order North, East, South, West); "" for a seat out of range.
    std::string DDSRow(int seat) const;
    // A row as it comes, whatever its length; readers take only what they can place.
    void SetDDSRow(int seat, const std::string& text);
    // The hand of a seat; shorter or empty when the deal text is short.
    std::string Hand(int seat) const;
    int HandPoints(int seat) const;
    std::string HandShapeText(int seat) const;
    int LongestSuit(int seat) const;
    // Seat order North, East, South, West.
    void HandTexts(std::vector<std::string>& shape_texts, std::vector<std::string>& point_texts) const;
    int PointsLeader() const;
    std::string PointsSummaryText() const;

   private:
    int board_number_ = 0;
    std::string deal_text_;
    std::array<std::string, 4> dds_rows_;
  };

  int Count() const { return static_cast<int>(deals_.size()); }
  // Throws std::out_of_range for an index outside the list.
  DealOne_kk At(int index) const;
  void Add(int board, const std::string& deal_text, const std::string& dds_text);
  DealOne_kk FindByBoard(int board) const;
  std::vector<int> BoardNumbers() const;
  int FirstMissingBoard(const std::set<int>& boards) const;
  // With `boards` null every board is copied.
  void CopyFrom(const DealList_kk& other, const std::set<int>* boards = nullptr);
  void JsonIO(Json::Value& value, bool write);
  // Replaces the list by the valid deals of the text. Returns "" or one bilingual text
  // naming every deal that was refused (one line each). `read_as`, when given, gets ""
  // or one bilingual text naming every tag that held more than what was read of it.
  [[nodiscard]] std::string ReadPBN(const std::string& pbn_text, std::string* read_as = nullptr);

  const std::vector<DealOne_kk>& Deals() const { return deals_; }
  std::vector<DealOne_kk>& Deals() { return deals_; }

 private:
  std::vector<DealOne_kk> deals_;
};

bool Deal_IsValid(const std::string& deal_text);
// "" when the four hands make a deal; else the first refusal (Deal_Msg_*) filled in.
[[nodiscard]] std::string Deal_CheckHands(int board, const std::array<std::string, 4>& hands);
// A character that is no rank letter gives the byte '/' (no card).
std::string PbnSuit_ToCards(const std::string& ranks, int suit);
std::string PbnHand_ToCards(const std::string& hand);
std::string Cards_ToRankText(const std::string& cards);
std::string Deal_ToPbnText(const std::string& deal_text);
// The same text from 16 rank masks, seat * 4 + suit, bit r set for rank r (2..14), as the
// solver holds a deal; hands may hold fewer than 13 cards.
std::string DealMasks_ToPbnText(const std::uint16_t* masks);
