// The fairy game's number read-outs: seconds and heights cut to two decimals, written in
// the general float format (up to seven significant digits, no trailing zeros: 3, 7.5,
// 12.34) and read back from a label's text.
#pragma once

#include <string>

namespace echopet::readout {

// The value cut toward zero to two decimals.
float CutToHundredths(float value);
// "3", "7.5", "12.34".
std::string Text(float value);
// The number a read-out shows, times ten, cut toward zero and kept within the int range
// ("12.34" gives 123). Text that holds no number gives 0.
int TenTimes(const std::string& text);

}  // namespace echopet::readout
