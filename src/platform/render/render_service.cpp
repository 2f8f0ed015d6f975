/*
 * Keeps track of renderers and lights and turns them into one frame. Animate advances the
 * particles; Draw then drops dead references, orders the cameras, builds a sorted draw list per
 * camera, trims cameras that cannot show, and hands it all to the GL device with the lighting,
 * canvas items and cover. Draw records name their camera by its position in the vector, so the two
 * must change together. Without a GL device, lists and statistics are still made, and the queries
 * answer with empty or ready values.
 */
#include "platform/render/render_service.h"
#include "platform/core/engine.h"
#include "platform/core/probes.h"

#include <algorithm>
#include <filesystem>

#include "platform/backend/window_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/gl_device.h"
#include "platform/render/lead_camera.h"
#include "platform/render/look_fade.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"

namespace ep {
namespace {

// Worked out once when a renderer is tracked; later code relies on the kind for its static_casts.
// Anything that is none of the three counts as a mesh.
DrawKind KindOf(const Renderer& r) {
  if (dynamic_cast<const SpriteRenderer*>(&r)) return DrawKind::Sprite;
  if (dynamic_cast<const TextMesh*>(&r)) return DrawKind::Text;
  if (dynamic_cast<const ParticleSystem*>(&r)) return DrawKind::Particles;
  return DrawKind::Mesh;
}

template <typename T>
void Compact(std::vector<T>& refs) {
  std::erase_if(refs, [](const T& r) { return !static_cast<bool>(r); });
}

}  // namespace

RenderService::RenderService() {
  Engine& engine = Engine::Get();
  // Installed before the window is looked for, so text can be probed without a display as well.
  engine.probes().text.push_back([](GameObject& o) -> std::optional<std::string> {
    if (auto* t = o.GetComponent<TextMesh>()) return t->text;
    return std::nullopt;
  });
  auto* window = dynamic_cast<WindowBackend*>(engine.backend());
  if (!window) return;
  gl_ = GlDevice::Create(*window);
  if (!gl_) return;
  window->SetRendererAttached(true);
  engine.probes().screenshot = [window](const std::string& path, std::string& error) {
    const auto dir = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // The picture is written later, when this call can no longer report an error, so a missing
    // folder is caught here. A bare file name has no parent folder and passes.
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
      error = "cannot write screenshot " + path + ": no folder " + dir.string();
      return false;
    }
    window->RequestScreenshot(path);  // written when the next frame is drawn
    return true;
  };
}

RenderService::~RenderService() = default;

RenderService& RenderService::Get() {
  return Engine::Get().Service<RenderService>();
}

// The draw list holds references to renderers too, so it is emptied along with the tracked lists.
void RenderService::BeforeShutdown() {
  renderers_.clear();
  lights_.clear();
  drawList_.clear();
}

void RenderService::Track(Renderer& renderer) {
  renderers_.push_back({Ref<Renderer>(renderer), KindOf(renderer)});
}
void RenderService::Track(Light& light) {
  lights_.emplace_back(light);
}

namespace {

// The pointers are borrowed from the tracked references, so use them at once and do not keep them.
// Dead references are skipped, which lets this run before Draw has compacted the list.
std::vector<const Light*> ActiveLights(const std::vector<Ref<Light>>& tracked) {
  std::vector<const Light*> lights;
  for (const auto& l : tracked)
    if (l && l->isActiveAndEnabled()) lights.push_back(l.get());
  return lights;
}

}  // namespace

LightingEnvironment RenderService::lighting() const {
  return LightingEnvironment::FromLights(ActiveLights(lights_));
}

// Computes the lighting at both ends of the camera's fade by giving each active light the
// intensity it has in that look. A fade that carries an earlier one gets that one's two ends as
// well. No fade component, or one that is idle or disabled, gives nothing.
std::optional<StillFade> RenderService::FadeOf(const Camera& camera) const {
  const auto* fade = camera.gameObject().GetComponent<LookFade>();
  if (!fade || !fade->active() || !fade->isActiveAndEnabled()) return std::nullopt;
  const std::vector<const Light*> lights = ActiveLights(lights_);
  auto in = [&](const LookFade::Look& look) {
    return LightingEnvironment::FromLights(
        lights, [&](const Light& l) { return fade->IntensityIn(look, l); });
  };
  StillFade still{in(fade->from()),      in(fade->to()),    fade->from().background,
                  fade->to().background, fade->remaining(), std::nullopt};
  if (const auto& earlier = fade->earlier()) {
    auto inEarlier = [&](const LookFade::Look& look) {
      return LightingEnvironment::FromLights(
          lights, [&](const Light& l) { return fade->EarlierIntensityIn(look, l); });
    };
    still.earlier =
        StillFade::Earlier{inEarlier(earlier->from), inEarlier(earlier->to),
                           earlier->from.background, earlier->to.background, earlier->remaining};
  }
  return still;
}

