#include "scenes/menu_looks.h"

namespace echopet {
namespace {

// Mesh variants: lit 1, specular 2, directional light only 8.
constexpr int kPlain = 0, kLamplit = 1, kLampShiny = 3, kSunLit = 9, kSunShiny = 11;

}  // namespace

std::vector<ep::MeshLook> MenuMeshLooks() {
  constexpr ep::TextureShape kWhite{};  // no texture of its own
  return {
      // See-through plain parts, in the window and in the still picture.
      {kPlain, true, false, false, false, kWhite},
      {kPlain, true, false, false, true, kWhite},
      // The lit props in the still picture, matte and shiny.
      {kSunLit, false, true, false, true, kWhite},
      {kSunShiny, false, true, false, true, kWhite},
      // Opaque plain parts in the window in every light, met under the first cover for the
      // parts shown on demand (a pet in the carousel's light, a prop brought in).
      {kPlain, false, true, false, false, kWhite},
      {kLamplit, false, true, false, false, kWhite},
      {kLampShiny, false, true, false, false, kWhite},
      {kSunLit, false, true, false, false, kWhite},
      {kSunShiny, false, true, false, false, kWhite},
  };
}

}  // namespace echopet
