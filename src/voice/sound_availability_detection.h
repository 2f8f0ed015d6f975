// The loudness and pitch detector's shared flag: true while the pet's listen-and-repeat
// cycle is under way (written by the listen loop).
#pragma once

namespace echopet {

struct SoundAvailabilityDetection {
  static inline bool isPlaying = false;
};

}  // namespace echopet
