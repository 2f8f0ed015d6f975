// Game-facing shorthands for the running world's objects: create, instantiate a template,
// find, destroy. Lighter than world.h, which only the engine's own parts need.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace ep {

using TemplateBuilder = std::function<void(GameObject& root)>;

// Game-facing shorthands for the running world.
GameObject& CreateObject(std::string name, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templateName, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
GameObject* FindObject(std::string_view name);
GameObject* FindWithTag(std::string_view tag);
void Destroy(GameObject& object, float delaySeconds = 0);
void Destroy(Component& component, float delaySeconds = 0);
void KeepAcrossLoads(GameObject& object);
void RegisterTemplate(std::string name, TemplateBuilder builder);

// Visits the running world's active objects in creation order until `visit` says stop.
void ForEachActiveObject(const std::function<bool(GameObject&)>& visit);

template <typename T>
T* FindComponentOfType() {
  T* found = nullptr;
  ForEachActiveObject([&found](GameObject& o) { return !(found = o.GetComponent<T>()); });
  return found;
}

template <typename T>
std::vector<T*> FindComponentsOfType() {
  std::vector<T*> out;
  ForEachActiveObject([&out](GameObject& o) {
    for (T* t : o.GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

}  // namespace ep
