#include "platform/core/worker_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace ep {

void LowerThisThreadTo(WorkerPriority priority) {
  // Linux keeps a nice value per thread: PRIO_PROCESS with a thread id sets that thread's.
  const int nice = priority == WorkerPriority::BeforeFirstFrame ? 5 : 19;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice);
}

}  // namespace ep
