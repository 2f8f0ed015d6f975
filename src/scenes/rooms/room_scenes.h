// The five room scenes ("MainRoom", "BathRoom", "BedRoom", "Gym", "PlayGround"), the
// pet templates they make and the coins panel. The pets' models and the sounds come from
// the asset kit, handed in so the scenes can be built over any kit.
#pragma once

#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"

namespace ep {
class SceneManager;
}

namespace echopet {

struct RoomAssets {
  // Builds the body of character 0-3 on `root`: bones with the touch zones on layer 8, a
  // clip player with every clip, an animator.
  std::function<void(ep::GameObject& root, int characterNo)> buildCharacterModel;
  // A synthesized sound by name ("punch", "snoring" ...); an empty clip when unknown.
  std::function<ep::AudioClip(const std::string& name)> sound;
};

void RegisterRoomScenes(ep::SceneManager& scenes, RoomAssets assets);

}  // namespace echopet
