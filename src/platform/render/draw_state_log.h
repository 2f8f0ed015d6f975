// The drawing states the GL device has met: program, blending, depth writes, stencil,
// texture and target. A software rasterizer builds machine code the first time it meets
// each, which can take a tenth of a second, so a state met first while the player watches
// is a long frame. The log tells which were new in a frame and when each was first met.
#pragma once

#include <compare>
#include <cstdint>
#include <map>

namespace ep {

struct DrawState {
  unsigned program = 0;
  bool blend = false;
  bool depthWrite = false;
  bool stencil = false;
  unsigned texture = 0;
  bool offscreen = false;  // into a picture of our own (the still scenery), not the window
  auto operator<=>(const DrawState&) const = default;
};

class DrawStateLog {
 public:
  // Notes a draw in `frame` (frames count up); true when the state was never met before.
  bool Note(const DrawState& state, uint64_t frame);
  // How many states were met for the first time in `frame`.
  int NewIn(uint64_t frame) const;
  // Every state met, with the frame it was first met in.
  const std::map<DrawState, uint64_t>& firstUses() const { return firstUse_; }

 private:
  std::map<DrawState, uint64_t> firstUse_;  // a few dozen at most
};

}  // namespace ep
