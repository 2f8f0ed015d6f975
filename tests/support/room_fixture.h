// A room scene of the real game, headless, with the pet's touch zones reachable: loads a
// room, finds the pet, its controller and manager, and drives the pointer onto its zones.
#pragma once

#include <string>

#include "character/animation_handler.h"
#include "character/detect_actions.h"
#include "character/in_game_sound_manager.h"
#include "fairy/game_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/core/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "props/character_soap.h"
#include "props/extra_interactions.h"
#include "props/object_motion.h"
#include "props/tv_alphabets.h"
#include "rooms/room_ui_manager.h"
#include "shop/scroll_button_action.h"
#include "support/bank_sound.h"
#include "support/game_fixture.h"
#include "support/pointer_drive.h"

namespace eptest {

inline void ExpectNear(ep::Vec3 seen, ep::Vec3 wanted, float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(seen, wanted), tolerance)
      << "(" << seen.x << ", " << seen.y << ", " << seen.z << ") is not (" << wanted.x << ", "
      << wanted.y << ", " << wanted.z << ")";
}

class RoomTest : public GameTest {
 protected:
  // Loads the room and runs its first frame (set-up and the pet's first steps).
  void Enter(const std::string& scene, int characterNo = -1) {
    if (characterNo >= 0) ep::PrefsStore::SetInt("Character", characterNo);
    Load(scene);
    Step();
  }

  echopet::AnimationHandler& Handler() { return *echopet::AnimationHandler::_instance.get(); }
  echopet::RoomUIManager& Manager() {
    return *Find("UI Root")->GetComponent<echopet::RoomUIManager>();
  }
  ep::GameObject& Pet() { return *Handler().myCharacter.get(); }
  echopet::DetectActions& Actions() { return *Pet().GetComponent<echopet::DetectActions>(); }
  ep::ClipPlayer& Clips() { return *Pet().GetComponent<ep::ClipPlayer>(); }
  bool Plays(const std::string& clip) { return Clips().IsPlaying(clip); }
  ep::AudioSource& Effects() { return *Handler().effectsSource(); }
  // The bank clip the effects source holds while it plays; empty when it is silent.
  std::string EffectPlaying() { return BankClipPlaying(Effects()); }
  ep::Light& RoomLight() { return *Manager().roomLight->GetComponent<ep::Light>(); }

  // A point on screen where the touch ray meets the zone first (see ZonePointOn).
  ep::Vec2 ZonePoint(const std::string& zone) { return ZonePointOn(Pet(), zone); }
  // A point on the wall above the pet: no zone and no button under it.
  static constexpr ep::Vec2 kAway{270, 770};

  void Down(ep::Vec2 p) { PointerDownAt(*engine, p); }
  void MoveTo(ep::Vec2 p) { PointerMoveTo(*engine, p); }
  void Up(ep::Vec2 p) { PointerUpAt(*engine, p); }
  void Tap(ep::Vec2 p) {
    Down(p);
    Up(p);
  }
  void TapZone(const std::string& zone) { Tap(ZonePoint(zone)); }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
};

}  // namespace eptest
