// Scenarios: text files of commands that drive a run and check what happened.
#pragma once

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
  bool finished() const { return finished_; }
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }

 private:
  void OnFrameStart();
  // Returns false when the command waits (run it again next frame).
  bool Execute(const ScenarioCommand& c);
  void Fail(const ScenarioCommand& c, const std::string& seen);
  std::string Resolve(const std::string& file) const;

  Scenario scenario_;
  Engine* engine_ = nullptr;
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
  std::string failure_;
};

}  // namespace ep
