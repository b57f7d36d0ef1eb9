// Must not build: a change of a section's settings written without the proof.
#include "model/section.h"

void Change(GroupOne_kk& section) { section.Set_MovementText("1:2;3:4"); }
