// A sound device without hardware, whose callbacks run when its owner calls Pull: the
// same queue, additions and log as the sound card's, in a deterministic order (tests).
// Each frame's mix keeps one device buffer queued ahead of the next callback.
#pragma once

#include <algorithm>
#include <chrono>
#include <span>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/device_queue.h"

namespace ep {

class VirtualAudioOutput : public AudioOutput {
 public:
  VirtualAudioOutput(int sampleRate, int channels, int bufferFrames)
      : rate_(sampleRate),
        channels_(channels),
        bufferFrames_(bufferFrames),
        queue_(channels, size_t(sampleRate), size_t(sampleRate) / 2) {}

  int sampleRate() const override { return rate_; }
  int channels() const override { return channels_; }
  int bufferFrames() const override { return bufferFrames_; }
  int FramesWanted(double) override { return std::max(0, bufferFrames_ - queue_.queuedFrames()); }
  void Write(std::span<const float> interleaved) override { queue_.Write(interleaved); }
  int QueuedFrames() const override { return queue_.queuedFrames(); }
  bool CanAddToQueued(size_t values) const override { return queue_.CanAdd(values); }
  void AddToQueued(std::span<const float> interleaved) override { queue_.Add(interleaved); }

  // One device callback: the next buffer, interleaved.
  std::vector<float> Pull() {
    std::vector<float> out(size_t(bufferFrames_) * channels_);
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    queue_.Take(out, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    return out;
  }
  const DeviceQueue& queue() const { return queue_; }

 private:
  int rate_;
  int channels_;
  int bufferFrames_;
  DeviceQueue queue_;
};

}  // namespace ep
