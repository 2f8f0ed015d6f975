// The still scenery's picture on the device: drawn again when stale, copied to the window
// each frame; while a look fades, kept in both looks and shown as their blend; and the
// picture of the look last left, kept to be shown again.
#include <vector>

#include "platform/render/gl_device_impl.h"
#include "platform/render/gl_program.h"
#include "platform/render/kept_picture.h"
#include "platform/render/renderer.h"
#include "platform/render/still_order.h"

namespace ep {
namespace {

// One still picture over another, `vColor` (its weight in every channel) of it: nothing
// but a texel times a colour, without the depth test, which a software rasterizer draws
// as a plain copy with a blend.
const char* kPictureVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos, 1.0);
})";
const char* kPictureFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; })";

}  // namespace

bool GlDevice::Impl::BuildPictureProgram(std::string& error) {
  pictureProgram = LinkProgram(kPictureVs, kPictureFs, error);
  if (!pictureProgram) return false;
  glUseProgram(pictureProgram);
  glUniform1i(glGetUniformLocation(pictureProgram, "uTex"), 0);
  return true;
}

GlDevice::Impl::StillDraw GlDevice::Impl::DrawStillLayer(
    const Camera& cam, const std::vector<DrawRecord>& list, const LightingEnvironment& env,
    const Letterbox& viewport, bool hidden, const StillFade* fade, RenderStats& stats) {
  // The layer holds the game's picture, which sits in the window between any bars.
  const int fbW = viewport.width, fbH = viewport.height;
  // Opaque meshes first, then see-through ones, each in drawing order.
  std::vector<const MeshRenderer*> candidates;
  std::vector<size_t> at;
  std::vector<int> candidateOf(list.size(), -1);
  for (const bool seeThrough : {false, true}) {
    for (size_t i = 0; i < list.size(); ++i) {
      const DrawRecord& d = list[i];
      if (d.camera != 0 || d.kind != DrawKind::Mesh || d.transparent != seeThrough) continue;
      const auto* m = static_cast<const MeshRenderer*>(d.renderer.get());
      if (!m || !m->mesh || m->mesh->indices.empty()) continue;
      candidateOf[i] = static_cast<int>(candidates.size());
      candidates.push_back(m);
      at.push_back(i);
    }
  }
  const size_t firstSeeThrough =
      static_cast<size_t>(std::find_if(candidates.begin(), candidates.end(),
                                       [](const MeshRenderer* m) { return m->transparent(); }) -
                          candidates.begin());
  const Mat4 viewProj = cam.viewProjection();
  const Vec3 eye = cam.transform().position();
  // After drawing into a picture: the window's own viewport and scissor again.
  auto backToWindow = [&] {
    glViewport(viewport.x, viewport.y, fbW, fbH);
    glScissor(viewport.x, viewport.y, fbW, fbH);
    glEnable(GL_SCISSOR_TEST);
  };
  // A see-through candidate is checked against everything of this camera not in the
  // picture (so far: later see-through candidates count as moving, and come after it).
  std::vector<Bounds> bounds(list.size());
  if (firstSeeThrough < candidates.size())
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].camera == 0 && list[i].renderer) bounds[i] = list[i].renderer->bounds();
  std::vector<MovingDraw> moving;
  auto mayHold = [&](size_t k, const std::vector<bool>& heldSoFar) {
    moving.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].camera != 0 || !list[i].renderer || i == at[k]) continue;
      const int c = candidateOf[i];
      if (c >= 0 && static_cast<size_t>(c) < k && heldSoFar[static_cast<size_t>(c)]) continue;
      moving.push_back({bounds[i], list[i].transparent, i});
    }
    return SeeThroughMayBeStill(bounds[at[k]], at[k], moving, eye, viewProj);
  };
  // A fading look keeps the picture in the look aimed at, and a second one in the look
  // left; under a cover the frame is not seen, and the picture follows the look as it is.
  if (hidden) fade = nullptr;
  const LightingEnvironment& pictureEnv = fade ? fade->toLighting : env;
  const Color pictureBackground = fade ? fade->toBackground : cam.backgroundColor;
  const uint64_t place = StaticLayer::PlaceKey(viewProj, eye, fbW, fbH);
  const uint64_t viewKey = StaticLayer::ViewKey(place, pictureEnv, pictureBackground);
  const std::vector<bool>& held =
      stillLayer->Choose(candidates, viewKey, firstSeeThrough, mayHold, place);
  StillDraw result{std::vector<bool>(list.size(), false)};
  if (hidden) {
    // In the picture within a few frames: no use drawing it now only to be covered.
    const std::vector<bool>& waiting = stillLayer->waiting();
    for (size_t k = 0; k < candidates.size(); ++k) result.leftOut[at[k]] = waiting[k];
    stats.preparingBehindCover = stillLayer->joiningSoon() > 0;
  }
  if (!stillLayer->holdsAnything()) return result;
  if (!fade) {
    // Back to the look or the parts last left: its picture is shown again; left for another
    // look, or by parts after standing still a while: the picture shown is kept
    // (kept_picture.h). Still a while means as long as a part waits to join.
    const bool settled =
        stillLayer->framesShown() >= static_cast<uint64_t>(StaticLayer::kStillFrames);
    switch (NextKeptPictureStep(
        {stillLayer->drawnView(), stillLayer->drawnPlace(), stillLayer->drawnSignature()},
        {keptLayer->drawnView(), keptLayer->drawnPlace(), keptLayer->drawnSignature()},
        {viewKey, place, stillLayer->signature()}, settled)) {
      case KeptPictureStep::Reuse:
      case KeptPictureStep::KeepLeft:
        stillLayer->SwapPictures(*keptLayer);
        break;
      case KeptPictureStep::KeepCopy:
        stillLayer->CopyPictureTo(*keptLayer);
        break;
      case KeptPictureStep::Drop:
        keptLayer->ReleasePicture();
        break;
      case KeptPictureStep::None:
        break;
    }
  } else {
    const uint64_t fromKey = StaticLayer::ViewKey(place, fade->fromLighting, fade->fromBackground);
    // The picture in the look now becomes the one the fade leaves.
    const int matching = (stillLayer->drawnView() == viewKey) + (keptLayer->drawnView() == fromKey);
    if ((stillLayer->drawnView() == fromKey) + (keptLayer->drawnView() == viewKey) > matching)
      stillLayer->SwapPictures(*keptLayer);
    keptLayer->Follow(*stillLayer, fromKey, place);
    // Started again while under way: the look it leaves is the blend the earlier fade
    // showed, made from that fade's two pictures in place of a drawing of its own.
    const auto& earlier = fade->earlier;
    if (earlier && stillLayer->drawnView() != viewKey && keptLayer->drawnView() != fromKey &&
        keptLayer->drawnView() ==
            StaticLayer::ViewKey(place, earlier->fromLighting, earlier->fromBackground) &&
        stillLayer->drawnView() ==
            StaticLayer::ViewKey(place, earlier->toLighting, earlier->toBackground) &&
        keptLayer->DrawnAlike(*stillLayer)) {
      StaticLayer::BindTarget(keptLayer->picture(), fbW, fbH, {0, 0, fbW, fbH});
      offscreen = true;
      DrawPictureOver(stillLayer->pictureTexture(), stillLayer->pictureUpsideDown(),
                      1 - earlier->remaining);
      offscreen = false;
      StaticLayer::UnbindTarget(keptLayer->picture());
      keptLayer->Repainted(fromKey);
      backToWindow();
    }
  }
  // Only where meshes joined, left or changed, when that is a small part of the picture.
  std::vector<PixelArea> areas;
  auto redraw = [&](StaticLayer& layer, const LightingEnvironment& look, Color background) {
    if (areas.empty()) {
      areas.resize(candidates.size());
      for (size_t k = 0; k < candidates.size(); ++k)
        if (held[k]) areas[k] = PixelsOnScreen(candidates[k]->bounds(), viewProj, fbW, fbH);
    }
    const PixelArea area = layer.RedrawArea(areas, fbW, fbH);
    if (!layer.BeginRedraw(fbW, fbH, background, area)) return false;
    if (&look != &env) meshPrograms.BeginCamera(MeshFrameOf(cam, look));
    offscreen = true;
    for (size_t k = 0; k < candidates.size(); ++k)
      if (held[k]) DrawMesh(*candidates[k], cam, fbH, stats);
    offscreen = false;
    if (&look != &env) meshPrograms.BeginCamera(MeshFrameOf(cam, env));
    layer.EndRedraw(areas);
    ++stats.stillRedraws;
    stats.stillRedrawPixels += area.pixels();
    return true;
  };
  const bool drawFade = fade && keptLayer->stale();
  if (stillLayer->stale() || drawFade) {
    if (stillLayer->stale() && !redraw(*stillLayer, pictureEnv, pictureBackground)) return result;
    // Without a picture of the look left, the frame is drawn in full as it looks now.
    if (drawFade && !redraw(*keptLayer, fade->fromLighting, fade->fromBackground)) {
      backToWindow();
      return result;
    }
    backToWindow();
    if (hidden) {
      // Enough for one frame: the picture is copied, and the rest drawn, in the next.
      stats.preparingBehindCover = true;
      result.filledBehindCover = true;
      return result;
    }
  }
  // Behind a cover, once the picture is whole: the scenery also in the look of the lights'
  // switches turned, kept so that the first switch finds its picture drawn.
  if (hidden && switchedLook && stillLayer->joiningSoon() == 0) {
    const uint64_t switchedKey = StaticLayer::ViewKey(place, *switchedLook, cam.backgroundColor);
    if (switchedKey != viewKey && keptLayer->drawnView() != switchedKey) {
      keptLayer->Follow(*stillLayer, switchedKey, place);
      const bool drawn = redraw(*keptLayer, *switchedLook, cam.backgroundColor);
      backToWindow();
      if (drawn) {
        stats.preparingBehindCover = true;
        result.filledBehindCover = true;
        return result;
      }
    }
  }
  NoteStillCopy();
  if (!stillLayer->CopyToScreen(viewport.x, viewport.y, fbW, fbH)) return result;
  if (fade)
    DrawPictureOver(keptLayer->pictureTexture(), keptLayer->pictureUpsideDown(), fade->remaining);
  for (size_t k = 0; k < candidates.size(); ++k)
    result.leftOut[at[k]] = result.leftOut[at[k]] || held[k];
  result.copied = true;
  return result;
}

