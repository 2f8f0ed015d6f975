// "VoiceLab": the loudness and pitch detector with the one-shot capture. A cube shows
// what the detector hears (it swells with loudness and turns red while recording, blue
// while replaying); read-outs give loudness and pitch; "Record" and "Play" try the
// capture by hand.
#pragma once

#include "platform/core/scene_manager.h"

namespace echopet {

void BuildVoiceLabScene(ep::SceneSteps& steps);

}  // namespace echopet
