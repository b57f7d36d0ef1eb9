/*
 * Shows the entries of one section as a table and carries out the commands of its row menu and
 * window menu. The free functions build content and menus from the data they are handed;
 * TeamList_Logic adds the state (section, filter, sort order), the locking and the dialogs. A
 * command reads what it needs under the match mutex, releases it for the dialog, then locks again,
 * looks the section up afresh and writes. No pointer into the match is kept across a dialog,
 * because the match may change meanwhile. After a change the table is rebuilt through FillList.
 */
#include "sheets/team_list.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "core/core_texts.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_list.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "dialogs/model/dialog_texts.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/entry_dialogs.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/signup_list.h"
#include "model/table_texts.h"
#include "sheets/sheet_texts.h"

namespace {

using Cell = GridInfo_kk::Grid_CellInfo_kk;
using Row = GridInfo_kk::Grid_RowInfo_kk;

// What the batch carry-over takes: adding 0 would change nothing.
constexpr const char* kCarryNotZero = "非0的带分||a carry-over other than 0||<其它>";
// %1 is filled by AddCarry with the first entry whose sum does not fit.
constexpr const char* kCarryBeyond =
    "%1: 带分超出范围, 未改.||%1: the carry-over would go out of range; nothing was changed.||<其它>";
constexpr const char* kDrawRefused =
    "轮已经开始,不能抽签.||The round has begun. No draw can be made(cn:轮已经开始,不能抽签).||<其它>";
constexpr const char* kAvoidanceNote =
    "用逗号分隔不相遇的队,用分号分隔多组(例如11,13;17,18,19表示11、13号队不相遇，17、18、19号不相遇)||"
    "Separate the teams that must not meet with commas and the groups with semicolons (e.g. 11,13;17,18,19: "
    "11 and 13 do not meet, 17, 18 and 19 do not meet)||<其它>";

// One column of the table: its heading, the weight given to its heading cell, and the alignment of
// that cell.
struct Column {
  const char* header;
  float weight;
  int alignment;
};
// The order is a contract with TeamList_BuildRows, which adds ten cells per row in this same order
// and reaches the carry-over heading by its index 5. Insert or move a column in both places.
const Column kColumns[] = {
    {kText_EntryNoColumn, 5.0f, DrawText_Center},
    // A club's long name (thirty Chinese characters) on two lines beside the members, who wrap
    // too: the members' column gives up the room.
    {"队名/城市名||Team/City||<其它>", 30.0f, DrawText_Left},
    {" 队员|| Member||<其它>", 48.0f, DrawText_Left},
    {" 领队|| Leader||<其它>", 7.0f, DrawText_Left},
    {kText_CoachLabel, 7.0f, DrawText_Left},
    {kText_CarryColumn, 5.0f, DrawText_Center},
    {kText_PenaltyLabel, 5.0f, DrawText_Center},
    {kText_ScoreColumn, 7.0f, DrawText_Center},
    {"状态||State||<其它>", 5.0f, DrawText_Center},
    {kText_RankColumn, 6.0f, DrawText_Center},
};

// The last four characters (UTF-8), the whole text when shorter.
std::string LastFourChars(const std::string& text) {
  // Walks backwards and counts only bytes that start a character; UTF-8 continuation bytes have
  // the bit form 10xxxxxx and are skipped. "13800001234" gives "1234". The index runs one above
  // the byte it looks at, so the unsigned value never goes below 0, and an empty text skips the
  // loop.
  int chars = 0;
  for (size_t i = text.size(); i > 0; --i) {
    if ((static_cast<unsigned char>(text[i - 1]) & 0xC0) != 0x80 && ++chars == 4) return text.substr(i - 1);
  }
  return text;
}

std::string Amount(long long hundredths) { return Hundredths_ToText(hundredths, true, false); }

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

Cell TextCell(const std::string& text, int alignment) {
  // Body cells pass weight 0; the column weights are set on the heading cells of the template row.
  Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText(text, 0);
  cell.Set_Alignment(alignment);
  return cell;
}

Cell ClickCell(const std::string& text, int number) {
  Cell cell = TextCell(text, DrawText_Left);
  // The cell carries the entry number, not a pointer or a row index, so a click still names the
  // right entry after sorting or filtering. OnEntryClick takes such a number and looks the entry
  // up again.
  cell.Click().Set_ID(TeamList_ClickEntry);
  cell.Click().Set_Second(number);
  return cell;
}

}  // namespace

GroupOne_kk* TeamList_FindGroup(FieldList_kk& match, const TeamList_State& state, FieldOne_kk** field) {
  // The section is found by field name and section id on every call. The result points into the
  // match, so the methods below call this under a Hold and drop the pointer with it.
  FieldOne_kk* found = match.FindField_byName(state.field_name);
  GroupOne_kk* group = found != nullptr ? found->FindGroup_byId(state.section_id) : nullptr;
  // The field is reported only together with a group: a caller that got a group may use the field
  // without a test of its own.
  if (field != nullptr) *field = group != nullptr ? found : nullptr;
  return group;
}

