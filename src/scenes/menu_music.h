// The menu's looping tune.
#pragma once

#include "platform/audio/audio_clip.h"

namespace ep {
class AudioSource;
}

namespace echopet {

ep::AudioClip MenuMusic();
// Starts making the tune on a worker thread; MenuMusic takes it over.
void PrepareMenuMusicInBackground();
// Gives the menu's music source its tune: at once when it is made, else as soon as the
// worker making it is done (a first start shows the menu without waiting for it), and then
// plays it when the sounds are on, as the menu would have at its start.
void GiveMenuMusic(ep::AudioSource& source);

}  // namespace echopet
