// The engine: owns the world, the schedulers, scenes, input and the services, and runs
// the frame loop. One engine runs at a time; tests make a fresh one per case.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/probes.h"
#include "platform/core/scene_manager.h"
#include "platform/core/sequence_runner.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace ep {

// A platform service (physics, audio, animation, rendering, UI) hooked into the frame.
// Services are created on first use and live as long as the engine.
class EngineService {
 public:
  virtual ~EngineService() = default;
  // Services run in ascending order within each phase (then in creation order).
  virtual int order() const { return 0; }
  virtual void AfterInput() {}                  // pointer events, UI hit tests
  virtual void FixedStep(float /*seconds*/) {}  // after the components' physics step
  virtual void Animate() {}                     // tweens, animation sampling
  virtual void SceneSwitched() {}               // after a new scene became current
  virtual void Audio() {}                       // mix and hand to the device
  virtual void Draw() {}                        // render the frame
  virtual void BeforeShutdown() {}              // the world is about to be emptied
};

struct EngineOptions {
  bool headless = true;
  double headlessFrameSeconds = 1.0 / 60.0;
};

class FrameStats;

class Engine {
 public:
  explicit Engine(EngineOptions options = {}, std::unique_ptr<Backend> backend = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* TryGet();

  World& world() { return world_; }
  DelayedCalls& calls() { return calls_; }
  SequenceRunner& sequences() { return sequences_; }
  SceneManager& scenes() { return scenes_; }
  InputState& input() { return input_; }
  Backend* backend() { return backend_.get(); }
  Probes& probes() { return probes_; }
  bool headless() const { return options_.headless; }
  const EngineOptions& options() const { return options_; }

  template <typename T>
  T& Service() {
    if (T* t = FindService<T>()) return *t;
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    services_.push_back({std::type_index(typeid(T)), std::move(owned)});
    SortServices();
    return ref;
  }
  template <typename T>
  T* FindService() {
    for (auto& [type, s] : services_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
  }

  // Runs one frame.
  void Step();
  void StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step();
  }
  // Loads a scene and makes it current at once, outside the frame loop (start-up).
  bool LoadSceneImmediately(const std::string& name);
  // Called at the start of every frame, before input is read (the scenario runner).
  void SetFrameStartHook(std::function<void()> hook) { frameStartHook_ = std::move(hook); }
  // Times every frame's phases into `stats` (null: no timing).
  void SetFrameStats(FrameStats* stats) { frameStats_ = stats; }

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

 private:
  void SortServices();
  template <typename F>
  void ForEachService(F&& f) {
    for (size_t i = 0; i < services_.size(); ++i) f(*services_[i].second);
  }

  EngineOptions options_;
  std::unique_ptr<Backend> backend_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;
  Probes probes_;
  InputState input_;
  DelayedCalls calls_;
  SequenceRunner sequences_;
  World world_;
  SceneManager scenes_;
  std::function<void()> frameStartHook_;
  FrameStats* frameStats_ = nullptr;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool paused_ = false;
};

}  // namespace ep
