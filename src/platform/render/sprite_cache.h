// Painting sprites in code costs time at every start; a group of them can be kept in the
// asset cache instead. The group is painted once, its sprites as registered in the atlas
// are stored, and later runs of the same build register the stored pixels.
//
//   ep::RegisterSpriteGroup("room-art", ep::ContentKey().Add(kTileSize).value(), PaintRoomArt);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ep {

// `paint` registers its sprites in the sprite atlas. Returns the names of the group's
// sprites in the order they were registered, the same whether painted or read back.
std::vector<std::string> RegisterSpriteGroup(std::string_view cacheName, uint64_t key,
                                             const std::function<void()>& paint);

}  // namespace ep
