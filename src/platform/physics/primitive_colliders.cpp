/*
 * Registers a hook that gives each listed primitive type a collider component, with several types
 * sharing one collider kind.
 */
#include "platform/physics/primitive_colliders.h"

#include "platform/physics/collider.h"
#include "platform/render/primitives.h"

namespace ep {

void InstallPrimitiveColliders() {
  SetPrimitiveColliderHook([](GameObject& object, PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Sphere:
        object.AddComponent<SphereCollider>();
        break;
      case PrimitiveType::Capsule:
      case PrimitiveType::Cylinder:
        // A cylinder collides as a capsule too, so physics sees rounded ends instead of its flat
        // ones.
        object.AddComponent<CapsuleCollider>();
        break;
      case PrimitiveType::Cube:
      case PrimitiveType::Cone:
        object.AddComponent<BoxCollider>();
        break;
      case PrimitiveType::Plane:
        // A slab 10 by 10 in x and z, only 0.001 thick in y.
        object.AddComponent<BoxCollider>().SetSize({10, 0.001f, 10});
        break;
      case PrimitiveType::Quad:
        object.AddComponent<BoxCollider>().SetSize({1, 1, 0.001f});
        break;
    }
  });
}

}  // namespace ep
