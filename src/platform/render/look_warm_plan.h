// The order in which the look warmer (look_warmer.h) draws its looks, and in which
// program of each look's variant.
//
// The software rasterizer keys the code it keeps on disk by the shader as well as by the
// look, and it rewrites a shader the first time it builds code for one of its looks. So
// the key of a look depends on whether its program had built code for another look
// before, in that process: the window asks for the key of an untouched program (every
// look found on disk) or for that of a program that has built (a look met first there).
// The warmer draws every look in both: once in a program linked afresh for it, then once
// more in a program kept across looks, which first draws a look in a depth test no game
// draw uses, so that it has built code once.
#pragma once

#include <vector>

#include "platform/render/mesh_look.h"

namespace ep {

struct WarmDraw {
  MeshLook look;
  bool freshProgram = true;  // in a program linked for this draw alone, else the kept one
  bool settling = false;     // the kept program's first draw, in a depth test of its own
  auto operator<=>(const WarmDraw&) const = default;
};

// Every look in a fresh program, in the order given; then, variant by variant in the order
// of their first look, the kept program's settling draw followed by each of its looks.
std::vector<WarmDraw> WarmDraws(const std::vector<MeshLook>& looks);

}  // namespace ep
