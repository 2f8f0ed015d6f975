// The pet's listen-and-repeat loop. The room code pauses it while the pet is busy
// (StopIt) and resumes it at rest (SubsequentRecord); the loop itself, microphone and
// replay, is not built yet, so both do nothing for now.
#pragma once

#include "platform/core/component.h"

namespace echopet {

class VoiceRecognitionRepeating : public ep::Component {
 public:
  void StopIt() {}
  void SubsequentRecord() {}
};

}  // namespace echopet
