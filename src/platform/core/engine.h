// The engine: owns the world, the schedulers, scenes, input and the services, and runs
// the frame loop. One engine runs at a time; tests make a fresh one per case.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/engine_service.h"

namespace ep {

class DelayedCalls;
class InputState;
class SceneManager;
class SequenceRunner;
class World;
struct Probes;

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

  // The engine's parts; include their headers to use them.
  World& world() { return *world_; }
  DelayedCalls& calls() { return *calls_; }
  SequenceRunner& sequences() { return *sequences_; }
  SceneManager& scenes() { return *scenes_; }
  InputState& input() { return *input_; }
  Backend* backend() { return backend_.get(); }
  Probes& probes() { return *probes_; }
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
  void StepFrames(int frames);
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
  // Made in this order and destroyed in the reverse: the world outlives the scenes.
  std::unique_ptr<Probes> probes_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<DelayedCalls> calls_;
  std::unique_ptr<SequenceRunner> sequences_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  std::function<void()> frameStartHook_;
  FrameStats* frameStats_ = nullptr;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool paused_ = false;
};

}  // namespace ep
