// Writes the input of a run as a scenario (--record, and the monkey's reproducing files):
// the stored settings it started from, then every pointer event, Escape, pause and resume,
// scene load and microphone change, each in its frame, with frame-exact waits between.
// Replayed with --script in a headless run it gives the same frames the same input.
#pragma once

#include <string>
#include <vector>

#include "platform/core/input_state.h"

namespace ep {
class Engine;
}

namespace echopet {

class ScenarioRecorder {
 public:
  // Starts recording: call after the settings are open, before the first frame.
  explicit ScenarioRecorder(ep::Engine& engine);
  ~ScenarioRecorder();
  ScenarioRecorder(const ScenarioRecorder&) = delete;
  ScenarioRecorder& operator=(const ScenarioRecorder&) = delete;

  // A command that is not input (load SCENE, mic FILE, set pref ...), in this frame.
  void Note(const std::string& line);
  // A comment line (why a monkey run failed, for instance).
  void Comment(const std::string& text);
  // The scenario so far; it ends with a wait to the last frame run unless the game quit.
  std::string Text() const;
  bool Save(const std::string& path, std::string& error) const;

 private:
  void OnInput(const std::vector<ep::InputState::Event>& events);
  void At(long long frame);

  ep::Engine& engine_;
  std::vector<std::string> lines_;
  long long lastFrame_ = -1;  // the frame the last line belongs to
  long long seenFrame_ = -1;  // the last frame input was read in
  bool paused_ = false;
  bool held_ = false;
};

}  // namespace echopet
