// The four characters: each one's skeleton proportions and the parts it is dressed in.
#pragma once

#include "scenes/characters/character_rig.h"

namespace echopet::characters {

Rig DogRig();
Rig OwlRig();
Rig TurtleRig();
Rig CatRig();

void DressDog(const Skeleton& s);
void DressOwl(const Skeleton& s);
void DressTurtle(const Skeleton& s);
void DressCat(const Skeleton& s);

}  // namespace echopet::characters
