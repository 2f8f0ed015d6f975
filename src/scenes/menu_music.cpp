#include "scenes/menu_music.h"

#include "scenes/sounds/sound_bank.h"

namespace echopet {
namespace {

constexpr const char* kMenuMusic = "menuMusic";

}  // namespace

void PrepareMenuMusicInBackground() {
  sounds::PrepareInBackground({kMenuMusic});
}

ep::AudioClip MenuMusic() {
  return sounds::Clip(kMenuMusic);
}

}  // namespace echopet
