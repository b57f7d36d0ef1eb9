/*
 * Turns the results held in a match into grid tables: a ranking with one column per board,
 * opponent or session, a knockout round with two rows per pairing, and live scores of the latest
 * session. MatchScores_Build gathers a RankingInput, RankingLayoutOf derives optional columns and
 * widths from it, and the header and rows are then filled in the same column order. Much of the
 * code passes pointers into the match, so the gather functions at the end hold the match lock from
 * the lookup until the result is built. What they return is text, numbers and cells, which can be
 * used after the lock is gone. The same entry list also feeds the average, the selection rows and
 * the exports.
 */
#include "sheets/score_tables.h"

#include <algorithm>
#include <map>

#include "core/core_texts.h"
#include "core/list_ops.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_list.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/round_number.h"
#include "model/match_texts.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "model/table_texts.h"
#include "sheets/sheet_texts.h"

namespace {

// Said under the title of a score table that shows a board as counting for neither side.
constexpr const char* kText_ScoreTableNotCompared =
    "\"-\": 这副牌没有可比较的成绩 (只有一桌打过或已取消), 不计入双方||\"-\": the board has nothing to compare with "
    "(played at one table only, or cancelled): it counts for neither side||<其它>";

}  // namespace

namespace {

using Cell = GridInfo_kk::Grid_CellInfo_kk;
using Row = GridInfo_kk::Grid_RowInfo_kk;


std::string Lang(const std::string& literal, int language) { return Text_SelectLanguage(literal, language); }

// Hundredths with trailing zeros dropped; "0" for 0 with `zero`, else empty.
std::string Hund(long long value, bool zero) { return Hundredths_ToText(value, true, zero); }

// The weight is the column width. In this file the header cells carry the widths and the body
// cells leave it at 0.
Cell MakeCell(const std::string& text, float weight = 0, int colour = CellColour_Ink,
              int border = CellBorder_Default) {
  Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText(text, weight);
  cell.Set_ColourKind(colour);
  cell.Set_BorderFlags(border);
  return cell;
}

// What the three numbers mean depends on the id. ScoreClick_TeamTable takes the round-session code
// and the table's two entry numbers, ScoreClick_EntrySession the code and the entry number, and
// ScoreClick_EntryAll the entry number alone. Unused places are 0.
void SetClick(Cell& cell, int id, const std::string& section, int first, int second, int third) {
  cell.Click().Set_ID(id);
  cell.Click().Set_Text(section);
  cell.Click().Set_First(first);
  cell.Click().Set_Second(second);
  cell.Click().Set_Third(third);
}

// These types get one column per board and a clickable total. The pair types 18, 26 and 31 are
// missing here on purpose of the column choice: MatchScores_ColumnMode gives them session columns.
bool IsFixedMovement(int type) {
  switch (type) {
    case 21: case 22: case 23: case 11: case 15: case 16: case 17: case 19: case 71: return true;
    default: return false;
  }
}

// Types 71 and 73 start with the same entry width as the pair types, but they do not pass
// MatchScores_PairType, so they get neither the extra width nor the cell with a badge and two
// players.
bool NamedPairType(int type) { return MatchScores_PairType(type) || type == 71 || type == 73; }

// Decides what a click on a session score opens: the whole table for these types, the entry's own
// session for the others.
bool IsTeamType(int type) { return type == 51 || type == 53 || type == 55 || type == 59; }

std::string EntrySectionName(const SignupOne_kk& entry) {
  std::string name;
  entry.SectionName(name);
  return name;
}

const GroupOne_kk* FindSection(const FieldOne_kk& field, const std::string& name) {
  return field.FindGroup_byName(name);
}

// The score of an entry at a table, marked scores in their own colour.
Cell ScoreCell(const std::string& text) { return MakeCell(text, 0, ScoreText_ColourKind(text)); }

// An entry's total over all rounds, with the mark of a scaled total or of an unranked entry
// under it: the total, the figure the room reads, keeps the size of the figures beside it.
Cell TotalCell(const SignupOne_kk& entry, int method, int language, int colour) {
  // Total_Text needs a string for its second text, but that string is dropped here. The line under
  // the total comes from TotalMark_Text instead.
  std::string second;
  Cell cell = MakeCell(entry.Total_Text(For::Page, method, second, 0).Text(), 0, colour);
  cell.Set_SecondText(entry.TotalMark_Text(language));
  cell.Set_NoteUnder(true);
  return cell;
}

}  // namespace

// The mode settles what a column key means everywhere below: a board number, an opponent's entry
// number, or a round-session code. Type 53 is the one type where the user's crossed setting
// matters, switching it between sessions and opponents.
int MatchScores_ColumnMode(int match_type, bool crossed) {
  switch (match_type) {
    case 31: case 51: case 73: case 18: case 26: return ScoreColumns_Session;
    case 53: return crossed ? ScoreColumns_Opponent : ScoreColumns_Session;
    case 59: return ScoreColumns_Opponent;
    default: return IsFixedMovement(match_type) ? ScoreColumns_Board : ScoreColumns_None;
  }
}

bool MatchScores_PairType(int match_type) {
  switch (match_type) {
    case 21: case 22: case 23: case 11: case 15: case 16: case 17: case 19: case 26: case 18: case 31: return true;
    default: return false;
  }
}

// Returns pointers into the match, not copies, so a caller must hold the match lock for as long as
// it uses them. An unknown field gives an empty list. The ranking, the average, the selection and
// the exports all start from this list and so share its order.
std::vector<SignupOne_kk*> MatchScores_Entries(const FieldList_kk& match, const MatchScores_State& state) {
  const FieldOne_kk* field = match.FindField_byName(state.field_name);
  if (field == nullptr) return {};
  std::vector<SignupOne_kk*> entries = field->Entries_ofGroups(state.section_name);
  SignupVector_SortRanking(entries, state.sort ? 7 : 0, field->Get_ScoringMethod());
  return entries;
}

