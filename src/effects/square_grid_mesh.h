// The squares of a screen transition's grid as one mesh. Squares of one look that overlap
// show the same on every pixel whichever of them lands there, so drawing only their union
// gives the very same picture; a software rasterizer then fills each pixel once instead of
// once for every square stacked on it (six deep while the 12 x 12 sheet covers the screen).
#pragma once

#include <vector>

#include "platform/render/mesh.h"

namespace echopet {

// A stretch of one axis, from `from` to `to`.
struct Span {
  float from = 0, to = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

// The union along one axis of squares of side `size` centred at `centres` (ascending): one
// span where they overlap or touch, one per square where gaps part them, none when they
// have no size.
std::vector<Span> MergedSpans(const std::vector<float>& centres, float size);

// One face turned to the viewer (-z) at depth `z` for each column span and row span
// crossed, wound and with texture corners as the Quad primitive.
ep::Mesh SpanFaces(const std::vector<Span>& columns, const std::vector<Span>& rows, float z);

}  // namespace echopet
