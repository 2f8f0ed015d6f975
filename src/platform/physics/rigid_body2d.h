// A 2D rigid body: the simulation drives its object's x and y (and its turn about z);
// the object's z stays. A move made by code teleports the body. A kinematic body is not
// moved by gravity or forces: it stays where code puts it (and follows a moving parent),
// unless code gives it a velocity. Switching a body to kinematic stops it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace ep {

namespace detail {
struct Body2DProxy;
}

enum class BodyType2D { Dynamic, Kinematic };

enum class ForceMode2D {
  Force,    // mass * distance / time^2, spread over the next step
  Impulse,  // mass * distance / time, at once
};

class RigidBody2D final : public Component {
 public:
  BodyType2D bodyType() const { return type_; }
  void SetBodyType(BodyType2D type);
  bool isKinematic() const { return type_ == BodyType2D::Kinematic; }
  void SetKinematic(bool kinematic) {
    SetBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
  }
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  // Ignored while the body is kinematic or not in the simulation.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2DWorld;
  detail::Body2DProxy* proxy_ = nullptr;
  BodyType2D type_ = BodyType2D::Dynamic;
  float gravityScale_ = 1;
  float mass_ = 1;
  bool freezeRotation_ = false;
  Vec2 velocity_{0, 0};  // kept while the body is not simulated
  float angularVelocity_ = 0;
};

}  // namespace ep
