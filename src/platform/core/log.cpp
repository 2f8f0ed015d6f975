/*
 * Sends each log line to the terminal, the log file and the live captures. The four Log functions
 * differ only in the level they pass to Emit, which picks the mark and decides whether the
 * terminal shows the line. All sinks and settings sit in one shared state behind one mutex, so
 * lines from different threads do not mix.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace ep {
namespace logging {
namespace {

struct LogState {
  std::ofstream file;
  bool toStderr = true;
  bool verbose = false;
  std::vector<Capture*> captures;
  std::mutex mutex;
};

LogState& State() {
  // Built on first use, so code that logs during static initialization finds it ready.
  static LogState state;
  return state;
}

}  // namespace

bool OpenFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Opening a stream that is already open fails, so the earlier file is closed first.
  s.file.close();
  s.file.open(path, std::ios::out | std::ios::trunc);
  return s.file.is_open();
}

void CloseFile() {
  std::lock_guard lock(State().mutex);
  State().file.close();
}

void SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().toStderr = enabled;
}

void SetVerbose(bool verbose) {
  std::lock_guard lock(State().mutex);
  State().verbose = verbose;
}

Capture::Capture() {
  std::lock_guard lock(State().mutex);
  // Emit writes through this pointer, so the capture must stay at one address until its destructor
  // removes it.
  State().captures.push_back(this);
}

Capture::~Capture() {
  std::lock_guard lock(State().mutex);
  std::erase(State().captures, this);
}

// Emit appends under the state's lock, so reading takes it too.
std::vector<Line> Capture::lines() const {
  std::lock_guard lock(State().mutex);
  return lines_;
}

bool Capture::Contains(std::string_view text) const {
  // Takes no lock here: Count does, and std::mutex cannot be locked twice by one thread.
  return Count(text) > 0;
}

int Capture::Count(std::string_view text) const {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

void Capture::Clear() {
  std::lock_guard lock(State().mutex);
  lines_.clear();
}

void Emit(std::string_view line, Level level) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  const bool error = level == Level::Error;
  const char* mark = error ? "ERROR: " : level == Level::Debug ? "debug: " : "";
  const bool forThePlayer = level == Level::Notice || error;
  if (s.toStderr && (forThePlayer || s.verbose))
    std::fprintf(stderr, "%s%.*s\n", mark, int(line.size()), line.data());
  if (s.file.is_open()) {
    s.file << mark << line << '\n';
    // Flushed line by line so that the file holds the last messages if the process dies.
    s.file.flush();
  }
  // Captures get every level whatever the terminal settings, and the text without its mark.
  for (Capture* c : s.captures) c->lines_.push_back({std::string(line), error, level});
}

}  // namespace logging

void Log(std::string_view line) {
  logging::Emit(line, logging::Level::Info);
}
void LogNotice(std::string_view line) {
  logging::Emit(line, logging::Level::Notice);
}
void LogError(std::string_view line) {
  logging::Emit(line, logging::Level::Error);
}
void LogDebug(std::string_view line) {
  logging::Emit(line, logging::Level::Debug);
}

}  // namespace ep
