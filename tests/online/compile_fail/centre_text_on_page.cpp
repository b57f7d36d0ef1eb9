// Must not build: the centre's form of a score shown on a page as a plain string without
// Text() (a page asks its own form).
#include <string>

#include "online/play_data.h"

std::string Shown(const PlayData_Online::PlayData_oneHistory& row) {
  const std::string shown = row.score_ns;
  return shown;
}
