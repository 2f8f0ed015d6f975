// A room scene of the real game, headless, with the pet's touch zones reachable: loads a
// room, finds the pet, its controller and manager, and drives the pointer onto its zones.
#pragma once

#include <string>

#include "character/animation_handler.h"
#include "character/character_soap.h"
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
#include "props/extra_interactions.h"
#include "props/object_motion.h"
#include "props/tv_alphabets.h"
#include "rooms/room_ui_manager.h"
#include "shop/scroll_button_action.h"
#include "support/game_fixture.h"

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
  std::string EffectPlaying() {
    auto* bank = echopet::InGameSoundManager::_instance.get();
    if (!Effects().isPlaying() || !bank) return "";
    const ep::AudioClip& c = Effects().clip();
    struct Named {
      const ep::AudioClip* clip;
      const char* name;
    };
    for (Named n : {Named{&bank->punch, "punch"},
                    {&bank->tickling, "tickling"},
                    {&bank->slap, "slap"},
                    {&bank->headhit, "headhit"},
                    {&bank->snoring, "snoring"},
                    {&bank->dance, "dance"},
                    {&bank->fart, "fart"}})
      if (c == *n.clip) return n.name;
    return "other";
  }
  ep::Light& RoomLight() { return *Manager().roomLight->GetComponent<ep::Light>(); }

  // A point on screen where the touch ray meets the zone first: its centre, or when
  // another zone lies in front of it there (an eye over a turned head), a point nearer
  // the zone's edge.
  ep::Vec2 ZonePoint(const std::string& zone) {
    ep::Camera& camera = *ep::Camera::main();
    for (auto* c : Pet().GetComponentsInChildren<ep::BoxCollider>()) {
      if (c->gameObject().name() != zone) continue;
      const ep::Vec3 half = c->size() * 0.5f;
      for (ep::Vec3 share : {ep::Vec3(0, 0, 0), ep::Vec3(0, 0.6f, 0), ep::Vec3(0, -0.6f, 0),
                             ep::Vec3(0.6f, 0, 0), ep::Vec3(-0.6f, 0, 0), ep::Vec3(0, 0.8f, 0)}) {
        const ep::Vec3 local = c->center() + share * half;
        const ep::Vec3 screen = camera.WorldToScreenPoint(c->transform().TransformPoint(local));
        const ep::Vec2 point{screen.x, screen.y};
        const ep::RaycastHit hit =
            ep::physics::Raycast(camera.ScreenPointToRay(point), 100, ep::LayerBit(8));
        if (hit && hit.gameObject() == &c->gameObject()) return point;
      }
      ADD_FAILURE() << "no point of " << zone << " is reachable";
      return {0, 0};
    }
    ADD_FAILURE() << "the pet has no zone " << zone;
    return {0, 0};
  }
  // A point on the wall above the pet: no zone and no button under it.
  static constexpr ep::Vec2 kAway{270, 770};

  void Down(ep::Vec2 p) {
    engine->input().PushPointerMove(p);
    engine->input().PushPointerDown(p);
    Step();
  }
  void MoveTo(ep::Vec2 p) {
    engine->input().PushPointerMove(p);
    Step();
  }
  void Up(ep::Vec2 p) {
    engine->input().PushPointerMove(p);
    engine->input().PushPointerUp(p);
    Step();
  }
  void Tap(ep::Vec2 p) {
    Down(p);
    Up(p);
  }
  void TapZone(const std::string& zone) { Tap(ZonePoint(zone)); }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
};

}  // namespace eptest
