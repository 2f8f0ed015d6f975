// Runs the echopet binary and collects its exit code and its output (stdout + stderr).
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace eptest {

struct RunResult {
  int exitCode = -1;
  std::string output;
};

// `prefix` goes before the binary (an environment change, or `timeout 30` for a run that
// must not hang).
inline RunResult RunEchopet(const std::string& args, const std::string& prefix = "") {
  const std::string command = prefix + " " + std::string(ECHOPET_BINARY) + " " + args + " 2>&1";
  RunResult r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

}  // namespace eptest
