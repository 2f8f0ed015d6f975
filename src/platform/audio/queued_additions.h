// Sounds that start while mixed frames wait for the device, handed to the device thread
// to be added to those frames as it takes them, so they are heard in its next callback
// rather than after the queue. A few slots, so that several sounds starting close together
// each join; the game thread fills a free slot, the device thread owns it until it has
// played it through. No locks, no allocation after construction.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace ep {

class QueuedAdditions {
 public:
  static constexpr int kSlots = 8;

  // Each slot holds up to `capacityValues` values (interleaved, `channels` per frame).
  QueuedAdditions(size_t capacityValues, int channels);

  // Game thread. True when a slot is free for `values` values.
  bool CanAdd(size_t values) const;
  // Game thread: `interleaved` is added to the queued values that end before ring index
  // `queueEnd`. Nothing when no slot is free. Each addition taken gets the next ticket
  // (1, 2, ...).
  void Add(std::span<const float> interleaved, uint64_t queueEnd);
  uint64_t lastTicket() const { return tickets_; }

  // Device thread: `out` holds `count` ring values from index `first` on; adds every
  // pending addition that overlaps them. An addition that comes late (the device took
  // some of its frames while it was being made) starts here, whole from its beginning.
  void MixInto(float* out, size_t count, uint64_t first);

  // Additions the device has begun to play, and the frame the latest began at.
  uint64_t played() const { return played_.load(std::memory_order_acquire); }
  uint64_t latestStartFrame() const { return latestStartFrame_.load(std::memory_order_relaxed); }
  // The frame the addition of `ticket` began at, once begun (for the latest kStarts).
  std::optional<uint64_t> StartFrame(uint64_t ticket) const;

 private:
  struct Slot {
    std::unique_ptr<float[]> values;
    size_t count = 0;
    uint64_t end = 0;  // values for ring indices [end - count, end)
    std::atomic<bool> full{false};
    // Device thread only: how late its first value came.
    bool started = false;
    uint64_t shift = 0;
    uint64_t ticket = 0;
  };
  void MixSlot(Slot& slot, float* out, size_t count, uint64_t first);

  size_t capacity_;
  int channels_;
  std::array<Slot, kSlots> slots_;
  uint64_t tickets_ = 0;
  static constexpr int kStarts = 64;
  std::array<std::atomic<uint64_t>, kStarts> startTicket_{};
  std::array<std::atomic<uint64_t>, kStarts> startFrame_{};
  std::atomic<uint64_t> played_{0};
  std::atomic<uint64_t> latestStartFrame_{0};
};

}  // namespace ep
