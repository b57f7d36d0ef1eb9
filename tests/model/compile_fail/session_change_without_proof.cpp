// Must not build: a change of a session's times written without the proof.
#include "model/session.h"

void Change(SessionOne_kk& session) { session.Set_StartTime(0); }