namespace {

// Everything a ranking is built from, filled by MatchScores_Build. The pointers are borrowed from
// the match and are valid under its lock.
struct RankingInput {
  const FieldOne_kk* field = nullptr;
  const GroupOne_kk* section = nullptr;  // null for a field ranked across
  int type = 0;
  int method = 0;
  int mode = 0;
  // Ordered by key, which gives the columns from left to right. The ranking reads the keys; the
  // counts beside them are not used when cells are made.
  std::map<int, int> columns;
  std::vector<SignupOne_kk*> entries;
};

// In session mode the key is ten times the round plus the session counted from 0. With several
// sessions, key 21 gives round 2 on the first line and session 2 on the second (21 % 10 + 1),
// while key 120 gives the bare number 12 for its round. In the other modes the key itself is
// printed.
std::string ColumnHeader(int key, int mode, bool several_sessions, int language, std::string& second) {
  second.clear();
  if (key < 0) return "none";
  if (mode != ScoreColumns_Session) return Int_ToText_ZeroDigit(key);
  const int round = key / 10;
  if (round == 0) return "";  // a section without a session yet: no round to name
  std::string text = Int_ToText_ZeroDigit(round);
  // A round is named as every page names it ("第2轮", "Round 2"); a two-digit round has room
  // for its number only.
  if (round < 10 && round > -10) text = Text_Fill(kText_RoundName, language, {text});
  if (several_sessions) second = Text_Fill(kText_SessionName, language, {Int_ToText_ZeroDigit(key % 10 + 1)});
  return text;
}

Cell DataCell(const RankingInput& in, const SignupOne_kk& entry, int key) {
  const int number = entry.Get_EntryNum();
  const std::string section_name = EntrySectionName(entry);
  // A ranking across the field has no section of its own, so each entry's results are looked up in
  // the section that entry belongs to.
  const GroupOne_kk* section = in.section ? in.section : FindSection(*in.field, section_name);
  if (section == nullptr) return MakeCell(" ");
  switch (in.mode) {
    case ScoreColumns_Board: {
      const HistoryOne_newkk* result = section->FindHistory_byEntry(number, key, in.type);
      if (result == nullptr) return MakeCell(" ");
      // The result's parent is the table it was played at, and Points_Text needs that table to
      // write the points from this entry's side.
      const auto* table = dynamic_cast<const TableOne_kk*>(result->Father());
      std::string text = result->Points_Text(For::Page, number, table, in.type).Text();
      if (text.empty()) text = " ";
      return ScoreCell(text);
    }
    case ScoreColumns_Opponent: {
      // The entry's own column has no opponent to show. It holds the text for its bye, or "-" when
      // there is none.
      if (key == number) {
        const std::string bye = section->OpponentsText(number, in.type);
        return ScoreCell(bye.empty() ? "-" : bye);
      }
      const TableOne_kk* table = section->FindTable_byPairNth(number, key, 0, in.type);
      if (table == nullptr) return MakeCell("");
      Cell cell = ScoreCell(table->Score_Text_forSignup(For::Page, number, in.type).Text());
      // A score text containing "#" gets no click data, here and in the session columns below.
      if (cell.Get_Text().find('#') == std::string::npos) {
        const auto* session = dynamic_cast<const SessionOne_kk*>(table->Father());
        // The click carries the code of the session in which the two met, taken from the table's
        // parent, because the column key here is an opponent and says nothing about the round. A
        // table without a session parent gives code 0.
        SetClick(cell, ScoreClick_TeamTable, section_name, session ? session->Get_RSnum().Code() : 0,
                 table->Get_SignupA(), table->Get_SignupB());
      }
      return cell;
    }
    case ScoreColumns_Session: {
      const TableOne_kk* table = section->FindTable_byEntrySession(number, key, in.type);
      if (table == nullptr) return MakeCell("");
      Cell cell = ScoreCell(table->Score_Text_forSignup(For::Page, number, in.type).Text());
      if (cell.Get_Text().find('#') == std::string::npos) {
        // In session mode the key already is the round-session code, so it goes into the click
        // unchanged.
        if (IsTeamType(in.type))
          SetClick(cell, ScoreClick_TeamTable, section_name, key, table->Get_SignupA(), table->Get_SignupB());
        else
          SetClick(cell, ScoreClick_EntrySession, section_name, key, number, 0);
      }
      return cell;
    }
    default: return MakeCell(" ");
  }
}

// What a ranking shows beside its totals, and the widths of its columns (hundredths of the page).
struct RankingLayout {
  // The flags hold for the whole ranking, so the header and every row agree on which optional
  // columns exist. any_imp_q also picks the source of the quotient: the entry's third value when
  // set, the won/lost quotient otherwise.
  bool several_sections = false, ew_pairs = false, any_imp_q = false, named = false, several_sessions = false;
  bool quotient_col = false, carry_col = false;
  float entry_w = 0, rank_w = 5, score_w = 7, quot_w = 0, carry_w = 0, data_w = 0;
};

// Works out the columns and their widths, which add up to 100. Example: a pair type with 4 columns
// and no carry-over or quotient starts at 12 for the entry, leaving 100 - 12 - 5 - 7 - 32 = 44
// spare. The entry may grow by at most 24, so it becomes 36, and each data column gets (100 - 36 -
// 5 - 7) / 4 = 13. With 10 columns the spare is -4, so the entry stays at 12 and each column gets
// 7.6.
RankingLayout RankingLayoutOf(const RankingInput& in) {
  RankingLayout l;
  l.several_sections = SignupVector_SeveralGroups(in.entries);
  l.ew_pairs = SignupVector_HasEWPairs(in.entries, in.type);
  bool any_carry = false, any_penalty = false;
  // One entry with a carry-over, a penalty, a quotient or a name is enough to turn the feature on
  // for the whole table.
  for (const SignupOne_kk* e : in.entries) {
    any_carry |= e->Get_CarryOver() != 0;
    any_penalty |= e->PenaltyTotal(0) != 0;
    l.any_imp_q |= MatchType_KeepsImpQuotient(in.type, in.method) && e->Get_ThirdValue() != 0;
    l.named |= NamedPairType(in.type) && !e->Get_Name().empty();
  }
  // Looks for any session above index 0, which makes the headings name their session. Across the
  // field there is no single section to ask, so the flag stays off.
  if (in.mode == ScoreColumns_Session && in.section != nullptr)
    for (const auto& [code, session] : in.section->Sessions())
      l.several_sessions |= session->Get_RSnum().Get_Session() > 0;
  const int count = static_cast<int>(in.columns.size());
  l.entry_w = count < 8 ? 17.0f : 13.5f;
  if (NamedPairType(in.type)) l.entry_w = 12.0f;
  // Trick methods sum tricks, which make no won/lost quotient: no column for one.
  l.quotient_col = l.any_imp_q || ScoringMethod_RawIsPoints(in.method);
  l.quot_w = l.quotient_col ? 5.0f : 0.0f;
  l.carry_col = any_carry || any_penalty;
  l.carry_w = l.carry_col ? 5.0f : 0.0f;
  // A pair's two players over its name, beside its number, cannot take a second line: they take
  // the room the figure columns can spare, up to a third of the page. (A team's long name wraps.)
  if (MatchScores_PairType(in.type)) {
    const float spare =
        100.0f - l.entry_w - l.rank_w - l.score_w - l.carry_w - l.quot_w - 8.0f * static_cast<float>(count);
    // The upper bound is what is missing to 36, so the entry column never passes that width; the
    // lower bound of 0 keeps a crowded table from shrinking it.
    l.entry_w += std::clamp(spare, 0.0f, 36.0f - l.entry_w);
  }
  // Divides by the number of columns, so the input must have at least one. RankingContent sees to
  // that before it calls.
  l.data_w = (100.0f - l.entry_w - l.rank_w - l.score_w - l.carry_w - l.quot_w) / static_cast<float>(count);
  return l;
}

// The order here is entry, rank, total, data columns, carry-over with penalty, quotient.
// RankingContent adds its row cells in the same order and under the same two flags, so a column
// added in one place must be added in the other.
void AddRankingHeader(Row& header, const RankingInput& in, const RankingLayout& l, int language) {
  Cell entry_head = MakeCell("", l.entry_w);
  entry_head.Set_Alignment(DrawText_Left);
  GridInfo_kk::AddCell(header, entry_head);
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_RankColumn, language), l.rank_w));
  GridInfo_kk::AddCell(header, MakeCell(Lang("总分||Score||<其它>", language), l.score_w, CellColour_RedAccent));
  for (const auto& [key, n] : in.columns) {
    std::string second;
    Cell cell = MakeCell(ColumnHeader(key, in.mode, l.several_sessions, language, second), l.data_w);
    cell.Set_SecondText(second);
    GridInfo_kk::AddCell(header, cell);
  }
  if (l.carry_col) {
    Cell cell = MakeCell(Lang("带分||Carry over||<其它>", language), l.carry_w);
    cell.Set_SecondText(Lang(kText_PenaltyLabel, language));
    GridInfo_kk::AddCell(header, cell);
  }
  if (l.quotient_col)
    GridInfo_kk::AddCell(header, MakeCell(Lang(l.any_imp_q ? "IMP率||IMP.Q||<其它>" : "TP率||TP.Q||<其它>", language),
                                          l.quot_w));
}

