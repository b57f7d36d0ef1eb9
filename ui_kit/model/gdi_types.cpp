#include "ui_kit/model/gdi_types.h"

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters have a case in the faces the system names; other bytes compare as is.
bool FaceEquals(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool Gdi_FontSpec_Matches(const Gdi_FontSpec& a, const Gdi_FontSpec& b) {
  return a.height == b.height && a.bold == b.bold && a.underline == b.underline &&
         a.italic == b.italic && FaceEquals(a.face, b.face);
}
