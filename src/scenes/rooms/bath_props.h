// The bathroom's draggable props: the sponge with its bubbles, the shower head with its
// water and hints, and the sliding toilet door's drag; the stars of a finished wash.
#pragma once

#include "platform/core/game_object.h"

namespace echopet::rooms {

inline constexpr const char* kWashStarsTemplate = "starsAfterWash";

// Builds the sponge on the tub rim, ready to soap the pet.
ep::GameObject& BuildSponge(ep::Vec3 at);
// Builds the shower head on its pipe over the pet, with its two hint arrows.
ep::GameObject& BuildShowerHead(ep::Vec3 at);
// Makes the door slide between `minX` and where it stands, by its own collider.
void MakeDoorSlide(ep::GameObject& door, float minX);
// Lets the held toothbrush be scrubbed across the teeth, with its toothpaste foam.
void MakeBrushDraggable(ep::GameObject& brush);
// The sparkles a washed pet shows.
void RegisterWashStars();

}  // namespace echopet::rooms
