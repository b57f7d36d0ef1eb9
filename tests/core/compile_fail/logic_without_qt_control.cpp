// Builds: a logic source naming its own library's headers and the standard library's.
#include <string>

#include "core/text_bilingual.h"

std::string Chosen(int language) { return Text_SelectLanguage("是||Yes||<其它>", language); }
