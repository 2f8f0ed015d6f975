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
//
//
// Some states show up only when a part of a scene first does: a burst of particles, a
// filled gauge, a label over a prop, a pet under another light. Covered frames also draw
// an empty triangle in each such state of the device's own programs and textures that no
// frame has met yet (LatentDraws), so that part's first frame finds its state met. Each
// costs the rasterizer tens of milliseconds, so the list is kept to what parts shown on
// demand use.
#pragma once

#include <array>
#include <vector>

#include "platform/render/draw_state_log.h"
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
// It is cleared as the picture is before a redraw, in part and whole: the driver clears
// part of a buffer by drawing a quad with code of its own (built the first time, a long
// frame), which a redraw of the part where the pet moved meets.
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
  // The areas Bind clears, in order: a part strictly inside the target, then the whole
  // (the scissor is left on it for the draws that follow).
  static std::array<PixelArea, 2> ClearAreas();

 private:
  StaticLayer::Target target_;
  bool failed_ = false;
};

// Until the still picture is first drawn, a tiny picture of its formats and shape (which
// sides are powers of two, all the rasterizer tells apart of a texture's size) stands in
// for it where it is drawn as a texture: the draws that lay one picture over another are
// then met in the first covered frame, not in the later one that draws the picture.
class PictureStandIn {
 public:
  PictureStandIn() = default;
  ~PictureStandIn();
  PictureStandIn(const PictureStandIn&) = delete;
  PictureStandIn& operator=(const PictureStandIn&) = delete;

  // `picture` when there is one, else the texture of a stand-in for a picture of
  // width x height (kept: a name given back could come again as another texture, which the
  // draw state log would take for met); 0 when none can be made. Binds framebuffer 0
  // when it makes one.
  unsigned TextureFor(unsigned picture, int width, int height);
  // The side a stand-in has for a picture side of `side` pixels.
  static int SideFor(int side);

 private:
  StaticLayer::Target target_;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
};

// The device's own programs and textures by GL name (0: not made).
struct DeviceDrawNames {
  std::array<unsigned, 16> mesh{};   // by mesh variant index (MeshPrograms)
  unsigned quad = 0;                 // world sprites, text and particles
  std::array<unsigned, 8> canvas{};  // by canvas variant: glyphs 1, filled 2, solid 4
  unsigned white = 0, atlas = 0;
  std::array<unsigned, 2> fonts{};  // by FontStyle, for world text
  unsigned canvasFont = 0;          // the texture of the canvas's text
  // The still scenery's picture and the program that lays it over the window in a fade.
  unsigned stillPicture = 0, picture = 0;
};

enum class LatentKind { Mesh, Quad, Canvas, Picture };

struct LatentDraw {
  LatentKind kind = LatentKind::Mesh;
  int variant = 0;  // the mesh or canvas variant index; 0 for quads
  DrawState state;
};

// The window's states of the parts a scene shows on demand, with the device's own
// textures: opaque meshes without a texture of their own (a pet in the carousel's light
// or a prop brought in), world quads with the atlas and each font (particles, sprites,
// labels), the canvas's sprite variants with the atlas (filled gauges) and its text with
// its font, and the still picture laid over the window (a look's fade, LookFade). What
// the scene shows from its start (and its see-through parts and its own textures) its
// drawing under the cover meets.
std::vector<LatentDraw> LatentDraws(const DeviceDrawNames& names);
// Those the log has not met yet, in the order given.
std::vector<LatentDraw> Unmet(const std::vector<LatentDraw>& draws, const DrawStateLog& log);

}  // namespace ep
