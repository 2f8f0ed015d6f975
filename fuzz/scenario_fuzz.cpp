// libFuzzer target: the scenario parser, and a run's reading of each command's numbers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/scenario.h"
#include "app/scenario_syntax.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > ep::kMaxScenarioBytes) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto scenario = ep::Scenario::Parse(text, "fuzz.scn", error);
  if (!scenario) return 0;
  // What the runner reads of a line that passed the check.
  for (const auto& c : scenario->commands) {
    for (const auto& w : c.words) {
      float f;
      bool frames;
      double amount;
      ep::scenario_syntax::ParseCoordinate(w, f);
      ep::scenario_syntax::ParseDuration(w, frames, amount);
      (void)ep::scenario_syntax::PrefValue(w);
    }
    if ((c.words[0] == "expect" && c.words.size() > 2) || c.words[0] == "click")
      (void)c.words.back().substr(c.words[0] == "click" ? 1 : 0);
  }
  return 0;
}
