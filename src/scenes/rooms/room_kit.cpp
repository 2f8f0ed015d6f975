/*
 * Turns short descriptions into scene objects: a shape is created under its parent, placed in that
 * parent's space and coloured through its renderer's material. The makers hand back the renderer
 * or object, so a caller can pass a renderer on to the surface helpers, which change its texture,
 * shader or shine. The larger builders at the end (room box, window, framed picture, rug) are put
 * together from those same calls and return nothing. Textures come from one cache that lasts as
 * long as the program.
 */
#include "scenes/rooms/room_kit.h"

#include <map>

#include "platform/core/objects.h"
#include "platform/render/material.h"
#include "platform/render/primitives.h"

namespace echopet::rooms {
namespace {

void Apply(ep::GameObject& o, const Place& place) {
  o.transform().SetLocalPosition(place.position);
  o.transform().SetLocalEulerAngles(place.euler);
  o.transform().SetLocalScale(place.scale);
}

// One texture per atlas picture, shared by every surface that shows it.
std::shared_ptr<ep::Texture> TextureOf(const std::string& sprite) {
  static std::map<std::string, std::shared_ptr<ep::Texture>> cache;
  // A first request inserts an empty entry, which the next line fills; later requests for the same
  // name find the shared texture.
  auto& t = cache[sprite];
  if (!t) t = ep::Texture::FromSprite(sprite);
  return t;
}

}  // namespace

ep::MeshRenderer& Solid(ep::PrimitiveType type, const std::string& name, const Place& place,
                        ep::Color color, ep::Transform* parent) {
  ep::GameObject& o = ep::CreatePrimitive(type, name, parent);
  Apply(o, place);
  // Dereferenced unchecked: this relies on the primitive coming with a mesh renderer of its own.
  auto& r = *o.GetComponent<ep::MeshRenderer>();
  r.material().color = color;
  return r;
}

ep::MeshRenderer& Box(const std::string& name, const Place& place, ep::Color color,
                      ep::Transform* parent) {
  return Solid(ep::PrimitiveType::Cube, name, place, color, parent);
}

ep::MeshRenderer& Shape(std::shared_ptr<const ep::Mesh> mesh, const std::string& name,
                        const Place& place, ep::Color color, ep::Transform* parent) {
  // Starts from an empty object rather than a primitive, so the renderer is added here and no
  // collider is.
  ep::GameObject& o = ep::CreateObject(name, parent);
  Apply(o, place);
  auto& r = o.AddComponent<ep::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.material().color = color;
  return r;
}

ep::GameObject& Group(const std::string& name, const Place& place, ep::Transform* parent) {
  ep::GameObject& o = ep::CreateObject(name, parent);
  Apply(o, place);
  return o;
}

void Texture(ep::MeshRenderer& renderer, const std::string& sprite, ep::Vec2 repeat) {
  ep::Material& m = renderer.material();
  m.mainTexture = TextureOf(sprite);
  m.textureScale = repeat;
}

// Swaps in a new material that carries over colour, texture and repeat only. Glow, shininess or a
// see-through shader set earlier are lost, so apply such changes afterwards.
void Unlit(ep::MeshRenderer& renderer) {
  const ep::Material old = renderer.material();
  auto m = std::make_shared<ep::Material>("Unlit/Color");
  m->color = old.color;
  m->mainTexture = old.mainTexture;
  m->textureScale = old.textureScale;
  renderer.SetSharedMaterial(std::move(m));
}

void SeeThrough(ep::MeshRenderer& renderer) {
  // When the shader isn't found the surface simply keeps the one it has.
  if (const ep::Shader* blended = ep::Shader::Find("Transparent/Diffuse"))
    renderer.material().SetShader(*blended);
}

void Glow(ep::MeshRenderer& renderer, ep::Color emission) {
  renderer.material().emission = emission;
}

void Shiny(ep::MeshRenderer& renderer, float shininess) {
  renderer.material().shininess = shininess;
}

ep::SpriteRenderer& Picture(const std::string& name, const std::string& sprite, const Place& place,
                            float pixelsPerUnit, ep::Transform* parent) {
  ep::GameObject& o = ep::CreateObject(name, parent);
  Apply(o, place);
  auto& s = o.AddComponent<ep::SpriteRenderer>(sprite);
  s.pixelsPerUnit = pixelsPerUnit;
  return s;
}

void BuildRoomBox(const RoomBox& room) {
  // The room's numbers are its inner faces, so the slabs are shifted outwards by half their 0.2
  // thickness. With the defaults the room is 12 wide and 11 deep, its middle at x 0, z -0.5, and
  // the side walls centre on x -6.1 and 6.1.
  const float width = room.right - room.left, depth = room.back - room.front;
  const float midX = (room.left + room.right) / 2, midZ = (room.back + room.front) / 2;
  auto& floor =
      Box("Floor", {{midX, room.floorY - 0.1f, midZ}, {width, 0.2f, depth}}, room.floorTint);
  if (!room.floorSprite.empty()) Texture(floor, room.floorSprite, room.floorRepeat);
  auto& wall =
      Box("Back Wall",
          {{midX, room.floorY + room.height / 2, room.back + 0.1f}, {width, room.height, 0.2f}},
          room.wallTint);
  if (!room.wallSprite.empty()) Texture(wall, room.wallSprite, room.wallRepeat);
  for (float x : {room.left - 0.1f, room.right + 0.1f}) {
    auto& side =
        Box(x < midX ? "Left Wall" : "Right Wall",
            {{x, room.floorY + room.height / 2, midZ}, {0.2f, room.height, depth}}, room.sideTint);
    if (!room.sideSprite.empty()) Texture(side, room.sideSprite, room.sideRepeat);
  }
  // Stands on the floor and reaches from 0.07 in front of the back wall to 0.03 inside it, so no
  // two faces coincide.
  Box("Skirting", {{midX, room.floorY + 0.15f, room.back - 0.02f}, {width, 0.3f, 0.1f}},
      room.skirting);
}

void BuildWindow(const std::string& name, ep::Vec3 centre, ep::Vec2 size, bool night,
                 ep::Color frame) {
  ep::GameObject& root = Group(name, {centre});
  // The parts are layered in z, smaller being nearer the player: the frame's face lies at -0.03,
  // the view's at -0.065 and the bars' at -0.11. Faces at equal depth would flicker.
  Box("Window Frame", {{0, 0, 0.02f}, {size.x + 0.3f, size.y + 0.3f, 0.1f}}, frame,
      &root.transform());
  auto& view = Box("Window View", {{0, 0, -0.04f}, {size.x, size.y, 0.05f}}, {1, 1, 1, 1},
                   &root.transform());
  Texture(view, night ? "view-night" : "view-day");
  // Keeps the sky at its own brightness, whatever the room's light does.
  Unlit(view);
  Box("Window Bar", {{0, 0, -0.08f}, {0.1f, size.y, 0.06f}}, frame, &root.transform());
  Box("Window Bar", {{0, 0, -0.08f}, {size.x, 0.1f, 0.06f}}, frame, &root.transform());
  Box("Window Sill", {{0, -size.y / 2 - 0.2f, -0.15f}, {size.x + 0.6f, 0.12f, 0.4f}}, frame,
      &root.transform());
}

void BuildFramedPicture(const std::string& name, const std::string& sprite, ep::Vec3 centre,
                        ep::Vec2 size, ep::Color frame) {
  ep::GameObject& root = Group(name, {centre});
  Box("Frame", {{0, 0, 0.02f}, {size.x + 0.2f, size.y + 0.2f, 0.08f}}, frame, &root.transform());
  auto& art =
      Box("Art", {{0, 0, -0.03f}, {size.x, size.y, 0.04f}}, {1, 1, 1, 1}, &root.transform());
  Texture(art, sprite);
  // The frame is a full board behind the art, so its colour shows through the picture's
  // transparent parts.
  SeeThrough(art);
}

void BuildRug(const std::string& name, const std::string& sprite, ep::Vec3 centre, ep::Vec2 size) {
  // A flat plane (10 x 10 at scale 1): no edges to catch the light.
  auto& rug = Solid(ep::PrimitiveType::Plane, name,
                    {centre + ep::Vec3(0, 0.01f, 0), {size.x / 10, 1, size.y / 10}}, {1, 1, 1, 1});
  // The size's y became depth along z: a 4 x 3 rug scales the plane by 0.4 and 0.3. The 0.01 lift
  // above keeps it from flickering against a floor at the centre's height.
  Texture(rug, sprite);
  SeeThrough(rug);
}

}  // namespace echopet::rooms
