// Tappable extras for the rooms: a tappable object with its sound, a bounce, a drawer or
// cupboard that slides open on a toy, the bedroom's wake-up object with its star.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "props/extra_interactions.h"
#include "scenes/rooms/room_kit.h"

namespace echopet::rooms {

// Makes `object` tappable: one box collider of `size` around `center` (local) in place of
// its parts' colliders, so a tap anywhere on it lands on it; the reaction; and its sound
// (none when empty). Build the object's parts first.
ExtraInteractions& Tappable(ep::GameObject& object, ep::Vec3 size, ep::Vec3 center,
                            const std::string& sound);

// A bounce of `lift` (local units) up and back, twice in the bounce's time.
void AddBounce(ExtraInteractions& extra, ep::Vec3 lift);

// A drawer that slides out towards the player when tapped. Built inside `parent` with its
// front centred on `front` (the face toward the player) and the given size; `toy` (built
// in `parent`'s space, hidden here) comes out with sparkles and its sound.
ExtraInteractions& Drawer(ep::Transform& parent, const std::string& name, ep::Vec3 front,
                          ep::Vec3 size, ep::Color color, ep::GameObject& toy,
                          const std::string& toySound);

}  // namespace echopet::rooms
