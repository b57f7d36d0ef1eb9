// Must not build: a change written without the proof.
#include "proof_use.h"

void Change(ProofNode& node) { node.Set_Name("王芳"); }
