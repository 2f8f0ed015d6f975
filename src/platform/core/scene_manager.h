// Scenes registered by name and build index; loads at once or in the background.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ep {

class World;

// A scene's recipe adds the steps that build it. A background load runs one step a
// frame, so its progress is the share of steps done.
class SceneSteps {
 public:
  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  size_t size() const { return steps_.size(); }

 private:
  friend class SceneManager;
  std::vector<std::function<void()>> steps_;
};

using SceneRecipe = std::function<void(SceneSteps&)>;

// Polled by the game while a background load runs.
class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  // Adds a scene. A name or build index that is already taken is refused with an error
  // line naming both scenes, and false.
  bool Register(std::string name, int buildIndex, SceneRecipe recipe);
  // Gives a registered scene another builder (a test's stand-in); false for an unknown name.
  bool Replace(const std::string& name, SceneRecipe recipe);
  bool Exists(const std::string& name) const { return Find(name) != nullptr; }
  std::optional<std::string> NameOfIndex(int buildIndex) const;
  std::vector<std::string> Names() const;

  // Switches at the end of this frame. False (with a log line) for an unknown scene.
  bool LoadNow(const std::string& name);
  bool LoadNow(int buildIndex);
  // Builds across frames and switches when done; null for an unknown scene.
  std::shared_ptr<const SceneLoad> LoadInBackground(const std::string& name);

  const std::string& activeName() const { return activeName_; }
  int activeBuildIndex() const;
  bool loading() const { return pending_ != nullptr; }

  // The engine's phase: runs a step of a background load, or a whole load at once, and
  // switches scenes. True when the current scene changed.
  bool Advance(World& world);

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    SceneRecipe recipe;
  };
  struct Pending {
    const Entry* entry;
    bool background;
    std::shared_ptr<SceneLoad> load;
    SceneSteps steps;
    size_t nextStep = 0;
    int sceneId = -1;
  };
  const Entry* Find(const std::string& name) const;
  void Begin(const Entry& e, bool background);
  void RunStep(World& world);
  void Switch(World& world);

  std::vector<Entry> entries_;
  std::unique_ptr<Pending> pending_;
  std::string activeName_;
};

// Game-facing shorthands.
namespace scenes {
bool Load(const std::string& name);
bool Load(int buildIndex);
std::shared_ptr<const SceneLoad> LoadAsync(const std::string& name);
const std::string& ActiveName();
int ActiveBuildIndex();
}  // namespace scenes

}  // namespace ep
