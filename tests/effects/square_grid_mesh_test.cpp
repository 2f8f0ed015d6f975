/*
 * Checks how a grid of equal squares becomes one mesh. MergedSpans joins the extents of squares
 * along one axis into spans, and SpanFaces then builds a four-vertex face for each crossing of a
 * column span with a row span. The first test compares spans exactly, which holds because the
 * expected values are binary fractions. The second reads extent, depth, normal and winding back
 * from the mesh.
 */
#include "effects/square_grid_mesh.h"

#include <gtest/gtest.h>

#include <vector>

using echopet::MergedSpans;
using echopet::Span;
using echopet::SpanFaces;

TEST(SquareGridMeshTest, SquaresThatOverlapOrTouchMergeAndGapsPartThem) {
  const std::vector<float> centres{-3, -1, 1, 3};  // 2 apart
  struct Case {
    float size;
    std::vector<Span> want;
  };
  // A square reaches half its size to each side of its centre: size 5 spans -3 - 2.5 = -5.5 to 3 +
  // 2.5 = 5.5, while size 1.5 leaves gaps of 0.5.
  const Case cases[] = {
      {5, {{-5.5f, 5.5f}}},                                                          // overlapping
      {2, {{-4, 4}}},                                                                // touching
      {1.5f, {{-3.75f, -2.25f}, {-1.75f, -0.25f}, {0.25f, 1.75f}, {2.25f, 3.75f}}},  // gaps
      {0, {}},                                                                       // shrunk away
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(MergedSpans(centres, c.size), c.want);
  }
  EXPECT_TRUE(MergedSpans({}, 3).empty());
  // Uneven centres: only the pair that reaches each other merges.
  EXPECT_EQ(MergedSpans({0, 1, 5}, 2), (std::vector<Span>{{-1, 2}, {4, 6}}));
}

TEST(SquareGridMeshTest, OneFaceTurnedToTheViewerForEachCrossingOfSpans) {
  const std::vector<Span> columns{{-4, -2}, {1, 3}};
  const std::vector<Span> rows{{0, 1}, {2, 5}, {6, 7}};
  const ep::Mesh faces = SpanFaces(columns, rows, -0.5f);
  ASSERT_EQ(faces.vertices.size(), 4u * 6);
  ASSERT_EQ(faces.indices.size(), 6u * 6);
  // Row by row, each column's face covers exactly its crossing, at the depth asked.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < columns.size(); ++c) {
      SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
      // Faces are stored row by row with four vertices each, so row 1, column 0 starts at vertex 4
      // * (1 * 2 + 0) = 8.
      const size_t base = 4 * (r * columns.size() + c);
      // Taking bounds keeps the check independent of the order of a face's corners.
      float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
      for (size_t v = base; v < base + 4; ++v) {
        const ep::Vertex& vertex = faces.vertices[v];
        EXPECT_EQ(vertex.position.z, -0.5f);
        EXPECT_EQ(vertex.normal, ep::Vec3(0, 0, -1));
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
        minY = std::min(minY, vertex.position.y);
        maxY = std::max(maxY, vertex.position.y);
      }
      EXPECT_EQ(minX, columns[c].from);
      EXPECT_EQ(maxX, columns[c].to);
      EXPECT_EQ(minY, rows[r].from);
      EXPECT_EQ(maxY, rows[r].to);
    }
  // Every triangle is wound as the Quad primitive's, which face the viewer.
  auto turn = [](const ep::Mesh& m, size_t i) {
    const ep::Vec3 a = m.vertices[m.indices[i]].position;
    const ep::Vec3 b = m.vertices[m.indices[i + 1]].position;
    const ep::Vec3 c = m.vertices[m.indices[i + 2]].position;
    return glm::cross(b - a, c - a).z > 0;
  };
  const ep::Mesh quad = ep::BuildPrimitive(ep::PrimitiveType::Quad);
  // Only the quad's first triangle serves as the reference below, so both of its triangles must
  // turn the same way.
  ASSERT_EQ(turn(quad, 0), turn(quad, 3));
  for (size_t i = 0; i < faces.indices.size(); i += 3)
    EXPECT_EQ(turn(faces, i), turn(quad, 0)) << "triangle " << i / 3;
  EXPECT_TRUE(SpanFaces({}, rows, 0).vertices.empty());
}
