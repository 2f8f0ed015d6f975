/*
 * Turns a character number into a finished object in the scene. KitFor makes the rig, dressing
 * function and clips on first use and keeps them per number; every build then creates its own
 * bones under the root, dresses them, and adds zone boxes, a body box, a towel and a shadow. The
 * clip player and animator go on the root last. The caller gets a struct of references to these
 * pieces, and a copy of it stays on the root as a component.
 */
#include "scenes/characters/character_model.h"

#include <array>
#include <memory>
#include <mutex>

#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/render/icon_painter.h"
#include "platform/render/material.h"
#include "scenes/characters/character_animator.h"
#include "scenes/characters/character_bones.h"
#include "scenes/characters/character_clips.h"
#include "scenes/characters/character_parts.h"
#include "scenes/characters/idle_after_one_shot.h"
#include "scenes/characters/species.h"

namespace echopet::characters {
namespace {

struct Kit {
  Rig rig;
  void (*dress)(const Skeleton&);
  std::vector<ep::ClipHandle> clips;
};

// Rigs and clips are plain data: made once per character and shared by every instance.
const Kit& KitFor(int characterNo) {
  static std::array<std::unique_ptr<Kit>, 4> kits;
  static std::once_flag once[4];
  // The number indexes both arrays unchecked, so it must already be within 0-3. Threads that ask
  // for the same character at once wait here until one of them has built the kit.
  std::call_once(once[characterNo], [characterNo] {
    auto kit = std::make_unique<Kit>();
    switch (characterNo) {
      case 0:
        kit->rig = DogRig();
        kit->dress = DressDog;
        break;
      case 1:
        kit->rig = OwlRig();
        kit->dress = DressOwl;
        break;
      case 2:
        kit->rig = TurtleRig();
        kit->dress = DressTurtle;
        break;
      default:
        kit->rig = CatRig();
        kit->dress = DressCat;
        break;
    }
    // Runs after the switch because the clips are written relative to the chosen rig's rest pose.
    // Each clip is moved into a shared const handle, which lets many players use it without being
    // able to change it.
    for (ep::AnimationClip& c : BuildCharacterClips(kit->rig))
      kit->clips.push_back(std::make_shared<const ep::AnimationClip>(std::move(c)));
    // Stored as the last step: if building throws, the slot stays empty and call_once lets the
    // next caller try again.
    kits[characterNo] = std::move(kit);
  });
  return *kits[characterNo];
}

// The layer is set on the bone's own object and the box is given in the bone's space, so the zone
// follows the animated bone. A bone with two zones gets two colliders.
ep::BoxCollider& Zone(ep::Transform& bone, const ZoneBox& box) {
  bone.gameObject().SetLayer(kZoneLayer);
  auto& c = bone.gameObject().AddComponent<ep::BoxCollider>();
  c.SetCenter(box.center);
  c.SetSize(box.size);
  c.SetTrigger(true);
  return c;
}

ep::GameObject& Towel(ep::Transform& head) {
  ep::GameObject& towel = ep::CreateObject("Towel", &head);
  constexpr uint32_t kBlue = 0x62BDEB, kStripe = 0xFFFFFF;
  Part(towel.transform(), "Towel Top",
       {ep::PrimitiveType::Sphere, {0, 0.62f, 0.08f}, {2.05f, 0.75f, 1.9f}, kBlue});
  // Slightly wider and deeper than the top (2.08 against 2.05, 1.93 against 1.9), so the band
  // shows around the towel instead of being buried in it.
  Part(towel.transform(), "Towel Stripe",
       {ep::PrimitiveType::Sphere, {0, 0.6f, 0.08f}, {2.08f, 0.22f, 1.93f}, kStripe});
  MirroredPair(
      towel.transform(), "Towel Flap",
      {ep::PrimitiveType::Sphere, {0.86f, 0.05f, 0.2f}, {0.3f, 1.1f, 0.9f}, kBlue, {0, 0, 8}});
  towel.SetActive(false);
  return towel;
}

ep::GameObject& Shadow(ep::GameObject& root, float width) {
  ep::GameObject& shadow = ep::CreateObject("Shadow", &root.transform());
  // Lifted a little above the feet so the disc does not coincide with a floor at y = 0.
  shadow.transform().SetLocalPosition({0, 0.015f, 0.05f});
  shadow.transform().SetLocalScale({width, 0.01f, width * 0.8f});
  auto& r = shadow.AddComponent<ep::MeshRenderer>(ep::PrimitiveType::Cylinder);
  r.SetSharedMaterial(std::make_shared<ep::Material>("Unlit/Transparent"));
  r.material().color = {0.05f, 0.05f, 0.1f, 0.28f};
  return shadow;
}

}  // namespace

float CharacterModel::ClipLength(const std::string& clip) const {
  const ep::ClipPlayer* p = player.get();
  const ep::ClipState* s = p ? p->State(clip) : nullptr;
  return s ? s->length() : 0.0f;
}

CharacterModel BuildCharacterModel(ep::GameObject& root, int characterNo) {
  using namespace bones;
  // Has to come before KitFor, which uses the number as an index. A 7 becomes 3, and the model
  // then reports 3 as its number.
  if (characterNo < 0 || characterNo > 3) {
    ep::Log("no character number " + std::to_string(characterNo) + "; building the cat");
    characterNo = 3;
  }
  const Kit& kit = KitFor(characterNo);
  const Rig& rig = kit.rig;
  const Skeleton skeleton(root, rig);
  kit.dress(skeleton);

  CharacterModel m;
  m.characterNo = characterNo;
  m.name = rig.displayName;
  m.height = rig.height;
  m.headStarOffset = rig.headStarOffset;
  for (const ZoneBox& z : rig.zones) {
    ep::BoxCollider& c = Zone(skeleton[z.bone], z);
    // The head may carry two boxes. MakeBipedRig lists the main one first, and the test on m.head
    // keeps the second from replacing it; the second still exists as a collider.
    if (z.bone == kHead && !m.head) m.head = c;
    if (z.bone == kSpine1) m.spine = c;
    if (z.bone == kLeftEar) m.leftEar = c;
    if (z.bone == kRightEar) m.rightEar = c;
    if (z.bone == kLeftEye) m.leftEye = c;
    if (z.bone == kRightEye) m.rightEye = c;
  }
  ep::GameObject& body = ep::CreateObject("Body", &root.transform());
  // Sits on a child of its own, so it stays off the zone layer. Centring it at half the height
  // puts its bottom at the feet: a height of 3.5 spans y from 0 to 3.5.
  auto& bodyBox = body.AddComponent<ep::BoxCollider>();
  bodyBox.SetSize({1.8f, rig.height, 1.6f});
  bodyBox.SetCenter({0, rig.height / 2, 0});
  m.body = bodyBox;
  m.jaw = skeleton[kJaw].gameObject();
  m.towel = Towel(skeleton[kHead]);
  m.shadow = Shadow(root, characterNo == 1 ? 2.1f : 1.9f);

  auto& player = root.AddComponent<ep::ClipPlayer>();
  for (const ep::ClipHandle& clip : kit.clips) player.AddClip(clip);
  player.SetDefaultClip(clips::kIdle);
  m.player = player;
  auto& animator = root.AddComponent<ep::Animator>();
  animator.SetController(CharacterAnimatorController());
  m.animator = animator;
  root.AddComponent<IdleAfterOneShot>();

  m.clips = {.idle = clips::kIdle,
             .idle2 = clips::kIdle2,
             .sleep = clips::kSleep,
             .listen = clips::kListen,
             .hit = clips::kHitStart,
             .hitComplete = clips::kHit,
             .tickle = clips::kTickling,
             .slapLeft = clips::kSlapLeft,
             .slapRight = clips::kSlapRight,
             .fart = clips::kFart,
             .towel = clips::kTowel,
             .success = clips::kSuccess,
             .jump = clips::kJump,
             .fall = clips::kFall,
             .walk = clips::kWalk,
             .run = clips::kRun,
             .dance = clips::kDance,
             .talk = TalkClipNames()};
  // Comes after all fields are filled because the component holds a copy; a field changed later in
  // the returned struct does not change there.
  root.AddComponent<CharacterModelInfo>(m);
  return m;
}

}  // namespace echopet::characters