SheetGridContent TeamList_BuildRows(const FieldOne_kk* field, const GroupOne_kk* group, const TeamList_State& state,
                                    int language, std::vector<int>* entry_numbers) {
  SheetGridContent sheet;
  // Without a field or a group the sheet still gets its title and headings, and no rows. A section
  // that has gone thus shows as an empty table.
  const bool found = field != nullptr && group != nullptr;
  sheet.title = Utf8_ToWide(SheetTitle_Compose(found ? field->Get_FieldName() : "", found ? group->Get_GroupName() : "", "",
                                               Text_SelectLanguage(kText_SignupSheet, language)));

  Row& header = sheet.grid.TemplateRow();
  for (const Column& column : kColumns) {
    Cell cell = GridInfo_kk::Grid_CellInfo_kk_byText(Text_SelectLanguage(column.header, language), column.weight);
    cell.Set_Alignment(column.alignment);
    GridInfo_kk::AddCell(header, cell);
  }
  // The English heading is split over two texts, "Carry" and "over". Language 0 has its whole
  // heading in the first text.
  if (language != 0) header.Cells()[5].Set_SecondText("over");

  // Cleared before the early return, so numbers of an earlier section do not survive an empty
  // table.
  if (entry_numbers != nullptr) entry_numbers->clear();
  if (field == nullptr || group == nullptr) return sheet;

  // A filter beyond the reader's bound names no entry.
  std::optional<std::vector<int>> filter;
  // No value in `filter` means that no filter is set, while an empty list means a filter that
  // matches nobody. A filter text that cannot be read becomes the empty list and hides all rows.
  if (!state.filter.empty()) filter = AvoidGroups_Numbers(state.filter).value_or(std::vector<int>{});
  const std::string avoidance = group->Get_AvoidanceText();
  const int match_type = field->Get_MatchType();

  std::vector<SignupOne_kk*> entries;
  group->SignupList().Entries_toVector(entries, true);
  // SelectionRows makes the same sort choice, so that the dialogs list the entries in the order of
  // the table. Change both together.
  SignupVector_SortRanking(entries, state.sort_by_rank ? 7 : 0, field->Get_ScoringMethod());
  // A total marked "scaled" or "unranked" is explained on the page that shows it.
  sheet.subtitle = SignupVector_TotalMarkNotes(entries, language);
  for (const SignupOne_kk* entry : entries) {
    const int number = entry->Get_EntryNum();
    // Recorded before the two tests below, so entry_numbers holds the whole section in sorted
    // order, including entries that the filter or the rank test hides.
    if (entry_numbers != nullptr) entry_numbers->push_back(number);
    if (filter && !Contains(*filter, number)) continue;
    if (state.hide_negative && entry->Get_Rank() < 0) continue;
    Row row;
    GridInfo_kk::AddCell(row, TextCell(entry->NumberText(For::Page, match_type, language).Text(), DrawText_Center));
    Cell name = ClickCell(entry->Get_Name(), number);
    if (!avoidance.empty()) name.Set_CornerNote(AvoidGroups_OfEntry(avoidance, number, language));
    GridInfo_kk::AddCell(row, name);
    GridInfo_kk::AddCell(row, ClickCell(entry->MembersText(language), number));
    Cell leader = TextCell(entry->Get_Leader(), DrawText_Left);
    // The end of the phone number goes under the leader's name; the row menu's team dialog has the
    // full number.
    leader.Set_SecondText(LastFourChars(entry->Get_PhoneDigits()));
    GridInfo_kk::AddCell(row, leader);
    GridInfo_kk::AddCell(row, TextCell(entry->Get_Coach(), DrawText_Left));
    GridInfo_kk::AddCell(row, TextCell(Amount(entry->Get_CarryOver()), DrawText_Center));
    GridInfo_kk::AddCell(row, TextCell(Amount(entry->PenaltyTotal(0)), DrawText_Center));
    // A knockout has no running total, and an unranked entry has none to show either, so both get
    // the no-total text. The mark set on the next lines explains a special total.
    const bool no_total = match_type == MatchType_TeamKnockout || entry->Get_Unranked();
    Cell score = TextCell(no_total ? kText_NoTotal : Amount(entry->StandingTotal()), DrawText_Center);
    score.Set_SecondText(entry->TotalMark_Text(language));
    score.Set_NoteUnder(true);  // the total keeps the size of the figures beside it
    GridInfo_kk::AddCell(row, score);
    GridInfo_kk::AddCell(row, TextCell(entry->EliminatedText(language), DrawText_Center));
    GridInfo_kk::AddCell(row, TextCell(entry->RankText(true), DrawText_Center));
    sheet.grid.Rows().push_back(std::move(row));
  }
  return sheet;
}

PopupMenu_Model TeamList_RowMenu(int match_type, const std::string& numbered_name, int language) {
  const auto label = [language](const char* literal) { return Text_SelectLanguage(literal, language); };
  // A knockout turns off three items: the penalty, the carry-over and its batch form. A Swiss team
  // event turns off only the penalty. Items that do not apply stay in the menu greyed out, so the
  // menu keeps its shape across match types.
  const bool knockout = match_type == MatchType_TeamKnockout;
  // Penalties of these types are given at the tables.
  const bool table_penalties = match_type == MatchType_MitchellSameBoards || match_type == MatchType_HowellSameBoards ||
                               match_type == MatchType_PairSwiss || match_type == MatchType_TeamSwiss ||
                               match_type == MatchType_TeamRoundRobin || knockout ||
                               match_type == MatchType_IndividualSwiss;
  PopupMenu_Model menu;
  menu.AddItem(TeamListMenu_TeamInfo, label("队信息...||Team info...||<其它>") + "[" + numbered_name + "]");
  menu.AddSeparator();
  menu.AddItem(TeamListMenu_Penalty, label("罚分...||Penalty score...||<其它>"), !table_penalties);
  menu.AddItem(TeamListMenu_CarryOver, label("带分...||Carry over score...||<其它>"), !knockout);
  menu.AddItem(TeamListMenu_BatchCarry, label("批量增加带分...||Add carry over in batch[cn:批量增加带分]...||<其它>"),
               !knockout);
  menu.AddSeparator();
  menu.AddItem(TeamListMenu_Eliminate, label("淘汰...||Eliminate[cn:淘汰]...||<其它>"));
  menu.AddItem(TeamListMenu_PresetRank, label("预设名次...||Set ranks in advance...||<其它>"));
  menu.AddItem(TeamListMenu_BatchRank, label("预设名次(批量)...||Set ranks in advance (batch)...||<其它>"));
  return menu;
}

