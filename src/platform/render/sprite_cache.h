// Painting sprites in code costs time at every start; a group of them can be kept in the
// asset cache instead. The group is painted once, its sprites as painted are stored, and
// later runs of the same build take the stored pixels.
//
//   ep::RegisterSpriteGroup("room-art", ep::ContentKey().Add(kTileSize).value(), PaintRoomArt);
//
// MakeSpriteGroup does the slow half (read back or paint, and store) without touching the
// sprite atlas, so it may run on a worker thread; the main thread registers its batch.
// BackgroundSpriteGroup does just that for a group a start makes while the window opens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/background_job.h"
#include "platform/render/sprite_batch.h"

namespace ep {

// `paint` registers its sprites (IconPainter::RegisterSprite); here they are collected
// into the batch returned, in the order they were registered, the same whether painted or
// read back.
SpriteBatch MakeSpriteGroup(std::string_view cacheName, uint64_t key,
                            const std::function<void()>& paint);

// MakeSpriteGroup and registering the batch in the atlas. Returns the sprites' names.
std::vector<std::string> RegisterSpriteGroup(std::string_view cacheName, uint64_t key,
                                             const std::function<void()>& paint);

// A sprite group that may be made on a worker thread (Start) and is registered by the main
// thread when first needed (Register), made there when no worker ran.
class BackgroundSpriteGroup {
 public:
  BackgroundSpriteGroup(std::string cacheName, uint64_t key, std::function<void()> paint);
  void Start(WorkerPriority priority = WorkerPriority::BeforeFirstFrame);
  // Returns the sprites' names.
  std::vector<std::string> Register();

 private:
  SpriteBatch Make() const;

  std::string cacheName_;
  uint64_t key_;
  std::function<void()> paint_;
  BackgroundJob<SpriteBatch> job_;  // last: destroyed first, waiting for its worker
};

}  // namespace ep
