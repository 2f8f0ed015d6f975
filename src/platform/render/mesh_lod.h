// Coarser copies of the shared round primitives (sphere, capsule, cylinder, cone) for the
// parts that cover few pixels. A software rasterizer pays for every triangle however
// small, and a character is dozens of primitives, many of them a few pixels across
// (stripes, eye glints, whiskers): each is drawn with the fewest segments that keep its
// outline within a fraction of a pixel of the full mesh. Large parts keep the full mesh.
#pragma once

#include <array>
#include <memory>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace ep {

class Camera;

// How far, in pixels, a coarser outline may fall inside the full mesh's outline.
inline constexpr float kLodTolerancePixels = 0.35f;
// The segment counts of the levels, finest (the shared primitive itself) first.
inline constexpr std::array<int, 5> kLodSegments{kPrimitiveSegments, 24, 16, 12, 8};

// How far inside a circle of this radius the middle of a polygon edge lies when the
// circle is drawn with this many segments.
float OutlineErrorPixels(float radiusPixels, int segments);
// The fewest segments of kLodSegments whose outline, on a circle of this radius in
// pixels, keeps within kLodTolerancePixels of the full mesh's.
int LodSegmentsFor(float radiusPixels);

// Pixels that one world unit at `world` spans in a picture `pictureHeight` pixels tall
// seen by `camera` (perspective: at that depth, with the stretch towards the picture's
// edges). Infinite where the point is not in front of the camera.
float PixelsPerUnit(const Camera& camera, Vec3 world, int pictureHeight);

// The mesh to draw for `mesh` placed by `model` where a world unit spans `pixelsPerUnit`
// pixels: a coarser copy when `mesh` is one of the shared round primitives, otherwise
// `mesh` itself.
const std::shared_ptr<const Mesh>& LodMesh(const std::shared_ptr<const Mesh>& mesh,
                                           const Mat4& model, float pixelsPerUnit);

}  // namespace ep
