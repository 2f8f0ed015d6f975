// How much a worker thread of the start may take from the main thread. On a machine of
// two cores the main thread (window, GL, the first frame) is the start's critical path:
// workers yield to it, and work the first frame does not need runs on idle time only.
#pragma once

namespace ep {

enum class WorkerPriority {
  BeforeFirstFrame,  // needed for the first frame: yields to the main thread
  AfterFirstFrame,   // not needed for it: runs when nothing else wants the CPU
};

// Lowers the calling thread's scheduling priority (it cannot be raised again; call it on
// a worker thread of its own). Nothing happens where the system refuses.
void LowerThisThreadTo(WorkerPriority priority);

}  // namespace ep
