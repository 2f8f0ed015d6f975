// The rate-me dialog's modal flag. The dialog itself comes with the rate button; until
// then nothing sets the flag and it stays false.
#pragma once

#include "platform/core/per_run.h"

namespace echopet {

struct RateMe {
  static inline ep::PerRun<bool> rateMeOn{false};
};

}  // namespace echopet