// Takes its input by reference because it may add a column to it. The header comes first, then one
// row per entry in the order the entries were given.
SheetGridContent RankingContent(RankingInput& in, const std::string& title, int language) {
  SheetGridContent out;
  out.title = Utf8_ToWide(title);
  // A total marked "scaled" or "unranked" is explained on the page that shows it.
  out.subtitle = SignupVector_TotalMarkNotes(in.entries, language);
  // Keeps the width calculation from dividing by zero. The single column has key 1, and in a mode
  // without columns its cells are blank.
  if (in.columns.empty()) in.columns[1] = 1;
  const RankingLayout l = RankingLayoutOf(in);
  const bool several_sections = l.several_sections, ew_pairs = l.ew_pairs, named = l.named;
  const bool carry_col = l.carry_col, quotient_col = l.quotient_col, any_imp_q = l.any_imp_q;
  AddRankingHeader(out.grid.TemplateRow(), in, l, language);

  bool not_compared = false;  // a board shown as counting for neither side, explained under the title
  for (const SignupOne_kk* e : in.entries) {
    Row row;
    const int number = e->Get_EntryNum();
    const std::string section_name = EntrySectionName(*e);
    Cell entry_cell = MakeCell("");
    // The number goes in a badge, which leaves both lines for names. Where some pair in the
    // ranking has a name, every row puts its two players on the first line and the pair name on
    // the second; otherwise each player has a line.
    if (MatchScores_PairType(in.type)) {
      entry_cell.Set_Badge(e->NumberText(For::Page, in.type, language).Text());
      if (named) {
        entry_cell.Set_Text(StringList_Join({e->MemberText(0), e->MemberText(1)}, kText_PlayersJoiner));
        entry_cell.Set_SecondText(e->Get_Name());
      } else {
        entry_cell.Set_Text(e->MemberText(0));
        entry_cell.Set_SecondText(e->MemberText(1));
      }
      // When the ranking has E-W pairs, the sign of the number gives the side: positive numbers in
      // red, negative ones in blue.
      if (ew_pairs) entry_cell.Set_ColourKind(number > 0 ? CellColour_RedAccent : CellColour_BlueAccent);
    } else {
      std::string text = e->NumberedName(For::Page, in.type, language).Text();
      // Entry numbers can repeat from one section to another, so the section name goes in front
      // when entries of several are listed together.
      if (several_sections) text = section_name + text;
      entry_cell.Set_Text(text);
      entry_cell.Set_Alignment(DrawText_Left);
    }
    GridInfo_kk::AddCell(row, entry_cell);
    Cell rank = MakeCell(e->RankText(false));
    if (e->Get_EliminatedRound() != 0) rank.Set_SecondText(e->EliminatedText(language));
    GridInfo_kk::AddCell(row, rank);
    Cell score = TotalCell(*e, in.method, language, CellColour_RedAccent);
    // Just the types with board columns let the total be clicked, and the click then stands for
    // all of the entry's results.
    if (IsFixedMovement(in.type)) SetClick(score, ScoreClick_EntryAll, section_name, number, 0, 0);
    GridInfo_kk::AddCell(row, score);
    for (const auto& [key, n] : in.columns) {
      Cell cell = DataCell(in, *e, key);
      // Found by comparing the finished cell text with kText_NotCompared, so the note under the
      // title depends on the cell holding exactly that text. One such cell is enough.
      not_compared |= in.mode == ScoreColumns_Board && cell.Get_Text() == kText_NotCompared;
      GridInfo_kk::AddCell(row, cell);
    }
    if (carry_col) {
      // Carry-over on the first line and penalties on the second. A zero is left blank here,
      // whereas the quotient column prints "0".
      Cell cell = MakeCell(Hund(e->Get_CarryOver(), false));
      cell.Set_SecondText(Hund(e->PenaltyTotal(0), false));
      GridInfo_kk::AddCell(row, cell);
    }
    if (quotient_col)
      GridInfo_kk::AddCell(row, MakeCell(Hund(any_imp_q ? e->Get_ThirdValue() : e->WonLost_Quotient(), true)));
    out.grid.Rows().push_back(row);
  }
  // Added after the rows because they show whether the note is needed. Two spaces part it from
  // notes about total marks that may already be there.
  if (not_compared)
    out.subtitle += (out.subtitle.empty() ? "" : "  ") + Text_SelectLanguage(kText_ScoreTableNotCompared, language);
  return out;
}

}  // namespace

