// The peers' joiners in one place: which characters of a text each peer would cut at, and the
// form an older stored text goes out in.
#include "model/peer_joiners.h"

#include <gtest/gtest.h>

#include "model/signup_one.h"

// A peer cuts its joined text from the left: "##" cuts a member holding it or ending in "#",
// never one with a single "#" inside ("Ann #1"); the centre cuts at any ";" or ","; the kiosks'
// range text at any ";", "；" or "#" of a section name.
TEST(PeerJoiners, EachPeerCutsAtItsOwnCharacters) {
  const struct {
    const char* text;
    const char* member;   // Member_PeerSeparator
    const char* section;  // SectionName_PeerSeparator
    const char* kiosk;    // SectionName_ForKiosk
  } cases[] = {
      {"E##d", "##", "#", "E__d"},
      {"Ann #1", "", "#", "Ann _1"},
      {"#2 Bo", "", "#", "_2 Bo"},
      {"No. 5#", "##", "#", "No. 5_"},
      {"Cy;Cz", ";", ";", "Cy_Cz"},
      {"Wu,Liu", ",", "", "Wu,Liu"},
      {"甲；乙", "", "；", "甲_乙"},
      {"A#1;B", ";", ";", "A_1_B"},
      {"Jean-Luc / Ann", "", "", "Jean-Luc / Ann"},
      {"公开组 A", "", "", "公开组 A"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Member_PeerSeparator(c.text), c.member);
    EXPECT_EQ(SectionName_PeerSeparator(c.text), c.section);
    EXPECT_EQ(SectionName_ForKiosk(c.text), c.kiosk);
    EXPECT_EQ(SectionName_PeerSeparator(SectionName_ForKiosk(c.text)), "");
  }
  // The centre's backup list is cut at "##" only: a single "#" of a file's name stays.
  const struct {
    const char* name;
    const char* sent;
  } backups[] = {{"2026 #3##", "2026 #3__"}, {"2026 Club #3", "2026 Club #3"}, {"A##B#", "A_#B_"}, {"#", "_"}};
  for (const auto& b : backups) {
    EXPECT_EQ(PeerJoiners_Replaced(b.name, {kBackupList_Joiner}), b.sent) << b.name;
    EXPECT_FALSE(PeerJoiner_Cuts(b.sent, kBackupList_Joiner)) << b.name;
  }
}
