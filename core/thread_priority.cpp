#include "core/thread_priority.h"

#include <pthread.h>
#include <sched.h>

void Thread_RunAsBatch() {
#if defined(SCHED_BATCH)
  sched_param param{};
  param.sched_priority = 0;
  // Refused only by a system without the policy: the thread then runs as it was.
  (void)pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
}
