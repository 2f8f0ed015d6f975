/*
 * Builds the fairy game's world: a camera with its sky, and a panel holding the meadow, three
 * nests and the fairy. Nests are instantiated from a registered template, so RegisterNestTemplate
 * has to run before BuildPlayField. A nest's trigger boxes and the fairy's circle give the
 * contacts for a catch or a fall. The field is returned hidden, with references to the objects
 * that the controller and the camera need.
 */
#include "scenes/fairy/fairy_play_field.h"

#include "fairy/bird.h"
#include "fairy/main_camera.h"
#include "fairy/nest.h"
#include "platform/anim/animator.h"
#include "platform/core/objects.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigid_body2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/fairy/fairy_animator.h"
#include "scenes/fairy/fairy_art.h"
#include "scenes/fairy/fairy_layout.h"
#include "scenes/fairy/sky_backdrop.h"
#include "scenes/fairy/sorting_follower.h"

namespace echopet::fairy_scene {
namespace {

namespace layout = fairy_layout;

constexpr float kNestPixelsPerUnit = 110;
// Back 0, fairy 1, front 2: any change has to keep this order, or she no longer sits inside the
// bowl.
constexpr int kNestBackOrder = 0, kNestFrontOrder = 2, kSeatedOrder = 1;

ep::SpriteRenderer& Picture(ep::Transform& parent, const char* name, const char* sprite,
                            ep::Vec3 at, float pixelsPerUnit, int order,
                            ep::Vec2 pivot = {0.5f, 0.5f}) {
  ep::GameObject& o = ep::CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  auto& r = o.AddComponent<ep::SpriteRenderer>(sprite);
  r.pixelsPerUnit = pixelsPerUnit;
  r.sortingOrder = order;
  r.pivot = pivot;
  return r;
}

void BuildNest(ep::GameObject& root) {
  auto& nest = root.AddComponent<Nest>();
  nest.isStaticNest = true;
  auto& catchBox = root.AddComponent<ep::BoxCollider2D>();
  // Triggers report a contact without stopping the body. She has to rise through the exit of the
  // next nest, which spans 3 to 4 units above the origin of the nest she leaves (5.5 - 2, half a
  // unit either way).
  catchBox.SetTrigger(true);
  catchBox.SetSize(layout::kCatchSize);
  catchBox.SetOffset(layout::kCatchOffset);
  ep::Transform& t = root.transform();
  // The hollow behind a seated fairy, the woven bowl in front of her.
  Picture(t, "nestBack", art::kNestBack, {0, 0.18f, 0.02f}, kNestPixelsPerUnit, kNestBackOrder);
  Picture(t, "nestFront", art::kNestFront, {0, 0.2f, -0.02f}, kNestPixelsPerUnit, kNestFrontOrder,
          {0.5f, 0.86f});
  // As a child, the exit moves with a swinging nest; being 24 units wide, it still crosses the
  // whole 10.8 unit view at an offset of up to 6.6.
  ep::GameObject& exit = ep::CreateObject("exitPoint", &t);
  exit.SetTag("ExitPoint");
  exit.transform().SetLocalPosition({0, -layout::kExitBelow, 0});
  auto& exitBox = exit.AddComponent<ep::BoxCollider2D>();
  exitBox.SetTrigger(true);
  exitBox.SetSize(layout::kExitSize);
}

ep::GameObject& DefaultNest(ep::Transform& field, int index, float x, bool moving, float speed,
                            bool cameraPoint) {
  ep::GameObject* o = ep::Instantiate(kNestTemplate, &field);
  o->SetName("defaultNest" + std::to_string(index + 1));
  // Indices 0, 1 and 2 give y -5.5, 0 and 5.5.
  o->transform().SetLocalPosition({x, layout::kFirstNestY + index * layout::kNestSpacing, 0});
  Nest* nest = o->GetComponent<Nest>();
  nest->isStaticNest = !moving;
  nest->amountOfDisplacement = 3;
  nest->speed = speed;
  nest->isCameraPoint = cameraPoint;
  return *o;
}

ep::GameObject& BuildFairy(ep::Transform& field) {
  ep::GameObject& fairy = ep::CreateObject("bird", &field);
  fairy.SetTag("Character");
  fairy.transform().SetLocalPosition(layout::kFairyStart);
  auto& body = fairy.AddComponent<ep::RigidBody2D>();
  body.SetMass(layout::kFairyMass);
  body.SetFreezeRotation(true);
  body.SetGravityScale(1.3f);
  // Kinematic from the start, so gravity does not pull her off the nest before a jump.
  body.SetKinematic(true);
  fairy.AddComponent<ep::CircleCollider2D>().SetRadius(layout::kFairyRadius);
  auto& look = fairy.AddComponent<ep::SpriteRenderer>(art::kFairyBody);
  look.pixelsPerUnit = 100;
  look.sortingOrder = kSeatedOrder;
  // The wings behind her back, their roots at her shoulders.
  for (auto [name, x, mirror] : {std::tuple{fairy_art::kRightWing, 0.06f, 1.0f},
                                 std::tuple{fairy_art::kLeftWing, -0.06f, -1.0f}}) {
    ep::SpriteRenderer& wing = Picture(fairy.transform(), name, art::kFairyWing, {x, 0.17f, 0.03f},
                                       100, kSeatedOrder, {0.06f, 0.5f});
    // A negative x scale turns the right wing's picture into the left one, and the pivot near the
    // wing's root makes a rotation flap it at the shoulder. The animator's clips find the wings by
    // the names given above.
    wing.transform().SetLocalScale({mirror, 1, 1});
    wing.gameObject().AddComponent<SortingFollower>().leader = look;
  }
  fairy.AddComponent<ep::Animator>().SetController(fairy_art::FairyController());
  // With mass 1 and gravity scale 1.3 this lifts her about 7.2 units: from 0.5 above her nest to
  // about 7.7, past the next catch box, whose top is at 5.5 + 0.8 = 6.3. Changing one of the three
  // values shifts that margin.
  fairy.AddComponent<Bird>().force = layout::kJumpForce;
  return fairy;
}

}  // namespace

void RegisterNestTemplate() {
  ep::RegisterTemplate(kNestTemplate, BuildNest);
}

ep::Ref<MainCamera> BuildCamera() {
  ep::GameObject& cam = ep::CreateObject("Main Camera");
  cam.SetTag(ep::Camera::kMainTag);
  auto& camera = cam.AddComponent<ep::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = layout::kCameraSize;
  camera.nearClip = 0.1f;
  camera.farClip = 100;
  cam.transform().SetPosition(layout::kCameraHome);
  auto& slide = cam.AddComponent<MainCamera>();
  auto& sky = cam.AddComponent<SkyBackdrop>();
  sky.Populate(7, 26);
  camera.backgroundColor = SkyBackdrop::ColourAt(0);
  return slide;
}

PlayField BuildPlayField() {
  PlayField field;
  ep::GameObject& panel = ep::CreateObject("gamePlayPanel");
  field.panel = panel;
  ep::Transform& t = panel.transform();
  // 512 pixels at 40 to the unit make 12.8 units, wider than the 10.8 unit view.
  Picture(t, "meadow", art::kMeadow, {0, layout::kFirstNestY - 3.6f, 1}, 40, -5);
  // The first nest holds the fairy; the second swings; the third stands still off centre.
  // Landing on the second or third moves the camera up.
  field.defaultNests.emplace_back(DefaultNest(t, 0, 0, false, 0, false));
  field.defaultNests.emplace_back(DefaultNest(t, 1, 0, true, 0.45f, true));
  field.defaultNests.emplace_back(DefaultNest(t, 2, -1.6f, false, 0, true));
  field.fairy = BuildFairy(t);
  panel.SetActive(false);
  return field;
}

}  // namespace echopet::fairy_scene
