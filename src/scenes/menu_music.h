// The menu's looping tune.
#pragma once

#include "platform/audio/audio_clip.h"

namespace echopet {

ep::AudioClip MenuMusic();
// Starts making the tune on a worker thread; MenuMusic takes it over.
void PrepareMenuMusicInBackground();

}  // namespace echopet
