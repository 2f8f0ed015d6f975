// What a software rasterizer builds its code for a mesh draw from, beyond the shader's
// text: the mesh variant, blending, depth writes, the stencil, the target's formats and
// the sampled texture's shape (power-of-two sides, wrapping, filtering), not the texture
// itself. Two draws of one look share that code; a look met first while the player
// watches is a long frame (see draw_state_log.h), so looks a scene will meet can be met
// ahead on a worker (look_warmer.h).
#pragma once

#include <compare>
#include <cstdint>
#include <map>

namespace ep {

struct TextureShape {
  bool potWidth = true;
  bool potHeight = true;
  bool repeat = true;
  bool filtered = false;  // linear with mip levels (the game's textures), else one nearest level
  auto operator<=>(const TextureShape&) const = default;
};

// The shape of a texture of that size: filtered ones have every mip level.
TextureShape ShapeOf(int width, int height, bool repeat, bool filtered);

struct MeshLook {
  int variant = 0;  // MeshPrograms index (lit 1, specular 2, textured 4, directional only 8)
  bool blend = false;
  bool depthWrite = true;
  bool stencil = false;
  bool offscreen = false;  // into the still scenery's picture
  TextureShape texture;
  auto operator<=>(const MeshLook&) const = default;
};

// Each look met, with the frame it was first met in.
using MeshLookLog = std::map<MeshLook, uint64_t>;

}  // namespace ep
