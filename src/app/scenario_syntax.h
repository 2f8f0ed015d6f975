// Reading a scenario's words and numbers: one reading for the syntax check when the file
// is loaded and for the run, so a line that passed the check always runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ep::scenario_syntax {

// Splits a line into words; "quoted text" is one word, where \n is a line break and a
// backslash keeps any other character as it is. Returns false on an open quote.
bool Split(const std::string& line, std::vector<std::string>& words, std::string& error);
// A finite number in [low, high].
bool ParseNumber(std::string_view s, double low, double high, double& out);
// A screen coordinate (|v| at most a million pixels).
bool ParseCoordinate(const std::string& s, float& out);
// "30f" frames or "1.5s" seconds, within the longest wait.
bool ParseDuration(const std::string& s, bool& frames, double& amount);
// A stored setting's value: a signed 32-bit integer (0 when it is none).
int32_t PrefValue(const std::string& s);
// Empty when the words make a command; otherwise what is wrong.
std::string CheckSyntax(const std::vector<std::string>& words);

}  // namespace ep::scenario_syntax
