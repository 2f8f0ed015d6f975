/*
 * Resolves shader names against a fixed table of five and holds texture pixels and material
 * settings. Unknown names do not fail: Find gives null, Material then logs and falls back to
 * Diffuse, and FromSprite falls back to a white texel.
 */
#include "platform/render/material.h"

#include <array>

#include "platform/core/log.h"
#include "platform/render/sprite_atlas.h"

namespace ep {
namespace {

const std::array<Shader, 5>& Shaders() {
  // Built once on first use and never moved, so the pointers materials keep stay good; Default
  // relies on Diffuse being first.
  static const std::array<Shader, 5> shaders = {
      Shader("Diffuse", true, false), Shader("Transparent/Diffuse", true, true),
      Shader("Unlit/Color", false, false), Shader("Unlit/Transparent", false, true),
      Shader("Sprites/Default", false, true)};
  return shaders;
}

}  // namespace

const Shader* Shader::Find(const std::string& name) {
  for (const Shader& s : Shaders())
    if (s.name() == name) return &s;
  return nullptr;
}

const Shader& Shader::Default() {
  return Shaders()[0];
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
  // Keeps exactly four bytes per pixel: short input is padded with 255, opaque white, and long
  // input is cut.
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 255);
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
  rgba.resize(pixels_.size(), 255);
  pixels_ = std::move(rgba);
  // Rises with each replacement, even by equal pixels.
  ++revision_;
}

std::shared_ptr<Texture> Texture::FromSprite(const std::string& spriteName) {
  const SpriteAtlas& atlas = SpriteAtlas::Get();
  if (!atlas.HasSprite(spriteName)) {
    Log("texture: no sprite named \"" + spriteName + "\"; using white");
    return std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  }
  const Vec2 size = atlas.SpriteSize(spriteName);
  auto t = std::make_shared<Texture>(int(size.x), int(size.y), atlas.SpritePixels(spriteName));
  t->repeat = false;
  return t;
}

Material::Material(const std::string& shaderName) : shader_(Shader::Find(shaderName)) {
  if (!shader_) {
    Log("material: no shader named \"" + shaderName + "\"; using Diffuse");
    shader_ = &Shader::Default();
  }
}

}  // namespace ep