void TeamList_AppendGridMenu(PopupMenu_Model& menu, const std::string& avoidance_text, bool hide_negative,
                             bool sort_by_rank, int language) {
  const auto label = [language](const char* literal) { return Text_SelectLanguage(literal, language); };
  menu.AddSeparator();
  menu.AddItem(TeamListMenu_Draw, label("抽签...||Draw by lot[cn:抽签]...||<其它>"));
  menu.AddItem(TeamListMenu_Avoidance,
               label("瑞赛对阵回避...||Teams that must not meet in the Swiss[cn:瑞赛对阵回避]...||<其它>"));
  // The submenu exists only while avoidance groups are stored. Group k, counted from 0, gets the
  // id TeamListMenu_ShowAll + k + 1: "11,13;17,18,19" takes ShowAll + 1 and ShowAll + 2. The ids
  // above ShowAll are therefore open-ended, and GridMenu reads an id it does not otherwise know
  // there as a group.
  if (!avoidance_text.empty()) {
    menu.BeginSubmenu(label("显示回避||Show Avoidance[cn:显示回避]||<其它>"));
    menu.AddItem(TeamListMenu_ShowAll, label("显示全部||Show All||<其它>"));
    const std::vector<std::string> groups = AvoidGroups_Split(avoidance_text);
    for (size_t k = 0; k < groups.size(); ++k)
      menu.AddItem(TeamListMenu_ShowAll + static_cast<int>(k) + 1, groups[k]);
    menu.EndSubmenu();
  }
  menu.AddItem(TeamListMenu_HideNegative,
               label("隐藏负名次的队||The team with hidden negative rankings[cn:隐藏负名次的队]||<其它>"), true,
               hide_negative);
  menu.AddItem(TeamListMenu_FindPlayer, label("查找牌手||Find Player[cn:查找牌手]||<其它>"));
  menu.AddSeparator();
  menu.AddItem(TeamListMenu_SortByRank, label("按名次排序||Sort by ranking[cn:按名次排序]||<其它>"), true,
               sort_by_rank);
  menu.AddSeparator();
  menu.AddItem(TeamListMenu_Import, label("导入...||Import[cn:导入]...||<其它>"));
  menu.AddItem(TeamListMenu_AppendImport, label(kText_AppendImport));
}

// The match mutex for one short read or write; the seams assert it is not held.
class TeamList_Logic::Hold {
 public:
  // The lock is taken in the initializer list, before holding_ becomes true, and is released after
  // the destructor body has set it back to false. The flag thus changes only while the mutex is
  // held. Do not nest two Holds: the end of the inner one would clear the flag while the outer
  // still holds the mutex. match_.match must not be null.
  explicit Hold(TeamList_Logic& logic) : logic_(logic), lock_(*logic.match_.match) { logic_.holding_ = true; }
  ~Hold() { logic_.holding_ = false; }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  // The model's setters and the recalculation ask for this lock as an argument, which ties a write
  // to a live Hold.
  const MatchLock& Proof() const { return lock_; }

 private:
  TeamList_Logic& logic_;
  const MatchLock lock_;
};

bool TeamList_Logic::OpenSection(int section_id) {
  // Without a match the state and the table stay untouched.
  if (match_.match == nullptr) return false;
  bool found = false;
  {
    Hold hold(*this);
    FieldOne_kk* holder = nullptr;
    for (const auto& field : match_.match->Fields())
      if (field->FindGroup_byId(section_id) != nullptr) holder = field.get();
    found = holder != nullptr;
    // Recalculated under the same lock and before FillList, so the table that follows shows
    // current standings.
    if (found && match_.recalc) match_.recalc(hold.Proof(), section_id);
    // A section gone meanwhile shows an empty table rather than an older one.
    state_.field_name = found ? holder->Get_FieldName() : std::string();
    state_.section_id = found ? section_id : 0;
  }
  // The filter and the hidden negative ranks belong to the section shown before, so they are
  // reset. The sort order is kept from section to section.
  state_.filter.clear();
  state_.hide_negative = false;
  FillList();
  return found;
}

void TeamList_Logic::FillList() {
  // The content is declared outside the lock because ShowRows must run after the mutex is
  // released. It holds copies only, so the match may change while the rows are shown.
  SheetGridContent content;
  if (match_.match == nullptr) {
    content = TeamList_BuildRows(nullptr, nullptr, state_, Language(), &entry_numbers_);
  } else {
    Hold hold(*this);
    FieldOne_kk* field = nullptr;
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, &field);
    content = TeamList_BuildRows(field, group, state_, Language(), &entry_numbers_);
  }
  ShowRows(content);
}

namespace {

// What the row menu and its commands read of the clicked entry before a dialog.
struct EntrySnapshot {
  // Holds plain copies, so a dialog can stay open for any time without touching the match.
  int match_type = 0;
  std::string numbered_name;
  std::string name, phone, leader, coach, members;
  int eliminated = 0;
  int preset_rank = 0;
  int penalty = 0;  // negative
  int carry_over = 0;
  int last_round = 0;
};

}  // namespace

