/*
 * Fits the game's picture into a window and maps window points back through that fit.
 */
#include "platform/backend/letterbox.h"

#include <algorithm>
#include <cmath>

namespace ep {

Letterbox FitLetterbox(int windowWidth, int windowHeight, int gameWidth, int gameHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || gameWidth <= 0 || gameHeight <= 0)
    return {0, 0, std::max(windowWidth, 0), std::max(windowHeight, 0)};
  // The tighter side decides: a 320x480 game in a 1000x1000 window scales by 2.083 to 667x1000,
  // with x = 166.
  const double scale = std::min(double(windowWidth) / gameWidth, double(windowHeight) / gameHeight);
  Letterbox box;
  box.width = std::clamp(static_cast<int>(std::lround(gameWidth * scale)), 1, windowWidth);
  box.height = std::clamp(static_cast<int>(std::lround(gameHeight * scale)), 1, windowHeight);
  box.x = (windowWidth - box.width) / 2;
  box.y = (windowHeight - box.height) / 2;
  return box;
}

Vec2 WindowToGame(const Letterbox& box, int windowHeight, Vec2 windowPoint, int gameWidth,
                  int gameHeight) {
  // Flips y first, because the box is measured from the window's bottom.
  const float up = static_cast<float>(windowHeight) - windowPoint.y;
  return {(windowPoint.x - box.x) * gameWidth / static_cast<float>(std::max(1, box.width)),
          (up - box.y) * gameHeight / static_cast<float>(std::max(1, box.height))};
}

}  // namespace ep
