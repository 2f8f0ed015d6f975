// A scene object: name, tag, layer, active flag, a transform, and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace ep {

class World;

class GameObject : public Referenceable {
 public:
  // Use ep::CreateObject / ep::Instantiate; the world owns every object.
  GameObject(World& world, std::string name, int sceneId);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Sets the layer of this object and every descendant.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;
  int sceneId() const { return sceneId_; }
  bool destroyPending() const { return destroyPending_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  template <typename T>
  T* GetComponent() const {
    if (lookupsOff_) {
      const std::vector<T*> all = Scan<T>();
      return all.empty() ? nullptr : all.front();
    }
    const std::vector<void*>& found = Found<T>();
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    if (lookupsOff_) return Scan<T>();
    std::vector<T*> out;
    for (void* t : Found<T>()) out.push_back(static_cast<T*>(t));
    return out;
  }
  // This object first, then its descendants depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children_)
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then each parent up to the root.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children_)
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);

  // The live components that are a T, in order.
  template <typename T>
  std::vector<T*> Scan() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // The same, remembered per type until the component list changes: the draw and the UI
  // ask every object for its camera, renderer, widget ... every frame, and a dynamic_cast
  // over every component costs more than the rest of a headless frame.
  template <typename T>
  const std::vector<void*>& Found() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return l.found;
    Lookup l{type, {}};
    for (T* t : Scan<T>()) l.found.push_back(const_cast<void*>(static_cast<const void*>(t)));
    lookups_.push_back(std::move(l));
    return lookups_.back().found;
  }
  // Called on every change of the component list or of a component's destroyed flag.
  void ForgetLookups() const { lookups_.clear(); }
  struct Lookup {
    const std::type_info* type;
    std::vector<void*> found;
  };
  mutable std::vector<Lookup> lookups_;
  bool lookupsOff_ = false;  // while the components are being destroyed

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int sceneId_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = false;  // a template or scene step is still filling it in
  bool destroyPending_ = false;
  uint64_t creationSeq_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

using ObjectRef = Ref<GameObject>;

}  // namespace ep