namespace {

// The A borders are for the upper row of a pairing and the B borders for the lower one: a dotted
// line divides the two sides and a solid line closes the pairing. The session variants have a
// dotted left edge instead of solid sides.
constexpr int kBorder_A = CellBorder_Left | CellBorder_Right | CellBorder_DottedBottom;
constexpr int kBorder_B = CellBorder_Left | CellBorder_Right | CellBorder_Bottom;
constexpr int kBorder_SessionA = CellBorder_DottedLeft | CellBorder_DottedBottom;
constexpr int kBorder_SessionB = CellBorder_DottedLeft | CellBorder_Bottom;

// Gives the highest session index of a round, not the number of sessions: sessions 0, 1 and 2 give
// 2. A round with one session and a round with none both give 0, so callers use the result plus
// one as their column count and still get a column.
int RoundSessionsMax(const GroupOne_kk& section, int round) {
  int s = 0;
  for (const auto& [code, session] : section.Sessions())
    if (session->Get_RSnum().Get_Round() == round) s = std::max(s, session->Get_RSnum().Get_Session());
  return s;
}

// A side without an entry, such as the empty half of a pairing, shows as "--".
std::string TeamText(const SignupOne_kk* entry, int type, int language) {
  return entry ? entry->NumberedName(For::Page, type, language).Text() : "--";
}

// Shows one round of one section. Every pairing becomes two rows, one for each side, filled in
// parallel so that the two always have the same number of cells. The header lists table, team,
// sessions, carry-over, penalty, score, TP, boards won and rank, and the rows follow that order.
SheetGridContent KnockoutContent(const FieldOne_kk& field, const GroupOne_kk& section, const MatchScores_State& state,
                                 const std::string& title, int language) {
  SheetGridContent out;
  const int type = field.Get_MatchType();
  const int method = field.Get_ScoringMethod();
  const int k = state.knockout_round;
  const int s_max = RoundSessionsMax(section, k);
  // An entry's rank is its standing now, so it is shown just when the chosen round is the
  // section's last one. For an earlier round the rank cells stay blank.
  const bool current = section.LastRSnum().Get_Round() == k;
  const float team_w = s_max <= 4 ? 38.0f : 26.0f;
  // The sessions share what the team column leaves of 92. With s_max 1 that is (92 - 38) / 2 = 27
  // each; with s_max 5 the team column drops to 26 and each session gets 66 / 6 = 11.
  const float session_w = (92.0f - team_w) / static_cast<float>(s_max + 1);

  Row& header = out.grid.TemplateRow();
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_TableWord, language), 6));
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_TeamColumn, language), team_w));
  for (int s = 1; s <= s_max + 1; ++s)
    GridInfo_kk::AddCell(header, MakeCell(Text_Fill(kText_SessionName, language, {Int_ToText_ZeroDigit(s)}), session_w));
  Cell carry = MakeCell(Lang(kText_CarryColumn, language), 9);
  if (language != 0) carry.Set_SecondText("over");
  GridInfo_kk::AddCell(header, carry);
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_PenaltyLabel, language), 9));
  GridInfo_kk::AddCell(header, MakeCell(ScoringMethod_Unit(method, language), 10));
  GridInfo_kk::AddCell(header, MakeCell("TP", 8));
  GridInfo_kk::AddCell(header, MakeCell(Lang("赢牌||Board||<其它>", language), 8));
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_RankColumn, language), 10));

  const SignupList_kk& list = section.SignupList();
  const std::string section_name = section.Get_GroupName();
  for (const auto& [home, away] : section.PairingsOfRound(k)) {
    // Copies of the two numbers, as a sort may swap them. home and away keep the order of the
    // pairing and are still used to find its table.
    int num_a = home, num_b = away;
    const SignupOne_kk* a = list.FindEntry(home);
    const SignupOne_kk* b = list.FindEntry(away);
    // Sorting works inside a pairing: the side with the smaller rank number goes on top. The entry
    // pointers and the numbers must be swapped together, or names would stand beside the other
    // side's scores. With one side missing there is no rank to compare and the order stays.
    if (state.sort && a && b && b->Get_Rank() < a->Get_Rank()) {
      std::swap(a, b);
      std::swap(num_a, num_b);
    }
    Row row_a, row_b;
    const TableOne_kk* any = section.FindTable_byPairRound(home, away, k);
    Cell table_cell = MakeCell(any ? Int_ToText_ZeroDigit(any->Get_TableNum()) : "");
    // The table number covers both rows. The lower row still gets an empty cell in that place, so
    // that its later cells fall under the right headings.
    table_cell.Set_RowSpan(2);
    GridInfo_kk::AddCell(row_a, table_cell);
    GridInfo_kk::AddCell(row_b, MakeCell(""));
    Cell team_a = MakeCell(TeamText(a, type, language), 0, CellColour_Ink, CellBorder_Right | CellBorder_DottedBottom);
    Cell team_b = MakeCell(TeamText(b, type, language), 0, CellColour_Ink, CellBorder_Right | CellBorder_Bottom);
    GridInfo_kk::AddCell(row_a, team_a);
    GridInfo_kk::AddCell(row_b, team_b);
    // Declared outside the session loop because the totals after it use the last values written.
    // If sessions 0 and 1 have tables and session 2 has none, the totals are those read at session
    // 1. A pairing without any table keeps the default texts.
    TableScore_Texts<Reader::Page> last_a, last_b;
    std::pair<std::string, std::string> cp_a, cp_b;
    for (int s = 0; s <= s_max; ++s) {
      // Found through the upper side's number after any swap. The texts of both sides are then
      // read from this one table, each by its own number.
      const TableOne_kk* table = section.FindTable_byEntryRoundSession(num_a, k, s, type);
      Cell ca = MakeCell("", 0, CellColour_Ink, kBorder_SessionA);
      Cell cb = MakeCell("", 0, CellColour_Ink, kBorder_SessionB);
      if (table != nullptr) {
        last_a = table->Score_Texts(For::Page, type, method, num_a);
        last_b = table->Score_Texts(For::Page, type, method, num_b);
        // What the match total holds: every carry-over and penalty of the round so far.
        cp_a = table->CarryPenalty_Text(num_a, 3);
        cp_b = table->CarryPenalty_Text(num_b, 3);
        ca.Set_Text(last_a.session.Text());
        cb.Set_Text(last_b.session.Text());
        const int code = RSnum_kk(k, s).Code();
        SetClick(ca, ScoreClick_TeamTable, section_name, code, table->Get_SignupA(), table->Get_SignupB());
        SetClick(cb, ScoreClick_TeamTable, section_name, code, table->Get_SignupA(), table->Get_SignupB());
      } else {
        // A session without a table keeps the click id but carries zeros, so no table is named by
        // it.
        SetClick(ca, ScoreClick_TeamTable, section_name, 0, 0, 0);
        SetClick(cb, ScoreClick_TeamTable, section_name, 0, 0, 0);
      }
      GridInfo_kk::AddCell(row_a, ca);
      GridInfo_kk::AddCell(row_b, cb);
    }
    // Adds one figure to each row at once, which keeps the two in step and gives each its own
    // bottom line.
    const auto add_pair = [&](const std::string& ta, const std::string& tb, int colour_a, int colour_b) {
      GridInfo_kk::AddCell(row_a, MakeCell(ta, 0, colour_a, kBorder_A));
      GridInfo_kk::AddCell(row_b, MakeCell(tb, 0, colour_b, kBorder_B));
    };
    // CarryPenalty_Text returns the carry-over first and the penalty second, matching the two
    // headings.
    add_pair(cp_a.first, cp_b.first, CellColour_Ink, CellColour_Ink);
    add_pair(cp_a.second, cp_b.second, CellColour_Ink, CellColour_Ink);
    add_pair(last_a.score.Text(), last_b.score.Text(), last_a.winner ? CellColour_RedAccent : CellColour_Ink,
             last_b.winner ? CellColour_RedAccent : CellColour_Ink);
    add_pair(last_a.total_points.Text(), last_b.total_points.Text(), CellColour_Ink, CellColour_Ink);
    add_pair(last_a.boards_won.Text(), last_b.boards_won.Text(), CellColour_Ink, CellColour_Ink);
    add_pair(current && a ? a->RankText(false) : "", current && b ? b->RankText(false) : "", CellColour_Ink,
             CellColour_Ink);
    out.grid.Rows().push_back(row_a);
    out.grid.Rows().push_back(row_b);
  }
  out.title = Utf8_ToWide(SheetTitle_Compose(title, "", section.SessionNameText(k, language),
                                             Lang(kText_MatchScores, language)));
  return out;
}

}  // namespace

