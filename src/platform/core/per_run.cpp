#include "platform/core/per_run.h"

#include <vector>

namespace ep::per_run {
namespace {
// Built on first use, so values in any translation unit can register during static init.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void ResetAll() {
  for (auto& reset : Resets()) reset();
}

}  // namespace ep::per_run
