// Building blocks for furnishing the rooms: coloured primitives, textured surfaces from
// the sprite atlas, custom meshes, and a few pieces every room uses.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace echopet::rooms {

struct Place {
  ep::Vec3 position{0, 0, 0};
  ep::Vec3 scale{1, 1, 1};
  ep::Vec3 euler{0, 0, 0};
};

// An object showing a primitive, placed locally under `parent` (or in the world).
ep::MeshRenderer& Solid(ep::PrimitiveType type, const std::string& name, const Place& place,
                        ep::Color color, ep::Transform* parent = nullptr);
ep::MeshRenderer& Box(const std::string& name, const Place& place, ep::Color color,
                      ep::Transform* parent = nullptr);
// An object showing a custom mesh.
ep::MeshRenderer& Shape(std::shared_ptr<const ep::Mesh> mesh, const std::string& name,
                        const Place& place, ep::Color color, ep::Transform* parent = nullptr);
// Switches off the colliders the primitives below `root` came with (props that move
// through others, or whose own collider alone should take touches and landings).
void WithoutPartColliders(ep::GameObject& root);
// An empty object to group parts.
ep::GameObject& Group(const std::string& name, const Place& place, ep::Transform* parent = nullptr);

// Gives the renderer an atlas picture as its texture, repeated `repeat` times.
void Texture(ep::MeshRenderer& renderer, const std::string& sprite, ep::Vec2 repeat = {1, 1});
// Makes the surface flat-coloured and unlit (skies, screens, glowing things).
void Unlit(ep::MeshRenderer& renderer);
// Lets the texture's transparent parts show what lies behind (rugs, round pictures).
void SeeThrough(ep::MeshRenderer& renderer);
void Glow(ep::MeshRenderer& renderer, ep::Color emission);
void Shiny(ep::MeshRenderer& renderer, float shininess);

// A flat picture (atlas sprite) standing in the world, facing the camera.
ep::SpriteRenderer& Picture(const std::string& name, const std::string& sprite, const Place& place,
                            float pixelsPerUnit, ep::Transform* parent = nullptr);

// A room box: floor, back wall and two side walls, each textured, plus skirting.
struct RoomBox {
  float floorY = 0;
  float left = -6, right = 6;  // x of the side walls
  float back = 5;              // z of the back wall
  float front = -6;            // how far the floor and side walls come forward
  float height = 9;
  std::string floorSprite, wallSprite, sideSprite;
  ep::Vec2 floorRepeat{4, 4}, wallRepeat{4, 3}, sideRepeat{3, 3};
  ep::Color floorTint{1, 1, 1, 1}, wallTint{1, 1, 1, 1}, sideTint{1, 1, 1, 1};
  ep::Color skirting{1, 1, 1, 1};
};
void BuildRoomBox(const RoomBox& room);

// A window in the back wall with a view: day sky or night sky.
void BuildWindow(const std::string& name, ep::Vec3 centre, ep::Vec2 size, bool night,
                 ep::Color frame);
// A framed picture on a wall.
void BuildFramedPicture(const std::string& name, const std::string& sprite, ep::Vec3 centre,
                        ep::Vec2 size, ep::Color frame);
// A rug lying on the floor.
void BuildRug(const std::string& name, const std::string& sprite, ep::Vec3 centre, ep::Vec2 size);

}  // namespace echopet::rooms
