// The scene's sound bank of character sounds ("InGameSoundManager"), for every scene with
// the pet: the rooms and the outdoors.
#pragma once

#include <string>
#include <vector>

namespace echopet {

void BuildCharacterSoundBank();
// The sounds the bank holds, in the order of its fields.
std::vector<std::string> CharacterSoundNames();

}  // namespace echopet