void GlDevice::Impl::DrawPictureOver(unsigned texture, bool upsideDown, float weight) {
  // Texel centres on pixel centres: the picture's pixels blend one to one. The top of
  // the picture is at the top in the window and in a picture alike.
  const bool flip = upsideDown;
  const Vec4 c(weight);  // premultiplied
  auto corner = [&](float x, float y) {
    const float v = flip ? 1 - y : y;
    return QuadVertex{{2 * x - 1, 2 * y - 1, 0}, {x, v}, c};
  };
  const QuadVertex a = corner(0, 0), b = corner(1, 0), cc = corner(1, 1), d = corner(0, 1);
  const QuadVertex quad[] = {a, b, cc, a, cc, d};
  glBindVertexArray(fadeVao);
  glBindBuffer(GL_ARRAY_BUFFER, fadeVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
  glUseProgram(pictureProgram);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Over every pixel, leaving the depth as it is.
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  Note(pictureProgram, true, false, texture);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlDevice::Impl::WarmStillPicture(const Camera& cam, const std::vector<DrawRecord>& list,
                                      const LightingEnvironment& env, const Letterbox& viewport,
                                      RenderStats& stats) {
  const unsigned picture =
      pictureStandIn.TextureFor(stillLayer->pictureTexture(), viewport.width, viewport.height);
  if (!warmTarget.Bind()) return;
  meshPrograms.BeginCamera(MeshFrameOf(cam, env));
  glEnable(GL_DEPTH_TEST);
  offscreen = true;
  for (const DrawRecord& d : list)
    if (d.camera == 0 && d.kind == DrawKind::Mesh && d.renderer)
      DrawMesh(*static_cast<const MeshRenderer*>(d.renderer.get()), cam, viewport.height, stats);
  // A fade that starts again lays one picture over the other (with no weight here).
  if (picture) DrawPictureOver(picture, stillLayer->pictureUpsideDown(), 0);
  offscreen = false;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  NoteStillCopy();
  warmTarget.CopyToScreen(viewport.x, viewport.y);
}

}  // namespace ep
