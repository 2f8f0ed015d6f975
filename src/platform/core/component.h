// Base of every script component. The engine calls the handlers below; the game
// overrides what it needs.
#pragma once

#include <functional>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace ep {

class GameObject;
class Transform;
struct Collision;
class Collider;
class Collider2D;

class Component : public Referenceable {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  // Runs the enable or disable handler when the object is active.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  int executionOrder() const { return executionOrder_; }

  // Lifecycle, in the order the engine calls them.
  virtual void OnCreate() {}      // once, when the object is first active
  virtual void OnEnable() {}      // after creation and on every later activation
  virtual void OnStart() {}       // once, before the first per-frame step
  virtual void OnUpdate() {}      // every frame
  virtual void OnLateUpdate() {}  // every frame, after animation
  virtual void OnFixedStep() {}   // every physics step (0.02 s)
  virtual void OnDisable() {}     // on deactivation and before destruction
  virtual void OnDestroy() {}     // once, before the component goes
  virtual void OnPause(bool /*paused*/) {}

  // Physics callbacks (after the simulation step).
  virtual void OnCollisionBegin(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}

  // Pointer events on this object's collider.
  virtual void OnPointerPress() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerRelease() {}
  virtual void OnPointerEnter() {}

  // Delayed calls, keyed by (this component, name).
  void Invoke(const std::string& name, float seconds, std::function<void()> call);
  void InvokeRepeating(const std::string& name, float seconds, float every,
                       std::function<void()> call);
  void CancelInvoke(const std::string& name);  // every pending call of that name
  void CancelInvoke();                         // all of this component's calls
  bool IsInvoking(const std::string& name) const;

  // Timed sequences owned by this component.
  SequenceHandle StartSequence(const std::string& name, Sequence sequence);
  SequenceHandle StartSequence(Sequence sequence) { return StartSequence({}, std::move(sequence)); }
  void StopSequence(const std::string& name);  // only those started by that name
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();
  bool IsSequenceRunning(const std::string& name) const;

 protected:
  // Lower runs earlier in the first-enabled and per-frame passes. Set in a constructor.
  void SetExecutionOrder(int order) { executionOrder_ = order; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  uint64_t creationSeq_ = 0;
  int executionOrder_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledFired_ = false;  // OnEnable ran and OnDisable has not since
  bool destroyed_ = false;
};

}  // namespace ep
