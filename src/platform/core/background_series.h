// Values made one after another on one worker thread, each handed over as soon as it is
// done: a batch of assets that a later scene takes one by one, made while the game idles.
// One worker for the batch (not one each) keeps what it takes from the main thread to a
// single low-priority thread. Whoever takes a value waits for the worker to reach it; when
// no worker was started, or it failed or was stopped before that value, the taker makes
// it instead, so nothing is ever missing.
//
//   ep::BackgroundSeries<Clip> series("sounds");
//   series.Start(names.size(), [names](size_t i) { return Make(names[i]); });
//   Clip c = series.Take(3).value_or(Make(names[3]));
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/background_job.h"

namespace ep {

template <typename T>
class BackgroundSeries {
 public:
  // `what` names the worker in the debug log.
  explicit BackgroundSeries(std::string what) : job_(std::move(what)) {}
  // Stops the worker after the value it is making and waits for it.
  ~BackgroundSeries() { stop_ = true; }
  BackgroundSeries(const BackgroundSeries&) = delete;
  BackgroundSeries& operator=(const BackgroundSeries&) = delete;

  // Starts making make(0) ... make(count - 1) in that order on a worker of that priority;
  // nothing when started already. `make` must touch nothing the main thread uses meanwhile.
  void Start(size_t count, std::function<T(size_t)> make,
             WorkerPriority priority = WorkerPriority::AfterFirstFrame) {
    if (job_.pending()) return;
    {
      std::lock_guard lock(mutex_);
      made_.assign(count, std::nullopt);
      taken_.assign(count, false);
      finished_ = false;
    }
    job_.Start(
        [this, count, make = std::move(make)] {
          // However the worker ends, a taker waiting for a value it will not make wakes.
          struct Finish {
            BackgroundSeries* series;
            ~Finish() {
              std::lock_guard lock(series->mutex_);
              series->finished_ = true;
              series->done_.notify_all();
            }
          } finish{this};
          for (size_t i = 0; i < count && !stop_; ++i) {
            T value = make(i);
            std::lock_guard lock(mutex_);
            made_[i] = std::move(value);
            done_.notify_all();
          }
          return true;
        },
        priority);
  }

  bool started() const { return job_.pending(); }
  // Take(i) would not wait: value i is made, or the worker has ended.
  bool ready(size_t i) const {
    std::lock_guard lock(mutex_);
    return finished_ || (i < made_.size() && made_[i].has_value());
  }

  // Value i, waiting for the worker to make it; nullopt when no worker runs, it ended
  // before making it, i is out of range or the value was taken already.
  std::optional<T> Take(size_t i) {
    std::unique_lock lock(mutex_);
    if (!job_.pending() || i >= made_.size() || taken_[i]) return std::nullopt;
    done_.wait(lock, [&] { return made_[i].has_value() || finished_; });
    taken_[i] = true;
    std::optional<T> value = std::move(made_[i]);
    made_[i].reset();
    return value;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::optional<T>> made_;
  std::vector<bool> taken_;
  bool finished_ = false;
  std::atomic<bool> stop_{false};
  BackgroundJob<bool> job_;  // last: destroyed first, so it waits for the worker
};

}  // namespace ep
