// The nature scene of the real game, headless: enters it with a chosen sound setting and
// pet, and reaches its panel, its dinosaur director and the pet.
#pragma once

#include <string>

#include "nature/dino_move.h"
#include "nature/outdoor_character.h"
#include "nature/virtual_animation_handler.h"
#include "nature/virtual_reality_panel.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "support/game_fixture.h"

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
};

}  // namespace eptest
