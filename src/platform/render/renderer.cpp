/*
 * Supplies renderers with materials and works out the world-space boxes around what they draw. A
 * renderer starts on a material shared process-wide, reports itself to the render service on
 * creation, and gets a copy of its own when material() finds the present one shared.
 */
#include "platform/render/renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite_atlas.h"

namespace ep {
namespace {
std::shared_ptr<Material> DefaultMaterial() {
  static auto m = std::make_shared<Material>();
  return m;
}
std::shared_ptr<Material> SpriteMaterial() {
  static auto m = std::make_shared<Material>("Sprites/Default");
  return m;
}
}  // namespace

Renderer::Renderer() : material_(DefaultMaterial()) {}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  material_ = m ? std::move(m) : DefaultMaterial();
}

Material& Renderer::material() {
  // The default materials are also held by their statics, so a renderer still on one counts at
  // least two owners and copies it.
  if (material_.use_count() > 1) material_ = std::make_shared<Material>(*material_);
  return *material_;
}

void Renderer::OnCreate() {
  RenderService::Get().Track(*this);
}

MeshRenderer::MeshRenderer() = default;
MeshRenderer::MeshRenderer(PrimitiveType primitive) : mesh(SharedPrimitive(primitive)) {}

Bounds MeshRenderer::bounds() const {
  const Mat4 m = transform().localToWorld();
  if (!mesh) return {Vec3(m[3]), Vec3(0)};
  // Once the measured mesh is gone lock() gives null, so a new mesh at the same address is
  // measured afresh.
  if (measured_.lock() != mesh) {
    meshBounds_ = mesh->bounds();
    measured_ = mesh;
  }
  return meshBounds_.Transformed(m);
}

SpriteRenderer::SpriteRenderer() {
  SetSharedMaterial(SpriteMaterial());
}
SpriteRenderer::SpriteRenderer(std::string spriteName) : SpriteRenderer() {
  sprite = std::move(spriteName);
}

Vec2 SpriteRenderer::localSize() const {
  return SpriteAtlas::Get().SpriteSize(sprite) / std::max(pixelsPerUnit, 1e-6f);
}

Bounds SpriteRenderer::bounds() const {
  const Vec2 size = localSize();
  // A size of 2 x 1 with pivot (0.5, 0.5) spans (-1, -0.5) to (1, 0.5).
  const Vec2 lo = -pivot * size;
  return Bounds::FromMinMax(Vec3(lo, 0), Vec3(lo + size, 0))
      .Transformed(transform().localToWorld());
}

}  // namespace ep
