// Numbers in log lines and read-outs as a person writes them: "10", "0.73", "1.03e-05".
#pragma once

#include <cstdio>
#include <string>

namespace echopet {

inline std::string NumberText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace echopet
