/*
 * Build sets up a lit stage with four characters and gives each a ClipCycler, which steps through
 * the list made by Programme and starts the clip, animator layer and effects of each turn.
 * GalleryOverlay finds those cyclers again every frame and reads their current label and model to
 * write the captions, so the two share no other state. The icons and effect templates are
 * registered before anything else, since the overlay and the cyclers ask for them by name.
 */
#include "scenes/gallery/asset_gallery_scene.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/icon_painter.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/sprite_atlas.h"
#include "scenes/art/effect_templates.h"
#include "scenes/art/icons.h"
#include "scenes/art/particle_presets.h"
#include "scenes/characters/character_animator.h"
#include "scenes/characters/character_clips.h"
#include "scenes/characters/character_model.h"

namespace echopet {
namespace {

using characters::CharacterModel;
using ep::Vec3;

// What one turn of the gallery shows: a clip, or an animator layer over the idle clip.
struct Showing {
  std::string label;
  std::string clip;
  // Holds the name of the animator parameter to switch on, which Begin compares with the two it
  // knows.
  std::string animatorBool;  // empty: none
};

// Follows the order of the character clip names, with two exceptions: the first talk clip is
// replaced by a talking turn and the second is dropped, while the dance clip is kept and followed
// by an extra turn for the dancing layer. Layer turns name the idle clip, because the layer needs
// something to play over.
std::vector<Showing> Programme() {
  std::vector<Showing> list;
  for (const std::string& clip : characters::CharacterClipNames()) {
    if (clip == characters::clips::kTalk2) continue;  // the talking layer shows both
    if (clip == characters::clips::kTalk1) {
      list.push_back(
          {"talking (IdleTalk)", characters::clips::kIdle, characters::kIdleTalkParameter});
      continue;
    }
    list.push_back({clip, clip, ""});
    if (clip == characters::clips::kDance)
      list.push_back(
          {"dancing (TalkDance)", characters::clips::kIdle, characters::kTalkDanceParameter});
  }
  return list;
}

// Plays the programme on one character, starting at its own place in the list, and
// shows the effects the game would show with those clips.
class ClipCycler : public ep::Component {
 public:
  // `start` is used as an index without a check, so it must be smaller than the programme's size.
  // With `hold` set, the same turn restarts whenever it ends.
  ClipCycler(CharacterModel model, size_t start, bool hold, ep::Ref<ep::ParticleSystem> sleepZs)
      : model_(std::move(model)), sleepZs_(std::move(sleepZs)), index_(start), hold_(hold) {}

  void OnStart() override { Begin(); }

  void OnUpdate() override {
    elapsed_ += ep::Time::deltaTime();
    const Showing& s = programme_[index_];
    // The stars wait for a quarter of the clip and then live for one clip length. For a 2 second
    // clip they appear at 0.5 s and are removed at 2.5 s. effectDone_ keeps later frames of the
    // same turn from spawning more.
    if (!effectDone_ && s.clip == model_.clips.hitComplete &&
        elapsed_ >= model_.ClipLength(s.clip) / 4) {
      Effect(art::kHeadStarsTemplate, {0, model_.height + 0.45f, 0}, model_.ClipLength(s.clip));
      effectDone_ = true;
    }
    if (!effectDone_ && s.clip == model_.clips.fart && elapsed_ >= model_.ClipLength(s.clip) / 2) {
      // The z offset of 1 puts the puff on the far side of the character, as the camera looks from
      // negative z.
      Effect(art::kPoofTemplate, {0, 1.82f, 1}, 1);
      effectDone_ = true;
    }
    if (elapsed_ >= duration_) {
      // The remainder wraps the last turn round to the first. Begin runs in either case, so a held
      // clip that plays once is started over.
      if (!hold_) index_ = (index_ + 1) % programme_.size();
      Begin();
    }
  }

  const std::string& label() const { return programme_[index_].label; }
  const CharacterModel& model() const { return model_; }

 private:
  void Begin() {
    const Showing& s = programme_[index_];
    elapsed_ = 0;
    effectDone_ = false;
    if (ep::Animator* a = model_.animator.get()) {
      // Both parameters are written on each turn, not just the wanted one, so that a layer left on
      // by the previous turn goes off.
      a->SetBool(characters::kIdleTalkParameter, s.animatorBool == characters::kIdleTalkParameter);
      a->SetBool(characters::kTalkDanceParameter,
                 s.animatorBool == characters::kTalkDanceParameter);
    }
    if (ep::ClipPlayer* p = model_.player.get()) p->Play(s.clip);
    const ep::ClipState* state = model_.player ? model_.player->State(s.clip) : nullptr;
    const bool once = state && state->clip().wrap() == ep::WrapMode::Once;
    // A clip that plays once gets its own length plus 0.7 s on its last pose, so 1.2 s gives a
    // turn of 1.9 s. Other clips, or a missing player or state, get a fixed 3.5 s.
    duration_ = once ? state->length() + 0.7f : 3.5f;
    if (s.clip == model_.clips.sleep) {
      if (auto* zs = sleepZs_.get()) zs->Play();
    } else if (auto* zs = sleepZs_.get()) {
      zs->Stop();
    }
  }

