#pragma once
// Matches for the handler tests, built section by section.
#include <memory>
#include <string>

#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "tests/model/model_helpers.h"

inline FieldOne_kk* AddTestField(const MatchLock& held, MatchFile_kk& match, int match_type, int id = 1,
                                 const std::string& name = "Open") {
  auto field = std::make_unique<FieldOne_kk>();
  field->Set_FieldId(held, id);
  field->Set_FieldName(held, name);
  field->Set_MatchType(held, match_type);
  field->Set_ScoringMethod(held, 2);
  return match.AddField(held, std::move(field));
}
// The same under the match's lock, taken here: for a caller that does not hold it.
inline FieldOne_kk* AddTestField(MatchFile_kk& match, int match_type, int id = 1, const std::string& name = "Open") {
  const MatchLock held(match);
  return AddTestField(held, match, match_type, id, name);
}

// A section with one session per given code (round * 10 + session), each holding the tables
// 1..tables with both sides seated (entries 2t-1 and 2t) on boards 1 and 2.
inline GroupOne_kk* AddTestSection(const MatchLock& held, FieldOne_kk& field, int id, const std::string& name,
                                   int tables, std::initializer_list<int> codes = {10}) {
  GroupOne_kk* group = field.AddGroup(held, id, name, "", "", "");
  for (int code : codes) {
    SessionOne_kk* session = FileNewSession(held, *group, RSnum_kk::FromCode(code));
    for (int t = 1; t <= tables; ++t) session->AddTable(held, t, 2 * t - 1, 2 * t, 0, 0, "1~2", field.Get_MatchType());
  }
  return group;
}
// The same under the match's lock, taken here: for a caller that does not hold it.
inline GroupOne_kk* AddTestSection(FieldOne_kk& field, int id, const std::string& name, int tables,
                                   std::initializer_list<int> codes = {10}) {
  const MatchLock held(field);
  return AddTestSection(held, field, id, name, tables, codes);
}