// Picks the kind of table from the match type. found stays false when the field, or a section that
// was named, does not exist. An empty section name is not a failure: it leaves section null, and
// the ranking then looks up each entry's own section.
MatchScores_Built MatchScores_Build(const FieldList_kk& match, const MatchScores_State& state, int language) {
  MatchScores_Built built;
  const FieldOne_kk* field = match.FindField_byName(state.field_name);
  if (field == nullptr) return built;
  const GroupOne_kk* section = nullptr;
  if (!state.section_name.empty()) {
    section = field->FindGroup_byName(state.section_name);
    if (section == nullptr) return built;
  }
  built.found = true;
  built.match_type = field->Get_MatchType();
  built.scoring_method = field->Get_ScoringMethod();
  // The section name is left out of the title when the field is ranked across, even if a section
  // was chosen.
  std::string title = FieldSection_Title(
      field->Get_FieldName(), section != nullptr && !field->Get_AcrossField() ? section->Get_GroupName() : "");
  if (built.match_type == MatchType_TeamKnockout) {
    // Pairings belong to a section, so without one the content stays empty while found is still
    // true.
    if (section != nullptr) built.content = KnockoutContent(*field, *section, state, title, language);
    return built;
  }
  RankingInput in;
  in.field = field;
  in.section = section;
  in.type = built.match_type;
  in.method = built.scoring_method;
  in.mode = MatchScores_ColumnMode(in.type, state.crossed);
  in.entries = MatchScores_Entries(match, state);
  title += " " + Lang(kText_MatchScores, language);
  // The board columns are counted over the whole field in this case, ahead of any look at a single
  // section.
  if (field->Get_AcrossField()) {
    field->Count_BoardColumns(in.columns, "", RSnum_kk(0, 0));
  } else if (section != nullptr) {
    if (in.mode == ScoreColumns_Board) {
      section->Count_BoardColumns(in.columns, RSnum_kk(0, 0), 0);
    } else if (in.mode == ScoreColumns_Session) {
      // Each session adds its round-session code as a key, so round 2 with session index 0 becomes
      // column 20. The map sorts the codes into playing order.
      for (const auto& [code, session] : section->Sessions()) ++in.columns[session->Get_RSnum().Code()];
    } else if (in.mode == ScoreColumns_Opponent) {
      std::vector<SignupOne_kk*> list;
      section->SignupList().Entries_toVector(list, true);
      // Every entry of the section gets a column under its own number, which makes the table
      // square. DataCell handles the diagonal.
      for (const SignupOne_kk* e : list) ++in.columns[e->Get_EntryNum()];
    }
  }
  // A section without sessions still gets its round column "0轮".
  if (in.columns.empty() && in.mode == ScoreColumns_Session) in.columns[0] = 1;
  // Drops columns from the lowest key up: keys 10, 20, 30, 40 with show_last 2 leave 30 and 40. A
  // show_last of 0 keeps them all. The totals are read from the entries and not summed from the
  // columns, so they do not change.
  while (state.show_last > 0 && static_cast<int>(in.columns.size()) > state.show_last)
    in.columns.erase(in.columns.begin());
  built.content = RankingContent(in, title, language);
  return built;
}

// Adds the score commands after whatever the menu already holds. Sorting is the one item offered
// without regard to the type; the rest are passed `!ko`, and the crossed export also requires a
// Swiss or round-robin team match.
void MatchScores_AppendMenu(PopupMenu_Model& menu, int match_type, const MatchScores_State& state, int language) {
  const bool ko = match_type == MatchType_TeamKnockout;
  menu.AddSeparator();
  menu.AddItem(ScoreMenu_Sort,
               Lang(ko ? "桌内按名次排序||Sort by rank inside table||<其它>" : "按名次排序||Sort by rank||<其它>",
                    language),
               true, state.sort);
  menu.AddSeparator();
  menu.AddItem(ScoreMenu_ShowLast,
               // Without a count set the command asks for one: no stand-in for the number.
               state.show_last > 0
                   ? Text_Fill("显示最后%1列||Show the last %1 columns[cn:显示最后%1列]||<其它>", language,
                               {Int_ToText_ZeroDigit(state.show_last)})
                   : Lang("只显示最后几列...||Show only the last columns...[cn:只显示最后几列]||<其它>", language),
               !ko, state.show_last > 0);
  menu.AddSeparator();
  menu.AddItem(ScoreMenu_Average,
               Lang("计算前几名的平均分(不含带分和罚分)...||Average of the best scores (without carry-over and penalties)...[cn:计算前几名的平均分]||<其它>", language), !ko);
  menu.AddSeparator();
  menu.AddItem(ScoreMenu_Export, Lang("导出参赛表...||Export team list...||<其它>", language), !ko);
  menu.AddItem(ScoreMenu_ExportCarry,
               Lang("导出参赛表(成绩为带分)...||Export team list (with score)[cn:成绩为带分]...||<其它>", language),
               !ko);
  menu.AddItem(ScoreMenu_ExportRankCarry,
               Lang("导出(成绩为带分,名次为队号)...||Export team list (with score, team number as rank)[cn:成绩为带分,名次为队号]...||<其它>",
                    language),
               !ko);
  menu.AddItem(ScoreMenu_ExportCrossed,
               Lang("导出参赛表(交叉带分)...||Export team list (with VS score)[cn:交叉成绩为带分]...||<其它>",
                    language),
               !ko && (match_type == MatchType_TeamSwiss || match_type == MatchType_TeamRoundRobin));
  menu.AddItem(ScoreMenu_ExportSerpentine,
               Lang("导出参赛表(蛇形分组)...||Export team list (Snake shaped grouping)[cn:蛇形分组]...||<其它>",
                    language),
               !ko);
}

