/*
 * Reduces a texture's size to power-of-two flags, so different sizes can share one look.
 */
#include "platform/render/mesh_look.h"

namespace ep {
namespace {

bool PowerOfTwo(int n) {
  return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

TextureShape ShapeOf(int width, int height, bool repeat, bool filtered) {
  return {PowerOfTwo(width), PowerOfTwo(height), repeat, filtered};
}

}  // namespace ep
