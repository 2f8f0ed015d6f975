// Scenarios: text files of commands that drive a run and check what happened.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace ep {

class Engine;

struct ScenarioCommand {
  int line = 0;
  std::string source;              // the line as written, for messages
  std::vector<std::string> words;  // quotes removed; "@Name" kept with its '@'
};

// Scenarios are small; a bigger file is refused rather than read without end.
inline constexpr size_t kMaxScenarioBytes = 1 << 20;

struct Scenario {
  std::vector<ScenarioCommand> commands;
  // Relative file names in commands (mic, screenshot) are taken from this folder: the
  // scenario file's own, so a scenario runs the same from any working directory.
  std::string folder;
  // Parses a scenario; on a syntax error returns nullopt and "file:line: message".
  static std::optional<Scenario> Parse(const std::string& text, const std::string& fileName,
                                       std::string& error);
  static std::optional<Scenario> Load(const std::string& path, std::string& error);
};

class ScenarioRunner {
 public:
  explicit ScenarioRunner(Scenario scenario);
  // Carries out the leading "set pref" commands (they belong before the first load).
  void ApplyLeadingPrefs();
  // Installs itself as the engine's frame-start hook.
  void Attach(Engine& engine);
  // Told every command that is not input (load, click, mic, set pref) as it runs (--record).
  void SetCommandObserver(std::function<void(const std::string& line)> observer) {
    commandObserver_ = std::move(observer);
  }
  bool finished() const { return finished_; }
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }
  // 1 for a failed expectation or a line left unrun, 2 for a file the scenario names that
  // cannot be used (the same code as the command line gives for it).
  int exitCode() const { return exitCode_; }
  // The game ended before the scenario did: fails naming the first line that did not run.
  void GameEnded();

 private:
  void OnFrameStart();
  // Returns false when the rest waits for the next frame: a wait (run it again then), or a
  // tap or screenshot that has moved past itself.
  bool Execute(const ScenarioCommand& c);
  void Fail(const ScenarioCommand& c, const std::string& seen, int exitCode = 1);
  std::string Resolve(const std::string& file) const;

  Scenario scenario_;
  Engine* engine_ = nullptr;
  std::function<void(const std::string&)> commandObserver_;
  logging::Capture log_;
  size_t logMark_ = 0;
  size_t next_ = 0;
  // A running wait.
  bool waiting_ = false;
  long long waitUntilFrame_ = 0;
  double waitUntilTime_ = 0;
  bool pendingUp_ = false;
  float upX_ = 0, upY_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  int exitCode_ = 0;
  std::string failure_;
};

}  // namespace ep
