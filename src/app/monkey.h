// The monkey (--monkey N): N random input events across every scene of the scene table:
// taps on what is on screen and anywhere, drags, holds, Escape, pause and resume, a
// spoken phrase and silence for the microphone, and the game's own buttons that change
// scenes. After every frame it checks the game's rules; the first broken one ends the run
// with the events so far written as a scenario that reproduces it.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/scenario_recorder.h"
#include "platform/core/math.h"
#include "scenes/checks/game_invariants.h"

namespace ep {
class Engine;
}

namespace echopet {

class Monkey {
 public:
  // `phraseFile` is a sound file the microphone may hear.
  Monkey(ep::Engine& engine, long long events, uint32_t seed, std::string phraseFile);

  // Installs itself as the engine's frame-start hook.
  void Attach();
  bool finished() const { return finished_; }
  // The broken rule, when there was one.
  const std::optional<std::string>& failure() const { return failure_; }
  long long eventsDone() const { return done_; }
  // Writes the reproducing scenario; returns its path, or empty and the reason.
  std::string SaveReproduction(const std::string& folder, std::string& error) const;

  // Makes the phrase the monkey's microphone hears (a WAV).
  static bool WritePhrase(const std::string& path, std::string& error);
  static constexpr const char* kPhraseName = "echopet-monkey-phrase.wav";

  // The longest a frame may take (wall clock); a scene load is the longest. The sanitizer
  // build runs many times slower, on a machine that runs other tests beside it.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr double kMaxFrameSeconds = 30.0;
#else
  static constexpr double kMaxFrameSeconds = 5.0;
#endif

 private:
  void OnFrameStart();
  void NextEvent();
  std::optional<ep::Vec2> PointOnSomething();
  ep::Vec2 AnyPoint();
  void Later(int frames, std::function<void()> action);
  int Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
  }

  ep::Engine& engine_;
  ScenarioRecorder recorder_;
  GameInvariants invariants_;
  std::mt19937 random_;
  std::string phraseFile_;
  std::vector<std::string> scenes_;
  long long total_;
  long long perScene_;
  long long done_ = 0;
  long long frame_ = 0;
  struct Action {
    long long frame;
    std::function<void()> run;
  };
  std::deque<Action> pending_;
  std::optional<std::chrono::steady_clock::time_point> frameStart_;
  bool finished_ = false;
  std::optional<std::string> failure_;
};

}  // namespace echopet
