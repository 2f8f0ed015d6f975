// Where the mix goes: a sound device, or nowhere (headless runs, machines without sound).
// Called from the game thread only; a device hands the samples to its own thread without
// locks (see SdlAudioOutput).
#pragma once

#include <span>

namespace ep {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int sampleRate() const = 0;
  virtual int channels() const = 0;
  // Frames the device takes per callback; 0 for no device.
  virtual int bufferFrames() const = 0;
  // Frames the mixer should render now, at the end of a frame that lasted `frameSeconds`.
  virtual int FramesWanted(double frameSeconds) = 0;
  virtual void Write(std::span<const float> interleaved) = 0;
  // Frames written and not yet taken by the device (0 for no device).
  virtual int QueuedFrames() const { return 0; }
  // Sounds that start now, heard at once instead of after what is queued: adds these
  // frames to the queued ones, ending where the queue ends. False (nothing added) when it
  // cannot take them now; then they are mixed as usual.
  virtual bool CanAddToQueued(size_t /*values*/) const { return false; }
  virtual void AddToQueued(std::span<const float> /*interleaved*/) {}
};

// Plays into nothing, in step with the frame clock: each frame asks for exactly the
// frames that frame's time holds (800 at 1/60 s and 48 kHz), so positions are
// deterministic.
class NullAudioOutput : public AudioOutput {
 public:
  NullAudioOutput(int sampleRate, int channels) : rate_(sampleRate), channels_(channels) {}
  int sampleRate() const override { return rate_; }
  int channels() const override { return channels_; }
  int bufferFrames() const override { return 0; }
  int FramesWanted(double frameSeconds) override;
  void Write(std::span<const float>) override {}

 private:
  int rate_;
  int channels_;
  double elapsedSeconds_ = 0;
  long long framesGiven_ = 0;
};

}  // namespace ep
