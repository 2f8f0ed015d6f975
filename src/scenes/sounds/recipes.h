// The recipes behind the sound bank, one group per file.
#pragma once

#include <vector>

#include "scenes/sounds/sound_bank.h"
#include "scenes/sounds/synth.h"

namespace echopet::sounds {

struct Recipe {
  SoundInfo info;
  synth::Track (*make)();
};

void AddCharacterSounds(std::vector<Recipe>& out);  // the character sound bank
void AddMusic(std::vector<Recipe>& out);            // tunes: menu, dance, fairy game, TV, bedroom
void AddNatureSounds(std::vector<Recipe>& out);     // weather, trees, waterfall, dinosaur
void AddPropSounds(std::vector<Recipe>& out);       // bathroom and room objects, TV, fairy

}  // namespace echopet::sounds
