/*
 * Builds a room by hand that puts many renderer features in view at once: lit and unlit
 * primitives, a point light, a transparent ball, 3D text, world sprites and particle effects. A
 * single step runs BuildRoom, which registers the art first and then creates the objects, largely
 * through two helpers, Solid for coloured primitives and Effect for preset particle systems. Both
 * return a reference, so the caller can adjust the result afterwards. Three small components keep
 * the picture moving: one turns the pet, one restarts short effects, and one redraws the icon
 * atlas over the room in its late update.
 */
#include "scenes/render_test_scene.h"

#include <cmath>
#include <string>

#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/icon_painter.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text_mesh.h"
#include "scenes/art/icons.h"
#include "scenes/art/particle_presets.h"

namespace echopet {
namespace {

using ep::Color;
using ep::Hex;
using ep::PrimitiveType;
using ep::Vec3;

// Position, rotation and scale are local, so they count from the parent when one is given.
ep::MeshRenderer& Solid(PrimitiveType type, const std::string& name, Vec3 pos, Vec3 scale,
                        Color color, Vec3 euler = {}, ep::Transform* parent = nullptr) {
  ep::GameObject& o = ep::CreatePrimitive(type, name, parent);
  o.transform().SetLocalPosition(pos);
  o.transform().SetLocalEulerAngles(euler);
  o.transform().SetLocalScale(scale);
  auto& r = *o.GetComponent<ep::MeshRenderer>();
  r.material().color = color;
  return r;
}

// Draws the icon atlas and a few canvas features over the room.
class AtlasWall : public ep::Component {
 public:
  void OnLateUpdate() override {
    const auto& names = art::IconNames();
    const float cell = 50, size = 46;
    const int columns = 10;
    // Centres the ten columns: on a screen 960 wide, (960 - 500) / 2 leaves 230 on either side.
    const float left = (ep::Screen::width() - columns * cell) / 2;
    ep::canvas::DrawSprite("panel-bg", {8, 8, ep::Screen::width() - 16.0f, 372}, {1, 1, 1, 0.9f});
    int i = 0;
    for (const std::string& n : names) {
      // Backgrounds are left out of the grid, and so is each name that starts with "progress":
      // rfind from position 0 can match only at the start. The bar's pieces are drawn separately
      // below.
      if (n == "white" || n == "panel-bg" || n == "room-bar-bg" || n.rfind("progress", 0) == 0)
        continue;
      const ep::Vec2 s = ep::SpriteAtlas::Get().SpriteSize(n);
      // Fits the icon into 46 by 46 without distortion: the longer side becomes 46 and the other
      // shrinks in proportion. A 100 by 50 sprite is drawn 46 by 23, then centred in its cell with
      // margins of 2 and 13.5.
      const float w = s.x >= s.y ? size : size * s.x / s.y,
                  h = s.y >= s.x ? size : size * s.y / s.x;
      const float x = left + (i % columns) * cell + (cell - w) / 2;
      // Integer division gives the row, and each row takes 50 off y: icon 23 lands in column 3 of
      // row 2, whose cell starts at y 210.
      const float y = 310 - (i / columns) * cell + (cell - h) / 2;
      ep::canvas::DrawSprite(n, {x, y, w, h});
      // Counts drawn icons only, so a skipped name leaves no gap in the grid.
      ++i;
    }
    const float t = ep::Time::time();
    // Runs from 0 up to 1 every 2.5 seconds and starts over. At t = 3 it is 0.2, which fills the
    // bar to 0.4 and the coin to 0.44; neither ever starts from empty.
    const float fill = std::fmod(t * 0.4f, 1.0f);
    ep::canvas::DrawSprite("progress-frame", {40, 24, 300, 34});
    ep::canvas::DrawSprite("progress-fill", {40, 24, 300, 34}, {}, 0, 0.25f + 0.75f * fill);
    ep::canvas::DrawSprite("coin", {360, 20, 44, 44}, {}, 0, 0.3f + 0.7f * fill,
                           ep::FillMethod::Radial360);
    ep::canvas::DrawSprite("active-star-rate", {420, 18, 48, 48}, {}, t * 90);
    ep::canvas::DrawText("Loading 75%", {190, 41}, 18, {1, 1, 1, 1});
    ep::canvas::DrawText("echopet renderer",
                         {ep::Screen::width() / 2.0f, ep::Screen::height() - 40.0f}, 34,
                         Hex(0x2B2B3A));
  }
};

// Replays a one-off effect every few seconds.
class Replay : public ep::Component {
 public:
  explicit Replay(float every) : every_(every) {}
  void OnStart() override {
    // The first run comes after 0.1, the later ones every_ apart. Stopping before playing restarts
    // the effect even if the last run is still going, and an object without a particle system is
    // passed over.
    InvokeRepeating("Again", 0.1f, every_, [this] {
      if (auto* ps = gameObject().GetComponent<ep::ParticleSystem>()) {
        ps->Stop();
        ps->Play();
      }
    });
  }

