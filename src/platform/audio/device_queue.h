// The frames mixed for a sound device and not yet taken, between the game thread (which
// writes them, and adds sounds that start to those already queued) and the device's own
// thread (which takes a buffer at a time). Lock-free and allocation-free on the device's
// side; the same for a sound card and for a virtual device driven by tests.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/audio/callback_log.h"
#include "platform/audio/queued_additions.h"
#include "platform/audio/spsc_ring.h"

namespace ep {

class DeviceQueue {
 public:
  // Holds up to `capacityFrames`; a starting sound can join up to `additionFrames` of them.
  DeviceQueue(int channels, size_t capacityFrames, size_t additionFrames);

  // Game thread.
  void Write(std::span<const float> interleaved);
  int queuedFrames() const { return static_cast<int>(ring_.size() / channels_); }
  int roomFrames() const { return static_cast<int>((ring_.capacity() - ring_.size()) / channels_); }
  bool CanAdd(size_t values) const { return additions_.CanAdd(values); }
  // Added to the frames queued now, ending where the queue ends.
  void Add(std::span<const float> interleaved) {
    additions_.Add(interleaved, ring_.totalWritten());
  }

  // Device thread: fills `out` with the next queued values plus what starting sounds add
  // to them, and silence for any shortfall. `nowNanos` is when the device asked.
  void Take(std::span<float> out, int64_t nowNanos);

  // Any thread.
  uint64_t framesTaken() const { return ring_.totalRead() / channels_; }
  uint64_t framesWritten() const { return ring_.totalWritten() / channels_; }
  // Takes that found the queue short after the first write.
  uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }
  int64_t lastTakeNanos() const { return lastTakeNanos_.load(std::memory_order_relaxed); }
  uint64_t additionsPlayed() const { return additions_.played(); }
  uint64_t lastAdditionFrame() const { return additions_.latestStartFrame(); }
  // Game thread: the ticket of the latest addition taken; any thread: where it began.
  uint64_t lastAdditionTicket() const { return additions_.lastTicket(); }
  std::optional<uint64_t> AdditionStartFrame(uint64_t ticket) const {
    return additions_.StartFrame(ticket);
  }
  const CallbackLog& log() const { return log_; }

 private:
  int channels_;
  SpscFloatRing ring_;
  QueuedAdditions additions_;
  CallbackLog log_;
  std::atomic<bool> started_{false};
  std::atomic<uint64_t> underruns_{0};
  std::atomic<int64_t> lastTakeNanos_{0};
};

}  // namespace ep