// The lighting as it would be with each switchable light at its other intensity: for a pair of 1
// and 0, a light now at 0 is computed at 1. A light at neither value keeps its own, and if none
// can be switched the result is empty.
std::optional<LightingEnvironment> RenderService::SwitchedLighting() const {
  bool switched = false;
  const LightingEnvironment env =
      LightingEnvironment::FromLights(ActiveLights(lights_), [&](const Light& l) {
        if (!l.switchIntensities) return l.intensity;
        const auto [one, other] = *l.switchIntensities;
        if (l.intensity != one && l.intensity != other) return l.intensity;
        switched = true;
        return l.intensity == one ? other : one;
      });
  if (!switched) return std::nullopt;
  return env;
}

void RenderService::Animate() {
  const float dt = Time::deltaTime();
  // The loop goes by index and reads the size anew on each pass, so a renderer tracked during a
  // Simulate call does not invalidate it.
  for (size_t i = 0; i < renderers_.size(); ++i) {
    if (renderers_[i].kind != DrawKind::Particles) continue;
    if (auto* ps = static_cast<ParticleSystem*>(renderers_[i].renderer.get());
        ps && ps->isActiveAndEnabled())
      ps->Simulate(dt);
  }
}

void RenderService::BuildDrawList(const std::vector<Camera*>& cameras) {
  drawList_.clear();
  // Layers drawn by an over-canvas camera are taken away from the ordinary ones: if its mask has
  // bit 5, a normal camera skips layer 5 even when its own mask includes it.
  uint32_t overlayLayers = 0;  // owned by the over-canvas cameras
  for (const Camera* c : cameras)
    if (c->drawOverCanvas) overlayLayers |= c->cullingMask;
  for (size_t ci = 0; ci < cameras.size(); ++ci) {
    const Camera& cam = *cameras[ci];
    const Vec3 eye = cam.transform().position();
    const Vec3 forward = glm::normalize(cam.transform().forward());
    const size_t first = drawList_.size();
    for (const Tracked& tracked : renderers_) {
      Renderer* r = tracked.renderer.get();
      if (!r || !r->isVisible()) continue;
      const int layer = r->gameObject().layer();
      // Shifting by a layer outside 0 to 31 would be undefined, so such layers skip both mask
      // tests and reach all cameras.
      if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1u << layer))) continue;
      if (!cam.drawOverCanvas && layer >= 0 && layer < 32 && (overlayLayers & (1u << layer)))
        continue;
      DrawRecord rec;
      rec.renderer = tracked.renderer;
      rec.objectName = r->gameObject().name();
      rec.kind = tracked.kind;
      if (rec.kind == DrawKind::Particles && static_cast<ParticleSystem*>(r)->particleCount() == 0)
        continue;
      rec.sortingOrder = r->sortingOrder;
      rec.transparent = r->transparent();
      // Distance along the view direction to the centre of the bounds, not straight-line distance;
      // negative behind the camera.
      rec.depth = glm::dot(r->bounds().center - eye, forward);
      rec.camera = static_cast<int>(ci);
      drawList_.push_back(std::move(rec));
    }
    // Sorts just this camera's stretch of the list. Opaque things come first, nearest first, so
    // the depth test can reject what they hide; transparent ones follow, farthest first, as
    // blending needs. sortingOrder outranks depth within both groups, and ties keep tracking
    // order.
    std::stable_sort(drawList_.begin() + first, drawList_.end(),
                     [](const DrawRecord& a, const DrawRecord& b) {
                       if (a.transparent != b.transparent) return !a.transparent;
                       if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                       return a.transparent ? a.depth > b.depth : a.depth < b.depth;
                     });
  }
}

