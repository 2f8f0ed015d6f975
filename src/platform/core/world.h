// The object store of the running game: creation, lifecycle, finds, templates and
// deferred destruction. Game code uses the shorthands of platform/core/objects.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/objects.h"

namespace ep {

struct Placement {
  Vec3 position;
  Quat rotation;
};

class World {
 public:
  static constexpr int kPersistentScene = 0;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Get();

  GameObject& Create(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr,
                          std::optional<Placement> placement = std::nullopt);
  void RegisterTemplate(std::string name, TemplateBuilder builder);
  bool HasTemplate(const std::string& name) const { return templates_.contains(name); }

  GameObject* Find(std::string_view name) const;
  GameObject* FindIncludingInactive(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component, float delaySeconds = 0);
  void KeepAcrossLoads(GameObject& object);

  // Frame phases, called by the engine.
  void RunFixedSteps();
  void RunPendingStarts();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroys();
  void BroadcastPause(bool paused);

  // Scenes: objects belong to one scene id; only the current and the persistent
  // scene are live (their objects can be active).
  int NewSceneId() { return nextSceneId_++; }
  int currentScene() const { return currentScene_; }
  void SetCreationScene(int sceneId) { creationScene_ = sceneId; }
  int creationScene() const { return creationScene_; }
  void DestroyScene(int sceneId);  // at once: handlers run, memory goes
  void ActivateScene(int sceneId);
  void DestroyAll();

  // Called by GameObject and Component.
  void OnActiveChanged(GameObject& object);
  void OnComponentAttached(GameObject& object, Component& component);
  void OnComponentEnabledChanged(Component& component);

 private:
  bool SceneLive(int sceneId) const {
    return sceneId == kPersistentScene || sceneId == currentScene_;
  }
  GameObject& CreateInternal(std::string name, Transform* parent, bool constructing);
  void Refresh(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void QueueStart(Component& c);
  void DestroyNow(std::vector<GameObject*> roots, std::vector<Component*> components);
  void ForEachLive(void (Component::*handler)());

  struct PendingDestroy {
    ObjectRef object;
    Ref<Component> component;
    double due = 0;
  };

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updateList_;  // sorted by (execution order, creation)
  std::vector<Component*> incoming_;    // added since the last update pass
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<PendingDestroy> destroyQueue_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  uint64_t nextSeq_ = 1;
  int nextSceneId_ = 2;  // 1 is the empty scene the engine starts in
  int currentScene_ = 1;
  int creationScene_ = 1;
  bool updateListDirty_ = false;
};

}  // namespace ep
