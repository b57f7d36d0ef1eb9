// Must not build: a change of an entry of the entry list written without the proof.
#include "model/signup_one.h"

void Change(SignupOne_kk& entry) { entry.Set_Name("王芳"); }
