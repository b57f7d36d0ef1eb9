// Must not build: a session filed in a section without the proof.
#include <memory>

#include "model/section.h"
#include "model/session.h"

void Change(GroupOne_kk& section) { section.FileSession(std::make_unique<SessionOne_kk>()); }
