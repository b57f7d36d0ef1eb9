/*
 * Picks a score cell's colour kind from marks in its text.
 */
#include "core/list_ops.h"

int ScoreText_ColourKind(const std::string& text) {
  return text.find_first_of("#*") != std::string::npos ? 3 : 1;
}
