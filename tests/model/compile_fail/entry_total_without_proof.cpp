// Must not build: a computed total of an entry written without the proof.
#include "model/signup_one.h"

void Change(SignupOne_kk& entry) { entry.Set_Total(1500); }
