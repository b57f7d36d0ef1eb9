#pragma once
// The real-time scores message (530) and the choice, in each pass of the publishing thread,
// of the one section due for it. Both run with the match mutex held by the caller.
#include <set>
#include <string>

#include "core/time_value.h"
#include "devices/comm_msg.h"
#include "online/center_header.h"

class FieldList_kk;
class GroupOne_kk;
class MatchLock;

// A section is sent again once this long has passed since its last upload, either way.
inline constexpr TimeValue kRealtime_IntervalSeconds = 300;
inline constexpr int kRealtimePolicy_Off = -1;
inline constexpr int kRealtimePolicy_AllBoards = 9;

// Keys of message 530.
inline constexpr const char* kRealtimeKey_RoundText = "12";
inline constexpr const char* kRealtimeKey_Tables = "85";
inline constexpr const char* kRealtimeKey_Deals = "86";
inline constexpr const char* kRealtimeKey_PlayData = "87";
inline constexpr const char* kRealtimeKey_Entries = "15";

// The boards of the section's latest session to keep out of the message: with policy 9 none,
// else every board with more results not finished than the policy allows. A result is
// finished when passed out, cancelled or a valid contract result; counted are the results of
// the tables with every seat's entry set and no forfeit (both rooms for team matches).
std::set<int> Realtime_HiddenBoards(const GroupOne_kk& section, int policy);

// Fills message 530 of the section's latest session (nothing but the header without one).
void Realtime_BuildMessage(const GroupOne_kk& section, CommMsg_base& msg, int language,
                           const CenterAccount& account);

// The first due section in field and section order (round-by-round pair and team fields only):
// policy 0 or more, online id above 0, a latest session, |now - last upload| >= 300 s. It is
// stamped with `now`; with a host its field is recomputed, the message filled and the host
// returned. Empty when nothing is due or no centre has been reached (nothing built then).
std::string Realtime_PickDueSection(const MatchLock& held, FieldList_kk& match, const std::string& host_reached,
                                    TimeValue now, int language, const CenterAccount& account, CommMsg_base& msg);
