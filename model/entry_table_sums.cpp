/*
 * Recomputes both sums from the section's sessions and tables on every call, storing nothing. The
 * entry supplies its section and its signed number, which is matched against both sides of each
 * table. An entry without a section yields 0.
 */
#include "model/entry_table_sums.h"

#include <algorithm>
#include <cstdlib>

#include "model/section.h"
#include "model/session.h"
#include "model/signup_one.h"
#include "model/table.h"

long long TablePenalties_ofEntry(const SignupOne_kk& entry, int round_key) {
  const GroupOne_kk* group = entry.Find_Group();
  if (!group) return 0;
  const int number = entry.Get_EntryNum();
  long long sum = 0;
  for (const auto& [code, session] : group->Sessions()) {  // ascending code
    // Codes ascend, so the first one above the key ends the walk: with key 3, code 4 stops it.
    if (round_key > 0 && code > round_key) break;
    for (const auto& [table_number, table] : session->Tables()) {
      // A penalty lowers the sum whichever sign it is stored with: 50 and -50 both take off 50.
      if (table->Get_SignupA() == number) sum -= std::llabs(static_cast<long long>(table->Get_PenaltyA()));
      if (table->Get_SignupB() == number) sum -= std::llabs(static_cast<long long>(table->Get_PenaltyB()));
    }
  }
  return sum;
}

long long MatchScores_against(const SignupOne_kk& entry, const std::vector<int>& opponents) {
  const GroupOne_kk* group = entry.Find_Group();
  if (!group) return 0;
  const int number = entry.Get_EntryNum();
  long long sum = 0;
  // An opponent listed twice is counted twice, and one never met adds nothing.
  for (int opponent : opponents) {
    if (opponent == number) continue;
    bool found = false;
    // Latest session first; within it the first table where the two met.
    for (auto s = group->Sessions().rbegin(); s != group->Sessions().rend() && !found; ++s) {
      for (const auto& [table_number, table] : s->second->Tables()) {
        const int a = table->Get_SignupA();
        const int b = table->Get_SignupB();
        if (a == number && b == opponent) {
          sum += table->Get_ScoreA();
        } else if (b == number && a == opponent) {
          sum += table->Get_ScoreB();
        } else {
          continue;
        }
        found = true;
        break;
      }
    }
  }
  return sum;
}
