/*
 * Asks the C library for variables and std::filesystem for paths; a failed path lookup counts as
 * absent instead of throwing.
 */
#include "platform/core/environment.h"

#include <cstdlib>
#include <filesystem>

namespace ep {

std::string EnvironmentVariable(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace ep
