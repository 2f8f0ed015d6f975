// The virtual microphone: what a person in front of it would say. It hears a sound file
// once, from the moment a recording first listens after the file was given (at once when
// one is already listening), and silence before and after; or only silence. Its clock is
// the frame clock in headless runs, so recordings fill in step with frames, and the wall
// clock in the window, so they fill in real time.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/capture_stream.h"
#include "platform/audio/sound_file.h"

namespace ep {

class VirtualMicrophone {
 public:
  explicit VirtualMicrophone(bool frameClocked);

  bool frameClocked() const { return frameClocked_; }
  // Seconds on the microphone's clock.
  double Now() const;
  // Moves the frame clock on; the wall clock moves by itself.
  void AdvanceFrame(double seconds);

  void HearSilence();
  void HearFile(SoundData sound);  // any channels and rate; mixed down to mono
  // A recording starts listening now (a waiting file starts playing).
  void Listening();

  // Appends `count` samples at `rate` of what a recording that started at `startTime`
  // hears, from its sample `first` on.
  void Render(int rate, double startTime, long long first, long long count,
              std::vector<float>& out);

 private:
  const std::vector<float>& FileAt(int rate);

  bool frameClocked_;
  double frameClock_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
  std::vector<float> mono_;
  int fileRate_ = 0;
  bool fileWaiting_ = false;
  std::optional<double> fileStart_;
  int convertedRate_ = 0;
  std::vector<float> converted_;
};

// A recording fed by the virtual microphone from the moment it is made.
class VirtualCaptureStream : public CaptureStream {
 public:
  VirtualCaptureStream(VirtualMicrophone& microphone, int rate);
  void Read(std::vector<float>& out) override;
  bool arrivesWhileWaiting() const override { return !microphone_.frameClocked(); }

 private:
  VirtualMicrophone& microphone_;
  int rate_;
  double start_;
  long long produced_ = 0;
};

}  // namespace ep
