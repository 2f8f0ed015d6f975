/*
 * Lists the warmer's draws in two passes over the looks, first all in fresh programs, then again
 * grouped by variant; n looks with k distinct variants give 2n + k draws.
 */
#include "platform/render/look_warm_plan.h"

#include <algorithm>

namespace ep {

std::vector<WarmDraw> WarmDraws(const std::vector<MeshLook>& looks) {
  std::vector<WarmDraw> draws;
  draws.reserve(looks.size() * 2);
  for (const MeshLook& look : looks) draws.push_back({look, true, false});
  std::vector<int> variants;
  for (const MeshLook& look : looks)
    if (std::find(variants.begin(), variants.end(), look.variant) == variants.end())
      variants.push_back(look.variant);
  for (const int variant : variants) {
    bool settled = false;
    for (const MeshLook& look : looks) {
      if (look.variant != variant) continue;
      // The settling entry repeats the variant's first look.
      if (!settled) draws.push_back({look, false, true});
      settled = true;
      draws.push_back({look, false, false});
    }
  }
  return draws;
}

}  // namespace ep
