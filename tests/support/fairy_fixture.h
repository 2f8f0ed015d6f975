// The "FairyGame" scene of the real game, headless: its controller, fairy, camera and
// nests at hand, and the steps a player takes (Play, a tap, waiting for a landing).
#pragma once

#include <string>

#include "fairy/bird.h"
#include "fairy/game_manager.h"
#include "fairy/main_camera.h"
#include "fairy/nest.h"
#include "fairy/sound_manager.h"
#include "platform/core/time.h"
#include "platform/physics/rigid_body2d.h"
#include "platform/ui/label_widget.h"
#include "rooms/room_ui_manager.h"
#include "support/room_fixture.h"

namespace eptest {

class FairyTest : public GameTest {
 protected:
  void SetUp() override {
    BeforeLoad();
    Load("FairyGame");
    Step();
  }
  // Stored settings a case wants in place when the scene comes up.
  virtual void BeforeLoad() {}

  echopet::GameManager& Manager() { return *echopet::GameManager::instance.get(); }
  echopet::Bird& Fairy() { return *echopet::Bird::instance.get(); }
  ep::RigidBody2D& Body() { return *Fairy().body(); }
  ep::Transform& CameraTransform() { return echopet::MainCamera::instance->transform(); }
  float FairyY() { return Fairy().transform().position().y; }
  std::string Text(const ep::Ref<ep::LabelWidget>& label) { return label->text; }
  echopet::Nest& NestAt(size_t index) {
    return *Manager().generatedNest.at(index)->GetComponent<echopet::Nest>();
  }

  // Steps until the condition holds; false after `frames` frames without it.
  template <typename F>
  bool StepUntil(F condition, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }
  // Presses Play and waits for the run to go live and the fade to end.
  void StartRun() {
    ASSERT_TRUE(Click("OnPlay"));
    ASSERT_TRUE(StepUntil([&] { return Manager().isGameRunning && !Manager().fading(); }));
  }
  // A tap on the screen-wide tap area, as a player's finger makes it.
  void Tap() {
    const ep::Vec2 middle = ep::Vec2(270, 300);
    engine->input().PushPointerMove(middle);
    engine->input().PushPointerDown(middle);
    Step();
    engine->input().PushPointerUp(middle);
    Step();
  }
  bool Settled() { return !Fairy().isBirdMoving; }
  bool SeatedIn(const ep::GameObject& nest) {
    return Fairy().transform().parent() == &nest.transform() && Settled();
  }
  ep::GameObject& NestObject(size_t index) { return *Manager().generatedNest.at(index).get(); }

  // Lets the fairy fall onto a nest from `height` above it, as from a jump, and keeps the
  // nest still meanwhile.
  void DropOnto(ep::GameObject& nest, float height = 2.5f) {
    nest.GetComponent<echopet::Nest>()->isStaticNest = true;
    Fairy().transform().SetParent(&Manager().gamePlayPanel->transform(), true);
    Fairy().transform().SetPosition(nest.transform().position() + ep::Vec3(0, height, 0));
    Body().SetKinematic(false);
    Body().SetVelocity({0, 0});
    Fairy().isBirdMoving = true;
  }
  // Drops the fairy onto a nest and waits until she sits in it.
  void LandOn(ep::GameObject& nest) {
    DropOnto(nest);
    ASSERT_TRUE(StepUntil([&] { return SeatedIn(nest); }, 240))
        << "never landed on " << nest.name();
  }
  // Sends the fairy down into the exit below her start nest and waits for the crash.
  void Crash() {
    Fairy().transform().SetParent(&Manager().gamePlayPanel->transform(), true);
    Fairy().transform().SetPosition(Fairy().initPos + ep::Vec3(0, -1, 0));
    Body().SetKinematic(false);
    Body().SetVelocity({0, -3});
    Fairy().isBirdMoving = true;
    ASSERT_TRUE(StepUntil([&] { return Fairy().crashPending(); }, 120)) << "no crash";
  }
  // Ends the run as the fairy's crash does, with the distance label showing `distance`.
  void EndRunAt(const std::string& distance) {
    Manager().distanceLable->text = distance;
    Manager().GameComplete();
  }
};

}  // namespace eptest