void TeamList_Logic::OnEntryClick(int entry_number) {
  if (match_.match == nullptr) return;
  int match_type = 0;
  std::string numbered_name;
  {
    Hold hold(*this);
    FieldOne_kk* field = nullptr;
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, &field);
    SignupOne_kk* entry = group != nullptr ? group->SignupList().FindEntry(entry_number) : nullptr;
    // Returning here also releases the lock. The name and match type were copied out because the
    // popup below runs without it.
    if (entry == nullptr) return;  // gone since the table was built
    match_type = field->Get_MatchType();
    numbered_name = entry->NumberedName(For::Page, 0, Language()).Text();
  }
  const int id = RunPopup(TeamList_RowMenu(match_type, numbered_name, Language()));
  // 0 means that nothing was chosen. RowCommand looks the entry up once more, since it may have
  // gone while the menu was open.
  if (id != 0) RowCommand(id, entry_number);
}

std::vector<std::pair<int, std::string>> TeamList_Logic::SelectionRows(bool all_ascending) {
  // Lists all entries of the section, also those the filter hides in the table. With all_ascending
  // the list keeps the order of Entries_toVector, as the draw wants it; otherwise it is sorted
  // like the table.
  Hold hold(*this);
  FieldOne_kk* field = nullptr;
  GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, &field);
  if (group == nullptr) return {};
  std::vector<SignupOne_kk*> entries;
  group->SignupList().Entries_toVector(entries, true);
  if (!all_ascending) SignupVector_SortRanking(entries, state_.sort_by_rank ? 7 : 0, field->Get_ScoringMethod());
  return SignupSelection_Items(entries, field->Get_MatchType(), !all_ascending, Language());
}

bool TeamList_Logic::Selected(const std::string& caption, std::vector<int>& numbers) {
  CDlgSignupList_Selected dialog;
  dialog.Set_Language(Language());
  dialog.title = Text_SelectLanguage(caption, Language());
  dialog.heading = Text_SelectLanguage(kText_SignupRankHeading, Language());
  dialog.rows = SelectionRows(false);
  // `numbers` is written only on OK. Row_PresetRank relies on this, as it hands in a list that
  // already has a value.
  if (!RunSelected(dialog)) return false;
  numbers = dialog.result;
  return true;
}

// What a Row_ method gets: the command, the entry number, the language as read once at the start,
// and the snapshot of the entry.
struct TeamList_Logic::RowCmd {
  int id = 0;
  int entry_number = 0;
  int language = 0;
  EntrySnapshot was;
};

struct TeamList_Logic::EntryScores {
  // Carry-over and penalty (stored positive) by entry number, read under the mutex.
  explicit EntryScores(const GroupOne_kk& group) {
    // Copies the numbers and keeps no entry pointers, so the record stays usable after an import
    // has replaced entries.
    for (const auto& [number, entry] : group.SignupList().Entries())
      of[number] = {entry->Get_CarryOver(), entry->Get_Penalty()};
  }
  std::map<int, std::pair<int, int>> of;
};

// Compares the scores now with those taken before a write, reports each difference and answers
// whether there was one. The caller holds the lock throughout and passes it on to the log.
bool TeamList_Logic::LogScoreChanges(const MatchLock& held, const GroupOne_kk& group, const EntryScores& before) {
  bool changed = false;
  for (const auto& [number, entry] : group.SignupList().Entries()) {
    const auto was = before.of.find(number);
    // An entry that is new since the record counts as having had 0 and 0. An imported entry with a
    // carry-over of 250 is logged as a change from 0 to 250; one without scores is not logged.
    const std::pair<int, int> old = was != before.of.end() ? was->second : std::pair<int, int>{0, 0};
    const std::pair<int, int> now = {entry->Get_CarryOver(), entry->Get_Penalty()};
    if (old == now) continue;
    // Set before the test for a log callback: the caller must save a change even where nothing
    // logs it.
    changed = true;
    if (!match_.log_score) continue;
    // The entry as the list names it, in each language.
    const std::string name = Text_Bilingual(entry->NumberedName(For::Page, 0, Lang_Chinese).Text(),
                                            entry->NumberedName(For::Page, 0, Lang_English).Text());
    // A penalty reads as what it takes away, as the list shows it.
    if (old.first != now.first)
      match_.log_score(held, group, kText_CarryChangedLog,
                       {Hundredths_ToText(old.first, true, true), Hundredths_ToText(now.first, true, true), name});
    // Penalties are stored positive and logged negative: a change from 0 to 300 goes out as 0 and
    // -300.
    if (old.second != now.second)
      match_.log_score(held, group, kText_PenaltyChangedLog,
                       {Hundredths_ToText(-std::abs(old.second), true, true),
                        Hundredths_ToText(-std::abs(now.second), true, true), name});
  }
  return changed;
}

void TeamList_Logic::SaveScores(bool changed) {
  // Called after the Hold has ended, since the save callback is one of the seams that must not run
  // under the mutex.
  if (changed && match_.save_now) match_.save_now();
}

void TeamList_Logic::WriteEntries(const std::vector<int>& numbers, bool recompute,
                                  const std::function<void(const MatchLock&, SignupOne_kk&)>& change) {
  // The one path for writing to entries from the row commands: record the scores, apply the
  // change, log the differences and recalculate under one lock, then save. Because the lock is
  // taken here, a caller must not hold it, and `change` must neither lock nor open a dialog.
  bool scores_changed = false;
  {
    Hold hold(*this);
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr);
    if (group == nullptr) return;
    const EntryScores before(*group);
    // An entry that has gone since the dialog opened is skipped. A number that occurs twice is
    // changed twice, which matters for a change that adds.
    for (const int number : numbers)
      if (SignupOne_kk* entry = group->SignupList().FindEntry(number)) change(hold.Proof(), *entry);
    // Logged before the recalculation and in the same lock, so that no other writer's change can
    // slip into the comparison.
    scores_changed = LogScoreChanges(hold.Proof(), *group, before);
    if (recompute && match_.recalc) match_.recalc(hold.Proof(), state_.section_id);
  }
  SaveScores(scores_changed);
}

