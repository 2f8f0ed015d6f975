// The transitions that play as a scene comes up. Each is an object placed in the scene
// with one transition component and its own camera, which draws over the whole screen
// (the UI included) and only what belongs to the transition.
#pragma once

namespace echopet::entry_transitions {

enum class Kind {
  Fade,     // a cream overlay fading away
  Iris,     // a large disc shrinking to nothing
  Squares,  // a 12 x 12 grid of tiles shrinking together
  Slide,    // a cream sheet sliding off to the right
};

// The layer that the transitions' camera owns.
inline constexpr int kTransitionLayer = 30;

// Paints the transitions' pictures into the sprite atlas (once, with the other art).
void RegisterArt();

// Places the transition; it plays from the next frame and removes itself when done.
void Place(Kind kind);

}  // namespace echopet::entry_transitions
