// Linked into the test programs of a sanitizer build only (BRIDGE_SANITIZE), so a plain
// `ctest` there needs no environment settings.

// Leaks inside system libraries that are not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