template <class Dialog, class Fill, class Write>
bool TeamList_Logic::Row_EditInDialog(const RowCmd& c, bool (TeamList_Logic::*run)(Dialog&), bool recompute,
                                      Fill fill, Write write) {
  // The shared course of a command with a dialog of its own: fill it from the snapshot, run it
  // without the lock, then write its values to the clicked entry. Cancel writes nothing and
  // returns false, so RowCommand leaves the table alone.
  Dialog dialog;
  dialog.Set_Language(c.language);
  fill(dialog, c.was);
  if (!(this->*run)(dialog)) return false;
  // The lambda refers to the dialog and to `write`, both local here. That holds because
  // WriteEntries calls it before returning and does not store it.
  WriteEntries({c.entry_number}, recompute,
               [&dialog, &write](const MatchLock& held, SignupOne_kk& entry) { write(held, dialog, entry); });
  return true;
}

bool TeamList_Logic::Row_TeamInfo(const RowCmd& c) {
  // Only names and contact details are written, no score field, so the recalculation is left out
  // (false).
  return Row_EditInDialog(
      c, &TeamList_Logic::RunInfo, false,
      [](CDlgSignupInfo_Input& dialog, const EntrySnapshot& was) {
        dialog.name = was.name;
        dialog.phone = was.phone;
        dialog.leader = was.leader;
        dialog.coach = was.coach;
        dialog.members = was.members;
      },
      [](const MatchLock& held, const CDlgSignupInfo_Input& dialog, SignupOne_kk& entry) {
        entry.Set_Name(held, dialog.name);
        entry.Set_PhoneDigits(held, dialog.phone);
        entry.Set_Leader(held, dialog.leader);
        entry.Set_Coach(held, dialog.coach);
        entry.Set_MembersJoined(held, dialog.members);
      });
}

TypedAnswer<int> TeamList_Logic::AskNumber(const std::string& caption, const std::string& note,
                                           const std::string& initial, bool whole, bool empty_is_zero) {
  // With `whole` the result is the number itself. Otherwise it is in hundredths: "12.5" comes back
  // as 1250. empty_is_zero makes an empty answer count as 0 and not as a refusal.
  return TypedValue_Ask(
      Questions(),
      whole ? TypedRead_Int(empty_is_zero) : TypedRead_Hundredths(empty_is_zero),
      caption, note, initial, Language(), TypedKeeps::OldValue);
}

bool TeamList_Logic::Row_CarryOver(const RowCmd& c) {
  // The typed amount replaces the old carry-over and is not added to it; adding is the batch
  // command's work. An empty answer sets 0, which removes the carry-over.
  return AskNumber(Text_SelectLanguage("带分||Carry over score||<其它>", c.language), c.was.numbered_name,
                   Amount(c.was.carry_over), false, true)
      .Either(
          [&](int amount) {
            WriteEntries({c.entry_number}, true,
                         [amount](const MatchLock& held, SignupOne_kk& entry) { entry.Set_CarryOver(held, amount); });
            return true;
          },
          [] { return false; });
}

bool TeamList_Logic::Row_Penalty(const RowCmd& c) {
  // The snapshot gives the penalty as negative and the write stores its absolute value, so typing
  // 3 or -3 stores 300 either way.
  return AskNumber(Text_SelectLanguage("罚分||Penalty score||<其它>", c.language), c.was.numbered_name,
                   Hundredths_ToText(c.was.penalty, false, false), false, true)
      .Either(
          [&](int amount) {
            WriteEntries({c.entry_number}, true,
                         [amount](const MatchLock& held, SignupOne_kk& entry) { entry.Set_Penalty(held, std::abs(amount)); });
            return true;
          },
          [] { return false; });
}

bool TeamList_Logic::Row_BatchCarry(const RowCmd& c) {
  std::vector<int> numbers;
  // Works on the entries chosen in this dialog; the clicked entry gets no special treatment. The
  // second question then shows the choice as a list of ranges and suggests 12.5, which would add
  // 1250 hundredths to each.
  if (!Selected("批量增加带分||Add carry over in batch[cn:批量增加带分]||<其它>", numbers)) return false;
  return TypedValue_Ask(Questions(),
                        TypedRead_With(TypedRead_Hundredths(), [](ScoreHundredths amount) { return amount != 0; },
                                       kCarryNotZero),
                        Text_SelectLanguage("批量增加带分...||Add carry over in batch||<其它>", c.language),
                        IntList_ToRangeList(numbers, c.language), "12.5", Language(), TypedKeeps::Nothing)
      .Either([&](ScoreHundredths amount) { return AddCarry(numbers, amount); }, [] { return false; });
}

