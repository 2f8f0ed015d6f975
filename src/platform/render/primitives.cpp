/*
 * Creates objects that show one primitive each, either standalone through CreatePrimitive or as a
 * child of a bone through AddPart. Only CreatePrimitive calls the collider hook, so parts get no
 * collider from here.
 */
#include "platform/render/primitives.h"

#include "platform/core/objects.h"

namespace ep {
namespace {
// Constructed on first call, so another module can install its hook even during static
// initialisation.
PrimitiveColliderHook& Hook() {
  static PrimitiveColliderHook hook;
  return hook;
}
}  // namespace

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return "Sphere";
    case PrimitiveType::Capsule:
      return "Capsule";
    case PrimitiveType::Cylinder:
      return "Cylinder";
    case PrimitiveType::Cube:
      return "Cube";
    case PrimitiveType::Plane:
      return "Plane";
    case PrimitiveType::Quad:
      return "Quad";
    case PrimitiveType::Cone:
      return "Cone";
  }
  // Reached only by a value outside the enumerators.
  return "Primitive";
}

void SetPrimitiveColliderHook(PrimitiveColliderHook hook) {
  Hook() = std::move(hook);
}

GameObject& CreatePrimitive(PrimitiveType type, const std::string& name, Transform* parent) {
  GameObject& o = CreateObject(name.empty() ? PrimitiveName(type) : name, parent);
  o.AddComponent<MeshRenderer>(type);
  // The hook runs last, so it sees the object already named, parented and with its renderer.
  if (Hook()) Hook()(o, type);
  return o;
}

MeshRenderer& AddPart(Transform& bone, const PartSpec& part) {
  GameObject& o =
      CreateObject(part.name.empty() ? bone.gameObject().name() + " part" : part.name, &bone);
  o.transform().SetLocalPosition(part.position);
  o.transform().SetLocalEulerAngles(part.euler);
  o.transform().SetLocalScale(part.scale);
  auto& r = o.AddComponent<MeshRenderer>(part.type);
  Material& m = r.material();
  m.color = part.color;
  m.shininess = part.shininess;
  return r;
}

}  // namespace ep
