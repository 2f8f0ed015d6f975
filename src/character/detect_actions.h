// The pet's touch reactions: each frame it finds the body zone under the finger with a
// ray from the main camera (layer 8) and starts the reaction through the action
// controller, with its sound. A head tap hits (every third knocks the pet out with
// stars), a body tap tickles, a swipe onto an ear or an eye slaps. In the bedroom a head
// tap wakes the sleeping pet, which falls asleep again 3 s later.
#pragma once

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/layers.h"

namespace echopet {

class RoomUIManager;

class DetectActions : public ep::Component {
 public:
  ep::LayerMask layerMask = 0;
  ep::Vec2 initialPos{0, 0};
  ep::Vec2 finalPos{0, 0};
  ep::ObjectRef starParticles;
  ep::Ref<RoomUIManager> uiManager;
  ep::ClipHandle idleAnim;
  ep::ClipHandle tickleAnim;
  ep::ClipHandle hitAnim;
  ep::ClipHandle fartAnim;
  ep::ClipHandle slapAnimLeft, slapAnimRight;
  ep::ClipHandle successAnim;
  ep::ClipHandle hitCompleteAnim;  // named "Hit"
  ep::ClipHandle listenAnim;
  ep::ClipHandle towelAnim;
  ep::Vec3 myPoitionInLoo{0, 0, 0}, myScaleInLoo{1, 1, 1};
  ep::ObjectRef myShadow;
  ep::Vec3 myPosAwakeInBed{0, 0, 0};
  ep::Vec3 myRotAwakeInBed{0, 0, 0};  // local Euler degrees
  ep::ObjectRef myTowel;              // optional

  static constexpr float kSleepAgainAfter = 3;

  void StopStar();
  void CallMakeItSleep();
  void CancelSleepInvoke();
  void MakeItSleep();

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Press(const std::string& zone);
  void Swipe(const std::string& zone, bool eyesCount);
  void WakeUp();
  void StarsPos();
  void ShowStars();
};

// Wakes a sleeping pet in the bedroom (its awake clip, its awake place, the sleep
// particles out, the snoring stopped). Shared by the head tap, the light switch and the
// bed extras. Does nothing when the pet is not asleep.
bool WakeSleepingCharacter();

}  // namespace echopet
