// Must not build: a change of the match root written without the proof.
#include "model/match_root.h"

void Change(MatchFile_kk& match) { match.Set_MatchName("Spring Cup"); }
