// Where the head stars and the sleep effect go on each pet outdoors (character numbers:
// 0 dog, 1 owl, 2 turtle, 3 cat).
#pragma once

#include <array>

#include "common/characters.h"
#include "platform/core/math.h"

namespace echopet {

struct OutdoorOffsets {
  ep::Vec2 headStars;    // from the reacting component's world position, at world z = 0
  ep::Vec3 sleepEffect;  // local, under the pet
};

// The stars circle just over the head where a quarter of the knock-out clip has thrown
// it (our models, standing life size outdoors); the controller stands where the pet does,
// so one offset serves it and the pet's own reactions. The sleep effect rises from just
// behind the sleeping head, to the pet's right; the dog's and the cat's heads sit higher
// and further forward than a place low behind the back, which hid their Zs.
inline constexpr std::array<OutdoorOffsets, kCharacterCount> kOutdoorOffsets = {{
    {{0.56f, 3.8f}, {-1.1f, 3.4f, 1.2f}},  // dog
    {{0.46f, 3.45f}, {-1, 3, 1.486676f}},  // owl
    {{0.48f, 3.55f}, {-2.51f, 2.57f, 0}},  // turtle
    {{0.48f, 3.5f}, {-1.0f, 3.1f, 1.2f}},  // cat
}};

// The offsets of the pet shown now, or null for a number outside the four pets (the
// stars and the sleep effect then keep where they are).
const OutdoorOffsets* OffsetsOfCurrentPet();

}  // namespace echopet
