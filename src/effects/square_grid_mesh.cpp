/*
 * Merges the squares along each axis, then makes a face for every crossing of a column span with a
 * row span. Treating the axes apart works because the squares form a regular grid of one size.
 */
#include "effects/square_grid_mesh.h"

namespace echopet {

std::vector<Span> MergedSpans(const std::vector<float>& centres, float size) {
  std::vector<Span> spans;
  if (!(size > 0)) return spans;
  const float half = size / 2;
  for (const float centre : centres) {
    const Span square{centre - half, centre + half};
    if (!spans.empty() && square.from <= spans.back().to)
      spans.back().to = square.to;
    else
      spans.push_back(square);
  }
  return spans;
}

ep::Mesh SpanFaces(const std::vector<Span>& columns, const std::vector<Span>& rows, float z) {
  ep::Mesh faces;
  const ep::Vec3 towardViewer(0, 0, -1);
  for (const Span& row : rows)
    for (const Span& column : columns) {
      // Corners on the spans' very ends, in the Quad primitive's order and texture corners.
      const auto base = static_cast<uint32_t>(faces.vertices.size());
      faces.vertices.push_back({{column.from, row.from, z}, towardViewer, {0, 0}});
      faces.vertices.push_back({{column.to, row.from, z}, towardViewer, {1, 0}});
      faces.vertices.push_back({{column.to, row.to, z}, towardViewer, {1, 1}});
      faces.vertices.push_back({{column.from, row.to, z}, towardViewer, {0, 1}});
      faces.indices.insert(faces.indices.end(),
                           {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  faces.FixWinding();
  return faces;
}

}  // namespace echopet
