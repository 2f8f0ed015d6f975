#include "platform/render/lead_camera.h"

namespace ep {

size_t CamerasThatCannotShow(std::span<const CameraInFrame> cameras) {
  for (size_t i = 0; i < cameras.size(); ++i) {
    const CameraInFrame& c = cameras[i];
    // A cover's camera tells the renderer what lies below it: it stays, drawing or not.
    if (c.overCanvas || c.hidesBelow) return 0;
    if (c.draws) return c.clearsColor ? i : 0;
  }
  return 0;  // no camera draws: the first one's background is the picture
}

}  // namespace ep
