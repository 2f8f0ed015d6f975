// Triangle meshes and the procedural primitives characters and rooms are built from.
// Winding: a triangle is front-facing when its corners run counter-clockwise on screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/math.h"

namespace ep {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  Bounds bounds() const;
  // Appends another mesh placed by a matrix (normals follow).
  void Append(const Mesh& other, const Mat4& placement = Mat4(1));
  // Turns every triangle to face the way its vertex normals point.
  void FixWinding();
};

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone };

// Unit-sized primitives centred on the origin:
//   Sphere: radius 0.5. Capsule: radius 0.5, height 2 along y. Cylinder: radius 0.5, height 2.
//   Cube: size 1. Plane: 10 x 10 in x/z facing +y. Quad: 1 x 1 in x/y facing -z (the viewer).
//   Cone: base radius 0.5 at y = -0.5, tip at y = +0.5.
Mesh BuildPrimitive(PrimitiveType type);
// The round primitives (Sphere, Capsule, Cylinder, Cone) with this many segments around
// y (4 at least; a sphere has half as many rings); the others as above.
inline constexpr int kPrimitiveSegments = 32;
Mesh BuildPrimitive(PrimitiveType type, int segments);
// One shared copy of each primitive for all renderers.
std::shared_ptr<const Mesh> SharedPrimitive(PrimitiveType type);

// Building blocks for custom shapes.
// A surface of revolution about y: profile points (radius, y) from bottom to top.
Mesh BuildLathe(const std::vector<Vec2>& profile, int segments);
// A ring around y (donut): major radius R, tube radius r.
Mesh BuildTorus(float majorRadius, float tubeRadius, int segments = 32, int sides = 16);

}  // namespace ep
