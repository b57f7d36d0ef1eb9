#include "core/memory_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void Memory_GiveBack() {
#if defined(__GLIBC__)
  (void)malloc_trim(0);
#endif
}
