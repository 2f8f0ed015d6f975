/*
 * Moves the camera one screen away at creation, then brings it back a little each frame until it
 * has passed its starting place. The start position and screen size are taken while the camera is
 * still at home, and both the placing and the arrival test depend on them. The mask is a child of
 * this object, so it goes when the object is destroyed.
 */
#include "effects/translation_transition_script.h"

#include "common/number_text.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace echopet {
namespace {

using Direction = TranslationTransitionScript::TRASLATION_DIRECTION;

// The way the camera travels home from where it starts.
ep::Vec3 Travel(Direction direction) {
  switch (direction) {
    case Direction::LEFT:
      return {1, 0, 0};
    case Direction::RIGHT:
      return {-1, 0, 0};
    case Direction::UP:
      return {0, -1, 0};
    case Direction::DOWN:
      return {0, 1, 0};
  }
  return {0, 0, 0};
}

}  // namespace

ep::Camera* TranslationTransitionScript::SlidingCamera() const {
  return screenCamera ? screenCamera.get() : ep::Camera::main();
}

void TranslationTransitionScript::OnCreate() {
  ep::Camera* camera = SlidingCamera();
  if (camera) camPos = camInitialPos = camera->transform().position();
  if (static_cast<int>(TranslationDirection) == 0) TranslationDirection = Direction::LEFT;
  // With a speed of 0 the camera would never get home and the object would never go.
  if (Speed == 0) Speed = 10;
  ep::Log("Speed=" + NumberText(Speed));
  if (camera)
    ScreenSize = 2.0f * camera->ScreenToWorldPoint({static_cast<float>(ep::Screen::width()),
                                                    static_cast<float>(ep::Screen::height()), 0});
  CreateMask();
  PlaceCamera();
}

void TranslationTransitionScript::CreateMask() {
  ep::GameObject& object = ep::CreateObject("Mask", &transform());
  object.SetLayer(gameObject().layer());  // drawn by the camera that draws this object
  auto& sprite = object.AddComponent<ep::SpriteRenderer>();
  if (!MaskTexture.empty()) {
    sprite.sprite = MaskTexture;
    const ep::Vec2 size = sprite.localSize();
    // Stretches the sprite to the screen: 6 units of screen over a sprite 2 wide gives a scale of
    // 3. A sprite without size is left alone, as it would divide by zero.
    if (size.x > 0 && size.y > 0)
      object.transform().SetLocalScale({ScreenSize.x / size.x, ScreenSize.y / size.y, 1});
  }
  mask = object;
}

void TranslationTransitionScript::PlaceCamera() {
  ep::Vec3 at = camPos;
  // Each offset is the opposite of Travel's direction: LEFT starts at x - width and travels toward
  // +x. The two switches must stay matched, or the camera would move away from home.
  switch (TranslationDirection) {
    case Direction::LEFT:
      at.x -= ScreenSize.x;
      break;
    case Direction::RIGHT:
      at.x += ScreenSize.x;
      break;
    case Direction::UP:
      at.y += ScreenSize.y;
      break;
    case Direction::DOWN:
      at.y -= ScreenSize.y;
      break;
    default:
      return;
  }
  camPos = at;
  if (ep::GameObject* m = mask.get()) m->transform().SetPosition({at.x, at.y, at.z + 1});
  if (ep::Camera* camera = SlidingCamera()) camera->transform().SetPosition(at);
}

void TranslationTransitionScript::OnUpdate() {
  ep::Camera* camera = SlidingCamera();
  const ep::Vec3 travel = Travel(TranslationDirection);
  if (!camera || travel == ep::Vec3(0)) return;
  ep::Transform& t = camera->transform();
  // The step follows the camera's own axes while the test below compares world coordinates; the
  // two agree for a camera that isn't turned.
  t.Translate(travel * (Speed * ep::Time::deltaTime()), ep::Space::Self);
  const ep::Vec3 p = t.position();
  bool home = false;
  switch (TranslationDirection) {
    case Direction::LEFT:
      home = p.x > camInitialPos.x;
      break;
    case Direction::RIGHT:
      home = p.x < camInitialPos.x;
      break;
    case Direction::UP:
      home = p.y < camInitialPos.y;
      break;
    case Direction::DOWN:
      home = p.y > camInitialPos.y;
      break;
  }
  if (!home) return;
  // The last step overshoots, since only a position past home counts, so the camera is set back
  // exactly.
  t.SetPosition(camInitialPos);
  ep::Destroy(gameObject());
}

}  // namespace echopet
