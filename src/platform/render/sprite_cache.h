// Painting sprites in code costs time at every start; a group of them can be kept in the
// asset cache instead. The group is painted once, its sprites as registered in the atlas
// are stored, and later runs of the same build register the stored pixels.
//
//   names = ep::RegisterSpriteGroup("icons", ep::ContentKey().Add(kIconSize).value(), PaintAll);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ep {

// `paint` registers its sprites in the sprite atlas and returns their names; the same
// names are returned whether the sprites were painted or read from the cache.
std::vector<std::string> RegisterSpriteGroup(
    std::string_view cacheName, uint64_t key,
    const std::function<std::vector<std::string>()>& paint);

}  // namespace ep
