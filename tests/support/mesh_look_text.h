// A mesh look in words, for the failure messages of the tests that compare the looks a
// window meets with the warm-up list.
#pragma once

#include <string>

#include "platform/render/mesh_look.h"

namespace eptest {

inline std::string DescribeLook(const ep::MeshLook& l) {
  return "variant " + std::to_string(l.variant) + " blend " + std::to_string(l.blend) +
         " depth writes " + std::to_string(l.depthWrite) + " stencil " + std::to_string(l.stencil) +
         " off-screen " + std::to_string(l.offscreen) + " texture (pot " +
         std::to_string(l.texture.potWidth) + std::to_string(l.texture.potHeight) + ", repeat " +
         std::to_string(l.texture.repeat) + ", filtered " + std::to_string(l.texture.filtered) +
         ")";
}

}  // namespace eptest
