/*
 * Checks the entries of a section and the list that holds them: numbering, names in their several
 * forms, JSON records, the random draw and the score texts. EntryMatch supplies a match of the
 * given type with sections a and b, the lock proof, and list(), which is the list of section a.
 * The list files entries under their number while an entry also keeps that number itself, so
 * renumbering and drawing have to change both together. A negative number stands for an East-West
 * pair. Texts are made either for a peer program, where the wording stays fixed, or for a page,
 * where it follows the language.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/random_seam.h"
#include "core/text_bilingual.h"
#include "entry_fixture.h"
#include "model_helpers.h"

namespace {

std::vector<std::string> Members(std::initializer_list<const char*> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

TEST(SignupList, AddAndFind) {
  EntryMatch m(15);
  SignupList_kk& list = m.list();
  SignupOne_kk* e = list.AddEntry(m.held, 5);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Father(), &list);
  EXPECT_EQ(e->Find_Group(), m.a);
  // A number already taken gives null and not the existing entry, so a caller has to test the
  // result before using it.
  EXPECT_EQ(list.AddEntry(m.held, 5), nullptr);
  EXPECT_EQ(list.FindEntry(5), e);
  // 0 is no entry number; the searches treat it as an empty seat.
  EXPECT_EQ(list.FindEntry(0), nullptr);
  EXPECT_EQ(list.FindEntry(6), nullptr);
  std::string section;
  e->SectionName(section);
  EXPECT_EQ(section, "A");
  EXPECT_FALSE(e->Is_Group() || e->Is_Table() || e->Is_Session() || e->Is_Field() || e->Is_Root());
}

TEST(SignupList, RenumberEntryRefilesUnderTheNewNumber) {
  EntryMatch m(15);
  SignupList_kk& list = m.list();
  SignupOne_kk* five = list.AddEntry(m.held, 5);
  list.AddEntry(m.held, 6);
  struct Case {
    int from;
    int to;
    bool done;
  };
  // The cases run in order on one list. 5 to 6 fails because 6 is taken, a 0 on either side is
  // refused, 9 does not exist, 5 to 5 succeeds without a change, and the last case moves the
  // entry. It must stay last, since the earlier ones need entry 5 in place.
  const Case cases[] = {{5, 6, false}, {0, 7, false}, {5, 0, false}, {9, 10, false}, {5, 5, true}, {5, 15, true}};
  for (const Case& c : cases) EXPECT_EQ(list.RenumberEntry(m.held, c.from, c.to), c.done) << c.from << "->" << c.to;
  // The same object is found under the new key, so pointers held elsewhere stay valid through a
  // renumbering.
  EXPECT_EQ(list.FindEntry(15), five);
  EXPECT_EQ(five->Get_EntryNum(), 15);
  EXPECT_EQ(list.FindEntry(5), nullptr);
  EXPECT_EQ(list.Entries().size(), 2u);
}

// Listing the entries only reads them: their ranking groups are the recompute's to reset.
TEST(SignupList, ToVectorListsInNumberOrderAndCountsNumbers) {
  EntryMatch m(15);
  // Entry 3 is added before entry 1, so the order checked below comes from the numbers and not
  // from the order of adding.
  m.list().AddEntry(m.held, 3)->Set_RankGroup(m.held, 4);
  m.list().AddEntry(m.held, 1)->Set_RankGroup(m.held, 2);
  m.b->SignupList(m.held).AddEntry(m.held, 3);
  // The null element shows that old contents are dropped: with it kept, the size would be 3.
  std::vector<SignupOne_kk*> v{nullptr};
  m.list().Entries_toVector(v, true);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0]->Get_EntryNum(), 1);
  EXPECT_EQ(v[0]->Get_RankGroup(), 2);
  EXPECT_EQ(v[1]->Get_RankGroup(), 4);
  std::map<int, int> counts;
  m.list().Count_EntryNums(counts);
  // The counts add up over several lists, so number 3, used in both sections, reaches 2.
  m.b->SignupList().Count_EntryNums(counts);
  EXPECT_EQ(counts[3], 2);
  EXPECT_EQ(counts[1], 1);
}

TEST(SignupOne, NamesAndMemberTexts) {
  EntryMatch m(15);
  SignupOne_kk* ew = m.list().AddEntry(m.held, -3);
  const MatchLock& held = m.held;
  // The mark "(C)" is part of the stored member text. Pair names leave it out, as the expectations
  // below show.
  ew->Set_Members(held, Members({"Ann(C)", "Bob"}));
  m.list().AddEntry(m.held, 4)->Set_Members(held, Members({"Cy"}));
  // Match type 0 lets the section say whether the number carries its side. A peer's record keeps
  // the letters and the bare "-" whatever the language; a page names the side in its language
  // and joins the players with " - ".
  EXPECT_EQ(ew->NumberedName(For::Peer, 0, false), "EW3.Ann-Bob");
  EXPECT_EQ(ew->NumberedName(For::Peer, 15, false), "-3.Ann-Bob");
  EXPECT_EQ(ew->NumberedName(For::Peer, 15, true), "EW3.Ann-Bob");
  EXPECT_EQ(ew->DisplayName(For::Peer, 15), "Ann-Bob");
  EXPECT_EQ(ew->DisplayName(For::Page, 15).Text(), "Ann - Bob");
  // A page names the side whatever type its caller passes: the same entry reads the same on
  // every page ("EW3" on the score table, its scorecard's title and header alike).
  for (const int type : {0, 15}) {
    EXPECT_EQ(ew->NumberedName(For::Page, type, Lang_Chinese).Text(), "东西3.Ann - Bob");
    EXPECT_EQ(ew->NumberedName(For::Page, type, Lang_English).Text(), "EW3.Ann - Bob");
    EXPECT_EQ(ew->NumberText(For::Page, type, Lang_English).Text(), "EW3");
    EXPECT_EQ(m.list().FindEntry(4)->NumberText(For::Page, type, Lang_Chinese).Text(), "南北4");
    EXPECT_EQ(m.list().NumberedName_ofNum(-3, type, Lang_English), "EW3.Ann - Bob");
    EXPECT_EQ(m.list().NumberedName_ofNum(-3, type, Lang_Chinese), "东西3.Ann - Bob");
  }
  // The list answers "-" both for 0 and for a number without an entry, so a caller needs no search
  // of its own first.
  EXPECT_EQ(m.list().NumberedName_ofNum(0, 15, Lang_English), "-");
  EXPECT_EQ(m.list().NumberedName_ofNum(9, 15, Lang_English), "-");
  EXPECT_EQ(m.list().FindEntry(4)->DisplayName(For::Peer, 15), "");  // a pair needs two members

  SignupOne_kk* team = m.list().AddEntry(m.held, 7);
  team->Set_Name(held, "Blue");
  team->Set_Members(held, Members({"Ann(C)", "(coach)", "Bob"}));
  // The match type decides what names the entry: the team name for 51, the first member with its
  // mark for 71, the pair for 11, and nothing for 99.
  EXPECT_EQ(team->DisplayName(For::Peer, 51), "Blue");
  EXPECT_EQ(team->DisplayName(For::Peer, 71), "Ann(C)");
  EXPECT_EQ(team->DisplayName(For::Peer, 11), "Ann");  // no hanging "-" for the unnamed member
  EXPECT_EQ(team->DisplayName(For::Peer, 99), "");
  // In the members text "(C)" becomes a plus sign, the separator follows the language, and a
  // member that is just a bracketed word stays as it is.
  EXPECT_EQ(team->MembersText(Lang_English), "Ann+, (coach), Bob");
  EXPECT_EQ(team->MembersText(Lang_Chinese), "Ann+、(coach)、Bob");
  EXPECT_EQ(team->MemberText(0), "Ann");
  // An index past the last member gives an empty text instead of failing.
  EXPECT_EQ(team->Member_At(5), "");
  std::vector<std::string> names;
  team->Collect_PlayerNames(names, true);
  // The player names keep their marks here and carry the entry number in front.
  EXPECT_EQ(names, Members({"7.Ann(C)", "7.(coach)", "7.Bob"}));
}

TEST(SignupOne, MembersJoinedReadsLinesAndCleans) {
  SignupOne_kk e;
  const MatchLock held(e);
  // Commas, CR, LF and CR LF all separate members. Blanks and tabs around a name and before its
  // bracket go, and empty pieces are dropped, so the double comma and the final line break add no
  // member.
  e.Set_MembersJoined(held, " Ann\t(C) ,,Bob\r\nCy\rDee\n ");
  EXPECT_EQ(e.Members(), Members({"Ann(C)", "Bob", "Cy", "Dee"}));
  EXPECT_EQ(e.MembersJoined(), "Ann(C),Bob,Cy,Dee");
  // Cleaning trims the two ends but keeps the blank inside the text.
  EXPECT_EQ(SignupField_Clean("\t  a b \t "), "a b");
}

TEST(SignupOne, EastWestTestsOnlyForMitchellTypes) {
  EntryMatch m(51);
  std::vector<SignupOne_kk*> v{m.list().AddEntry(m.held, -1), m.list().AddEntry(m.held, 2)};
  // The vector does hold a negative number, yet type 51 has no East-West pairs, so the sign alone
  // does not decide.
  EXPECT_FALSE(SignupVector_HasEWPairs(v, 51));
  EXPECT_TRUE(SignupVector_HasEWPairs(v, 11));
  EXPECT_FALSE(m.list().HasEWPairs(51));
  EXPECT_TRUE(m.list().HasEWPairs(19));
  EXPECT_FALSE(SignupVector_SeveralGroups(v));
  // An entry of section b makes the vector span two sections; the two before it share one.
  v.push_back(m.b->SignupList(m.held).AddEntry(m.held, 1));
  EXPECT_TRUE(SignupVector_SeveralGroups(v));
}

TEST(SignupOne, SelectionRowsAndByeRow) {
  EntryMatch m(15);
  SignupOne_kk* e = m.list().AddEntry(m.held, -2);
  const MatchLock& held = m.held;
  e->Set_Members(held, Members({"Ann", "Bob"}));
  e->Set_Rank(held, 3);
  std::vector<SignupOne_kk*> v{e};
  auto rows = SignupSelection_Items(v, 15, true, Lang_English);
  ASSERT_EQ(rows.size(), 1u);
  // The flag true adds the rank after a tab; with false the row ends at the name.
  EXPECT_EQ(rows[0].second, "EW2.Ann - Bob\t3");
  EXPECT_EQ(SignupSelection_Items(v, 15, false, Lang_Chinese)[0].second, "东西2.Ann - Bob");
  auto bye = m.list().ByeText(15, true, Lang_English);
  ASSERT_EQ(bye.size(), 2u);
  // The bye row comes first and carries number 0, which no entry can have, so choosing it cannot
  // be mistaken for choosing an entry. With false that row is left out.
  EXPECT_EQ(bye[0].first, 0);
  EXPECT_EQ(bye[0].second, Text_SelectLanguage(kText_ByeRow, Lang_English));
  EXPECT_EQ(bye[1].second, "EW2.Ann - Bob");
  ASSERT_EQ(m.list().ByeText(15, false, Lang_Chinese).size(), 1u);
  EXPECT_EQ(m.list().ByeText(15, false, Lang_Chinese)[0].second, "东西2.Ann - Bob");
}

TEST(SignupOne, RecordRoundTrip) {
  SignupOne_kk e;
  Json::Value empty = WrittenRecord(e);
  // A new entry may leave the value null or make it an empty object; both mean that nothing was
  // stored.
  EXPECT_TRUE(empty.isNull() || empty.empty());

  const MatchLock held(e);
  e.Set_EntryNum(held, 12);
  e.Set_Name(held, "Blue");
  e.Set_PhoneDigits(held, "1234");
  e.Set_Leader(held, "Lee");
  e.Set_Coach(held, "Cox");
  e.Set_EliminatedRound(held, 2);
  e.Set_CarryOver(held, 350);
  e.Set_Penalty(held, -200);
  e.Set_PresetRank(held, -1);
  // Mark and Total are set to show that they are not stored: ten other fields are set and ten keys
  // are written. Both read back as 0.
  e.Set_Mark(held, 1);
  e.Set_Members(held, Members({"Ann(C)", "Bob"}));
  e.Set_Total(held, 999);
  Json::Value record = WrittenRecord(e);
  EXPECT_EQ(record["1"].asInt(), 12);
  EXPECT_EQ(record["2"].asString(), "Blue");
  EXPECT_EQ(record["9"].asString(), "Ann(C),Bob");
  EXPECT_EQ(record["a"].asString(), "1234");
  // The exact key list guards the record format: a field that begins to be written, or stops,
  // fails here.
  EXPECT_EQ(record.getMemberNames(),
            (std::vector<std::string>{"1", "2", "3", "5", "6", "7", "9", "a", "b", "c"}));

  SignupOne_kk back;
  back.JsonIO(held, record, false);
  EXPECT_EQ(back.Get_EntryNum(), 12);
  EXPECT_EQ(back.Get_Coach(), "Cox");
  EXPECT_EQ(back.Get_Penalty(), -200);
  EXPECT_EQ(back.Get_PresetRank(), -1);
  EXPECT_EQ(back.Members(), e.Members());
  EXPECT_EQ(back.Get_Mark(), 0);
  EXPECT_EQ(back.Get_Total(), 0);
}

TEST(SignupList, RecordKeepsLaterDuplicate) {
  EntryMatch m(51);
  Json::Value record;
  Json::Value list(Json::arrayValue);
  Json::Value one;
  one["1"] = 4;
  one["2"] = "Old";
  list.append(one);
  one["2"] = "New";
  list.append(one);
  // An array element that is not an object is skipped and does not spoil the entries before it.
  list.append("not a record");
  record["1"] = list;
  m.list().AddEntry(m.held, 9);
  m.list().JsonIO(m.held, record, false);
  // Reading replaces the list, so entry 9 from before the read is gone.
  EXPECT_EQ(m.list().FindEntry(9), nullptr);
  ASSERT_NE(m.list().FindEntry(4), nullptr);
  EXPECT_EQ(m.list().FindEntry(4)->Get_Name(), "New");
  EXPECT_EQ(m.list().FindEntry(4)->Father(), &m.list());

  Json::Value out;
  SignupList_kk empty;
  empty.JsonIO(MatchLock(empty), out, true);
  // An empty list writes no key at all, not an empty array.
  EXPECT_FALSE(out.isMember("1"));
}

TEST(SignupList, FindPlayer) {
  EntryMatch m(51);
  SignupOne_kk* e = m.list().AddEntry(m.held, 3);
  const MatchLock& held = m.held;
  e->Set_Name(held, "Blue");
  // The full-width brackets are stored as ordinary ones, as the search result "Ann(C)" shows.
  e->Set_Members(held, Members({"Ann（C）", "Bob"}));
  SignupOne_kk* red = m.list().AddEntry(m.held, 1);
  red->Set_Name(held, "Red");
  red->Set_Members(held, Members({"Annie"}));
  // The search matches part of a name, so "Ann" also finds Annie. It minds upper and lower case,
  // and lists the hits by entry number with a CR LF after each.
  EXPECT_EQ(m.list().FindPlayerText("Ann", Lang_English), "1.Red: Annie\r\n3.Blue: Ann(C)\r\n");
  EXPECT_EQ(m.list().FindPlayerText("ann", Lang_English), "");
}

TEST(SignupList, DrawRenumbersThroughTheSeam) {
  auto fill = [](EntryMatch& m) {
    // The name records the number before the draw, so afterwards it shows where an entry came
    // from.
    for (int n = 1; n <= 8; ++n) m.list().AddEntry(m.held, n)->Set_Name(m.held, "T" + std::to_string(n));
  };
  EntryMatch m1(51), m2(51);
  fill(m1);
  fill(m2);
  Random_Seed(7);
  // The listed numbers 2 and 5 keep their entries; the other six are shuffled among 1, 3, 4, 6, 7
  // and 8.
  m1.list().EntryNums_Except(m1.held, {2, 5});
  Random_Seed(7);
  m2.list().EntryNums_Except(m2.held, {2, 5});

  std::set<int> numbers;
  std::set<std::string> names;
  bool moved = false;
  for (const auto& [number, entry] : m1.list().Entries()) {
    // Key and entry number must agree after the draw, or a later search would return the wrong
    // entry.
    EXPECT_EQ(number, entry->Get_EntryNum());
    numbers.insert(number);
    names.insert(entry->Get_Name());
    if (entry->Get_Name() != "T" + std::to_string(number)) moved = true;
    EXPECT_EQ(m2.list().FindEntry(number)->Get_Name(), entry->Get_Name());  // same seed, same draw
  }
  EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Eight different names show that no entry was lost or filed twice.
  EXPECT_EQ(names.size(), 8u);
  EXPECT_EQ(m1.list().FindEntry(2)->Get_Name(), "T2");
  EXPECT_EQ(m1.list().FindEntry(5)->Get_Name(), "T5");
  // This holds for the fixed seed; another seed could by chance leave the six entries where they
  // were.
  EXPECT_TRUE(moved);
}

TEST(SignupOne, QuotientAndCounters) {
  SignupOne_kk e;
  const MatchLock held(e);  // filed in no match: nothing to lock, and the proof covers it
  struct Case {
    int pf, pa, quotient;
  };
  // The quotient is in hundredths and cut to a whole number: 1000 * 100 / 300 = 333. With nothing
  // against, it is the points for times 100; with nothing for, it is minus the points against
  // times 100. Neither case divides by zero, and -50 against 0 gives 0.
  for (const Case& c : {Case{1800, 0, 180000}, Case{0, 900, -90000}, Case{0, 0, 0}, Case{1000, 300, 333},
                        Case{-50, 0, 0}}) {
    e.Set_PointsFor(held, c.pf);
    e.Set_PointsAgainst(held, c.pa);
    EXPECT_EQ(e.Quotient(), c.quotient) << c.pf << "/" << c.pa;
  }
  // The text stays empty until one of the three counters is set, and then shows won, tied and lost
  // in that order.
  EXPECT_EQ(e.WinTieLossText(), "");
  e.Set_MatchesTied(held, 1);
  EXPECT_EQ(e.WinTieLossText(), "0/1/0");
  e.Set_MatchesWon(held, 3);
  e.Set_MatchesLost(held, 2);
  EXPECT_EQ(e.WinTieLossText(), "3/1/2");
}

TEST(SignupOne, ScoreRankAndEliminatedTexts) {
  EntryMatch m(15);
  SignupOne_kk* e = m.list().AddEntry(m.held, 1);
  const MatchLock& held = m.held;
  e->Set_Total(held, 1250);
  e->Set_SecondTotal(held, 330);
  e->Set_CarryOver(held, 100);
  e->Set_Penalty(held, 50);
  EXPECT_EQ(e->PenaltyTotal(0), -50);
  std::string second = "x";
  // Scores are kept in hundredths: 1250 + 100 carried over - 50 penalty = 1300, shown as 13
  // without trailing zeros. For method 2 the second text is emptied, so the old "x" does not
  // survive.
  EXPECT_EQ(e->Total_Text(For::Peer, 2, second, 0), "13");
  EXPECT_EQ(second, "");
  EXPECT_EQ(e->Total_Text(For::Peer, 3, second, 0), "13");
  EXPECT_EQ(second, "3.3");
  e->Set_Total(held, -1300);
  // The same terms on a negative total: -1300 + 100 - 50 = -1250, shown as -12.5.
  EXPECT_EQ(e->Total_Text(For::Peer, 2, second, 0), "-12.5");

  e->Set_Rank(held, 4);
  EXPECT_EQ(e->RankText(false), "4");
  e->Set_PresetRank(held, 2);
  // A preset rank puts the computed rank in brackets; it does not replace it.
  EXPECT_EQ(e->RankText(false), "(4)");
  e->Set_PresetRank(held, 0);
  e->Set_Rank(held, -1);
  // A negative rank is hidden unless the flag asks for it, while rank 0 stays empty even with the
  // flag.
  EXPECT_EQ(e->RankText(false), "");
  EXPECT_EQ(e->RankText(true), "-1");
  e->Set_Rank(held, 0);
  EXPECT_EQ(e->RankText(true), "");

  EXPECT_EQ(e->EliminatedText(Lang_English), "");
  e->Set_EliminatedRound(held, 3);
  // The round stands apart from its word in English ("Out3" read as one word).
  EXPECT_EQ(e->EliminatedText(Lang_English), "Out 3");
  EXPECT_EQ(e->EliminatedText(Lang_Chinese), "汰3");
}

}  // namespace
