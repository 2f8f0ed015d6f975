// The nature scene of the real game, headless: enters it with a chosen sound setting and
// pet, reaches its panel, its dinosaur director, the pet and its action controller, and
// drives the pointer onto the pet's touch zones.
#pragma once

#include <string>

#include "nature/detect_actions_virtual.h"
#include "nature/dino_move.h"
#include "nature/outdoor_character.h"
#include "nature/virtual_animation_handler.h"
#include "nature/virtual_reality_panel.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "support/bank_sound.h"
#include "support/game_fixture.h"
#include "support/pointer_drive.h"

namespace eptest {

class NatureTest : public GameTest {
 protected:
  static constexpr int kNoSound = -1;  // leave "Sound" absent
  void Enter(int sound = 1, int characterNo = -1) {
    if (sound != kNoSound) ep::PrefsStore::SetInt("Sound", sound);
    if (characterNo >= 0) ep::PrefsStore::SetInt("Character", characterNo);
    Load("VirtualReality");
    Step();
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

  echopet::VirtualRealityPanel& Panel() { return *echopet::VirtualRealityPanel::_instance.get(); }
  echopet::DinoMove& Director() { return *echopet::DinoMove::_instance.get(); }
  ep::GameObject& Pet() { return *Director().turtle.get(); }
  ep::ClipPlayer& PetClips() { return *Pet().GetComponent<ep::ClipPlayer>(); }
  ep::GameObject& Dino() { return *Director().myDino.get(); }
  static ep::AudioSource& SourceOf(ep::Component& c) {
    return *c.gameObject().GetComponent<ep::AudioSource>();
  }

  // The pet's action controller and its own touch reactions.
  echopet::VirtualAnimationHandler& Actions() {
    return *echopet::VirtualAnimationHandler::_instance.get();
  }
  echopet::DetectActionsVirtual& Touches() {
    return *Pet().GetComponent<echopet::DetectActionsVirtual>();
  }
  ep::AudioSource& Voice() { return *Pet().GetComponent<ep::AudioSource>(); }
  // The bank clip the pet's voice plays now; "" when it is silent.
  std::string VoicePlaying() { return BankClipPlaying(Voice()); }
  bool Plays(const std::string& clip) { return PetClips().IsPlaying(clip); }
  // Enters and waits until the pet has come on stage and answers touches.
  void EnterAndShow(int sound = 1, int characterNo = -1) {
    Enter(sound, characterNo);
    StepSeconds(0.5f);
  }

  ep::Vec2 ZonePoint(const std::string& zone) { return ZonePointOn(Pet(), zone); }
  void Down(ep::Vec2 p) { PointerDownAt(*engine, p); }
  void MoveTo(ep::Vec2 p) { PointerMoveTo(*engine, p); }
  void Up(ep::Vec2 p) { PointerUpAt(*engine, p); }
  void Tap(ep::Vec2 p) {
    Down(p);
    Up(p);
  }
  void TapZone(const std::string& zone) { Tap(ZonePoint(zone)); }
};

}  // namespace eptest
