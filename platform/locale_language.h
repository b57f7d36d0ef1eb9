#pragma once
// The system's language, standing in for "the OEM code page is 936" (Chinese Windows).
#include <string>

#include "core/locale_name.h"

// The locale name that decides the UI language: the first non-empty of LC_ALL,
// LC_MESSAGES and LANG, as the C library picks it; empty when none is set.
std::string Platform_LocaleName();

// True when the user's locale is Chinese.
bool Platform_IsChineseSystem();

// The language index a fresh installation starts with: 0 (Chinese) on a Chinese system,
// 1 (English) otherwise.
int Platform_DefaultLanguageIndex();
