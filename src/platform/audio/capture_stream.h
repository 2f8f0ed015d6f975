// Where microphone samples come from: the virtual microphone or a capture device. Mono,
// at the rate the recording asked for. Read on the game thread once per frame.
#pragma once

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
};

}  // namespace ep
