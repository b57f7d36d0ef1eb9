#pragma once
// The online line-up list of one team session as it is sent to the centre (message 527):
// both teams of every seated table with their members, the seats left for the teams to fill.
#include <string>

#include "core/time_value.h"
#include "model/upload_records.h"

class GroupOne_kk;
class SessionOne_kk;

// Refused, in the language, with kText_LineUpTeamMissing when a table's team is missing from
// the entry list and with kText_LineUpTeamUnnamed when a team has no name; the list is then
// left empty and nothing may be sent. Tables with a bye are skipped. The caller holds the match mutex.
[[nodiscard]] std::string Online_LineUp_TableList_Build(Online_LineUp_TableList& list, const GroupOne_kk& group,
                                                        const SessionOne_kk& session, int language,
                                                        TimeValue home_deadline, TimeValue away_deadline,
                                                        const PeerText& password);