std::string MatchScores_AverageText(const std::vector<int>& own_scores, int n, int language, bool* refused) {
  // n must be at least 2 and smaller than the number of scores, so asking for all of them is
  // refused too: with 3 scores, 2 is the one value accepted. This check also keeps the loop below
  // inside the vector.
  const bool refuse = n <= 1 || n >= static_cast<int>(own_scores.size());
  if (refused != nullptr) *refused = refuse;
  if (refuse)
    return Lang("请输入2或以上的数字.||Please enter 2 or more numbers.(cn:请输入2或以上的数字)||<其它>", language);
  // Sorts a copy with the highest first, so the caller's list may come in any order and is left as
  // it was.
  std::vector<int> sorted = own_scores;
  std::sort(sorted.begin(), sorted.end(), std::greater<int>());
  long long sum = 0;
  for (int i = 0; i < n; ++i) sum += sorted[static_cast<size_t>(i)];
  // Scores are in hundredths and the division drops the remainder: 5000 and 4001 sum to 9001,
  // which gives 4500 and prints as 45. The sum is a long long so that adding many totals does not
  // overflow an int.
  const int average = static_cast<int>(sum / n);
  return Text_Fill("前%1的平均分||Average score of %1[cn:前%1个的平均分]||<其它>", language, {Int_ToText_ZeroDigit(n)}) +
         " : " + Hund(average, true);
}

// Turns a menu id into the mode number that ExportText takes. Other ids give -1, among them the
// serpentine export, which has its own function below.
int MatchScores_ExportMode(int id) {
  switch (id) {
    case ScoreMenu_Export: return 0;
    case ScoreMenu_ExportCarry: return 1;
    case ScoreMenu_ExportRankCarry: return 2;
    case ScoreMenu_ExportCrossed: return 3;
    default: return -1;
  }
}

std::string MatchScores_ExportText(const std::vector<SignupOne_kk*>& entries, int mode,
                                   const std::vector<int>& selected, bool blank_lines, double percent,
                                   std::string& numbers) {
  return SignupList_kk::ExportText(mode, selected, entries, blank_lines, percent, numbers);
}

// Leaves out entries that have been eliminated and keeps the others in the given order. It uses
// mode 1, the same as the export with scores as carry-over, with no selection, no blank lines and
// 100 percent. The numbers text is not passed on.
std::string MatchScores_SerpentineText(const std::vector<SignupOne_kk*>& entries) {
  std::vector<SignupOne_kk*> active;
  for (SignupOne_kk* e : entries)
    if (e->Get_EliminatedRound() == 0) active.push_back(e);
  std::string numbers;
  return SignupList_kk::ExportText(1, {}, active, false, 100.0, numbers);
}

namespace {


// Makes a cell two rows high. The caller has to add an empty cell at the same place in the lower
// row, or the cells after it would shift one column.
Cell Spanning(const std::string& text, const std::string& second, float weight = 0) {
  Cell cell = MakeCell(text, weight);
  cell.Set_SecondText(second);
  cell.Set_RowSpan(2);
  return cell;
}

// A shaded line that announces a section. The span must equal the number of header columns: s_max
// + 7 in the live knockout table and 8 in the other live tables.
Row BandRow(const std::string& text, int span) {
  Row row;
  row.Set_Tag(RowTag_Shaded);
  Cell cell = MakeCell(text, 0, CellColour_Ink, CellBorder_Bottom | CellBorder_ThickRight);
  cell.Set_ColumnSpan(span);
  GridInfo_kk::AddCell(row, cell);
  return row;
}

// Keeps the order of the ids. Ids that match no section and sections without a session are
// dropped, so the functions below have at least one session in every section they get.
std::vector<const GroupOne_kk*> ChosenSections(const FieldOne_kk& field, const std::vector<int>& ids) {
  std::vector<const GroupOne_kk*> sections;
  for (int id : ids) {
    const GroupOne_kk* section = field.FindGroup_byId(id);
    if (section != nullptr && !section->Sessions().empty()) sections.push_back(section);
  }
  return sections;
}

// The round name of the section's last session: its stored name or "Round 3".
std::string LastRoundName(const GroupOne_kk& section, int language) {
  const SessionOne_kk* last = section.FindSession(section.LastRSnum());
  return last != nullptr ? last->RoundName_orDefault(language) : std::string();
}

// Shows each section's latest round with two rows per pairing, like KnockoutContent but without
// swapping sides by rank. Several sections may share the table, each under its own band.
void RealtimeKnockout(const FieldOne_kk& field, const std::vector<const GroupOne_kk*>& sections, int language,
                      SheetGridContent& out) {
  const int type = field.Get_MatchType();
  const int method = field.Get_ScoringMethod();
  int s_max = 0;
  // The section with the most sessions sets the number of columns. If one is at session index 2
  // and another at 0, there are three columns and the second section shows "-" in those it has not
  // reached.
  for (const GroupOne_kk* section : sections) s_max = std::max(s_max, section->LastRSnum().Get_Session());
  const bool one = sections.size() == 1;
  // One section can be named in the title together with its round. With several, the band rows
  // carry those names instead.
  out.title = Utf8_ToWide(SheetTitle_Compose(field.Get_FieldName(), one ? sections[0]->Get_GroupName() : "",
                                             one ? LastRoundName(*sections[0], language) : "",
                                             Lang(kText_RealtimeScore, language)));
  // The fixed columns take 5 + 6 + 22 + 6 + 6 + 8 = 53 of 100, and the sessions share the
  // remaining 47. With s_max 1 each gets 23.5.
  const float session_w = 47.0f / static_cast<float>(s_max + 1);
  Row& header = out.grid.TemplateRow();
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_TableNumberColumn, language), 5));
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_PlayedColumn, language), 6));
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_TeamColumn, language), 22));
  for (int s = 1; s <= s_max + 1; ++s)
    GridInfo_kk::AddCell(header, MakeCell(Text_Fill(kText_SessionName, language, {Int_ToText_ZeroDigit(s)}), session_w));
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_CarryColumn, language), 6));
  GridInfo_kk::AddCell(header, MakeCell(Lang("罚分||PEN||<其它>", language), 6));
  GridInfo_kk::AddCell(header, MakeCell(Lang("合计||Sum||<其它>", language), 8));
  for (const GroupOne_kk* section : sections) {
    const int round = section->LastRSnum().Get_Round();
    if (sections.size() > 1)
      out.grid.Rows().push_back(BandRow(section->Get_GroupName() + " " + LastRoundName(*section, language), s_max + 7));
    const SignupList_kk& list = section->SignupList();
    for (const auto& [home, away] : section->PairingsOfRound(round)) {
      Row row_a, row_b;
      const TableOne_kk* any = section->FindTable_byPairRound(home, away, round);
      // Either side can give the progress of the pairing, so the away number is used when the home
      // side is empty (0).
      const auto played = section->EntryRoundScoreText(round, home != 0 ? home : away, type);
      GridInfo_kk::AddCell(row_a, Spanning(any ? Int_ToText_ZeroDigit(any->Get_TableNum()) : "", ""));
      GridInfo_kk::AddCell(row_a, Spanning(played.first, played.second));
      GridInfo_kk::AddCell(row_b, MakeCell(""));
      GridInfo_kk::AddCell(row_b, MakeCell(""));
      const SignupOne_kk* a = list.FindEntry(home);
      const SignupOne_kk* b = list.FindEntry(away);
      GridInfo_kk::AddCell(row_a, MakeCell(TeamText(a, type, language), 0, CellColour_Ink, CellBorder_Right | CellBorder_DottedBottom));
      GridInfo_kk::AddCell(row_b, MakeCell(TeamText(b, type, language), 0, CellColour_Ink, CellBorder_Right | CellBorder_Bottom));
      // Kept across the session loop, so the carry-over, penalty and sum after it come from the
      // last session for which a table was found.
      TableScore_Texts<Reader::Page> last_a, last_b;
      std::pair<std::string, std::string> cp_a, cp_b;
      for (int s = 0; s <= s_max; ++s) {
        const TableOne_kk* table = section->FindTable_byEntryRoundSession(home, round, s, type);
        std::string ta = "-", tb = "-";
        if (table != nullptr) {
          last_a = table->Score_Texts(For::Page, type, method, home);
          last_b = table->Score_Texts(For::Page, type, method, away);
          cp_a = table->CarryPenalty_Text(home, 3);
          cp_b = table->CarryPenalty_Text(away, 3);
          ta = last_a.session.Text();
          tb = last_b.session.Text();
        }
        GridInfo_kk::AddCell(row_a, MakeCell(ta, 0, CellColour_Ink, kBorder_SessionA));
        GridInfo_kk::AddCell(row_b, MakeCell(tb, 0, CellColour_Ink, kBorder_SessionB));
      }
      GridInfo_kk::AddCell(row_a, MakeCell(cp_a.first, 0, CellColour_Ink, kBorder_A));
      GridInfo_kk::AddCell(row_b, MakeCell(cp_b.first, 0, CellColour_Ink, kBorder_B));
      GridInfo_kk::AddCell(row_a, MakeCell(cp_a.second, 0, CellColour_Ink, kBorder_A));
      GridInfo_kk::AddCell(row_b, MakeCell(cp_b.second, 0, CellColour_Ink, kBorder_B));
      GridInfo_kk::AddCell(row_a, MakeCell(last_a.score.Text(), 0, CellColour_Ink, kBorder_A));
      GridInfo_kk::AddCell(row_b, MakeCell(last_b.score.Text(), 0, CellColour_Ink, kBorder_B));
      out.grid.Rows().push_back(row_a);
      out.grid.Rows().push_back(row_b);
    }
  }
}