// All or nothing: the first pass tests every sum and the second one writes. If one sum of a batch
// does not fit, no entry of the batch is changed.
bool TeamList_Logic::AddCarry(const std::vector<int>& numbers, ScoreHundredths amount) {
  // A sum beyond what a score holds is refused before anything is written, naming the entry.
  std::string beyond;
  {
    Hold hold(*this);
    FieldOne_kk* field = nullptr;
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, &field);
    if (group == nullptr || field == nullptr) return false;
    for (const int number : numbers)
      if (const SignupOne_kk* entry = group->SignupList().FindEntry(number))
        if (!Hundredths_Add(entry->Get_CarryOver(), amount) && beyond.empty())
          beyond = entry->NumberedName(For::Page, 0, Language()).Text();
  }
  // The message waits until the Hold above has ended, because it is a dialog. `beyond` keeps the
  // first entry that does not fit.
  if (!beyond.empty()) {
    MessageBox(Text_Fill(kCarryBeyond, Language(), {beyond}));
    return false;
  }
  // The mutex was free between the two passes, so each sum is computed again from the carry-over
  // as it is now: 500 plus 1250 stores 1750. An entry whose sum no longer fits is left as it is.
  WriteEntries(numbers, true, [amount](const MatchLock& held, SignupOne_kk& entry) {
    if (const std::optional<ScoreHundredths> sum = Hundredths_Add(entry.Get_CarryOver(), amount))
      entry.Set_CarryOver(held, *sum);
  });
  return true;
}

bool TeamList_Logic::Row_Eliminate(const RowCmd& c) {
  // Elimination passes true for the recalculation, unlike the team information. The dialog also
  // gets the section's last round number from the snapshot.
  return Row_EditInDialog(
      c, &TeamList_Logic::RunEliminate, true,
      [](CDlgSignupEliminate& dialog, const EntrySnapshot& was) {
        dialog.entry_text = was.numbered_name;
        dialog.eliminate_round = was.eliminated;
        dialog.last_round = was.last_round;
      },
      [](const MatchLock& held, const CDlgSignupEliminate& dialog, SignupOne_kk& entry) {
        entry.Set_EliminatedRound(held, dialog.eliminate_round);
      });
}

// The clicked entry's preset rank, or (batch) that of the entries chosen.
bool TeamList_Logic::Row_PresetRank(const RowCmd& c) {
  // Starts with the clicked entry, which is the whole list for the single command. In the batch
  // command Selected replaces it, and Cancel ends the command.
  std::vector<int> numbers{c.entry_number};
  if (c.id == TeamListMenu_BatchRank &&
      !Selected("选择要预设的队||Select the entries to schedule[cn:选择要预设的队]||<其它>", numbers))
    return false;
  // Also in the batch command the question shows the clicked entry's name and suggests its preset
  // rank; the answer then goes to all the numbers. An empty answer does not count as 0 here.
  return AskNumber(Text_SelectLanguage("预设名次||Ranking_scheduled[cn:预设名次]||<其它>", c.language),
                   c.was.numbered_name, std::to_string(c.was.preset_rank), true, false)
      .Either(
          [&](int rank) {
            WriteEntries(numbers, true,
                         [rank](const MatchLock& held, SignupOne_kk& entry) { entry.Set_PresetRank(held, rank); });
            return true;
          },
          [] { return false; });
}

void TeamList_Logic::RowCommand(int id, int entry_number) {
  using Run = bool (TeamList_Logic::*)(const RowCmd&);
  // Maps the menu ids to methods. Row_PresetRank serves two ids and tells them apart by c.id,
  // which is why the id is passed on. A new row command needs a line here as well as an item in
  // TeamList_RowMenu.
  static constexpr std::pair<int, Run> kCommands[] = {
      {TeamListMenu_TeamInfo, &TeamList_Logic::Row_TeamInfo},
      {TeamListMenu_CarryOver, &TeamList_Logic::Row_CarryOver},
      {TeamListMenu_Penalty, &TeamList_Logic::Row_Penalty},
      {TeamListMenu_BatchCarry, &TeamList_Logic::Row_BatchCarry},
      {TeamListMenu_Eliminate, &TeamList_Logic::Row_Eliminate},
      {TeamListMenu_PresetRank, &TeamList_Logic::Row_PresetRank},
      {TeamListMenu_BatchRank, &TeamList_Logic::Row_PresetRank},
  };
  Run run = nullptr;
  for (const auto& [command, fn] : kCommands)
    if (command == id) run = fn;
  // An id that is not in the table does nothing, so it does not even take the lock.
  if (run == nullptr) return;
  RowCmd c;
  c.id = id;
  c.entry_number = entry_number;
  c.language = Language();
  {
    // All the data a handler shows is copied in this one block, so it belongs to a single moment.
    // The lock ends with the block, and the handler is free to open its dialogs.
    Hold hold(*this);
    FieldOne_kk* field = nullptr;
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, &field);
    SignupOne_kk* entry = group != nullptr ? group->SignupList().FindEntry(entry_number) : nullptr;
    if (entry == nullptr) return;
    EntrySnapshot& was = c.was;
    was.match_type = field->Get_MatchType();
    was.numbered_name = entry->NumberedName(For::Page, 0, c.language).Text();
    was.name = entry->Get_Name();
    was.phone = entry->Get_PhoneDigits();
    was.leader = entry->Get_Leader();
    was.coach = entry->Get_Coach();
    was.members = entry->MembersJoined();
    was.eliminated = entry->Get_EliminatedRound();
    was.preset_rank = entry->Get_PresetRank();
    // Negative whatever the stored sign, so 300 reads as -300, as a deduction.
    was.penalty = -std::abs(entry->Get_Penalty());
    was.carry_over = entry->Get_CarryOver();
    was.last_round = group->LastRoundNum();
  }
  // The handler returns false on Cancel and on a refusal, and the table is then not rebuilt.
  if ((this->*run)(c)) FillList();
}

