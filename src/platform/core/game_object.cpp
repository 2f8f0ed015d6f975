/*
 * Keeps a scene object's own state and tells the world about renames, active flips and new
 * components. Changes to the component list drop the remembered lookups, so the next GetComponent
 * scans afresh.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"

namespace ep {

GameObject::GameObject(World& world, std::string name, int sceneId)
    : world_(&world), name_(std::move(name)), sceneId_(sceneId), transform_(*this) {}

void GameObject::SetName(std::string name) {
  name_ = std::move(name);
  world_->NoteName(name_);
}

GameObject::~GameObject() {
  // Components go first, while their object is still whole.
  ForgetLookups();
  // With this set, a GetComponent call from a component's destructor scans the list and remembers
  // nothing.
  lookupsOff_ = true;
  components_.clear();
}

GameObject* GameObject::parent() const {
  return transform_.parent_ ? &transform_.parent_->gameObject() : nullptr;
}

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* c : transform_.children_) c->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  // Must come before the world is told, or a lookup made from there could miss the new component.
  ForgetLookups();
  world_->OnComponentAttached(*this, c);
}

}  // namespace ep
