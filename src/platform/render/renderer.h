// Renderers: components that put something on screen. A renderer draws while it is
// enabled and its object is active. Opaque things draw first; then everything
// transparent (sprites, text, particles, blended materials) by ascending sorting order
// and, within one order, back to front.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace ep {

class Renderer : public Component {
 public:
  Renderer();
  int sortingOrder = 0;

  // The material shared with other renderers that use it.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own material: copied first if others share it.
  Material& material();

  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;
  virtual bool transparent() const { return material_->shader().transparent(); }
  bool isVisible() const { return isActiveAndEnabled(); }

  void OnCreate() override;

 private:
  std::shared_ptr<Material> material_;
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer();
  explicit MeshRenderer(PrimitiveType primitive);

  std::shared_ptr<const Mesh> mesh;
  Bounds bounds() const override;

 private:
  // The shared mesh is never changed once it is shared: its own bounds are measured once
  // per mesh, not on every frame's draw list.
  mutable std::weak_ptr<const Mesh> measured_;
  mutable Bounds meshBounds_;
};

// A picture from the sprite atlas standing in the world, facing -z. Its size at scale 1
// is the sprite's pixel size divided by pixelsPerUnit.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();
  explicit SpriteRenderer(std::string spriteName);

  std::string sprite;
  Color color{1, 1, 1, 1};
  bool flipX = false, flipY = false;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 within the sprite; the object's position sits there

  Vec2 localSize() const;  // world units at scale 1
  Bounds bounds() const override;
  bool transparent() const override { return true; }
};

}  // namespace ep
