#pragma once
// One field with one section, and the sessions and tables the round tests build in it.
#include <memory>
#include <string>

#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "tests/model/model_helpers.h"

namespace round_test {

struct SectionFixture {
  FieldOne_kk field;
  // The field is filed in no match: nobody else reaches it, and this proof covers it.
  const MatchLock held{field};
  GroupOne_kk* group = nullptr;

  SectionFixture(int match_type, int scoring_method, const std::string& entries, const std::string& boards = "1~4",
                 const std::string& movement = "") {
    field.Set_FieldName(held, "Open");
    field.Set_MatchType(held, match_type);
    field.Set_ScoringMethod(held, scoring_method);
    group = field.AddGroup(held, 1, "A", entries, boards, movement);
  }

  SessionOne_kk* Session(int round, int session = 0) {
    if (SessionOne_kk* found = group->FindSession(RSnum_kk(round, session))) return found;
    return FileNewSession(held, *group, RSnum_kk(round, session));
  }

  TableOne_kk* Table(int round, int number, int a, int b, int c = 0, int d = 0, const std::string& boards = "1~2") {
    return Session(round)->AddTable(held, number, a, b, c, d, boards, field.Get_MatchType());
  }

  std::vector<int> EntryNumbers() const {
    std::vector<int> numbers;
    for (const auto& entry : group->SignupList().Entries()) numbers.push_back(entry.first);
    return numbers;
  }
};

// North, East, South, West of a room.
inline void SetNames(const MatchLock& held, TableOne_kk* table, const std::string& n, const std::string& e, const std::string& s,
                     const std::string& w, int room = 0) {
  MATCH_CHECK(held, *table);
  const std::string names[4] = {n, e, s, w};
  for (int i = 0; i < 4; ++i) table->Set_PlayerName(held, room * 4 + i, names[i]);
}

inline std::vector<std::string> Names(const TableOne_kk* table, int room = 0) {
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) names.push_back(table->Get_PlayerName(room * 4 + i));
  return names;
}

}  // namespace round_test
