/*
 * Supports starting rounds and editing a section: it renumbers entries wherever the section stores
 * their numbers, looks for repeated and incomplete tables, gathers earlier meetings for the draw
 * and words the settings summary. Renumbering first collects the numbers in use and plays all
 * steps through on that set; only when none collides are the same steps applied to the movement
 * text, the entry list, the knockout order and the tables. The two passes must run in the same
 * order in trial and in earnest, or the trial proves nothing.
 */
#include "movements/round/section_round_helpers.h"

#include <iterator>
#include <set>

#include "core/match_types.h"
#include "core/number_list.h"
#include "core/owner_mutex.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/stored_number.h"
#include "core/text_util.h"
#include "model/field.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "movements/movement_rewrite.h"
#include "movements/movement_text.h"

std::string InputMode_Name(int code, int language) {
  // The code indexes the name table, so a value outside it gets a fixed word instead.
  if (code < 0 || code >= static_cast<int>(std::size(kText_InputModeNames))) return "error";
  return Text_SelectLanguage(kText_InputModeNames[code], language);
}

void PlayerName_Renumber(int old_number, int new_number, std::string& name) {
  // Only a name whose integer part is the old number is touched; the fraction part is kept and
  // joined to the new number. A name of one character is too short to hold both parts.
  if (name.size() < 2 || Text_IntegerPart(name) != old_number) return;
  name = Number_JoinDecimal(Text_FractionPart(name, true), new_number);
}

namespace {

// Every non-zero number the section uses: entries, seats, movement entries and, for a
// knockout, the entry order.
std::set<int> NumbersInUse(const GroupOne_kk& group, int match_type) {
  std::set<int> used;
  for (const auto& entry : group.SignupList().Entries()) used.insert(entry.first);
  // Every line, as the rewriting of the movement text changes every line.
  for (const std::string& line : MovementText_Lines(MovementText_Normalize(group.Get_MovementText())))
    for (const std::string& item : MovementLine_Entries(line)) {
      // Numbers an entry does not give are read as 0 and go out with the byes at the end.
      const MovementEntry entry = MovementEntry_Parse(item);
      used.insert({entry.a, entry.b, entry.c, entry.d});
    }
  if (match_type == MatchType_TeamKnockout) {
    std::vector<int> order;
    if (Text_ParseNumberList(order, group.Get_SignupNumText(), false)) used.insert(order.begin(), order.end());
  }
  for (const auto& [key, session] : group.Sessions())
    for (const auto& [number, table] : session->Tables())
      for (int seat : {table->Get_SignupA(), table->Get_SignupB(), table->Get_SignupC(), table->Get_SignupD()})
        used.insert(seat);
  // 0 stands for a bye or an empty seat, never for an entry, and must not count as taken.
  used.erase(0);
  return used;
}

// One renumbering step on the numbers in use; false when the new number is taken.
bool SimulateStep(std::set<int>& used, int old_number, int new_number) {
  // A number nobody uses has nothing to move, so its step passes even when the new number is
  // taken.
  if (old_number == new_number || !used.count(old_number)) return true;
  if (used.count(new_number)) return false;
  used.erase(old_number);
  used.insert(new_number);
  return true;
}

std::string TakenText(int number) {
  return Text_FillBoth(kText_RenumberTaken, {std::to_string(number)});
}

void RenumberTables(const MatchLock& held, GroupOne_kk& group, int old_number, int new_number, int match_type) {
  const bool individual = MatchType_IsIndividual(match_type);
  // Team matches store the names of both rooms, eight in all; the other types have four.
  const int names = MatchType_IsTeamMatch(match_type) ? 8 : 4;
  for (const auto& [key, session] : group.Sessions())
    for (const auto& [number, table] : session->Tables()) {
      bool changed = false;
      TableOne_kk* const one = table.get();  // clang 14 cannot capture a structured binding
      // Each seat's value is read before its own setter runs, so changing one seat cannot make
      // another match.
      auto change = [&](int value, auto set) {
        if (value != old_number) return;
        (one->*set)(held, new_number);
        changed = true;
      };
      change(table->Get_SignupA(), &TableOne_kk::Set_SignupA);
      change(table->Get_SignupB(), &TableOne_kk::Set_SignupB);
      if (individual) {
        change(table->Get_SignupC(), &TableOne_kk::Set_SignupC);
        change(table->Get_SignupD(), &TableOne_kk::Set_SignupD);
      }
      // Names are rewritten only at tables where a seat changed. The opponents' names there stay,
      // as their integer part is another number.
      if (!changed) continue;
      for (int i = 0; i < names; ++i) {
        std::string name = table->Get_PlayerName(i);
        PlayerName_Renumber(old_number, new_number, name);
        table->Set_PlayerName(held, i, name);
      }
    }
}

// The steps of one renumbering, once the numbers are known to be free.
void ApplyRenumber(const MatchLock& held, GroupOne_kk& group, int old_number, int new_number, int match_type) {
  if (old_number == new_number) return;
  if (!group.Get_MovementText().empty())
    group.Set_MovementText(
        held, MovementText_ReplaceEntryNumber(group.Get_MovementText(), old_number, new_number, match_type));
  (void)group.SignupList(held).RenumberEntry(held, old_number, new_number);
  // The order is replaced in place, so each entry keeps its seeding. A text that does not parse is
  // left as it stands.
  if (match_type == MatchType_TeamKnockout) {
    std::vector<int> order;
    if (Text_ParseNumberList(order, group.Get_SignupNumText(), false)) {
      for (int& number : order)
        if (number == old_number) number = new_number;
      group.Set_SignupNumText(held, IntList_ToRangeText(order));
    }
  }
  RenumberTables(held, group, old_number, new_number, match_type);
}

// Added to the new number to make a temporary one, so that numbers can be exchanged without
// meeting each other halfway.
constexpr int kRenumberDetour = 10000;

}  // namespace

