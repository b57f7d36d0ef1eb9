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

inline FieldOne_kk* AddTestField(MatchFile_kk& match, int match_type, int id = 1, const std::string& name = "Open") {
  auto field = std::make_unique<FieldOne_kk>();
  field->Set_FieldId(id);
  field->Set_FieldName(name);
  field->Set_MatchType(match_type);
  field->Set_ScoringMethod(2);
  return match.AddField(std::move(field));
}

// A section with one session per given code (round * 10 + session), each holding the tables
// 1..tables with both sides seated (entries 2t-1 and 2t) on boards 1 and 2.
inline GroupOne_kk* AddTestSection(FieldOne_kk& field, int id, const std::string& name, int tables,
                                   std::initializer_list<int> codes = {10}) {
  GroupOne_kk* group = field.AddGroup(id, name, "", "", "");
  for (int code : codes) {
    SessionOne_kk* session = FileNewSession(*group, RSnum_kk::FromCode(code));
    for (int t = 1; t <= tables; ++t) session->AddTable(t, 2 * t - 1, 2 * t, 0, 0, "1~2", field.Get_MatchType());
  }
  return group;
}
