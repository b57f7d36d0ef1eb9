#include "core/memory_release.h"

// A C library header first: it is what defines __GLIBC__ (without it the test below was always
// false and nothing was ever handed back).
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void Memory_GiveBack() {
#if defined(__GLIBC__)
  (void)malloc_trim(0);
#endif
}
