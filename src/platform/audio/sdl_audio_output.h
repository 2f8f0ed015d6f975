// The sound card through SDL2. The game thread mixes into a lock-free ring and the SDL
// callback drains it, so the callback never allocates, never waits for the game thread
// and only ever sees whole mixed frames.
//
// Mixing is just in time: each frame mixes what the callbacks due before the next frame
// (plus a small margin for a late frame) will take, predicted from when the callback last
// ran. The margin starts at a few milliseconds and grows when the device runs short.
//
// A sound that starts is heard in the device's next callback, that is within one device
// buffer of the call (unless the callback itself comes late): when frames are queued, its
// first stretch is handed over as an addition to them, which the callback mixes in as it
// takes them (a few slots, no locks, no allocation; see DeviceQueue); when none are, the
// audio system mixes the next device buffer at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/audio/device_queue.h"

namespace ep {

class SdlAudioOutput : public AudioOutput {
 public:
  // Null and a one-line reason when no device can be opened.
  static std::unique_ptr<SdlAudioOutput> Open(int sampleRate, int channels, int bufferFrames,
                                              std::string& error);
  ~SdlAudioOutput() override;

  int sampleRate() const override { return rate_; }
  int channels() const override { return channels_; }
  int bufferFrames() const override { return bufferFrames_; }
  int FramesWanted(double frameSeconds) override;
  void Write(std::span<const float> interleaved) override;
  int QueuedFrames() const override { return queue_.queuedFrames(); }
  bool CanAddToQueued(size_t values) const override;
  void AddToQueued(std::span<const float> interleaved) override;

  // Frames handed to the device so far, and frames the mixer has written.
  uint64_t framesConsumed() const { return queue_.framesTaken(); }
  uint64_t framesWritten() const { return queue_.framesWritten(); }
  // Callbacks that found the ring short after the first write.
  uint64_t underruns() const { return queue_.underruns(); }
  std::string driver() const;
  // Additions the callback has begun to play, and the frame the latest began at.
  uint64_t additionsPlayed() const { return queue_.additionsPlayed(); }
  uint64_t lastAdditionFrame() const { return queue_.lastAdditionFrame(); }
  // The latest addition's ticket (game thread) and the frame an addition began at.
  uint64_t lastAdditionTicket() const { return queue_.lastAdditionTicket(); }
  std::optional<uint64_t> AdditionStartFrame(uint64_t ticket) const {
    return queue_.AdditionStartFrame(ticket);
  }
  // When the latest callbacks ran and which frames each took.
  const CallbackLog& callbackLog() const { return queue_.log(); }
  // Seconds of slack for a frame that comes late; grows after each shortfall.
  double marginSeconds() const { return marginSeconds_; }

 private:
  SdlAudioOutput(int rate, int channels, int bufferFrames);
  static void Callback(void* self, uint8_t* stream, int bytes);

  int rate_;
  int channels_;
  int bufferFrames_;
  uint32_t device_ = 0;
  DeviceQueue queue_;
  uint64_t underrunsSeen_ = 0;
  double marginSeconds_;
};

}  // namespace ep
