// libFuzzer target: the TOML configuration parser and its checks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > ep::Config::kMaxBytes) return 0;
  std::string error;
  const auto config = ep::Config::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                        "fuzz.toml", error);
  if (config && (config->windowWidth < ep::Config::kMinWindowSide ||
                 config->windowWidth > ep::Config::kMaxWindowSide))
    __builtin_trap();  // a window size outside the range passed the check
  return 0;
}