// An empty seat (0) gives no name, without asking the list.
std::string SeatName(const SignupList_kk& list, int number, int type, int language) {
  return number == 0 ? std::string() : list.NumberedName_ofNum(number, type, language);
}

// Sorts with the same key 7 that MatchScores_Entries uses when sorting is on, so the live table
// and the score table rank a section alike.
std::vector<SignupOne_kk*> RankedEntries(const GroupOne_kk& section, int method) {
  std::vector<SignupOne_kk*> entries;
  section.SignupList().Entries_toVector(entries, true);
  SignupVector_SortRanking(entries, 7, method);
  return entries;
}

// The title of the live scores: for pairs, the last round of each section; `ranking` gets the
// pairs of every section, ranked section by section.
std::u16string RealtimeTitle(const FieldOne_kk& field, const std::vector<const GroupOne_kk*>& sections, bool teams,
                           int language, std::vector<SignupOne_kk*>& ranking) {
  // For teams the ranking is left untouched, as RealtimeTables fills it section by section.
  if (teams) {
    const bool one = sections.size() == 1;
    return Utf8_ToWide(SheetTitle_Compose(field.Get_FieldName(), one ? sections[0]->Get_GroupName() : "",
                                          one ? LastRoundName(*sections[0], language) : "",
                                          Lang(kText_RealtimeScore, language)));
  }
  const bool several = sections.size() > 1;
  std::vector<std::string> rounds;
  for (const GroupOne_kk* section : sections) {
    // Entries are added before the round is checked, so a section whose round is 0 or less gives
    // no text to the title but its pairs are still in the ranking.
    for (SignupOne_kk* e : RankedEntries(*section, field.Get_ScoringMethod())) ranking.push_back(e);
    const int round = section->LastRSnum().Get_Round();
    if (round <= 0) continue;
    rounds.push_back(
        SheetTitle_Compose(several ? section->Get_GroupName() : "", "", section->SessionNameText(round, language), ""));
  }
  return Utf8_ToWide(SheetTitle_Compose(field.Get_FieldName(), "", Text_JoinList(rounds, language),
                                        Lang(kText_RealtimeScore, language)));
}

// The widths add up to 100: 5 + 6 + 26.75 + 26.75 + 0.5 + 23 + 5 + 7. The narrow column between
// thick lines parts the tables on the left from the ranking on the right.
void AddRealtimeHeader(Row& header, bool teams, int language) {
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_TableNumberColumn, language), 5));
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_PlayedColumn, language), 6));
  GridInfo_kk::AddCell(header, MakeCell(Lang(teams ? kText_HomeTeam : kText_SideNS, language), 26.75f,
                                        teams ? CellColour_RedAccent : CellColour_Ink));
  GridInfo_kk::AddCell(header, MakeCell(Lang(teams ? kText_AwayTeam : kText_SideEW, language), 26.75f,
                                        teams ? CellColour_BlueAccent : CellColour_Ink));
  GridInfo_kk::AddCell(header, MakeCell("", 0.5f, CellColour_Ink, CellBorder_ThickLeft | CellBorder_ThickRight));
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_TeamColumn, language), 23));
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_RankColumn, language), 5));
  GridInfo_kk::AddCell(header, MakeCell(Lang(kText_ScoreColumn, language), 7));
}

