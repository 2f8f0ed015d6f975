// A value made on a worker thread while the caller gets on with other things (the window
// and GL coming up), handed over once. Whoever takes it waits for the worker if it is
// still busy; when no worker was started, or it failed, the value is made on the taking
// thread instead, so a start never ends without its assets.
//
//   ep::BackgroundJob<Batch> job;
//   job.Start(MakeBatch);            // before the slow part of the start
//   Batch batch = job.Take(MakeBatch);
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/worker_priority.h"

namespace ep {

template <typename T>
class BackgroundJob {
 public:
  // `what` names the job in the debug log.
  explicit BackgroundJob(std::string what) : what_(std::move(what)) {}

  // Starts `make` on a worker thread of that priority; nothing when a job is pending
  // already. `make` must touch nothing the main thread uses meanwhile.
  void Start(std::function<T()> make, WorkerPriority priority = WorkerPriority::BeforeFirstFrame) {
    if (future_.valid()) return;
    try {
      future_ = std::async(std::launch::async, [make = std::move(make), priority] {
        LowerThisThreadTo(priority);
        return make();
      });
    } catch (const std::system_error& e) {  // no thread to be had: made when taken
      LogDebug(what_ + ": no worker thread (" + e.what() + ")");
    }
  }
  bool pending() const { return future_.valid(); }
  // The worker has finished (Take would not wait).
  bool ready() const {
    return future_.valid() &&
           future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

  // The worker's value, waiting for it; `make` on this thread when none is pending or the
  // worker failed.
  T Take(const std::function<T()>& make) {
    if (future_.valid()) {
      try {
        return future_.get();
      } catch (const std::exception& e) {
        LogDebug(what_ + ": the worker failed (" + e.what() + "); made here instead");
      }
    }
    return make();
  }

 private:
  std::string what_;
  std::future<T> future_;  // destroying a pending job waits for its worker
};

}  // namespace ep
