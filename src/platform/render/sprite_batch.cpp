/*
 * Collects painted sprites per thread and hands them to the atlas later. The current batch is a
 * thread-local pointer that a Collect sets and puts back.
 */
#include "platform/render/sprite_batch.h"

#include <algorithm>

#include "platform/render/sprite_atlas.h"

namespace ep {
namespace {

thread_local SpriteBatch* collecting = nullptr;

}  // namespace

void SpriteBatch::Add(std::string name, int width, int height, std::vector<uint8_t> rgba) {
  // Must run before the push, which moves `name` away.
  std::erase_if(sprites_, [&](const PaintedSprite& s) { return s.name == name; });
  sprites_.push_back({std::move(name), width, height, std::move(rgba)});
}

std::vector<std::string> SpriteBatch::Names() const {
  std::vector<std::string> names;
  names.reserve(sprites_.size());
  for (const PaintedSprite& s : sprites_) names.push_back(s.name);
  return names;
}

std::vector<std::string> SpriteBatch::RegisterAll() {
  // Copied first, since the batch is emptied before returning.
  std::vector<std::string> names = Names();
  SpriteAtlas& atlas = SpriteAtlas::Get();
  for (PaintedSprite& s : sprites_) atlas.Register(s.name, s.width, s.height, std::move(s.rgba));
  sprites_.clear();
  return names;
}

SpriteBatch* SpriteBatch::Collecting() {
  return collecting;
}

// Remembering the previous batch lets Collects nest; they must end in reverse order, on the thread
// that made them.
SpriteBatch::Collect::Collect(SpriteBatch& batch) : previous_(collecting) {
  collecting = &batch;
}

SpriteBatch::Collect::~Collect() {
  collecting = previous_;
}

}  // namespace ep
