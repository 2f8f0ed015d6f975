/*
 * Decides what a covered frame shows and supplies what its warm-up draws need: a tiny buffer to
 * draw into, a small texture in place of a picture not yet drawn, and the list of draws whose
 * states are still to be met. Both buffers are made on first use through StaticLayer, so they
 * share the formats of the real picture. A failure to make one is remembered, and it is not tried
 * again.
 */
#include "platform/render/state_warmup.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/core/log.h"
#include "platform/render/static_layer.h"

namespace ep {

// The count is of covered frames before this one: 0 gives the colour alone, 1 and up the scene
// under it.
CoverStep CoverStepFor(bool covered, int coveredFramesBefore) {
  if (!covered) return CoverStep::None;
  return coveredFramesBefore == 0 ? CoverStep::ColourOnly : CoverStep::SceneUnder;
}

WarmTarget::~WarmTarget() {
  StaticLayer::ReleaseTarget(target_);
}

bool WarmTarget::Bind() {
  if (failed_) return false;
  if (!target_.framebuffer) {
    std::string problem;
    if (!StaticLayer::MakeTarget(kSide, kSide, target_, problem)) {
      LogDebug("renderer: no warm-up target (" + problem + ")");
      failed_ = true;
      return false;
    }
  }
  for (const PixelArea& area : ClearAreas())
    StaticLayer::BindAndClear(target_, kSide, kSide, area, Color{0, 0, 0, 1});
  return true;
}

// With a side of 4 the first area is the 2 x 2 middle and the second the full 4 x 4. Swapping them
// would leave the scissor on the middle for the draws that follow Bind.
std::array<PixelArea, 2> WarmTarget::ClearAreas() {
  return {PixelArea{1, 1, kSide - 1, kSide - 1}, PixelArea{0, 0, kSide, kSide}};
}

PictureStandIn::~PictureStandIn() {
  StaticLayer::ReleaseTarget(target_);
}

// A power of two shares no bit with the number below it: 256 & 255 is 0, so 256 gives 4, while 300
// & 299 is not 0 and gives 3. Zero and negative sides give 3 as well.
int PictureStandIn::SideFor(int side) {
  return side > 0 && (side & (side - 1)) == 0 ? 4 : 3;
}

unsigned PictureStandIn::TextureFor(unsigned picture, int width, int height) {
  if (picture) return picture;
  if (failed_) return 0;
  const int w = SideFor(width), h = SideFor(height);
  if (target_.color && (w != width_ || h != height_)) StaticLayer::ReleaseTarget(target_);
  if (!target_.color) {
    std::string problem;
    if (!StaticLayer::MakeTarget(w, h, target_, problem)) {
      LogDebug("renderer: no stand-in for the still picture (" + problem + ")");
      failed_ = true;
      return 0;
    }
    width_ = w;
    height_ = h;
  }
  return target_.color;
}

void WarmTarget::CopyToScreen(int x, int y) {
  // Without a buffer there is nothing to copy, but the caller still finds the window's framebuffer
  // bound.
  if (!target_.framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  // The clip origin goes back to the window's before anything is drawn there; the copy binds the
  // framebuffers it needs itself.
  StaticLayer::UnbindTarget(target_);
  StaticLayer::CopyTarget(target_, kSide, kSide, x, y);
}

std::vector<LatentDraw> LatentDraws(const DeviceDrawNames& names) {
  std::vector<LatentDraw> draws;
  constexpr int kTextured = 4;  // the mesh variant bit of a texture of its own
  // Of the 16 variants this leaves 0 to 3 and 8 to 11, less those whose program is not made.
  for (int variant = 0; variant < static_cast<int>(names.mesh.size()); ++variant)
    if (!(variant & kTextured) && names.mesh[static_cast<size_t>(variant)])
      draws.push_back(
          {LatentKind::Mesh,
           variant,
           {names.mesh[static_cast<size_t>(variant)], false, true, false, names.white}});
  if (names.quad)
    for (const unsigned texture : {names.atlas, names.fonts[0], names.fonts[1]})
      if (texture)
        draws.push_back({LatentKind::Quad, 0, {names.quad, true, false, false, texture}});
  if (names.picture && names.stillPicture)
    draws.push_back(
        {LatentKind::Picture, 0, {names.picture, true, false, false, names.stillPicture}});
  constexpr int kGlyphs = 1;
  for (int variant = 0; variant < static_cast<int>(names.canvas.size()); ++variant) {
    const unsigned program = names.canvas[static_cast<size_t>(variant)];
    // Text is never cut by a fill amount.
    if (!program || variant == (kGlyphs | 2)) continue;
    // Odd variants carry the glyph bit and read the font's texture, even ones the atlas. A draw
    // whose texture is not made yet is left out, and can appear in a later call.
    const unsigned texture = (variant & kGlyphs) ? names.canvasFont : names.atlas;
    if (texture)
      draws.push_back({LatentKind::Canvas, variant, {program, true, false, false, texture}});
  }
  return draws;
}

std::vector<LatentDraw> Unmet(const std::vector<LatentDraw>& draws, const DrawStateLog& log) {
  std::vector<LatentDraw> unmet;
  std::copy_if(draws.begin(), draws.end(), std::back_inserter(unmet),
               [&log](const LatentDraw& d) { return !log.firstUses().contains(d.state); });
  return unmet;
}

}  // namespace ep
