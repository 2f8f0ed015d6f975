// The short-lived effect templates the game instantiates by name: "poof" (the fart puff
// in the rooms), "poofV" (the same in the nature scene) and "Headstars" (stars circling a
// knocked-out head). Each is one object with a particle system that waits to be played.
#pragma once

namespace echopet::art {

inline constexpr const char* kPoofTemplate = "poof";
inline constexpr const char* kNaturePoofTemplate = "poofV";
inline constexpr const char* kHeadStarsTemplate = "Headstars";

void RegisterEffectTemplates();

}  // namespace echopet::art
