// Linked into the test programs of a sanitizer build only (BRIDGE_SANITIZE), so a plain
// `ctest` there needs no environment settings.

// Leaks inside system libraries that are not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

// Races the thread sanitizer reports inside libraries it cannot see into; each entry names a
// library or a library function, never one of ours.
extern "C" const char* __tsan_default_suppressions() {
  // glibc's mktime and localtime share the time-zone state under a lock of glibc's own, which
  // the sanitizer does not see: two threads turning clock fields into times are reported.
  // Qt converts and scales large pictures (a window grab, a screen picture) in its own thread
  // pool and hands the pieces over with its own atomics: the allocations and frees it makes
  // there look unordered. called_from_lib drops only what Qt itself asks of the C library;
  // our code, also when Qt calls it, is still checked. Each thread of that pool gets a GLib
  // main context, which GLib allocates and frees under locks of its own.
  // Qt Multimedia asks PulseAudio for the audio outputs (the alert sound, on the UI thread);
  // PulseAudio's client library makes its locks and records on a main-loop thread of its own
  // and hands them over with its own atomics, so their first use on the UI thread looks
  // unordered. Only what PulseAudio asks of the C library is dropped.
  return "race:tzset_internal\n"
         "called_from_lib:libQt6Core.so.6\n"
         "called_from_lib:libQt6Gui.so.6\n"
         "called_from_lib:libglib-2.0.so.0\n"
         "called_from_lib:libpulse.so.0\n"
         "called_from_lib:libpulsecommon\n";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
