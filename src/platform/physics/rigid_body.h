// A 3D rigid body: the simulation moves its object (and the colliders on it and below
// it) and writes the pose back to the object's transform after every physics step. A
// move made by code teleports the body. Kinematic bodies are moved only by code and
// push dynamic bodies out of their way.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace ep {

namespace detail {
struct BodyProxy;
}

enum class ForceMode {
  Force,           // mass * distance / time^2, spread over the next step
  Acceleration,    // distance / time^2 regardless of mass, over the next step
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // distance / time regardless of mass, at once
};

enum class Constraints : uint32_t {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr Constraints operator|(Constraints a, Constraints b) {
  return static_cast<Constraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAny(Constraints set, Constraints bits) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bits)) != 0;
}

class RigidBody final : public Component {
 public:
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  Constraints constraints() const { return constraints_; }
  // Frozen axes keep their value; the velocity along them is dropped.
  void SetConstraints(Constraints constraints);

  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 radiansPerSecond);
  // Ignored while the body is kinematic or not in the simulation.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  detail::BodyProxy* proxy_ = nullptr;
  float mass_ = 1;
  bool useGravity_ = true;
  bool kinematic_ = false;
  Constraints constraints_ = Constraints::None;
  Vec3 velocity_{0, 0, 0};  // kept while the body is not simulated
  Vec3 angularVelocity_{0, 0, 0};
};

}  // namespace ep
