// The debug log: plain lines and error-marked lines, to stderr, an optional file, and
// any capture sinks (tests and the scenario runner read what the game logged).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ep {

void Log(std::string_view line);
void LogError(std::string_view line);

namespace logging {

struct Line {
  std::string text;
  bool error = false;
};

// Also writes every line to this file (truncated). False if it cannot be opened.
bool OpenFile(const std::string& path);
void CloseFile();
// Silences stderr (tests that expect noisy lines keep the output readable).
void SetStderrEnabled(bool enabled);

// Collects every line logged while it lives.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Emit(std::string_view, bool);
  std::vector<Line> lines_;
};

void Emit(std::string_view line, bool error);

}  // namespace logging
}  // namespace ep
