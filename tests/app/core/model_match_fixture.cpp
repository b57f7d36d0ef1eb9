// The hand-built whole match of the model tests, compiled in here too: the main match
// window's tests open, save and recompute that very match.
#include "tests/model/match_fixture.cpp"
