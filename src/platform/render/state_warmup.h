// Meeting the drawing states of a scene behind a screen cover, so that no frame the player
// sees makes the software rasterizer build one (see draw_state_log.h).
//
// While a cover is up (RenderService::CoverScreen) its first frame shows the cover's
// colour alone: it needs no drawing state at all, so it is on the screen soon after the
// start. Every later covered frame draws the scene as usual, which meets the window's
// states, and draws the first camera's meshes once more into the warm-up target below,
// which meets the states of the still scenery's picture (another target in other
// formats) and copies that to the window as the picture is copied, before the cover's
// colour is laid over the whole picture.
#pragma once

#include "platform/render/static_layer.h"

namespace ep {

// What a frame shows of the scene under a cover.
enum class CoverStep {
  None,        // no cover: the scene as usual
  ColourOnly,  // the cover's colour and nothing else
  SceneUnder,  // the scene and the warm-up draws, hidden under the cover's colour
};

// The first covered frame shows the colour only; the rest warm up under it.
CoverStep CoverStepFor(bool covered, int coveredFramesBefore);

// A tiny off-screen buffer in the still scenery's formats. A draw's state depends on the
// target's formats, not its size, so a draw here meets the state the picture will need.
class WarmTarget {
 public:
  WarmTarget() = default;
  ~WarmTarget();
  WarmTarget(const WarmTarget&) = delete;
  WarmTarget& operator=(const WarmTarget&) = delete;

  // Binds the buffer (made on first use) with its viewport and scissor; false when it
  // cannot be made, and for good.
  bool Bind();
  // Copies it to the window's corner at (x, y) as the still picture is copied, which meets
  // the copy's own state; leaves the window's framebuffer bound.
  void CopyToScreen(int x, int y);
  static constexpr int kSide = 4;

 private:
  StaticLayer::Target target_;
  bool failed_ = false;
};

}  // namespace ep
