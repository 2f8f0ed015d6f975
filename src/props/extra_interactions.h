// Tappable room extras. What the rooms need of them now: the flag that a toilet flush is
// being ignored by the voice loop, cleared whenever a room comes up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/per_run.h"

namespace echopet {

class ExtraInteractions : public ep::Component {
 public:
  static inline ep::PerRun<bool> stopSoundRecordingDueToFlush{false};
};

}  // namespace echopet
