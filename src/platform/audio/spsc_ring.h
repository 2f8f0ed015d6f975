// A fixed-size lock-free ring of floats between one producer thread and one consumer
// thread (the game thread and a device callback). Neither side allocates or blocks.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ep {

class SpscFloatRing {
 public:
  explicit SpscFloatRing(size_t capacity)
      : capacity_(capacity), data_(std::make_unique<float[]>(capacity)) {}
  SpscFloatRing(const SpscFloatRing&) = delete;
  SpscFloatRing& operator=(const SpscFloatRing&) = delete;

  size_t capacity() const { return capacity_; }
  // Values written and not yet read; exact on either side, a snapshot elsewhere.
  size_t size() const {
    return static_cast<size_t>(written_.load(std::memory_order_acquire) -
                               read_.load(std::memory_order_acquire));
  }
  uint64_t totalWritten() const { return written_.load(std::memory_order_acquire); }
  uint64_t totalRead() const { return read_.load(std::memory_order_acquire); }

  // Producer: appends as many values as fit; returns how many.
  size_t Write(const float* values, size_t count) {
    const uint64_t w = written_.load(std::memory_order_relaxed);
    const uint64_t r = read_.load(std::memory_order_acquire);
    const size_t n = std::min(count, capacity_ - static_cast<size_t>(w - r));
    CopyIn(static_cast<size_t>(w % capacity_), values, n);
    written_.store(w + n, std::memory_order_release);
    return n;
  }

  // Consumer: takes up to `count` values; returns how many.
  size_t Read(float* values, size_t count) {
    const uint64_t r = read_.load(std::memory_order_relaxed);
    const uint64_t w = written_.load(std::memory_order_acquire);
    const size_t n = std::min(count, static_cast<size_t>(w - r));
    CopyOut(static_cast<size_t>(r % capacity_), values, n);
    read_.store(r + n, std::memory_order_release);
    return n;
  }

 private:
  void CopyIn(size_t at, const float* values, size_t n) {
    const size_t first = std::min(n, capacity_ - at);
    std::copy_n(values, first, data_.get() + at);
    std::copy_n(values + first, n - first, data_.get());
  }
  void CopyOut(size_t at, float* values, size_t n) const {
    const size_t first = std::min(n, capacity_ - at);
    std::copy_n(data_.get() + at, first, values);
    std::copy_n(data_.get(), n - first, values + first);
  }

  const size_t capacity_;
  std::unique_ptr<float[]> data_;
  alignas(64) std::atomic<uint64_t> written_{0};
  alignas(64) std::atomic<uint64_t> read_{0};
};

}  // namespace ep
