// When the device took which frames: the latest callbacks' first and end frame and the
// steady-clock time each began, written by the device thread without locks or allocation
// and read from any thread (to measure when a sound really reached the device).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace ep {

class CallbackLog {
 public:
  static constexpr int kEntries = 64;

  // Device thread: a callback that began at `nanos` took frames [begin, end).
  void Record(uint64_t begin, uint64_t end, int64_t nanos) {
    const uint64_t n = count_.load(std::memory_order_relaxed);
    Entry& e = entries_[n % kEntries];
    e.begin.store(begin, std::memory_order_relaxed);
    e.end.store(end, std::memory_order_relaxed);
    e.nanos.store(nanos, std::memory_order_relaxed);
    count_.store(n + 1, std::memory_order_release);
  }

  uint64_t callbacks() const { return count_.load(std::memory_order_acquire); }

  struct Taken {
    uint64_t begin = 0, end = 0;  // the frames the callback took
    int64_t nanos = 0;            // when it began
  };
  // The callback that took `frame`; nullopt when none of the latest did.
  std::optional<Taken> Find(uint64_t frame) const {
    const uint64_t n = count_.load(std::memory_order_acquire);
    const uint64_t oldest = n >= kEntries ? n - kEntries + 1 : 0;  // the next write's slot left out
    for (uint64_t k = oldest; k < n; ++k) {
      const Entry& e = entries_[k % kEntries];
      const Taken t{e.begin.load(std::memory_order_relaxed), e.end.load(std::memory_order_relaxed),
                    e.nanos.load(std::memory_order_relaxed)};
      std::atomic_thread_fence(std::memory_order_acquire);
      // Overwritten while read: too old anyway.
      if (count_.load(std::memory_order_relaxed) >= k + kEntries) continue;
      if (t.begin <= frame && frame < t.end) return t;
    }
    return std::nullopt;
  }

 private:
  struct Entry {
    std::atomic<uint64_t> begin{0}, end{0};
    std::atomic<int64_t> nanos{0};
  };
  std::array<Entry, kEntries> entries_;
  std::atomic<uint64_t> count_{0};
};

}  // namespace ep
