/*
 * Hands mixed frames from the game thread to the device thread through a ring that counts values,
 * not frames.
 */
#include "platform/audio/device_queue.h"

#include <algorithm>

namespace ep {

DeviceQueue::DeviceQueue(int channels, size_t capacityFrames, size_t additionFrames)
    : channels_(channels),
      ring_(capacityFrames * channels),
      additions_(additionFrames * channels, channels) {}

void DeviceQueue::Write(std::span<const float> interleaved) {
  ring_.Write(interleaved.data(), interleaved.size());
  started_.store(true, std::memory_order_relaxed);
}

void DeviceQueue::Take(std::span<float> out, int64_t nowNanos) {
  lastTakeNanos_.store(nowNanos, std::memory_order_relaxed);
  // Taken before Read, which moves this count on: MixInto and the log need the position where the
  // buffer begins.
  const uint64_t first = ring_.totalRead();
  const size_t got = ring_.Read(out.data(), out.size());
  additions_.MixInto(out.data(), got, first);
  log_.Record(first / channels_, (first + got) / channels_, nowNanos);
  // With 600 of 1024 frames queued, the last 424 are silence and count as one underrun.
  if (got < out.size()) {
    std::fill(out.begin() + got, out.end(), 0.0f);
    if (started_.load(std::memory_order_relaxed))
      underruns_.fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace ep
