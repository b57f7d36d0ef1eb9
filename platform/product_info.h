#pragma once
// The program's name and version, shared by the caption, status line, notices, page titles
// and version checks.
#include <string>

// The version text "7.26.79".
const std::string& App_VersionText();

// The product title in Chinese for language index 0 and in English for any other index,
// followed by " V" and the version text when `with_version` is set.
std::string App_ProductTitle(int language, bool with_version);
