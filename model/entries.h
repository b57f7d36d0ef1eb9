#pragma once
// The entries (teams, pairs or players) of a section and their list.
#include "model/signup_list.h"
#include "model/signup_one.h"
