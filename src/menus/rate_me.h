// The rate-me dialog's modal flag. The dialog itself comes with the rate button; until
// then nothing sets the flag and it stays false.
#pragma once

namespace echopet {

struct RateMe {
  static inline bool rateMeOn = false;
};

}  // namespace echopet
