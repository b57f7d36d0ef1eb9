// Must not build: a section's deals written without the proof.
#include "model/section.h"

void Change(GroupOne_kk& section) { section.DealGroups()[0].Add(1, "", ""); }
