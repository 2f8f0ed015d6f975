#include "scenes/effects/entry_transitions.h"

#include <memory>
#include <optional>
#include <vector>

#include "effects/fade_in_script.h"
#include "effects/large_shape_transition.h"
#include "effects/small_shape_transition.h"
#include "effects/translation_transition_script.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_service.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_atlas.h"

namespace echopet::entry_transitions {
namespace {

constexpr ep::Color kSheet{1.0f, 0.93f, 0.78f, 1};
// Half the transition camera's view height, in world units. The 12 x 12 tiles stand 2
// apart from the bottom-left corner, so with 11 their lines sit evenly from the bottom
// edge to the top one; a much smaller view would stack dozens of the 5-unit tiles on
// every pixel.
constexpr float kViewHalfHeight = 11;

// How long each plays. The fade law slows the start, so a value reaches its end at about
// 0.2 to 0.25 of TimeLimit before the end; these keep each visible effect near a second.
constexpr float kFadeSeconds = 1.2f;
constexpr float kShapeSeconds = 1.0f;
// The tiles overlap until the last fifth of their time, then shrink away quickly.
constexpr float kSquaresSeconds = 0.8f;
constexpr float kSlideSpeed = 16;  // about 0.85 s across a portrait screen

// The transition covers the screen from the scene's first frame, but its clock starts only
// once frames come smoothly: the heavy first frames of a new scene (each counted as up to
// a third of a second) would otherwise eat most of it before the player sees anything.
// Until then its camera hides the scene, which the renderer gets ready behind it (the
// still scenery drawn once, the rest drawn once to be covered); the clock waits for that
// too, so that the scene first shows in frames as light as any later one. One whose first
// frames are the sheet's colour all over (`cover`) has the renderer show just that colour
// meanwhile, and waits as well for it to have met every drawing state the scene needs
// (see platform/render/state_warmup.h): the first frame is on the screen sooner.
class StartWhenSmooth : public ep::Component {
 public:
  ep::Ref<ep::Component> transition;
  ep::Ref<ep::Camera> camera;  // the transition's, hiding the scene while this holds
  std::optional<ep::Color> cover;

  void OnEnable() override {
    if (cover) ep::RenderService::Get().CoverScreen(cover);
  }
  void OnDisable() override {
    if (cover) ep::RenderService::Get().CoverScreen(std::nullopt);
  }
  void OnUpdate() override {
    ep::Component* t = transition.get();
    if (!t) return;
    const bool smooth = ep::Time::unscaledDeltaTime() < kSmoothFrame;
    // Ready once a frame was drawn behind the sheet with nothing left to get ready; at
    // once when nothing is drawn (headless).
    const ep::RenderService& render = ep::RenderService::Get();
    const bool ready = !render.drawing() ||
                       (render.stats().drawnBehindCover && !render.stats().preparingBehindCover);
    const bool settled = ready && (!cover || render.readyToShow());
    if ((smooth && settled) || ++heldFrames > kMostHeldFrames) {
      t->SetEnabled(true);
      if (ep::Camera* c = camera.get()) c->hidesBelow = false;
      SetEnabled(false);
    }
  }

