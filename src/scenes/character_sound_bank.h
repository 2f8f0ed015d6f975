// The scene's sound bank of character sounds ("InGameSoundManager"), for every scene with
// the pet: the rooms and the outdoors.
#pragma once

namespace echopet {

void BuildCharacterSoundBank();

}  // namespace echopet
