// Must not build: a form asked without naming who reads it.
#include "model/signup_one.h"

std::string Name(const SignupOne_kk& entry) { return entry.DisplayName(15).Text(); }