void TeamList_Logic::GridMenu(PopupMenu_Model* menu, int id) {
  if (match_.match == nullptr) return;
  // The method has two uses. With a menu it adds the items and returns; without one it carries out
  // the command `id`.
  if (menu != nullptr) {
    std::string avoidance;
    {
      Hold hold(*this);
      if (GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr))
        avoidance = group->Get_AvoidanceText();
    }
    TeamList_AppendGridMenu(*menu, avoidance, state_.hide_negative, state_.sort_by_rank, Language());
    return;
  }
  // Cases that end in `return` run methods that refill the table themselves where needed. Cases
  // that end in `break` only change the view state and go on to the FillList at the end.
  switch (id) {
    case TeamListMenu_Draw: Draw(); return;
    case TeamListMenu_Avoidance: AskAvoidance(); return;
    case TeamListMenu_HideNegative: state_.hide_negative = !state_.hide_negative; break;
    case TeamListMenu_SortByRank: state_.sort_by_rank = !state_.sort_by_rank; break;
    case TeamListMenu_FindPlayer: FindPlayer(); return;
    case TeamListMenu_Import: Import(false); return;
    case TeamListMenu_AppendImport: Import(true); return;
    case TeamListMenu_ShowAll: state_.filter.clear(); break;
    default: {
      // Ids above ShowAll are the avoidance groups of the submenu; anything else that gets here is
      // unknown and ignored.
      if (id <= TeamListMenu_ShowAll) return;
      Hold hold(*this);
      GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr);
      if (group == nullptr) return;
      const std::string avoidance = group->Get_AvoidanceText();
      // Groups count from 1 here: ShowAll + 2 gives k = 2, the group "17,18,19" of
      // "11,13;17,18,19". The text is read again and k is checked against it, since the groups may
      // have become fewer while the menu was open.
      const int k = id - TeamListMenu_ShowAll;
      if (k > static_cast<int>(AvoidGroups_Split(avoidance).size())) return;  // changed meanwhile
      state_.filter = AvoidGroups_Group(avoidance, k);
      // Leaving the braces ends the Hold, so FillList can take its own. Keep the braces around
      // this case.
      break;
    }
  }
  FillList();
}

void TeamList_Logic::Draw() {
  const int language = Language();
  // Three answers: no value when the section is gone, true when it has sessions, false when a draw
  // is possible. The lock lasts only for the call, so the refusal can be shown right after it.
  const auto sessions = [this]() -> std::optional<bool> {
    Hold hold(*this);
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr);
    if (group == nullptr) return std::nullopt;
    return !group->Sessions().empty();
  };
  const std::optional<bool> started = sessions();
  if (!started) return;
  if (*started) {
    MessageBox(Text_SelectLanguage(kDrawRefused, language));
    return;
  }
  CDlgSignupList_Selected dialog;
  dialog.Set_Language(language);
  dialog.title = Text_SelectLanguage("抽签||Draw by lot[cn:抽签]||<其它>", language);
  dialog.prompt = Text_SelectLanguage("选择不参与抽签的报名||Choose not to participate draw||<其它>", language);
  dialog.heading = Text_SelectLanguage("参赛号||Entry number||<其它>", language);
  dialog.ok_caption = Text_SelectLanguage("抽签||Draw||<其它>", language);
  // Lists all entries in the unsorted order, not by rank; those picked are the ones to leave out
  // of the draw.
  dialog.rows = SelectionRows(true);
  if (!RunSelected(dialog)) return;
  {
    Hold hold(*this);
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr);
    // A session made while the dialog was open seats the numbers: no draw then either.
    if (group == nullptr || !group->Sessions().empty()) return;
    // The numbers chosen in the dialog are handed over as the exceptions. The test for sessions
    // and the draw share one lock, so no session can appear between them.
    group->SignupList(hold.Proof()).EntryNums_Except(hold.Proof(), dialog.result);
  }
  FillList();
}

void TeamList_Logic::AskAvoidance() {
  std::string text;
  {
    Hold hold(*this);
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr);
    if (group == nullptr) return;
    // A copy, used as the suggested answer once the lock is released.
    text = group->Get_AvoidanceText();
  }
  const int language = Language();
  // Stored plain once every group reads: a group that does not would avoid nobody.
  TypedValue_Ask(Questions(), TypedRead_PlainList(),
                 Text_SelectLanguage("[瑞赛]对阵回避||[Swiss] Pairings to avoid[cn:对阵回避]||<其它>", language),
                 Text_SelectLanguage(kAvoidanceNote, language), text, language, TypedKeeps::OldValue)
      .Either(
          [&](const std::string& answer) {
            {
              // The inner block ends the Hold before FillList, which locks for itself. If the
              // section has gone, the answer is dropped.
              Hold hold(*this);
              GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr);
              if (group == nullptr) return;
              group->Set_AvoidanceText(hold.Proof(), answer);
            }
            FillList();
          },
          [] {});
}

void TeamList_Logic::FindPlayer() {
  CDlgFindPlayer dialog;
  dialog.Set_Language(Language());
  {
    Hold hold(*this);
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr);
    if (group == nullptr) return;
    // Collects the names of the whole section, whatever the table's filter hides. The dialog
    // searches these copies without the lock.
    for (const auto& entry : group->SignupList().Entries()) entry.second->Collect_PlayerNames(dialog.names, false);
  }
  if (!RunFindPlayer(dialog)) return;
  std::string text;
  {
    Hold hold(*this);
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr);
    if (group == nullptr) return;
    // The chosen name is looked up again in the list as it is now, as entries may have changed
    // while the dialog was open. The answer is a finished text, so the notice can be shown after
    // the lock.
    text = FindPlayer_Answer(dialog.chosen, group->SignupList().FindPlayerText(dialog.chosen, Language()), Language());
  }
  if (match_.notice_with_version) match_.notice_with_version(text);
}

