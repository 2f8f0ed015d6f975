#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace ep {
namespace logging {
namespace {

struct LogState {
  std::ofstream file;
  bool toStderr = true;
  std::vector<Capture*> captures;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

bool OpenFile(const std::string& path) {
  auto& s = State();
  s.file.close();
  s.file.open(path, std::ios::out | std::ios::trunc);
  return s.file.is_open();
}

void CloseFile() {
  State().file.close();
}

void SetStderrEnabled(bool enabled) {
  State().toStderr = enabled;
}

Capture::Capture() {
  State().captures.push_back(this);
}

Capture::~Capture() {
  std::erase(State().captures, this);
}

bool Capture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int Capture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

void Emit(std::string_view line, bool error) {
  auto& s = State();
  const char* mark = error ? "ERROR: " : "";
  if (s.toStderr) std::fprintf(stderr, "%s%.*s\n", mark, int(line.size()), line.data());
  if (s.file.is_open()) {
    s.file << mark << line << '\n';
    s.file.flush();
  }
  for (Capture* c : s.captures) c->lines_.push_back({std::string(line), error});
}

}  // namespace logging

void Log(std::string_view line) {
  logging::Emit(line, false);
}
void LogError(std::string_view line) {
  logging::Emit(line, true);
}

}  // namespace ep
