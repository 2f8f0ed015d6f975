// The log, in four levels. Every line goes to the optional log file and to any capture
// sinks (tests and the scenario runner read what the game logged); the terminal (stderr)
// shows notices and errors, and with verbose output also the game's log and debug lines.
//   LogError  something failed                        terminal always, "ERROR: " mark
//   LogNotice one line for the player: what is missing or substituted and what the
//             game does instead                       terminal always
//   Log       the game's own log                      terminal when verbose
//   LogDebug  start-up choices, libraries' messages   terminal when verbose
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ep {

void Log(std::string_view line);
void LogNotice(std::string_view line);
void LogError(std::string_view line);
void LogDebug(std::string_view line);

namespace logging {

enum class Level { Debug, Info, Notice, Error };

struct Line {
  std::string text;
  bool error = false;
  Level level = Level::Info;
};

// Also writes every line to this file (truncated). False if it cannot be opened.
bool OpenFile(const std::string& path);
void CloseFile();
// Silences stderr (tests that expect noisy lines keep the output readable).
void SetStderrEnabled(bool enabled);
// Shows the game's log and debug lines on the terminal too (--verbose).
void SetVerbose(bool verbose);

// Collects every line logged while it lives, from any thread; it may be read while other
// threads log (workers report while the game or a scenario reads).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  // The lines so far, a copy: later lines do not change it.
  std::vector<Line> lines() const;
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear();

 private:
  friend void Emit(std::string_view, Level);
  std::vector<Line> lines_;
};

// Safe from any thread (libraries report from their own threads).
void Emit(std::string_view line, Level level);

}  // namespace logging
}  // namespace ep
