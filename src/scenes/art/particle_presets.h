// Ready-made particle effects: each function sets up a particle system (and, where an
// effect has more than one layer, child systems) so it looks like what it is named.
#pragma once

#include "platform/render/particle_system.h"

namespace echopet::art {

// Paints the particle pictures into the sprite atlas (idempotent).
void RegisterParticleArt();

void Stars(ep::ParticleSystem& ps);        // a ring of spinning yellow stars (knocked out)
void Poof(ep::ParticleSystem& ps);         // a one-off puff of white smoke
void Bubbles(ep::ParticleSystem& ps);      // soap bubbles drifting up
void Rain(ep::ParticleSystem& ps);         // falling streaks over a wide area
void Snow(ep::ParticleSystem& ps);         // drifting flakes
void Lightning(ep::ParticleSystem& ps);    // one bolt with a sky flash (child), per play
void Butterflies(ep::ParticleSystem& ps);  // fluttering butterflies
void Waterfall(ep::ParticleSystem& ps);    // a falling sheet of water with spray (child)
void SleepZs(ep::ParticleSystem& ps);      // "z"s rising from a sleeper
void Toothpaste(ep::ParticleSystem& ps);   // minty foam flecks
void Sparkles(ep::ParticleSystem& ps);     // twinkling glints (cupboards, rewards)

}  // namespace echopet::art