std::string GroupOne_RenumberSignups(const MatchLock& held, GroupOne_kk& group, const std::map<int, int>& numbers,
                                     bool two_pass) {
  MATCH_CHECK_OR(held, group, kText_MatchChangeRefused);
  const int match_type = Node_FieldType(&group);
  std::map<int, int> first_pass;
  std::map<int, int> second_pass;
  // The steps go by ascending old number. In one pass 2 to 1 and 3 to 2 works, as 1 takes over
  // first and frees 2, while 1 to 2 and 2 to 1 is refused at the first step. With two passes the
  // exchange runs 1 to 10002 and 2 to 10001, then 10001 to 1 and 10002 to 2.
  for (const auto& [old_number, new_number] : numbers) {
    if (old_number == 0 || new_number == 0) return kText_RenumberZero;
    const int target = two_pass ? new_number + kRenumberDetour : new_number;
    first_pass[old_number] = target;
    if (two_pass) second_pass[target] = new_number;
  }

  // The trial works on a copy of the numbers, so a refusal at any step, even in the second pass,
  // leaves the section unchanged. With 3 in use and not renumbered, 1 to 3 passes as 1 to 10003
  // and fails at 10003 to 3.
  std::set<int> used = NumbersInUse(group, match_type);
  for (const auto* pass : {&first_pass, &second_pass})
    for (const auto& [from, to] : *pass)
      if (!SimulateStep(used, from, to)) return TakenText(to);

  // Without two passes the second map is empty and its round does nothing.
  for (const auto* pass : {&first_pass, &second_pass})
    for (const auto& [from, to] : *pass) ApplyRenumber(held, group, from, to, match_type);
  return "";
}

bool GroupOne_HasRepeatedVS(const GroupOne_kk& group) {
  MATCH_CHECK_HELD(group);
  MetPairs met;
  for (const auto& [key, session] : group.Sessions())
    for (const auto& [number, table] : session->Tables()) {
      const int home = table->Get_SignupA();
      const int away = table->Get_SignupB();
      // Two wholly empty tables are no repeated match. A bye is compared like any other pairing,
      // so a second bye of the same entry counts as a repeat. All rounds are looked at, whatever
      // the section's repeat round says.
      if (home == 0 && away == 0) continue;
      if (MetPairs_Has(met, home, away)) return true;
      MetPairs_Add(met, home, away);
    }
  return false;
}

bool GroupOne_HasIncompleteTable(const GroupOne_kk& group) {
  MATCH_CHECK_HELD(group);
  const int match_type = Node_FieldType(&group);
  const std::string movement = group.Get_MovementText();
  // The movement text can answer before any session exists; the filed tables are looked at only
  // when it shows no incomplete table.
  if (!movement.empty() && MovementText_HasIncompleteTable(movement, match_type)) return true;
  const bool individual = MatchType_IsIndividual(match_type);
  for (const auto& [key, session] : group.Sessions())
    for (const auto& [number, table] : session->Tables()) {
      if (table->Get_SignupA() == 0 || table->Get_SignupB() == 0) return true;
      if (individual && (table->Get_SignupC() == 0 || table->Get_SignupD() == 0)) return true;
    }
  return false;
}

void GroupOne_CollectMetPairs(const GroupOne_kk& group, MetPairs& met, int match_type) {
  const int first_round = group.Get_RepeatVSRound();
  const bool individual = MatchType_IsIndividual(match_type);
  for (const auto& [key, session] : group.Sessions()) {
    // Meetings before this round are forgotten: with 3, rounds 1 and 2 may be repeated. With 0
    // every session counts.
    if (first_round > 0 && session->Get_RSnum().Get_Round() < first_round) continue;
    for (const auto& [number, table] : session->Tables()) {
      const int home = table->Get_SignupA();
      const int away = table->Get_SignupB();
      if (!individual) {
        // A bye goes in as the entry with 0, the form the individuals' byes get below.
        MetPairs_Add(met, home, away);
        continue;
      }
      const int third = table->Get_SignupC();
      const int fourth = table->Get_SignupD();
      // For individuals A is recorded with C and B with D; A with B is not.
      MetPairs_Add(met, home, third);
      MetPairs_Add(met, away, fourth);
      // Players who sat out share a table without opponents; each of them has had a bye.
      auto add_byes = [&](int a, int b) {
        for (int player : {a, b})
          if (player != 0) MetPairs_Add(met, player, 0);
      };
      // Seats 5:0:8:0 add 5 with 0 and 8 with 0, besides 5 with 8 from above. At a wholly empty
      // table the test for 0 keeps byes from being added.
      if (away == 0 && fourth == 0) add_byes(home, third);
      if (home == 0 && third == 0) add_byes(away, fourth);
    }
  }
}

std::string GroupOne_SettingsSummaryText(const GroupOne_kk& group, int language) {
  std::string text = " " + Text_SelectLanguage(MatchType_EntryCountWord(Node_FieldType(&group)), language) + ": " +
                     std::to_string(group.SignupList().Entries().size());
  // The start table and the repeat round appear only when set, that is above 0; the entry count
  // and the input mode are always written.
  if (group.Get_StartTableNum() > 0)
    text += Text_SelectLanguage(kText_SummaryStartTable, language) + ": " + std::to_string(group.Get_StartTableNum());
  if (group.Get_RepeatVSRound() > 0)
    text += Text_SelectLanguage(kText_SummaryRepeatRound, language) + ": " + std::to_string(group.Get_RepeatVSRound());
  return text + "; " + InputMode_Name(group.Get_InputMode(), language);
}
