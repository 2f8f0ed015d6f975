// Objects made of primitives: a whole primitive object (like a "primitive cube"), and
// coloured parts on the bones of a model (one mesh renderer per part).
#pragma once

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/renderer.h"

namespace ep {

// Makes an object named after the primitive ("Cube", "Sphere" ...) unless named, with a
// mesh renderer, and the collider that the installed hook adds (the physics module
// installs one; without it the object has no collider).
GameObject& CreatePrimitive(PrimitiveType type, const std::string& name = "",
                            Transform* parent = nullptr);
using PrimitiveColliderHook = std::function<void(GameObject&, PrimitiveType)>;
void SetPrimitiveColliderHook(PrimitiveColliderHook hook);

struct PartSpec {
  PrimitiveType type = PrimitiveType::Sphere;
  Vec3 position{0, 0, 0};  // local to the bone
  Vec3 scale{1, 1, 1};
  Color color{1, 1, 1, 1};
  Vec3 euler{0, 0, 0};
  std::string name;  // default: the bone's name and "part"
  float shininess = 0;
};

// A child object of `bone` showing one primitive. Returns its renderer.
MeshRenderer& AddPart(Transform& bone, const PartSpec& part);

const char* PrimitiveName(PrimitiveType type);

}  // namespace ep
