// Which cameras of a frame cannot show: those before the first camera that draws anything,
// when that camera clears the whole picture and draws under the canvas (a panel's stage
// filmed over a room whose camera draws nothing meanwhile). They are left out of the
// frame, so the camera that draws first leads it and keeps the still scenery's picture.
#pragma once

#include <cstddef>
#include <span>

namespace ep {

struct CameraInFrame {
  bool draws = false;       // something of the draw list is its
  bool clearsColor = true;  // Camera::clearColor
  bool overCanvas = false;  // Camera::drawOverCanvas
  bool hidesBelow = false;  // Camera::hidesBelow
};

// How many cameras, from the first in drawing order, are left out.
size_t CamerasThatCannotShow(std::span<const CameraInFrame> cameras);

}  // namespace ep
