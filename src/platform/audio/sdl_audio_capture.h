// Capture devices through SDL2: the device list, their preferred rates, and recording
// streams whose SDL callback hands samples to the game thread through a lock-free ring.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/capture_stream.h"

namespace ep {

class SdlCaptureDevices {
 public:
  SdlCaptureDevices();  // brings SDL's audio up (or notes that it cannot)
  ~SdlCaptureDevices();
  SdlCaptureDevices(const SdlCaptureDevices&) = delete;
  SdlCaptureDevices& operator=(const SdlCaptureDevices&) = delete;

  std::vector<std::string> Names() const;
  // The system's default capture device; empty when SDL cannot tell.
  std::string DefaultName() const;
  // The device's rate as SDL reports it ("" is the default device); 0 when unknown.
  int PreferredRate(const std::string& name) const;
  // Opens and closes the device: whether recording is possible at all.
  bool CanOpen(const std::string& name, std::string& error) const;
  // "" opens the default device. Null and a one-line reason on failure.
  std::unique_ptr<CaptureStream> Open(const std::string& name, int rate, std::string& error) const;

 private:
  bool up_ = false;
  std::string error_;
};

}  // namespace ep
