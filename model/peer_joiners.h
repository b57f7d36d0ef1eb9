#pragma once
// The joiners the peers' forms put between texts the director types, kept in one place. A peer
// cuts its joined text at each joiner from the left, so a text that holds its joiner, or (a joiner
// of two characters) ends in the joiner's start, reaches that peer cut; where such a text is typed
// or imported it is refused, and one stored before (an older match file) goes out with the
// character replaced (PeerJoiners_Replaced). Any other text, "Ann #1" among the pads' "##", goes
// out whole.
#include <initializer_list>
#include <string>

// A four-pad table's list of its players (161): the tagged member names.
inline constexpr const char* kPadPlayers_Joiner = "##";
// The members text of the centre's entry lists: members joined by one, a member's name, note and
// rate by the other.
inline constexpr const char* kMembersText_MemberJoiner = ";";
inline constexpr const char* kMembersText_PartJoiner = ",";
// The range text a self-print kiosk sends ("A#1~3;B"): parts joined by ";" or its full-width
// form, a part's section name ended by "#". The kiosk reads the section names from its list.
inline constexpr const char* kRangeList_PartJoiner = ";";
inline constexpr const char* kRangeList_WidePartJoiner = "；";
inline constexpr const char* kRangeList_SectionEnd = "#";
// The centre's list of online backups (593): the names the backups were sent with, joined.
inline constexpr const char* kBackupList_Joiner = "##";
// What stands for a joiner's character in a text sent to the peer that splits at it.
inline constexpr const char* kPeerJoiner_Stand_in = "_";

// True when a peer that cuts a text joined with `joiner` at each joiner from the left would not
// find `text` whole between two joiners: it holds the joiner, or its end and the joiner after it
// form the joiner earlier ("Ann#" before "##").
bool PeerJoiner_Cuts(const std::string& text, const char* joiner);
// The first of `joiners`, in their order, that cuts `text` (PeerJoiner_Cuts); "" when none.
std::string PeerJoiners_FirstCutting(const std::string& text, std::initializer_list<const char*> joiners);
// `text` with as few characters as it takes replaced by kPeerJoiner_Stand_in that none of
// `joiners` cuts it.
std::string PeerJoiners_Replaced(const std::string& text, std::initializer_list<const char*> joiners);

// A section name's character that the kiosk's range text splits at (";", "；", "#"), or "".
std::string SectionName_PeerSeparator(const std::string& name);
// The section name as the kiosks read it: whole, those characters replaced.
std::string SectionName_ForKiosk(const std::string& name);
