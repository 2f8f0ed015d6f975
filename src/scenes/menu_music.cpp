#include "scenes/menu_music.h"

#include "scenes/sounds/sound_bank.h"

namespace echopet {

ep::AudioClip MenuMusic() {
  return sounds::Clip("menuMusic");
}

}  // namespace echopet
