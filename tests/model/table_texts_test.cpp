/*
 * Checks the words and numbers a table gives for its scores, sides, players and title, in Chinese
 * and English. Each test builds a match with one table, changes it through setters that take the
 * match's held lock, and compares the returned text exactly. Scores, IMPs, session results,
 * carry-overs and penalties are set in hundredths, so 6250 reads "62.5", while total points and
 * boards won are plain whole numbers. Many calls take the match type and scoring method as
 * arguments, and the texts follow those arguments even where the table was made with another type.
 * For::Page and For::Peer choose between the form for a reader and the form for a peer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "entry_fixture.h"
#include "model/board_result.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "model_helpers.h"

namespace {

constexpr int kCn = 0;
constexpr int kEn = 1;

// A match of the given type with one session (round 2) and one table numbered 7.
struct TableMatch : EntryMatch {
  // Both pointers are set once by the constructor and are not deleted here, so they must not be
  // used after the match is gone.
  SessionOne_kk* session = nullptr;
  TableOne_kk* table = nullptr;

  // An entry number of 0 stands for an empty place, which makes the table a bye. The numbers c and
  // d matter for individual types, where c plays on entry_a's side and d on entry_b's; pair and
  // team tests leave them 0 without becoming byes.
  TableMatch(int match_type, int entry_a, int entry_b, int c = 0, int d = 0, const char* boards = "1~4")
      : EntryMatch(match_type) {
    session = FileNewSession(held, *a, RSnum_kk(2, 0));
    table = session->AddTable(held, 7, entry_a, entry_b, c, d, boards, match_type);
  }
  // Writes the four figures one change at a time, always all of them, so a later call fully
  // replaces the figures of an earlier one. Dump_Text and Score_Texts read them back.
  void SetMiddle(int tp_a, int tp_b, int won_a, int won_b) {
    ChangeMiddleData(held, *table, [&](IMP_calc_MiddleData& middle) { middle.SetValue(IMP_calc_MiddleData::kTotalPointsA, tp_a); });
    ChangeMiddleData(held, *table, [&](IMP_calc_MiddleData& middle) { middle.SetValue(IMP_calc_MiddleData::kTotalPointsB, tp_b); });
    ChangeMiddleData(held, *table, [&](IMP_calc_MiddleData& middle) { middle.SetValue(IMP_calc_MiddleData::kBoardsWonA, won_a); });
    ChangeMiddleData(held, *table, [&](IMP_calc_MiddleData& middle) { middle.SetValue(IMP_calc_MiddleData::kBoardsWonB, won_b); });
  }
  // Adds an entry to the match's list. Without this call the table still holds the entry's number,
  // but name lookups find nothing, which several tests rely on.
  SignupOne_kk* Entry(int number, const std::string& name, std::vector<std::string> members) {
    SignupOne_kk* entry = list().AddEntry(held, number);
    entry->Set_Name(held, name);
    entry->Set_Members(held, members);
    return entry;
  }
};

// Enters the same result on one board. The board must lie in the range the table was made with,
// because the history found is used directly. A failed ASSERT_TRUE leaves only this helper, so the
// calling test carries on.
void Complete(const MatchLock& held, TableOne_kk& table, int board) {
  ASSERT_TRUE(table.FindHistory_byBoard(board, 0)->Set_Result(held, 'C', 0, -1, 7));
}

}  // namespace

TEST(TableTexts, ScoreOfAnEntryMarksByesAndModifiedScores) {
  TableMatch m(15, 3, 0);
  // Entry 3 has no opponent and no score yet, so the bye mark stands alone, without a 0 before it.
  EXPECT_EQ(m.table->Score_Text_forSignup(For::Peer, 3, 15), "#");
  m.table->Set_ModifiedScore(m.held, 0, "60%");
  EXPECT_EQ(m.table->Score_Text_forSignup(For::Peer, 3, 15), "#*");
  // The score comes first, then "#" for the bye, then "*" for the modified score. The typed "60%"
  // only causes the mark; its own text is not shown here.
  m.table->Set_ScoreA(m.held, 6250);
  EXPECT_EQ(m.table->Score_Text_forSignup(For::Peer, 3, 15), "62.5#*");
  // An empty text takes the modification away, and giving side B an entry ends the bye, so both
  // marks must vanish. Entry 4 then reads side B's 3750 as "37.5", and entry 9, which is not at
  // the table, reads "0".
  m.table->Set_ModifiedScore(m.held, 0, "");
  m.table->Set_SignupB(m.held, 4);
  m.table->Set_ScoreB(m.held, 3750);
  EXPECT_EQ(m.table->Score_Text_forSignup(For::Peer, 4, 15), "37.5");
  EXPECT_EQ(m.table->Score_Text_forSignup(For::Peer, 9, 15), "0");
}

TEST(TableTexts, IndividualSeatsCountForByesAndSides) {
  TableMatch m(73, 1, 2, 3, 0);
  // Player 3 is the second player of side A, so the lookup must give side A's 100 as "1" and not
  // side B's 200. The empty fourth seat is enough for the bye mark.
  m.table->Set_ScoreA(m.held, 100);
  m.table->Set_ScoreB(m.held, 200);
  EXPECT_EQ(m.table->Score_Text_forSignup(For::Peer, 3, 73), "1#");
}

TEST(TableTexts, SideScore) {
  TableMatch m(51, 3, 5);
  m.table->Set_ScoreA(m.held, 1500);
  m.table->Set_ImpsA(m.held, 1250);
  // The first of the pair is 1 for an ordinary score and 3 once the score is modified or the table
  // is a bye. Method 33 adds the IMPs in brackets, here 1250 as 12.5; method 2 leaves them out,
  // and so does a side whose score and IMPs are 0.
  EXPECT_EQ(m.table->SideScore_Text(For::Peer, true, 51, 33, kEn), std::make_pair(1, PeerText("15 (12.5 IMP)")));
  EXPECT_EQ(m.table->SideScore_Text(For::Peer, false, 51, 33, kEn), std::make_pair(1, PeerText("0")));
  EXPECT_EQ(m.table->SideScore_Text(For::Peer, true, 51, 2, kEn), std::make_pair(1, PeerText("15")));
  // Slot 1 belongs to side B, yet side A's text gets the "*" too: a change to either side marks
  // the whole table's score.
  m.table->Set_ModifiedScore(m.held, 1, "9");
  EXPECT_EQ(m.table->SideScore_Text(For::Peer, true, 51, 2, kEn), std::make_pair(3, PeerText("15*")));

  TableMatch bye(51, 3, 0);
  bye.table->Set_ScoreA(bye.held, 1800);
  EXPECT_EQ(bye.table->SideScore_Text(For::Peer, true, 51, 2, kCn), std::make_pair(3, PeerText("18" + Text_SelectLanguage(kText_ByeBracketed, kCn))));
  EXPECT_EQ(bye.table->SideScore_Text(For::Peer, true, 51, 2, kEn), std::make_pair(3, PeerText("18(Bye)")));
  // The empty side of a bye has no text at all, not "0", but still carries the 3.
  EXPECT_EQ(bye.table->SideScore_Text(For::Peer, false, 51, 2, kEn), std::make_pair(3, PeerText("")));
}

TEST(TableTexts, ModifiedAndPlainScoreCells) {
  TableMatch m(51, 3, 5);
  // These cells leave an untouched score empty, unlike Score_Text_forSignup, which gives a peer
  // "0".
  EXPECT_EQ(m.table->ModifiedScore_Text(), "");
  EXPECT_EQ(m.table->Score1_Text(), "");
  m.table->Set_ScoreA(m.held, 1250);
  m.table->Set_ImpsB(m.held, -300);
  EXPECT_EQ(m.table->Score1_Text(), "12.5");
  EXPECT_EQ(m.table->Score4_Text(), "-3");
  // Slots count from 0 while the cells count from 1, so slot 1 feeds Score2_Text and slot 2 feeds
  // Score3_Text. The bracketed text shows side A's and side B's scores around the colon: A's is
  // unset, giving "(:20)", and slot 2 does not appear in it.
  m.table->Set_ModifiedScore(m.held, 1, "20");
  m.table->Set_ModifiedScore(m.held, 2, "x");
  EXPECT_EQ(m.table->ModifiedScore_Text(), "(:20)");
  EXPECT_EQ(m.table->Score2_Text(), "20");
  EXPECT_EQ(m.table->Score3_Text(), "x");
}

TEST(TableTexts, PlayedCount) {
  TableMatch m(15, 3, 5, 0, 0, "1~8");
  for (int board = 1; board <= 6; ++board) Complete(m.held, *m.table, board);
  // While boards are outstanding the second text holds the full count in brackets; when all eight
  // are done it is empty and the first gains a tick. Update_RoomsComplete is called after the last
  // results and before the finished text is read.
  EXPECT_EQ(m.table->PlayedCount_Text(), std::make_pair(std::string("6"), std::string("(8)")));
  Complete(m.held, *m.table, 7);
  Complete(m.held, *m.table, 8);
  m.table->Update_RoomsComplete(m.held);
  EXPECT_EQ(m.table->PlayedCount_Text(), std::make_pair(std::string("8√"), std::string("")));
}

TEST(TableTexts, WinnerAndSummary) {
  TableMatch m(51, 3, 5);
  m.table->Set_ScoreA(m.held, 1500);
  m.table->Set_ScoreB(m.held, 1500);
  m.SetMiddle(40, 38, 2, 5);
  std::string text;
  // The return value is the winning entry's number. Scores are level at 15:15, so total points
  // decide: 40 beats 38 and entry 3 wins, although boards won, 2:5, favour entry 5. The text is
  // replaced at each call, not added to.
  EXPECT_EQ(m.table->Dump_Text(text, Lang_English), 3);
  EXPECT_EQ(text, "Score 15:15\r\nTotal points 40:38\r\nBoards won 2:5");
  EXPECT_EQ(m.table->Dump_Text(text, Lang_Chinese), 3);
  EXPECT_EQ(text, "比分 15:15\r\n总分 40:38\r\n赢牌数 2:5");
  // With total points level as well, boards won decide for entry 5; with those level too, the
  // result is 0, no winner.
  m.SetMiddle(40, 40, 2, 5);
  EXPECT_EQ(m.table->Dump_Text(text, Lang_English), 5);
  m.SetMiddle(40, 40, 5, 5);
  EXPECT_EQ(m.table->Dump_Text(text, Lang_English), 0);
  // A score of 0 reads as 0, not as an empty place before the colon.
  m.table->Set_ScoreA(m.held, 0);
  m.table->Set_ScoreB(m.held, 1225);
  EXPECT_EQ(m.table->Dump_Text(text, Lang_English), 5);
  EXPECT_EQ(text, "Score 0:12.25\r\nTotal points 40:40\r\nBoards won 5:5");
  // With side A empty the remaining entry is returned as winner and the single word replaces all
  // three lines, whatever scores are still stored.
  m.table->Set_SignupA(m.held, 0);
  EXPECT_EQ(m.table->Dump_Text(text, Lang_English), 5);
  EXPECT_EQ(text, "Bye");
  m.table->Dump_Text(text, Lang_Chinese);
  EXPECT_EQ(text, "轮空");
}

TEST(TableTexts, TeamGridTexts) {
  TableMatch m(53, 3, 5);
  m.table->Set_ScoreA(m.held, 1800);
  m.table->Set_ScoreB(m.held, 1200);
  m.table->Set_ImpsA(m.held, 2250);
  m.table->Set_ImpsB(m.held, 1000);
  m.table->Set_SessionResultA(m.held, 1100);
  m.SetMiddle(2460, 1980, 5, 3);
  // The last argument picks the side by entry number, so entry 3 reads side A's figures.
  const auto a = m.table->Score_Texts(For::Peer, 53, 33, 3);
  EXPECT_EQ(a.score, "18");
  EXPECT_EQ(a.imps, "22.5");
  EXPECT_EQ(a.session, "11");
  EXPECT_EQ(a.total_points, "2460");
  EXPECT_EQ(a.boards_won, "5");
  EXPECT_TRUE(a.winner);
  // Method 2 blanks the IMPs even though side B has 1000 stored, while a session result that was
  // never set still reads "0".
  const auto b = m.table->Score_Texts(For::Peer, 53, 2, 5);
  EXPECT_EQ(b.score, "12");
  EXPECT_EQ(b.imps, "");
  EXPECT_EQ(b.session, "0");
  EXPECT_FALSE(b.winner);
  // The same table asked for as type 15 gives an empty score and no winner, although entry 3 leads
  // 18 to 12.
  const auto pairs = m.table->Score_Texts(For::Peer, 15, 33, 3);
  EXPECT_EQ(pairs.score, "");
  EXPECT_FALSE(pairs.winner);
}

TEST(TableTexts, PlayData) {
  TableMatch m(53, 3, 5);
  m.table->Set_ScoreA(m.held, 1800);
  m.table->Set_ScoreB(m.held, 1200);
  m.table->Set_ImpsA(m.held, 2250);
  m.table->Set_ImpsB(m.held, 1000);
  m.table->Set_SessionResultA(m.held, 2250);
  m.table->Set_SessionResultB(m.held, 1000);
  // The six texts are score, IMPs and session result, side A before side B in each. Here the
  // session results equal the IMPs, 22.5 to 10, and their places stay empty.
  EXPECT_EQ(m.table->PlayData_Texts(53, 33), (std::vector<std::string>{"18", "12", "22.5", "10", "", ""}));
  // One differing side brings both session texts back: B now has 9 against 10 IMPs, so A's 22.5 is
  // shown again as well.
  m.table->Set_SessionResultB(m.held, 900);
  EXPECT_EQ(m.table->PlayData_Texts(53, 34), (std::vector<std::string>{"18", "12", "22.5", "10", "22.5", "9"}));
  EXPECT_EQ(m.table->PlayData_Texts(53, 31), (std::vector<std::string>{"18", "12", "", "", "22.5", "9"}));
  // The session results now equal the scores, 18 to 12, and are again left empty.
  m.table->Set_SessionResultA(m.held, 1800);
  m.table->Set_SessionResultB(m.held, 1200);
  EXPECT_EQ(m.table->PlayData_Texts(53, 35), (std::vector<std::string>{"18", "12", "", "", "", ""}));
  // A pair type still gives six places, all empty, so a caller can index them without checking the
  // type.
  EXPECT_EQ(m.table->PlayData_Texts(15, 35), std::vector<std::string>(6));
}

TEST(TableTexts, ScoreSheetLine) {
  TableMatch m(15, 3, 5);
  m.table->Set_ScoreA(m.held, 5500);
  m.table->Set_ScoreB(m.held, 4500);
  const std::string unit = ScoringMethod_Unit(2, kEn);
  // Side A is named as North-South and side B as East-West. The unit is taken from
  // ScoringMethod_Unit so that the check covers how the line is put together, not the unit's
  // wording.
  EXPECT_EQ(m.table->ScoresNSEW_Text(For::Peer, 2, kEn), "NS 55" + unit + ", EW 45" + unit);
  m.table->Set_ImpsA(m.held, 250);
  m.table->Set_ImpsB(m.held, -250);
  const std::string u3 = ScoringMethod_Unit(3, kCn);
  const std::string s3 = ScoringMethod_BoardUnitCode(3);
  // Method 3 adds the IMPs fields in brackets with the board's unit, keeping the minus sign: -250
  // becomes "-2.5".
  EXPECT_EQ(m.table->ScoresNSEW_Text(For::Peer, 3, kCn), "南北 55" + u3 + "(2.5" + s3 + "), 东西 45" + u3 + "(-2.5" + s3 + ")");
}

TEST(TableTexts, TeamScorecardSums) {
  TableMatch m(53, 3, 5);
  m.table->Set_ScoreA(m.held, 1800);
  m.table->Set_ScoreB(m.held, 1200);
  m.table->Set_ImpsA(m.held, 2250);
  m.table->Set_ImpsB(m.held, 1000);
  m.table->Set_SessionResultA(m.held, 1100);
  m.table->Set_SessionResultB(m.held, 700);
  // The two numbers are side A's penalty and side B's. The row shows B's 300 as a deduction, "-3",
  // and A's 0 as an empty text.
  m.table->Set_Penalty(m.held, 0, 300);
  auto rows = m.table->TeamScorecard_SumRows(53, 34, kEn).Rows();
  // The size is asserted, not merely expected, because the lines after it index into the rows.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Get_Label(), "Session");
  EXPECT_EQ(rows[0].Get_TextA(), "11");
  EXPECT_EQ(rows[0].Get_TextB(), "7");
  EXPECT_EQ(rows[1].Get_Label(), "IMP");
  EXPECT_EQ(rows[1].Get_TextA(), "22.5");
  EXPECT_EQ(rows[2].Get_Label(), ScoringMethod_Unit(34, kEn));
  EXPECT_EQ(rows[2].Get_TextB(), "12");
  EXPECT_EQ(rows[3].Get_Label(), "Penalty");
  EXPECT_EQ(rows[3].Get_TextA(), "");
  EXPECT_EQ(rows[3].Get_TextB(), "-3");

  // Method 2 of a type-51 table without penalties: the score row alone.
  m.table->Set_Penalty(m.held, 0, 0);
  rows = m.table->TeamScorecard_SumRows(51, 2, kCn).Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Get_Label(), ScoringMethod_Unit(2, kCn));

  // Knockout: carry-over and penalty of this round up to this session.
  TableMatch k(55, 3, 5);
  // Carry-over and penalty share one row, written as carry-over, slash, penalty, with a zero part
  // left empty: A has 550 and no penalty, "5.5/", and B has the reverse, "/-1". The penalty keeps
  // its stored sign here, unlike the 300 shown as "-3" above.
  k.table->Set_Carry(k.held, 550, 0);
  k.table->Set_Penalty(k.held, 0, -100);
  rows = k.table->TeamScorecard_SumRows(55, 31, kCn).Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Get_Label(), Text_SelectLanguage(kText_SessionRow, kCn));
  EXPECT_EQ(rows[2].Get_Label(), Text_SelectLanguage(kText_CarryPenaltyLabel, kCn));
  EXPECT_EQ(rows[2].Get_TextA(), "5.5/");
  EXPECT_EQ(rows[2].Get_TextB(), "/-1");
}

TEST(TableTexts, PlayDataSums) {
  TableMatch m(15, 3, 5);
  m.table->Set_ScoreA(m.held, 6000);
  m.table->Set_ScoreB(m.held, 4000);
  m.table->Set_ImpsA(m.held, 120);
  m.table->Set_ImpsB(m.held, -120);
  // With method 3 the first row shows the IMPs fields under the board's unit, so -120 reads "-1.2"
  // beneath "MP%", and the second row is the score. With method 2 the only row is the score
  // itself, also labelled "MP%", so the label alone does not tell which field a row holds.
  auto rows = m.table->Score_SumRows(3, kEn).Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Get_Label(), "MP%");
  EXPECT_EQ(rows[0].Get_TextB(), "-1.2");
  EXPECT_EQ(rows[1].Get_Label(), ScoringMethod_Unit(3, kEn));
  EXPECT_EQ(m.table->Score_SumRows(13, kEn).Rows()[0].Get_Label(), "IMP");
  rows = m.table->Score_SumRows(2, kEn).Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Get_Label(), "MP%");
  EXPECT_EQ(rows[0].Get_TextA(), "60");
}

TEST(TableTexts, SideNames) {
  TableMatch m(51, 3, 9);
  m.Entry(3, "Blue", {"Ann", "Bob"});
  // Three cases differ: a listed entry gives number and name, a number missing from the list gives
  // "(error)", and 0 gives "(bye)".
  EXPECT_EQ(m.table->SignupName_Text(m.list(), 51, true, Lang_English), "3.Blue");
  EXPECT_EQ(m.table->SignupName_Text(m.list(), 51, false, Lang_English), "9(error)");
  m.table->Set_SignupB(m.held, 0);
  EXPECT_EQ(m.table->SignupName_Text(m.list(), 51, false, Lang_English), "0(bye)");

  TableMatch ind(71, 1, 2, 3, 4);
  ind.Entry(1, "", {"Ann"});
  ind.Entry(3, "", {"Cat"});
  ind.Entry(2, "", {"Bob"});
  // An individual side is its two players, first and third or second and fourth, set side by side
  // with nothing between. Player 4 was never listed and reads "(none)".
  EXPECT_EQ(ind.table->SignupName_Text(ind.list(), 71, true, Lang_English), "1.Ann3.Cat");
  EXPECT_EQ(ind.table->SignupName_Text(ind.list(), 71, false, Lang_English), "2.Bob(none)");
}

// A page joins a side's players with " - "; the kiosk's record keeps the bare "-".
TEST(TableTexts, OneSideOfPlayers) {
  TableMatch m(53, 3, 5);
  // The line-up runs North, East, South, West for the open room, then the same for the closed
  // room. VS_Text drops the leading entry number and the "(C)".
  const std::string names[8] = {"3.Ann(C)", "5.Cat", "3.Bob", "Dan", "5.Eve", "3.Fay", "5.Gus", "3.Hal"};
  m.table->Set_LineUp(m.held, names);
  EXPECT_EQ(m.table->VS_Text(For::Page, true, m.list(), 53, false, Lang_English).Text(), "Bob - Ann");
  // West's name was typed at a pad without the entry number.
  EXPECT_EQ(m.table->VS_Text(For::Page, false, m.list(), 53, false, Lang_English).Text(), "Cat - Dan");
  // The flag true means North-South, not side A: in the closed room the teams sit the other way
  // round, so it gives entry 5's players.
  EXPECT_EQ(m.table->VS_Text(For::Page, true, m.list(), 53, true, Lang_English).Text(), "Gus - Eve");
  EXPECT_EQ(m.table->VS_Text(For::Page, false, m.list(), 53, true, Lang_English).Text(), "Fay - Hal");
  // A pair table shows the open room whatever the room flag says.
  EXPECT_EQ(m.table->VS_Text(For::Page, true, m.list(), 15, true, Lang_English).Text(), "Bob - Ann");
  EXPECT_EQ(m.table->VS_Text(For::Peer, true, m.list(), 53, false), "Bob-Ann");
  EXPECT_EQ(m.table->VS_Text(For::Peer, false, m.list(), 53, true), "Fay-Hal");

  TableMatch ind(73, 1, 2, 3, 0);
  ind.Entry(1, "", {"Ann"});
  ind.Entry(3, "", {"Cat"});
  EXPECT_EQ(ind.table->VS_Text(For::Page, true, ind.list(), 73, false, Lang_English).Text(), "Cat - Ann");
  // No name in the list: the player's number; the bye's seat (0) is left out, not joined.
  EXPECT_EQ(ind.table->VS_Text(For::Page, false, ind.list(), 73, false, Lang_English).Text(), "2");
  EXPECT_EQ(ind.table->VS_Text(For::Peer, true, ind.list(), 73, false), "Cat-Ann");
  EXPECT_EQ(ind.table->VS_Text(For::Peer, false, ind.list(), 73, false), "2");
  TableMatch aw(59, 3, 5);
  aw.Entry(3, "Blue", {});
  aw.Entry(5, "Red", {});
  // For type 59 a side is named by its entry, "Blue", even though no line-up was set and the
  // closed room was asked for.
  EXPECT_EQ(aw.table->VS_Text(For::Page, true, aw.list(), 59, true, Lang_English).Text(), "Blue");
}

// A Mitchell numbers its East-West pairs below zero: each side is named in the reader's language,
// "南北2" on a Chinese page; the kiosk's record keeps the letters ("NS2") in every language.
TEST(TableTexts, MitchellSidesInTheReadersLanguage) {
  TableMatch m(MatchType_Mitchell, 2, -3);
  // The entry has no name of its own, so its two members stand for it. The number -3 is printed as
  // 3, since the side's prefix already tells East-West from North-South.
  m.Entry(-3, "", {"Cat", "Dan"});
  struct Case {
    int language;
    const char* ns_number;
    const char* ew_name;
  };
  for (const Case& c : {Case{Lang_Chinese, "南北2", "东西3.Cat - Dan"}, Case{Lang_English, "NS2", "EW3.Cat - Dan"}}) {
    // No pair 2 in the list and no line-up: the seat is named by its entry's number.
    EXPECT_EQ(m.table->VS_Text(For::Page, true, m.list(), MatchType_Mitchell, false, c.language).Text(), c.ns_number);
    EXPECT_EQ(m.table->VS_Text(For::Page, false, m.list(), MatchType_Mitchell, false, c.language).Text(), "Cat - Dan");
    EXPECT_EQ(m.table->SignupName_Text(m.list(), MatchType_Mitchell, false, c.language), c.ew_name);
    EXPECT_EQ(m.list().NameOrNumber(2, MatchType_Mitchell, c.language), c.ns_number);
  }
  EXPECT_EQ(m.table->VS_Text(For::Peer, true, m.list(), MatchType_Mitchell, false), "NS2");
  EXPECT_EQ(m.table->VS_Text(For::Peer, false, m.list(), MatchType_Mitchell, false), "Cat-Dan");
}

TEST(TableTexts, Title) {
  TableMatch m(15, 3, 5);
  // Null arguments make the table use its own section and session.
  EXPECT_EQ(m.table->Title_Text(nullptr, nullptr, nullptr, kCn), "A 第2轮 7桌");
  EXPECT_EQ(m.table->Title_Text(nullptr, nullptr, nullptr, kEn), "A Round 2 Table 7");
  EXPECT_EQ(SectionRound_Text(m.a, m.session, kEn), "A Round 2");
  m.session->SetRoundName(m.held, "Final");
  // A section passed in takes the place of the table's own, so the title begins with B. A round
  // name replaces the whole "Round 2" wording.
  EXPECT_EQ(m.table->Title_Text(m.session, m.b, nullptr, kEn), "B Final Table 7");
}

TEST(TableTexts, SeatLabelNamesSectionAndRoundOnly) {
  TableMatch m(53, 3, 5);
  EXPECT_EQ(m.table->SeatLabel_Text(nullptr, nullptr, kCn), "A 第2轮");
  EXPECT_EQ(m.table->SeatLabel_Text(nullptr, nullptr, kEn), "A Round 2");
  m.session->SetRoundName(m.held, "Final");
  // The section comes before the session here, the opposite of Title_Text's order.
  EXPECT_EQ(m.table->SeatLabel_Text(m.b, nullptr, kEn), "B Final");
  EXPECT_EQ(m.table->SeatLabel_Text(nullptr, m.session, kCn), "A Final");
}

TEST(TableTexts, PlayerSearchLines) {
  TableMatch m(53, 3, 5);
  const std::string names[8] = {"3.Ann", "5.Cat", "3.Bob", "5.Dan", "5.Eve", "3.ANNA", "5.Gus", "3.Hal"};
  m.table->Set_LineUp(m.held, names);
  // The search ignores case and matches part of a name, so "ann" finds both "3.Ann" and "3.ANNA".
  // Each hit ends with its own line break, the last one included.
  EXPECT_EQ(m.table->FindPlayer_Text("ann", 53, kEn),
            "[3.Ann] in Table 7, open room\r\n[3.ANNA] in Table 7, closed room\r\n");
  // The room named whole, never cut to "开" behind a list's "、".
  EXPECT_EQ(m.table->FindPlayer_Text("ann", 53, kCn), "[3.Ann] 在 7桌开室\r\n[3.ANNA] 在 7桌闭室\r\n");
  // A pair table has one room and no room suffix; the seats go North, South, East, West.
  EXPECT_EQ(m.table->FindPlayer_Text(".", 15, kEn),
            "[3.Ann] in Table 7\r\n[3.Bob] in Table 7\r\n[5.Cat] in Table 7\r\n[5.Dan] in Table 7\r\n");
  EXPECT_EQ(m.table->FindPlayer_Text("zed", 53, kEn), "");
}

TEST(TableTexts, SeatedNames) {
  TableMatch m(53, 3, 5);
  const std::string names[8] = {"3.Ann", "5.Cat", "3.Bob", "5.Dan", "5.Eve", "3.Fay", "5.Gus", "3.Hal"};
  m.table->Set_LineUp(m.held, names);
  const std::string probe[4] = {"5.DAN", "x", "3.ann", "3.Fay"};
  EXPECT_TRUE(m.table->Is_NameSeated("3.ANN", 0));
  EXPECT_FALSE(m.table->Is_NameSeated("3.Ann", 1));
  // The names found keep the spelling of the probe, not of the line-up, but not the probe's order:
  // "3.ann" comes before "5.DAN". Names not seated in the room asked for are dropped, so "3.Fay"
  // appears for room 1 alone.
  EXPECT_EQ(m.table->SeatedNames(probe, 0), (std::vector<std::string>{"3.ann", "5.DAN"}));
  EXPECT_EQ(m.table->SeatedNames(probe, 1), std::vector<std::string>{"3.Fay"});
}

// A table where nothing is played yet has no score: each text of it reads "-", never "0"; one
// result entered (or a score typed by hand) and the 0 is a score again. A bye keeps its mark.
TEST(TableTexts, UnplayedTableShowsNoScore) {
  TableMatch pairs(15, 3, 5, 0, 0, "1~2");
  EXPECT_EQ(pairs.table->Score_Text_forSignup(For::Page, 3, 15).Text(), "-");
  EXPECT_EQ(pairs.table->Score_Text_forSignup(For::Page, 5, 15).Text(), "-");
  EXPECT_EQ(pairs.table->ScoresNSEW_Text(For::Page, 1, kEn).Text(), "NS -, EW -");
  TableMatch teams(51, 3, 5);
  EXPECT_EQ(teams.table->SideScore_Text(For::Page, true, 51, 33, kEn), std::make_pair(1, PageText("-")));
  const auto texts = teams.table->Score_Texts(For::Page, 51, 33, 5);
  EXPECT_EQ(texts.score, "-");
  EXPECT_EQ(texts.session, "-");
  EXPECT_EQ(texts.imps, "-");
  EXPECT_FALSE(texts.winner);
  // What a peer reads of the same tables is the number, never the page's "-".
  EXPECT_EQ(pairs.table->Score_Text_forSignup(For::Peer, 3, 15), "0");
  EXPECT_EQ(pairs.table->Score_Text_forSignup(For::Peer, 5, 15), "0");
  // The line is searched for any "-" rather than compared whole, so the check does not depend on
  // the unit's wording.
  const std::string sheet_line = pairs.table->ScoresNSEW_Text(For::Peer, 1, kEn).Text();
  EXPECT_EQ(sheet_line.find('-'), std::string::npos) << sheet_line;
  EXPECT_EQ(teams.table->SideScore_Text(For::Peer, true, 51, 33, kEn), std::make_pair(1, PeerText("0")));
  EXPECT_EQ(teams.table->SideScore_Text(For::Peer, false, 51, 33, kEn), std::make_pair(1, PeerText("0")));
  const auto peer = teams.table->Score_Texts(For::Peer, 51, 33, 5);
  EXPECT_EQ(peer.score, "0");
  EXPECT_EQ(peer.session, "0");
  EXPECT_EQ(peer.imps, "0");
  EXPECT_EQ(peer.total_points, "0");
  EXPECT_EQ(peer.boards_won, "0");
  EXPECT_FALSE(peer.winner);
  // A typed "0" counts as a score although no board was played, so the page now shows "0" for
  // entry 5.
  teams.table->Set_ModifiedScore(teams.held, 1, "0");
  EXPECT_EQ(teams.table->Score_Texts(For::Page, 51, 33, 5).score, "0");

  // One result out of the table's two boards is enough for the table to count as played.
  Complete(pairs.held, *pairs.table, 1);
  EXPECT_FALSE(pairs.table->Scores_NotPlayed());
  TableMatch bye(15, 3, 0);
  EXPECT_EQ(bye.table->Score_Text_forSignup(For::Peer, 3, 15), "#");
}
