#pragma once
// The bound of a test's wait for another thread. A wait ends as soon as what it waits for has
// come; the bound only ends a test whose answer never comes. Under the sanitizers every step
// runs several times slower, more so on a loaded machine, so their builds wait longer.
#include <chrono>

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
inline constexpr int kWait_SanitizerFactor = 10;
#else
inline constexpr int kWait_SanitizerFactor = 1;
#endif

template <class Rep, class Period>
constexpr std::chrono::duration<Rep, Period> Wait_Bound(std::chrono::duration<Rep, Period> plain) {
  return plain * kWait_SanitizerFactor;
}
