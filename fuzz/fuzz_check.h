#pragma once
// A failed check in a fuzz target: print what differs and abort so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>

inline void Fuzz_Check(bool ok, const char* what, const std::string& a = "", const std::string& b = "") {
  if (ok) return;
  std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n--- a (%zu bytes):\n%s\n--- b (%zu bytes):\n%s\n", what,
               a.size(), a.c_str(), b.size(), b.c_str());
  std::abort();
}
