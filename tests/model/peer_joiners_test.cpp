// The peers' joiners in one place: which characters of a text each peer would cut at, and the
// form an older stored text goes out in.
#include "model/peer_joiners.h"

#include <gtest/gtest.h>

#include "model/signup_one.h"

TEST(PeerJoiners, EachPeerCutsAtItsOwnCharacters) {
  const struct {
    const char* text;
    const char* member;   // Member_PeerSeparator
    const char* section;  // SectionName_PeerSeparator
    const char* kiosk;    // SectionName_ForKiosk
  } cases[] = {
      {"E##d", "#", "#", "E__d"},
      {"Cy;Cz", ";", ";", "Cy_Cz"},
      {"Wu,Liu", ",", "", "Wu,Liu"},
      {"甲；乙", "", "；", "甲_乙"},
      {"A#1;B", "#", ";", "A_1_B"},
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
  EXPECT_EQ(PeerJoiners_Replaced("2026 #3##", {kBackupList_Joiner}), "2026 _3__");
}
