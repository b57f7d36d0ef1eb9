// The hand-built whole match of the model tests, compiled in here too: the main match
// window opens it.
#include "tests/model/match_fixture.cpp"