 private:
  static constexpr float kSmoothFrame = 0.1f;
  static constexpr int kMostHeldFrames = 30;
  int heldFrames = 0;
};

constexpr const char* kSheetSprite = "transition-sheet";

std::vector<uint8_t> SolidPixels(ep::Color c, bool disc, int n) {
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f) / n - 0.5f, dy = (y + 0.5f) / n - 0.5f;
      const bool inside = !disc || dx * dx + dy * dy <= 0.25f;
      uint8_t* p = &px[(y * n + x) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = inside ? 255 : 0;
    }
  return px;
}

// The sheet's colour as its pictures draw it (whole steps of 1/255).
ep::Color SheetAsDrawn() {
  const std::vector<uint8_t> px = SolidPixels(kSheet, false, 1);
  return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
}

std::shared_ptr<ep::Texture> SolidTexture(ep::Color c, bool disc) {
  constexpr int n = 64;
  return std::make_shared<ep::Texture>(n, n, SolidPixels(c, disc, n));
}

// An unlit, blended material; these surfaces must not take the scene's light.
std::shared_ptr<ep::Material> Flat(std::shared_ptr<ep::Texture> texture) {
  auto m = std::make_shared<ep::Material>("Unlit/Transparent");
  m->mainTexture = std::move(texture);
  m->doubleSided = true;
  return m;
}

// The transition object, inactive until configured, with its over-everything camera.
ep::GameObject& Rig(ep::Camera*& camera) {
  ep::GameObject& root = ep::CreateObject("Transition");
  root.SetActive(false);
  root.SetLayer(kTransitionLayer);
  ep::GameObject& cam = ep::CreateObject("TransitionCamera", &root.transform());
  cam.SetLayer(kTransitionLayer);
  cam.transform().SetPosition({0, 0, -10});
  camera = &cam.AddComponent<ep::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kViewHalfHeight;
  camera->drawOverCanvas = true;
  camera->clearColor = false;
  camera->depth = 100;
  camera->cullingMask = 1u << kTransitionLayer;
  return root;
}

ep::Component& Fade(ep::GameObject& root) {
  auto& sheet = root.AddComponent<ep::MeshRenderer>(ep::PrimitiveType::Quad);
  // Wider than any screen shape. Sized in the mesh, not by scale, so the camera below the
  // object keeps its own scale.
  auto big = std::make_shared<ep::Mesh>(*sheet.mesh);
  for (ep::Vertex& v : big->vertices) v.position *= ep::Vec3(40, 40, 1);
  sheet.mesh = std::move(big);
  sheet.SetSharedMaterial(Flat(nullptr));
  sheet.material().color = kSheet;
  auto& fade = root.AddComponent<FadeInScript>();
  fade.TimeLimit = kFadeSeconds;
  fade.FadeType = FadeDirection::FADE_IN;
  return fade;
}

ep::Component& Iris(ep::GameObject& root) {
  // The plane lies in x and z; turned to face the camera it scales as a disc on screen.
  ep::GameObject& facing = ep::CreateObject("ShapeFacing", &root.transform());
  facing.SetLayer(kTransitionLayer);
  facing.transform().SetLocalEulerAngles({-90, 0, 0});
  ep::GameObject& shape = ep::CreateObject("Shape", &facing.transform());
  shape.SetLayer(kTransitionLayer);
  auto& disc = shape.AddComponent<ep::MeshRenderer>(ep::PrimitiveType::Plane);
  disc.SetSharedMaterial(Flat(SolidTexture(kSheet, true)));
  auto& iris = root.AddComponent<LargeShapeTransition>();
  iris.TimeLimit = kShapeSeconds;
  iris.FadeType = FadeDirection::FADE_IN;
  iris.Shape = shape;
  return iris;
}

ep::Component& Squares(ep::GameObject& root, ep::Camera& camera) {
  auto& squares = root.AddComponent<SmallShapeTransition>();
  squares.TimeLimit = kSquaresSeconds;
  squares.FadeType = FadeDirection::FADE_IN;
  squares.fadeTexture = SolidTexture(kSheet, false);
  squares.screenCamera = camera;
  return squares;
}

ep::Component& Slide(ep::GameObject& root, ep::Camera& camera) {
  auto& slide = root.AddComponent<TranslationTransitionScript>();
  slide.Speed = kSlideSpeed;
  slide.TranslationDirection = TranslationTransitionScript::TRASLATION_DIRECTION::LEFT;
  slide.MaskTexture = kSheetSprite;
  slide.screenCamera = camera;
  return slide;
}

}  // namespace

void RegisterArt() {
  // The slide's mask is a picture of the atlas: a plain sheet in the transitions' colour.
  ep::SpriteAtlas::Get().Register(kSheetSprite, 16, 16, SolidPixels(kSheet, false, 16));
}

void Place(Kind kind) {
  ep::Camera* camera = nullptr;
  ep::GameObject& root = Rig(camera);
  ep::Component& transition = kind == Kind::Fade      ? Fade(root)
                              : kind == Kind::Iris    ? Iris(root)
                              : kind == Kind::Squares ? Squares(root, *camera)
                                                      : Slide(root, *camera);
  // Created now (it covers the screen at once), counting from the first smooth frame.
  transition.SetEnabled(false);
  auto& start = root.AddComponent<StartWhenSmooth>();
  start.transition = transition;
  start.camera = *camera;
  // Every kind covers the whole screen with its sheet until its clock starts.
  camera->hidesBelow = true;
  // The disc starts larger than any screen: the sheet's colour all over.
  if (kind == Kind::Iris) start.cover = SheetAsDrawn();
  root.SetActive(true);
}

}  // namespace echopet::entry_transitions
