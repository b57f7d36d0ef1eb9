/*
 * Turns changes of boards and scores into director's-log entries. The three writers work out where
 * an entry belongs (section, round/session, table), compose its text with FillBoth and pass both
 * to WndField_TDLog_Add, which readies the journal and stores the entry. A table whose section or
 * session is not found gets no entry.
 */
#include "devices/handler/room_change_log.h"

#include "core/text_bilingual.h"
#include "devices/handler/td_log_updates.h"
#include "model/room_change.h"
#include "model/td_log.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model/tree_node.h"

namespace {

// The literal filled in both languages with bilingual values, each in its own language.
std::string FillBoth(const char* literal, const std::vector<std::string>& values) {
  // The language constants index this array, so they must stay 0 and 1.
  std::string halves[2];
  for (const int language : {Lang_Chinese, Lang_English}) {
    // At most three values; a literal leaves those it does not name.
    std::string in_language[3];
    // An empty value stays an empty string in both languages, so the later values keep their
    // places: the second value still fills %2.
    for (size_t i = 0; i < values.size() && i < 3; ++i)
      if (!values[i].empty()) in_language[i] = Text_SelectLanguage(values[i], language);
    halves[language] = Text_Fill(literal, language, {in_language[0], in_language[1], in_language[2]});
  }
  // Equal halves are stored once as plain text; only texts that differ are joined into a bilingual
  // one.
  return halves[Lang_Chinese] == halves[Lang_English] ? halves[Lang_English]
                                                      : Text_Bilingual(halves[Lang_Chinese], halves[Lang_English]);
}

}  // namespace

int WndField_TDLog_AddRoomChange(const MatchLock& held, const MatchFile_kk* match, Log_TD_list& log,
                                 const TableOne_kk& table, const RoomChange& change, int kind,
                                 const char* changed_literal) {
  MATCH_CHECK_OR(held, table, 0);
  const GroupOne_kk* group = table.Find_Group();
  const SessionOne_kk* session = table.Find_Session();
  // A return of 0 can therefore mean an unplaced table as well as a change without lines.
  if (group == nullptr || session == nullptr) return 0;
  // The sign carries the room: table 5 is logged as 5 for the open room and as -5 for any other.
  const int signed_table = change.Room() == Room_Open ? table.Get_TableNum() : -table.Get_TableNum();
  int added = 0;
  // The flags are tested in order, so was_empty counts only for a line neither added nor removed.
  // Such a first result is logged bare, without the "changed" wording.
  for (const RoomChange::Line& line : change.Lines(table)) {
    std::string text;
    if (line.added)
      text = kText_BoardAddedLog;
    else if (line.removed)
      text = FillBoth(kText_BoardRemovedLog, {line.before});
    else if (line.was_empty)
      text = line.after;
    else
      text = FillBoth(changed_literal, {line.before, line.after});
    WndField_TDLog_Add(match, log, group->Get_GroupId(), session->Get_RSnum().Code(), signed_table, kind,
                       std::to_string(line.board), text);
    ++added;
  }
  return added;
}

void WndField_TDLog_AddTableScore(const MatchLock& held, const MatchFile_kk* match, Log_TD_list& log,
                                  const TableOne_kk& table, const char* literal, const std::vector<std::string>& values) {
  MATCH_CHECK(held, table);
  const GroupOne_kk* group = table.Find_Group();
  const SessionOne_kk* session = table.Find_Session();
  if (group == nullptr || session == nullptr) return;
  // A table's score stands for all its boards, which the field tree then marks.
  WndField_TDLog_Add(match, log, group->Get_GroupId(), session->Get_RSnum().Code(), table.Get_TableNum(),
                     TDLog_ServerChange, table.Board_List(), FillBoth(literal, values));
}

// Takes no table, so there is no lookup that can fail. The key used here, TDLog_SectionCode at
// table 0, is also the one WndField_TDLog_DropSession files older entry scores under.
void WndField_TDLog_AddEntryScore(const MatchLock& held, const MatchFile_kk* match, Log_TD_list& log,
                                  const GroupOne_kk& section, const char* literal, const std::vector<std::string>& values) {
  MATCH_CHECK(held, section);
  WndField_TDLog_Add(match, log, section.Get_GroupId(), TDLog_SectionCode, 0, TDLog_ServerChange, "",
                     FillBoth(literal, values));
}
