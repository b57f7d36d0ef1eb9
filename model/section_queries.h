#pragma once
// Questions other code asks of a section that need no member of it, and the texts of the
// round/session numbers and real-time upload policies.
#include <optional>
#include <string>
#include <vector>

#include "core/reader_text.h"
#include "model/round_number.h"

class CellBaseNode_withFatherNode;
class GroupOne_kk;
class MatchLock;

inline constexpr const char* kText_ScheduleDate = "日期||Date||<其它>";

// "第3轮" / "Round 3", then " " and the session (shown from 1) when it is above 0 or
// `with_session` is set.
std::string RSnum_NameText(const RSnum_kk& number, bool with_session, int language);
// The centre's schedule names a round in the director's language.
PeerText RSnum_NameText(ForPeer reader, const RSnum_kk& number, bool with_session, int language);

// The match type of the node's field (the node itself when it is a field); 0 outside a field.
int Node_FieldType(const CellBaseNode_withFatherNode* node);
// The section that stands for the field: its first section when the field is scored across
// the field, otherwise the section itself.
GroupOne_kk* Node_CurrentSession(GroupOne_kk* section);
// Its online id (0 without it): a field ranked across its sections publishes under the first
// section's.
int Node_CurrentSessionArg(const GroupOne_kk* section);
void Node_CurrentSessionCall(const MatchLock& held, GroupOne_kk* section, int id);

// The name of a real-time upload policy in the language; "error" for an unknown policy.
std::string UploadPolicy_Text(int policy, int language);

// A printed title's field and section: "Open A"; the field name alone for an empty section.
std::string FieldSection_Title(const std::string& field_name, const std::string& section_name);
// The one form of a sheet's title: event, section, round and session, then the sheet and what
// it shows ("Open A Round 1 Session 2 Board contrast"). Empty pieces are left out, and a section
// named as its field is named once, so no doubled or trailing blank is left.
std::string SheetTitle_Compose(const std::string& field_name, const std::string& section_name,
                               const std::string& round_session, const std::string& sheet);

// --- avoidance groups: the text as stored, read through the bounded number-list reader ---
// The numbers of one group (or any stored number-list text), none when it would expand beyond
// the reader's bound.
std::optional<std::vector<int>> AvoidGroups_Numbers(const std::string& group);
// The groups, full-width forms made ASCII, split at ";"; none for an empty text.
std::vector<std::string> AvoidGroups_Split(const std::string& text);
// Group k (from 1); "None" when the text is empty or has no such group.
std::string AvoidGroups_Group(const std::string& text, int k);
// The positions (from 1) of the groups that hold the number, as a list in the language.
std::string AvoidGroups_OfEntry(const std::string& text, int number, int language);
