#include "online/results_text.h"

#include <map>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/round_number.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"

namespace {

bool HasAllEntries(const TableOne_kk& t, int match_type) {
  if (t.Get_SignupA() == 0 || t.Get_SignupB() == 0) return false;
  if (MatchType_IsIndividual(match_type) && (t.Get_SignupC() == 0 || t.Get_SignupD() == 0)) return false;
  return true;
}

std::string Percent(const std::string& text) { return (text.empty() ? "0" : text) + "%"; }

// The played result's cell, empty when the result holds none.
std::string PlayedCell(const HistoryOne_newkk& h) {
  const int code = h.Get_ContractCode();
  if (code == Call_Pass) return "AllPass";
  const int result = h.Get_Result();
  // A declarer is needed for the seat letter; a bid without one counts as not entered.
  if (!Call_IsBid(code) || result < kResult_Min || result > kResult_Max || !Seat_IsValid(h.Get_Declarer()))
    return "";
  static const char* const kStrains[5] = {"C", "D", "H", "S", "NT"};
  std::string cell =
      Seat_Mark(For::Peer, h.Get_Declarer()).Text() + Int_ToText(Call_Level(code), true) + kStrains[Call_Strain(code)];
  if (h.Get_Doubled() == Call_Double) cell += "X";
  if (h.Get_Doubled() == Call_Redouble) cell += "XX";
  return cell + Result_Tricks_Text(result);
}

// An adjustment stands for the board's score only where nothing was played: added to a played
// result it would replace that result in the text, so the result is kept and `left` is set.
std::string Cell(const HistoryOne_newkk& h, bool& left) {
  const std::string played = PlayedCell(h);
  left = h.Has_Adjust() && !played.empty();
  if (h.Has_Adjust() && played.empty()) return Percent(h.Get_AdjustNS()) + Percent(h.Get_AdjustEW());
  return played;
}

// A board's adjustment that its played result leaves out of the text.
struct LeftOut {
  int board;
  const SessionOne_kk* session;
  int table;
  const HistoryOne_newkk* result;
};

// Board numbers and the results' codes, joined as the reader splits them; each adjustment a
// played result leaves out goes to `left_out`.
std::string ResultsLines(const GroupOne_kk& group, std::vector<LeftOut>& left_out) {
  const FieldOne_kk* field = group.Find_Field();
  const int match_type = field ? field->Get_MatchType() : 0;
  std::map<int, int> boards;
  group.Count_BoardColumns(boards, RSnum_kk(0, 0), 0);
  std::string text;
  for (const auto& [board, count] : boards) {
    std::string line = Int_ToText(board, true) + ":\t";
    bool first = true;
    for (const auto& [key, session] : group.Sessions())
      for (const auto& [number, table] : session->Tables()) {
        if (!HasAllEntries(*table, match_type)) continue;
        const HistoryOne_newkk* h = table->FindHistory_byBoard(board, Room_Open);
        if (!h) continue;
        if (!first) line += "|";
        first = false;
        bool left = false;
        line += Cell(*h, left);
        if (left) left_out.push_back({board, session.get(), number, h});
      }
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace

ResultsText Group_ExportResultsText(const GroupOne_kk& group, int language) {
  ResultsText out;
  std::vector<LeftOut> left_out;
  out.text = PeerText_Plain(ResultsLines(group, left_out));
  for (const LeftOut& left : left_out)
    out.adjustments_left.push_back(Text_Fill(kText_ResultsTextAdjustLeft, language,
                                             {Int_ToText(left.board, true), SectionRound_Text(&group, left.session, language),
                                              Int_ToText(left.table, true), left.result->Adjust_Text()}));
  return out;
}
