#include <cmath>

#include "platform/audio/audio_output.h"

namespace ep {

int NullAudioOutput::FramesWanted(double frameSeconds) {
  elapsedSeconds_ += frameSeconds;
  // From the total, not per frame: fractional frames carry over instead of drifting.
  const auto total = static_cast<long long>(std::floor(elapsedSeconds_ * rate_ + 1e-6));
  const long long wanted = total - framesGiven_;
  framesGiven_ = total;
  return static_cast<int>(wanted);
}

}  // namespace ep
