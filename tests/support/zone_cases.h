// One row of a touch-zone table: a zone, the pointer phase that reaches it, and the
// reaction and sound expected (indoors and outdoors share the table's shape), with the
// printing and test names gtest shows for it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

namespace zone_cases {

enum class Phase { Press, Held, Release };

struct ZoneCase {
  const char* zone;
  Phase phase;
  const char* reaction;  // "" for none
  const char* sound;
};

inline void PrintTo(const ZoneCase& c, std::ostream* os) {
  static const char* const kPhases[] = {"press", "held", "release"};
  *os << c.zone << " " << kPhases[static_cast<int>(c.phase)];
}

inline std::string ZoneCaseName(const testing::TestParamInfo<ZoneCase>& info) {
  std::string name = info.param.zone;
  std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
  static const char* const kPhases[] = {"Press", "Held", "Release"};
  return name + kPhases[static_cast<int>(info.param.phase)];
}

}  // namespace zone_cases
