// The loudness and pitch detector's shared flag: true while the pet's listen-and-repeat
// cycle is under way (written by the listen loop).
#pragma once

#include "platform/core/per_run.h"

namespace echopet {

struct SoundAvailabilityDetection {
  static inline ep::PerRun<bool> isPlaying{false};
};

}  // namespace echopet
