// Covering see-through meshes drawn last-first. A see-through mesh whose colour and
// texture are wholly opaque is drawn without blending, so where several of them overlap
// only the last one drawn shows. Drawing such a run in reverse order under a stencil mask
// that keeps the first fragment to land on each pixel gives the same picture while every
// pixel is shaded about once (squares of a screen transition showing a picture each overlap
// six deep).
#pragma once

#include "platform/render/mesh.h"

namespace ep {

// The fewest covering meshes in a row worth drawing last-first: clearing the stencil costs
// about one pass over the picture, which a few meshes side by side never win back.
inline constexpr size_t kFewestLastFirst = 8;

// Meshes of more triangles than this are not checked (nor drawn last-first): the check
// costs a pass over the vertices for each triangle, once per mesh.
inline constexpr size_t kMostCoverTriangles = 64;

// True when no vertex lies in front of any triangle's plane (faces turned by their
// winding, all one way round): with back faces culled, such a mesh
// covers each pixel at most once, so which of its own fragments lands first cannot matter.
// A flat mesh counts when all of it lies in one plane facing one way. False for meshes
// larger than kMostCoverTriangles or without a triangle of any area.
bool CoversEachPixelOnce(const Mesh& mesh);

}  // namespace ep
