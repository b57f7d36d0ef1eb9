#pragma once
// A hand-built match used by the match-file tests and by later tests that need a whole
// match: a pair field and a two-room team field with line-ups, carry-over, penalties,
// typed scores and board results of every kind (bids, passed out, cancelled, adjusted,
// with auction, play and lead).
#include <memory>

#include "model/match_root.h"

// Times of the fixture: the match was created 2026-04-01 09:00:00 local time; every session
// lies on that day.
TimeValue MatchFixture_CreateTime();

// Field 1 "Open Pairs" (id 1, type 11): section "A" (id 1), entries 1-4, round 1 with
// tables 1 (1 v 2) and 2 (3 v 4) on boards 1~3.
// Field 2 "Teams" (id 2, type 51, scoring 31): section "T" (id 2), entries 1-4, round 1 in
// two sessions: session 10 tables 1 (1 v 2) and 2 (3 v 4) on boards 1~4, session 11 table 1
// (2 v 1) on boards 5~6; line-ups, carry-over and penalties on the tables of session 10.
// The file path is not set.
std::unique_ptr<MatchFile_kk> MatchFixture_Build();
