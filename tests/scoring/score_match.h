#pragma once
// A small hand-built match for the scoring tests: one field, sections added on demand,
// entries, sessions and tables with scores set directly.
#include <memory>
#include <string>

#include "model/board_result.h"
#include "model/entries.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "tests/model/model_helpers.h"

struct ScoreMatch {
  MatchFile_kk root;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* group = nullptr;

  ScoreMatch(int match_type, int scoring_method) {
    const MatchLock held = MatchLock::ForUnshared(root);
    field = root.AddField(held, std::make_unique<FieldOne_kk>());
    field->Set_MatchType(held, match_type);
    field->Set_ScoringMethod(held, scoring_method);
    group = AddGroup(held, 1, "A");
  }

  GroupOne_kk* AddGroup(const MatchLock& held, int id, const std::string& name) {
    return field->AddGroup(held, id, name, "", "", "");
  }

  // Found, or added: with the builder's proof before anything locked the match, else under a
  // lock of its own (a caller holding the lock passes its proof to the other form instead).
  SignupOne_kk* Entry(int number, GroupOne_kk* in = nullptr) {
    if (SignupOne_kk* found = (in ? in : group)->SignupList().FindEntry(number)) return found;
    return WithFixtureProof(root, [&](const MatchLock& held) { return Entry(held, number, in); });
  }
  // Found, or added under the caller's proof.
  SignupOne_kk* Entry(const MatchLock& held, int number, GroupOne_kk* in = nullptr) {
    SignupList_kk& list = (in ? in : group)->SignupList(held);
    if (SignupOne_kk* found = list.FindEntry(number)) return found;
    return list.AddEntry(held, number);
  }

  // Found, or filed as `Entry` adds.
  SessionOne_kk* Session(int round, int session_number, GroupOne_kk* in = nullptr) {
    if (SessionOne_kk* found = (in ? in : group)->FindSession(RSnum_kk(round, session_number))) return found;
    return WithFixtureProof(root, [&](const MatchLock& held) { return Session(held, round, session_number, in); });
  }
  SessionOne_kk* Session(const MatchLock& held, int round, int session_number, GroupOne_kk* in = nullptr) {
    GroupOne_kk* g = in ? in : group;
    const RSnum_kk number(round, session_number);
    if (SessionOne_kk* found = g->FindSession(number)) return found;
    return FileNewSession(held, *g, number);
  }

  // A table whose match and raw scores (hundredths) are set directly.
  TableOne_kk* ScoredTable(const MatchLock& held, SessionOne_kk* session, int number, int a, int b, int score_a,
                           int score_b, int raw_a = 0, int raw_b = 0) {
    TableOne_kk* table = session->AddTable(held, number, a, b, 0, 0, "", field->Get_MatchType());
    table->Set_ScoreA(held, score_a);
    table->Set_ScoreB(held, score_b);
    table->Set_ImpsA(held, raw_a);
    table->Set_ImpsB(held, raw_b);
    return table;
  }
};
