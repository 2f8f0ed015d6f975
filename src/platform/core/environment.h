// The process environment as the backends read it when they choose drivers: a variable's
// value ("" when unset) and whether a socket or file exists.
#pragma once

#include <string>

namespace ep {

std::string EnvironmentVariable(const char* name);
bool PathExists(const std::string& path);

}  // namespace ep