void RenderService::LeaveOutCamerasThatCannotShow(std::vector<Camera*>& cameras) {
  std::vector<CameraInFrame> inFrame(cameras.size());
  for (size_t i = 0; i < cameras.size(); ++i)
    inFrame[i] = {false, cameras[i]->clearColor, cameras[i]->drawOverCanvas,
                  cameras[i]->hidesBelow};
  // A camera counts as drawing if at least one record names it, so this needs the finished draw
  // list.
  for (const DrawRecord& d : drawList_) inFrame[static_cast<size_t>(d.camera)].draws = true;
  const size_t left = CamerasThatCannotShow(inFrame);
  if (left == 0) return;
  cameras.erase(cameras.begin(), cameras.begin() + static_cast<std::ptrdiff_t>(left));
  // Removing cameras from the front moves the others down: with 1 removed, a record for camera 2
  // has to point to 1.
  for (DrawRecord& d : drawList_) d.camera -= static_cast<int>(left);
}

void RenderService::Draw() {
  Compact(renderers_);
  Compact(lights_);
  std::vector<Camera*> cameras = FindComponentsOfType<Camera>();
  std::erase_if(cameras, [](Camera* c) { return !c->enabled(); });
  // Over-canvas cameras go last, and within each group a lower depth is drawn earlier. The fade
  // below is read from whichever camera ends up first.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
    if (a->drawOverCanvas != b->drawOverCanvas) return !a->drawOverCanvas;
    return a->depth < b->depth;
  });
  BuildDrawList(cameras);
  LeaveOutCamerasThatCannotShow(cameras);

  static const std::vector<CanvasItem> kNone;
  // A canvas list made in another frame is stale and counts as empty.
  const std::vector<CanvasItem>& items =
      canvas::DrawListFrame() == Time::frameSerial() ? canvas::DrawList() : kNone;
  // Filled before the device check, so the counts are right even when nothing is drawn.
  stats_ = {};
  stats_.cameras = static_cast<int>(cameras.size());
  stats_.canvasItems = static_cast<int>(items.size());
  for (const DrawRecord& d : drawList_)
    if (d.kind == DrawKind::Particles)
      stats_.particles += static_cast<ParticleSystem*>(d.renderer.get())->particleCount();
  if (!gl_) return;
  // Takes the count before it is raised, so the first frame under a cover is step 0.
  const CoverStep step = CoverStepFor(cover_.has_value(), coveredFrames_);
  if (cover_) ++coveredFrames_;
  const std::optional<StillFade> fade = cameras.empty() ? std::nullopt : FadeOf(*cameras.front());
  const std::optional<LightingEnvironment> switched = SwitchedLighting();
  gl_->Render(cameras, drawList_, lighting(), items, step, cover_.value_or(Color{}),
              fade ? &*fade : nullptr, switched ? &*switched : nullptr, stats_);
  // readyToShow needs this: a frame of plain colour meets no new drawing states either, yet says
  // nothing about the scene.
  lastDrewScene_ = step != CoverStep::ColourOnly;
  // Each is likely a long frame on a software rasterizer: worth a line where one shows.
  if (const int fresh = gl_->newDrawStatesLastFrame(); fresh > 0)
    LogDebug("renderer: " + std::to_string(fresh) + " drawing states met for the first time" +
             (cover_ ? " (under the cover)" : "") + " in frame " +
             std::to_string(Time::frameSerial()));
}

void RenderService::CoverScreen(std::optional<Color> color) {
  // Only putting the cover on or taking it off restarts the count; a change of colour while
  // covered does not.
  if (color.has_value() != cover_.has_value()) coveredFrames_ = 0;
  cover_ = color;
}

// True once the last frame drew the scene, met no new drawing state and had no still picture
// joining. With no device there is nothing to wait for.
bool RenderService::readyToShow() const {
  return !gl_ ||
         (lastDrewScene_ && gl_->newDrawStatesLastFrame() == 0 && !gl_->stillPictureJoining());
}

std::vector<uint8_t> RenderService::AtlasTexels(int level) {
  return gl_ ? gl_->AtlasTexels(level) : std::vector<uint8_t>{};
}

// The pointer belongs to the device; null when there is none.
const DrawStateLog* RenderService::drawStates() const {
  return gl_ ? &gl_->drawStates() : nullptr;
}

const MeshLookLog* RenderService::meshLooks() const {
  return gl_ ? &gl_->meshLooks() : nullptr;
}

// Without a device the looks are dropped, and looksWarmed then answers true, so a caller waiting
// on it does not hang.
void RenderService::WarmLooksInBackground(std::vector<MeshLook> looks) {
  if (gl_) gl_->WarmLooks(std::move(looks));
}

bool RenderService::looksWarmed() const {
  return !gl_ || gl_->looksWarmed();
}

}  // namespace ep
