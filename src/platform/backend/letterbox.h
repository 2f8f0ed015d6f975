// Where the game's picture sits in a window of another shape: the largest rectangle of
// the game's aspect, centred, with bars on the other sides. Pure arithmetic, shared by
// the renderer (drawable pixels) and the pointer mapping (window coordinates).
#pragma once

#include "platform/core/math.h"

namespace ep {

// Origin at the bottom-left of the window, y up, in the window's pixels.
struct Letterbox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Letterbox&) const = default;
};

Letterbox FitLetterbox(int windowWidth, int windowHeight, int gameWidth, int gameHeight);

// A window point (origin top-left, y down, as the window system gives it) in game screen
// pixels (origin bottom-left, y up). Points on the bars land outside 0..game size.
Vec2 WindowToGame(const Letterbox& box, int windowHeight, Vec2 windowPoint, int gameWidth,
                  int gameHeight);

}  // namespace ep