  // Spawns a one-off copy of a template and schedules its removal after `life` seconds. The offset
  // is added in world axes, so the character's turn does not swing it round. An unknown template
  // name shows nothing.
  void Effect(const std::string& name, Vec3 offset, float life) {
    ep::GameObject* fx = ep::Instantiate(name);
    if (!fx) return;
    fx->transform().SetPosition(transform().position() + offset);
    if (auto* ps = fx->GetComponent<ep::ParticleSystem>()) ps->Play();
    ep::Destroy(*fx, life);
  }

  CharacterModel model_;
  ep::Ref<ep::ParticleSystem> sleepZs_;
  // Each cycler holds its own copy. Build picks start indices from a separate copy, which works
  // because Programme gives the same order each time.
  std::vector<Showing> programme_ = Programme();
  size_t index_;
  bool hold_;
  float elapsed_ = 0, duration_ = 1;
  bool effectDone_ = false;
};

// Names under the characters, a title, and a strip of every icon scrolling by.
class GalleryOverlay : public ep::Component {
 public:
  void OnLateUpdate() override {
    const float w = static_cast<float>(ep::Screen::width());
    const float h = static_cast<float>(ep::Screen::height());
    ep::canvas::DrawText("echopet asset gallery", {w / 2, h - 26}, 24, ep::Hex(0x2B2B3A));
    if (ep::Camera* cam = ep::Camera::main())
      for (ClipCycler* c : ep::FindComponentsOfType<ClipCycler>()) {
        // The character's root stands on the floor, so its projected position is at the feet, and
        // the caption is laid out downwards from there.
        const Vec3 feet = cam->WorldToScreenPoint(c->transform().position());
        ep::canvas::DrawSprite("panel-bg", {feet.x - 86, feet.y - 62, 172, 50}, {1, 1, 1, 0.85f});
        ep::canvas::DrawText(c->model().name, {feet.x, feet.y - 26}, 17, ep::Hex(0x6A3FB5));
        ep::canvas::DrawText(c->label(), {feet.x, feet.y - 47}, 15, ep::Hex(0x2B2B3A));
      }
    // The icon strip.
    const auto& names = art::IconNames();
    const float cell = 54, size = 46, stripY = 6;
    ep::canvas::DrawSprite("room-bar-bg", {0, 0, w, cell + 12});
    const float total = cell * names.size();
    // The shift runs from 0 up to the strip's full length and then starts again. With 100 icons
    // the strip is 5400 long and repeats after 135 seconds. An empty list would make this NaN, but
    // then the loop below has nothing to draw.
    const float shift = std::fmod(ep::Time::time() * 40.0f, total);
    for (size_t i = 0; i < names.size(); ++i) {
      float x = i * cell - shift;
      // An icon that has fully left on the left side rejoins at the far end of the strip, which
      // closes the loop.
      if (x < -cell) x += total;
      if (x > w) continue;
      const ep::Vec2 s = ep::SpriteAtlas::Get().SpriteSize(names[i]);
      // Fits the longer side to 46 and scales the other to keep the proportions: a 100 by 50
      // sprite is drawn 46 by 23.
      const float sw = s.x >= s.y ? size : size * s.x / s.y;
      const float sh = s.y >= s.x ? size : size * s.y / s.x;
      ep::canvas::DrawSprite(names[i], {x + (cell - sw) / 2, stripY + (cell - sh) / 2, sw, sh});
    }
  }
};

ep::MeshRenderer& Solid(ep::PrimitiveType type, const std::string& name, Vec3 pos, Vec3 scale,
                        uint32_t rgb) {
  ep::GameObject& o = ep::CreatePrimitive(type, name);
  o.transform().SetLocalPosition(pos);
  o.transform().SetLocalScale(scale);
  auto& r = *o.GetComponent<ep::MeshRenderer>();
  r.material().color = ep::Hex(rgb);
  return r;
}

void Build() {
  art::RegisterIcons();
  art::RegisterEffectTemplates();
  ep::Screen::SetOrientation(ep::ScreenOrientation::Landscape);

  ep::GameObject& cam = ep::CreateObject("Main Camera");
  cam.SetTag(ep::Camera::kMainTag);
  auto& camera = cam.AddComponent<ep::Camera>();
  camera.fieldOfView = 38;
  camera.backgroundColor = ep::Hex(0xC9E9FF);
  cam.transform().SetPosition({0, 2.6f, -12.5f});
  cam.transform().SetEulerAngles({6, 0, 0});

  ep::GameObject& sun = ep::CreateObject("Key Light");
  auto& key = sun.AddComponent<ep::Light>();
  key.intensity = 0.55f;
  key.color = ep::Hex(0xFFF6E8);
  sun.transform().SetEulerAngles({38, 28, 0});
  ep::GameObject& fill = ep::CreateObject("Fill Light");
  auto& fillLight = fill.AddComponent<ep::Light>();
  fillLight.intensity = 0.2f;
  fillLight.color = ep::Hex(0xD8E4FF);
  fill.transform().SetEulerAngles({20, -50, 0});

  Solid(ep::PrimitiveType::Plane, "Floor", {0, 0, 4}, {3, 1, 2}, 0xBFE3B0);
  Solid(ep::PrimitiveType::Cube, "Back Wall", {0, 4, 9}, {40, 12, 0.2f}, 0xFFF1DC);

  const float spacing = 3.3f;
  const uint32_t rugs[4] = {0xFFD27F, 0xC8B6FF, 0xA8E6A1, 0xFFB8A8};
  const int order[4] = {0, 3, 1, 2};  // dog, cat, owl, turtle from left to right
  const std::vector<Showing> programme = Programme();
  // ECHOPET_GALLERY_CLIP=Hit (a clip name, or "talking"/"dancing") holds every character
  // on that turn, for looking at one clip closely.
  std::optional<size_t> held;
  // An exact label ends the search, and otherwise the last label that starts with the wanted text
  // wins. So "Hit" settles on the turn called exactly that even if a longer name beginning the
  // same way comes first. Without a match `held` stays empty and the characters cycle.
  if (const char* want = std::getenv("ECHOPET_GALLERY_CLIP"))
    for (size_t i = 0; i < programme.size() && !(held && programme[*held].label == want); ++i)
      if (programme[i].label.rfind(want, 0) == 0) held = i;
  for (int slot = 0; slot < 4; ++slot) {
    const int no = order[slot];
    // Centres the row on zero: the slots stand at -4.95, -1.65, 1.65 and 4.95.
    const float x = (slot - 1.5f) * spacing;
    Solid(ep::PrimitiveType::Cylinder, "Rug", {x, 0.01f, 0.2f}, {2.7f, 0.01f, 2.2f}, rugs[slot]);
    ep::GameObject& root = ep::CreateObject("Character " + std::to_string(no));
    root.transform().SetPosition({x, 0, 0});
    // The slots turn by 9, 3 and -3 degrees from left to right. The last would get -9, but it
    // holds character 2, which has its own angle of -28.
    root.transform().SetEulerAngles({0, no == 2 ? -28.0f : (slot - 1.5f) * -6.0f, 0});
    CharacterModel model = characters::BuildCharacterModel(root, no);
    root.SetName(model.name);
    ep::GameObject& zs = ep::CreateObject("Sleep Zs", &root.transform());
    zs.transform().SetLocalPosition({0.6f, model.height * 0.7f, -0.3f});
    auto& ps = zs.AddComponent<ep::ParticleSystem>();
    art::SleepZs(ps);
    // ClipCycler starts and stops the Zs with the sleep clip, so they must not begin by
    // themselves. Set after the preset so that nothing in it can override this.
    ps.playOnAwake = false;
    // Starts the characters five turns apart so that they show different clips, wrapping when the
    // list is short: with 12 turns they begin at 0, 5, 10 and 3.
    root.AddComponent<ClipCycler>(model, held.value_or((slot * 5) % programme.size()),
                                  held.has_value(), ep::Ref<ep::ParticleSystem>(ps));
  }

  auto effect = [](const char* name, Vec3 pos, void (*preset)(ep::ParticleSystem&)) {
    ep::GameObject& o = ep::CreateObject(name);
    o.transform().SetPosition(pos);
    preset(o.AddComponent<ep::ParticleSystem>());
  };
  effect("Butterflies", {-5.5f, 5.2f, 3}, art::Butterflies);
  effect("Sparkles", {5.6f, 5.0f, 3}, art::Sparkles);
  effect("Bubbles", {0, 0.1f, 2.5f}, art::Bubbles);

  ep::CreateObject("Gallery Overlay").AddComponent<GalleryOverlay>();
}

}  // namespace

void BuildAssetGalleryScene(ep::SceneSteps& steps) {
  steps.Add(Build);
}

}  // namespace echopet
