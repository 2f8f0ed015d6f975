// Capture devices through SDL2: the device list, their preferred rates, and recording
// streams whose SDL callback hands samples to the game thread through a lock-free ring.
// The device delivers in short periods, so a recording has its first sample within a few
// milliseconds of asking for it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/capture_stream.h"

namespace ep {

class SdlCaptureDevices : public CaptureDevices {
 public:
  static constexpr int kPeriodFrames = 256;  // about 6 ms at 44.1 kHz

  SdlCaptureDevices();  // brings SDL's audio up (or notes that it cannot)
  ~SdlCaptureDevices();
  SdlCaptureDevices(const SdlCaptureDevices&) = delete;
  SdlCaptureDevices& operator=(const SdlCaptureDevices&) = delete;

  std::vector<std::string> Names() const override;
  std::string DefaultName() const override;
  int PreferredRate(const std::string& name) const override;
  std::unique_ptr<CaptureStream> Open(const std::string& name, int rate,
                                      std::string& error) const override;

 private:
  bool up_ = false;
  std::string error_;
};

}  // namespace ep
