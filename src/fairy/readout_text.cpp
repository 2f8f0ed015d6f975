/*
 * Cuts, writes and reads back the numbers on the labels, so that a score can be computed from the
 * very text on screen.
 */
#include "fairy/readout_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace echopet::readout {

float CutToHundredths(float value) {
  return std::trunc(value * 100) / 100;
}

std::string Text(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

int TenTimes(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod leaves end at the start when it read no number; text after a number is ignored.
  if (end == text.c_str() || !std::isfinite(value)) return 0;
  // Whole hundredths first, so a decimal text like "5.7" gives 57 and not 56.
  const double tenths = std::trunc(std::round(value * 100) / 10);
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  // Compared before the cast, since converting an out-of-range double to int is undefined.
  if (tenths >= kMax) return std::numeric_limits<int>::max();
  if (tenths <= kMin) return std::numeric_limits<int>::min();
  return static_cast<int>(tenths);
}

}  // namespace echopet::readout
