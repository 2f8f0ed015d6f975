// Shaders by name, textures and materials.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ep {

// How a surface is drawn. Shaders are looked up by name:
//   "Diffuse"              lit, opaque (the default)
//   "Transparent/Diffuse"  lit, alpha blended, drawn back to front after opaque things
//   "Unlit/Color"          flat colour, opaque
//   "Unlit/Transparent"    flat colour and texture, alpha blended
//   "Sprites/Default"      what sprite renderers use: unlit, alpha blended
class Shader {
 public:
  static const Shader* Find(const std::string& name);  // null if unknown
  static const Shader& Default();                      // "Diffuse"

  const std::string& name() const { return name_; }
  bool lit() const { return lit_; }
  bool transparent() const { return transparent_; }

  Shader(std::string name, bool lit, bool transparent)
      : name_(std::move(name)), lit_(lit), transparent_(transparent) {}

 private:
  std::string name_;
  bool lit_;
  bool transparent_;
};

// RGBA8 pixels, straight alpha, rows top-down as in an image file. A mesh's uv (0, 0)
// samples the bottom-left corner.
class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba);
  // A copy of an atlas sprite's pixels; a 1x1 white texture when the sprite is unknown.
  static std::shared_ptr<Texture> FromSprite(const std::string& spriteName);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  void SetPixels(std::vector<uint8_t> rgba);  // same size
  uint64_t revision() const { return revision_; }
  // Repeat (default) or clamp at the edges.
  bool repeat = true;

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t revision_ = 1;
};

class Material {
 public:
  Material() : shader_(&Shader::Default()) {}
  explicit Material(const Shader& shader) : shader_(&shader) {}
  explicit Material(const std::string& shaderName);  // unknown names log and use "Diffuse"

  const Shader& shader() const { return *shader_; }
  void SetShader(const Shader& shader) { shader_ = &shader; }

  Color color{1, 1, 1, 1};
  std::shared_ptr<Texture> mainTexture;
  Vec2 textureScale{1, 1};
  Vec2 textureOffset{0, 0};
  float shininess = 0;         // 0: matte; up to 1: a small bright highlight
  Color emission{0, 0, 0, 1};  // added after lighting (glowing things stay bright in the dark)
  bool doubleSided = false;

 private:
  const Shader* shader_;
};

}  // namespace ep
