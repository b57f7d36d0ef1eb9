#pragma once
// The joiners the peers' forms put between texts the director types, kept in one place. A text
// holding a character of its peer's joiner reaches that peer cut, so where such a text is typed
// or imported it is refused, and one stored before (an older match file) goes out with the
// character replaced (PeerJoiners_Replaced).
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

// The first character (UTF-8) of `joiners`, in their order, that `text` holds; "" when none.
std::string PeerJoiners_FirstHeld(const std::string& text, std::initializer_list<const char*> joiners);
// `text` with every character of `joiners` replaced by kPeerJoiner_Stand_in.
std::string PeerJoiners_Replaced(const std::string& text, std::initializer_list<const char*> joiners);

// A section name's character that the kiosk's range text splits at (";", "；", "#"), or "".
std::string SectionName_PeerSeparator(const std::string& name);
// The section name as the kiosks read it: whole, those characters replaced.
std::string SectionName_ForKiosk(const std::string& name);
