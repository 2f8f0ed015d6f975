/*
 * Sizes the text box and places it around the object's origin, giving flat local bounds that are
 * then taken to world space.
 */
#include "platform/render/text_mesh.h"

#include "platform/core/transform.h"

namespace ep {

Vec2 TextMesh::localSize() const {
  if (Font* f = Font::Get(fontStyle)) return f->Measure(text, characterSize);
  return canvas::MeasureText(text, characterSize);
}

Vec2 TextMesh::boxTopLeft() const {
  const Vec2 size = localSize();
  const int a = static_cast<int>(anchor);
  // Anchors count row by row: LowerRight is 8, so column 2, row 2 and a corner at (-width,
  // +height).
  const int column = a % 3, row = a / 3;
  return {-size.x * 0.5f * column, size.y * 0.5f * row};
}

Bounds TextMesh::bounds() const {
  const Vec2 size = localSize(), tl = boxTopLeft();
  const Bounds local =
      Bounds::FromMinMax(Vec3(tl.x, tl.y - size.y, 0), Vec3(tl.x + size.x, tl.y, 0));
  return local.Transformed(transform().localToWorld());
}

}  // namespace ep
