/*
 * Checks the texts a session returns about who sits where, the list of seated names and the import
 * of online line-ups. The tests file one session through SessionMatch, add tables to it and
 * compare the answers in one or both languages. For the checks, an empty string means nothing to
 * report. Seats are plain indexes: 0 to 3 are North, East, South and West of the open room, 4 to 7
 * the same in the closed room.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "entry_fixture.h"
#include "model/seating_checks.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "model/upload_records.h"
#include "model_helpers.h"

namespace {

constexpr int kCn = 0;
constexpr int kEn = 1;

std::string Sel(const char* literal, int language) { return Text_SelectLanguage(literal, language); }

// Files round 1, session 0 in the section a of EntryMatch and keeps the match type, because
// AddTable takes it again for every table.
struct SessionMatch : EntryMatch {
  SessionOne_kk* session = nullptr;
  int type;

  explicit SessionMatch(int match_type) : EntryMatch(match_type), type(match_type) {
    session = FileNewSession(held, *this->a, RSnum_kk(1, 0));
  }
  // Names fill the seats from index 0, and a shorter list leaves the later seats alone. c and d
  // are the third and fourth entries of an individual table; 0 is an empty seat or a bye.
  TableOne_kk* Table(int number, int entry_a, int entry_b, std::vector<std::string> names = {}, int c = 0,
                     int d = 0) {
    TableOne_kk* table = session->AddTable(held, number, entry_a, entry_b, c, d, "1~2", type);
    for (size_t i = 0; i < names.size(); ++i) table->Set_PlayerName(held, static_cast<int>(i), names[i]);
    return table;
  }
  void Team(int number, std::vector<std::string> members) { list().AddEntry(held, number)->Set_Members(held, members); }
};

}  // namespace

TEST(RepeatedNames, IndividualEventsAreNotChecked) {
  SessionMatch m(73);
  TableOne_kk* t = m.Table(1, 1, 2, {}, 3, 4);
  const std::string names[4] = {"", "x", "x", ""};
  EXPECT_EQ(m.session->Check_RepeatedNames(names, t, false, kEn), "");
}

TEST(RepeatedNames, EmptyAndRepeatedNamesOfTheLineUp) {
  SessionMatch m(15);
  TableOne_kk* t = m.Table(1, 1, 2);
  const std::string empty[4] = {"5.Li", "", "5.Wu", "6.Ma"};
  EXPECT_EQ(m.session->Check_RepeatedNames(empty, t, false, kCn), "牌手名不能为空.");
  EXPECT_EQ(m.session->Check_RepeatedNames(empty, t, false, kEn), Sel(kText_PlayerNameEmpty, kEn));
  // 5.Li and 5.LI count as one name: the comparison ignores case.
  const std::string repeated[4] = {"5.Li", "6.Ma", "5.Wu", "5.LI"};
  EXPECT_EQ(m.session->Check_RepeatedNames(repeated, t, false, kEn), "Repeated player names[cn:重复的牌手名]");
}

TEST(RepeatedNames, PairEventIgnoresThePadsOwnTable) {
  SessionMatch m(15);
  TableOne_kk* t4 = m.Table(4, 1, 2, {"1.A1", "2.B1", "1.A2", "2.B2"});
  m.Table(5, 3, 4, {"3.C1", "4.D1", "3.C2", "4.D2"});
  m.Table(6, 5, 0, {"5.E1", "9.X", "5.E2", "9.Y"});  // a bye: not counted
  const std::string same[4] = {"1.A1", "2.B1", "1.A2", "2.B2"};
  EXPECT_EQ(m.session->Check_RepeatedNames(same, t4, false, kEn), "");
  // 1.A1 sits at table 4 itself and 9.X at a bye table, so neither is reported. 4.D2 and 3.c1 are
  // found at table 5, the latter stored as 3.C1; the message keeps the spelling passed in.
  const std::string taken[4] = {"1.A1", "4.D2", "9.X", "3.c1"};
  // Found names go in the order third, first, second, fourth.
  EXPECT_EQ(m.session->Check_RepeatedNames(taken, t4, false, kCn), "4.D2、3.c1: 已在5桌, 重复的牌手名.");
}

TEST(RepeatedNames, TeamEventChecksTheOtherRoomOfTheSameMatch) {
  SessionMatch m(53);
  m.Table(1, 3, 4, {"3.A", "4.B", "3.C", "4.D", "4.E", "3.F", "4.G", "3.H"});
  // Table 2 holds names in its closed room alone, so the flag decides whether 5.S is seen: false
  // checks an open-room line-up, true a closed-room one.
  TableOne_kk* t2 = m.Table(2, 5, 6, {"", "", "", "", "6.P", "5.Q", "6.R", "5.S"});
  const std::string lineup[4] = {"5.s", "6.T", "5.U", "6.V"};
  EXPECT_EQ(m.session->Check_RepeatedNames(lineup, t2, false, kCn), "5.s: 已在2桌闭室, 重复的牌手名.");
  EXPECT_EQ(m.session->Check_RepeatedNames(lineup, t2, false, kEn),
            "5.s: already seated at table 2, closed room[cn:重复的牌手名].");
  // For the closed room itself the closed room of table 2 is not looked at.
  EXPECT_EQ(m.session->Check_RepeatedNames(lineup, t2, true, kEn), "");
  const std::string other[4] = {"3.h", "6.T", "5.U", "6.V"};
  EXPECT_EQ(m.session->Check_RepeatedNames(other, t2, true, kEn),
            "3.h: already seated at table 1, closed room[cn:重复的牌手名].");
}

TEST(LineUpStatus, SeatOrderAndMessages) {
  SessionMatch m(53);
  m.Team(3, {"A", "C"});
  TableOne_kk* t = m.Table(3, 3, 4);
  // One problem is returned per call: all eight seats are empty here, and South is named first.
  EXPECT_EQ(m.session->LineUp_StatusText(kCn), "3桌, 南: 出场表为空.");
  EXPECT_EQ(m.session->LineUp_StatusText(kEn), "Table 3, South: the line-up is empty.");
  t->Set_PlayerName(m.held, 2, "3.A");
  // 3.c is accepted for member C: membership ignores case, unlike the check for a name seated
  // twice.
  t->Set_PlayerName(m.held, 0, "3.c");
  EXPECT_EQ(m.session->LineUp_StatusText(kEn), "Table 3, East: the line-up is empty.");
  t->Set_PlayerName(m.held, 1, "4.B");
  t->Set_PlayerName(m.held, 3, "4.D");
  EXPECT_EQ(m.session->LineUp_StatusText(kEn), "Table 3, South (closed room): the line-up is empty.");
  // The closed room: the home team sits East-West.
  const std::string closed[4] = {"4.E", "3.Z", "4.G", "3.A"};
  // Room 1 writes seats 4 to 7, so 3.Z lands on East and 3.A on West. 3.A also sits open South,
  // but East is examined before West, so the stranger is reported before the repeat.
  t->Set_RoomLineUp(m.held, closed, 1);
  EXPECT_EQ(m.session->LineUp_StatusText(kCn), "3桌, 东 (闭室): 3.Z 不在这个队中.");
  EXPECT_EQ(m.session->LineUp_StatusText(kEn), "Table 3, East (closed room): 3.Z is not on this team.");
  t->Set_PlayerName(m.held, 5, "3.C");
  EXPECT_EQ(m.session->LineUp_StatusText(kEn), "Table 3, West (closed room): 3.A is seated twice.");
  t->Set_PlayerName(m.held, 7, "3.a");  // another case is another name here; entry 4 is not listed
  EXPECT_EQ(m.session->LineUp_StatusText(kEn), "");
}

// A name typed with a placeholder in it is shown as typed, not filled with the table number.
TEST(LineUpStatus, ANameHoldingAPlaceholderIsShownAsTyped) {
  SessionMatch m(53);
  m.Team(3, {"A", "C"});
  TableOne_kk* t = m.Table(3, 3, 4);
  const std::string open[4] = {"3.c", "4.B", "3.A", "4.D"};
  t->Set_RoomLineUp(m.held, open, 0);
  // If the number were filled in after the name, table 3 would turn this name into 3.3.
  const std::string closed[4] = {"4.E", "3.%1", "4.G", "3.A"};
  t->Set_RoomLineUp(m.held, closed, 1);
  EXPECT_EQ(m.session->LineUp_StatusText(kCn), "3桌, 东 (闭室): 3.%1 不在这个队中.");
  EXPECT_EQ(m.session->LineUp_StatusText(kEn), "Table 3, East (closed room): 3.%1 is not on this team.");
}

TEST(LineUpStatus, IndividualAndByeTablesPass) {
  SessionMatch ind(71);
  ind.Table(1, 1, 2, {}, 3, 4);
  EXPECT_EQ(ind.session->LineUp_StatusText(kEn), "");
  SessionMatch pairs(15);
  pairs.Table(1, 1, 0);
  EXPECT_EQ(pairs.session->LineUp_StatusText(kEn), "");
}

TEST(DuplicateTeams, ByesAndRepeatedEntries) {
  SessionMatch m(15);
  m.Table(1, 1, 0);
  EXPECT_EQ(m.session->Check_DuplicateTeams(kEn), "");
  // A 0 on the other side counts as a bye too, which makes two; the limit is 1.
  m.Table(2, 0, 2);
  EXPECT_EQ(m.session->Check_DuplicateTeams(kCn), "轮空最多1个");
  EXPECT_EQ(m.session->Check_DuplicateTeams(kEn), "Too many byes (at most 1)[cn:轮空最多1个]");
  m.Table(3, 6, 4);
  m.Table(4, 5, 6);
  // The byes come first in ascending order.
  EXPECT_EQ(m.session->Check_DuplicateTeams(kEn), Text_ReplaceAll(Sel(kText_MaxByes, kEn), "%1", "1"));
  m.session->DeleteTable_byNum(m.held, 2);
  EXPECT_EQ(m.session->Check_DuplicateTeams(kCn), "队号6,在这轮多次出现.");
  // -2 sorts below 6, so it is reported although 6 still appears twice.
  m.Table(5, -2, -2);
  EXPECT_EQ(m.session->Check_DuplicateTeams(kEn), "Team -2 plays more than once in this round[cn:队号-2,在这轮多次出现]");

  // Type 59 accepts an entry drawn against itself, which type 15 has just rejected for -2.
  SessionMatch aw(59);
  aw.Table(1, 3, 3);
  EXPECT_EQ(aw.session->Check_DuplicateTeams(kEn), "");
}

TEST(DuplicateTeams, IndividualRoundAllowsThreeEmptySeats) {
  SessionMatch m(73);
  m.Table(1, 1, 2, {}, 3, 0);
  // Table 1 has one 0 and table 2 has two, which reaches the limit of 3; the 0 at table 3 is the
  // fourth.
  m.Table(2, 4, 0, {}, 0, 5);
  EXPECT_EQ(m.session->Check_DuplicateTeams(kEn), "");
  m.Table(3, 6, 7, {}, 8, 0);
  EXPECT_EQ(m.session->Check_DuplicateTeams(kCn), "轮空最多3个");
}

TEST(SessionPlayerSearch, LinesNotFoundAndIndividual) {
  SessionMatch m(15);
  // Table 2 is added before table 1, yet the lines come out by table number. The text ann matches
  // inside Hannah, ignoring case, and 5.Anne is left out because table 3 is a bye.
  m.Table(2, 1, 2, {"1.Ann", "2.Bob", "1.Cat", "2.Dan"});
  m.Table(1, 3, 4, {"3.Hannah", "", "", ""});
  m.Table(3, 5, 0, {"5.Anne", "", "", ""});
  EXPECT_EQ(m.session->FindPlayer_Text("ann", kEn), "[3.Hannah] in Table 1\r\n[1.Ann] in Table 2\r\n");
  EXPECT_EQ(m.session->FindPlayer_Text("zed", kEn), "Not found\r\n");
  SessionMatch ind(73);
  EXPECT_EQ(m.session->FindPlayer_Text("zed", kCn), "没有找到\r\n");
  EXPECT_EQ(ind.session->FindPlayer_Text("ann", kEn), "An individual event is not searched");
  EXPECT_EQ(ind.session->FindPlayer_Text("ann", kCn), "个人赛,不检查");
}

TEST(SeatedPlayerNames, StrippedInSeatOrder) {
  SessionMatch m(53);
  // The entry prefix and the (c) mark are stripped. Names come out per room as North, South, East,
  // West, so seats 0, 2, 1, 3 give A, C, B, D; E is seated twice and listed twice.
  m.Table(1, 3, 4, {"3.A(c)", "4.B", "3.C", "D", "4.E", "3.F", "4.E", "3.H"});
  m.Table(2, 5, 0, {"5.X", "", "", ""});
  std::vector<std::string> names{"kept"};
  m.session->Collect_SeatedPlayerNames(names);
  // "D" was typed at a pad without its entry number: it is the player all the same.
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "A", "C", "B", "D", "E", "E", "F", "H"}));
  SessionMatch ind(71);
  ind.Table(1, 1, 2, {"1.A", "2.B", "3.C", "4.D"}, 3, 4);
  names.clear();
  ind.session->Collect_SeatedPlayerNames(names);
  EXPECT_TRUE(names.empty());
}

TEST(OnlineLineUpImport, SetsEverySeatOfListedTables) {
  SessionMatch m(53);
  TableOne_kk* t2 = m.Table(2, 3, 4, {"old", "old", "old", "old", "old", "old", "old", "old"});
  TableOne_kk* t1 = m.Table(1, 5, 6, {"keep"});
  Online_LineUp_TableList list;
  // Five seats of the row stay unset, and the import empties those seats at table 2 instead of
  // leaving the old names.
  Online_LineUp_TableList::LineUp_Table_one row;
  row.Set_TableNum(2);
  row.Set_OpenSouth(PeerText_Plain("3.S"));
  row.Set_OpenNorth(PeerText_Plain("3.N"));
  row.Set_ClosedEast(PeerText_Plain("3.E"));
  list.Tables().push_back(row);
  // The session has no table 9: the row is ignored and no table is created for it.
  row.Set_TableNum(9);
  list.Tables().push_back(row);
  m.session->Import_OnlineLineUp(m.held, list);
  const std::string expected[8] = {"3.N", "", "3.S", "", "", "3.E", "", ""};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t2->Get_PlayerName(i), expected[i]) << i;
  EXPECT_EQ(t1->Get_PlayerName(0), "keep");
  EXPECT_EQ(m.session->Tables().size(), 2u);
}
