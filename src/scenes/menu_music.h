// The menu's looping tune.
#pragma once

#include "platform/audio/audio_clip.h"

namespace echopet {

ep::AudioClip MenuMusic();

}  // namespace echopet
