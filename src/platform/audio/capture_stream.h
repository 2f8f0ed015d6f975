// Where microphone samples come from: the virtual microphone or a capture device. Mono,
// at the rate the recording asked for. Read on the game thread once per frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ep {

class CaptureStream {
 public:
  virtual ~CaptureStream() = default;
  // Appends the samples captured since the previous call.
  virtual void Read(std::vector<float>& out) = 0;
  // Whether samples arrive while the game thread waits; false when they come with the
  // frame clock, which no wait inside a frame can move.
  virtual bool arrivesWhileWaiting() const = 0;
  // False once the device is gone (unplugged, or its server went away).
  virtual bool running() const { return true; }
};

// The machine's capture devices (SDL's in the window; tests give scripted ones).
class CaptureDevices {
 public:
  virtual ~CaptureDevices() = default;
  virtual std::vector<std::string> Names() const = 0;
  // The system's default capture device; empty when it cannot tell.
  virtual std::string DefaultName() const = 0;
  // The device's rate as the system reports it ("" is the default device); 0 when unknown.
  virtual int PreferredRate(const std::string& name) const = 0;
  // A running stream from the device ("" is the default device). Null and a one-line
  // reason on failure. Destroying the stream closes the device.
  virtual std::unique_ptr<CaptureStream> Open(const std::string& name, int rate,
                                              std::string& error) const = 0;
};

}  // namespace ep
