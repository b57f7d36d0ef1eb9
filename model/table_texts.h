#pragma once
// The pieces that the texts of a table are built from: their bilingual literals and the
// small result records that carry several texts at once.
#include <string>
#include <vector>

#include "core/reader_text.h"

inline constexpr const char* kText_ByeBracketed = "(轮空)||(Bye)||<其它>";
inline constexpr const char* kText_PenaltyLabel = "罚分||Penalty||<其它>";
inline constexpr const char* kText_CarryPenaltyLabel = "带/罚||C/P||<其它>";
inline constexpr const char* kText_SessionRow = "本节||Session||<其它>";
// The two sides' scores under a table's scorecard: %1 north-south's, %2 east-west's.
inline constexpr const char* kText_ScoresNSEW = "南北 %1, 东西 %2||NS %1, EW %2||<其它>";
inline constexpr const char* kText_PlayerInTable = "[%1] 在 %2桌||[%1] in Table %2||<其它>";
inline constexpr const char* kText_PlayerInOpenRoom = "[%1] 在 %2桌开室||[%1] in Table %2, open room||<其它>";
inline constexpr const char* kText_PlayerInClosedRoom = "[%1] 在 %2桌闭室||[%1] in Table %2, closed room||<其它>";
// A table's running match figures; %1:%2 the match score, %3:%4 the total points, %5:%6 the
// boards won, each home (or NS) first.
inline constexpr const char* kText_TableScoreSummary =
    "比分 %1:%2\r\n总分 %3:%4\r\n赢牌数 %5:%6||Score %1:%2\r\nTotal points %3:%4\r\nBoards won %5:%6||<其它>";

// Rows of sums under a team scorecard: a label and the texts of side a and side b.
class TeamScorecard_sum_List {
 public:
  class TeamScorecard_sum_one {
   public:
    TeamScorecard_sum_one() = default;
    TeamScorecard_sum_one(std::string label, std::string a, std::string b)
        : label_(std::move(label)), a_(std::move(a)), b_(std::move(b)) {}
    virtual ~TeamScorecard_sum_one() = default;

    virtual std::string Get_Label() const { return label_; }
    virtual void Set_Label(const std::string& text) { label_ = text; }
    virtual std::string Get_TextA() const { return a_; }
    virtual void Set_TextA(const std::string& text) { a_ = text; }
    virtual std::string Get_TextB() const { return b_; }
    virtual void Set_TextB(const std::string& text) { b_ = text; }

   private:
    std::string label_;
    std::string a_;
    std::string b_;
  };

  void Add(const std::string& label, const std::string& a, const std::string& b) { rows_.emplace_back(label, a, b); }
  const std::vector<TeamScorecard_sum_one>& Rows() const { return rows_; }
  void Clear() { rows_.clear(); }

  // Both directions of the kiosk's text form "label,a,b;label,a,b". An empty text writes the
  // list and returns it; any other text replaces the list by the lines it holds (a line's
  // side b keeps any further commas) and returns "".
  std::string FromText(std::string text);

 private:
  std::vector<TeamScorecard_sum_one> rows_;
};

// One side's cells of a team result grid, in its reader's form.
template <Reader R>
struct TableScore_Texts {
  ReaderText<R> score;
  ReaderText<R> imps;
  ReaderText<R> session;
  ReaderText<R> total_points;
  ReaderText<R> boards_won;
  bool winner = false;
};
