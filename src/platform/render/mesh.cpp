/*
 * Builds the vertex and index lists of primitives and custom shapes, and joins, bounds and
 * re-winds them. Builders lay out vertices with their normals and emit triangles without minding
 * the winding; FixWinding then turns each to agree with its normals, so normals must be right
 * before it runs. BuildPrimitive is the entry to the file-local shapes and ends with that call,
 * while BuildLathe and BuildTorus make it themselves. SharedPrimitive keeps one mesh per type from
 * BuildPrimitive.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ep {
namespace {

constexpr float kPi = 3.14159265358979f;

// Corners go round the edge, and their order sets the uv: a gets (0, 0) and c gets (1, 1). The two
// triangles are a b c and a c d.
void Quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}});
  m.vertices.push_back({b, n, {1, 0}});
  m.vertices.push_back({c, n, {1, 1}});
  m.vertices.push_back({d, n, {0, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A flat disc at height y facing up (+1) or down (-1).
void Disc(Mesh& m, float radius, float y, float facing, int segments) {
  const auto centre = static_cast<uint32_t>(m.vertices.size());
  const Vec3 n(0, facing, 0);
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * i / segments;
    const float c = std::cos(a), s = std::sin(a);
    m.vertices.push_back({{radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
  }
  for (int i = 0; i < segments; ++i)
    m.indices.insert(m.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
}

Mesh Sphere(int segments, int rings) {
  Mesh m;
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / rings;
    const float phi = kPi * (v - 0.5f);
    // One column more than segments: the seam is stored twice, with u at 0 and at 1, so the
    // texture does not run backwards across the last segment.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / segments;
      const float theta = 2 * kPi * u;
      const Vec3 n(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
      m.vertices.push_back({n * 0.5f, n, {u, v}});
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<uint32_t>(r * row + s), b = a + 1, c = a + row, d = c + 1;
      // At a pole a whole row shares one position, so half of each cell has no area and is left
      // out; 32 segments and 16 rings give 32 * 30 = 960 triangles.
      if (r != 0) m.indices.insert(m.indices.end(), {a, b, d});
      if (r != rings - 1) m.indices.insert(m.indices.end(), {a, d, c});
    }
  return m;
}

Mesh Cylinder(int segments) {
  Mesh m = BuildLathe({{0.5f, -1}, {0.5f, 1}}, segments);
  // The ends have rim vertices of their own, as their normals point along y and the side's point
  // outward; sharing them would round the edge in the lighting.
  Disc(m, 0.5f, 1, 1, segments);
  Disc(m, 0.5f, -1, -1, segments);
  return m;
}

Mesh Cone(int segments) {
  Mesh m;
  // The side with normals tilted by the slope; the tip is split per segment.
  const float slope = std::atan2(0.5f, 1.0f);
  // With radius 0.5 over height 1 the slope is about 26.6 degrees, so normals go 0.89 outward and
  // 0.45 up.
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments, am = (a0 + a1) / 2;
    auto normal = [&](float a) {
      return glm::normalize(
          Vec3(std::cos(slope) * std::cos(a), std::sin(slope), std::cos(slope) * std::sin(a)));
    };
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back(
        {{0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)}, normal(a0), {float(i) / segments, 0}});
    m.vertices.push_back({{0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)},
                          normal(a1),
                          {float(i + 1) / segments, 0}});
    m.vertices.push_back({{0, 0.5f, 0}, normal(am), {(i + 0.5f) / segments, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  }
  Disc(m, 0.5f, -0.5f, -1, segments);
  return m;
}

Mesh Capsule(int segments) {
  // Hemispheres of radius 0.5 joined by a cylinder, 2 tall in all; the caps turn in the
  // same angle steps as the segments around.
  std::vector<Vec2> profile;
  const int cap = std::max(segments / 4, 1);
  for (int i = 0; i <= cap; ++i) {
    const float a = -kPi / 2 + (kPi / 2) * i / cap;
    profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i <= cap; ++i) {
    const float a = (kPi / 2) * i / cap;
    profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  return BuildLathe(profile, segments);
}

Mesh Cube() {
  Mesh m;
  const float h = 0.5f;
  Quad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
  Quad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
  Quad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
  Quad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
  Quad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
  Quad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
  return m;
}

}  // namespace

Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  Vec3 lo = vertices[0].position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return Bounds::FromMinMax(lo, hi);
}

void Mesh::Append(const Mesh& other, const Mat4& placement) {
  const auto base = static_cast<uint32_t>(vertices.size());
  // The inverse transpose keeps normals at right angles to the surface under uneven scaling; it
  // needs a placement that can be inverted.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  // A mirroring placement reverses the order of corners on screen, so b and c trade places below
  // to keep each triangle's facing.
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
  for (const Vertex& v : other.vertices)
    vertices.push_back(
        {Vec3(placement * Vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.uv});
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    const uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base,
                   c = other.indices[i + 2] + base;
    if (mirrored)
      indices.insert(indices.end(), {a, c, b});
    else
      indices.insert(indices.end(), {a, b, c});
  }
}

// The sign test in numbers: the Plane's first triangle has face (0, 100, 0) against normals
// summing to (0, 3, 0), so the dot is 300 and two indices swap. A second run finds it negative and
// changes nothing; a triangle without area gives 0 and stays.
void Mesh::FixWinding() {
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]],
                 &c = vertices[indices[i + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // In our left-handed space a face runs counter-clockwise on screen when its
    // right-handed cross product points away from the viewer, against the normal.
    if (glm::dot(face, a.normal + b.normal + c.normal) > 0)
      std::swap(indices[i + 1], indices[i + 2]);
  }
}

Mesh BuildLathe(const std::vector<Vec2>& profile, int segments) {
  Mesh m;
  const int n = static_cast<int>(profile.size());
  for (int p = 0; p < n; ++p) {
    // The slope at a point comes from its two neighbours, one-sided at the ends, which smooths the
    // profile. A point given twice makes a hard edge, since each copy then sees only its own side.
    const Vec2 prev = profile[std::max(p - 1, 0)], next = profile[std::min(p + 1, n - 1)];
    Vec2 tangent = next - prev;
    if (glm::length(tangent) < 1e-6f) tangent = {0, 1};
    // The tangent turned a quarter clockwise: going up, (0, 1) becomes (1, 0), away from the axis,
    // which is why the profile must run from bottom to top.
    const Vec2 n2 = glm::normalize(Vec2(tangent.y, -tangent.x));
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / segments, a = 2 * kPi * u;
      const float c = std::cos(a), sn = std::sin(a);
      const Vec3 pos(profile[p].x * c, profile[p].y, profile[p].x * sn);
      m.vertices.push_back({pos,
                            glm::normalize(Vec3(n2.x * c, n2.y, n2.x * sn)),
                            {u, n > 1 ? static_cast<float>(p) / (n - 1) : 0}});
    }
  }
  const int row = segments + 1;
  for (int p = 0; p + 1 < n; ++p)
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<uint32_t>(p * row + s), b = a + 1, c = a + row, d = c + 1;
      // A profile point on the axis closes the surface, and the triangle with an edge there would
      // have no area.
      if (profile[p].x > 1e-6f) m.indices.insert(m.indices.end(), {a, b, d});
      if (profile[p + 1].x > 1e-6f) m.indices.insert(m.indices.end(), {a, d, c});
    }
  m.FixWinding();
  return m;
}

Mesh BuildTorus(float majorRadius, float tubeRadius, int segments, int sides) {
  Mesh m;
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / segments, a = 2 * kPi * u;
    const Vec3 ring(std::cos(a), 0, std::sin(a));
    for (int j = 0; j <= sides; ++j) {
      const float v = static_cast<float>(j) / sides, b = 2 * kPi * v;
      // The ring direction and y are unit vectors at right angles, so n has length 1; radii 2 and
      // 0.5 put the surface between 1.5 and 2.5 from the axis.
      const Vec3 n = ring * std::cos(b) + Vec3(0, std::sin(b), 0);
      m.vertices.push_back({ring * majorRadius + n * tubeRadius, n, {u, v}});
    }
  }
  const int row = sides + 1;
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      const auto a = static_cast<uint32_t>(i * row + j), b = a + 1, c = a + row, d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
  m.FixWinding();
  return m;
}

Mesh BuildPrimitive(PrimitiveType type) {
  return BuildPrimitive(type, kPrimitiveSegments);
}

Mesh BuildPrimitive(PrimitiveType type, int segments) {
  segments = std::max(segments, 4);
  Mesh m;
  switch (type) {
    case PrimitiveType::Sphere:
      m = Sphere(segments, std::max(segments / 2, 2));
      break;
    case PrimitiveType::Capsule:
      m = Capsule(segments);
      break;
    case PrimitiveType::Cylinder:
      m = Cylinder(segments);
      break;
    case PrimitiveType::Cone:
      m = Cone(segments);
      break;
    case PrimitiveType::Cube:
      m = Cube();
      break;
    case PrimitiveType::Plane:
      Quad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
      break;
    case PrimitiveType::Quad:
      Quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
      break;
  }
  m.FixWinding();
  return m;
}

std::shared_ptr<const Mesh> SharedPrimitive(PrimitiveType type) {
  // Seven slots, indexed by the enum's value, so a new PrimitiveType needs one more. LodMesh
  // recognises a shared primitive by its pointer, so a filled slot must not be rebuilt.
  static std::array<std::shared_ptr<const Mesh>, 7> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = std::make_shared<const Mesh>(BuildPrimitive(type));
  return slot;
}

}  // namespace ep
