// Must not build: a table added to a session without the proof.
#include "model/session.h"

void Change(SessionOne_kk& session) { session.AddTable(1, 1, 2, 0, 0, "1~2", 11); }