 private:
  float every_;
};

class Spin : public ep::Component {
 public:
  // Scaling by the frame time keeps the speed at 40 degrees a second, a full turn in 9 seconds, at
  // any frame rate.
  void OnUpdate() override { transform().Rotate({0, 40 * ep::Time::deltaTime(), 0}); }
};

// The preset is applied before the reference is returned, so values set by the caller, such as the
// snow's box, override it.
ep::ParticleSystem& Effect(const std::string& name, Vec3 pos, void (*preset)(ep::ParticleSystem&),
                           Vec3 euler = {}) {
  ep::GameObject& o = ep::CreateObject(name);
  o.transform().SetPosition(pos);
  o.transform().SetEulerAngles(euler);
  auto& ps = o.AddComponent<ep::ParticleSystem>();
  preset(ps);
  return ps;
}

void BuildRoom() {
  // Registration comes before anything below names a sprite or applies a particle preset.
  art::RegisterIcons();
  art::RegisterParticleArt();

  ep::GameObject& cam = ep::CreateObject("Main Camera");
  cam.SetTag(ep::Camera::kMainTag);
  auto& camera = cam.AddComponent<ep::Camera>();
  camera.fieldOfView = 55;
  camera.backgroundColor = Hex(0xBFE6FF);
  cam.transform().SetPosition({0, 7.2f, -10.5f});
  // From 7.2 up, a downward pitch of 33 degrees meets the floor about 11 units ahead, near z 0.6,
  // so the view centres close to the pet.
  cam.transform().SetEulerAngles({33, 0, 0});

  ep::GameObject& sun = ep::CreateObject("Room Light");
  auto& light = sun.AddComponent<ep::Light>();
  light.intensity = 0.5f;
  light.color = Hex(0xFFF4E0);
  sun.transform().SetEulerAngles({45, 35, 0});

  // The room: floor, walls, skirting.
  Solid(PrimitiveType::Plane, "Floor", {0, 0, 0}, {1.2f, 1, 1.2f}, Hex(0xD9A066));
  // The wall's front face is at z 3.9 (4 less half its thickness). Things hung on it, such as the
  // title and the picture, sit at 3.85 so that the wall does not hide them.
  Solid(PrimitiveType::Cube, "Back Wall", {0, 3.5f, 4}, {12, 7, 0.2f}, Hex(0xFFE3B3));
  Solid(PrimitiveType::Cube, "Left Wall", {-5.2f, 3.5f, 0}, {0.2f, 7, 12}, Hex(0xFFD0A8));
  Solid(PrimitiveType::Cube, "Right Wall", {5.2f, 3.5f, 0}, {0.2f, 7, 12}, Hex(0xFFD0A8));
  Solid(PrimitiveType::Cube, "Skirting", {0, 0.15f, 3.85f}, {12, 0.3f, 0.12f}, Hex(0xFFFFFF));
  Solid(PrimitiveType::Cylinder, "Rug", {0, 0.02f, 0.5f}, {4.2f, 0.02f, 3}, Hex(0x7FC8F8));
  // Window with sky.
  Solid(PrimitiveType::Cube, "Window Frame", {2.6f, 4.2f, 3.85f}, {2.4f, 1.8f, 0.1f},
        Hex(0xFFFFFF));
  auto& sky = Solid(PrimitiveType::Cube, "Window Sky", {2.6f, 4.2f, 3.78f}, {2.1f, 1.5f, 0.05f},
                    Hex(0x4A6A9A));
  // The colour given to Solid went with the material replaced here, so it has to be set again on
  // the unlit one.
  sky.SetSharedMaterial(std::make_shared<ep::Material>("Unlit/Color"));
  sky.material().color = Hex(0x4A6A9A);
  // A table.
  Solid(PrimitiveType::Cube, "Table Top", {-2.6f, 1.3f, 1.8f}, {2.2f, 0.15f, 1.2f}, Hex(0xB86B3C));
  // Two x values by two z values give four legs, set evenly about the table top's centre at (-2.6,
  // 1.8). Cylinders standing on the floor here have a centre height equal to their y scale, so
  // change both together.
  for (float x : {-3.5f, -1.7f})
    for (float z : {1.35f, 2.25f})
      Solid(PrimitiveType::Cylinder, "Table Leg", {x, 0.62f, z}, {0.14f, 0.62f, 0.14f},
            Hex(0x8A4B25));
  Solid(PrimitiveType::Sphere, "Fruit", {-2.9f, 1.6f, 1.8f}, {0.45f, 0.45f, 0.45f}, Hex(0xFF5A5A))
      .material()
      .shininess = 0.6f;
  Solid(PrimitiveType::Cone, "Party Hat", {-2.1f, 1.75f, 1.9f}, {0.5f, 0.75f, 0.5f}, Hex(0x9B6BFF));
  // A lamp that glows.
  Solid(PrimitiveType::Cylinder, "Lamp Pole", {3.6f, 1.3f, 2.4f}, {0.1f, 1.3f, 0.1f},
        Hex(0x555566));
  Solid(PrimitiveType::Cone, "Lamp Shade", {3.6f, 2.9f, 2.4f}, {0.9f, 0.6f, 0.9f}, Hex(0xFFE070))
      .material()
      .emission = Hex(0x403010);
  // The shade's emission only brightens the shade itself; this separate light, a little below it
  // and nearer the camera, lights the surroundings.
  auto& lamp = ep::CreateObject("Lamp Light");
  lamp.transform().SetPosition({3.6f, 2.6f, 2.0f});
  auto& point = lamp.AddComponent<ep::Light>();
  point.type = ep::LightType::Point;
  point.intensity = 0.35f;
  point.color = Hex(0xFFD27F);
  point.range = 5;

  // A little pet of primitives on a bone, turning slowly.
  ep::GameObject& pet = ep::CreateObject("Pet");
  pet.transform().SetPosition({0.2f, 0, 0.4f});
  pet.AddComponent<Spin>();
  // A child of the pet, so the head and the parts attached to it turn with the body. Their
  // positions count from this point, 1.9 above the pet's origin.
  ep::GameObject& head = ep::CreateObject("Bip01 Head", &pet.transform());
  head.transform().SetLocalPosition({0, 1.9f, 0});
  const Color fur = Hex(0xFFB347), belly = Hex(0xFFF1D6);
  ep::AddPart(pet.transform(),
              {PrimitiveType::Capsule, {0, 0.95f, 0}, {1.1f, 0.55f, 1}, fur, {}, "Body"});
  ep::AddPart(pet.transform(),
              {PrimitiveType::Sphere, {0, 0.9f, -0.4f}, {0.75f, 0.8f, 0.3f}, belly, {}, "Belly"});
  ep::AddPart(head.transform(),
              {PrimitiveType::Sphere, {0, 0, 0}, {1.25f, 1.1f, 1.1f}, fur, {}, "Head"});
  // The ears mirror each other: both the x offset and the tilt change sign.
  ep::AddPart(
      head.transform(),
      {PrimitiveType::Cone, {-0.38f, 0.55f, 0}, {0.35f, 0.5f, 0.3f}, fur, {0, 0, 20}, "Ear L"});
  ep::AddPart(
      head.transform(),
      {PrimitiveType::Cone, {0.38f, 0.55f, 0}, {0.35f, 0.5f, 0.3f}, fur, {0, 0, -20}, "Ear R"});
  // The face is on the negative z side, toward the camera at the start. Each pupil is centred 0.06
  // further out than its eye; at the same depth the larger eye would swallow it.
  for (float x : {-0.22f, 0.22f}) {
    ep::AddPart(head.transform(), {PrimitiveType::Sphere,
                                   {x, 0.08f, -0.47f},
                                   {0.26f, 0.3f, 0.12f},
                                   Hex(0xFFFFFF),
                                   {},
                                   "Eye"});
    ep::AddPart(head.transform(), {PrimitiveType::Sphere,
                                   {x, 0.06f, -0.53f},
                                   {0.14f, 0.18f, 0.06f},
                                   Hex(0x1E1E2A),
                                   {},
                                   "Pupil",
                                   1});
  }
  ep::AddPart(head.transform(), {PrimitiveType::Sphere,
                                 {0, -0.14f, -0.53f},
                                 {0.14f, 0.1f, 0.08f},
                                 Hex(0xE2556A),
                                 {},
                                 "Nose",
                                 0.8f});
  for (float x : {-0.35f, 0.35f})
    ep::AddPart(pet.transform(),
                {PrimitiveType::Capsule, {x, 0.25f, -0.1f}, {0.28f, 0.22f, 0.3f}, fur, {}, "Foot"});

  // A glass ball, blended over what is behind it.
  auto& glass =
      Solid(PrimitiveType::Sphere, "Glass Ball", {1.9f, 0.6f, -0.6f}, {1.1f, 1.1f, 1.1f}, {});
  // Solid's colour is left empty because this swap discards it. The alpha of 0.45 on the new
  // material lets the room show through.
  glass.SetSharedMaterial(std::make_shared<ep::Material>("Transparent/Diffuse"));
  glass.material().color = Hex(0x8FE3FF, 0.45f);
  glass.material().shininess = 0.9f;

  // 3D text.
  ep::GameObject& title = ep::CreateObject("Title");
  title.transform().SetPosition({-0.9f, 4.75f, 3.85f});
  auto& text = title.AddComponent<ep::TextMesh>("Hello, pet!");
  text.characterSize = 0.7f;
  text.color = Hex(0xE0567A);
  ep::GameObject& counter = ep::CreateObject("Counter");
  counter.transform().SetPosition({-2.6f, 2.1f, 1.2f});
  auto& digits = counter.AddComponent<ep::TextMesh>("0042");
  digits.characterSize = 0.4f;
  digits.color = Hex(0x2B2B3A);
  digits.fontStyle = ep::FontStyle::Regular;

  // World sprites.
  ep::GameObject& frame = ep::CreateObject("Picture");
  frame.transform().SetPosition({-1.2f, 3.6f, 3.85f});
  // A higher pixelsPerUnit makes a smaller sprite: at 90, an image 180 pixels wide would span 2
  // units.
  frame.AddComponent<ep::SpriteRenderer>("trees-btn").pixelsPerUnit = 90;
  ep::GameObject& coin = ep::CreateObject("Coin Sprite");
  coin.transform().SetPosition({-0.9f, 2.3f, -1.5f});
  auto& coinSprite = coin.AddComponent<ep::SpriteRenderer>("coin");
  coinSprite.pixelsPerUnit = 200;
  coinSprite.sortingOrder = 2;
  ep::GameObject& pad = ep::CreateObject("Padlock Sprite");
  pad.transform().SetPosition({-1.3f, 2.1f, -1.6f});
  auto& padSprite = pad.AddComponent<ep::SpriteRenderer>("padlock");
  padSprite.pixelsPerUnit = 220;
  padSprite.color = {1, 1, 1, 0.85f};
  padSprite.flipX = true;

  // Effects.
  Effect("Sleep Zs", {0.55f, 2.7f, 0.2f}, art::SleepZs);
  Effect("Headstars", {0.2f, 2.75f, 0.3f}, art::Stars);
  Effect("Bubbles", {-3.3f, 0.2f, -0.6f}, art::Bubbles);
  Effect("Sparkles", {-2.1f, 2.2f, 1.9f}, art::Sparkles);
  Effect("Butterflies", {0, 3.2f, 1.5f}, art::Butterflies);
  // The box is narrowed to 2 units to keep the snowfall within the window frame's width of 2.4,
  // just in front of the pane.
  Effect("Snow", {2.6f, 5.0f, 3.6f}, art::Snow).boxSize = {2, 0.1f, 0.05f};
  Effect("Waterfall", {-3.6f, 5.2f, 3.4f}, art::Waterfall);
  auto& poof = Effect("poof", {2.0f, 2.5f, -0.5f}, art::Poof);
  poof.gameObject().AddComponent<Replay>(1.5f);
  auto& bolt = Effect("Lightning", {2.6f, 4.3f, 3.7f}, art::Lightning);
  // Sized for the window, whose pane is 1.5 high, and placed slightly in front of it.
  bolt.startSize = {1.2f, 1.4f};
  bolt.gameObject().AddComponent<Replay>(2.0f);

  ep::CreateObject("Atlas Wall").AddComponent<AtlasWall>();
}

}  // namespace

void BuildRenderTestScene(ep::SceneSteps& steps) {
  // The whole room is built in one step.
  steps.Add(BuildRoom);
}

}  // namespace echopet