// Pairs (teams = false) and teams: tables of the last session beside the ranking.
void RealtimeTables(const FieldOne_kk& field, const std::vector<const GroupOne_kk*>& sections, bool teams,
                    int language, SheetGridContent& out) {
  const int type = field.Get_MatchType();
  const int method = field.Get_ScoringMethod();
  const bool several = sections.size() > 1;
  std::vector<SignupOne_kk*> ranking;
  out.title = RealtimeTitle(field, sections, teams, language, ranking);
  AddRealtimeHeader(out.grid.TemplateRow(), teams, language);
  // Position in the ranking, moved on by one for every row. For pairs it runs on through all
  // sections, because the ranking was joined beforehand. For teams it starts again with each
  // section's own ranking, so the names beside a section's tables are its own.
  size_t next = 0;
  for (const GroupOne_kk* section : sections) {
    const RSnum_kk last = section->LastRSnum();
    if (teams) {
      ranking = RankedEntries(*section, method);
      next = 0;
      if (several)
        out.grid.Rows().push_back(BandRow(section->Get_GroupName() + " " + LastRoundName(*section, language), 8));
    }
    const SessionOne_kk* session = section->FindSession(last);
    // Tables are read from the last session alone, so a section where it cannot be found adds no
    // table rows.
    if (session == nullptr) continue;
    const SignupList_kk& list = section->SignupList();
    for (const auto& [number, table] : session->Tables()) {
      Row row_a, row_b;
      std::pair<std::string, std::string> played = table->PlayedCount_Text();
      // A pair table shows its own count of boards played. A team match may run over several
      // sessions, so its count is taken for the entry's whole round, from the other side when the
      // home seat is empty.
      if (teams) {
        const int home = table->Get_SignupA();
        played = section->EntryRoundScoreText(last.Get_Round(), home != 0 ? home : table->Get_SignupB(), type);
      }
      GridInfo_kk::AddCell(row_a, Spanning(Int_ToText_ZeroDigit(table->Get_TableNum()), ""));
      GridInfo_kk::AddCell(row_a, Spanning(played.first, played.second));
      GridInfo_kk::AddCell(row_b, MakeCell(""));
      GridInfo_kk::AddCell(row_b, MakeCell(""));
      // Each result holds a colour first and the text second. The scores go in the lower row,
      // under the names of the sides they belong to.
      const auto ns_score = table->SideScore_Text(For::Page, true, type, method, language);
      const auto ew_score = table->SideScore_Text(For::Page, false, type, method, language);
      GridInfo_kk::AddCell(row_a, MakeCell(SeatName(list, table->Get_SignupA(), type, language), 0, CellColour_RedAccent,
                                           CellBorder_DottedBottom | CellBorder_Right));
      GridInfo_kk::AddCell(row_b,
                           MakeCell(ns_score.second.Text(), 0, ns_score.first, CellBorder_Right | CellBorder_Bottom));
      GridInfo_kk::AddCell(row_a, MakeCell(SeatName(list, table->Get_SignupB(), type, language), 0, CellColour_BlueAccent,
                                           CellBorder_DottedBottom));
      GridInfo_kk::AddCell(row_b, MakeCell(ew_score.second.Text(), 0, ew_score.first, CellBorder_Bottom));
      Cell gap = Spanning("", "");
      gap.Set_BorderFlags(CellBorder_ThickLeft | CellBorder_ThickRight);
      GridInfo_kk::AddCell(row_a, gap);
      GridInfo_kk::AddCell(row_b, MakeCell(""));
      // The right half has no tie to the table on the left: each of the two rows takes the next
      // ranked entry. Five tables make ten rows, so a ranking of eight fills the first eight and
      // leaves the last two blank.
      for (Row* row : {&row_a, &row_b}) {
        const SignupOne_kk* e = next < ranking.size() ? ranking[next++] : nullptr;
        Cell name_cell = MakeCell(e ? e->NumberedName(For::Page, type, language).Text() : "");
        if (teams) name_cell.Set_Alignment(DrawText_Left);
        GridInfo_kk::AddCell(*row, name_cell);
        GridInfo_kk::AddCell(*row, MakeCell(e ? e->RankText(false) : ""));
        GridInfo_kk::AddCell(*row, e ? TotalCell(*e, method, language, CellColour_Ink) : MakeCell(""));
      }
      out.grid.Rows().push_back(row_a);
      out.grid.Rows().push_back(row_b);
    }
  }
}

}  // namespace

// found says that the field exists, not that there is anything to show: when no chosen section has
// a session, a header without rows is what comes out. Match types outside the cases get just the
// field name as title.
MatchScores_Built RealtimeScores_Build(const FieldList_kk& match, const std::string& field_name,
                                       const std::vector<int>& section_ids, int language) {
  MatchScores_Built built;
  const FieldOne_kk* field = match.FindField_byName(field_name);
  if (field == nullptr) return built;
  built.found = true;
  built.match_type = field->Get_MatchType();
  built.scoring_method = field->Get_ScoringMethod();
  const std::vector<const GroupOne_kk*> sections = ChosenSections(*field, section_ids);
  switch (built.match_type) {
    case MatchType_TeamKnockout: RealtimeKnockout(*field, sections, language, built.content); break;
    case MatchType_TeamSwiss:
    case MatchType_TeamRoundRobin: RealtimeTables(*field, sections, true, language, built.content); break;
    case 31: case 18: case 26: RealtimeTables(*field, sections, false, language, built.content); break;
    default: built.content.title = Utf8_ToWide(field->Get_FieldName()); break;
  }
  return built;
}

MatchScores_Built MatchScores_Gather(ScoreTables_Match& match, const MatchScores_State& state, bool recompute,
                                     int language) {
  // The lock is held through both the recalculation and the build, so the table is made from the
  // figures just computed and no other holder of the lock can change them in between.
  const MatchLock lock(match.ScoreMatchTree());
  if (recompute) match.ScoreRecalc(lock);
  return MatchScores_Build(match.ScoreMatchTree(), state, language);
}

MatchScores_Built RealtimeScores_Gather(ScoreTables_Match& match, const std::string& field_name,
                                        const std::vector<int>& section_ids, int language) {
  const MatchLock lock(match.ScoreMatchTree());
  // Live scores are recalculated on every call, unlike MatchScores_Gather, where the caller
  // decides.
  match.ScoreRecalc(lock);
  return RealtimeScores_Build(match.ScoreMatchTree(), field_name, section_ids, language);
}

// Copies the totals out as plain numbers, so MatchScores_AverageText can work on them after the
// lock is released.
std::vector<int> MatchScores_OwnScores(ScoreTables_Match& match, const MatchScores_State& state) {
  const MatchLock lock(match.ScoreMatchTree());
  std::vector<int> scores;
  for (const SignupOne_kk* e : MatchScores_Entries(match.ScoreMatchTree(), state)) scores.push_back(e->Get_Total());
  return scores;
}

SelectionRows MatchScores_SelectionRows(ScoreTables_Match& match, const MatchScores_State& state, int match_type,
                                        int language) {
  const MatchLock lock(match.ScoreMatchTree());
  return SignupSelection_Items(MatchScores_Entries(match.ScoreMatchTree(), state), match_type, true, language);
}

std::string MatchScores_GatherExport(ScoreTables_Match& match, const MatchScores_State& state, int mode,
                                     const std::vector<int>& selected, double percent, std::string& numbers) {
  const MatchLock lock(match.ScoreMatchTree());
  // Reads the entries and writes the text under one lock, since the entries are pointers into the
  // match. Blank lines are switched on here, while the serpentine export switches them off.
  return MatchScores_ExportText(MatchScores_Entries(match.ScoreMatchTree(), state), mode, selected, true, percent,
                                numbers);
}

std::string MatchScores_GatherSerpentine(ScoreTables_Match& match, const MatchScores_State& state) {
  const MatchLock lock(match.ScoreMatchTree());
  return MatchScores_SerpentineText(MatchScores_Entries(match.ScoreMatchTree(), state));
}
