// Position, rotation and scale of a scene object, relative to its parent.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ep {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
  Vec3 lossyScale() const;

  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

  // Moves along the object's own axes (Self) or the world's.
  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

  // Hierarchy.
  Transform* parent() const;
  // Keeps the world position, rotation and scale unless keepWorld is false.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A child by name, or a path "a/b/c"; inactive children included.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform& other) const;

  // Bumped on every change of this transform or one above it; lets physics
  // and renderers skip objects that did not move.
  uint64_t version() const;
  // Bumped on every change of any transform: lets a service skip a whole pass when
  // nothing moved since it last looked.
  static uint64_t changeCount();

 private:
  friend class GameObject;
  friend class World;
  static void SetSceneRecursively(Transform& t, int sceneId);
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  uint64_t localVersion_ = 1;
  // localToWorld() as of version worldVersion_: asked for many times a frame (bounds,
  // draw, hit tests) for transforms that mostly do not move.
  mutable Mat4 world_{1};
  mutable uint64_t worldVersion_ = 0;
};

}  // namespace ep
