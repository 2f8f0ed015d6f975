// Sprites painted away from the sprite atlas, so that painting can run on a worker thread
// (the atlas belongs to the main thread). While a `SpriteBatch::Collect` is alive on a
// thread, the painters' RegisterSprite calls on that thread add to its batch; the main
// thread later registers the whole batch in the atlas at once.
//
//   ep::SpriteBatch batch;
//   { ep::SpriteBatch::Collect into(batch); PaintRoomArt(); }   // any thread
//   batch.RegisterAll();                                         // main thread
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ep {

struct PaintedSprite {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // straight-alpha RGBA8, rows top-down
};

class SpriteBatch {
 public:
  // Adds a sprite; one of the same name painted before is replaced and moves to the end,
  // as registering it again in the atlas would.
  void Add(std::string name, int width, int height, std::vector<uint8_t> rgba);
  const std::vector<PaintedSprite>& sprites() const { return sprites_; }
  std::vector<std::string> Names() const;
  // Registers every sprite in the atlas, in order (main thread); returns their names.
  std::vector<std::string> RegisterAll();

  // The batch this thread's painters register into, or null (they go to the atlas).
  static SpriteBatch* Collecting();

  class Collect {
   public:
    explicit Collect(SpriteBatch& batch);
    ~Collect();
    Collect(const Collect&) = delete;
    Collect& operator=(const Collect&) = delete;

   private:
    SpriteBatch* previous_;
  };

 private:
  std::vector<PaintedSprite> sprites_;
};

}  // namespace ep
