/*
 * Builds the line-up list for one session: header fields first, then one row per table that has
 * both teams, each team found in the group's entry list by its number. The result is all or
 * nothing, and an empty returned text means success.
 */
#include "online/lineup_upload.h"

#include <vector>

#include "core/text_bilingual.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "online/online_texts.h"

std::string Online_LineUp_TableList_Build(Online_LineUp_TableList& list, const GroupOne_kk& group,
                                          const SessionOne_kk& session, int language, TimeValue home_deadline,
                                          TimeValue away_deadline, const PeerText& password) {
  list = Online_LineUp_TableList();
  list.Set_RSCode(session.Get_RSnum().Code());
  // The session's name in the director's language.
  list.Set_RoundText(session.RoundSessionText(For::Peer, language));
  list.Set_HomeDeadline(home_deadline);
  list.Set_AwayDeadline(away_deadline);
  list.Set_Password(password);

  const SignupList_kk& entries = group.SignupList();
  for (const auto& [number, table] : session.Tables()) {
    const int home_num = table->Get_SignupA();
    const int away_num = table->Get_SignupB();
    // Number 0 marks a seat without a team. Skipping it before the lookup keeps a bye from being
    // refused as a missing team.
    if (home_num == 0 || away_num == 0) continue;
    const SignupOne_kk* home = entries.FindEntry(home_num);
    const SignupOne_kk* away = entries.FindEntry(away_num);
    if (!home || !away) {
      // Rows and header fields are already in the list by now, so it is replaced whole: if the
      // third table fails, the first two do not stay behind.
      list = Online_LineUp_TableList();
      return Text_SelectLanguage(kText_LineUpTeamMissing, language);
    }
    if (home->Get_Name().empty() || away->Get_Name().empty()) {
      list = Online_LineUp_TableList();
      return Text_SelectLanguage(kText_LineUpTeamUnnamed, language);
    }
    Online_LineUp_TableList::LineUp_Table_one row;
    row.Set_TableNum(number);
    row.Set_HomeNum(home_num);
    row.Set_AwayNum(away_num);
    row.Set_HomeName(PeerText_Plain(home->Get_Name()));
    row.Set_AwayName(PeerText_Plain(away->Get_Name()));
    row.home_members = home->TaggedMembers(For::Peer);
    row.away_members = away->TaggedMembers(For::Peer);
    list.Tables().push_back(std::move(row));
  }
  return {};
}
