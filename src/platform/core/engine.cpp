/*
 * Builds the engine's parts, publishes the one running instance and drives each frame in a fixed
 * order: input, physics, scripts, animation, late updates, audio, drawing and presenting. The
 * world, the schedulers and the services meet only through this order, so moving a step changes
 * what the later ones see within the same frame.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/delayed_calls.h"
#include "platform/core/frame_stats.h"
#include "platform/core/input_state.h"
#include "platform/core/per_run.h"
#include "platform/core/probes.h"
#include "platform/core/scene_manager.h"
#include "platform/core/sequence_runner.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace ep {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineOptions options, std::unique_ptr<Backend> backend)
    : options_(options),
      backend_(std::move(backend)),
      probes_(std::make_unique<Probes>()),
      input_(std::make_unique<InputState>()),
      calls_(std::make_unique<DelayedCalls>()),
      sequences_(std::make_unique<SequenceRunner>()),
      world_(std::make_unique<World>()),
      scenes_(std::make_unique<SceneManager>()) {
  assert(!g_engine && "one engine at a time");
  g_engine = this;
  Time::Reset();
  per_run::ResetAll();
}

Engine::~Engine() {
  // Services get their notice while the world still has its objects.
  ForEachService([](EngineService& s) { s.BeforeShutdown(); });
  world_->DestroyAll();
  sequences_->Clear();
  calls_->Clear();
  // Services go last, newest first, once no component refers to them.
  while (!services_.empty()) services_.pop_back();
  // Cleared after the teardown above, so destruction handlers can still reach the engine through
  // Get().
  g_engine = nullptr;
}

Engine& Engine::Get() {
  assert(g_engine && "no engine is running");
  return *g_engine;
}

Engine* Engine::TryGet() {
  return g_engine;
}

void Engine::SortServices() {
  // The stable sort keeps services of equal order in creation order.
  std::stable_sort(services_.begin(), services_.end(), [](const auto& a, const auto& b) {
    return a.second->order() < b.second->order();
  });
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  world_->BroadcastPause(paused);
}

bool Engine::LoadSceneImmediately(const std::string& name) {
  if (!scenes_->LoadNow(name)) return false;
  // Services are told only if Advance reports a switch.
  if (scenes_->Advance(*world_)) ForEachService([](EngineService& s) { s.SceneSwitched(); });
  return true;
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::Step() {
  const double seconds = backend_ ? backend_->FrameSeconds() : options_.headlessFrameSeconds;
  Time::BeginFrame(seconds);
  // One pointer is used for the whole frame, so a SetFrameStats call from a hook or script takes
  // effect at the next frame and never ends a frame that was not begun.
  FrameStats* stats = frameStats_;
  auto phaseDone = [stats](FramePhase phase) {
    if (stats) stats->EndPhase(phase);
  };
  if (stats) stats->BeginFrame();

  if (frameStartHook_) frameStartHook_();
  if (backend_) backend_->Poll(*this, *input_);
  input_->BeginFrame();
  ForEachService([](EngineService& s) { s.AfterInput(); });
  phaseDone(FramePhase::Input);

  fixedAccumulator_ += Time::deltaTime();
  // Runs as many whole steps as the accumulated time covers and carries the rest over. With 0.02 s
  // steps and 1/60 s frames, the first frame runs none, the second reaches 0.0333, runs one and
  // keeps 0.0133. The small tolerance stops rounding from delaying a step that is due.
  while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-7) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    world_->RunFixedSteps();
    ForEachService([](EngineService& s) { s.FixedStep(Time::kFixedDeltaTime); });
  }
  phaseDone(FramePhase::Physics);

  // Pending starts go first, so a component's OnStart comes before its first OnUpdate.
  world_->RunPendingStarts();
  world_->RunUpdates();
  calls_->RunDue(Time::timeAsDouble());
  sequences_->ResumeDue(Time::timeAsDouble(), Time::realtimeAsDouble(), Time::frameCount());
  phaseDone(FramePhase::Scripts);
  ForEachService([](EngineService& s) { s.Animate(); });
  phaseDone(FramePhase::Animation);
  world_->RunLateUpdates();
  world_->FlushDestroys();
  if (scenes_->Advance(*world_)) ForEachService([](EngineService& s) { s.SceneSwitched(); });
  // Scripts ends twice per frame; EndPhase adds up, so late updates and scene switches count with
  // the earlier script work.
  phaseDone(FramePhase::Scripts);
  ForEachService([](EngineService& s) { s.Audio(); });
  phaseDone(FramePhase::Audio);
  ForEachService([](EngineService& s) { s.Draw(); });
  phaseDone(FramePhase::Draw);
  if (backend_) backend_->Present();
  phaseDone(FramePhase::Present);
  if (stats) stats->EndFrame();
}

}  // namespace ep