bool TeamList_Logic::ImportRemoval_Confirmed(const std::string& text) {
  // Answers whether the import may go ahead. The question is put together under the lock and asked
  // after it, since the box waits for the user.
  std::string question;
  {
    Hold hold(*this);
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr);
    if (group == nullptr) return false;
    // The text read as the import will read it, nothing changed.
    std::vector<int> removed, kept;
    // Fills `removed` with the entries that would go and `kept` with those that stay because their
    // lines cannot be taken as written.
    const std::vector<SignupImportProblem> problems = group->SignupList().ReplacePreview(text, removed, kept);
    // An import that removes nobody needs no consent. Its problem lines are not lost: Import shows
    // them afterwards.
    if (removed.empty()) return true;
    const std::set<int> played = group->Entries_withResults();
    std::vector<int> with_results;
    // Entries that already have results get a wording of their own. If 4 and 7 would go and only 7
    // has played, with_results is 7 and the second text is used, with the count 2, the list 7 and
    // the list 4, 7.
    for (const int number : removed)
      if (played.count(number) != 0) with_results.push_back(number);
    const int language = Language();
    question = Text_Fill(with_results.empty() ? kText_ImportRemoves : kText_ImportRemovesWithResults, language,
                         {std::to_string(removed.size()), Text_JoinNumbers(with_results, language),
                          Text_JoinNumbers(removed, language)});
    // What goes is told with the lines that are not taken as written and the entries they keep,
    // before the director agrees to it, not in the notice after.
    if (!kept.empty()) question = Text_Fill(kText_ImportKeeps, language, {Text_JoinNumbers(kept, language)}) + "\r\n" + question;
    // Each part is put in front of the text so far, so the box reads: the problem lines, then the
    // entries kept, then the question about the removal.
    if (!problems.empty())
      question = Text_SelectLanguage(kText_ImportProblemLines, language) + "\r\n" +
                 SignupImport_ProblemText(problems, language) + "\r\n\r\n" + question;
  }
  return AskOkCancel(question);
}

void TeamList_Logic::Import(bool append) {
  CDlgSignupList_Import dialog;
  dialog.Set_Language(Language());
  dialog.Set_ImportAllowed(true);
  dialog.Set_Append(append);
  {
    Hold hold(*this);
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr);
    if (group == nullptr) return;
    dialog.Set_DefaultFileName(group->Get_GroupName());
    // To replace the list, the dialog opens with the present entries as text to edit. To append,
    // it gets no text, since the present entries stay anyway.
    if (!append) {
      std::vector<SignupOne_kk*> entries;
      group->SignupList().Entries_toVector(entries, true);
      std::string numbers;
      // Grouped by ten, as the director reads and edits it.
      dialog.Set_ListText(SignupList_kk::ExportText(0, {}, entries, true, 100.0, numbers));
    }
  }
  if (!RunImport(dialog)) return;
  // Only a replacement can remove entries, so only that asks. Cancel at either step leaves the
  // match unchanged.
  if (!append && !ImportRemoval_Confirmed(dialog.Get_ListText())) return;
  std::vector<SignupImportProblem> problems;
  bool scores_changed = false;
  {
    Hold hold(*this);
    GroupOne_kk* group = TeamList_FindGroup(*match_.match, state_, nullptr);
    if (group == nullptr) return;
    // Taken before ImportText and compared after it in the same lock, so carry-overs and penalties
    // that come in with the text are logged like those typed by hand.
    const EntryScores before(*group);
    // The carry increment is an option of appending; a replacement passes an empty text.
    problems = group->SignupList(hold.Proof()).ImportText(hold.Proof(), dialog.Get_ListText(), append,
                                              append ? dialog.Get_CarryIncrement() : "");
    scores_changed = LogScoreChanges(hold.Proof(), *group, before);
    if (match_.recalc) match_.recalc(hold.Proof(), state_.section_id);
  }
  // The order matters: save and refill once the lock is free, then report, so that the message
  // stands over a table that already shows the import.
  SaveScores(scores_changed);
  FillList();
  if (!problems.empty()) MessageBox(TeamList_ImportReport(problems, Language()));
}

std::string TeamList_ImportReport(const std::vector<SignupImportProblem>& problems, int language) {
  // No problems give an empty text, without even the heading for the problem lines.
  if (problems.empty()) return {};
  std::vector<int> only_carry;
  std::vector<int> nothing;
  for (const SignupImportProblem& problem : problems) {
    // Two kinds of problem get a sentence of their own at the top, with the entry numbers
    // gathered. If 3 and 8 had only their carry-over added and 12 gave nothing, the report opens
    // with the plural sentence for 3 and 8, then the singular one for 12.
    if (problem.fault == ImportFault_AppendOnlyCarry) only_carry.push_back(problem.entry);
    if (problem.fault == ImportFault_AppendNothing) nothing.push_back(problem.entry);
  }
  std::string report;
  if (!only_carry.empty())
    report = Text_Fill(only_carry.size() == 1 ? kText_AppendOnlyCarryOne : kText_AppendOnlyCarry, language,
                       {Text_JoinNumbers(only_carry, language)}) +
             "\r\n\r\n";
  if (!nothing.empty())
    report += Text_Fill(nothing.size() == 1 ? kText_AppendNothingOne : kText_AppendNothing, language,
                        {Text_JoinNumbers(nothing, language)}) +
              "\r\n\r\n";
  // The full list of problems follows in every case, including those already named in the
  // sentences above.
  return report + Text_SelectLanguage(kText_ImportProblemLines, language) + "\r\n" +
         SignupImport_ProblemText(problems, language);
}
