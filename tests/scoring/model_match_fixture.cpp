// The hand-built whole match of the model tests, compiled in here too so that the scoring
// tests recompute that very match.
#include "tests/model/match_fixture.cpp"
