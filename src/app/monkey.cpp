#include "app/monkey.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/audio/sound_file.h"
#include "platform/core/engine.h"
#include "platform/core/input_state.h"
#include "platform/core/log.h"
#include "platform/core/probes.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace echopet {
namespace {

// A drag or a phrase takes a while; the walk waits a little between events.
constexpr int kMaxGapFrames = 12;

}  // namespace

Monkey::Monkey(ep::Engine& engine, long long events, uint32_t seed, std::string phraseFile)
    : engine_(engine),
      recorder_(engine),
      random_(seed),
      phraseFile_(std::move(phraseFile)),
      scenes_(engine.scenes().Names()),
      total_(events) {
  perScene_ = std::max<long long>(1, (total_ + long(scenes_.size()) - 1) / long(scenes_.size()));
  recorder_.Comment("monkey run: --monkey " + std::to_string(events) + " --seed " +
                    std::to_string(seed));
}

void Monkey::Attach() {
  engine_.SetFrameStartHook([this] { OnFrameStart(); });
}

void Monkey::Later(int frames, std::function<void()> action) {
  pending_.push_back({frame_ + frames, std::move(action)});
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Action& a, const Action& b) { return a.frame < b.frame; });
}

void Monkey::OnFrameStart() {
  if (finished_) return;
  // The rules hold after every frame; the first frame has nothing before it.
  const auto now = std::chrono::steady_clock::now();
  if (frameStart_) {
    const double took = std::chrono::duration<double>(now - *frameStart_).count();
    if (took > kMaxFrameSeconds)
      failure_ = "a frame took " + std::to_string(took) + " s (the bound is " +
                 std::to_string(kMaxFrameSeconds) + " s)";
    if (!failure_) failure_ = invariants_.Check(engine_);
    if (failure_) {
      recorder_.Comment("broken after the frame above: " + *failure_);
      finished_ = true;
      return;
    }
  }
  frameStart_ = now;
  while (!pending_.empty() && pending_.front().frame <= frame_) {
    auto action = std::move(pending_.front().run);
    pending_.pop_front();
    action();
  }
  if (pending_.empty()) {
    if (done_ >= total_)
      finished_ = true;
    else
      NextEvent();
  }
  ++frame_;
}

std::optional<ep::Vec2> Monkey::PointOnSomething() {
  std::vector<ep::Vec2> points;
  for (const auto& o : engine_.world().objects()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& provider : engine_.probes().screenPoint)
      if (auto p = provider(*o)) {
        points.push_back(*p);
        break;
      }
  }
  if (points.empty()) return std::nullopt;
  return points[size_t(Between(0, int(points.size()) - 1))];
}

ep::Vec2 Monkey::AnyPoint() {
  // The window of the default configuration, and a margin outside it.
  return {float(Between(-20, 560)), float(Between(-20, 980))};
}

void Monkey::NextEvent() {
  const long long scene = done_ / perScene_;
  if (done_ % perScene_ == 0 && scene < long(scenes_.size())) {
    // Every scene of the table gets its share of the walk.
    const std::string name = scenes_[size_t(scene)];
    ep::LogNotice("monkey: walking " + name);
    recorder_.Note("load " + name);
    engine_.scenes().LoadNow(name);
    ++done_;
    Later(Between(2, kMaxGapFrames), [] {});
    return;
  }
  ++done_;
  ep::InputState& input = engine_.input();
  auto press = [this, &input](ep::Vec2 p) {
    input.PushPointerMove(p);
    input.PushPointerDown(p);
  };
  const int roll = Between(0, 99);
  const int gap = Between(1, kMaxGapFrames);
  const bool onFirstScene = engine_.scenes().activeBuildIndex() == 0;
  if (roll < 40) {  // a tap on something: a button, the pet, a prop
    const ep::Vec2 p = PointOnSomething().value_or(AnyPoint());
    press(p);
    Later(1, [&input, p] { input.PushPointerUp(p); });
    Later(1 + gap, [] {});
  } else if (roll < 52) {  // a tap anywhere
    const ep::Vec2 p = AnyPoint();
    press(p);
    Later(1, [&input, p] { input.PushPointerUp(p); });
    Later(1 + gap, [] {});
  } else if (roll < 64) {  // a drag, from something to anywhere
    const ep::Vec2 from = PointOnSomething().value_or(AnyPoint());
    const ep::Vec2 to = AnyPoint();
    const int steps = Between(3, 20);
    press(from);
    for (int i = 1; i <= steps; ++i) {
      const float t = float(i) / float(steps);
      const ep::Vec2 p = from + (to - from) * t;
      Later(i, [&input, p] { input.PushPointerMove(p); });
    }
    Later(steps + 1, [&input, to] { input.PushPointerUp(to); });
    Later(steps + 1 + gap, [] {});
  } else if (roll < 72) {  // a hold
    const ep::Vec2 p = PointOnSomething().value_or(AnyPoint());
    const int hold = Between(20, 120);
    press(p);
    Later(hold, [&input, p] { input.PushPointerUp(p); });
    Later(hold + gap, [] {});
  } else if (roll < 80) {  // the back key; on the first scene it would quit the game
    if (!onFirstScene) input.PushKeyDown(ep::Key::Escape);
    Later(gap, [] {});
  } else if (roll < 86) {  // the game goes to the background and comes back
    engine_.SetPaused(true);
    Later(Between(5, 60), [this] { engine_.SetPaused(false); });
    Later(60 + gap, [] {});
  } else if (roll < 92) {  // somebody speaks, or falls silent
    std::string error;
    const bool speak = !phraseFile_.empty() && Between(0, 2) > 0;
    if (engine_.probes().micFile && engine_.probes().micFile(speak ? phraseFile_ : "", error))
      recorder_.Note(speak ? "mic " + std::string(kPhraseName) : "mic silence");
    Later(gap, [] {});
  } else {  // nothing for a while
    Later(Between(10, 150), [] {});
  }
}

std::string Monkey::SaveReproduction(const std::string& folder, std::string& error) const {
  // The phrase goes beside the scenario, where its `mic` line finds it.
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!phraseFile_.empty())
    fs::copy_file(phraseFile_, fs::path(folder) / kPhraseName, fs::copy_options::overwrite_existing,
                  ec);
  const std::string path = (fs::path(folder) / "echopet-monkey-failure.scn").string();
  return recorder_.Save(path, error) ? path : "";
}

bool Monkey::WritePhrase(const std::string& path, std::string& error) {
  // About a second of a voice-like sound: a 180 Hz buzz with harmonics in syllables.
  constexpr int kRate = 22050;
  auto writer = ep::WavWriter::Create(path, kRate, 1, error);
  if (!writer) return false;
  std::vector<float> samples(kRate * 6 / 5);
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = double(i) / kRate;
    const double syllables = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * 4 * t);
    double v = 0;
    for (int h = 1; h <= 5; ++h) v += std::sin(2 * std::numbers::pi * 180 * h * t) / h;
    samples[i] = float(0.3 * syllables * v);
  }
  writer->Write(samples);
  return true;
}

}  // namespace echopet
