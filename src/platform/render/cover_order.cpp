#include "platform/render/cover_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ep {
namespace {

struct Face {
  std::array<Vec3, 3> corners;
  Vec3 normal;   // unit
  float offset;  // of the plane along the normal
};

// Whether two triangles of one plane share more than an edge or a corner: no edge
// direction of either separates them.
bool OverlapInPlane(const Face& f, const Face& g, float tolerance) {
  const Vec3 u = glm::normalize(f.corners[1] - f.corners[0]), v = glm::cross(f.normal, u);
  auto flat = [&](const Face& h) {
    std::array<Vec2, 3> p;
    for (size_t i = 0; i < 3; ++i) p[i] = {glm::dot(h.corners[i], u), glm::dot(h.corners[i], v)};
    return p;
  };
  const std::array<Vec2, 3> a = flat(f), b = flat(g);
  for (const auto* tri : {&a, &b})
    for (size_t i = 0; i < 3; ++i) {
      const Vec2 edge = (*tri)[(i + 1) % 3] - (*tri)[i];
      const Vec2 axis(-edge.y, edge.x);
      float loA = INFINITY, hiA = -INFINITY, loB = INFINITY, hiB = -INFINITY;
      for (const Vec2& p : a)
        loA = std::min(loA, glm::dot(p, axis)), hiA = std::max(hiA, glm::dot(p, axis));
      for (const Vec2& p : b)
        loB = std::min(loB, glm::dot(p, axis)), hiB = std::max(hiB, glm::dot(p, axis));
      const float slack = tolerance * glm::length(axis);
      if (hiA <= loB + slack || hiB <= loA + slack) return false;
    }
  return true;
}

}  // namespace

// The check with each face's normal taken from its winding times `turn` (+1 or -1): which
// way a winding faces depends on the handedness of the view, so both are tried.
static bool CoversOnceTurned(const Mesh& mesh, float turn) {
  const size_t triangles = mesh.indices.size() / 3;
  float extent = 0;
  for (const Vertex& v : mesh.vertices)
    extent =
        std::max({extent, std::abs(v.position.x), std::abs(v.position.y), std::abs(v.position.z)});
  const float tolerance = 1e-4f * std::max(extent, 1e-6f);
  std::vector<Face> faces;
  for (size_t t = 0; t < triangles; ++t) {
    Face f;
    for (size_t i = 0; i < 3; ++i)
      f.corners[i] = mesh.vertices.at(mesh.indices[3 * t + i]).position;
    const Vec3 n = turn * glm::cross(f.corners[1] - f.corners[0], f.corners[2] - f.corners[0]);
    const float length = glm::length(n);
    if (length <= tolerance * tolerance) continue;  // no area: draws nothing
    f.normal = n / length;
    f.offset = glm::dot(f.normal, f.corners[0]);
    // Convex: nothing of the mesh stands in front of a face.
    for (const Vertex& v : mesh.vertices)
      if (glm::dot(f.normal, v.position) - f.offset > tolerance) return false;
    // Faces of one plane turned the same way must not lie over each other.
    for (const Face& g : faces)
      if (glm::dot(f.normal, g.normal) > 1 - 1e-5f && std::abs(f.offset - g.offset) <= tolerance &&
          OverlapInPlane(f, g, tolerance))
        return false;
    faces.push_back(f);
  }
  return !faces.empty();
}

bool CoversEachPixelOnce(const Mesh& mesh) {
  const size_t triangles = mesh.indices.size() / 3;
  if (triangles == 0 || triangles > kMostCoverTriangles) return false;
  return CoversOnceTurned(mesh, 1) || CoversOnceTurned(mesh, -1);
}

}  // namespace ep
